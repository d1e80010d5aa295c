/*
 * Drives the Backup and Restore dialogs through their own buttons and boxes, then checks the
 * messages shown, the archive written and the state of the database. For each test, init() opens a
 * fresh database, an empty archive folder and a set of main pages, and cleanup() drops them. The
 * file chooser and the message boxes are seams: paths and answers are queued before the click that
 * uses them, and the texts are read back from a log. A typical restore test makes an archive with
 * backupTo() or archiveOf(), takes a dump, runs restoreFrom() and compares a second dump with the
 * first.
 */
#include "backup/backup.h"
#include "backup/getpassword.h"
#include "backup/restore.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/installer.h"
#include "store/recordid.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/page.h"
#include "ui/settings.h"

#include "backupfixture.h"
#include "promptdriver.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <unistd.h>

using namespace Fixture;

namespace {
// Tests compare these texts in full, so the trailing blanks and the double space inside kReplace
// count: a dialog text that differs by one space fails.
const QString kNoPath = "Не выбран путь и имя файла резервной копии. Нажмите кнопку выбора пути, выберите каталог "
                        "размещения копии и укажите имя файла ";
const QString kNoPassword = "Вы не ввели пароль, хотя отметили опцию защиты резервной копии паролем. ";
const QString kReplace
    = "Файл с таким именем уже существует и будет заменён файлом  новой резервной копии БД. Продолжить?";
const QString kBackupDone = "Резервное копирование базы данных программы успешно завершено.";
const QString kNothingUnpacked = "Восстановить базу данных не удалось, возможно, Вы ввели неправильный пароль или "
                                 "отказались от его ввода для защищённой паролем резервной копии.";
const QString kOutdated = "Восстановление данных невозможно! Данная резервная копия устаревшей версии программы или "
                          "данный архив не является резервной копией. ";
}

class TestBackupUi : public QObject
{
    Q_OBJECT
    std::unique_ptr<DataBase> m_db;
    // Supplies the window a Restore can be parented to, and the pages whose enabled state and
    // status text the restore tests check.
    std::unique_ptr<MainPages> m_main;
    QString m_dir; // where archives go

    // Holds the box texts in the order they appeared. The tests pair shown()[i] with
    // Msg::Seam::log()[i].title, so both must list the same boxes.
    QStringList shown() const { return TestSupport::shownTexts(); }

