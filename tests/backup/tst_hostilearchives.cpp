// Archives made to hurt: each is refused with a clear message, the live database and the
// working folder left as they were, and nothing of the archive left behind.
#include "backup/restore.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/installer.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include "backupfixture.h"
#include "promptdriver.h"

#include <QDirIterator>
#include <QToolButton>
#include <QtTest>

using namespace Fixture;

namespace {
// Sets the declared sizes of every entry in both headers (uncompressed), or, with
// centralCompressed, breaks the compressed size of the central directory only.
bool patchHeaders(const QString &path, quint32 uncompressed, bool centralCompressed = false)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // The archive is changed in memory and written back over itself. No byte is added or removed,
    // so the offsets stored in the zip stay valid.
    QByteArray b = f.readAll();
    // Zip numbers are little-endian: 0xFFFFFFF0 is stored as F0 FF FF FF.
    auto put = [&](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xff);
    };
    int patched = 0;
    // PK 01 02 opens a central directory header, where the compressed size is at offset 20 and the
    // uncompressed size at offset 24.
    for (qsizetype at = b.indexOf("PK\x01\x02"); at >= 0; at = b.indexOf("PK\x01\x02", at + 4)) {
        if (centralCompressed)
            put(at + 20, 7);
        else
            put(at + 24, uncompressed);
        ++patched;
    }
    // PK 03 04 opens a local header, with the uncompressed size at offset 22. It is left alone in
    // the centralCompressed case, so there the two headers disagree.
    if (!centralCompressed)
        for (qsizetype at = b.indexOf("PK\x03\x04"); at >= 0; at = b.indexOf("PK\x03\x04", at + 4))
            put(at + 22, uncompressed);
    f.seek(0);
    // Finding no central header counts as failure, so a test can't go on with an archive that was
    // never altered.
    return patched > 0 && f.write(b) == b.size();
}
}

// Each data row names a kind of archive, and hostileArchiveChangesNothing builds it, takes a
// snapshot of the live state, drives the Restore dialog through its buttons and compares. The same
// dialog then restores a sound archive, which shows that the refusal left it usable.
class TestHostileArchives : public QObject
{
    Q_OBJECT
    std::unique_ptr<DataBase> m_db;
    // Set by init for each row. backupDatabase and zipOf write below it, so they can't be called
    // earlier.
    QString m_dir;

