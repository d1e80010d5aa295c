/*
 * Drives the Notebook page inside a running main window and compares its rows, colours and status
 * texts, and what it hands to other windows, with expected values. Fresh data and a fixed clock
 * are installed before each test, so dates can be written as constants. Rows go straight into the
 * database file, mostly ahead of start(), and the tests then act through key presses sent to the
 * page's grid.
 */
#include "app/mainwindow.h"
#include "app/startup.h"
#include "notebook/notebookpage.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "support/windowfixture.h"
#include "ui/settings.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

// The Notebook page inside the real main window.
class TestNotebookWindow : public QObject
{
    Q_OBJECT
    FakePlatform m_platform;
    // Members are built in declaration order, so the fake platform exists before the window
    // fixture and outlives it.
    WindowFixture m_window;

    // Inserts through a connection of its own, so a dataset that is already open has to be
    // reopened to see the row.
    static void addRecord(const QDate &d, int exec, const char *text)
    {
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(Paths::databaseFile()).constData(), &h);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES (?, "
                           "'09:00:00', ?, ?, '001', 0, '1')",
                           -1, &st, nullptr);
        const QByteArray day = d.toString("yyyy-MM-dd").toUtf8();
        // Parameters are numbered by their question marks and the time is a literal, so 3 is Exec,
        // not the third column.
        sqlite3_bind_text(st, 1, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, text, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, exec);
        sqlite3_step(st);
        // The statement is finalized first because sqlite3_close refuses to close a connection
        // that still has one.
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    MainWindow *start() { return m_window.start(); }
    NotebookPage *notebook() { return m_window.page<NotebookPage>(1); }
    [[nodiscard]] bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        return m_window.key(notebook()->grid(), k, mods);
    }

private slots:
    void init()
    {
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
    }
    void cleanup()
    {
        m_window.stop();
        Clock::reset();
    }

    void recordOfYesterdayInWorkShowsOverdueAfterTheShow()
    {
        addRecord(QDate(2026, 3, 14), 1, "вчерашняя");
        addRecord(QDate(2026, 3, 15), 1, "сегодняшняя");
        // Queued ahead of start() because the offer appears while the window starts. Answering No
        // leaves both rows in view for the colour checks.
        Msg::Seam::queue(Msg::Answer::No); // the start-up offer of today's records
        MainWindow *w = start();
        QVERIFY(w);
        NotebookPage *p = notebook();
        QCOMPARE(p->statusText(), QString("Все записи"));
        const AppSettings &s = Settings::current();
        // Both records have Exec 1, so the date alone separates them: 14 March gets recPros and 15
        // March recRabot.
        auto colour = [p](int row) {
            return p->model()->data(p->model()->index(row, 7), Qt::ForegroundRole).value<QBrush>().color();
        };
        QCOMPARE(colour(0), AppSettings::colour(s.recPros));
        QCOMPARE(colour(1), AppSettings::colour(s.recRabot));
        QVERIFY(key(Qt::Key_F11));
        QCOMPARE(p->model()->rowCount(), 1);
        QCOMPARE(p->model()->index(0, 7).data().toString(), QString("вчерашняя"));
        QCOMPARE(w->statusPanel(4), QString("Записи отобраны по контролю выполнения: Просроченные"));
    }

    void startUpOfferSelectsTodaysRecords()
    {
        addRecord(QDate(2026, 3, 14), 0, "вчерашняя");
        addRecord(QDate(2026, 3, 15), 0, "сегодняшняя");
        // Of the two rows only the one dated 15 March, the fixed today, is left in the view.
        MainWindow *w = start(); // the offer is answered Yes
        QVERIFY(w);
        QCOMPARE(notebook()->statusText(), QString("Записи отобраны на текущую дату"));
        QCOMPARE(w->statusPanel(4), QString("Записи отобраны на текущую дату"));
        QCOMPARE(notebook()->model()->rowCount(), 1);
    }

    void searchWritesStatusPanel4AndGivesItBack()
    {
        addRecord(QDate(2026, 3, 1), 0, "запись");
        MainWindow *w = start();
        QVERIFY(w);
        QVERIFY(key(Qt::Key_F5));
        QCOMPARE(w->statusPanel(4), QString("Поиск записей"));
        // The search prompt replaces the text in the window's panel, while the page keeps its own
        // text, which Ctrl+F5 then brings back to the panel.
        QCOMPARE(notebook()->statusText(), QString("Все записи"));
        QVERIFY(key(Qt::Key_F5, Qt::ControlModifier));
        QCOMPARE(w->statusPanel(4), QString("Все записи"));
    }

    void calendarFollowsThePage()
    {
        MainWindow *w = start();
        QVERIFY(w);
        QVERIFY(key(Qt::Key_F9, Qt::ControlModifier));
        QVERIFY(notebook()->calendarPanel()->isVisible());
        w->showPage(2);
        QVERIFY(!notebook()->calendarPanel()->isVisible());
        // Returning to the page brings the calendar back without a second Ctrl+F9.
        w->showPage(1);
        QVERIFY(notebook()->calendarPanel()->isVisible());
    }

    void ctrlF10HandsTheRecordToTheMessageEditor()
    {
        TestSupport::installFreshData();
        MainWindow *w = start();
        QVERIFY(w);
        QAction *hand = notebook()->action("Передать  в глашатай");
        QVERIFY(hand && hand->isEnabled());
        QVERIFY(key(Qt::Key_F10, Qt::ControlModifier)); // empty view: refused
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Сформированный набор данных пуст!"});
        QCOMPARE(Msg::Seam::log().value(0).title, QString("Ошибочное действие"));

        addRecord(QDate(2026, 3, 5), 0, "Позвонить врачу");
        // The row was written past the open dataset, which must be read again before the page can
        // hand the record over.
        m_window.startup().db()->dataset("Recs")->reopen();
        QString shownText;
        // Armed before the key press because the text is compared as soon as key() returns. If the
        // editor is not found, shownText stays empty and the comparison fails.
        QTimer::singleShot(50, w, [&] {
            auto *editor = w->findChild<QDialog *>("AddRecordMess");
            if (editor && editor->isVisible()) {
                shownText = editor->findChild<QPlainTextEdit *>("messageText")->toPlainText();
                editor->reject();
            }
        });
        QVERIFY(key(Qt::Key_F10, Qt::ControlModifier));
        QCOMPARE(shownText, QString("Позвонить врачу"));
    }
};

QTEST_MAIN(TestNotebookWindow)
#include "tst_notebookwindow.moc"
