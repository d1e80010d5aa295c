#pragma once
#include "passwords/passwordspage.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/modal.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// A platform whose clipboard is a text and a mark, as a clipboard manager would see it.
class VaultPlatform : public FakePlatform
{
public:
    void clipboardSecret(Secret what, const QString &secret) override
    {
        if (what == Secret::Put) {
            clipboard = secret;
            marked = true;
            ++puts;
        } else if (marked && clipboard == secret) {
            clipboard.clear();
            marked = false;
            ++takenBack;
        }
    }
    // The user copies a text in another program.
    void userCopies(const QString &text)
    {
        clipboard = text;
        marked = false;
    }
    bool marked = false;
    int puts = 0, takenBack = 0;
};

// A fresh data folder with the data module open, default settings, the message box seam
// and the recording platform; the vault page on demand.
class VaultFixture
{
public:
    void start()
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        Settings::current() = AppSettings();
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        m_platform = std::make_unique<VaultPlatform>();
        m_db = std::make_unique<DataBase>();
        App::setDb(m_db.get());
        m_db->setFile(Paths::databaseFile());
        m_db->openAll();
    }
    void stop()
    {
        cancelModal();
        m_page.reset();
        m_db.reset();
        m_platform.reset();
        Clock::reset();
    }

    DataBase &db() { return *m_db; }
    Dataset &pass() { return (*m_db)["Pass"]; }
    VaultPlatform &platform() { return *m_platform; }

    PasswordsPage *showPage()
    {
        m_page = std::make_unique<PasswordsPage>();
        m_page->resize(900, 500);
        m_page->show();
        m_page->layoutGrids();
        return m_page.get();
    }
    PasswordsPage *page() { return m_page.get(); }

    qint64 addEntry(const QString &name, const QString &login, const QString &password, const QString &type = "none",
                    const QString &nameLink = "Отсутствует", const QString &path = "")
    {
        QSqlQuery q
            = m_db->exec("Insert Into Passwd (Name, NameLink, Login, Pass, Type, Path) Values (?, ?, ?, ?, ?, ?)",
                         {name, nameLink, login, password, type, path});
        return q.lastInsertId().toLongLong();
    }
    // An internet link ("ILinks") or a program or document ("FLinks") in some folder.
    qint64 addItem(const QString &table, const QString &name, const QString &path, const QString &folder = "77")
    {
        QSqlQuery q = m_db->exec("Insert Into " + table + " (IDZak, Name, Path, IDKey) Values (?, ?, ?, ?)",
                                 {folder, name, path, QStringLiteral("20260315103000")});
        return q.lastInsertId().toLongLong();
    }
    QVariant column(qint64 idRec, const QString &field)
    {
        return m_db->scalar("Select " + field + " From Passwd Where IDRec = ?", {idRec});
    }
    int entryCount() { return m_db->scalar("Select Count(*) From Passwd").toInt(); }
    qint64 newest() { return m_db->scalar("Select Max(IDRec) From Passwd").toLongLong(); }
    QStringList shownNames()
    {
        QStringList l;
        for (int i = 0; i < pass().rowCount(); ++i)
            l << pass().value(i, "Name").toString();
        return l;
    }
    QString cell(int row, int column, int role = Qt::DisplayRole)
    {
        return m_page->model()->data(m_page->model()->index(row, column), role).toString();
    }

    // A key pressed in the vault grid, the page being the active window.
    [[nodiscard]] bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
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
        m_page->grid()->setFocus();
        QTest::keyClick(m_page->grid(), Qt::Key(k), mods);
        return true;
    }

    void clickHeader(int column)
    {
        QHeaderView *h = m_page->grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
    }

    // A double click on a cell of a grid, as the user makes it.
    static void doubleClick(QTableView *g, int row, int column)
    {
        const QPoint at = g->visualRect(g->model()->index(row, column)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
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

    static QStringList texts() { return TestSupport::shownTexts(); }

private:
    std::unique_ptr<VaultPlatform> m_platform;
    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<PasswordsPage> m_page;
    ModalRunner m_modal;
};
