// Automatic backups: the schedule against a set clock (at exit, daily, weekly, a day missed),
// the rotation that keeps hand-made and failed ones, a backup that fails its check set aside,
// a killed one never counted, Rirur's notice, and the window answering while one runs.
#include "backup/archivedialog.h"
#include "backup/autobackup.h"
#include "backup/backupjob.h"
#include "backup/backupschedule.h"
#include "backup/backupsettings.h"
#include "backup/ziparchive.h"
#include "backup/zipcheck.h"
#include "passwords/vaultkey.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include "backupfixture.h"
#include "killedchild.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSemaphore>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <sys/stat.h>

using namespace Fixture;
using BackupSchedule::When;

namespace {
// Reads local time to the minute, so seconds are zero and archive names made from it end in "-00".
// Text that does not fit the pattern gives an invalid QDateTime, not an error.
QDateTime at(const QString &s)
{
    return QDateTime::fromString(s, "yyyy-MM-dd HH:mm");
}

// Hidden files are listed too, so a leftover dot file breaks the comparisons. The plain sort goes
// by character code: "auto-" before "failed-", Latin names before Cyrillic ones.
QStringList names(const QString &folder)
{
    QStringList l = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    l.sort();
    return l;
}

// Lets the schedule decide: ran stays false when nothing is due at now. AutoBackup::run, used by
// the killed test, takes no atExit and makes a backup whatever the schedule says.
AutoBackup::Outcome runAt(const BackupSchedule::Config &c, const QDateTime &now, bool atExit)
{
    return AutoBackup::runIfDue(c, Paths::dataFolder(), Paths::dataSubFolder(), Paths::databaseFile(),
                                Paths::importFolder(), now, atExit);
}

// The child of the killed test: stops for good at the stage named, after telling the parent.
int child(const QStringList &args)
{
    // The order must match the list killed() passes: stage, folder, percentage. The folder has to
    // come from the parent because fresh(), which sets m_folder, never runs in the child.
    const QString stage = args.value(0), folder = args.value(1);
    const int pct = args.value(2).toInt();
    BackupSchedule::Config c;
    c.folder = folder;
    // The callback is called from inside the run, so stopping in it freezes the backup with its
    // files as they are at that moment. The test is p >= pct because progress may jump over the
    // exact figure: with 50, a report of 53 stops it too. If the stage is never reached the child
    // simply ends, and the parent gets no "AT" line.
    AutoBackup::run(c, Paths::dataFolder(), Paths::dataSubFolder(), Paths::databaseFile(), Paths::importFolder(),
                    at("2027-01-05 09:00"), [&](const char *s, int p) {
                        if (stage == s && p >= pct)
                            KilledChild::stopHere(s);
                    });
    return 0;
}
}

class TestAutoBackup : public QObject
{
    Q_OBJECT
    QString m_folder;

    // Call it first in a test that makes backups: config() copies m_folder, which is empty until
    // this has run. Old copies are deleted because tests compare the folder's whole listing, and
    // backup.state goes with them so that one test's outcome does not carry over to the next.
    void fresh()
    {
        TestSupport::installFreshData();
        DataBase db;
        db.setFile(Paths::databaseFile());
        db.connectDb();
        populate(db);
        db.disconnectDb();
        m_folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/copies";
        QDir(m_folder).removeRecursively();
        QFile::remove(Paths::dataFolder() + "/backup.state");
    }
    // The default of 10 is more than any test here makes without setting keep, so rotation comes
    // into play only where a test asks for a small number.
    BackupSchedule::Config config(When w, int keep = 10)
    {
        BackupSchedule::Config c;
        c.when = w;
        c.folder = m_folder;
        c.keep = keep;
        return c;
    }

private slots:
    // Qt Test calls this after each test function and data row, even one that failed half way, so
    // the clock fixed in sealedPassword() cannot reach later tests.
    void cleanup() { Clock::reset(); }

