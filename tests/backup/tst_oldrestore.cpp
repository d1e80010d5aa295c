/*
 * Builds an archive of old tables, hands it to the Restore dialog through a queued file choice and
 * clicks the dialog's buttons, then reads the database with plain SQL to see what arrived. One
 * test imports an intact archive; the other cuts a table short and expects the database dump to
 * stay equal. The sample rows come from oldTables() alone, so a value changed there must be
 * changed in the queries too. init() gives each test a new database, archive folder and set of
 * pages, and cleanup() drops the pages and the database.
 */
#include "backup/restore.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/page.h"
#include "ui/settings.h"

#include "backupfixture.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace Fixture;

namespace {
// Photo bytes for the address book row. The factor 13 is odd, so the low byte passes through all
// 256 values, zero included, before it repeats; a photo cut at a zero byte or handled as text
// would fail the comparison.
QByteArray jpeg()
{
    QByteArray b("\xFF\xD8\xFF\xE0", 4);
    for (int i = 0; i < 700; ++i)
        b.append(char((i * 13 + 1) & 0xFF));
    return b;
}

// The twelve tables of a backup of the earlier version, one telling row where it matters.
OldTables oldTables()
{
    OldTables t;
    t.recType = {{cp("10"), cp("Дом")}};
    t.recs = {{QDate(2026, 7, 1), QTime(9, 30), cp("Забрать посылку на почте"), 1, cp("10"), cp("2026711")}};
    t.telType = {{cp("20"), cp("Соседи")}};
    t.contType = {{cp("30"), cp("Мобильный")}};
    t.abook = {{cp("Кузнецова"), cp("Женщина"), cp("12.08.1975"), cp("100"), cp("Казань, Баумана 5"), jpeg()}};
    // Joined by keys: 100 is the person above and 30 the contact type "Мобильный". The import must
    // keep 100 and 5001 as they are, since the queries look for them.
    t.cont = {{cp("100"), cp("+7 917 123-45-67"), cp("30"), cp("5001")}};
    t.tel = {{cp("20"), cp("200"), cp("Вахтёр"), cp("22-33-44")}};
    t.rirur = {{5, cp("3 - Мая"), cp("12:30"), cp("Поздравить маму"), QVariant()}};
    return t;
}
}

// Archives of the earlier version restored through the Restore dialog.
class TestOldRestore : public QObject
{
    Q_OBJECT
    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<MainPages> m_main;
    QString m_dir;

    QStringList shown() const { return TestSupport::shownTexts(); }
    QVariant one(const QString &sql) { return m_db->scalar(sql); }

