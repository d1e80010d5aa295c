/*
 * Runs the calendar and vCard exchange from the main window's menu, from the file choice to the
 * closing message, and checks both the files and the database. Each test calls start() for fresh
 * data and a shown window, queues its answers for the file and message dialogs, and only then
 * triggers the menu item. Dialogs that can't be answered from a queue are handled by timers, which
 * fire inside the event loop that the dialog or the running exchange keeps going. Results are read
 * from the last logged message, the written file and the tables. The last two tests cancel a long
 * run and check that nothing has changed.
 */
#include "app/exchange.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// The Tools menu's exchange items in the running main window.
class TestExchange : public QObject
{
    Q_OBJECT
    std::unique_ptr<Startup> m_start;
    FakePlatform m_platform;
    // One folder serves all tests of the class, so each uses its own file names or subfolder. It
    // is removed together with the test object.
    QTemporaryDir m_dir;

    // Returns null if startup fails, so callers check the result before using the window or db().
    MainWindow *start()
    {
        TestSupport::installFreshData();
        m_start = std::make_unique<Startup>();
        if (!m_start->run(false))
            return nullptr;
        MainWindow *w = m_start->window();
        w->show();
        // Waits for the work left to the first show, at most 500 times 10 ms, about 5 seconds, and
        // goes on even if it is still pending.
        for (int i = 0; i < 500 && w->firstShowPending(); ++i)
            QTest::qWait(10);
        // Drops whatever was logged during startup, so that lastText() can only return a message
        // caused by the test.
        Msg::Seam::clear();
        return w;
    }
    // Valid only between start() and cleanup(), as the database is reached through m_start.
    DataBase &db() { return *m_start->db(); }
    QString lastText() { return Msg::Seam::log().isEmpty() ? QString() : Msg::Seam::log().last().text; }
    // Answers the calendar export's options dialog once it is open.
    void answerOptions(bool asEvents, bool birthdays)
    {
        // Must be called before the menu item is triggered: trigger() doesn't return while the
        // options dialog is open, so a timer has to press its buttons.
        auto *poll = new QTimer(this);
        poll->callOnTimeout(poll, [=] {
            auto *d = qobject_cast<CalendarExportOptions *>(QApplication::activeModalWidget());
            // The cast gives null when no modal window is open or another one is on top. The timer
            // then tries again 10 ms later.
            if (!d)
                return;
            d->findChild<QRadioButton *>(asEvents ? "asEvents" : "asTodos")->click();
            d->findChild<QCheckBox *>("birthdays")->setChecked(birthdays);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            // The timer is deleted later because this code is running inside its own callback.
            poll->deleteLater();
        });
        poll->start(10);
    }

private slots:
    void init() { TestSupport::enableSeams(); }
    void cleanup()
    {
        // The program is shut down before its files are reset, so that it no longer uses them.
        m_start.reset();
        TestSupport::resetUserFiles();
    }

    void calendarOutAndBackIn()
    {
        MainWindow *w = start();
        QVERIFY(w);
        db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                  "Values ('2026-05-01', '09:00:00', 'Из меню', 0, '001', 0, '2026519000')");
        const QString file = m_dir.path() + "/out"; // the suffix is added
        FileDialog::Seam::queue(file);
        answerOptions(false, false);
        w->menuItem("Экспорт в iCalendar...")->trigger();
        QVERIFY(QFile::exists(file + ".ics"));
        QVERIFY(lastText().contains("out.ics"));

