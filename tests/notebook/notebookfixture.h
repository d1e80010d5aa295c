#pragma once
#include "notebook/notebookpage.h"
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

// A fresh data folder with the data module open, a fixed clock (15.03.2026 10:30:00),
// default settings and the message box seam; the Notebook page on demand.
class NotebookFixture
{
public:
    static QDate today() { return QDate(2026, 3, 15); }

    void start()
    {
        Clock::setFixed(QDateTime(today(), QTime(10, 30, 0)));
        Settings::current() = AppSettings();
        TestSupport::enableSeams();
        TestSupport::installFreshData();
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
        Clock::reset();
    }

    DataBase &db() { return *m_db; }
    Dataset &recs() { return (*m_db)["Recs"]; }

    NotebookPage *showPage()
    {
        m_page = std::make_unique<NotebookPage>();
        m_page->resize(1000, 600);
        m_page->show();
        m_page->layoutGrids();
        return m_page.get();
    }
    NotebookPage *page() { return m_page.get(); }

    QString addGroup(const QString &key, const QString &name)
    {
        m_db->exec("Insert Into RecType (IDVlad, NameType) Values (?, ?)", {key, name});
        return key;
    }
    qint64 addRecord(const QDate &d, const QString &text, const QVariant &exec = 0, const QString &group = "001",
                     const QVariant &top = 0, const QString &time = "09:00:00")
    {
        QSqlQuery q = m_db->exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                                 "Values (?, ?, ?, ?, ?, ?, ?)",
                                 {d.toString("yyyy-MM-dd"), time, text, exec, group, top, QStringLiteral("1")});
        return q.lastInsertId().toLongLong();
    }
    // Every dataset again, as after changes made behind the page's back.
    void reopenAll()
    {
        for (const char *n : {"RecType", "Recs", "RecsB"})
            (*m_db)[n].reopen();
    }
    QVariant column(qint64 idRec, const QString &field)
    {
        return m_db->scalar("Select " + field + " From Recs Where IDRec = ?", {idRec});
    }
    int recordCount() { return m_db->scalar("Select Count(*) From Recs").toInt(); }

    QList<qint64> shownKeys()
    {
        QList<qint64> l;
        for (int i = 0; i < recs().rowCount(); ++i)
            l << recs().key(i);
        return l;
    }

    // A key pressed in the Notebook grid, the page being the active window.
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

    // Runs f on the next modal dialog as soon as it is open (inside its exec()).
    void onModal(std::function<void(QDialog *)> f) { m_modal.on(std::move(f)); }
    void cancelModal() { m_modal.cancel(); }

    // Typing any text, Cyrillic included, into the widget with the focus-to-be.
    static void type(QWidget *w, const QString &text)
    {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    static QStringList texts() { return TestSupport::shownTexts(); }

private:
    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<NotebookPage> m_page;
    ModalRunner m_modal;
};