    void due_data()
    {
        QTest::addColumn<int>("when");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("atExit");
        QTest::addColumn<bool>("expected");
        // The enum travels as int, which spares registering When as a metatype; due() casts it
        // back.
        const int daily = int(When::Daily), weekly = int(When::Weekly), onExit = int(When::OnExit),
                  never = int(When::Never);
        QTest::newRow("daily, none yet") << daily << ""
                                         << "2027-01-03 08:00" << false << true;
        // Daily goes by calendar date, not by 24 hours: here 15 hours have passed within one date
        // and nothing is due, while in the next row two minutes across midnight are enough.
        QTest::newRow("daily, made today") << daily << "2027-01-03 07:59"
                                           << "2027-01-03 23:00" << false << false;
        QTest::newRow("daily, made yesterday late") << daily << "2027-01-02 23:59"
                                                    << "2027-01-03 00:01" << false << true;
        QTest::newRow("daily, a day missed") << daily << "2027-01-01 10:00"
                                             << "2027-01-03 09:00" << false << true;
        // Two days have passed, so only the atExit flag holds this one back.
        QTest::newRow("daily, not at exit") << daily << "2027-01-01 10:00"
                                            << "2027-01-03 09:00" << true << false;
        // Weekly counts dates as well: 1 to 7 January is six. The next row has only 6 days 14
        // hours 10 minutes behind it, yet the 8th is the seventh date on, so it is due.
        QTest::newRow("weekly, six days") << weekly << "2027-01-01 10:00"
                                          << "2027-01-07 23:00" << false << false;
        QTest::newRow("weekly, seven days") << weekly << "2027-01-01 10:00"
                                            << "2027-01-08 00:10" << false << true;
        QTest::newRow("at exit, at start") << onExit << ""
                                           << "2027-01-03 08:00" << false << false;
        // A copy made an hour earlier on the same day does not stop the one at exit; this mode has
        // no once-a-day limit.
        QTest::newRow("at exit, at exit") << onExit << "2027-01-03 07:00"
                                          << "2027-01-03 08:00" << true << true;
        QTest::newRow("never") << never << ""
                               << "2027-01-03 08:00" << false << false;
    }
    void due()
    {
        QFETCH(int, when);
        QFETCH(QString, last);
        QFETCH(QString, now);
        QFETCH(bool, atExit);
        QFETCH(bool, expected);
        // An empty last stands for "no backup yet" and is passed as a null QDateTime.
        QCOMPARE(BackupSchedule::due(When(when), last.isEmpty() ? QDateTime() : at(last), at(now), atExit), expected);
    }

    // Settings: defaults, and the [Backup] section added after the rest without disturbing it.
    void settingsSection()
    {
        const QString file = QDir::tempPath() + "/qm-setting-test.ini";
        {
            // The inner scope closes the file, so its text is on disk before IniFile reads it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("[Setting]\ninfo=1\n[Rirur]\nonstart=1\n");
        }
        // There is no [Backup] section yet, so these are the defaults. With no folder set,
        // effectiveFolder() falls back to "Backups" under the data folder.
        BackupSchedule::Config c = BackupSchedule::load(IniFile(file));
        QCOMPARE(int(c.when), int(When::Daily));
        QCOMPARE(c.keep, 10);
        QCOMPARE(c.effectiveFolder(), Paths::dataFolder() + "/Backups");
        c.when = When::Weekly;
        c.keep = 3;
        c.folder = "/srv/копии";
        IniFile ini(file);
        BackupSchedule::save(ini, c);
        QVERIFY(ini.sync());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared as whole text, which pins what reading back would not: the blank line before
        // the new section, the order of the keys, the mode written as a word and the Cyrillic path
        // as plain UTF-8.
        QCOMPARE(
            QString::fromUtf8(f.readAll()),
            QString("[Setting]\ninfo=1\n[Rirur]\nonstart=1\n\n[Backup]\nauto=weekly\nfolder=/srv/копии\nkeep=3\n"));
        // A new IniFile makes the values come from the disk and not from the object that wrote
        // them.
        const BackupSchedule::Config back = BackupSchedule::load(IniFile(file));
        QCOMPARE(int(back.when), int(When::Weekly));
        QCOMPARE(back.keep, 3);
        QCOMPARE(back.folder, QString("/srv/копии"));
        QFile::remove(file);
    }

