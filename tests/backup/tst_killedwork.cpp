// A backup or a restore killed at several points: the next start leaves nothing behind and
// the database is whole, with either the old or the new rows.
#include "backup/backupjob.h"
#include "backup/leftovers.h"
#include "backup/restorecopy.h"
#include "backup/ziparchive.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include "backupfixture.h"

#include <QDirIterator>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <cstdio>

using namespace Fixture;

namespace {
// The child: does the work and stops for good at the first progress report of the given
// phase reaching pct, after telling the parent, which then kills it.
int child(const QStringList &args)
{
    // The order is fixed by the parent's p.start: work, phase, percent, archive. With "backup zip
    // 40 /x/copy.zip" the child stops at the first zip report of 40 or more.
    const QString work = args.value(0), phase = args.value(1), archive = args.value(3);
    const int pct = args.value(2).toInt();
    // Each callback is bound to one phase, so a restore asked to stop in "copy" runs through its
    // "unpack" reports untouched. The inner lambda captures by copy because it outlives the call
    // that made it. The test is p >= pct, since reports may skip the exact number.
    auto stopAt = [&](const QString &at) {
        return [=](int p) {
            if (at == phase && p >= pct) {
                std::printf("AT %s %d\n", qPrintable(at), p);
                // Output to a pipe is buffered, and the loop below never returns. Without the
                // flush the line would stay in this process and the parent would wait for it in
                // vain.
                std::fflush(stdout);
                for (;;)
                    QThread::sleep(1);
            }
        };
    };
    try {
        if (work == "backup") {
            const QString err
                = BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), archive, "пароль", stopAt("zip"));
            // Coming back at all means the stop was not reached. The parent then finds no "AT "
            // line and fails, whatever the exit code.
            return err.isEmpty() ? 0 : 2;
        }
        // The restore is announced before the first file is unpacked and ended only after the
        // import folder is cleared, so both stop phases, "unpack" and "copy", fall between the two
        // calls.
        Leftovers::beginRestore(Paths::dataFolder(), archive);
        ZipArchive::ExtractOptions o;
        o.progress = stopAt("unpack");
        o.prompt = [](QString &pw) {
            pw = "пароль";
            return true;
        };
        if (ZipArchive::extract(archive, Paths::importFolder(), o).status != ZipArchive::Status::Ok)
            return 3;
        DataBase db("child");
        db.setFile(Paths::databaseFile());
        db.connectDb();
        RestoreCopy::run(db, Paths::importFolder() + "/database.abs", stopAt("copy"));
        ZipArchive::clearFiles(Paths::importFolder(), archive);
        Leftovers::endRestore(Paths::dataFolder());
    } catch (const DbError &e) {
        // The parent reads this line in place of "AT ..." and shows it as its failure message.
        std::printf("ERROR %s\n", qPrintable(e.text()));
        return 4;
    }
    return 0;
}

// Paths are relative to the folder, subfolders and hidden files included, and sorted because the
// iterator promises no order. An empty list means that nothing at all is left.
QStringList everything(const QString &folder)
{
    QStringList l;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(folder).relativeFilePath(it.next());
    l.sort();
    return l;
}
}

class TestKilledWork : public QObject
{
    Q_OBJECT
    QString m_dir;

