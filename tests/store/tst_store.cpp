/*
 * Exercises the storage layer against a real database file rather than a mock. Before a test, a
 * fresh data file is installed and one DataBase opened on it; the test writes rows with SQL, opens
 * or reopens a Dataset taken from that DataBase, and compares keys, counts and search results with
 * what plain SQL gives. Data-driven tests come in pairs: the function ending in _data fills
 * columns, and its namesake fetches them and runs once per row. Tests that hand the file to a raw
 * SQLite handle, the splash form or the rebuild first close or disconnect the shared DataBase,
 * unless a concurrent writer is the point of the test.
 */
#include "platform/paths.h"
#include "store/collation.h"
#include "store/database.h"
#include "store/datasetmodel.h"
#include "store/earlycount.h"
#include "store/installer.h"
#include "store/largecopy.h"
#include "store/logoform.h"
#include "store/rebuild.h"
#include "store/recordid.h"
#include "store/textfold.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCollator>
#include <QFile>
#include <QProgressBar>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <limits>
#include <sqlite3.h>

// Statements run on a connection of its own, as Rirur writes the same file; the engine's code.
static int writeFromAnotherProgram(const QString &file, const QString &sql)
{
    sqlite3 *other = nullptr;
    // Without the create flag a wrong path is an error code, not a new empty database.
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        // Must come before the statements run: SQLite can use a function or collation, in SQL or
        // in an index, only on a connection that knows it.
        TextFold::registerFunctions(other);
        // Runs all statements separated by semicolons and stops at the first that fails, so one
        // code answers for the whole string. Callers compare it with SQLITE_OK.
        rc = sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    // Called after a failed open too, since SQLite normally hands out a handle even then and it
    // has to be released.
    sqlite3_close(other);
    return rc;
}

// One object serves all tests, but init replaces the file and the DataBase for each run, so a test
// may count on starting without notes and must not count on rows from another test.
class TestStore : public QObject
{
    Q_OBJECT
    QString m_file;
    // Owns the datasets that tests hold by reference. Disconnecting and opening again keeps those
    // references usable, while resetting this pointer would end them.
    std::unique_ptr<DataBase> m_db;

    // Words in the order a Russian reader expects, case folded: spaces and punctuation, digits
    // by their characters, Cyrillic ("ё" with "е", told apart only where the words are otherwise
    // equal; "й" a letter of its own), then Latin with accents after the plain letter.
    const QStringList kOrdered{" x",     "_x", "-x", "10",      "2",    "9 мая", "абв",  "Абрикос", "Ёа",
                               "еб",     "еж", "ёж", "Ежевика", "елка", "Ёлка",  "ель",  "жук",     "и",
                               "иж",     "й",  "йа", "Яблоко",  "a b",  "ab",    "ab-c", "abc",     "apple",
                               "Banana", "e",  "é",  "f",       "x",    "zebra", "Zz"};

    // Takes the first column in the order the statement returns it. This is the reference that a
    // dataset's own keys are checked against.
    QList<qint64> keysOf(const QString &sql)
    {
        QList<qint64> keys;
        QSqlQuery q = m_db->exec(sql);
        while (q.next())
            keys << q.value(0).toLongLong();
        return keys;
    }
    // Asks for the rows one after another, which makes a dataset that has read only part of its
    // keys read the rest. Tests use it to finish a read before checking keysPending.
    QList<qint64> keysOf(const Dataset &ds)
    {
        QList<qint64> keys;
        for (int i = 0; i < ds.rowCount(); ++i)
            keys << ds.key(i);
        return keys;
    }

    // n notes over a few years, many of them sharing a day and a time, each text its own.
    static constexpr int kMany = 9000; // past the keys a dataset reads at open
    void addMany(int n = kMany)
    {
        // One recursive statement makes all rows. For i = 1 it gives 2022-02-18, 03:00:00 and
        // "Заметка 07919". Day and time repeat every 420 rows, so ties are plentiful. The texts
        // stay distinct up to 100000 rows because 7919 shares no factor with 100000, and days stop
        // at 28 so that every month is valid.
        m_db->exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) "
            "SELECT printf('20%02d-%02d-%02d', 20 + (i * 7) % 5, 1 + (i * 13) % 12, 1 + (i * 17) % 28), "
            "printf('%02d:00:00', (i * 3) % 4), printf('Заметка %05d', (i * 7919) % 100000), 1, '001', 0, '1' FROM n",
            {n});
    }
    static const char *const kDefaultView;
    // Must sort by the same fields as kDefaultView. Rows that tie on day and time have no further
    // sort field here, so the comparison also expects the dataset to leave ties as the engine
    // returns them.
    QList<qint64> keysInOrder() { return keysOf("SELECT IDRec FROM Recs ORDER BY Data, Times"); }

    // The key is left to the engine, so later calls get higher keys, which tests use to recover
    // the order of insertion. The time is fixed, which leaves the day alone to decide the order by
    // Data, Times.
    void addRec(const QDate &d, int exec, const QString &text = "x", const QString &group = "001")
    {
        m_db->exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES (?, '10:00:00', ?, ?, "
                   "?, 0, '1')",
                   {d.toString("yyyy-MM-dd"), text, exec, group});
    }

