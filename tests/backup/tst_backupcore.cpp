/*
 * Drives the backup and restore code against real files and real SQLite databases. The tests go
 * from packing and unpacking zip archives, through building a backup of the live database, to
 * copying a backup's rows into it. Qt Test calls init() before every data row, so tests share
 * nothing but two folder paths and the fresh data set up there. Tests of a failure follow one
 * pattern: record the state, provoke the failure, then check both the reported reason and that the
 * state is unchanged. Several then repeat the operation on the same connection to show it still
 * works.
 */
#include "backup/backupjob.h"
#include "backup/backupversion.h"
#include "backup/leftovers.h"
#include "backup/restorecopy.h"
#include "backup/snapshot.h"
#include "backup/ziparchive.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/installer.h"
#include "support/testsupport.h"

#include "backupfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace Fixture;

// A backup's database holding this many notebook records of its own; the engine's error, if any.
inline QString backupOfRecords(const QString &backup, int records)
{
    // The schema must exist before the insert. The recursive query counts 1, 2, 3 and so on, and
    // its LIMIT is what ends the recursion. The number serves both as the row's key and as the end
    // of its text, so 3000 gives keys 1 to 3000.
    Installer::createDatabase(backup);
    return execFile(
        backup,
        QStringLiteral(
            "INSERT INTO Recs (Data, RecText, IDVlad, IDKey) SELECT '2026-01-01', 'из копии ' || x, '001', x "
            "FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT %1) SELECT x FROM c)")
            .arg(records));
}

// Slots ending in _data supply the rows for the slot of the same name. Qt Test runs them before
// init(), so they can't rely on the folder paths init() sets.
class TestBackupCore : public QObject
{
    Q_OBJECT
    QString m_work;    // the working folder
    QString m_outside; // a folder beside it that must stay untouched

    static QByteArray readAll(const QString &f)
    {
        // A file that can't be opened reads as empty, the same as an empty file. Where the
        // difference matters, the tests ask QFileInfo::exists() instead.
        QFile file(f);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString &f, const QByteArray &b)
    {
        // Missing parent folders are created, so a test can write straight to a nested path such
        // as sub/deeper/x.
        QDir().mkpath(QFileInfo(f).absolutePath());
        QFile file(f);
        // QVERIFY returns from this helper alone. The test is marked as failed, but its body goes
        // on running after the call.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(b);
    }
    // The live database, populated, and beside it a backup of 3,000 records of its own (its
    // file's name; empty when it could not be made).
    QString liveBesideBackup(DataBase &db) const
    {
        const QString backup = m_work + "/database.abs";
        // An empty name is the sole sign of failure, so callers check it before they use the
        // database. The caller owns db because the connection must outlive this call.
        if (!backupOfRecords(backup, 3000).isEmpty())
            return {};
        db.setFile(Paths::databaseFile());
        db.connectDb();
        populate(db);
        return backup;
    }
    QStringList filesIn(const QString &folder) const
    {
        // Lists the folder's own files, not those of sub-folders. Hidden and system entries are
        // included so that a stray temporary file or a broken link can't go unnoticed. A missing
        // folder gives an empty list.
        QStringList l = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        l.sort();
        return l;
    }

private slots:
    void init()
    {
        TestSupport::installFreshData();
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // The working folder lies directly inside m_outside. An entry named ../evil.txt that
        // escaped would therefore land in m_outside, which is where the tests look for it.
        m_work = base + "/work/import";
        m_outside = base + "/work";
        // Clears what the previous row left, such as archives and planted links, before the
        // working folder is made again.
        QDir(base + "/work").removeRecursively();
        QDir().mkpath(m_work);
        // A three-byte marker. If it is still there after a refused archive, the refusal came
        // before the folder was emptied; if it is gone, unpacking had already begun.
        writeFile(m_work + "/keep.txt", "old");
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "database.abs" << true;
        QTest::newRow("sub-folder") << "sub/deeper/x.dat" << true;
        // Dots count only when they make up a whole path component, so a..b and ..x are ordinary
        // names.
        QTest::newRow("dots in a name") << "a..b/..x" << true;
        QTest::newRow("parent") << "../x" << false;
        // Leading with a real folder doesn't help: a/../../x goes down one level and up two, which
        // ends at ../x.
        QTest::newRow("parent inside") << "a/../../x" << false;
        // A parent step is refused even where the path would end up inside again, as a\..\x
        // resolves to plain x. The backslash form is tested whatever platform runs the suite.
        QTest::newRow("parent backslash") << "a\\..\\x" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("absolute backslash") << "\\x" << false;
        QTest::newRow("drive") << "C:/x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(ZipArchive::isSafeName(name), safe);
    }