    // The vault names tell the two states of the database apart. They are sorted by the query so
    // that whole lists can be compared.
    static QStringList vaultNames(DataBase &db)
    {
        QStringList n;
        QSqlQuery q = db.exec("SELECT Name FROM Passwd ORDER BY Name");
        while (q.next())
            n << q.value(0).toString();
        return n;
    }

private slots:
    // The percent is a threshold: 0 stops at the first report of the phase, and 100 stops when the
    // phase reports its end but the code after it has not run.
    void killed_data()
    {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<int>("pct");
        QTest::newRow("backup, before the snapshot") << "backup"
                                                     << "zip" << 0;
        QTest::newRow("backup, archive half written") << "backup"
                                                      << "zip" << 40;
        QTest::newRow("backup, archive written") << "backup"
                                                 << "zip" << 100;
        QTest::newRow("restore, unpacking") << "restore"
                                            << "unpack" << 30;
        QTest::newRow("restore, copy begun") << "restore"
                                             << "copy" << 0;
        QTest::newRow("restore, mid-copy") << "restore"
                                           << "copy" << 50;
        QTest::newRow("restore, copy done") << "restore"
                                            << "copy" << 100;
    }
    void killed()
    {
        QFETCH(QString, work);
        QFETCH(QString, phase);
        QFETCH(int, pct);
        TestSupport::installFreshData();
        m_dir = emptyArchiveFolder();
        const QString archive = m_dir + "/copy.zip";
        // newRows is what the archive holds, oldRows what the database holds when the child
        // starts. A finished restore therefore leads from the old ones to the new ones.
        QStringList newRows, oldRows;
        {
            DataBase db;
            db.setFile(Paths::databaseFile());
            db.connectDb();
            populate(db);
            // One transaction for the 3000 inserts, otherwise SQLite would commit each of them
            // separately.
            db.begin();
            for (int i = 0; i < 3000; ++i)
                db.exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES "
                        "('2026-01-01', '10:00:00', ?, 0, '001', 0, ?)",
                        {QString("Запись номер %1 о разном").arg(i), QString::number(1000000 + i)});
            db.commit();
            newRows = vaultNames(db);
            // The connection is closed before the backup reads the file, and closed again below
            // before the child opens it.
            db.disconnectDb();
            QCOMPARE(BackupJob::run(Paths::dataSubFolder(), Paths::databaseFile(), archive, "пароль"), QString());
            db.connectDb();
            // The vault shrinks to a single other name, so the two lists differ and a half-copied
            // table would match neither.
            db.exec("DELETE FROM Passwd");
            db.exec("INSERT INTO Passwd (Name) VALUES ('старая')");
            oldRows = vaultNames(db);
            db.disconnectDb();
        }
        // Taken before the child starts, because a backup child writes to this same path.
        const QByteArray oldArchive = [&] {
            QFile f(archive);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {"--child", work, phase, QString::number(pct), archive});
        QVERIFY(p.waitForStarted());
        QByteArray said;
        // A wait that times out just goes round again. The loop ends with a full line or with the
        // child's exit, so a child that fails early does not hang the test.
        while (!said.contains('\n') && p.state() == QProcess::Running)
            if (p.waitForReadyRead(60000))
                said += p.readAllStandardOutput();
        QVERIFY2(said.startsWith("AT "), said.constData());
        // The kill gives the child no chance to run destructors or clean up, so whatever it had
        // open or half written stays for the next start.
        p.kill();
        QVERIFY(p.waitForFinished());

        // The next start.
        Leftovers::atStart(Paths::dataFolder(), Paths::protectionFile());
        QCOMPARE(everything(Paths::importFolder()), QStringList{});
        // A partly written archive under another name would show up here.
        QCOMPARE(everything(m_dir), QStringList{"copy.zip"});
        const QStringList top
            = QDir(Paths::dataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(!top.contains("backup.running") && !top.contains("restore.running"), qPrintable(top.join(' ')));

        DataBase db;
        db.setFile(Paths::databaseFile());
        db.connectDb();
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QString("ok"));
        const QStringList rows = vaultNames(db);
        QVERIFY2(rows == oldRows || rows == newRows, qPrintable(rows.join(", ")));
        // While unpacking, the child has not opened the database yet, so only the old rows are
        // possible. Once the copy has begun, either state is accepted.
        if (work == "restore" && phase != "copy")
            QCOMPARE(rows, oldRows);
        // The 3000 rows inserted above and the 3 that were there besides them. Vault names alone
        // would not show that the large table came over whole.
        if (rows == newRows)
            QCOMPARE(db.scalar("SELECT count(*) FROM Recs").toInt(), 3003);
        // The archive is the old one or a complete new one.
        QFile f(archive);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        if (now != oldArchive) {
            // Made only after the folder's contents were compared with "copy.zip" alone, as it
            // would break that check.
            const QString check = m_dir + "/check";
            ZipArchive::ExtractOptions o;
            o.prompt = [](QString &pw) {
                pw = "пароль";
                return true;
            };
            QCOMPARE(ZipArchive::extract(archive, check, o).status, ZipArchive::Status::Ok);
            QCOMPARE(execFile(check + "/database.abs", "PRAGMA integrity_check"), QString());
        }
    }
};

// Not QTEST_MAIN, because the same program is also the child. "--child" has to be caught before
// QTest sees the arguments, and mid(2) drops the program path and that word, leaving work, phase,
// percent and archive.
int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        return child(app.arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    TestKilledWork t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_killedwork.moc"
