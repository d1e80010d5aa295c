#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The Tools menu's exchange items in the running main window.
class TestExchange : public QObject
{
    Q_OBJECT
    std::unique_ptr<Startup> m_start;
    FakePlatform m_platform;
    QTemporaryDir m_dir;

    MainWindow *start()
    {
        TestSupport::installFreshData();
        m_start = std::make_unique<Startup>();
        if (!m_start->run(false))
            return nullptr;
        MainWindow *w = m_start->window();
        w->show();
        for (int i = 0; i < 500 && w->firstShowPending(); ++i)
            QTest::qWait(10);
        Msg::Seam::clear();
        return w;
    }
    DataBase &db() { return *m_start->db(); }
    QString lastText() { return Msg::Seam::log().isEmpty() ? QString() : Msg::Seam::log().last().text; }

private slots:
    void init() { TestSupport::enableSeams(); }
    void cleanup()
    {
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
        w->menuItem("Экспорт в iCalendar...")->trigger();
        QVERIFY(QFile::exists(file + ".ics"));
        QVERIFY(lastText().contains("out.ics"));

        // Asked before replacing; "No" leaves the file as it was.
        QFile::resize(file + ".ics", 3);
        FileDialog::Seam::queue(file + ".ics");
        Msg::Seam::queue(Msg::Answer::No);
        w->menuItem("Экспорт в iCalendar...")->trigger();
        QCOMPARE(QFileInfo(file + ".ics").size(), 3);
        FileDialog::Seam::queue(file + ".ics");
        w->menuItem("Экспорт в iCalendar...")->trigger();
        QVERIFY(QFileInfo(file + ".ics").size() > 3);

        db().exec("Delete From Recs");
        db()["Recs"].reopen();
        QCOMPARE(db()["Recs"].rowCount(), 0);
        FileDialog::Seam::queue(file + ".ics");
        w->menuItem("Импорт из iCalendar...")->trigger();
        QCOMPARE(
            lastText(),
            QString(
                "Импорт завершён. Добавлено: 1; пропущено (не представимо в программе): 0; уже были в программе: 0."));
        QCOMPARE(db()["Recs"].rowCount(), 1); // the page shows it at once
        FileDialog::Seam::queue(file + ".ics");
        w->menuItem("Импорт из iCalendar...")->trigger();
        QVERIFY(lastText().endsWith("уже были в программе: 1."));
        QCOMPARE(db()["Recs"].rowCount(), 1);
    }

    void addressesAsOlderVCards()
    {
        MainWindow *w = start();
        QVERIFY(w);
        db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, IDSex, Sex) Values ('Орлов', 'Отсутствует', '001', "
                  "'55', 1, 'Не требуется')");
        FileDialog::Seam::queue(m_dir.path() + "/book.vcf");
        FileDialog::Seam::queueFilter("vCard 3.0, для старых телефонов (*.vcf)");
        w->menuItem("Экспорт адресов в vCard...")->trigger();
        QFile f(m_dir.path() + "/book.vcf");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("VERSION:3.0"));
        QVERIFY(lastText().contains("(vCard 3.0)"));

        // A damaged file is refused with its line, and nothing is added.
        QFile bad(m_dir.path() + "/bad.vcf");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("BEGIN:VCARD\r\nFN:x\r\n");
        bad.close();
        FileDialog::Seam::queue(bad.fileName());
        w->menuItem("Импорт адресов из vCard...")->trigger();
        QCOMPARE(Msg::Seam::log().last().title, QString("Ошибочное действие"));
        QVERIFY(lastText().contains("строка 3"));
        QCOMPARE(db().scalar("Select Count(*) From ABook").toInt(), 1);
    }
};

QTEST_MAIN(TestExchange)
#include "tst_exchange.moc"