private slots:
    // Qt Test calls this before each test function, and for data-driven ones before each data row.
    // The file has to be set before openAll, which opens the datasets on it.
    void init()
    {
        m_file = TestSupport::installFreshData();
        m_db = std::make_unique<DataBase>();
        m_db->setFile(m_file);
        m_db->openAll();
    }
    // Ends the connection before the next init installs a file. Otherwise init would work on the
    // data while the previous DataBase still held it open.
    void cleanup() { m_db.reset(); }

    void recordIdentifiers_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("id");
        // The parts from year to millisecond are joined without padding, so the length varies:
        // 2010-03-05 14:07:09.045 becomes 2010, 3, 5, 14, 7, 9, 45, that is 201035147945. This row
        // gives the minimum of 10 digits for a four-digit year, the next one the maximum of 17.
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
        // The table starts empty, so a count of one shows that the row written under the other
        // name arrived here.
        QCOMPARE(m_db->scalar("SELECT count(*) FROM crier").toInt(), 1);
        m_db->exec("INSERT INTO Abook (Name, IDVlad, IDKey) VALUES ('n', '001', '5')");
        QCOMPARE(m_db->scalar("SELECT count(*) FROM ABook").toInt(), 1);
    }

    // A row changes to 3 only when its Exec is 1 and its day lies before the given one. The day
    // itself and later days stay, and so do rows with 0 or 2 however old they are. The call
    // returns the number of rows changed, here one. Passing a fixed day keeps the test independent
    // of the clock.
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

    // The rows go in out of date order, so row 0 is "Первый", row 1 "Второй" and row 2 "Ёлка".
    // RecType and Control are texts looked up for the row's IDVlad and Exec, not columns written
    // by addRec.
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
        // The dataset stands on "Второй". The row added next is dated a year earlier and sorts
        // first, so after the reopen the same key must be found at row 2 instead of 1.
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
        // A looked-up text can be searched as well: "Работа" belongs to the row that is now at 2.
        QCOMPARE(recs.locate("RecType", "раб"), 2);
        // A bound value is matched as typed, quotes included.
        recs.setStatement("Select * From Recs Where RecText = ? Order By Data", {"\" OR 1=1 --"});
        recs.open();
        QCOMPARE(recs.rowCount(), 0);
    }

    void collationOrdersAsAReader()
    {
        QStringList shuffled = kOrdered;
        // Starting from the reversed list, with two entries exchanged, keeps the input from being
        // sorted already or being a plain mirror image.
        std::reverse(shuffled.begin(), shuffled.end());
        std::swap(shuffled[3], shuffled[20]);
        QStringList byCompare = shuffled;
        // A stable sort leaves words that compare equal as they stood, here mostly reversed, so a
        // pair the collation failed to tell apart, such as "еж" and "ёж", would tend to come out
        // wrong.
        std::stable_sort(byCompare.begin(), byCompare.end(), Collation::lessThan);
        QCOMPARE(byCompare, kOrdered);
        QStringList byKey = shuffled;
        // Sort keys are compared with plain less-than, without calling compare. They must give the
        // same order, or code sorting by key would disagree with code sorting by comparison.
        std::stable_sort(byKey.begin(), byKey.end(), [](const QString &a, const QString &b) {
            return Collation::sortKey(a) < Collation::sortKey(b);
        });
        QCOMPARE(byKey, kOrdered);
        // The engine orders with the same collation.
        for (const QString &w : shuffled)
            m_db->exec("INSERT INTO RecType (IDVlad, NameType) VALUES ('w', ?)", {w});
        // The words were inserted in shuffled order, so an engine that ignored the collation would
        // not return them sorted.
        QStringList bySql;
        QSqlQuery q = m_db->exec("SELECT NameType FROM RecType WHERE IDVlad = 'w' ORDER BY NameType COLLATE QMRU");
        while (q.next())
            bySql << q.value(0).toString();
        QCOMPARE(bySql, kOrdered);
        // The group lists come in that order too.
        Dataset &groups = (*m_db)["RecType"];
        groups.reopen();
        QStringList listed;
        // The table also holds the installed group, so only rows with the code 'w' given above are
        // collected.
        for (int i = 0; i < groups.rowCount(); ++i)
            if (groups.value(i, "IDVlad").toString() == "w")
                listed << groups.value(i, "NameType").toString();
        QCOMPARE(listed, kOrdered);
    }

    void collationAgreesWithTheRussianCollator()
    {
        QCollator ru(QLocale(QLocale::Russian, QLocale::Russia));
        ru.setCaseSensitivity(Qt::CaseInsensitive);
        // Probes whether QCollator really orders as Russian: "я" has to come before Latin "a", and
        // "ё" before "ж". Without that data the comparison below would test Qt's fallback order
        // instead of this collation, so the test is skipped.
        if (ru.compare(QStringLiteral("я"), QStringLiteral("a")) > 0
            || ru.compare(QStringLiteral("ё"), QStringLiteral("ж")) > 0)
            QSKIP("this Qt has no Russian collation data (no ICU)");
        for (int i = 0; i < kOrdered.size(); ++i)
            for (int j = 0; j < kOrdered.size(); ++j) {
                // Only the signs are compared, because both functions may return any negative or
                // positive number. The loops cover both directions of a pair and each word against
                // itself, where both must give 0.
                const int want = ru.compare(kOrdered[i], kOrdered[j]);
                const int got = Collation::compare(kOrdered[i], kOrdered[j]);
                QVERIFY2((want < 0) == (got < 0) && (want > 0) == (got > 0),
                         qPrintable(kOrdered[i] + " / " + kOrdered[j]));
            }
    }

    void collationFoldsCase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // The expected sign of comparing a with b: -1 when a comes first, 0 when they are equal.
        // Test rows need no mirrored twin, as the test swaps the two itself.
        QTest::addColumn<int>("order");
        QTest::newRow("Cyrillic case") << "ЁЛКА"
                                       << "ёлка" << 0;
        QTest::newRow("Latin case") << "Draft"
                                    << "dRAFT" << 0;
        QTest::newRow("ё after е") << "елка"
                                   << "ёлка" << -1;
        // The second letters decide, "а" before "б". The difference between "ё" and "е" counts
        // only when nothing else tells the words apart.
        QTest::newRow("a letter beats ё") << "ёа"
                                          << "еб" << -1;
        QTest::newRow("a word before its continuation") << "Позвонить"
                                                        << "позвонить маме" << -1;
        QTest::newRow("Cyrillic before Latin") << "Яблоко"
                                               << "apple" << -1;
        // This letter is U+04FF, the last position of the basic Cyrillic block, so it marks the
        // boundary that all letters of the block have to stay below.
        QTest::newRow("every Cyrillic letter before Latin") << "ӿ"
                                                            << "a" << -1;
        QTest::newRow("digits before letters") << "99"
                                               << "а" << -1;
        // The first characters decide, 1 before 9; the numbers are not compared by value.
        QTest::newRow("digit by digit") << "10"
                                        << "9" << -1;
    }
    void collationFoldsCase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // qBound reduces whatever number compare returns to -1, 0 or 1 so that it can be matched
        // with the expected sign.
        QCOMPARE(qBound(-1, Collation::compare(a, b), 1), order);
        QCOMPARE(qBound(-1, Collation::compare(b, a), 1), -order);
        // Checks equality inside the engine too: the comparison yields 1 only for the pairs whose
        // expected order is 0, for example "ЁЛКА" and "ёлка".
        QCOMPARE(m_db->scalar("SELECT ? COLLATE QMRU = ?", {a, b}).toInt(), order == 0 ? 1 : 0);
    }

    // The search index's collation orders texts as their folded forms order in UTF-16: equal
    // beginnings, ASCII and multi-byte letters, letters that fold to ASCII, the second plane.
    void noCaseOrderIsTheFoldedOrder()
    {
        // Put before each word so that the first difference also appears after a run of equal
        // two-byte letters, not just at the start of a text.
        const QString shared = QStringLiteral("Позвонить Ивановой ");
        // U+212A and U+017F are the letters that fold to the ASCII "k" and "s". U+1F600 against
        // U+FFFD catches a comparison by bytes: in UTF-16 the first begins with a surrogate, D83D,
        // and sorts lower, while in UTF-8 its bytes sort higher.
        const QStringList words{"",       "a",          "A",      "b",      "Z",  "[",  "\u212A", "k", "K",
                                "\u017F", "s",          "аб",     "АВ",     "ав", "Ё",  "е",      "ж", "\u00DF",
                                "ss",     "\U0001F600", "\uFFFD", "\uFF41", "ab", "aB", "a b"};
        // Three texts per word make 75 texts, and the loops below compare all 5625 ordered pairs.
        QStringList texts;
        for (const QString &t : words)
            texts << t << shared + t << shared + t + "я";
        for (const QString &a : texts)
            for (const QString &b : texts) {
                const int folded = qBound(-1, TextFold::fold(a).compare(TextFold::fold(b)), 1);
                // Greater minus less turns two SQL comparisons into 1, 0 or -1. Each question mark
                // is a parameter of its own, so both texts are bound twice.
                const int got
                    = m_db->scalar("SELECT (? COLLATE QMNOCASE > ?) - (? COLLATE QMNOCASE < ?)", {a, b, a, b}).toInt();
                QVERIFY2(got == folded, qPrintable(a + " | " + b));
            }
    }

    // Typing on continues from the last match; the result is always the first row whose text
    // begins with the typed text, also past the 24 letters the index keeps.
    void searchContinuesFromTheMatch_data()
    {
        QTest::addColumn<QStringList>("typed");
        // The numbers are positions in the test's list of texts, not rows of the view. The view
        // sorts the newest day first, so of the texts beginning with "п" the one at 5 comes before
        // those at 4, 3, 2 and 0.
        QTest::addColumn<QList<int>>("found"); // the text found for each, -1 none
        QTest::newRow("lengthening") << QStringList{"п", "по", "поз", "позвонить м"} << QList<int>{5, 5, 5, 3};
        // The first typed text is 25 letters long, one more than the index keeps, so the kept
        // letters alone cannot settle the match. Both long notes agree up to there and differ only
        // after the full patronymic.
        QTest::newRow("past the head") << QStringList{"позвонить иванову петру с",
                                                      "позвонить иванову петру сергеевичу д"}
                                       << QList<int>{5, 4};
        // A search that found nothing must not make the next ones fail: after two misses the
        // shorter text still finds its note.
        QTest::newRow("none, then longer, then back")
            << QStringList{"позвонить ж", "позвонить жене", "позвонить м"} << QList<int>{-1, -1, 3};
        // Going on from the last match would be wrong here. The note at 5 stands above the one at
        // 4, so a text that no longer extends the previous one has to be searched from the top.
        QTest::newRow("shorter after longer")
            << QStringList{"позвонить иванову петру сергеевичу д", "позвонить"} << QList<int>{4, 5};
        // "ё" and "е" stay distinct in a search: "ел" finds "Ель у дома" although "Ёлка" stands
        // higher in the view.
        QTest::newRow("case and ё") << QStringList{"ЁЛ", "ел", "ёлка"} << QList<int>{6, 1, 6};
    }
    void searchContinuesFromTheMatch()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, found);
        const QStringList texts{"Почта",
                                "Ель у дома",
                                "Позвонить",
                                "Позвонить маме",
                                "Позвонить Иванову Петру Сергеевичу до обеда",
                                "Позвонить Иванову Петру Сергеевичу о встрече",
                                "Ёлка"};
        QList<qint64> keys;
        // Each text gets the next day, and its key is read straight after the insert, when it is
        // still the highest one. Through the keys the expected texts can later be turned into
        // rows.
        for (int i = 0; i < texts.size(); ++i) {
            addRec(QDate(2026, 1, 1).addDays(i), 0, texts[i]);
            keys << m_db->scalar("SELECT max(IDRec) FROM Recs").toLongLong();
        }
        // Many rows before them, so that the late matches are found through the index.
        for (int i = 0; i < 300; ++i)
            addRec(QDate(2027, 1, 1), 0, QStringLiteral("Заметка %1").arg(i));
        Dataset &recs = (*m_db)["Recs"];
        recs.setStatement("Select * From Recs Order By Data Desc, IDRec");
        recs.open();
        // The dataset is not reopened between the searches, so each one starts from what the
        // previous one left behind. The 300 newer notes take rows 0 to 299, which puts the text at
        // 6 on row 300 and the text at 5 on row 301.
        for (int i = 0; i < typed.size(); ++i)
            QCOMPARE(recs.locate("RecText", typed[i]), found[i] < 0 ? -1 : recs.rowOfKey(keys[found[i]]));
    }

    // Rows found through the search index are placed in the view by its keys alone: dense
    // keys, keys far apart, in either order, a text longer than the index's head.
    void searchFindsRowsFarDown_data()
    {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("keyStep"); // the distance between keys
        QTest::addColumn<QString>("order");
        QTest::newRow("dense keys") << qint64(1) << qint64(1) << "Data, IDRec";
        QTest::newRow("dense keys, reversed") << qint64(1) << qint64(1) << "Data Desc, IDRec Desc";
        // A step of 2^33 puts neighbouring keys further apart than 32 bits can hold, so neither an
        // offset in 32 bits nor a table sized by the key range would do.
        QTest::newRow("keys far apart") << qint64(1) << (qint64(1) << 33) << "Data, IDRec";
        QTest::newRow("keys far apart, reversed") << qint64(1) << (qint64(1) << 33) << "Data Desc, IDRec Desc";
        // 2999 steps of a 1500th of the highest value add up to almost twice that value, so the
        // keys run from the lowest possible one to a little below the highest.
        QTest::newRow("from the lowest key to near the highest")
            << std::numeric_limits<qint64>::min() << std::numeric_limits<qint64>::max() / 1500 << "Data, IDRec";
    }
    void searchFindsRowsFarDown()
    {
        QFETCH(qint64, first);
        QFETCH(qint64, keyStep);
        QFETCH(QString, order);
        // Unsigned, as keys from the lowest one on would overflow the signed sum.
        auto keyOf = [&](int i) { return qint64(quint64(first) + quint64(i) * quint64(keyStep)); };
        for (int i = 0; i < 3000; ++i) {
            // True for i = 350, 1050, 1750 and 2450. The wanted notes are few and far from both
            // ends, so a search has to place rows deep in the view.
            const bool wanted = i % 700 == 350;
            m_db->exec(
                "INSERT INTO Recs (IDRec, Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES (?, ?, "
                "'10:00:00', ?, 0, '001', 0, '1')",
                {keyOf(i), QDate(2020, 1, 1).addDays(i).toString("yyyy-MM-dd"),
                 wanted ? QStringLiteral("Позвонить Иванову Петру Сергеевичу %1").arg(i % 2 ? "до обеда" : "вечером")
                        : QStringLiteral("Заметка %1").arg(i)});
        }
        Dataset &recs = (*m_db)["Recs"];
        // IDRec settles any tie in both directions. In rising order the first wanted note is row
        // 350; reversed, it is the note made at i = 2450, on row 549.
        recs.setStatement("Select * From Recs Order By " + order);
        recs.open();
        for (const QString &typed :
             {QStringLiteral("позвонить"), QStringLiteral("позвонить иванову петру сергеевичу в"),
              QStringLiteral("позвонить иванову петру сергеевичу до"), QStringLiteral("позвонить петрову")}) {
            // The expected row comes from reading the texts one by one, independently of the
            // index, and stays -1 when no text begins with the typed one.
            int expected = -1;
            for (int r = 0; r < recs.rowCount() && expected < 0; ++r)
                if (recs.value(r, "RecText").toString().toLower().startsWith(typed))
                    expected = r;
            recs.reopen(); // each text searched from the top
            QCOMPARE(recs.locate("RecText", typed), expected);
        }
        QVERIFY(recs.rowOfKey(keyOf(2999)) >= 0);
        // From key to row and back must give the same key, whichever way the view is sorted.
        QCOMPARE(recs.key(recs.rowOfKey(keyOf(1234))), keyOf(1234));
        // One above the last key made is a value that no row has in any of the key layouts, so the
        // lookup must report -1 rather than a neighbour.
        QCOMPARE(recs.rowOfKey(keyOf(2999) + 1), -1);
    }

    void searchSeesEditsAfterAReopen()
    {
        addRec(QDate(2026, 1, 1), 0, "Купить хлеб");
        Dataset &recs = (*m_db)["Recs"];
        recs.reopen();
        // An empty search text matches the first row.
        QCOMPARE(recs.locate("RecText", ""), 0);
        QCOMPARE(recs.locate("RecText", "куп"), 0);
        QCOMPARE(recs.locate("RecText", "купить м"), -1);
        m_db->exec("UPDATE Recs SET RecText = 'Купить молоко'");
        recs.reopen();
        // The earlier search for "купить м" found nothing. After the update and the reopen that
        // result must be forgotten, or this longer text would be ruled out without looking.
        QCOMPARE(recs.locate("RecText", "купить мо"), 0);
    }

    // Sorting by text through the index on the first 48 letters gives the engine's own order:
    // rows that share a longer beginning are ordered by their full text.
    void textOrderThroughTheIndex_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::newRow("ascending") << "";
        QTest::newRow("descending") << " DESC";
    }
    void textOrderThroughTheIndex()
    {
        QFETCH(QString, direction);
        // 54 letters long, so texts that begin with it are equal in the 48 letters the index holds
        // and have to be ordered by what follows.
        const QString shared = "Позвонить Иванову Петру Сергеевичу по поводу договора ";
        // Besides the long texts, the list has an empty one, the same text twice, and pairs that
        // differ in case or in "ё" alone, so that ties and near ties both occur.
        QStringList texts{shared + "о встрече",
                          shared.toLower() + "до обеда",
                          "Позвонить",
                          "ёлка",
                          "Елка",
                          "ель",
                          "банк",
                          "Банк",
                          "zeta",
                          "10 дел",
                          "",
                          shared.toUpper() + "ВЕЧЕРОМ",
                          shared + "о встрече",
                          shared + "ёлки",
                          shared + "елки"};
        // Long notes that share far more than the head: some part within their first few
        // hundred bytes, some only much later, by a letter, by case or "ё" alone, or not at all;
        // an odd number of Latin letters puts the later Cyrillic letters across byte boundaries.
        const QString lng = shared.repeated(6);
        // Three prefixes times ten endings give 30 texts that agree for at least 378 letters, 54 +
        // 324, before anything but the prefix tells them apart. "а" stands twice among the
        // endings, so some texts are fully equal.
        for (const QString &odd : {QString(), QString("z"), QString("zz")})
            for (const QString end : {"а", "б", "А", "ё", "е", "", "а", "-", " а", "а́"})
                texts << shared + odd + lng + end;
        // Here the difference comes earlier, about 155 letters in, while the last text goes on for
        // twice the usual length before it ends.
        texts << shared + "z" + lng.left(100) + "я" << shared + lng.left(101) + "Я" << shared + lng + lng + "в";
        for (const QString &t : texts)
            addRec(QDate(2026, 1, 1), 0, t);
        // A note without a text must still appear in the sorted view, which is why the row count
        // below is one more than the number of texts.
        m_db->exec("INSERT INTO Recs (Data, RecText, IDVlad, IDKey) VALUES ('2026-01-02', NULL, '001', '2')");
        // Both places marked %1 receive the direction. The first term is what the index can serve,
        // and the second orders the rows whose first 48 letters are equal.
        const QString order
            = QStringLiteral("substr(RecText, 1, 48) COLLATE QMRU%1, RecText COLLATE QMRU%1").arg(direction);
        Dataset &recs = (*m_db)["Recs"];
        recs.setStatement("select * from Recs ORDER BY " + order);
        recs.open();
        QCOMPARE(recs.rowCount(), texts.size() + 1);
        const QList<qint64> got = keysOf(recs);
        // The engine's order, with equal texts (the same text twice, "банк" and "Банк") kept in key order.
        const QList<qint64> engine = keysOf("SELECT IDRec FROM Recs ORDER BY " + order + ", IDRec" + direction);
        QCOMPARE(got, engine);
        QStringList shown;
        for (int i = 0; i < recs.rowCount(); ++i)
            shown << recs.value(i, recs.fieldIndex("RecText")).toString();
        QStringList want = shown;
        // Sorting the shown texts again must change nothing. For the descending view the arguments
        // are swapped instead of negating the result, since a negated comparison would call equal
        // texts less than each other and break the sort's precondition.
        std::stable_sort(want.begin(), want.end(), [&](const QString &a, const QString &b) {
            return direction.isEmpty() ? Collation::lessThan(a, b) : Collation::lessThan(b, a);
        });
        QCOMPARE(shown, want);
        // The order comes from the index, not from sorting the texts.
        QSqlQuery plan = m_db->exec(
            "EXPLAIN QUERY PLAN SELECT IDRec FROM Recs ORDER BY substr(RecText, 1, 48) COLLATE QMRU" + direction);
        QVERIFY(plan.next());
        // Column 3 of a query plan row is its readable detail, which names the index used. A plan
        // that sorted the texts after scanning the table would not mention Recs_Text.
        QVERIFY2(plan.value(3).toString().contains("Recs_Text"), qPrintable(plan.value(3).toString()));
    }

    // The whole-table datasets answer "is the table empty" without reading their rows, and
    // read them when a row is asked for.
    // A whole-table view reads a window of keys at open; whatever reads on from there (a key
    // beyond, the row of a key, a search, a reopen at a key) sees what a full read sees.
    void windowedKeysAreTheFullRead_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        // The first window holds 4096 keys, rows 0 to 4095, so this row and the next one test the
        // two sides of its edge.
        QTest::newRow("last of the window") << 4095;
        QTest::newRow("first beyond") << 4096;
        QTest::newRow("deep") << 8000;
        QTest::newRow("last") << kMany - 1;
    }
    void windowedKeysAreTheFullRead()
    {
        QFETCH(int, row);
        addMany();
        const QList<qint64> all = keysInOrder();
        QCOMPARE(all.size(), kMany);
        Dataset &recs = (*m_db)["Recs"];
        // Brings the dataset back to the state just after an open: the full count is known, the
        // current row is 0 and the keys beyond the window are still to be read. Each check below
        // needs this state, because the one before it may have finished the read.
        const auto fresh = [&] {
            recs.close();
            recs.open();
            QVERIFY(recs.keysPending());
            QCOMPARE(recs.rowCount(), kMany);
            QCOMPARE(recs.current(), 0);
        };
        fresh();
        QCOMPARE(recs.key(row), all[row]);
        QCOMPARE(recs.value(row, "IDRec").toLongLong(), all[row]);
        QCOMPARE(keysOf(recs), all);
        QVERIFY(!recs.keysPending());

        fresh();
        // Looking up the row of a key completes the keys, even when the key is in the first
        // window.
        QCOMPARE(recs.rowOfKey(all[row]), row);
        QVERIFY(!recs.keysPending());

        fresh();
        // The texts made by addMany are distinct, so searching for a whole text can only end at
        // this row.
        const QString text = recs.value(row, "RecText").toString();
        QCOMPARE(recs.locate("RecText", text), row);
        // A shorter text some earlier rows may begin with too, typed in capitals.
        const QString shorter = text.left(text.size() - 1);
        // Without its last digit a text can match up to ten notes: "Заметка 0791" begins "Заметка
        // 07910" to "Заметка 07919". The first of them in view order is found by plain SQL, and at
        // the latest it is the row itself.
        int first = -1;
        for (int i = 0; i < all.size() && first < 0; ++i)
            if (m_db->scalar("SELECT RecText FROM Recs WHERE IDRec = ?", {all[i]}).toString().startsWith(shorter))
                first = i;
        QVERIFY(first >= 0 && first <= row);
        fresh();
        QCOMPARE(recs.locate("RecText", shorter.toUpper()), first);

        recs.close();
        recs.open();
        // Reopens with the current row placed on the given key. For a key in the first 4096 the
        // rest stays pending; for the deeper rows tested here nothing is left to read.
        recs.reopenAt(all[row]);
        QCOMPARE(recs.keysPending(), row < 4096); // read on only as far as the key
        QCOMPARE(recs.current(), row);
        QCOMPARE(recs.currentKey(), all[row]);
        QCOMPARE(recs.rowCount(), kMany);
        QCOMPARE(keysOf(recs), all);
        // A key gone: the row it stood on.
        recs.setCurrent(row);
        m_db->exec("DELETE FROM Recs WHERE IDRec = ?", {all[row]});
        recs.reopen();
        // The current row keeps its number and so shows the record that followed. When the last
        // row, 8999, is deleted there is none, and the current row becomes 8998, which is kMany -
        // 2.
        QCOMPARE(recs.current(), qMin(row, kMany - 2));
        QCOMPARE(keysOf(recs), keysInOrder());
    }

    // A write between the open and the last key read: the keys are those of the open, and a
    // write from here still succeeds after another program has written.
    void writeDuringTheReadKeepsTheOpensKeys_data()
    {
        QTest::addColumn<bool>("otherProgram");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("this connection") << false << false;
        QTest::newRow("this connection, a transaction") << false << true;
        QTest::newRow("another connection") << true << false;
    }
    void writeDuringTheReadKeepsTheOpensKeys()
    {
        QFETCH(bool, otherProgram);
        QFETCH(bool, inTransaction);
        addMany();
        const QList<qint64> before = keysInOrder();
        Dataset &recs = (*m_db)["Recs"];
        recs.reopen();
        QVERIFY(recs.keysPending());
        // Takes out one key inside the window (row 10) and one beyond it (row 8000), and adds a
        // row that sorts after all others and one that sorts before them. The table's count stays
        // 9000, so only the keys themselves can show a mix of old and new state.
        const QString change
            = QString("DELETE FROM Recs WHERE IDRec IN (%1, %2); "
                      "INSERT INTO Recs (Data, Times, RecText) VALUES ('2030-01-01', '00:00:00', 'новая'), "
                      "('1999-01-01', '00:00:00', 'старая');")
                  .arg(before[10])
                  .arg(before[8000]);
        if (otherProgram) {
            QCOMPARE(writeFromAnotherProgram(m_file, change), SQLITE_OK);
            // A write by another connection goes unnoticed here; the unfinished read goes on
            // seeing the database as it was at the open.
            QVERIFY(recs.keysPending());
            addRec(QDate(2031, 1, 1), 1, "отсюда"); // must not fail on the old snapshot
            // SQLite refuses a write on a read snapshot that is older than the newest commit. The
            // remaining keys therefore have to be read and the read ended before the insert above
            // runs, and they are still the keys of the open.
            QCOMPARE(recs.key(8000), before[8000]);
            // As in a dataset read whole: the row gone reads empty until the next reopen.
            QVERIFY(recs.value(8000, "IDRec").isNull());
        } else {
            std::optional<Transaction> t;
            if (inTransaction) {
                t.emplace(*m_db);
                QVERIFY(!recs.keysPending()); // finished before the transaction began
            }
            // The statements are given to exec one at a time; the check for blanks drops a piece
            // that holds no statement.
            for (const QString &st : change.split(';', Qt::SkipEmptyParts))
                if (!st.trimmed().isEmpty())
                    m_db->exec(st);
            if (t)
                t->commit();
        }
        QVERIFY(!recs.keysPending());
        QCOMPARE(recs.rowCount(), kMany);
        // The dataset does not follow the table by itself: deleted keys stay and new ones are
        // absent until the reopen below.
        QCOMPARE(keysOf(recs), before);
        recs.reopen();
        QCOMPARE(keysOf(recs), keysInOrder());
        // Two rows went and two came, so the count is 9000 again; the insert made from here after
        // the other program's write adds one more.
        QCOMPARE(recs.rowCount(), kMany + (otherProgram ? 1 : 0));
    }

    // The table's count is kept between opens of an unchanged database: any write, from here or
    // from another program, is counted again.
    void countFollowsEveryWrite_data()
    {
        QTest::addColumn<bool>("otherProgram");
        QTest::addColumn<QString>("change");
        // The same three changes are tried from both sides, because a count kept in memory could
        // miss a write that this connection did not make.
        for (bool other : {false, true}) {
            const char *who = other ? "another connection" : "this connection";
            QTest::addRow("%s inserts", who)
                << other << "INSERT INTO Recs (Data, Times, RecText) VALUES ('2030-01-01', '00:00:00', 'новая')";
            QTest::addRow("%s deletes", who)
                << other << "DELETE FROM Recs WHERE IDRec IN (SELECT IDRec FROM Recs LIMIT 3)";
            QTest::addRow("%s empties", who) << other << "DELETE FROM Recs";
        }
        // Counted along the index of the times: rows without one are in it too; without the
        // index, as the engine chooses.
        QTest::newRow("times left empty") << false << "UPDATE Recs SET Times = NULL WHERE IDRec % 3 = 0";
        QTest::newRow("count index gone") << false << "DROP INDEX Recs_Times; DELETE FROM Recs WHERE IDRec % 5 = 0";
    }
    void countFollowsEveryWrite()
    {
        QFETCH(bool, otherProgram);
        QFETCH(QString, change);
        addMany();
        Dataset &recs = (*m_db)["Recs"];
        // The second pass opens an unchanged database, where a kept count can be used. It must be
        // as right as the first.
        for (int i = 0; i < 2; ++i) {
            recs.reopen();
            QVERIFY(recs.keysPending());
            QCOMPARE(recs.rowCount(), kMany);
        }
        if (otherProgram) {
            QCOMPARE(writeFromAnotherProgram(m_file, change), SQLITE_OK);
        } else {
            for (const QString &st : change.split(';', Qt::SkipEmptyParts))
                m_db->exec(st);
        }
        recs.reopen();
        // NOT INDEXED makes the engine count the table's own rows, so an index that left some rows
        // out could not give the same wrong number on both sides.
        QCOMPARE(recs.rowCount(), m_db->scalar("SELECT count(*) FROM Recs NOT INDEXED").toInt());
        QCOMPARE(keysOf(recs), keysInOrder());
        // A new connection must not carry over an outdated count either. The reference to the
        // dataset stays usable across the reconnection.
        m_db->disconnectDb();
        m_db->openAll();
        QCOMPARE(recs.rowCount(), m_db->scalar("SELECT count(*) FROM Recs").toInt());
    }

    // The notebook's records counted on another connection at start serve the first read of
    // the table only while nobody has written since; otherwise that read counts again.
    void earlyCountHoldsOnlyUntilAWrite_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("nobody writes") << "";
        QTest::newRow("another program writes") << "other";
        QTest::newRow("this connection writes") << "this";
    }
    void earlyCountHoldsOnlyUntilAWrite()
    {
        QFETCH(QString, writer);
        addMany();
        // The count at start is made before the program's own connection exists, so the shared one
        // is closed first.
        m_db->disconnectDb();
        const QString insert = "INSERT INTO Recs (Data, Times, RecText) VALUES ('2030-01-01', '00:00:00', 'новая')";
        // The first pass asks the early count directly, the second lets a dataset use it. Inserted
        // rows stay: with a writer the table holds 9001 rows in the first pass and 9002 in the
        // second.
        for (bool throughDataset : {false, true}) {
            std::unique_ptr<EarlyCount> early = DataBase::countAtStart(m_file);
            // The count has to be finished before the write below. Otherwise the new row might
            // already be in it, and the test would no longer show that a later write makes it
            // void.
            early->wait();
            if (writer == "other")
                QCOMPARE(writeFromAnotherProgram(m_file, insert), SQLITE_OK);
            m_db->connectDb();
            if (writer == "this")
                m_db->exec(insert);
            const int rows = m_db->scalar("SELECT count(*) FROM Recs NOT INDEXED").toInt();
            if (!throughDataset) {
                // confirm gives the number only if nothing was written since it was taken, and -1
                // otherwise, which tells the caller to count again.
                QCOMPARE(early->confirm(), writer.isEmpty() ? rows : -1);
            } else {
                // Ownership passes to the DataBase. The open below takes the count from there, and
                // the row count has to be right whether or not it was still valid.
                m_db->setEarlyCount(std::move(early));
                Dataset &recs = (*m_db)["Recs"];
                recs.open();
                QVERIFY(recs.keysPending());
                QCOMPARE(recs.rowCount(), rows);
                QVERIFY(!m_db->takeEarlyCount("Recs")); // taken by the read
                QCOMPARE(keysOf(recs), keysInOrder());
            }
            m_db->disconnectDb();
        }
        // A missing file counts nothing.
        QCOMPARE(EarlyCount(m_file + ".missing", "Recs", "Recs_Times").confirm(), -1);
        // Counting must not leave an empty database behind where there was none.
        QVERIFY(!QFile::exists(m_file + ".missing"));
    }

    // Left alone, the rest of the keys is read while the program is idle and the read ends.
    void keysAreReadOnWhileIdle()
    {
        addMany();
        Dataset &recs = (*m_db)["Recs"];
        recs.reopen();
        QVERIFY(recs.keysPending());
        // QTRY_VERIFY keeps running the event loop until the condition holds or its time is up,
        // which is what gives the dataset its idle moments.
        QTRY_VERIFY(!recs.keysPending());
        QCOMPARE(keysOf(recs), keysInOrder());
        // The deferred table dataset answers EXISTS, then reads a window when rows are asked for.
        Dataset &all = (*m_db)["RecsB"];
        all.reopen();
        // Answered without reading rows, as the next check shows. The count after that starts a
        // read, and it leaves keys pending beyond the window.
        QVERIFY(!all.isEmpty());
        QVERIFY(!all.rowsRead());
        QCOMPARE(all.rowCount(), kMany);
        QVERIFY(all.keysPending());
        const QList<qint64> read = keysOf(all), every = keysInOrder();
        // The keys are compared as sets because this dataset promises no order. The size check
        // after it catches a key read twice, which a set would hide.
        QCOMPARE(QSet<qint64>(read.cbegin(), read.cend()), QSet<qint64>(every.cbegin(), every.cend()));
        QCOMPARE(read.size(), kMany);
        QVERIFY(!all.keysPending());
    }

    // Statements the table's count does not answer read every key at open, as before.
    void otherStatementsReadEveryKeyAtOpen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("binds");
        // A plain statement that must return the same keys in the same order as the dataset under
        // test.
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("inTransaction");
        const QString order = "SELECT IDRec FROM Recs ORDER BY Data, Times";
        // All notes from addMany have Exec 1 and keys above 0, so this condition and the bound one
        // let all 9000 rows through. It is the form of the statement, not the number of rows, that
        // makes the read complete at open.
        QTest::newRow("where") << "Select * From Recs Where Exec = 1 Order By Data, Times" << QVariantList() << order
                               << false;
        QTest::newRow("bound") << "Select * From Recs Where IDRec > ? Order By Data, Times" << QVariantList{0} << order
                               << false;
        // The limit lies above the window of 4096 keys, so a read that stopped at the window would
        // be noticed.
        QTest::newRow("limit") << "Select * From Recs Order By Data, Times Limit 5000" << QVariantList()
                               << order + " LIMIT 5000" << false;
        QTest::newRow("columns") << "Select IDRec, Data From Recs Order By Data, Times" << QVariantList() << order
                                 << false;
        QTest::newRow("text order")
            << "Select * From Recs Order By substr(RecText, 1, 48) COLLATE QMRU, RecText COLLATE QMRU" << QVariantList()
            << "SELECT IDRec FROM Recs ORDER BY RecText COLLATE QMRU" << false;
        // The usual view, which outside a transaction would leave keys pending, is read whole
        // here.
        QTest::newRow("in a transaction") << QString(kDefaultView) << QVariantList() << order << true;
    }
    void otherStatementsReadEveryKeyAtOpen()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, binds);
        QFETCH(QString, reference);
        QFETCH(bool, inTransaction);
        addMany();
        Dataset &recs = (*m_db)["Recs"];
        recs.close();
        recs.setStatement(sql, binds);
        // Optional, so that the transaction begins before the open in the one case that needs it
        // and does not exist in the others.
        std::optional<Transaction> t;
        if (inTransaction)
            t.emplace(*m_db);
        recs.open();
        QVERIFY(!recs.keysPending());
        QCOMPARE(keysOf(recs), keysOf(reference));
    }

    void emptyTableAndFailingStatement()
    {
        Dataset &recs = (*m_db)["Recs"];
        recs.reopen();
        QVERIFY(!recs.keysPending());
        QCOMPARE(recs.rowCount(), 0);
        QVERIFY(recs.isEmpty());
        // With no rows there is no current row, and key, rowOfKey and locate answer -1 as well
        // instead of failing.
        QCOMPARE(recs.current(), -1);
        QCOMPARE(recs.key(0), -1);
        QCOMPARE(recs.rowOfKey(1), -1);
        QCOMPARE(recs.locate("RecText", "а"), -1);
        recs.close();
        recs.setStatement("Select * From Recs Order By NoSuchField");
        // A statement that names an unknown field must throw at open and leave no half-started
        // read behind.
        QVERIFY_THROWS_EXCEPTION(DbError, recs.open());
        QVERIFY(!recs.keysPending());
        addMany();
        // Tried again with rows in the table: the error must come out all the same, and no count
        // of the table may show through as rows.
        QVERIFY_THROWS_EXCEPTION(DbError, recs.open());
        QCOMPARE(recs.rowCount(), 0);
        recs.setStatement(kDefaultView);
        // The failure does not spoil the dataset; with a valid statement the same object opens
        // normally.
        recs.open();
        QCOMPARE(recs.rowCount(), kMany);
    }

    void wholeTableDatasetsReadTheirRowsWhenAsked()
    {
        Dataset &all = (*m_db)["RecsB"];
        QVERIFY(all.isOpen());
        QVERIFY(!all.rowsRead());
        QVERIFY(all.isEmpty());
        addRec(QDate(2026, 1, 1), 0, "первая");
        addRec(QDate(2026, 1, 2), 0, "вторая");
        all.reopen();
        QVERIFY(!all.isEmpty());
        QVERIFY(!all.rowsRead());
        // Asking for the current row is what makes the rows be read, as the rowsRead checks before
        // and after it show.
        QCOMPARE(all.current(), 0);
        QVERIFY(all.rowsRead());
        QCOMPARE(all.rowCount(), 2);
        // A table dataset has no order of its own.
        QCOMPARE(QSet<QString>({all.value(0, "RecText").toString(), all.value(1, "RecText").toString()}),
                 QSet<QString>({"первая", "вторая"}));
        QCOMPARE(all.field("RecText"), all.value(0, "RecText"));
        all.reopen();
        // After a reopen the current key is the first thing asked for, so it has to bring about
        // the read by itself.
        QCOMPARE(all.currentKey(), all.key(0));
        m_db->exec("DELETE FROM Recs");
        all.reopen();
        QVERIFY(all.isEmpty());
        QCOMPARE(all.rowCount(), 0);
        QCOMPARE(all.currentKey(), -1);
    }

    // A cell shows the beginning of a long note (one line); the tip and the editors get it whole.
    void gridShowsTheBeginningOfALongNote()
    {
        // 200 repeats of ten letters, less the trailing space, make 1999 letters.
        const QString longText = QString("Позвонить ").repeated(200).trimmed();
        addRec(QDate(2026, 1, 1), 1, longText);
        addRec(QDate(2026, 1, 2), 2, "Короткая");
        Dataset &recs = (*m_db)["Recs"];
        recs.reopen();
        DatasetModel model(&recs, {{"RecText", "Содержание", 300}, {"Exec", "", 0, DatasetModel::Kind::Integer}});
        QCOMPARE(model.fieldIndex(0), recs.fieldIndex("RecText"));
        QCOMPARE(model.fieldIndex(1), recs.fieldIndex("Exec"));
        const QString shown = model.index(0, 0).data(Qt::DisplayRole).toString();
        // The cell shows 300 letters and one ellipsis (U+2026), 301 in all.
        QCOMPARE(shown.size(), 301);
        QVERIFY(longText.startsWith(shown.chopped(1)));
        QCOMPARE(shown.back(), QChar(0x2026));
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), longText);
        QCOMPARE(model.index(0, 0).data(Qt::EditRole).toString(), longText);
        QCOMPARE(model.index(1, 0).data(Qt::DisplayRole).toString(), QString("Короткая"));
        QCOMPARE(model.index(1, 1).data(Qt::DisplayRole).toInt(), 2);
    }

    // The painter asks for a cell's roles in one call: it gets what asking one by one gives,
    // the row hook's colours, dates shown as dates and empty fields included.
    void everyRoleAtOnceIsEveryRoleAlone()
    {
        // 600 letters exceed the 300 a cell shows, so for this row the display text and the
        // tooltip differ and a mix-up of roles would be seen.
        addRec(QDate(2026, 1, 1), 1, QString("Позвонить ").repeated(60));
        addRec(QDate(2025, 12, 31), 3, "Короткая");
        m_db->exec("INSERT INTO Recs (Data, RecText, IDVlad, IDKey) VALUES (NULL, NULL, '001', '2')");
        Dataset &recs = (*m_db)["Recs"];
        // Sorting by key keeps the rows in the order of insertion: row 1 is the one with Exec 3,
        // and row 2 the one with empty fields.
        recs.setStatement("Select * From Recs Order By IDRec");
        recs.open();
        DatasetModel model(&recs,
                           {{"RecText", "Содержание", 300},
                            {"Data", "Дата", 61, DatasetModel::Kind::Date},
                            {"Times", "Время", 61, DatasetModel::Kind::Time},
                            {"RecType", "Группа", 100},
                            {"Exec", "", 0, DatasetModel::Kind::Integer},
                            {"", "", 13}});
        // The hook supplies a background for rows with Exec 3 and a foreground for column 0, and
        // returns an empty value for everything else.
        model.setRoleHook([&](int row, int column, int role) -> QVariant {
            if (role == Qt::BackgroundRole && recs.value(row, "Exec").toInt() == 3)
                return QBrush(Qt::red);
            if (role == Qt::ForegroundRole && column == 0)
                return QBrush(Qt::blue);
            return {};
        });
        const QList<int> roles{Qt::DisplayRole,       Qt::EditRole,       Qt::ToolTipRole,
                               Qt::BackgroundRole,    Qt::ForegroundRole, Qt::FontRole,
                               Qt::TextAlignmentRole, Qt::CheckStateRole, Qt::DecorationRole};
        QCOMPARE(model.rowCount(), 3);
        for (int row = 0; row < model.rowCount(); ++row)
            for (int col = 0; col < model.columnCount(); ++col) {
                const QModelIndex idx = model.index(row, col);
                // Each element carries one role and receives its value from multiData, so the
                // results come back in the order of the list of roles.
                std::vector<QModelRoleData> all;
                for (int r : roles)
                    all.emplace_back(r);
                model.multiData(idx, all);
                for (int i = 0; i < roles.size(); ++i)
                    QCOMPARE(all[i].data(), model.data(idx, roles[i]));
            }
        QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QString("31.12.2025"));
        QCOMPARE(model.data(model.index(1, 3), Qt::DisplayRole).toString(), recs.value(1, "RecType").toString());
        // Makes sure that the comparison just above was not between two empty texts.
        QVERIFY(!model.data(model.index(1, 3), Qt::DisplayRole).toString().isEmpty());
        QCOMPARE(model.data(model.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
    }

    void missingIndexesAreMadeAtStart()
    {
        m_db->exec("DROP INDEX Recs_Text");
        m_db->exec("DROP INDEX Rirur_Find");
        m_db->closeAll();
        Logoform splash;
        // Opening through the splash form, not through openAll, is what makes the dropped indexes
        // again.
        splash.openDatabase(*m_db, m_file);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM sqlite_master WHERE name IN ('Recs_Text', 'Rirur_Find')").toInt(),
                 2);
        // Returns how many indexes had to be made; a second call right after the first finds none
        // missing.
        QCOMPARE(m_db->ensureIndexes(), 0);
        // A raw connection of this program can write: the collations come with every connection.
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(m_file).constData(), &h);
        // The insert has to update the collated indexes of Recs as well, so it succeeds only if
        // this handle knows their collations.
        QCOMPARE(sqlite3_exec(
                     h, "INSERT INTO Recs (Data, RecText, IDVlad, IDKey) VALUES ('2026-01-01', 'сырая', '001', '3')",
                     nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(h);
        // The check compares each index with its table and would report an entry that the raw
        // insert left out or put in the wrong place.
        QCOMPARE(m_db->scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // A file whose collated indexes another build ordered otherwise (no order mark) has them
    // built anew at start; a marked one is left alone.
    void indexesOfAnotherOrderAreBuiltAnew()
    {
        m_db->closeAll();
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(m_file).constData(), &h);
        // Compares bytes with the sign turned round, and with equal beginnings puts the longer
        // text first: for "a" and "ab" it returns 2 - 1 = 1, so "a" comes after "ab".
        auto reversed = [](void *, int na, const void *a, int nb, const void *b) {
            const int c = std::memcmp(a, b, size_t(std::min(na, nb)));
            return c ? -c : nb - na;
        };
        // Replaces the collation for this handle alone, so the handle writes indexes in an order
        // that the program's own connections do not share.
        sqlite3_create_collation(h, "QMRU", SQLITE_UTF8, nullptr, reversed);
        // Clears the order mark, then rebuilds the indexes that use QMRU in the reversed order.
        QCOMPARE(sqlite3_exec(h, "PRAGMA application_id = 0; REINDEX QMRU", nullptr, nullptr, nullptr), SQLITE_OK);
        // Multiplying by 7919 modulo 1000 gives 300 distinct numbers in scattered order, so the
        // entries are spread over the index and not just appended.
        for (int i = 0; i < 300; ++i) {
            const QByteArray sql = "INSERT INTO Recs (Data, RecText, IDVlad, IDKey) VALUES ('2026-01-01', 'запись "
                + QByteArray::number(i * 7919 % 1000) + "', '001', '" + QByteArray::number(i + 10) + "')";
            QCOMPARE(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(h);
        {
            // The damage is real: read with the program's own order, the indexes do not fit.
            DataBase raw("raw");
            raw.setFile(m_file);
            // Connects without going through the splash form, so that the indexes can be looked at
            // before they are built anew.
            raw.connectDb();
            QVERIFY(raw.scalar("PRAGMA integrity_check").toString() != "ok");
            raw.disconnectDb();
        }
        Logoform splash;
        splash.openDatabase(*m_db, m_file);
        QCOMPARE(m_db->scalar("PRAGMA integrity_check").toString(), QString("ok"));
        // Opening also writes the mark for the current order, by which the next start knows that
        // the indexes fit.
        QCOMPARE(m_db->scalar("PRAGMA application_id").toInt(), Collation::kOrderMark);
        QCOMPARE(m_db->ensureIndexes(), 0);
    }

    // Each index of Recs as "name: statement", one a line, in the order of their names.
    QStringList recsIndexes()
    {
        // The names and statements are joined with line feeds so that one scalar call returns them
        // all. Indexes that SQLite makes for its own constraints have no SQL text and are left
        // out. Qt Test runs only slots that return void, so this helper is not taken for a test.
        return m_db
            ->scalar("SELECT group_concat(name || ': ' || sql, char(10)) FROM (SELECT name, sql FROM sqlite_master "
                     "WHERE type = 'index' AND tbl_name = 'Recs' AND sql IS NOT NULL ORDER BY name)")
            .toString()
            .split('\n', Qt::SkipEmptyParts);
    }

    // A large copy puts a table's indexes aside only when the rows to come are many and at
    // least as many as the table holds, keeps the ones asked for, and makes the rest again.
    void indexesAreDeferredOnlyWhenWorthIt_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<qint64>("coming");
        QTest::addColumn<QByteArrayList>("keep");
        QTest::addColumn<bool>("deferred");
        // The rows test both limits from each side. With an empty table 4999 coming rows are too
        // few and 5000 are enough; with 5000 coming, a table holding 5000 still qualifies and one
        // holding 5001 does not.
        QTest::newRow("few to come") << 0 << qint64(4999) << QByteArrayList() << false;
        QTest::newRow("many into an empty table") << 0 << qint64(5000) << QByteArrayList() << true;
        QTest::newRow("as many as it holds") << 5000 << qint64(5000) << QByteArrayList() << true;
        QTest::newRow("the table holds more") << 5001 << qint64(5000) << QByteArrayList() << false;
        QTest::newRow("one kept") << 0 << qint64(9000) << QByteArrayList{"Recs_Data"} << true;
    }
    void indexesAreDeferredOnlyWhenWorthIt()
    {
        QFETCH(int, held);
        QFETCH(qint64, coming);
        QFETCH(QByteArrayList, keep);
        QFETCH(bool, deferred);
        if (held)
            addMany(held);
        const QStringList before = recsIndexes();
        // With a single index the case that keeps one could not show that the others were dropped.
        QVERIFY(before.size() > 1);
        Transaction t(*m_db);
        DeferredIndexes ix(*m_db, "Recs", coming, keep);
        QStringList during = recsIndexes();
        QStringList expected;
        // The name is the part before the first colon. When nothing is deferred all indexes are
        // expected to remain, otherwise only those asked for.
        for (const QString &i : before)
            if (!deferred || keep.contains(i.section(':', 0, 0).toUtf8()))
                expected << i;
        QCOMPARE(during, expected);
        // Called before the commit, so dropping and making the indexes again belong to one
        // transaction. The statements must come back exactly as they were, not merely under the
        // same names.
        ix.restore();
        QCOMPARE(recsIndexes(), before);
        t.commit();
        QCOMPARE(m_db->scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    void bigCacheGivesTheSizeBack()
    {
        const qint64 before = m_db->scalar("PRAGMA cache_size").toLongLong();
        {
            BigCache cache(*m_db, 4096);
            // SQLite reads a negative cache size as KiB and a positive one as pages, so 4096 KiB
            // is reported as -4096.
            QCOMPARE(m_db->scalar("PRAGMA cache_size").toLongLong(), qint64(-4096));
            cache.release();
            QCOMPARE(m_db->scalar("PRAGMA cache_size").toLongLong(), before);
            // Sets another size after the release. If the end of the block restored the old size a
            // second time, the check below would not find -3000.
            m_db->exec("PRAGMA cache_size = -3000");
        }
        // Once given back, the end of its life changes nothing more.
        QCOMPARE(m_db->scalar("PRAGMA cache_size").toLongLong(), qint64(-3000));
        {
            BigCache cache(*m_db);
            QCOMPARE(m_db->scalar("PRAGMA cache_size").toLongLong(), -BigCache::kDefaultKib);
        }
        // Without a call to release, the end of the block gives back the size found when the
        // object was made.
        QCOMPARE(m_db->scalar("PRAGMA cache_size").toLongLong(), qint64(-3000));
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
        // Removes one table behind the program's back, so that opening has to fail partway
        // through.
        sqlite3_exec(h, "DROP TABLE FLinks", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        DataBase broken("broken");
        Logoform splash;
        try {
            splash.openDatabase(broken, m_file);
            QFAIL("opening a database without a table must fail");
        } catch (const DbError &e) {
            // The message has to name the table, because that is what lets a user tell which part
            // of the file is damaged.
            QVERIFY2(e.text().contains("FLinks"), qPrintable(e.text()));
        }
        // The bar reaches 244 only at the end of a complete opening, so after a failure it must
        // stand lower.
        QVERIFY(splash.progress() < 244);
    }

    void splashProgressReaches244()
    {
        m_db->closeAll();
        Logoform splash;
        QList<int> seen;
        // Connected before the opening starts, so that the steps on the way are recorded and not
        // just the final value.
        connect(splash.progressBar(), &QProgressBar::valueChanged, this, [&](int v) { seen << v; });
        splash.openDatabase(*m_db, m_file);
        QCOMPARE(splash.progress(), 244);
        QVERIFY(seen.contains(228));
        for (const QString &n : DataBase::openOrder())
            QVERIFY2((*m_db)[n].isOpen(), qPrintable(n));
    }

    void rebuildKeepsEveryRowAndShrinksTheFile()
    {
        // 3000 notes of 200 letters fill enough pages for the deletion of two thirds of them to
        // leave a clear amount of free space.
        for (int i = 0; i < 3000; ++i)
            addRec(QDate(2020, 1, 1).addDays(i % 700), i % 4, QString(200, QChar('a' + i % 26)));
        m_db->exec("DELETE FROM Recs WHERE IDRec % 3 <> 0");
        const int left = m_db->scalar("SELECT count(*) FROM Recs").toInt();
        m_db->closeAll();
        // The side file is counted too, since recent changes may still be there and not in the
        // main file. If it does not exist its size is 0.
        const qint64 before = QFileInfo(m_file).size() + QFileInfo(m_file + "-wal").size();
        QList<int> pct;
        // An empty string means success; otherwise the result is the error text. Progress has to
        // start at 0, end at 100 and never go back.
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
        const QByteArray before = [&] {
            QFile f(m_file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QFile f(m_file + ".rebuild");
        // A folder that is not empty stands where the copy would be written, so it can be neither
        // opened as a file nor replaced by one.
        QVERIFY(QDir().mkpath(m_file + ".rebuild/x")); // the copy cannot be written
        const QString err = Rebuild::run(m_file);
        QVERIFY(!err.isEmpty());
        QFile g(m_file);
        QVERIFY(g.open(QIODevice::ReadOnly));
        // Compared byte for byte with the content read before the attempt, since a failed rebuild
        // must not touch the original.
        QCOMPARE(g.readAll(), before);
        // Takes the folder away again, so that it does not stay next to the data file.
        QDir(m_file + ".rebuild").removeRecursively();
    }
};

// SQL needs no space before the star. Its ORDER BY has to match keysInOrder, which supplies the
// expected keys for this view.
const char *const TestStore::kDefaultView = "Select* From Recs Order By Data, Times";

// Creates the application object before the tests run, which the splash form and its progress bar
// need as widgets. The generated source is included after it because a class with Q_OBJECT that is
// declared in a source file has its meta-object code compiled there.
QTEST_MAIN(TestStore)
#include "tst_store.moc"