    // Creates missing parent folders and overwrites a file already there. A failed QVERIFY marks
    // the test as failed but returns only from this helper; the calling test goes on.
    static void writeFile(const QString &f, const QByteArray &b)
    {
        QDir().mkpath(QFileInfo(f).absolutePath());
        QFile file(f);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(b);
    }
    // A file that cannot be opened gives an empty array, just as an empty file does. A
    // before/after comparison therefore proves something only if the first reading is known to
    // hold data.
    static QByteArray readAll(const QString &f)
    {
        QFile file(f);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs the Backup dialog to path (chosen through the file chooser).
    void backupTo(const QString &path, const QString &password = {})
    {
        Backup dlg(*m_db);
        dlg.show();
        // The chooser takes its path from the queue while the click on "choose" is being handled,
        // so the path has to be queued first.
        FileDialog::Seam::queue(path);
        dlg.findChild<QToolButton *>("choose")->click();
        // An empty password means an unprotected backup. Protection ticked with no password cannot
        // be reached through this helper; backupRefusesBeforeTouchingAnything() works the dialog
        // itself for that.
        if (!password.isEmpty()) {
            dlg.protectBox()->click();
            dlg.passwordBox()->setText(password);
        }
        // The click returns only when the backup has ended, so callers can read the log and the
        // archive straight after this helper.
        dlg.findChild<QPushButton *>("run")->click();
    }
    // Runs the Restore dialog on path.
    void restoreFrom(const QString &path, Restore *given = nullptr)
    {
        // Without a given dialog a temporary one is used and destroyed on return. Tests that watch
        // the restored signal or look at the dialog after the run pass in their own.
        std::unique_ptr<Restore> own;
        Restore *dlg = given;
        if (!dlg) {
            own = std::make_unique<Restore>(*m_db);
            dlg = own.get();
        }
        dlg->show();
        FileDialog::Seam::queue(path);
        dlg->findChild<QToolButton *>("choose")->click();
        dlg->findChild<QPushButton *>("run")->click();
    }
    void verifyOpen()
    {
        // The message names the dataset that is not open. As in writeFile(), a failure here ends
        // only the helper, not the calling test.
        for (const QString &n : DataBase::openOrder())
            QVERIFY2(m_db->dataset(n)->isOpen(), qPrintable(n));
    }
    // An archive in the current format from a fresh backup database with one row, then changed.
    QString archiveOf(const QString &version, const QString &dbDamage = {}, bool withDb = true)
    {
        // The source folder is removed first, so a second call starts from a new database and not
        // from one already altered by an earlier dbDamage.
        const QString folder = m_dir + "/src";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        Installer::createDatabase(folder + "/database.abs");
        // dbDamage is SQL run after the INSERT on this separate file, so it changes what goes into
        // the archive and not m_db. The name 'из копии' lets a test recognise a row that came from
        // the archive.
        execFile(folder + "/database.abs", "INSERT INTO Passwd (Name) VALUES ('из копии');" + dbDamage);
        QList<ZipItem> items;
        if (withDb)
            items << ZipItem{"database.abs", readAll(folder + "/database.abs")};
        // A null version leaves verdb.dat out altogether, which is how the "noversion" case is
        // made. Otherwise the entry ends in CR LF, and the "unknown version" case expects
        // "(7.1.0)" in its message, so the line end must have been stripped on reading.
        if (!version.isNull())
            items << ZipItem{"verdb.dat", version.toUtf8() + "\r\n"};
        const QString zip = m_dir + "/made.zip";
        makeZip(zip, items);
        return zip;
    }

private slots:
    void initTestCase()
    {
        // Has to come before the first dialog is used, or a real chooser or message box would wait
        // for a user. autoClose stays on for the whole run: it makes a Restore dialog close after
        // success, while after a refusal the tests expect it to stay open.
        TestSupport::enableSeams();
        Settings::current().autoClose = true;
    }
    void init()
    {
        // Tests count log entries without clearing the log first, so it has to be empty once
        // init() is done. A test that makes a backup before its restore calls Msg::Seam::clear()
        // in between.
        m_db = openFreshData(QDateTime(QDate(2026, 6, 15), QTime(10, 0, 0, 5)));
        m_dir = emptyArchiveFolder();
        m_main = std::make_unique<MainPages>();
    }
    void cleanup()
    {
        // Teardown goes in the reverse order of init(), so the pages are gone before the database.
        m_main.reset();
        m_db.reset();
        Clock::reset();
    }

    void backupRefusesBeforeTouchingAnything_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password"); // "-": protection not ticked
        QTest::addColumn<QString>("message");
        QTest::newRow("no path") << ""
                                 << "-" << kNoPath;
        // A path made only of blanks counts as no path. The password is filled in here, so nothing
        // but the path can be the cause of the refusal.
        QTest::newRow("blank path") << "   "
                                    << "secret" << kNoPath;
        // Qt Test builds the rows before init() runs, when m_dir is not yet set for this test. "@"
        // stands for it and is replaced in the test body.
        QTest::newRow("protected without password") << "@/x.zip"
                                                    << "" << kNoPassword;
    }
    void backupRefusesBeforeTouchingAnything()
    {
        QFETCH(QString, path);
        QFETCH(QString, password);
        QFETCH(QString, message);
        path.replace("@", m_dir);
        Backup dlg(*m_db);
        dlg.show();
        dlg.pathBox()->setText(path);
        // "-" leaves the box unticked, whereas an empty string ticks it and leaves the password
        // empty, which is the case that must give kNoPassword.
        if (password != "-") {
            dlg.protectBox()->click();
            dlg.passwordBox()->setText(password);
        }
        // Counts how often the datasets are closed and opened again. A successful backup gives one
        // signal, see roundTrip(); zero shows that the refusal came before the database was let
        // go.
        QSignalSpy reopened(m_db.get(), &DataBase::datasetsReopened);
        dlg.findChild<QPushButton *>("run")->click();
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QCOMPARE(Msg::Seam::log()[0].text, message);
        QCOMPARE(reopened.count(), 0);
        QVERIFY(m_db->isConnected());
        verifyOpen();
        QCOMPARE(QDir(m_dir).entryList(QDir::Files), QStringList{});
        QVERIFY(dlg.isVisible());
    }