    // A file that can't be opened gives the same empty result as an empty file.
    static QByteArray readAll(const QString &f)
    {
        QFile file(f);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Everything under the working folder, sub-folders included.
    static QStringList workContents()
    {
        QStringList l;
        QDirIterator it(Paths::importFolder(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            l << QDir(Paths::importFolder()).relativeFilePath(it.next());
        // QDirIterator promises no order, and the lists are compared element by element, so they
        // are sorted first.
        l.sort();
        return l;
    }
    // The bytes of a backup database: fresh schema, one vault row, then the statements.
    QByteArray backupDatabase(const QString &statements)
    {
        const QString file = m_dir + "/src/database.abs";
        // The function runs twice in most rows, for the hostile and then the sound archive.
        // Removing the folder keeps the first database's altered schema out of the second.
        QDir(m_dir + "/src").removeRecursively();
        Installer::createDatabase(file);
        // The insert comes before the caller's statements, because some of them drop Passwd. A
        // failure is only a warning here, as QVERIFY can't be used in a function that returns a
        // value.
        const QString err = execFile(file, "INSERT INTO Passwd (Name) VALUES ('из копии');" + statements);
        if (!err.isEmpty())
            qWarning() << err;
        return readAll(file);
    }
    QString zipOf(const QList<ZipItem> &items, const QString &password = {})
    {
        const QString zip = m_dir + "/hostile.zip";
        if (!makeZip(zip, items, password))
            qWarning() << "archive not made";
        return zip;
    }
    void restoreFrom(const QString &zip, Restore &dlg)
    {
        dlg.show();
        // The file has to be queued before the click on "choose", which is what asks for it.
        // Callers look at the outcome as soon as this function returns, so the run has to be over
        // by the time the second click is.
        FileDialog::Seam::queue(zip);
        dlg.findChild<QToolButton *>("choose")->click();
        dlg.findChild<QPushButton *>("run")->click();
    }

private slots:
    void initTestCase() { Settings::current().autoClose = true; }
    void init()
    {
        // This runs for every data row, so the data replaced by the sound restore at the end of
        // one row does not reach the next.
        m_db = openFreshData(QDateTime(QDate(2026, 6, 15), QTime(10, 0, 0, 5)));
        populate(*m_db);
        m_dir = emptyArchiveFolder();
    }
    void cleanup()
    {
        // These resets stand here and not at the end of the test because a failed check leaves the
        // test function at once, while cleanup still runs.
        m_db.reset();
        Clock::reset();
    }

    void hostileArchiveChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // the beginning of the error shown
        const QString notRestored = "Восстановление данных не выполнено: ";
        QTest::newRow("recursive view named Recs")
            << "recursive" << notRestored + "в базе данных резервной копии нет таблицы Recs";
        QTest::newRow("view named Passwd")
            << "view" << notRestored + "в базе данных резервной копии нет таблицы Passwd";
        QTest::newRow("trigger named FLinks")
            << "trigger" << notRestored + "в базе данных резервной копии нет таблицы FLinks";
        // Passwd is a real table here, so a check for missing tables lets it through and the
        // statement limit has to stop the read. For IDRec 1, printf makes 4000001 characters and
        // replace turns them into 8000002, and this is repeated for each of 1000 rows.
        QTest::newRow("column that takes for ever")
            << "slow" << notRestored + "чтение базы данных резервной копии не уложилось";
        QTest::newRow("20 MB verdb.dat line")
            << "hugeversion"
            << "Восстановление данных невозможно! Резервная копия создана неизвестной "
               "версией программы (AAAA";
        // The two question marks stand for the first two bytes of the entry, 01 and 02, which may
        // not reach the message as they are.
        QTest::newRow("binary verdb.dat") << "binaryversion"
                                          << "Восстановление данных невозможно! Резервная копия создана неизвестной "
                                             "версией программы (??";
        QTest::newRow("entry database.abs/") << "direntry" << notRestored + "в резервной копии нет файла базы данных";
        QTest::newRow("bomb within the free space")
            << "smallbomb" << notRestored + "в резервной копии нет файла базы данных";
        QTest::newRow("bomb beyond the free space")
            << "bigbomb"
            << "Восстановление данных невозможно! Для распаковки резервной копии "
               "недостаточно места на диске.";
        // The right password is given, so the refusal comes from the missing table and not from
        // the decryption.
        QTest::newRow("encrypted, failing copy")
            << "encrypted" << notRestored + "в базе данных резервной копии нет таблицы FLinks";
        QTest::newRow("broken directory") << "damaged"
                                          << "Восстановление данных невозможно! Архив резервной копии повреждён.";
        QTest::newRow("damaged encrypted entry")
            << "damagedaes"
            << "Восстановление данных невозможно! Архив резервной копии повреждён или "
               "не может быть распакован (database.abs: ";
    }
    void hostileArchiveChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QByteArray version = "7.0.1\r\n";
        QString zip;
        QStringList answers;
        // The recursion has no LIMIT, so reading this view to the end would never finish. The
        // expected message is the one for a missing table, which means the view must be turned
        // down for what it is.
        if (kind == "recursive") {
            zip = zipOf({{"verdb.dat", version},
                         {"database.abs",
                          backupDatabase("DROP TABLE Recs; CREATE VIEW Recs AS WITH RECURSIVE c(x) AS (SELECT 1 "
                                         "UNION ALL SELECT x + 1 FROM c) SELECT x AS Data, x AS Times, x AS "
                                         "RecText, x AS Exec, x AS IDVlad, x AS TopRec, x AS IDKey FROM c;")}});
        } else if (kind == "view") {
            zip = zipOf({{"verdb.dat", version},
                         {"database.abs",
                          backupDatabase("DROP TABLE Passwd; CREATE VIEW Passwd AS SELECT 'v' AS Name, 'l' AS "
                                         "Login, 'p' AS Pass, 't' AS Type, '' AS Path, '' AS NameLink;")}});
        } else if (kind == "trigger") {
            // A search of the schema by name alone would find FLinks, but as a trigger and not a
            // table.
            zip = zipOf({{"verdb.dat", version},
                         {"database.abs",
                          backupDatabase(
                              "DROP TABLE FLinks; CREATE TRIGGER FLinks AFTER INSERT ON Recs BEGIN SELECT 1; END;")}});
        } else if (kind == "slow") {
            // The column names the row, so it is worked out anew for every row read (a constant
            // one is worked out once per statement, in about the bound's own time); added after
            // the rows, so making the archive costs nothing.
            zip = zipOf({{"verdb.dat", version},
                         {"database.abs",
                          backupDatabase(
                              "DROP TABLE Passwd; CREATE TABLE Passwd (IDRec INTEGER PRIMARY KEY, Name, Login, Pass, "
                              "Type, Path); INSERT INTO Passwd (Name) SELECT 'r' FROM (WITH RECURSIVE c(x) AS "
                              "(SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 1000) SELECT x FROM c); ALTER TABLE "
                              "Passwd ADD COLUMN NameLink AS (length(replace(printf('%.*c', 4000000 + IDRec, "
                              "'x'), 'x', 'yz')));")}});
        } else if (kind == "hugeversion") {
            // These are 20971520 bytes without a line end, so reading up to the end of the line
            // would take in the whole entry.
            zip = zipOf({{"verdb.dat", QByteArray(20 * 1024 * 1024, 'A')}, {"database.abs", backupDatabase({})}});
        } else if (kind == "binaryversion") {
            // The length is given because the third byte is zero, and a plain C string would end
            // there.
            zip = zipOf({{"verdb.dat", QByteArray("\x01\x02\x00\x1b[31m7.0.1\x07\x7f", 13) + QByteArray(100, '\0')},
                         {"database.abs", backupDatabase({})}});
        } else if (kind == "direntry") {
            // The name belongs to a folder with a file inside, which must not pass for the
            // database file.
            zip = zipOf({{"verdb.dat", version}, {"database.abs/", {}}, {"database.abs/inner", "x"}});
        } else if (kind == "smallbomb") {
            zip = zipOf({{"verdb.dat", version}, {"filler.bin", QByteArray(40 * 1024 * 1024, '\0')}});
            // This confirms that 40 MiB of zeros really were packed into less than 1 MiB. The
            // archive holds no database.abs, hence the message expected for this row.
            QVERIFY(QFileInfo(zip).size() < 1024 * 1024);
        } else if (kind == "bigbomb") {
            QList<ZipItem> items{{"verdb.dat", version}};
            for (int i = 0; i < 300; ++i)
                items << ZipItem{QString("part%1").arg(i), "x"};
            zip = zipOf(items);
            // verdb.dat is patched too, so 301 entries declare 4294967280 bytes each, about 1.29
            // TB together. The value stays below 0xFFFFFFFF, which in a zip header refers to a
            // ZIP64 field.
            QVERIFY(patchHeaders(zip, 0xFFFFFFF0u)); // 300 x 4 GiB declared
            // A refusal for lack of space must not clear the working folder either. The file is
            // closed at the end of this branch, before the folder is listed.
            QFile stale(Paths::importFolder() + "/stale.txt");
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write("left from before");
        } else if (kind == "encrypted") {
            zip = zipOf({{"verdb.dat", version}, {"database.abs", backupDatabase("DROP TABLE FLinks;")}}, "секрет");
            answers << "секрет";
        } else if (kind == "damaged") {
            zip = zipOf({{"verdb.dat", version}, {"database.abs", backupDatabase({})}});
            // The 0 is not used in this mode; only the compressed size in the central directory
            // changes.
            QVERIFY(patchHeaders(zip, 0, true));
        } else if (kind == "damagedaes") {
            zip = zipOf({{"verdb.dat", version}, {"database.abs", backupDatabase({})}}, "секрет");
            QByteArray b = readAll(zip);
            // The first match is the name in the local header. The 12 steps over the name itself,
            // and the 200 goes on past what follows it.
            const qsizetype at = b.indexOf("database.abs") + 12 + 200; // inside the entry's data
            // XOR with a value other than zero always changes the byte, whatever it was: 00
            // becomes 55.
            b[at] = char(b[at] ^ 0x55);
            QFile f(zip);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b);
            f.close();
            answers << "секрет";
        }
        // Both snapshots are taken after the archive is built, since the bigbomb branch puts
        // stale.txt into the working folder, and before the dialog exists.
        const QStringList workBefore = workContents();
        const Dump before = dump(*m_db);

        PromptDriver driver(answers);
        Restore dlg(*m_db);
        const int usualLimit = 60000; // the dialog's own bound
        // The hostile archive meets a short bound; the sound restore afterwards gets the
        // dialog's own, so a loaded machine cannot cut it short.
        dlg.setStatementLimit(300);
        QSignalSpy restored(&dlg, &Restore::restored);
        restoreFrom(zip, dlg);

        const QStringList shown = TestSupport::shownTexts();
        // The size is checked first because a failed QCOMPARE leaves the function, which keeps the
        // indexes below within the list.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], kQuestion);
        QVERIFY2(shown[1].startsWith(message), qPrintable(shown[1].left(300)));
        QVERIFY2(shown[1].endsWith(kUnchanged), qPrintable(shown[1].left(300)));
        // The bound matters most for the 20 MB version line, which may be quoted only in part.
        QVERIFY2(shown[1].size() < 400, qPrintable(QString::number(shown[1].size())));
        // Line breaks lie below the space too, so the message has to be a single line.
        for (const QChar c : shown[1])
            QVERIFY2(c >= QChar(' '), qPrintable(shown[1]));
        // In rows without a password answers is empty, so a prompt that appears there is a
        // failure.
        QCOMPARE(driver.shown, int(answers.size()));
        QCOMPARE(restored.count(), 0);
        QCOMPARE(dump(*m_db), before);
        // Equal contents are not enough: a refused restore must also leave the live datasets open
        // for the rest of the program.
        for (const QString &n : DataBase::openOrder())
            QVERIFY2(m_db->dataset(n)->isOpen(), qPrintable(n));
        QCOMPARE(workContents(), workBefore);
        QVERIFY(!dlg.isRunning());
        // The program goes on: a sound backup restores afterwards.
        TestSupport::enableSeams();
        dlg.setStatementLimit(usualLimit);
        // The archive is made under the same name as the hostile one and goes through the same
        // dialog object, so state left over from the refusal would show here.
        const QString good = zipOf({{"verdb.dat", version}, {"database.abs", backupDatabase({})}});
        restoreFrom(good, dlg);
        // The list must hold this restore's texts alone, without the two from the refusal.
        QCOMPARE(TestSupport::shownTexts(), (QStringList{kQuestion, kRestoreDone}));
        // The single row is the one backupDatabase inserts, so the live data really was replaced.
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Passwd").toInt(), 1);
        QVERIFY(!QFileInfo::exists(Paths::dataFolder() + "/restore.running"));
    }
};

// Restore is driven through widgets, which need the QApplication that this macro creates.
QTEST_MAIN(TestHostileArchives)
#include "tst_hostilearchives.moc"
