#pragma once
#include "links/folderdialog.h"
#include "links/linkdialog.h"
#include "links/linkspage.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/modal.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Kind = FolderLinksPage::Kind;
Q_DECLARE_METATYPE(FolderLinksPage::Kind)

// A fresh data folder with the data module open, default settings, the message box and
// file chooser seams and a recording platform; a links page of either kind on demand.
class LinksFixture
{
public:
    void start()
    {
        Settings::current() = AppSettings();
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        m_db = std::make_unique<DataBase>();
        App::setDb(m_db.get());
        m_db->setFile(Paths::databaseFile());
        m_db->openAll();
        m_platform = std::make_unique<FakePlatform>();
    }
    void stop()
    {
        cancelModal();
        m_page.reset();
        m_platform.reset();
        m_db.reset();
    }

    DataBase &db() { return *m_db; }
    FakePlatform &platform() { return *m_platform; }
    static QString folderTable(Kind k) { return k == Kind::Internet ? "IZakl" : "FZakl"; }
    static QString linkTable(Kind k) { return k == Kind::Internet ? "ILinks" : "FLinks"; }

    // Rows written behind the page's back; the page is made afterwards.
    qint64 addFolder(Kind k, const QString &id, const QString &name)
    {
        return m_db->exec("Insert Into " + folderTable(k) + " (IDZAk, Name) Values (?, ?)", {id, name})
            .lastInsertId()
            .toLongLong();
    }
    qint64 addLink(Kind k, const QString &folder, const QString &name, const QString &path)
    {
        return m_db
            ->exec("Insert Into " + linkTable(k) + " (IDZak, Name, Path, IDKey) Values (?, ?, ?, ?)",
                   {folder, name, path, QStringLiteral("20260315103000")})
            .lastInsertId()
            .toLongLong();
    }
    void reopen(Kind k) { (*m_db)[k == Kind::Internet ? "IZak" : "FZak"].reopen(); }

    FolderLinksPage *showPage(Kind k)
    {
        reopen(k);
        m_page = std::make_unique<FolderLinksPage>(k);
        m_page->resize(900, 500);
        m_page->show();
        m_page->layoutGrids();
        return m_page.get();
    }
    FolderLinksPage *page() { return m_page.get(); }

    // A key pressed in one of the page's grids, the page being the active window.
    [[nodiscard]] bool key(QTableView *grid, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = m_page->window();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return false;
        // Offscreen, a closed dialog's window may stay the focus window.
        if (QApplication::activeWindow() != w)
            QApplication::setActiveWindow(w);
        if (QApplication::activeWindow() != w)
            return false;
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key(k), mods);
        return true;
    }
    [[nodiscard]] bool folderKey(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        return key(m_page->folders(), k, mods);
    }
    [[nodiscard]] bool linkKey(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        return key(m_page->links(), k, mods);
    }

    // A double click on a row's visible cell, as the grids receive it.
    static void doubleClick(QTableView *grid, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    // Runs f on the next modal dialog as soon as it is open (inside its exec()).
    void onModal(std::function<void(QDialog *)> f) { m_modal.on(std::move(f)); }
    void cancelModal() { m_modal.cancel(); }

    // Typing any text, Cyrillic included, into a widget.
    static void type(QWidget *w, const QString &text)
    {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // The names a dataset shows, in its order.
    static QStringList names(const Dataset &ds)
    {
        QStringList l;
        for (int i = 0; i < ds.rowCount(); ++i)
            l << ds.value(i, "Name").toString();
        return l;
    }
    static QStringList texts() { return TestSupport::shownTexts(); }

private:
    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<FolderLinksPage> m_page;
    ModalRunner m_modal;
};