        // Asked before replacing; "No" leaves the file as it was.
        QFile::resize(file + ".ics", 3);
        FileDialog::Seam::queue(file + ".ics");
        // No options answer is prepared for this run: refusing the replacement has to end the
        // export before the options dialog opens.
        Msg::Seam::queue(Msg::Answer::No);
        w->menuItem("Экспорт в iCalendar...")->trigger();
        // The file was cut to 3 bytes beforehand, so any write to it would show in its size.
        QCOMPARE(QFileInfo(file + ".ics").size(), 3);
        // The options: the notebook as all-day events, with the address book's birthdays.
        db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, IDSex, Sex, Birthday) Values ('Орлова', "
                  "'Отсутствует', '001', '56', 3, 'Женщина', '1990-02-28')");
        FileDialog::Seam::queue(file + ".ics");
        answerOptions(true, true);
        w->menuItem("Экспорт в iCalendar...")->trigger();
        QFile out(file + ".ics");
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray written = out.readAll();
        out.close();
        QVERIFY(!written.contains("BEGIN:VTODO"));
        // The record has the time 09:00, but as an all-day event it is written with the bare date
        // 20260501.
        QVERIFY(written.contains("DTSTART;VALUE=DATE:20260501"));
        QVERIFY2(written.contains("SUMMARY:День рождения: Орлова"), written.constData());
        // The birthday starts in the year of birth, 1990, and lasts one day.
        QVERIFY(written.contains("DTSTART;VALUE=DATE:19900228\r\nDURATION:P1D"));
        db().exec("Delete From ABook");

        db().exec("Delete From Recs");
        // The rows were deleted by a direct statement, which the open table doesn't notice until
        // it is reopened.
        db()["Recs"].reopen();
        QCOMPARE(db()["Recs"].rowCount(), 0);
        FileDialog::Seam::queue(file + ".ics");
        w->menuItem("Импорт из iCalendar...")->trigger();
        // The file holds two events. The notebook record was deleted and is added again; the
        // birthday counts as already present even though ABook has been emptied, and it doesn't
        // become a notebook record.
        QVERIFY2(
            lastText()
                == "Импорт завершён. Добавлено: 1; пропущено (не представимо в программе): 0; уже были в программе: 1.",
            qPrintable(lastText()));
        QCOMPARE(db()["Recs"].rowCount(), 1); // the page shows it at once
        FileDialog::Seam::queue(file + ".ics");
        w->menuItem("Импорт из iCalendar...")->trigger();
        // Now the notebook record is found as well, which makes two already present, and the row
        // count stays at 1.
        QVERIFY(lastText().endsWith("уже были в программе: 2.")); // the birthday is the address book's
        QCOMPARE(db()["Recs"].rowCount(), 1);
    }

    void addressesAsOlderVCards()
    {
        MainWindow *w = start();
        QVERIFY(w);
        db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, IDSex, Sex) Values ('Орлов', 'Отсутствует', '001', "
                  "'55', 1, 'Не требуется')");
        FileDialog::Seam::queue(m_dir.path() + "/book.vcf");
        // The filter chosen in the file dialog decides the vCard version, so it is queued along
        // with the file name.
        FileDialog::Seam::queueFilter("vCard 3.0, для старых телефонов (*.vcf)");
        w->menuItem("Экспорт адресов в vCard...")->trigger();
        QFile f(m_dir.path() + "/book.vcf");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("VERSION:3.0"));
        QVERIFY(lastText().contains("(vCard 3.0)"));

        // A file that is no address book is refused, and nothing is added.
        QDir().mkpath(m_dir.path() + "/other");
        QFile bad(m_dir.path() + "/other/bad.vcf");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("FN:x\r\n");
        bad.close();
        FileDialog::Seam::queue(bad.fileName());
        w->menuItem("Импорт адресов из vCard...")->trigger();
        QCOMPARE(Msg::Seam::log().last().title, QString("Ошибочное действие"));
        QVERIFY(lastText().contains("строка 1"));
        // Counted in the table itself: only "Орлов", inserted above, is there.
        QCOMPARE(db().scalar("Select Count(*) From ABook").toInt(), 1);

        // A broken card among good ones is skipped and named in the summary.
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("BEGIN:VCARD\r\nFN:Годный\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:x\r\n");
        bad.close();
        FileDialog::Seam::queue(bad.fileName());
        w->menuItem("Импорт адресов из vCard...")->trigger();
        QVERIFY2(lastText().contains("Добавлено адресов: 1;") && lastText().contains("из них с ошибками: 1 — строка 4"),
                 qPrintable(lastText()));
        // "Орлов" and the imported "Годный" make two.
        QCOMPARE(db()["ABook"].rowCount(), 2); // the page shows it at once
    }

    // An export runs behind its progress dialog too; "Отмена" there stops it, and the
    // file that stood under its name stays as it was, with nothing left beside it.
    void exportCanceledFromItsDialog_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::newRow("calendar") << "Экспорт в iCalendar..."
                                  << "old.ics";
        QTest::newRow("addresses") << "Экспорт адресов в vCard..."
                                   << "old.vcf";
    }
    void exportCanceledFromItsDialog()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        MainWindow *w = start();
        QVERIFY(w);
        // The recursion counts from 1 to 20000 and inserts one record for each number, each with
        // its own key. So many rows keep the export busy long enough for its progress dialog to be
        // caught.
        db().exec("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 20000) "
                  "Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                  "Select '2026-05-01', '09:00:00', 'Запись ' || i, 0, '001', 0, 'k' || i From n");
        db().exec("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < 20000) "
                  "Insert Into ABook (Name, Rem, IDVlad, IDKey, IDSex, Sex) "
                  "Select 'Адрес ' || i, 'Отсутствует', '001', 'a' || i, 1, 'Не требуется' From n");
        // Each data row gets a folder named after its tag, such as "export-calendar", so that the
        // listing at the end shows only what this export left there.
        const QString folder = m_dir.path() + "/export-" + QTest::currentDataTag();
        QDir().mkpath(folder);
        QFile old(folder + "/" + file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("прежний файл");
        old.close();
        bool pressed = false;
        auto *poll = new QTimer(this);
        poll->callOnTimeout(poll, [&] {
            // While the options dialog is open this timer holds back and leaves it to the one
            // started by answerOptions().
            if (QApplication::activeModalWidget()
                && qobject_cast<CalendarExportOptions *>(QApplication::activeModalWidget()))
                return;
            if (auto *bar = w->findChild<QProgressDialog *>("exchangeProgress")) {
                // The progress dialog's only button is the one that cancels, so it is found by
                // type, without its caption.
                bar->findChild<QPushButton *>()->click();
                pressed = true;
                poll->deleteLater();
            }
        });
        // An interval of 0 fires on each pass of the event loop, which gives the best chance of
        // catching the dialog before the work is done.
        poll->start(0);
        FileDialog::Seam::queue(old.fileName());
        Msg::Seam::queue(Msg::Answer::Yes); // replace it
        // Only the calendar export asks for options. For addresses the helper's timer would find
        // no such dialog and keep running.
        if (file.endsWith(".ics"))
            answerOptions(false, false);
        w->menuItem(item)->trigger();
        // Without this check, an export that finished before the click could be taken for a
        // cancelled one.
        QVERIFY(pressed);
        QVERIFY2(lastText().contains("прерван") && lastText().contains("не изменён"), qPrintable(lastText()));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(old.readAll()), QString("прежний файл"));
        // Hidden files are listed too, so a leftover temporary file with a dotted name would also
        // fail the test.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{file});
    }

    // The import runs behind its progress dialog; "Отмена" there stops it, and nothing is added.
    void importCanceledFromItsDialog()
    {
        MainWindow *w = start();
        QVERIFY(w);
        QByteArray many = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\n";
        // 20000 tasks with different identifiers, c0 to c19999, so that none is a duplicate and
        // the import lasts long enough to be cancelled.
        for (int i = 0; i < 20000; ++i)
            many += "BEGIN:VTODO\r\nUID:c" + QByteArray::number(i) + "\r\nSUMMARY:x\r\nEND:VTODO\r\n";
        many += "END:VCALENDAR\r\n";
        QDir().mkpath(m_dir.path() + "/cancel");
        QFile f(m_dir.path() + "/cancel/many.ics");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(many);
        f.close();
        bool pressed = false;
        auto *poll = new QTimer(this);
        poll->callOnTimeout(poll, [&] {
            if (auto *bar = w->findChild<QProgressDialog *>("exchangeProgress")) {
                bar->findChild<QPushButton *>()->click();
                pressed = true;
                poll->deleteLater();
            }
        });
        // Started before the import is triggered, because trigger() returns only when the import
        // has ended.
        poll->start(0);
        FileDialog::Seam::queue(f.fileName());
        w->menuItem("Импорт из iCalendar...")->trigger();
        QVERIFY(pressed);
        QVERIFY2(lastText().contains("прерван") && lastText().contains("Ничего не изменено"), qPrintable(lastText()));
        // The count comes straight from the table, so tasks stored before the cancel would be seen
        // even if the page didn't show them.
        QCOMPARE(db().scalar("Select Count(*) From Recs").toInt(), 0);
    }
};

QTEST_MAIN(TestExchange)
#include "tst_exchange.moc"
