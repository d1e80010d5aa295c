// The data folder, its files, the settings, tamberk.ini, backups and the working files are
// the owner's alone whatever the umask; files found open to others are closed at start.
#include "backup/backupjob.h"
#include "backup/leftovers.h"
#include "backup/ziparchive.h"
#include "passwords/protection.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/installer.h"
#include "support/testsupport.h"
#include "ui/settings.h"

#include <QDirIterator>
#include <QtTest>

#include <sys/stat.h>

// The two tests look at modes from opposite ends: ownerOnly at files as they are created,
// existingFilesClosedAtStart at files loosened by chmod and then passed to Leftovers::atStart.
// Both judge a folder with openToOthers and compare the protection file on its own.
class TestFileModes : public QObject
{
    Q_OBJECT
    mode_t m_oldMask = 022;

    // lstat reads the entry itself and does not follow a link. A path that can't be read gives -1,
    // which equals no wanted mode, so a missing file fails the comparison. The mask 07777 keeps
    // the setuid, setgid and sticky bits, so 01700 does not pass for 0700.
    static int modeOf(const QString &path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }
    // Every entry under folder (and folder) whose mode is not the owner-only one.
    static QStringList openToOthers(const QString &folder)
    {
        QStringList bad;
        auto check = [&](const QString &p) {
            const QFileInfo fi(p);
            if (fi.isSymLink())
                return;
            // The match is exact, so a mode that is too tight, such as 0400 on a file, is reported
            // as well.
            const int want = fi.isDir() ? 0700 : 0600;
            if (modeOf(p) != want)
                bad << QString("%1 %2").arg(p).arg(modeOf(p), 0, 8);
        };
        // The iterator does not return its own starting folder, so that one is checked by hand.
        check(folder);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            check(it.next());
        return bad;
    }

private slots:
    // The umask belongs to the whole process. It is saved before each data row and put back in
    // cleanup, which runs even when a check has failed.
    void init() { m_oldMask = ::umask(022); }
    void cleanup() { ::umask(m_oldMask); }

    void ownerOnly_data()
    {
        QTest::addColumn<int>("mask");
        // With mask 0 a file asked for as 0666 stays 0666, and with 022 it becomes 0644. Neither
        // is 0600, so code that leaves the mode to the umask fails in both rows.
        QTest::newRow("umask 000") << 0;
        QTest::newRow("umask 022") << 022;
    }
    void ownerOnly()
    {
        QFETCH(int, mask);
        ::umask(mode_t(mask));
        TestSupport::resetUserFiles();
        QVERIFY(Installer::ensureDataFolder(Paths::dataFolder()));
        QVERIFY(Settings::prepareFile(Paths::settingsFile(), QSize(1024, 768), 1049));
        Protection prot(Paths::protectionFile());
        QVERIFY(prot.prepare());
        {
            // The modes are read while the connection is open, because SQLite normally removes the
            // -wal file when the last connection closes. The insert makes sure there is something
            // in it.
            DataBase db;
            db.setFile(Paths::databaseFile());
            db.connectDb();
            db.exec("INSERT INTO Passwd (Name, Pass) VALUES ('почта', 'секрет')");
            QVERIFY(QFileInfo::exists(Paths::databaseFile() + "-wal"));
            QVERIFY2(openToOthers(Paths::dataFolder()).isEmpty(),
                     qPrintable(openToOthers(Paths::dataFolder()).join(", ")));
        }
        QCOMPARE(modeOf(Paths::protectionFile()), 0600);

        const QString archives = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/archives";
        QDir(archives).removeRecursively();
        QVERIFY(QDir().mkpath(archives));
        const QString zip = archives + "/b.zip";
        QFile sub(Paths::dataSubFolder() + "/notes/n.txt");
        QVERIFY(Paths::makePath(Paths::dataSubFolder() + "/notes"));
        // The permissions are given at creation, so the test's own file is 0600 under either mask.
        QVERIFY(sub.open(QIODevice::WriteOnly, QFile::ReadOwner | QFile::WriteOwner));
        sub.write("x");
        sub.close();
        QCOMPARE(BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), zip), QString());
        QCOMPARE(modeOf(zip), 0600);
        // A temporary file left beside the archive, hidden or not, would show up here as a second
        // name.
        QCOMPARE(QDir(archives).entryList(QDir::Files | QDir::Hidden), QStringList{"b.zip"});

        // With the folder gone, the modes checked below come from the extraction and not from an
        // earlier run.
        QDir(Paths::importFolder()).removeRecursively();
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, Paths::importFolder());
        QCOMPARE(r.status, ZipArchive::Status::Ok);
        QVERIFY(QFileInfo::exists(Paths::importFolder() + "/notes/n.txt"));
        QVERIFY2(openToOthers(Paths::importFolder()).isEmpty(),
                 qPrintable(openToOthers(Paths::importFolder()).join(", ")));
        QVERIFY2(openToOthers(Paths::dataFolder()).isEmpty(), qPrintable(openToOthers(Paths::dataFolder()).join(", ")));
    }

    // Files laid out by an earlier build with the umask's modes are closed at the next start.
    void existingFilesClosedAtStart()
    {
        TestSupport::resetUserFiles();
        QVERIFY(Installer::ensureDataFolder(Paths::dataFolder()));
        Protection prot(Paths::protectionFile());
        QVERIFY(prot.prepare());
        QDirIterator it(Paths::dataFolder(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList all{Paths::dataFolder(), Paths::protectionFile()};
        while (it.hasNext())
            all << it.next();
        // These are the modes that 0777 and 0666 turn into under umask 022.
        for (const QString &p : all)
            QVERIFY(::chmod(QFile::encodeName(p).constData(), QFileInfo(p).isDir() ? 0755 : 0644) == 0);
        // This proves that the loosened modes are noticed, so the empty list after atStart means
        // something.
        QVERIFY(!openToOthers(Paths::dataFolder()).isEmpty());
        Leftovers::atStart(Paths::dataFolder(), Paths::protectionFile());
        QVERIFY2(openToOthers(Paths::dataFolder()).isEmpty(), qPrintable(openToOthers(Paths::dataFolder()).join(", ")));
        QCOMPARE(modeOf(Paths::protectionFile()), 0600);
    }
};

QTEST_GUILESS_MAIN(TestFileModes)
#include "tst_filemodes.moc"