    // An archive path among the files of the Data folder is refused before anything is
    // touched: it could replace the database itself.
    void archiveInsideTheDataFolderRefused_data()
    {
        QTest::addColumn<QString>("name"); // relative to the Data folder
        QTest::newRow("the database") << "database.abs";
        QTest::newRow("the version file") << "verdb.dat";
        QTest::newRow("new file") << "copy.zip";
        QTest::newRow("new sub-folder") << "sub/copy.zip";
        // Leaves the folder and comes back in, so the path resolves to copy.zip in the data
        // folder, provided that folder is itself named Data.
        QTest::newRow("through ..") << "../Data/copy.zip";
    }
    void archiveInsideTheDataFolderRefused()
    {
        QFETCH(QString, name);
        const QString path = Paths::dataSubFolder() + "/" + name;
        // Some rows name a file that may already be there and others a new one. Comparing with the
        // earlier state covers both: nothing may be created and nothing removed.
        const bool existed = QFileInfo::exists(path);
        // The contents are compared byte for byte as well, since a replaced database would still
        // exist under the same name.
        const QByteArray db = readAll(Paths::databaseFile());
        const QByteArray ver = readAll(Paths::dataSubFolder() + "/verdb.dat");
        QSignalSpy reopened(m_db.get(), &DataBase::datasetsReopened);
        Backup dlg(*m_db);
        dlg.show();
        dlg.pathBox()->setText(path);
        dlg.findChild<QPushButton *>("run")->click();
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QVERIFY2(shown()[0].startsWith("Файл резервной копии не может находиться в папке данных программы"),
                 qPrintable(shown()[0]));
        QCOMPARE(reopened.count(), 0);
        verifyOpen();
        QCOMPARE(readAll(Paths::databaseFile()), db);
        QCOMPARE(readAll(Paths::dataSubFolder() + "/verdb.dat"), ver);
        QCOMPARE(QFileInfo::exists(path), existed);
        QVERIFY(dlg.isVisible());
    }

    void passwordBoxFollowsTheCheckBox()
    {
        Backup dlg(*m_db);
        dlg.show();
        QVERIFY(!dlg.passwordBox()->isEnabled());
        QCOMPARE(dlg.passwordBox()->echoMode(), QLineEdit::Password);
        dlg.protectBox()->click();
        QVERIFY(dlg.passwordBox()->isEnabled());
        dlg.passwordBox()->setText("abc");
        dlg.pathBox()->setText("x");
        dlg.protectBox()->click();
        QVERIFY(!dlg.passwordBox()->isEnabled());
        // Ticked a third time so that the dialog is hidden with a path entered and protection on.
        // Had it been left unticked, the check after reopening could not tell a reset from an
        // untouched box.
        dlg.protectBox()->click();
        // Opening again starts from empty boxes.
        dlg.hide();
        dlg.show();
        QCOMPARE(dlg.pathBox()->text(), QString());
        QCOMPARE(dlg.passwordBox()->text(), QString());
        QVERIFY(!dlg.protectBox()->isChecked());
        QVERIFY(!dlg.passwordBox()->isEnabled());
    }