    // Days pass on a set clock: one backup on the first start of each day, none on a second
    // start, one after a day missed; beyond keep the oldest automatic ones go, while the
    // hand-made one and the one set aside stay.
    void dailyWithRotation()
    {
        fresh();
        QVERIFY(QDir().mkpath(m_folder));
        const QString mine = m_folder + "/моя копия.zip";
        QCOMPARE(BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), mine), QString());
        // An empty file is enough, since rotation must leave it alone by its "failed-" name. The
        // temporary QFile closes at the end of the statement.
        QFile(m_folder + "/failed-2026-12-30_10-00-00.zip").open(QIODevice::WriteOnly);
        const BackupSchedule::Config c = config(When::Daily, 2);

        QVERIFY(runAt(c, at("2027-01-01 09:00"), false).error.isEmpty());
        QVERIFY(!runAt(c, at("2027-01-01 18:00"), false).ran); // second start that day
        QVERIFY(runAt(c, at("2027-01-02 08:30"), false).ran);
        // 3 January missed.
        const AutoBackup::Outcome o = runAt(c, at("2027-01-04 07:15"), false);
        QVERIFY(o.ran);
        QCOMPARE(o.error, QString());
        // The third run makes three automatic archives, one more than keep = 2, so just the oldest
        // goes. Had the hand-made and failed files been counted, there would be five and three
        // would have to go.
        QCOMPARE(o.removed, QStringList{m_folder + "/auto-2027-01-01_09-00-00.zip"});
        QCOMPARE(names(m_folder),
                 (QStringList{"auto-2027-01-02_08-30-00.zip", "auto-2027-01-04_07-15-00.zip",
                              "failed-2026-12-30_10-00-00.zip", "моя копия.zip"}));
        // Owner-only folder.
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(m_folder).constData(), &st), 0);
        // The mask drops the file type bits. The folder was there before the runs, made by
        // mkpath() with the umask's mode, so 0700 has to hold for an existing folder too.
        QCOMPARE(int(st.st_mode & 0777), 0700);

        // Newest first, automatic ones marked checked, the hand-made one not.
        const QList<BackupSchedule::Archive> l = BackupSchedule::list(m_folder);
        // The failed archive and the hand-made one are listed along with the two automatic ones.
        QCOMPARE(l.size(), 4);
        QCOMPARE(QFileInfo(l[0].path).fileName(), QString("auto-2027-01-04_07-15-00.zip"));
        QVERIFY(l[0].checked && l[0].size > 0);
        QVERIFY(!l.last().automatic || !l.last().checked);
        // The hand-made copy is looked for by name, because this test does not fix its date and so
        // its place in the list.
        int handMade = 0;
        for (const BackupSchedule::Archive &a : l)
            handMade += QFileInfo(a.path).fileName() == "моя копия.zip" && !a.checked ? 1 : 0;
        QCOMPARE(handMade, 1);

        // The newest restores the rows it was made of.
        const QString out = Paths::importFolder();
        // The import folder is also the one handed to the runs, so it is emptied again once the
        // database has been looked at.
        QCOMPARE(ZipArchive::extract(l[0].path, out).status, ZipArchive::Status::Ok);
        QCOMPARE(execFile(out + "/database.abs", "PRAGMA integrity_check"), QString());
        ZipArchive::clearFiles(out);
    }

    void weeklyAndAtExit()
    {
        fresh();
        BackupSchedule::Config c = config(When::Weekly);
        QVERIFY(runAt(c, at("2027-01-01 09:00"), false).ran);
        QVERIFY(!runAt(c, at("2027-01-07 09:00"), false).ran);
        QVERIFY(runAt(c, at("2027-01-08 09:00"), false).ran);
        // The same folder goes on under the new mode: the copy of 09:00 that day does not matter,
        // only whether the program is starting or leaving.
        c.when = When::OnExit;
        QVERIFY(!runAt(c, at("2027-01-08 10:00"), false).ran);
        QVERIFY(runAt(c, at("2027-01-08 18:00"), true).ran);
        // 1 January, 8 January at 09:00 and 8 January at 18:00; the refused runs left no file.
        QCOMPARE(names(m_folder).size(), 3);
    }

    // A database damaged on disk is copied page for page; its check fails, the archive is set
    // aside, nothing is rotated out, and Rirur says so.
    void failedCheckSetAside()
    {
        fresh();
        // With keep = 1 a rotation after the failed backup would delete the only good copy, so its
        // survival shows that none took place.
        const BackupSchedule::Config c = config(When::Daily, 1);
        QVERIFY(runAt(c, at("2027-01-01 09:00"), false).error.isEmpty());
        {
            DataBase db;
            db.setFile(Paths::databaseFile());
            db.connectDb();
            db.begin();
            // Bulk to give the file a middle worth breaking: each text is at least 14 bytes of
            // UTF-8 repeated 20 times, so 2000 rows come to more than 560,000 bytes against the
            // 65,536 required below.
            for (int i = 0; i < 2000; ++i)
                db.exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES "
                        "('2026-01-01', '10:00:00', ?, 0, '001', 0, ?)",
                        {QString("Запись %1").arg(i).repeated(20), QString::number(2000000 + i)});
            db.commit();
            // Moves the write-ahead log into the main file and empties it. Otherwise SQLite could
            // read good pages from the log and never meet the damaged one.
            db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
            db.disconnectDb();
        }
        // Garbage over the middle of the file: a b-tree page broken.
        QFile f(Paths::databaseFile());
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        QVERIFY(size > 16 * 4096);
        // Rounds down to a page start and goes 100 bytes in, past the b-tree page header. For
        // 614,400 bytes: 150 pages, half is 75, 75 * 4096 + 100 = 307,300. The 3000 bytes written
        // end at offset 3100, inside the same 4096-byte page.
        QVERIFY(f.seek((size / 4096 / 2) * 4096 + 100));
        f.write(QByteArray(3000, '\x5a'));
        f.close();

        const AutoBackup::Outcome o = runAt(c, at("2027-01-02 09:00"), false);
        // ran tells that a backup was attempted, not that it succeeded; the failure is in error.
        QVERIFY(o.ran);
        QVERIFY2(o.error.contains("не прошла проверку"), qPrintable(o.error));
        QCOMPARE(names(m_folder), (QStringList{"auto-2027-01-01_09-00-00.zip", "failed-2027-01-02_09-00-00.zip"}));
        // The archive set aside does not count as a backup, so the schedule still reckons from 1
        // January.
        QCOMPARE(BackupSchedule::lastChecked(m_folder), at("2027-01-01 09:00"));
        // One day since the last good copy is too short for the notice about days, as the first
        // row of notice_data() shows, so this text can only come from the failure itself.
        const QString n = BackupSchedule::notice(c, Paths::dataFolder(), at("2027-01-02 09:05"));
        QVERIFY2(n.startsWith("Последняя автоматическая резервная копия не создана"), qPrintable(n));
    }

    // The days run from the backup notice() makes on 1 January at 09:00. Daily is silent after one
    // day and speaks after two; weekly is silent after seven and speaks after eleven. The numbers
    // also cover the Russian plurals: 21 день, 2 дня, 9 дней, and 11 дней although 11 ends in 1.
    void notice_data()
    {
        QTest::addColumn<int>("when");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("expected");
        QTest::newRow("daily, next day") << int(When::Daily) << "2027-01-02 10:00"
                                         << "";
        QTest::newRow("daily, 9 days") << int(When::Daily) << "2027-01-10 10:00"
                                       << "Резервная копия не создавалась 9 дней";
        QTest::newRow("daily, 2 days") << int(When::Daily) << "2027-01-03 10:00"
                                       << "Резервная копия не создавалась 2 дня";
        QTest::newRow("daily, 21 days") << int(When::Daily) << "2027-01-22 10:00"
                                        << "Резервная копия не создавалась 21 день";
        QTest::newRow("weekly, 7 days") << int(When::Weekly) << "2027-01-08 10:00"
                                        << "";
        QTest::newRow("weekly, 11 days") << int(When::Weekly) << "2027-01-12 10:00"
                                         << "Резервная копия не создавалась 11 дней";
        QTest::newRow("never") << int(When::Never) << "2027-03-01 10:00"
                               << "";
    }
    void notice()
    {
        QFETCH(int, when);
        QFETCH(QString, now);
        QFETCH(QString, expected);
        fresh();
        BackupSchedule::Config c = config(When::Daily);
        QVERIFY(runAt(c, at("2027-01-01 09:00"), false).error.isEmpty());
        // Changed only after the backup is made: under Never the run would not be due and there
        // would be nothing to count from.
        c.when = When(when);
        QCOMPARE(BackupSchedule::notice(c, Paths::dataFolder(), at(now)), expected);
    }

    void killed_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("pct");
        // At 0 the child stops at the first report of the "zip" stage, and at 50 in the next row
        // at the first one from half way on.
        QTest::newRow("snapshot") << "zip" << 0;
        QTest::newRow("archive half written") << "zip" << 50;
        QTest::newRow("archive written, not checked") << "check" << 0;
        QTest::newRow("checked, before the rotation") << "rotate" << 0;
    }
    // Killed anywhere: nothing unchecked ever counts, and the next run clears what is left.
    void killed()
    {
        QFETCH(QString, stage);
        QFETCH(int, pct);
        fresh();
        const QByteArray said = KilledChild::killWhenStopped({stage, m_folder, QString::number(pct)});
        // Anything else, such as "not started" or an empty answer, means the child was not stopped
        // at the stage, and the checks below would prove nothing.
        QVERIFY2(said.startsWith("AT "), said.constData());
        const QList<BackupSchedule::Archive> l = BackupSchedule::list(m_folder);
        for (const BackupSchedule::Archive &a : l) {
            QVERIFY(a.checked);
            QCOMPARE(ZipArchive::extract(a.path, Paths::importFolder()).status, ZipArchive::Status::Ok);
        }
        // Only at "rotate" has the archive passed its check, so only then may it count; at the
        // earlier stages the list must be empty whatever lies in the folder.
        QCOMPARE(l.size(), stage == "rotate" ? 1 : 0);
        // The next run leaves only whole, checked backups.
        QVERIFY(AutoBackup::run(config(When::Daily), Paths::dataFolder(), Paths::dataSubFolder(), Paths::databaseFile(),
                                Paths::importFolder(), at("2027-01-06 09:00"))
                    .error.isEmpty());
        // names() shows hidden files too, so a partial file left by the killed child is caught
        // here whatever it is called.
        for (const QString &n : names(m_folder))
            QVERIFY2(n.startsWith("auto-") && !n.contains("unchecked"), qPrintable(n));
    }

    // The settings page shows the section and writes back what was changed on it.
    void settingsPage()
    {
        fresh();
        {
            IniFile ini(Paths::settingsFile());
            ini.writeString("Backup", "auto", "weekly");
            ini.writeInt("Backup", "keep", 4);
            QVERIFY(ini.sync());
        }
        BackupSettings page;
        page.load(IniFile(Paths::settingsFile()));
        QCOMPARE(page.whenBox()->currentText(), QString("еженедельно"));
        QCOMPARE(page.keepBox()->value(), 4);
        // An empty box stands for the default folder; the page does not fill in the path used in
        // its place.
        QVERIFY(page.folderBox()->text().isEmpty());
        QCOMPARE(page.whenBox()->count(), 4);
        page.whenBox()->setCurrentIndex(page.whenBox()->findText("при выходе"));
        page.keepBox()->setValue(7);
        page.folderBox()->setText(m_folder);
        IniFile ini(Paths::settingsFile());
        page.save(ini);
        QVERIFY(ini.sync());
        const BackupSchedule::Config c = BackupSchedule::load(IniFile(Paths::settingsFile()));
        QCOMPARE(int(c.when), int(When::OnExit));
        QCOMPARE(c.keep, 7);
        QCOMPARE(c.effectiveFolder(), m_folder);
        // No password typed: none is written.
        QVERIFY(!IniFile(Paths::settingsFile()).exists("Backup", "password"));
    }

    // Under start-up protection the password is kept sealed by the vault's key: setting.ini
    // does not show it, the run that holds the key uses it, and one without the key fails
    // the backup with a reason instead of writing it open.
    void sealedPassword()
    {
        fresh();
        // The key must be held before encodePassword() is called, as the password is sealed with
        // it.
        VaultKey::adopt(*VaultKey::generate());
        const QString stored = BackupSettings::encodePassword("тайна 42");
        QVERIFY(stored.startsWith("sealed:"));
        QVERIFY(!stored.contains("тайна"));
        IniFile ini(Paths::settingsFile());
        BackupSchedule::save(ini, config(When::Daily));
        ini.writeString("Backup", "password", stored);
        QVERIFY(ini.sync());
        QCOMPARE(BackupSettings::automaticPassword(), std::optional<QString>("тайна 42"));

        AutoBackupRunner runner;
        // The source is a function, not a value, so the second atStart() meets the forgotten key
        // without being told of it.
        runner.setPasswordSource(&BackupSettings::automaticPassword);
        QSignalSpy done(&runner, &AutoBackupRunner::finished);
        runner.atStart();
        // Runs the event loop until finished arrives. Its first argument is the archive's path,
        // the second the error, empty on success.
        QVERIFY(done.wait(60000));
        QCOMPARE(done[0][1].toString(), QString());
        const QString archive = done[0][0].toString();
        const ZipCheck::Result r = ZipCheck::verify(archive, "тайна 42");
        QCOMPARE(r.error, QString());
        for (const ZipCheck::EntryInfo &e : r.entries)
            QVERIFY(e.encrypted);
        // A wrong password must be refused, or the check above would pass for an archive that any
        // password opens.
        QVERIFY(!ZipCheck::verify(archive, "другой").error.isEmpty());

        VaultKey::forget();
        QCOMPARE(BackupSettings::automaticPassword(), std::optional<QString>());
        // The first backup was made today, so a daily one is due again only on a later date;
        // without the step forward atStart() would have nothing to do.
        Clock::setFixed(QDateTime::currentDateTime().addDays(1));
        runner.atStart();
        // Checked with no wait: the refusal is signalled before atStart() returns, as no work is
        // begun without the password.
        QCOMPARE(done.size(), 2);
        QVERIFY(done[1][1].toString().contains("Пароль автоматических резервных копий"));
        QVERIFY(BackupSchedule::notice(config(When::Daily), Paths::dataFolder(), Clock::now())
                    .startsWith("Последняя автоматическая резервная копия не создана"));
        // Still the one encrypted archive; the refused run added nothing to the list.
        QCOMPARE(BackupSchedule::list(m_folder).size(), 1);
    }

    // The restore's list: newest first, with date, size and whether checked; a choice fills the path.
    void restoreList()
    {
        fresh();
        // addBackupList() is given no folder, so the settings on disk have to name it before the
        // dialog is built.
        IniFile ini(Paths::settingsFile());
        BackupSchedule::save(ini, config(When::Daily, 5));
        QVERIFY(ini.sync());
        const BackupSchedule::Config c = config(When::Daily, 5);
        QVERIFY(runAt(c, at("2027-01-01 09:00"), false).error.isEmpty());
        QVERIFY(runAt(c, at("2027-01-03 09:30"), false).error.isEmpty());
        QCOMPARE(BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), m_folder + "/вручную.zip"), QString());
        {
            QFile made(m_folder + "/вручную.zip");
            QVERIFY(made.open(QIODevice::ReadWrite));
            // A hand-made copy is dated by its file time. Noon on the 2nd puts it between the two
            // automatic ones, so the order shows that both kinds are sorted together.
            QVERIFY(made.setFileTime(at("2027-01-02 12:00"), QFileDevice::FileModificationTime));
        }
        QDialog dlg;
        auto *lay = new QVBoxLayout(&dlg);
        auto *path = new QLineEdit(&dlg);
        // Disabled at first, so that finding it enabled later shows the choice did it.
        path->setEnabled(false);
        QTreeWidget *list = ArchiveDialog::addBackupList(&dlg, lay, path);
        dlg.show();
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(0)->text(0), QString("03.01.2027 09:30"));
        QCOMPARE(list->topLevelItem(0)->text(2), QString("да"));
        QCOMPARE(list->topLevelItem(1)->text(0), QString("02.01.2027 12:00"));
        QCOMPARE(list->topLevelItem(1)->text(2), QString("нет (сделана вручную)"));
        QCOMPARE(list->topLevelItem(2)->text(0), QString("01.01.2027 09:00"));
        QVERIFY(!list->topLevelItem(0)->text(1).isEmpty());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(list->currentItem());
        QVERIFY(path->isEnabled());
        // Rows stand in the order of BackupSchedule::list(), so the row number finds the archive.
        // The test takes whichever row the key made current.
        QCOMPARE(path->text(),
                 QDir::toNativeSeparators(
                     BackupSchedule::list(m_folder)[list->indexOfTopLevelItem(list->currentItem())].path));
    }

    // The backup of the start runs on its own thread: typing reaches the window while it is
    // held in the middle of its work.
    void windowAnswersMeanwhile()
    {
        fresh();
        IniFile ini(Paths::settingsFile());
        BackupSchedule::save(ini, config(When::Daily));
        QVERIFY(ini.sync());
        // Both start at zero: inside tells this thread that the backup has reached its check, and
        // goOn keeps it there until the typing is done.
        QSemaphore inside, goOn;
        AutoBackupRunner runner;
        // Set before atStart(), and called on the backup's thread. On the window's thread
        // acquire() would block the test itself, and atStart() would never return.
        runner.setStage([&](const char *s, int) {
            if (qstrcmp(s, "check") == 0) {
                inside.release();
                goOn.acquire();
            }
        });
        QSignalSpy done(&runner, &AutoBackupRunner::finished);
        QLineEdit edit;
        edit.show();
        // Keys are sent only once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        runner.atStart();
        QVERIFY(runner.running());
        QVERIFY(inside.tryAcquire(1, 60000));
        QTest::keyClicks(&edit, "typing");
        QCoreApplication::processEvents();
        QCOMPARE(edit.text(), QString("typing"));
        // Still held, so the text arrived during the backup and not after it.
        QVERIFY(runner.running());
        goOn.release();
        QVERIFY(done.wait(60000));
        QCOMPARE(done[0][1].toString(), QString());
        QVERIFY(QFileInfo(done[0][0].toString()).fileName().startsWith("auto-"));
    }
};

int main(int argc, char **argv)
{
    // Looked for before Qt Test sees the arguments, as it would reject "--child". The child shows
    // no window, so QCoreApplication is enough.
    if (argc > 1 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        // Drops the program's name and "--child", leaving the stage as the first argument.
        return child(app.arguments().mid(2));
    }
    QApplication app(argc, argv);
    TestAutoBackup t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_autobackup.moc"
