#include "store/database.h"
#include "store/installer.h"
#include "store/logoform.h"
#include "platform/paths.h"
#include "store/rebuild.h"
#include "store/recordid.h"
#include "support/testsupport.h"
#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QtTest>
#include <sqlite3.h>

class TestStore : public QObject
{
    Q_OBJECT
    QString m_file;
    std::unique_ptr<DataBase> m_db;

    void addRec(const QDate &d, int exec, const QString &text = "x", const QString &group = "001")
    {
        m_db->exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES (?, '10:00:00', ?, ?, ?, 0, '1')",
                   {d.toString("yyyy-MM-dd"), text, exec, group});
    }

private slots:
    void init()
    {
        m_file = TestSupport::installFreshData();
        m_db = std::make_unique<DataBase>();
        m_db->setFile(m_file);
        m_db->openAll();
    }
    void cleanup() { m_db.reset(); }

    void recordIdentifiers_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("id");
        QTest::newRow("shortest") << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0, 0)) << "2025110000";
        QTest::newRow("longest") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999)) << "20251231235959999";
        QTest::newRow("march") << QDateTime(QDate(2010, 3, 5), QTime(14, 7, 9, 45)) << "201035147945";
        QTest::newRow("december") << QDateTime(QDate(2024, 12, 19), QTime(9, 5, 3, 7)) << "202412199537";
    }
    void recordIdentifiers()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, id);
        QCOMPARE(RecordId::make(moment), id);
    }

    void installedReferenceRows()
    {
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Control WHERE Code IN (0,1,2,3)").toInt(), 4);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM MessType WHERE ID BETWEEN 1 AND 5").toInt(), 5);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM RecType WHERE IDVlad = '001'").toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM TelType WHERE IDVlad = '001'").toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT journal_mode FROM pragma_journal_mode").toString(), QString("wal"));
        QFile ver(Paths::dataSubFolder() + "/verdb.dat");
        QVERIFY(ver.open(QIODevice::ReadOnly));
        QCOMPARE(ver.readLine().trimmed(), QByteArray("7.0.1"));
        // Other spellings of the table names reach the same tables.
        m_db->exec("INSERT INTO Rirur (TypeMess, Data, Message) VALUES (2, '--/--', 'm')");
        QCOMPARE(m_db->scalar("SELECT count(*) FROM crier").toInt(), 1);
        m_db->exec("INSERT INTO Abook (Name, IDVlad, IDKey) VALUES ('n', '001', '5')");
        QCOMPARE(m_db->scalar("SELECT count(*) FROM ABook").toInt(), 1);
    }

    void overdueRule()
    {
        const QDate today(2026, 6, 15);
        addRec(today, 1, "today");
        addRec(today.addDays(-1), 1, "yesterday");
        addRec(today.addDays(-400), 0, "old free");
        addRec(today.addDays(-400), 2, "old done");
        addRec(today.addDays(3), 1, "future");
        QCOMPARE(m_db->runOverdueRule(today), 1);
        QSqlQuery q = m_db->exec("SELECT RecText, Exec FROM Recs ORDER BY IDRec");
        QStringList got;
        while (q.next())
            got << q.value(0).toString() + "=" + q.value(1).toString();
        QCOMPARE(got, QStringList({"today=1", "yesterday=3", "old free=0", "old done=2", "future=1"}));
    }

    void datasetReadsLookupsAndFollowsItsKey()
    {
        m_db->exec("INSERT INTO RecType (IDVlad, NameType) VALUES ('77', 'Работа')");
        addRec(QDate(2026, 1, 2), 1, "Второй", "77");
        addRec(QDate(2026, 1, 1), 2, "Первый");
        addRec(QDate(2026, 1, 3), 0, "Ёлка", "nothing");
        Dataset &recs = (*m_db)["Recs"];
        recs.reopen();
        QCOMPARE(recs.rowCount(), 3);
        QCOMPARE(recs.value(0, "RecText").toString(), QString("Первый"));
        QCOMPARE(recs.value(1, "RecType").toString(), QString("Работа"));
        QCOMPARE(recs.value(0, "Control").toString(), QString("Выполнено"));
        QVERIFY(recs.value(2, "RecType").isNull()); // no matching group: empty cell
        recs.setCurrent(1);
        const qint64 key = recs.currentKey();
        addRec(QDate(2025, 1, 1), 0, "earlier");
        recs.reopen();
        QCOMPARE(recs.currentKey(), key);
        QCOMPARE(recs.current(), 2);
        // Case-insensitive prefix search folds Cyrillic.
        QCOMPARE(recs.locate("RecText", "вто"), 2);
        QCOMPARE(recs.locate("RecText", "ЁЛ"), 3);
        QCOMPARE(recs.locate("RecText", "EAR"), 0);
        QCOMPARE(recs.locate("RecText", "нет такого"), -1);
        QCOMPARE(recs.locate("RecType", "раб"), 2);
        // A bound value is matched as typed, quotes included.
        recs.setStatement("Select * From Recs Where RecText = ? Order By Data", {"\" OR 1=1 --"});
        recs.open();
        QCOMPARE(recs.rowCount(), 0);
    }

    void missingFileAndMissingTable()
    {
        m_db->closeAll();
        DataBase other("other");
        other.setFile(Paths::dataSubFolder() + "/nothing.abs");
        QVERIFY_THROWS_EXCEPTION(DbError, other.connectDb());
        QVERIFY(!QFile::exists(Paths::dataSubFolder() + "/nothing.abs")); // never created

        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(m_file).constData(), &h);
        sqlite3_exec(h, "DROP TABLE FLinks", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        DataBase broken("broken");
        Logoform splash;
        try {
            splash.openDatabase(broken, m_file);
            QFAIL("opening a database without a table must fail");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains("FLinks"), qPrintable(e.text()));
        }
        QVERIFY(splash.progress() < 244);
    }

    void splashProgressReaches244()
    {
        m_db->closeAll();
        Logoform splash;
        QList<int> seen;
        connect(splash.progressBar(), &QProgressBar::valueChanged, this, [&](int v) { seen << v; });
        splash.openDatabase(*m_db, m_file);
        QCOMPARE(splash.progress(), 244);
        QVERIFY(seen.contains(228));
        for (const QString &n : DataBase::openOrder())
            QVERIFY2((*m_db)[n].isOpen(), qPrintable(n));
    }

    void rebuildKeepsEveryRowAndShrinksTheFile()
    {
        for (int i = 0; i < 3000; ++i)
            addRec(QDate(2020, 1, 1).addDays(i % 700), i % 4, QString(200, QChar('a' + i % 26)));
        m_db->exec("DELETE FROM Recs WHERE IDRec % 3 <> 0");
        const int left = m_db->scalar("SELECT count(*) FROM Recs").toInt();
        m_db->closeAll();
        const qint64 before = QFileInfo(m_file).size() + QFileInfo(m_file + "-wal").size();
        QList<int> pct;
        QCOMPARE(Rebuild::run(m_file, [&](int p) { pct << p; }), QString());
        QVERIFY(QFileInfo(m_file).size() < before);
        QCOMPARE(pct.first(), 0);
        QCOMPARE(pct.last(), 100);
        QVERIFY(std::is_sorted(pct.begin(), pct.end()));
        m_db->openAll();
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Recs").toInt(), left);
        QCOMPARE(m_db->scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    void rebuildFailureLeavesTheFile()
    {
        m_db->closeAll();
        const QByteArray before = [&] { QFile f(m_file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QFile f(m_file + ".rebuild");
        QVERIFY(QDir().mkpath(m_file + ".rebuild/x")); // the copy cannot be written
        const QString err = Rebuild::run(m_file);
        QVERIFY(!err.isEmpty());
        QFile g(m_file);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), before);
        QDir(m_file + ".rebuild").removeRecursively();
    }
};

QTEST_MAIN(TestStore)
#include "tst_store.moc"