    // The password box follows the box's state however it changes, not only a mouse click.
    void passwordBoxFollowsTheState_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("accessibility toggle") << "accessible";
        QTest::newRow("space key") << "key";
        QTest::newRow("set by code") << "code";
    }
    void passwordBoxFollowsTheState()
    {
        QFETCH(QString, how);
        Backup dlg(*m_db);
        dlg.show();
        QVERIFY(!dlg.passwordBox()->isEnabled());
        // Starting from an unticked box, each route is used twice. The toggle and the space key
        // only flip the state, so "on" is what they should arrive at; only the "code" route sets
        // it directly.
        for (bool on : {true, false}) {
            if (how == "accessible") {
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(dlg.protectBox());
                QVERIFY(a && a->actionInterface());
                QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
                a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            } else if (how == "key") {
                dlg.protectBox()->setFocus();
                QTest::keyClick(dlg.protectBox(), Qt::Key_Space);
            } else {
                dlg.protectBox()->setChecked(on);
            }
            // Polls because a route may change the state with a delay. The next check does not
            // wait: the password box has to follow in the same step as the tick.
            QTRY_COMPARE(dlg.protectBox()->isChecked(), on);
            QCOMPARE(dlg.passwordBox()->isEnabled(), on);
        }
    }

    // A folder is no file to replace: refused at once, never asked about.
    void folderAsPathRefused()
    {
        // The name ends in .zip, so only the kind of the entry, not its name, can give it away as
        // a folder.
        QDir().mkpath(m_dir + "/folder.zip");
        Backup dlg(*m_db);
        dlg.show();
        dlg.pathBox()->setText(m_dir + "/folder.zip");
        dlg.findChild<QPushButton *>("run")->click();
        // Comparing the whole list also proves that the question about replacing a file was not
        // asked, since it would be a second entry.
        QCOMPARE(shown(),
                 QStringList{QString("Путь %1 указывает на папку, а не на файл. Укажите имя файла резервной копии.")
                                 .arg(QDir::toNativeSeparators(m_dir + "/folder.zip"))});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QVERIFY(QFileInfo(m_dir + "/folder.zip").isDir());
        QCOMPARE(QDir(m_dir + "/folder.zip").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
        verifyOpen();
    }

    // Failures of the archive step are told in Russian, the system's reason included.
    void backupFailuresInRussian_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "missing"
                                        << "папка @/no/such не существует";
        QTest::newRow("folder without write access") << "readonly"
                                                     << "временный файл не удалось создать: нет прав доступа";
    }
    void backupFailuresInRussian()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QString folder = m_dir + "/no/such";
        if (kind == "readonly") {
            // Permission bits do not stop the super-user, so the write would succeed and the
            // expected failure would never come.
            if (::geteuid() == 0)
                QSKIP("the super-user writes into any folder");
            folder = m_dir + "/locked";
            QDir().mkpath(folder);
            // Read and execute without write lets the folder be entered and listed while no file
            // can be created in it.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        }
        Backup dlg(*m_db);
        dlg.show();
        dlg.pathBox()->setText(folder + "/x.zip");
        dlg.findChild<QPushButton *>("run")->click();
        // Write access is given back before the checks, because a failing QCOMPARE returns at once
        // and would leave a locked folder that is hard to clean up. In the "missing" case there is
        // no folder and the call has no effect.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        reason.replace("@", m_dir);
        QCOMPARE(
            shown(),
            QStringList{QString("Резервное копирование базы данных программы не выполнено. Не удалось записать файл "
                                "%1 (%2).")
                            .arg(folder + "/x.zip", reason)});
        // Hidden files are listed too, so a temporary file left by the failed attempt would show.
        // A folder that does not exist also gives an empty list.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        verifyOpen();
    }

    // Closing the dialog while the copy runs cancels it; the rest of the program waits meanwhile.
    void restoreCancelledByClosing()
    {
        populate(*m_db);
        backupTo(m_dir + "/b.zip");
        // Makes the database differ from the archive. Without this, a restore that went through in
        // spite of the cancel could leave the same rows and pass unnoticed.
        m_db->exec("DELETE FROM Passwd");
        const Dump before = dump(*m_db);
        Msg::Seam::clear();
        Restore dlg(*m_db, m_main->window.get()); // a child window of the main one, as in the program
        bool mainWaited = false;
        // Queued before the restore starts and fired by the event processing inside the running
        // copy, since the click on "run" does not return until it ends. Should it fire at another
        // time, isRunning() is false and mainWaited stays false. With &dlg as context the call is
        // dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dlg, [&] {
            mainWaited = dlg.isRunning() && dlg.isEnabled() && dlg.findChild<QPushButton *>("exit")->isEnabled();
            for (Page *p : m_main->pages)
                mainWaited = mainWaited && !p->isEnabled();
            dlg.reject();
        });
        restoreFrom(m_dir + "/b.zip", &dlg);
        QVERIFY(mainWaited);
        QCOMPARE(
            shown(),
            (QStringList{kQuestion,
                         "Восстановление данных не выполнено: восстановление прервано пользователем. " + kUnchanged}));
        QCOMPARE(dump(*m_db), before);
        verifyOpen();
        // While the copy runs, reject() only asks it to stop, so the dialog is still there
        // afterwards. The second reject() below finds nothing running and closes it.
        QVERIFY(dlg.isVisible());
        for (Page *p : m_main->pages)
            QVERIFY(p->isEnabled());
        QCOMPARE(QDir(Paths::importFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{});
        // Not running any more, closing closes.
        dlg.reject();
        QVERIFY(!dlg.isVisible());
    }

    void existingFileAndNoLeavesItAlone()
    {
        const QString zip = m_dir + "/old.zip";
        writeFile(zip, "old backup");
        // Only a No needs queueing: the restore question in roundTrip() gets no queued answer and
        // the restore goes ahead. The answer must be in the queue before backupTo() clicks "run".
        Msg::Seam::queue(Msg::Answer::No);
        backupTo(zip);
        QCOMPARE(shown(), QStringList{kReplace});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Подтверждение"));
        QCOMPARE(readAll(zip), QByteArray("old backup"));
        verifyOpen();
    }

    void failedArchiveIsReportedAndDataReopened()
    {
        // Gives the dataset a statement of its own with a bound value. After the failed backup it
        // must be open again on this statement and not on a default one.
        m_db->dataset("Recs")->setStatement("Select* From Recs Where `Exec` = ? Order By Data, Times", {1});
        m_db->dataset("Recs")->reopen();
        Backup dlg(*m_db);
        dlg.show();
        dlg.pathBox()->setText(m_dir + "/no/such/folder/x.zip");
        dlg.findChild<QPushButton *>("run")->click();
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QVERIFY2(
            shown()[0].startsWith("Резервное копирование базы данных программы не выполнено. Не удалось записать файл"),
            qPrintable(shown()[0]));
        QVERIFY(!shown().contains(kBackupDone));
        verifyOpen();
        QCOMPARE(m_db->dataset("Recs")->statement(),
                 QString("Select* From Recs Where `Exec` = ? Order By Data, Times"));
        QVERIFY(dlg.isVisible());
    }

    // Backup, changes, restore: every copied field of every table comes back, with new keys.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repack"); // "traditional": re-encrypt the archive that way
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("prompts");
        QTest::newRow("plain") << ""
                               << "" << QStringList{} << 0;
        QTest::newRow("protected") << "Пароль-1"
                                   << "" << QStringList{"Пароль-1"} << 1;
        // The first answer differs from the password only in the case of its first letter, so
        // passwords must be compared case-sensitively. The second prompt then gets the right one.
        QTest::newRow("protected, wrong first") << "Пароль-1"
                                                << "" << QStringList{"пароль-1", "Пароль-1"} << 2;
        QTest::newRow("traditional encryption") << "Пароль-1"
                                                << "traditional" << QStringList{"Пароль-1"} << 1;
        QTest::newRow("Info-ZIP archive") << "Parol-1"
                                          << "infozip" << QStringList{"Parol-1"} << 1;
    }
    void roundTrip()
    {
        QFETCH(QString, password);
        QFETCH(QString, repack);
        QFETCH(QStringList, answers);
        QFETCH(int, prompts);
        populate(*m_db);
        // A file other than the database, in a sub-folder, shows that the backup takes in the data
        // folder's tree and stores names relative to it: the entry is expected as
        // notes/readme.txt.
        writeFile(Paths::dataSubFolder() + "/notes/readme.txt", "часть данных");
        const Dump before = dump(*m_db);
        // This filter leaves one row. If the backup reopened the dataset on another statement, the
        // rowCount() check further down would be the one to notice.
        m_db->dataset("ABook")->setStatement("Select * From ABook Where IDVlad = ? Order By Name", {"t1"});
        m_db->dataset("ABook")->reopen();

        const QString zip = m_dir + "/backup"; // the chooser's default extension is added
        QSignalSpy reopened(m_db.get(), &DataBase::datasetsReopened);
        backupTo(zip, password);
        QCOMPARE(shown(), QStringList{kBackupDone});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Сообщение"));
        QCOMPARE(reopened.count(), 1);
        verifyOpen();
        QCOMPARE(m_db->dataset("ABook")->rowCount(), 1); // reopened on its own statement
        const QString file = zip + ".zip";
        QCOMPARE(zipNames(file), (QStringList{"database.abs", "notes/readme.txt", "verdb.dat"}));
        for (const ZipInfo &i : zipEntries(file)) {
            // The compression method is pinned for the database entry alone, but the encryption is
            // checked for each entry: AES-256 with a password, none without.
            if (i.name == "database.abs")
                QCOMPARE(i.compression, int(ZIP_CM_DEFLATE));
            QCOMPARE(i.encryption, password.isEmpty() ? int(ZIP_EM_NONE) : int(ZIP_EM_AES_256));
        }
        // The arguments are evaluated before the call, so all entries have been read into memory
        // by the time makeZip() writes over the same file.
        if (repack == "traditional")
            QVERIFY(makeZip(file, zipRead(file, password), password, ZIP_EM_TRAD_PKWARE));
        if (repack == "infozip") {
            // The same files packed by Info-ZIP with its traditional encryption.
            const QString tool = QStandardPaths::findExecutable("zip");
            if (tool.isEmpty())
                QSKIP("Info-ZIP zip is not installed");
            const QString tree = m_dir + "/tree";
            for (const ZipItem &i : zipRead(file, password))
                writeFile(tree + "/" + i.name, i.data);
            // zip adds to an archive that already exists, so the AES one has to go first or its
            // entries could be mixed with the new ones.
            QFile::remove(file);
            QProcess p;
            // Packing "." from inside the tree keeps the entry names relative, as they are in the
            // program's own archive.
            p.setWorkingDirectory(tree);
            p.start(tool, {"-q", "-r", "-P", password, file, "."});
            QVERIFY(p.waitForFinished());
            QCOMPARE(p.exitCode(), 0);
            QCOMPARE(zipEntries(file).value(0).encryption, int(ZIP_EM_TRAD_PKWARE));
        }

        // Changes made after the backup, which the restore undoes.
        m_db->exec("DELETE FROM Passwd");
        m_db->exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES ('2026-06-20', "
                   "'10:00:00', 'после копии', 0, '001', 0, '5')");
        m_db->exec("UPDATE ABook SET Name = 'изменено'");
        // The highest key of each table just before the restore. Restored rows must all be
        // numbered above it: if the highest was 5, the lowest key afterwards has to be 6 or more.
        QMap<QString, qint64> keysBefore;
        for (const QString &t : copiedFields().keys())
            keysBefore[t] = maxKey(*m_db, t);
        // A leftover in the working folder that is no part of the archive. The restore has to
        // clear it, as the check for an empty folder near the end shows.
        writeFile(Paths::importFolder() + "/stale.txt", "left from before");

        Msg::Seam::clear();
        // Must exist before restoreFrom(), because the password prompts appear while that call is
        // still running and nothing else would answer them.
        PromptDriver driver(answers);
        Restore dlg(*m_db);
        QSignalSpy restored(&dlg, &Restore::restored);
        restoreFrom(file, &dlg);
        QCOMPARE(driver.shown, prompts);
        QCOMPARE(shown(), (QStringList{kQuestion, kRestoreDone}));
        QCOMPARE(Msg::Seam::log()[1].title, QString("Сообщение"));
        QCOMPARE(restored.count(), 1);

        const Dump after = dump(*m_db);
        const Dump expected = expectedAfterRestore(before, RecordId::make(Clock::now()));
        for (const QString &t : copiedFields().keys())
            QCOMPARE(after[t], expected[t]);
        QCOMPARE(after["ILinks"].size(), 2);
        QCOMPARE(after["Recs"].size(), 3);
        QCOMPARE(after["ABook"][0][2].toByteArray(), photo());
        // Keys are given anew by the database.
        for (const QString &t : copiedFields().keys()) {
            QSqlQuery q = m_db->exec("SELECT min(" + keyFields()[t] + ") FROM " + t);
            q.next();
            // min() over an empty table is NULL, so a table with no rows has no key to check and
            // is skipped.
            if (!q.value(0).isNull())
                QVERIFY2(q.value(0).toLongLong() > keysBefore[t], qPrintable(t));
        }
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Control").toInt(), 4);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM MessType").toInt(), 5);
        verifyOpen();
        QCOMPARE(m_db->dataset("Pass")->rowCount(), 2);
        QCOMPARE(QDir(Paths::importFolder()).entryList(QDir::Files), QStringList{});
        // After a refused restore all pages still read "Выборка", see
        // refusedArchivesChangeNothing(). The changed text on pages up to number 3 therefore shows
        // that they reacted to the finished restore.
        for (Page *p : m_main->pages)
            QCOMPARE(p->statusText(), QString(p->number() <= 3 ? "Все записи" : "Выборка"));
        QCOMPARE(dlg.progressBar()->value(), 0);
        QVERIFY(!dlg.isVisible()); // "auto" is on
    }

    void wrongPasswordsLeaveTheDatabase_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("prompts");
        // The right password waits as a fourth answer. If the program asked once more, the restore
        // would succeed and both the prompt count and the dump would differ.
        QTest::newRow("three wrong") << QStringList{"1", "2", "3", "secret"} << 3;
        QTest::newRow("prompt closed") << QStringList{"<close>", "secret"} << 1;
    }
    void wrongPasswordsLeaveTheDatabase()
    {
        QFETCH(QStringList, answers);
        QFETCH(int, prompts);
        // The backup is taken before populate(), so the archive and the database hold different
        // data and an unwanted restore would show in the dump.
        backupTo(m_dir + "/p.zip", "secret");
        populate(*m_db);
        const Dump before = dump(*m_db);
        Msg::Seam::clear();
        PromptDriver driver(answers);
        restoreFrom(m_dir + "/p.zip");
        QCOMPARE(driver.shown, prompts);
        // What the password box held each time it was shown: empty at first, then the previous
        // answer. Three prompts give "", "1", "2"; with one prompt mid(0, 0) is empty and only ""
        // remains.
        QCOMPARE(driver.boxTexts, QStringList{""} + answers.mid(0, prompts - 1));
        QCOMPARE(shown(), (QStringList{kQuestion, kNothingUnpacked}));
        QCOMPARE(Msg::Seam::log()[1].title, QString("Ошибочное действие"));
        QCOMPARE(dump(*m_db), before);
        verifyOpen();
    }

    void refusedArchivesChangeNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // the error shown, or its beginning when it ends in "*"
        QTest::newRow("missing file") << "missing" << kNothingUnpacked;
        QTest::newRow("not a zip") << "foreign" << kNothingUnpacked;
        QTest::newRow("no verdb.dat") << "noversion" << kOutdated;
        QTest::newRow("version 5") << "5.0.3" << kOutdated;
        // A kind that the test body does not know by name is taken as the version to write into
        // verdb.dat. This archive claims an earlier format but holds only database.abs, so its
        // first table cannot be opened.
        QTest::newRow("earlier format without its tables") << "6.3.12"
                                                           << "Не удалось открыть таблицу RecType.db прежней версии*";
        QTest::newRow("unknown version")
            << "7.1.0"
            << "Восстановление данных невозможно! Резервная копия создана неизвестной версией "
               "программы (7.1.0). "
                + kUnchanged;
        QTest::newRow("table missing")
            << "notable"
            << "Восстановление данных не выполнено: в базе данных резервной копии нет таблицы "
               "FLinks*";
        QTest::newRow("no database in it") << "nodb"
                                           << "Восстановление данных не выполнено: в резервной копии нет файла*";
        QTest::newRow("../ entry") << "escape"
                                   << "Восстановление данных невозможно! Архив содержит файл «../escaped.txt» с "
                                      "недопустимым именем (абсолютный путь, переход \"..\" или ссылка). "
                + kUnchanged;
    }
    void refusedArchivesChangeNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QString zip;
        if (kind == "missing") {
            zip = m_dir + "/none.zip";
        } else if (kind == "foreign") {
            zip = m_dir + "/foreign.zip";
            writeFile(zip, QByteArray("no archive ").repeated(100));
        } else if (kind == "noversion") {
            zip = archiveOf(QString());
        } else if (kind == "notable") {
            zip = archiveOf("7.0.1", "DROP TABLE FLinks;");
        } else if (kind == "nodb") {
            zip = archiveOf("7.0.1", {}, false);
        } else if (kind == "escape") {
            zip = m_dir + "/escape.zip";
            // verdb.dat names the version that other tests restore without trouble, which leaves
            // the entry name as the reason for the refusal.
            makeZip(zip, {{"verdb.dat", "7.0.1"}, {"../escaped.txt", "x"}});
        } else {
            zip = archiveOf(kind);
        }
        populate(*m_db);
        const Dump before = dump(*m_db);
        Restore dlg(*m_db);
        QSignalSpy restored(&dlg, &Restore::restored);
        restoreFrom(zip, &dlg);
        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown()[0], kQuestion);
        QCOMPARE(Msg::Seam::log()[1].title, QString("Ошибочное действие"));
        // The part before "*" has to match from the start; the middle, such as a system reason, is
        // left open. The text must still end with kUnchanged, so the user is told that no data was
        // altered.
        if (message.endsWith('*')) {
            QVERIFY2(shown()[1].startsWith(message.chopped(1)), qPrintable(shown()[1]));
            QVERIFY(shown()[1].endsWith(kUnchanged));
        } else {
            QCOMPARE(shown()[1], message);
        }
        QCOMPARE(dump(*m_db), before);
        QCOMPARE(restored.count(), 0);
        verifyOpen();
        // Looks one level up, where "../escaped.txt" would land if it were unpacked in a folder
        // directly below the data folder.
        QVERIFY(!QFileInfo::exists(Paths::dataFolder() + "/escaped.txt"));
        QVERIFY(dlg.isVisible());
        for (Page *p : m_main->pages)
            QCOMPARE(p->statusText(), QString("Выборка"));
    }

    // The copy is committed before the overdue rule runs: a failing rule is reported on its
    // own and the restore still completes, never as "unchanged".
    void failingOverdueRuleDoesNotUndoTheRestore()
    {
        // The record is dated 1 January 2026, well before the test's date of 15 June, and has Exec
        // 1, so the overdue rule will want to change it.
        const QString zip = archiveOf("7.0.1",
                                      "INSERT INTO Recs (Data, RecText, Exec, IDVlad, IDKey) VALUES "
                                      "('2026-01-01', 'в работе', 1, '001', '7');");
        // The trigger is made in the live database and fires only on an UPDATE of Exec. The copied
        // rows can still be inserted, and it is the rule's later update that fails with this text.
        m_db->exec("CREATE TRIGGER no_overdue BEFORE UPDATE OF Exec ON Recs BEGIN SELECT RAISE(ABORT, 'правило "
                   "запрещено'); END");
        Restore dlg(*m_db);
        QSignalSpy restored(&dlg, &Restore::restored);
        restoreFrom(zip, &dlg);
        QCOMPARE(shown().size(), 3);
        QCOMPARE(shown()[0], kQuestion);
        QVERIFY2(shown()[1].contains("правило запрещено"), qPrintable(shown()[1]));
        QVERIFY(!shown()[1].contains(kUnchanged));
        QCOMPARE(Msg::Seam::log()[1].title, QString("Ошибочное действие"));
        QCOMPARE(shown()[2], kRestoreDone);
        QCOMPARE(restored.count(), 1);
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Passwd WHERE Name = 'из копии'").toInt(), 1);
        // Still 1, the value from the archive: the aborted update left the row as it was copied.
        QCOMPARE(m_db->scalar("SELECT Exec FROM Recs WHERE RecText = 'в работе'").toInt(), 1);
        QCOMPARE(QDir(Paths::importFolder()).entryList(QDir::Files), QStringList{});
        verifyOpen();
    }

    // A backup kept in the working folder is restored and still there afterwards.
    void backupInTheWorkingFolderSurvivesTheRestore()
    {
        populate(*m_db);
        // A restore normally clears this folder, as roundTrip() shows with stale.txt, so the
        // archive being restored has to be spared from the clearing.
        const QString zip = Paths::importFolder() + "/kept.zip";
        backupTo(zip);
        const QByteArray bytes = readAll(zip);
        // readAll() gives an empty array for a missing file. Without this check, two failed
        // readings would compare equal at the end.
        QVERIFY(!bytes.isEmpty());
        m_db->exec("DELETE FROM Passwd");
        Msg::Seam::clear();
        restoreFrom(zip);
        QCOMPARE(shown(), (QStringList{kQuestion, kRestoreDone}));
        QCOMPARE(m_db->scalar("SELECT count(*) FROM Passwd").toInt(), 2);
        QCOMPARE(readAll(zip), bytes);
        QCOMPARE(QDir(Paths::importFolder()).entryList(QDir::Files), QStringList{"kept.zip"});
    }

    void restoreDialogChecks()
    {
        Restore dlg(*m_db);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QString("Восстановление  данных из резервной копии"));
        // The path box starts disabled and is expected to be enabled once a file has been chosen,
        // see the check after restoreFrom() below.
        QVERIFY(!dlg.pathBox()->isEnabled());
        QVERIFY(!dlg.isModal());
        dlg.findChild<QPushButton *>("run")->click();
        // With no path the run ends at this message, and the question whether to restore is never
        // reached.
        QCOMPARE(shown(), QStringList{kNoPath});
        // A No to the question stops before the working folder is touched.
        writeFile(Paths::importFolder() + "/stale.txt", "x");
        Msg::Seam::clear();
        populate(*m_db);
        const Dump before = dump(*m_db);
        backupTo(m_dir + "/b.zip");
        Msg::Seam::clear();
        Msg::Seam::queue(Msg::Answer::No);
        restoreFrom(m_dir + "/b.zip", &dlg);
        QVERIFY(dlg.pathBox()->isEnabled());
        QCOMPARE(shown(), QStringList{kQuestion});
        QVERIFY(QFileInfo::exists(Paths::importFolder() + "/stale.txt"));
        QCOMPARE(dump(*m_db), before);
        // Opening again empties the path box.
        dlg.hide();
        dlg.show();
        QCOMPARE(dlg.pathBox()->text(), QString());
    }
};

QTEST_MAIN(TestBackupUi)
#include "tst_backupui.moc"