    // The tables, optionally damaged by cutting one of them, zipped with "6.3.12" beside them.
    QString oldArchive(const QString &cut = {})
    {
        const QString folder = m_dir + "/old";
        // Emptied first, because the files found here go into the zip and a table left by an
        // earlier call would go with them.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (!oldTables().write(folder))
            return {};
        // Cut to 0x900 = 2304 bytes after writing and before zipping, so the damage lies in the
        // table and not in the archive around it.
        if (!cut.isEmpty())
            QFile::resize(folder + "/" + cut, 0x900);
        QList<ZipItem> items{{"verdb.dat", "6.3.12\r\n"}};
        for (const QString &n : QDir(folder).entryList(QDir::Files)) {
            QFile f(folder + "/" + n);
            if (!f.open(QIODevice::ReadOnly))
                return {};
            items << ZipItem{n, f.readAll()};
        }
        const QString zip = m_dir + "/old.zip";
        return makeZip(zip, items) ? zip : QString();
    }
    void restoreFrom(Restore &dlg, const QString &zip)
    {
        dlg.show();
        // Queued before the clicks, since click() runs directly connected slots before it returns.
        FileDialog::Seam::queue(zip);
        dlg.findChild<QToolButton *>("choose")->click();
        dlg.findChild<QPushButton *>("run")->click();
    }
    void verifyAfter()
    {
        for (const QString &n : DataBase::openOrder())
            QVERIFY2(m_db->dataset(n)->isOpen(), qPrintable(n));
        QVERIFY(
            QDir(Paths::importFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

private slots:
    void initTestCase() { Settings::current().autoClose = true; }
    void init()
    {
        m_db = openFreshData(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        m_dir = emptyArchiveFolder();
        m_main = std::make_unique<MainPages>();
        populate(*m_db);
    }
    void cleanup()
    {
        // Pages go before the database, the reverse of the order in which init() made them.
        m_main.reset();
        m_db.reset();
        Clock::reset();
    }

    void oldArchiveIsImported()
    {
        const QString zip = oldArchive();
        QVERIFY(!zip.isEmpty());
        const QList<QVariantList> vault = dump(*m_db)["Passwd"];
        QVERIFY(!vault.isEmpty());
        Restore dlg(*m_db);
        QSignalSpy restored(&dlg, &Restore::restored);
        restoreFrom(dlg, zip);

        QCOMPARE(shown(), QStringList({kQuestion, kRestoreDone}));
        QCOMPARE(restored.count(), 1);
        QVERIFY(!dlg.isVisible());
        verifyAfter();
        for (Page *p : m_main->pages)
            QCOMPARE(p->statusText(), QString(p->number() <= 3 ? "Все записи" : "Выборка"));

        QCOMPARE(one("Select Count(*) From Recs").toInt(), 1);
        // In SQL, joining with NULL gives NULL, so a single column left unfilled also fails this
        // comparison.
        QCOMPARE(
            one("Select Data || ' ' || Times || ' ' || RecText || ' ' || `Exec` || ' ' || IDKey From Recs").toString(),
            QString("2026-07-01 09:30:00 Забрать посылку на почте 1 2026711"));
        // The old row holds words and a dotted date: "Женщина" becomes 3 and 12.08.1975 becomes
        // 1975-08-12.
        QCOMPARE(one("Select IDSex || ' ' || Birthday || ' ' || IDKey From ABook Where Name = 'Кузнецова'").toString(),
                 QString("3 1975-08-12 100"));
        QCOMPARE(one("Select Foto From ABook Where Name = 'Кузнецова'").toByteArray(), jpeg());
        QCOMPARE(one("Select IDKey From Cont Where Rem = '+7 917 123-45-67' And IDVlad = '100'").toString(),
                 QString("5001"));
        // The address was a field of the person's old row; here it is a contact row of its own
        // with SKey 001.
        QCOMPARE(one("Select Rem From Cont Where SKey = '001' And IDVlad = '100'").toString(),
                 QString("Казань, Баумана 5"));
        QCOMPARE(one("Select Rem From Cont Where SKey = '002' And IDVlad = '200'").toString(), QString("22-33-44"));
        // "3 - Мая" splits into Num 3 and Mon 5, "12:30" into Hour 12 and Min 30; Day is -1
        // because a yearly message has no weekday.
        QCOMPARE(one("Select Message || ' ' || Num || ' ' || Mon || ' ' || Hour || ' ' || Min || ' ' || Day From Rirur "
                     "Where TypeMess = 5")
                     .toString(),
                 QString("Поздравить маму 3 5 12 30 -1"));
        QCOMPARE(one("Select Count(*) From Rirur").toInt(), 1);
        // The vault is not part of an old backup: what was there stays.
        QCOMPARE(dump(*m_db)["Passwd"], vault);
    }

    void damagedOldTableChangesNothing()
    {
        const QString zip = oldArchive("Cont.db");
        QVERIFY(!zip.isEmpty());
        // Taken before the dialog exists, so the comparison below covers the whole run.
        const Dump before = dump(*m_db);
        Restore dlg(*m_db);
        QSignalSpy restored(&dlg, &Restore::restored);
        restoreFrom(dlg, zip);

        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown()[0], kQuestion);
        QCOMPARE(Msg::Seam::log()[1].title, QString("Ошибочное действие"));
        QVERIFY2(shown()[1].startsWith("Таблица Cont.db прежней версии повреждена"), qPrintable(shown()[1]));
        QVERIFY(shown()[1].endsWith(kUnchanged));
        QCOMPARE(dump(*m_db), before);
        QCOMPARE(restored.count(), 0);
        QVERIFY(dlg.isVisible());
        verifyAfter();
        for (Page *p : m_main->pages)
            QCOMPARE(p->statusText(), QString("Выборка"));
    }
};

QTEST_MAIN(TestOldRestore)
#include "tst_oldrestore.moc"