    void unsafeArchiveChangesNothing_data()
    {
        // The rows differ in how an entry tries to leave the working folder: by parent steps, by
        // an absolute path, or by being a symbolic link.
        QTest::addColumn<QString>("bad");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("outsideFile"); // where a careless reader would write
        QTest::newRow("../ entry") << "../evil.txt" << false << "evil.txt";
        QTest::newRow("nested ..") << "sub/../../evil.txt" << false << "evil.txt";
        // A placeholder stands in for the absolute path because m_outside isn't set for this row
        // until init() has run. The test fills it in.
        QTest::newRow("absolute") << "@ABS@" << false << "abs-evil.txt";
        // For a link entry the stored data is the link's target. No outside file would appear, so
        // the last column is empty and that check is skipped.
        QTest::newRow("link") << "linked" << true << "";
    }
    void unsafeArchiveChangesNothing()
    {
        QFETCH(QString, bad);
        QFETCH(bool, link);
        QFETCH(QString, outsideFile);
        bad.replace("@ABS@", m_outside + "/abs-evil.txt");
        const QString zip = m_outside + "/bad.zip";
        // The bad entry sits between two good ones. A reader that checked names while writing
        // would already have unpacked verdb.dat by the time it met the bad one.
        QVERIFY(makeZip(
            zip,
            {{"verdb.dat", "7.0.1\n"}, {bad, link ? QByteArray("/etc") : QByteArray("evil"), link}, {"z.txt", "z"}}));
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, m_work);
        QCOMPARE(r.status, ZipArchive::Status::UnsafeEntry);
        QCOMPARE(r.entry, bad);
        // No file written and keep.txt still present together show that all names are checked
        // before the folder is touched.
        QCOMPARE(r.files, 0);
        QCOMPARE(filesIn(m_work), QStringList{"keep.txt"});
        if (!outsideFile.isEmpty())
            QVERIFY(!QFileInfo::exists(m_outside + "/" + outsideFile));
    }

    void plantedLinkInWorkingFolderRefused()
    {
        // The entry's name, out/evil.txt, is acceptable in itself. What makes it dangerous is the
        // link already on the disk, so the extraction has to look at the folders it writes through
        // as well as at the name.
        QVERIFY(QFile::link(m_outside, m_work + "/out"));
        const QString zip = m_outside + "/bad.zip";
        QVERIFY(makeZip(zip, {{"out/evil.txt", "evil"}}));
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, m_work);
        QCOMPARE(r.status, ZipArchive::Status::UnsafeEntry);
        QVERIFY(!QFileInfo::exists(m_outside + "/evil.txt"));
    }

    // A working folder that cannot be made (its parent is a file) refuses the archive instead
    // of unpacking against the root of the file system.
    void missingWorkingFolderRefused()
    {
        writeFile(m_outside + "/plain-file", "x");
        // The process number keeps the name from clashing with a real file in the root folder or
        // with another run of the test.
        const QString name = QString("qm-unpack-%1.txt").arg(QCoreApplication::applicationPid());
        const QString zip = m_outside + "/ok.zip";
        QVERIFY(makeZip(zip, {{name, "data"}}));
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, m_outside + "/plain-file/import");
        // The result is kept in a variable so that the stray file is removed before QVERIFY can
        // return from the test.
        const bool escaped = QFileInfo::exists("/" + name);
        QFile::remove("/" + name);
        QVERIFY(!escaped);
        QCOMPARE(r.status, ZipArchive::Status::Failed);
        QCOMPARE(r.files, 0);
        // The file that blocks the path must not be replaced by a folder to make room.
        QCOMPARE(readAll(m_outside + "/plain-file"), QByteArray("x"));
    }

    // An archive the user keeps in the working folder survives the clearing of that folder,
    // and an entry of the same name is refused instead of overwriting it.
    void archiveInTheWorkingFolderIsKept_data()
    {
        // Both rows unpack an archive that itself lies in the folder being emptied. They differ in
        // whether the second entry has the archive's own name.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("status");
        QTest::newRow("kept") << "database.abs" << int(ZipArchive::Status::Ok);
        QTest::newRow("entry of its name") << "backup.zip" << int(ZipArchive::Status::Failed);
    }
    void archiveInTheWorkingFolderIsKept()
    {
        QFETCH(QString, entry);
        QFETCH(int, status);
        const QString zip = m_work + "/backup.zip";
        QVERIFY(makeZip(zip, {{"verdb.dat", "7.0.1\n"}, {entry, QByteArray("x").repeated(1000)}}));
        // The archive's bytes are compared before and after, because an overwritten file would
        // still be listed under the same name.
        const QByteArray bytes = readAll(zip);
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, m_work);
        QCOMPARE(int(r.status), status);
        QCOMPARE(readAll(zip), bytes);
        // keep.txt is gone in both outcomes, since the folder is emptied before unpacking. In the
        // refused case verdb.dat, which comes first in the archive, has been removed again as
        // well.
        if (r.status == ZipArchive::Status::Ok)
            QCOMPARE(filesIn(m_work), (QStringList{"backup.zip", "database.abs", "verdb.dat"}));
        else
            QCOMPARE(filesIn(m_work), QStringList{"backup.zip"});
        // The second argument names the one file to spare. Called without it, as below, the
        // archive goes too.
        ZipArchive::clearFiles(m_work, zip);
        QCOMPARE(filesIn(m_work), QStringList{"backup.zip"});
        ZipArchive::clearFiles(m_work);
        QCOMPARE(filesIn(m_work), QStringList{});
    }

    void unpackedSizeIsBounded_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("status");
        // The entries hold 100 and 50 bytes, 150 in total. The limit is inclusive: 150 passes and
        // 149 is refused.
        QTest::newRow("one byte short") << qint64(149) << int(ZipArchive::Status::TooLarge);
        QTest::newRow("exactly") << qint64(150) << int(ZipArchive::Status::Ok);
    }
    void unpackedSizeIsBounded()
    {
        QFETCH(qint64, limit);
        QFETCH(int, status);
        const QString zip = m_outside + "/big.zip";
        // The limit applies to the sum over all entries, sub-folders included. Neither entry alone
        // would exceed 149 bytes.
        QVERIFY(makeZip(zip, {{"a", QByteArray(100, 'a')}, {"sub/b", QByteArray(50, 'b')}}));
        ZipArchive::ExtractOptions o;
        o.sizeLimit = limit;
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, m_work, o);
        QCOMPARE(int(r.status), status);
        if (r.status == ZipArchive::Status::Ok) {
            QCOMPARE(r.files, 2);
            QCOMPARE(filesIn(m_work), QStringList{"a"}); // older files of the folder go first
            QCOMPARE(readAll(m_work + "/sub/b"), QByteArray(50, 'b'));
        } else {
            // The old file survives, so the total is judged before the folder is emptied.
            QCOMPARE(filesIn(m_work), QStringList{"keep.txt"});
        }
    }

    // A plain entry is inflated whole and checked against its headers: any damage fails the
    // entry and removes what was written before it.
    void plainEntryChecked_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("detail"); // empty: any
        QTest::newRow("intact") << ""
                                << "";
        // No particular message is expected here: a changed bit may break the compressed stream
        // itself or may show up only as a wrong checksum.
        QTest::newRow("byte of the data changed") << "data"
                                                  << "";
        QTest::newRow("checksum") << "crc"
                                  << "неверная контрольная сумма";
        // With the declared size one too small, inflating yields more than was announced. With it
        // one too large, the stream ends early. The two cases are told apart by their messages.
        QTest::newRow("declared one byte short") << "short"
                                                 << "распакованный размер больше объявленного в архиве";
        QTest::newRow("declared one byte long") << "long"
                                                << "архив повреждён";
    }
    void plainEntryChecked()
    {
        QFETCH(QString, damage);
        QFETCH(QString, detail);
        QByteArray big;
        // Builds text that compresses but does not merely repeat: i = 1 gives 7919, and i = 13
        // gives 102947 % 100003 = 2944. A line ends at each multiple of 13. The largest product,
        // 39999 * 7919, is about 317 million and still fits an int.
        for (int i = 0; i < 40000; ++i)
            big += QByteArray::number(i * 7919 % 100003) + (i % 13 ? " страница " : "\n");
        const QString zip = m_outside + "/plain.zip";
        QVERIFY(makeZip(zip, {{"verdb.dat", "7.0.1"}, {"database.abs", big}, {"z", "x"}}));
        QByteArray b = readAll(zip);
        // Zip headers store numbers with the lowest byte first. put and get both work on b by
        // reference, so get sees what put has changed.
        auto put = [&](qsizetype at, quint32 v) {
            for (int i = 0; i < 4; ++i)
                b[at + i] = char((v >> (8 * i)) & 0xff);
        };
        auto get = [&](qsizetype at) {
            // Each byte goes through quint8 first. A plain char may be signed, and a value above
            // 0x7f would then spread ones over the higher bits.
            return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
                | quint32(quint8(b[at + 3])) << 24;
        };
        // These signatures start a local header, which stands before an entry's data, and a
        // central directory record, which comes after all the data. Each entry has one of both.
        const qsizetype local = b.indexOf(QByteArray("PK\x03\x04")), central = b.indexOf(QByteArray("PK\x01\x02"));
        QVERIFY(local >= 0 && central >= 0);
        // The second entry's headers: after verdb.dat's.
        const qsizetype l = b.indexOf(QByteArray("PK\x03\x04"), local + 4),
                        c = b.indexOf(QByteArray("PK\x01\x02"), central + 4);
        // Compressed data could contain the signature bytes by chance. Finding the name at offset
        // 30 of the local header and at 46 of the central one confirms that the right places will
        // be edited.
        QCOMPARE(b.mid(l + 30, 12), QByteArray("database.abs"));
        QCOMPARE(b.mid(c + 46, 12), QByteArray("database.abs"));
        // The size must really stand in the local header. An archive written as a stream may leave
        // it zero there and put it after the data, and the edits below would then prove nothing.
        QCOMPARE(get(l + 22), quint32(big.size()));
        if (damage == "data") {
            // The data begins after the 30 fixed bytes, the 12 of the name and the extra field,
            // whose length is at offset 28. The changed byte lies halfway through the compressed
            // data, whose size is at offset 18.
            const qsizetype data = l + 30 + 12 + (quint8(b[l + 28]) | quint8(b[l + 29]) << 8);
            b[data + get(l + 18) / 2] = char(b[data + get(l + 18) / 2] ^ 0x20);
        } else if (damage == "crc") {
            // The checksum is changed alike in both headers, at offset 14 and at 16. The headers
            // still agree, so the failure has to come from checking the data.
            put(l + 14, get(l + 14) ^ 1);
            put(c + 16, get(c + 16) ^ 1);
        } else if (damage == "short" || damage == "long") {
            // Adding -1 to an unsigned number wraps around and so subtracts one. The size is then
            // written to both headers, again to keep them in agreement.
            const quint32 size = quint32(big.size()) + (damage == "short" ? -1 : 1);
            put(l + 22, size);
            put(c + 24, size);
        }
        writeFile(zip, b);
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, m_work);
        // The intact row goes through the same read and rewrite of the archive, which shows that
        // the failures in the other rows come from the edits alone.
        if (damage.isEmpty()) {
            QCOMPARE(r.status, ZipArchive::Status::Ok);
            QCOMPARE(r.files, 3);
            QCOMPARE(readAll(m_work + "/database.abs"), big);
            QCOMPARE(readAll(m_work + "/z"), QByteArray("x"));
            return;
        }
        QCOMPARE(r.status, ZipArchive::Status::Failed);
        QCOMPARE(r.entry, QString("database.abs"));
        if (!detail.isEmpty())
            QCOMPARE(r.detail, detail);
        QCOMPARE(r.files, 0);
        // verdb.dat was unpacked before the damaged entry and must be gone again. keep.txt is gone
        // too, because the damage is found only after the folder has been emptied.
        QCOMPARE(filesIn(m_work), QStringList{});
    }

    void missingOrForeignFileCannotOpen_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        // Starts with the same two letters as a real archive, so a reader that looked no further
        // than those would accept it.
        QTest::newRow("not a zip") << QByteArray("PK this is no archive at all");
    }
    void missingOrForeignFileCannotOpen()
    {
        QFETCH(QByteArray, content);
        const QString zip = m_outside + "/x.zip";
        // Empty content means that the file isn't created at all.
        if (!content.isEmpty())
            writeFile(zip, content);
        QCOMPARE(ZipArchive::extract(zip, m_work).status, ZipArchive::Status::CannotOpen);
        QCOMPARE(filesIn(m_work), QStringList{"keep.txt"});
    }

    void encryptedEntries_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("answers"); // "<close>" closes the prompt
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("prompts");
        // Both the AES and the traditional zip encryption go through the same four situations.
        for (int m : {int(ZIP_EM_AES_256), int(ZIP_EM_TRAD_PKWARE)}) {
            const char *tag = m == ZIP_EM_AES_256 ? "aes" : "traditional";
            QTest::addRow("%s right at once", tag) << m << QStringList{"секрет"} << true << 1;
            QTest::addRow("%s right at the third", tag) << m << QStringList{"a", "b", "секрет"} << true << 3;
            // The fourth answer is the right one and must never be asked for: after three wrong
            // passwords the extraction gives up.
            QTest::addRow("%s three wrong", tag) << m << QStringList{"a", "b", "c", "секрет"} << false << 3;
            QTest::addRow("%s prompt closed", tag) << m << QStringList{"<close>", "секрет"} << false << 1;
        }
    }
    void encryptedEntries()
    {
        QFETCH(int, method);
        QFETCH(QStringList, answers);
        QFETCH(bool, ok);
        QFETCH(int, prompts);
        const QString zip = m_outside + "/enc.zip";
        const QByteArray big = QByteArray("database page ").repeated(5000);
        QVERIFY(makeZip(zip, {{"verdb.dat", "7.0.1\r\n"}, {"database.abs", big}, {"sub/x", "x"}}, "секрет",
                        zip_uint16_t(method)));
        // Checks the archive itself first: each entry has to be encrypted by the method of this
        // row, or the prompt counts below would mean little.
        for (const ZipInfo &i : zipEntries(zip))
            QCOMPARE(i.encryption, method);
        int asked = 0;
        ZipArchive::ExtractOptions o;
        o.prompt = [&](QString &pw) {
            // asked counts the prompts and also picks the answer. For a, b, секрет it ends at 3.
            // Running past the end of the list reads as closing the prompt.
            const QString a = answers.value(asked++, "<close>");
            if (a == "<close>")
                return false;
            pw = a;
            return true;
        };
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, m_work, o);
        // The password that worked is used for the later entries without asking.
        QCOMPARE(asked, prompts);
        if (ok) {
            QCOMPARE(r.status, ZipArchive::Status::Ok);
            QCOMPARE(r.files, 3);
            QCOMPARE(readAll(m_work + "/database.abs"), big);
            QCOMPARE(readAll(m_work + "/verdb.dat"), QByteArray("7.0.1\r\n"));
        } else {
            QCOMPARE(r.status, ZipArchive::Status::NoPassword);
            QCOMPARE(r.files, 0);
            // Giving up on the password leaves the folder empty. Even keep.txt is gone, unlike
            // after a refusal made before the unpacking starts.
            QCOMPARE(filesIn(m_work), QStringList{});
        }
    }

    void writtenArchive_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("encryption");
        QTest::newRow("plain") << "" << int(ZIP_EM_NONE);
        QTest::newRow("protected") << "пароль 1" << int(ZIP_EM_AES_256);
    }
    void writtenArchive()
    {
        QFETCH(QString, password);
        QFETCH(int, encryption);
        // One text that repeats a thousand times and one too short to gain from compression, so
        // both ways of storing an entry occur in the same archive.
        writeFile(m_outside + "/one", QByteArray("один ").repeated(1000));
        writeFile(m_outside + "/two", "два");
        const QString zip = m_outside + "/out.zip";
        QList<int> seen;
        // An empty string means success; otherwise the text is the error. Each pair gives the name
        // inside the archive and the file to read.
        const QString err
            = ZipArchive::write(zip, {{"one.txt", m_outside + "/one"}, {"папка/two.txt", m_outside + "/two"}}, password,
                                [&](int p) { seen << p; });
        QCOMPARE(err, QString());
        const QList<ZipInfo> e = zipEntries(zip);
        QCOMPARE(e.size(), 2);
        for (const ZipInfo &i : e) {
            // What shrinks is deflated; three bytes do not, and are stored.
            QCOMPARE(i.compression, i.name == "one.txt" ? int(ZIP_CM_DEFLATE) : int(ZIP_CM_STORE));
            QCOMPARE(i.encryption, encryption);
        }
        // The entries keep the order in which they were passed, and the Cyrillic folder name comes
        // back unchanged.
        QCOMPARE(zipNames(zip), (QStringList{"one.txt", "папка/two.txt"}));
        const QList<ZipItem> items = zipRead(zip, password);
        // value(0) gives an empty item when nothing could be read, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(items.value(0).data, QByteArray("один ").repeated(1000));
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), 100);
        if (!password.isEmpty())
            QVERIFY(zipRead(zip).value(0).data.isEmpty()); // unreadable without it
        const QString unzip = QStandardPaths::findExecutable("unzip");
        // The external check is skipped where unzip isn't installed. It also leaves out the
        // protected archive, for which no password is passed. The t option tests the entries
        // without unpacking them.
        if (password.isEmpty() && !unzip.isEmpty()) {
            QProcess p; // a standard archive for other tools too
            p.start(unzip, {"-tq", zip});
            QVERIFY(p.waitForFinished());
            QCOMPARE(p.exitCode(), 0);
        }
    }

    void failedWriteKeepsTheOldFile()
    {
        const QString zip = m_outside + "/old.zip";
        writeFile(zip, "previous backup");
        // The source file doesn't exist, so the write fails after the target's name is known. An
        // archive opened for writing in place would have lost the old content by then.
        const QString err = ZipArchive::write(zip, {{"a", m_outside + "/missing-file"}});
        QVERIFY(!err.isEmpty());
        QCOMPARE(readAll(zip), QByteArray("previous backup"));
        // A missing target folder is an error and isn't created along the way.
        QVERIFY(
            !ZipArchive::write(m_outside + "/no/such/folder/x.zip", {{"keep.txt", m_work + "/keep.txt"}}).isEmpty());
        QVERIFY(!QFileInfo::exists(m_outside + "/no/such/folder/x.zip"));
    }

    // Rows that so far live only in the -wal file, a reader holding its transaction open:
    // the archive still holds them all, and no -wal or -shm file.
    void backupWhileSecondConnectionReads()
    {
        DataBase db;
        db.setFile(Paths::databaseFile());
        db.openAll();
        // With automatic checkpoints off, the rows added below stay in the -wal file instead of
        // moving to the database file. A backup that copied just the main file would miss them.
        db.exec("PRAGMA wal_autocheckpoint=0");
        populate(db);
        for (int i = 0; i < 200; ++i)
            db.exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES ('2026-01-01', "
                    "'10:00:00', ?, 0, '001', 0, ?)",
                    {QString("строка %1").arg(i), QString::number(i)});
        const int rows = db.scalar("SELECT count(*) FROM Recs").toInt();
        // A raw engine handle acts as the second program, independent of the connection under
        // test.
        sqlite3 *reader = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(Paths::databaseFile()).constData(), &reader, SQLITE_OPEN_READONLY,
                                 nullptr),
                 SQLITE_OK);
        sqlite3_stmt *st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(reader, "SELECT RecText FROM Recs", -1, &st, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(st), SQLITE_ROW); // the read transaction stays open
        // The last connection to close normally copies the log into the database and deletes it.
        // The open reader prevents that, so -wal and -shm are still there when the backup starts.
        db.closeAll();
        // Confirms the situation the test depends on; without a filled log the backup would have
        // nothing special to collect.
        QVERIFY(QFileInfo(Paths::databaseFile() + "-wal").size() > 0);
        QVERIFY(QFileInfo::exists(Paths::databaseFile() + "-shm"));

        const QString zip = m_outside + "/live.zip";
        QCOMPARE(BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), zip), QString());
        // The statement goes before the connection, since sqlite3_close() refuses to close while a
        // statement is still open.
        sqlite3_finalize(st);
        sqlite3_close(reader);

        QCOMPARE(zipNames(zip), (QStringList{"database.abs", "verdb.dat"}));
        QCOMPARE(ZipArchive::extract(zip, m_work).status, ZipArchive::Status::Ok);
        // Bytes 18 and 19 of a database header tell how the file is to be written and read: 1 for
        // a rollback journal, 2 for a write-ahead log. They are read before the file is opened as
        // a database, so they show what the archive held.
        const QByteArray head = readAll(m_work + "/database.abs").left(20);
        QCOMPARE(int(head[18]), 1); // rollback journal: the copy stands alone
        QCOMPARE(int(head[19]), 1);
        DataBase copy("copy");
        copy.setFile(m_work + "/database.abs");
        copy.connectDb();
        // The count was taken from the live connection before it closed, so it includes the 200
        // rows that were only in the log.
        QCOMPARE(copy.scalar("SELECT count(*) FROM Recs").toInt(), rows);
        QCOMPARE(copy.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    void archiveInsideTheDataFolder_data()
    {
        QTest::addColumn<QString>("path"); // "@" stands for the data folder
        QTest::addColumn<bool>("inside");
        QTest::newRow("the database") << "@/Data/database.abs" << true;
        QTest::newRow("the folder itself") << "@/Data" << true;
        // The folders a and b don't exist, so the answer can't depend on resolving a path that is
        // already on the disk.
        QTest::newRow("missing sub-folder") << "@/Data/a/b/x.zip" << true;
        // The text starts with the import folder, but the path leads back into Data. The parent
        // step has to be resolved before comparing.
        QTest::newRow("through ..") << "@/import/../Data/x.zip" << true;
        QTest::newRow("working folder") << "@/import/x.zip" << false;
        // Data2 begins with the same letters as Data. The comparison has to respect whole folder
        // names.
        QTest::newRow("similar name") << "@/Data2/x.zip" << false;
        QTest::newRow("data folder") << "@/x.zip" << false;
    }
    void archiveInsideTheDataFolder()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        path.replace("@", Paths::dataFolder());
        QCOMPARE(BackupJob::isInsideDataFolder(Paths::dataSubFolder(), path), inside);
        // For targets outside the folder only the decision is tested, and no backup is written.
        if (!inside)
            return;
        // One of the refused targets is the live database itself, so its bytes are compared to
        // show that the refusal came before any write.
        const QByteArray db = readAll(Paths::databaseFile());
        QVERIFY(!BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), path).isEmpty());
        QCOMPARE(readAll(Paths::databaseFile()), db);
    }

    void backupEntriesOfTheDataFolder()
    {
        writeFile(Paths::dataSubFolder() + "/Фото/1.jpg", "jpeg");
        // These side files belong to the live database and not to the snapshot that goes into the
        // archive. Next to a restored copy they would describe a different file, so they must not
        // be listed.
        writeFile(Paths::dataSubFolder() + "/database.abs-wal", "wal");
        writeFile(Paths::dataSubFolder() + "/database.abs-shm", "shm");
        const QList<ZipArchive::Entry> e = BackupJob::entries(Paths::dataSubFolder(), Paths::databaseFile(), "/snap");
        QStringList names;
        for (const ZipArchive::Entry &i : e) {
            names << i.name;
            // The database keeps its name in the archive, but its content comes from the snapshot
            // path instead of the live file. The path is only passed through here and names no
            // real file.
            if (i.name == "database.abs")
                QCOMPARE(i.file, QString("/snap"));
        }
        QCOMPARE(names, (QStringList{"database.abs", "verdb.dat", "Фото/1.jpg"}));
    }

    // Every backup names the current format, whatever the Data folder's version file says;
    // a good one is carried along as it is, and the Data folder itself is never written.
    void backupAlwaysNamesTheCurrentVersion_data()
    {
        QTest::addColumn<QByteArray>("file"); // "-": no version file in the Data folder
        QTest::addColumn<QByteArray>("archived");
        // A dash stands for no file, which leaves the empty value free for a file that exists and
        // holds nothing.
        QTest::newRow("missing") << QByteArray("-") << QByteArray("7.0.1\n");
        QTest::newRow("earlier format") << QByteArray("6.3.12\n") << QByteArray("7.0.1\n");
        QTest::newRow("empty") << QByteArray("") << QByteArray("7.0.1\n");
        QTest::newRow("current kept") << QByteArray("7.0.1\r\nрезерв\r\n") << QByteArray("7.0.1\r\nрезерв\r\n");
    }
    void backupAlwaysNamesTheCurrentVersion()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, archived);
        const QString ver = Paths::dataSubFolder() + "/verdb.dat";
        // Removed first, so that the missing row really starts without the file.
        QFile::remove(ver);
        if (file != "-")
            writeFile(ver, file);
        const QString zip = m_outside + "/v.zip";
        QCOMPARE(BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), zip), QString());
        QCOMPARE(zipNames(zip), (QStringList{"database.abs", "verdb.dat"}));
        QCOMPARE(ZipArchive::extract(zip, m_work).status, ZipArchive::Status::Ok);
        QCOMPARE(readAll(m_work + "/verdb.dat"), archived);
        // The unpacked folder is judged by the same reading and classifying code that the other
        // version test checks, so a fresh backup has to count as current there.
        QCOMPARE(int(BackupVersion::classify(BackupVersion::read(m_work))), int(BackupVersion::Kind::Current));
        if (file == "-")
            QVERIFY(!QFileInfo::exists(ver));
        else
            QCOMPARE(readAll(ver), file);
        QCOMPARE(QDir(Paths::dataFolder()).entryList({"backup-*"}, QDir::Dirs), QStringList{}); // no temporary left
    }

    void versions_data()
    {
        QTest::addColumn<QByteArray>("file"); // "-" for no file
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("kind");
        // With no version file the version reads as 5.x and counts as outdated, while an empty
        // file, further down, gives an empty version of unknown kind.
        QTest::newRow("missing") << QByteArray("-") << "5.x" << int(BackupVersion::Kind::Outdated);
        QTest::newRow("5") << QByteArray("5.2.1\n") << "5.2.1" << int(BackupVersion::Kind::Outdated);
        // Only the first line counts, and the carriage return at its end is dropped.
        QTest::newRow("current") << QByteArray("7.0.1\r\nmore\n") << "7.0.1" << int(BackupVersion::Kind::Current);
        // The literal is split in two because a hex escape takes in as many hex digits as follow
        // it. Unsplit, the 7 would become part of the last byte of the mark.
        QTest::newRow("current with BOM") << QByteArray("\xEF\xBB\xBF"
                                                        "7.0.1")
                                          << "7.0.1" << int(BackupVersion::Kind::Current);
        QTest::newRow("earlier") << QByteArray("6.3.12\n") << "6.3.12" << int(BackupVersion::Kind::Earlier);
        // Kinds aren't assigned by number order: 7.0.2, although higher than the current 7.0.1, is
        // unknown.
        QTest::newRow("other") << QByteArray("7.0.2") << "7.0.2" << int(BackupVersion::Kind::Unknown);
        QTest::newRow("empty") << QByteArray("") << "" << int(BackupVersion::Kind::Unknown);
    }
    void versions()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, version);
        QFETCH(int, kind);
        QFile::remove(m_work + "/verdb.dat");
        if (file != "-")
            writeFile(m_work + "/verdb.dat", file);
        QCOMPARE(BackupVersion::read(m_work), version);
        QCOMPARE(int(BackupVersion::classify(version)), kind);
    }

    // Whatever goes wrong, before or in the middle of the copy, every table stays as it was.
    void failedCopyLeavesEveryTable_data()
    {
        QTest::addColumn<QString>("damage"); // statements on a fresh copy, or a keyword
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "<missing>"
                                      << "нет файла базы данных";
        // The empty reason is contained in any text, so this row accepts whatever the engine says
        // about such a file.
        QTest::newRow("not a database") << "<garbage>"
                                        << "";
        QTest::newRow("table missing") << "DROP TABLE Passwd"
                                       << "нет таблицы Passwd";
        // A table that lacks a needed field is refused with the same words as a table that isn't
        // there.
        QTest::newRow("field missing") << "ALTER TABLE Recs DROP COLUMN TopRec"
                                       << "нет таблицы Recs";
        // The fourth table breaks a NOT NULL rule of ours: three tables were already copied.
        QTest::newRow("error mid-copy") << "DROP TABLE ABook; CREATE TABLE ABook (IDRec INTEGER PRIMARY KEY, Name, "
                                           "Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex);"
                                           "INSERT INTO ABook (Name, IDVlad, IDKey) VALUES ('n', 'x', NULL)"
                                        << "строку таблицы ABook не удалось записать";
    }
    void failedCopyLeavesEveryTable()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QString backup = m_work + "/database.abs";
        Installer::createDatabase(backup);
        {
            // The block ends this connection's life before the file is deleted, overwritten or
            // altered below.
            DataBase src("src");
            src.setFile(backup);
            src.connectDb();
            src.exec("INSERT INTO RecType (IDVlad, NameType) VALUES ('b', 'из копии')");
            src.exec("INSERT INTO Recs (Data, RecText, IDVlad, IDKey) VALUES ('2026-01-01', 'из копии', 'b', '9')");
        }
        if (damage == "<missing>")
            QFile::remove(backup);
        else if (damage == "<garbage>")
            writeFile(backup, QByteArray("not a database ").repeated(500));
        else
            QCOMPARE(execFile(backup, damage), QString());

        DataBase db;
        db.setFile(Paths::databaseFile());
        db.openAll();
        populate(db);
        // The state is recorded while everything is intact; the comparison after the failed copy
        // covers the dumped tables as a whole.
        const Dump before = dump(db);
        for (const QString &n : DataBase::closeOrder())
            db[n].close();
        try {
            RestoreCopy::run(db, backup);
            // Reached only if run() returns normally. Success is the failure here.
            QFAIL("the copy went through");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(reason), qPrintable(e.text()));
        }
        QCOMPARE(dump(db), before);
        db.exec("INSERT INTO Passwd (Name) VALUES ('after')"); // no transaction left open
        QCOMPARE(db.scalar("SELECT count(*) FROM Passwd").toInt(), before["Passwd"].size() + 1);
    }

    // Emptying takes the rows from key 1 up, as its statements say, however fast it is done:
    // a row under a key below 1 stays, whatever else the table holds.
    void emptyingKeepsRowsBelowTheFirstKey_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("row"); // inserted into the live table, with the key below 1
        // A row under key 0 or -3 is planted in the live table and must outlive the restore, next
        // to the backup's own row.
        QTest::newRow("notebook, key 0")
            << "Recs"
            << "IDRec"
            << "(IDRec, Data, RecText, IDVlad, IDKey) VALUES (0, '2026-01-02', 'ноль', '001', 'z')";
        QTest::newRow("messages, key -3") << "Rirur"
                                          << "IDRecord"
                                          << "(IDRecord, TypeMess, Message) VALUES (-3, 1, 'минус три')";
        QTest::newRow("none below 1") << "Recs"
                                      << "IDRec"
                                      << "";
    }
    void emptyingKeepsRowsBelowTheFirstKey()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, row);
        const QString backup = m_work + "/database.abs";
        Installer::createDatabase(backup);
        // The backup's rows get their keys from the engine, starting at 1, so each of the two
        // tables brings exactly one row from key 1 up.
        QCOMPARE(
            execFile(backup,
                     "INSERT INTO Recs (Data, RecText, IDVlad, IDKey) VALUES ('2026-01-01', 'из копии', '001', '9');"
                     "INSERT INTO Rirur (TypeMess, Message) VALUES (1, 'из копии')"),
            QString());
        DataBase db;
        db.setFile(Paths::databaseFile());
        db.connectDb();
        populate(db);
        if (!row.isEmpty())
            db.exec("INSERT INTO " + table + " " + row);
        const int kept = db.scalar("SELECT count(*) FROM " + table + " WHERE " + key + " < 1").toInt();
        QCOMPARE(kept, row.isEmpty() ? 0 : 1);
        // Makes sure there is something to empty. Otherwise the single row found after the restore
        // wouldn't show that the old ones had gone.
        QVERIFY(db.scalar("SELECT count(*) FROM " + table + " WHERE " + key + " >= 1").toInt() > 0);
        RestoreCopy::run(db, backup);
        QCOMPARE(db.scalar("SELECT count(*) FROM " + table + " WHERE " + key + " < 1").toInt(), kept);
        // Together with the text check below: the old rows are gone, and the one left is the
        // backup's.
        QCOMPARE(db.scalar("SELECT count(*) FROM " + table + " WHERE " + key + " >= 1").toInt(), 1);
        const QString text = table == "Recs" ? "RecText" : "Message";
        QCOMPARE(db.scalar("SELECT " + text + " FROM " + table + " WHERE " + key + " >= 1").toString(),
                 QString("из копии"));
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // Rows of every copied table, none the restore skips, every link with its key.
    static void fillClean(DataBase &src)
    {
        // The rows refer to one another by text keys: the record r1 names group g1, and the
        // contact belongs to a1 and has type c1. A row whose link led nowhere or was NULL could be
        // treated differently by the restore.
        src.exec("INSERT INTO RecType (IDVlad, NameType) VALUES ('g1', 'Работа')");
        src.exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES "
                 "('2026-07-01', '09:30:00', 'Встреча с \"Ивановым\"', 2, 'g1', 1, 'r1'),"
                 "('2026-06-01', '08:00:00', 'Позвонить в банк по поводу карты', 0, '001', 0, 'r2')");
        src.exec("INSERT INTO TelType (IDVlad, NameType) VALUES ('t1', 'Друзья')");
        src.exec("INSERT INTO ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) VALUES "
                 "('Иванов Иван', 'Коллега', 't1', 'a1', ?, 'Мужчина', '1980-02-29', 12, 2)",
                 QVariantList{photo()});
        src.exec("INSERT INTO ContType (IDVlad, NameType) VALUES ('c1', 'Телефон')");
        src.exec("INSERT INTO Cont (IDVlad, SKey, IDKey, Rem) VALUES ('a1', 'c1', 'k1', '+7 900 123-45-67')");
        src.exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) VALUES "
                 "(2, '--/--', '09:00:00', 'Зарядка', 'Default', -1, -1, 9, 0, -1, -1)");
        src.exec("INSERT INTO IZakl (IDZAk, Name) VALUES ('z1', 'Новости')");
        src.exec("INSERT INTO FZakl (IDZAk, Name) VALUES ('f1', 'Офис')");
        src.exec("INSERT INTO ILinks (IDZak, Name, Path, IDKey) VALUES ('z1', 'Сайт', 'https://example.org', 'L1')");
        src.exec("INSERT INTO FLinks (IDZak, Name, Path, IDKey) VALUES ('f1', 'Редактор', '/usr/bin/ed', 'F1')");
        src.exec("INSERT INTO Passwd (Name, NameLink, Login, Pass, Type, Path) VALUES ('Почта', 'Сайт', 'ivan', 'p', "
                 "'ILinks', 'x')");
    }
    static QStringList column(const DataBase &db, const QString &sql)
    {
        // Returns the first column as text in the order of the query, so callers that compare
        // lists must give an ORDER BY.
        QStringList l;
        QSqlQuery q = db.exec(sql);
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // A backup laid out as the live database comes over page for page, any other row by row;
    // both give the same rows, the last work runs on them before they count, and what the
    // copy leaves alone (reference tables, key counters, the live indexes) stays the live one's.
    void bothWaysGiveTheSameRows_data()
    {
        QTest::addColumn<QString>("change"); // statements on the backup after filling it
        QTest::addColumn<bool>("pages");
        QTest::newRow("same layout") << "" << true;
        // Only the content of a reference table differs, not the layout, so the page way still
        // applies. The live Control rows must remain all the same.
        QTest::newRow("other reference rows") << "DELETE FROM Control; INSERT INTO Control VALUES (9, 'чужой')" << true;
        // From here on each change makes the backup unfit for a copy page by page: extra schema
        // objects, a different mark for the index order, changed columns or another page format.
        QTest::newRow("extra trigger") << "CREATE TRIGGER t AFTER INSERT ON Recs BEGIN SELECT 1; END" << false;
        QTest::newRow("extra index") << "CREATE INDEX x ON Recs(TopRec)" << false;
        QTest::newRow("extra view") << "CREATE VIEW v AS SELECT 1" << false;
        QTest::newRow("indexes of another collation order") << "PRAGMA application_id = 0" << false;
        QTest::newRow("changed column") << "ALTER TABLE Recs ADD COLUMN Extra TEXT" << false;
        // VACUUM can't change the page size of a database in write-ahead mode, so the journal mode
        // is switched first.
        QTest::newRow("other page size") << "PRAGMA journal_mode = DELETE; PRAGMA page_size = 8192; VACUUM" << false;
        QTest::newRow("bytes reserved in each page") << "<reserve>" << false;
        // The layout is identical here, but copying whole pages would bring over the row with a
        // NULL group, which the copy is meant to skip. Content can therefore force the row way
        // too.
        QTest::newRow("row the copy skips")
            << "INSERT INTO Recs (Data, RecText, IDVlad, IDKey) VALUES ('2026-01-01', 'SKIP no group', NULL, 's')"
            << false;
    }
    void bothWaysGiveTheSameRows()
    {
        QFETCH(QString, change);
        QFETCH(bool, pages);
        const QString backup = m_work + "/database.abs";
        Installer::createDatabase(backup);
        {
            DataBase src("src");
            src.setFile(backup);
            src.connectDb();
            fillClean(src);
        }
        // Reserved bytes can't be set by an SQL statement, so this row goes through the engine's
        // file control. The setting takes effect when VACUUM rebuilds the file.
        if (change == "<reserve>") {
            sqlite3 *h = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(backup).constData(), &h), SQLITE_OK);
            QCOMPARE(sqlite3_exec(h, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
            int reserve = 8;
            QCOMPARE(sqlite3_file_control(h, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve), SQLITE_OK);
            QCOMPARE(sqlite3_exec(h, "VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
            // The earlier call wrote the previous setting back into the variable. A negative value
            // asks for the current setting without changing it, which confirms that the 8 bytes
            // are in place.
            reserve = -1;
            sqlite3_file_control(h, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
            QCOMPARE(reserve, 8);
            sqlite3_close(h);
        } else if (!change.isEmpty()) {
            QCOMPARE(execFile(backup, change), QString());
        }
        Dump expected;
        {
            DataBase src("src");
            src.setFile(backup);
            src.connectDb();
            // The expected rows come from the backup after its change and from separate fixture
            // code, so both ways are measured against the same independent result.
            expected = expectedAfterRestore(dump(src), QString());
        }
        // Mirrors what the hook below does to the Login field, so the final comparison also proves
        // that the hook's work was kept.
        for (QVariantList &r : expected["Passwd"])
            r[1] = "изменено";

        DataBase db;
        db.setFile(Paths::databaseFile());
        db.connectDb();
        populate(db);
        // Pushes the live key counter to 5000, far above the backup's keys. The check near the end
        // needs this to show that the counter wasn't replaced by the backup's.
        db.exec("INSERT INTO Recs (IDRec, Data, RecText, IDVlad, IDKey) VALUES (5000, '2020-01-01', 'старая', '001', "
                "'old')");
        const QStringList control = column(db, "SELECT Name FROM Control ORDER BY Code");
        const QStringList indexes = column(db, "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name");
        QVERIFY(!indexes.isEmpty());
        int hooked = 0;
        RestoreCopy::Options o;
        o.beforeCommit = [&](DataBase &rows) {
            ++hooked;
            // In the row way the hook gets the live connection itself; in the page way it gets
            // another one. Code run there must use the object it is handed.
            QCOMPARE(&rows == &db, !pages);
            rows.exec("UPDATE Passwd SET Login = 'изменено'");
        };
        QCOMPARE(RestoreCopy::run(db, backup, o), pages ? RestoreCopy::Way::Pages : RestoreCopy::Way::Rows);
        // The last work runs exactly once, whichever way is taken.
        QCOMPARE(hooked, 1);
        QCOMPARE(dump(db), expected);
        QCOMPARE(column(db, "SELECT Name FROM Control ORDER BY Code"), control);
        QCOMPARE(column(db, "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name"), indexes);
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
        // The live file keeps its own page size and journal mode, even after a backup with pages
        // of 8192 bytes or a rollback journal.
        QCOMPARE(db.scalar("PRAGMA page_size").toInt(), 4096);
        QCOMPARE(db.scalar("PRAGMA journal_mode").toString(), QString("wal"));
        db.exec("INSERT INTO Recs (Data, RecText, IDVlad, IDKey) VALUES ('2027-01-01', 'новая', '001', 'n')");
        QVERIFY(maxKey(db, "Recs") > 5000); // keys are never handed out twice
        // The index orders are the live collations' own.
        QCOMPARE(
            column(db,
                   "SELECT RecText FROM Recs WHERE IDKey IN ('r1', 'r2') ORDER BY substr(RecText, 1, 48) COLLATE QMRU"),
            (QStringList{"Встреча с \"Ивановым\"", "Позвонить в банк по поводу карты"}));
    }

    // Stopped or failing anywhere in a page copy, the live database is as it was, and the
    // connection is itself again.
    void stoppedPageCopyLeavesEveryTable_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("cancelled between pages") << "cancel";
        QTest::newRow("held by another program") << "locked";
        QTest::newRow("last work fails") << "hook";
        // A page no read before the copy touches (a long message's overflow page) is broken:
        // only the check beside the copy sees it, and it has its say before the commit.
        QTest::newRow("damage only the check finds") << "damaged";
    }
    void stoppedPageCopyLeavesEveryTable()
    {
        QFETCH(QString, stop);
        DataBase db;
        const QString backup = liveBesideBackup(db);
        QVERIFY(!backup.isEmpty());
        const Dump before = dump(db);
        RestoreCopy::Options o;
        bool midway = false;
        sqlite3 *other = nullptr;
        QString reason;
        if (stop == "cancel") {
            // Once a percentage strictly between 0 and 100 has been reported, keepGoing answers
            // false. That places the cancel inside the copy and not at its start or end.
            o.progress = [&](int p) { midway = midway || (p > 0 && p < 100); };
            o.keepGoing = [&] { return !midway; };
            reason = "восстановление прервано пользователем";
        } else if (stop == "locked") {
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(Paths::databaseFile()).constData(), &other,
                                     SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            // BEGIN IMMEDIATE takes the write lock at once, without writing anything. A timeout of
            // 0 on the tested connection then makes it fail immediately instead of waiting for the
            // lock.
            QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_exec(db.handle(), "PRAGMA busy_timeout = 0", nullptr, nullptr, nullptr);
            reason = "База данных занята другой программой";
        } else if (stop == "hook") {
            // Throws when the copied rows are in place but not yet committed, so undoing the work
            // has the whole copy to take back.
            o.beforeCommit = [](DataBase &) { throw DbError("последняя работа не удалась"); };
            reason = "последняя работа не удалась";
        }
        // The damaged page and its sound bytes, put back after the failed copy.
        qint64 damagedAt = -1;
        QByteArray sound;
        if (stop == "damaged") {
            // 12000 zero bytes give 24000 hex zeros, each replaced by a 19-byte word with its
            // space: about 456,000 bytes in a single message. That can't fit one page, so it
            // spills into a long chain of overflow pages.
            QCOMPARE(execFile(backup,
                              "INSERT INTO Rirur (TypeMess, Message) VALUES (1, replace(hex(zeroblob(12000)), '0', "
                              "'сообщение '))"),
                     QString());
            sqlite3 *h = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(backup).constData(), &h, SQLITE_OPEN_READONLY, nullptr),
                     SQLITE_OK);
            sqlite3_stmt *st = nullptr;
            QCOMPARE(sqlite3_prepare_v2(
                         h,
                         "SELECT pageno, (SELECT page_size FROM pragma_page_size) FROM dbstat WHERE name = 'Rirur' "
                         "AND pagetype = 'overflow' ORDER BY pageno DESC LIMIT 1",
                         -1, &st, nullptr),
                     SQLITE_OK);
            QCOMPARE(sqlite3_step(st), SQLITE_ROW);
            // Pages are numbered from 1, so page 1 starts at offset 0 and, with pages of 4096
            // bytes, page 100 at 99 * 4096 = 405504.
            damagedAt = (sqlite3_column_int64(st, 0) - 1) * sqlite3_column_int64(st, 1);
            sqlite3_finalize(st);
            sqlite3_close(h);
            QFile f(backup);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(damagedAt));
            // An overflow page starts with the number of the next page in its chain. Reading moves
            // the file position, hence the second seek before these four bytes are overwritten.
            sound = f.read(4);
            QVERIFY(f.seek(damagedAt));
            f.write("\x7f\xff\xff\xff"); // the chain's next page: far beyond the file
            f.close();
            reason = "база данных резервной копии повреждена";
        }
        try {
            RestoreCopy::run(db, backup, o);
            QFAIL("the copy went through");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(reason), qPrintable(e.text()));
        }
        // The backup is made whole again because the same file is restored successfully further
        // down.
        if (damagedAt >= 0) {
            QFile f(backup);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(damagedAt));
            f.write(sound);
        }
        // The second program gives up its lock before the state is checked, since the checks
        // include a write.
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        // Shows that the cancel came midway in its own row and that no other row was stopped that
        // way.
        QCOMPARE(midway, stop == "cancel");
        QCOMPARE(dump(db), before);
        // The connection's settings are part of its state: the schema setting is back to 1 and the
        // attached backup is detached.
        QCOMPARE(db.scalar("PRAGMA trusted_schema").toInt(), 1);
        QCOMPARE(db.scalar("SELECT count(*) FROM pragma_database_list WHERE name = 'qm_backup'").toInt(), 0);
        db.exec("INSERT INTO Passwd (Name) VALUES ('after')"); // no transaction left open
        // The same connection and the same backup, now without options, must succeed and take the
        // page way. The failure left nothing behind that blocks a second try.
        QCOMPARE(RestoreCopy::run(db, backup), RestoreCopy::Way::Pages);
        QCOMPARE(db.scalar("SELECT count(*) FROM Recs").toInt(), 3000);
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // The page copy's log reaches the database file only by the write-back the caller starts,
    // not by the next statement or commit; after it, the automatic copy works again.
    void pageCopyIsWrittenBackOnlyWhenAsked()
    {
        DataBase db;
        const QString backup = liveBesideBackup(db);
        QVERIFY(!backup.isEmpty());
        // Empties the log into the file first, so the page count in the header is a true starting
        // value and later changes can come only from the restore.
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        // The page count in the file's own header, as written to the disk.
        const auto pagesInFile = [] {
            QFile f(Paths::databaseFile());
            // The count is a big-endian number at bytes 28 to 31 of the header. Reading the file
            // directly bypasses the connection, which would also see pages that are still in the
            // log.
            return f.open(QIODevice::ReadOnly) ? qFromBigEndian<quint32>(f.read(32).constData() + 28) : 0u;
        };
        const quint32 before = pagesInFile();
        QCOMPARE(RestoreCopy::run(db, backup), RestoreCopy::Way::Pages);
        const quint32 restored = db.scalar("PRAGMA page_count").toUInt();
        // The restored database has to be larger than the old one, or an unchanged count in the
        // file would prove nothing.
        QVERIFY(restored > before);
        db.exec("INSERT INTO Passwd (Name) VALUES ('held')"); // a statement and a commit meanwhile
        QCOMPARE(pagesInFile(), before);
        db.writeBackInBackground();
        // The write-back runs in the background, so the file can be compared only after waiting
        // for it.
        db.waitForWriteBack();
        QCOMPARE(pagesInFile(), restored);
        QCOMPARE(db.scalar("SELECT count(*) FROM Passwd WHERE Name = 'held'").toInt(), 1);
        // A commit of more pages than the automatic copy waits for is copied at once again.
        db.exec("UPDATE Recs SET RecText = RecText || hex(zeroblob(1500))");
        // The update adds 3000 characters to each of 3000 rows, 9 million bytes or more than 2190
        // pages of 4096. File and connection agree right after the commit, with no write-back
        // asked for.
        QCOMPARE(pagesInFile(), db.scalar("PRAGMA page_count").toUInt());
        QVERIFY(pagesInFile() > restored + DataBase::kAutoCheckpointPages / 2);
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // A cancel asked for by the window stops the copy at once; every table stays as it was.
    void cancelledCopyLeavesEveryTable_data()
    {
        QTest::addColumn<int>("after"); // calls of keepGoing answered true before the cancel
        QTest::newRow("at once") << 0;
        QTest::newRow("during the copy") << 40;
    }
    void cancelledCopyLeavesEveryTable()
    {
        QFETCH(int, after);
        DataBase db;
        const QString backup = liveBesideBackup(db);
        QVERIFY(!backup.isEmpty());
        const Dump before = dump(db);
        int calls = 0;
        RestoreCopy::Options o;
        // With 0 the very first question is answered no. With 40 the first forty are answered yes
        // and the forty-first no.
        o.keepGoing = [&] { return calls++ < after; };
        try {
            RestoreCopy::run(db, backup, o);
            QFAIL("the copy went through");
        } catch (const DbError &e) {
            QCOMPARE(e.text(), QString("восстановление прервано пользователем"));
        }
        // Proves that the cancel was really given: with 40, at least 41 calls must have been made.
        QVERIFY(calls > after);
        QCOMPARE(dump(db), before);
        // The connection is itself again: trusted, no backup attached, every index there.
        QCOMPARE(db.scalar("PRAGMA trusted_schema").toInt(), 1);
        QCOMPARE(db.scalar("SELECT count(*) FROM pragma_database_list WHERE name = 'qm_backup'").toInt(), 0);
        // Looks for one index by name, because an index dropped for the copy and not put back
        // would change no row and so escape the comparison of the dumps.
        QCOMPARE(db.scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name = 'Recs_Data'").toInt(),
                 1);
        RestoreCopy::run(db, backup);
        QCOMPARE(db.scalar("SELECT count(*) FROM Recs").toInt(), 3000);
        QCOMPARE(db.scalar("SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name = 'Recs_Data'").toInt(),
                 1);
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // The space check counts what the emptied working folder frees, and nothing it keeps.
    void clearableSizeCountsWhatGoes()
    {
        writeFile(m_work + "/a.bin", QByteArray(1000, 'a'));
        writeFile(m_work + "/sub/deeper/b.bin", QByteArray(500, 'b'));
        writeFile(m_work + "/kept/backup.zip", QByteArray(300, 'z'));
        writeFile(m_work + "/kept/other.bin", QByteArray(70, 'o'));
        writeFile(m_outside + "/outside.bin", QByteArray(10000, 'x'));
        // Both links point at the 10000-byte file or at its folder. Had either been followed, the
        // sums below would be far too large.
        QVERIFY(QFile::link(m_outside + "/outside.bin", m_work + "/link.bin"));
        QVERIFY(QFile::link(m_outside, m_work + "/linkdir"));
        const qint64 keep = 3; // keep.txt of init()
        // With the archive spared: 3 + 1000 + 500 + 70 = 1573. Without an exception its 300 bytes
        // count as well, which makes 1873.
        QCOMPARE(ZipArchive::clearableSize(m_work, m_work + "/kept/backup.zip"), keep + 1000 + 500 + 70);
        QCOMPARE(ZipArchive::clearableSize(m_work), keep + 1000 + 500 + 300 + 70);
        ZipArchive::clearFiles(m_work, m_work + "/kept/backup.zip");
        QCOMPARE(readAll(m_work + "/kept/backup.zip"), QByteArray(300, 'z'));
        QStringList left;
        // The iterator isn't told to follow links, so a surviving link would be listed by its own
        // name without the search leaving the folder.
        QDirIterator it(m_work, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            left << QDir(m_work).relativeFilePath(it.next());
        left.sort();
        // The folder around the spared archive stays, but its neighbour other.bin and the emptied
        // sub-folders go.
        QCOMPARE(left, (QStringList{"kept", "kept/backup.zip"}));
        QCOMPARE(readAll(m_outside + "/outside.bin").size(), 10000); // links removed, never followed
    }

    // Engine texts reach the user in Russian, the engine's own words after them.
    void engineTextsInRussian_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        // The phrase added by the database driver is dropped; the engine's own words stay in
        // brackets.
        QTest::newRow("locked, with the driver's phrase")
            << "database is locked Unable to fetch row"
            << "База данных занята другой программой, повторите действие позже (database is locked)";
        QTest::newRow("disk full") << "database or disk is full"
                                   << "Недостаточно места на диске (database or disk is full)";
        // Only the engine's part is replaced, while the Russian text in front of it is kept.
        QTest::newRow("inside a Russian text")
            << "Не удалось открыть базу данных x: unable to open database file Error opening database"
            << "Не удалось открыть базу данных x: Не удалось открыть файл базы данных (unable to open database file)";
        QTest::newRow("malformed") << "database disk image is malformed"
                                   << "Файл базы данных повреждён (database disk image is malformed)";
        QTest::newRow("read-only") << "attempt to write a readonly database Unable to execute statement"
                                   << "База данных открыта только для чтения (attempt to write a readonly database)";
        // Translating an explained text again changes nothing, so an error may be wrapped more
        // than once.
        QTest::newRow("already explained") << "Недостаточно места на диске (database or disk is full)"
                                           << "Недостаточно места на диске (database or disk is full)";
        QTest::newRow("unknown text stays") << "no such column: x"
                                            << "no such column: x";
        QTest::newRow("our own text stays") << "Нет соединения с базой данных."
                                            << "Нет соединения с базой данных.";
    }
    void engineTextsInRussian()
    {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        QCOMPARE(DbError(raw).text(), shown);
        // what() has to carry the same text in UTF-8, for code that catches the error as a
        // standard exception.
        QCOMPARE(QString::fromStdString(DbError(raw).what()), shown);
    }

    // A second program holding the database makes the error Russian, with the engine's text.
    void lockedDatabaseReportedInRussian()
    {
        DataBase db;
        db.setFile(Paths::databaseFile());
        db.connectDb();
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(Paths::databaseFile()).constData(), &other, SQLITE_OPEN_READWRITE,
                                 nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Without a waiting time the insert fails at once, which keeps the test quick.
        sqlite3_exec(db.handle(), "PRAGMA busy_timeout = 0", nullptr, nullptr, nullptr);
        try {
            db.exec("INSERT INTO Passwd (Name) VALUES ('x')");
            QFAIL("the write went through");
        } catch (const DbError &e) {
            // Only the beginning is compared, so more details may follow the message.
            QVERIFY2(e.text().startsWith(
                         "База данных занята другой программой, повторите действие позже (database is locked)"),
                     qPrintable(e.text()));
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    // A start after a build that noted nothing empties the working folder but for the zip
    // archives a user keeps there.
    void startEmptiesTheWorkingFolder()
    {
        // Uses the program's own import folder here, because the clean-up at start finds it from
        // the data folder.
        const QString work = Paths::importFolder();
        writeFile(work + "/database.abs", "decrypted vault");
        writeFile(work + "/verdb.dat", "7.0.1");
        writeFile(work + "/sub/deeper/x", "x");
        // The name ends in .zip but the content isn't an archive, so it goes. Being kept depends
        // on what the file holds, not just on its name.
        writeFile(work + "/looks.zip", "not an archive");
        QVERIFY(makeZip(work + "/mine.zip", {{"a", "b"}}));
        // A link to a real archive goes too, while the archive it points to stays.
        QVERIFY(QFile::link(work + "/mine.zip", work + "/link.zip"));
        // The folder has the form of the temporary ones a backup makes in the data folder, like
        // one left by a run that was cut short.
        QVERIFY(QDir().mkpath(Paths::dataFolder() + "/backup-Ab12Cd"));
        writeFile(Paths::dataFolder() + "/backup-Ab12Cd/database.abs", "old snapshot");
        Leftovers::atStart(Paths::dataFolder(), Paths::protectionFile());
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"mine.zip"});
        QVERIFY(!QFileInfo::exists(Paths::dataFolder() + "/backup-Ab12Cd"));
        QVERIFY(QFileInfo::exists(Paths::databaseFile()));
    }

    void copyProgressMoves()
    {
        const QString backup = m_work + "/database.abs";
        Installer::createDatabase(backup);
        {
            DataBase src("src");
            src.setFile(backup);
            src.connectDb();
            // A single transaction for the 5000 inserts; otherwise each of them would be committed
            // to the disk on its own.
            src.begin();
            for (int i = 0; i < 5000; ++i)
                src.exec("INSERT INTO Recs (Data, RecText, IDVlad, IDKey) VALUES ('2026-01-01', 'r', '001', ?)",
                         {QString::number(i)});
            src.commit();
        }
        DataBase db;
        db.setFile(Paths::databaseFile());
        db.connectDb();
        QList<int> seen;
        // The progress function is passed directly here in place of an options object.
        RestoreCopy::run(db, backup, [&](int p) { seen << p; });
        QCOMPARE(db.scalar("SELECT count(*) FROM Recs").toInt(), 5000);
        QVERIFY(seen.size() >= 4);
        QCOMPARE(seen.first(), 0);
        QCOMPARE(seen.last(), 100);
        // The percentages may repeat but never go back. The next check asks for at least one
        // between the ends, so a jump from 0 straight to 100 would fail.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(std::any_of(seen.begin(), seen.end(), [](int p) { return p > 0 && p < 100; }));
    }
};

// Supplies a main() with a core application and no window system, so the suite also runs on a
// machine without a display. The class is declared in a source file, which is why its generated
// meta-object code is included at the end.
QTEST_GUILESS_MAIN(TestBackupCore)
#include "tst_backupcore.moc"
