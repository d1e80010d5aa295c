// Backup and restore of the full generated data folder, against Info-ZIP "zip -6" and the
// sqlite3 shell on the same files.
#include "backup/backupjob.h"
#include "backup/backupversion.h"
#include "backup/restorecopy.h"
#include "backup/snapshot.h"
#include "backup/ziparchive.h"
#include "backup/zipcheck.h"
#include "platform/paths.h"
#include "store/database.h"

#include "benchdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <sched.h>
#include <stdexcept>

namespace {
// A heavy user's notebook and address book: texts of 20 to 2,000 characters of varied
// Cyrillic and Latin words with many distinct beginnings (some long shared ones), and
// photos that do not compress.
void makeHeavy(DataBase &db, bool small)
{
    static const QStringList syllables{"ра",  "бо",  "та",  "ве",  "ми", "ко", "лу", "ще", "ни", "до", "жи", "вы",
                                       "сте", "при", "зна", "про", "ёж", "це", "па", "го", "ля", "ху", "фи", "эк"};
    static const QStringList latin{"meeting", "report", "Qt", "draft", "call", "invoice", "notes", "PIM"};
    static const QStringList shared{"Позвонить ", "Позвонить в банк по поводу ", "Купить ", "Встреча с "};
    // The fixed seed makes the heavy data the same on each run, given the same rows.
    QRandomGenerator rng(20261221);
    // One word in ten is Latin. The others join one to four syllables, 2 to 12 letters long, and
    // one in eight of those starts with a capital.
    auto word = [&] {
        if (rng.bounded(10) == 0)
            return latin[rng.bounded(int(latin.size()))];
        QString w;
        for (int i = 0, n = 1 + rng.bounded(4); i < n; ++i)
            w += syllables[rng.bounded(int(syllables.size()))];
        return rng.bounded(8) == 0 ? w.left(1).toUpper() + w.mid(1) : w;
    };
    // All the updates share one transaction, which spares a commit per row.
    db.begin();
    // The keys are collected first, so that Recs is not being read while its rows are updated.
    QSqlQuery ids = db.exec("SELECT IDRec FROM Recs");
    QList<qint64> keys;
    while (ids.next())
        keys << ids.value(0).toLongLong();
    for (qint64 k : keys) {
        const double r = rng.generateDouble();
        // The cube makes short texts common and long ones rare: r = 0.5 gives 20 + 247 = 267
        // characters, r = 0.9 gives 1463. So about half of the texts have at most 267, and none
        // reaches 2,000.
        const int len = 20 + int(r * r * r * 1980);
        QString t = rng.bounded(5) == 0 ? shared[rng.bounded(int(shared.size()))] : QString();
        while (t.size() < len)
            t += word() + (rng.bounded(12) == 0 ? ". " : " ");
        // The loop above stops once the text is long enough and may overshoot by part of a word;
        // left(len) cuts it to the exact length.
        db.exec("UPDATE Recs SET RecText = ? WHERE IDRec = ?", {t.left(len), k});
    }
    // The ORDER BY makes the limit choose the same people each time.
    QSqlQuery ab = db.exec("SELECT IDRec FROM ABook ORDER BY IDRec LIMIT ?", {small ? 20 : 2000});
    QList<qint64> people;
    while (ab.next())
        people << ab.value(0).toLongLong();
    for (qint64 k : people) {
        QByteArray photo(8000 + rng.bounded(16000), Qt::Uninitialized);
        rng.fillRange(reinterpret_cast<quint32 *>(photo.data()), photo.size() / 4);
        // Four bytes replace four, so the length stored as FotoSize is not changed.
        photo.replace(0, 4, "\xFF\xD8\xFF\xE0");
        db.exec("UPDATE ABook SET Foto = ?, FotoSize = ? WHERE IDRec = ?", {photo, photo.size(), k});
    }
    db.commit();
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    BenchData::generate(BenchData::sizeFor(argc, argv));
    // At 1,000,000 records one run of each: zip alone takes over a minute there.
    const int n = small || BenchData::huge(argc, argv) ? 1 : 5;
    const QString data = Paths::dataSubFolder();
    const QString out = Paths::dataFolder() + "/bench-out";
    QDir().mkpath(out);

    DataBase db;
    // The file has to be set before connecting. The datasets are not opened yet; makeHeavy needs
    // only the connection.
    db.setFile(Paths::databaseFile());
    db.connectDb();
    // A kept data folder (QM_BENCH_KEEP) that was made heavy once stays so.
    const QString heavyMark = out + "/heavy." + QString::number(QFileInfo(Paths::databaseFile()).size());
    // The mark's name carries the size of the database file. If the file has another size now, no
    // mark is found and the data is made heavy again.
    if (!qEnvironmentVariableIsSet("QM_BENCH_KEEP") || !QFileInfo::exists(heavyMark)) {
        makeHeavy(db, small);
        // Empties the output folder, so archives and marks of the earlier content are not taken
        // for results of this one.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        // Moves what is still in the write-ahead log into the database file. It must come before
        // the size is read on the next line, as pages in the log do not count towards it.
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        // Opening for writing creates an empty file; only its existence is looked at later.
        QFile(out + "/heavy." + QString::number(QFileInfo(Paths::databaseFile()).size())).open(QIODevice::WriteOnly);
    }
    // As every start of the program does: a backup never holds records that were overdue when
    // it was made (the generated data has a quarter of them in work with a past date).
    db.runOverdueRule();
    db.openAll();
    db.closeAll(); // as the Backup dialog does before it archives

    std::vector<BenchData::Result> results;
    // --restore-only: the archive of an earlier run is restored again, nothing else measured.
    // --backup-only: the backups and their yardsticks, no restore.
    bool restoreOnly = false, backupOnly = false;
    // Starts at 1 to skip the program name. The "or" keeps a flag that was found once, whatever
    // follows it.
    for (int i = 1; i < argc; ++i) {
        restoreOnly = restoreOnly || qstrcmp(argv[i], "--restore-only") == 0;
        backupOnly = backupOnly || qstrcmp(argv[i], "--backup-only") == 0;
    }
    // The restore below needs plain.zip, so it is made here without being measured if it is not
    // there. An empty string from BackupJob::run means success; any other ends the program, so
    // that a failed step never gets a time.
    if (restoreOnly && !QFileInfo::exists(out + "/plain.zip")) {
        const QString err = BackupJob::run(data, Paths::databaseFile(), out + "/plain.zip", {});
        if (!err.isEmpty())
            throw std::runtime_error(err.toStdString());
    }
    // With --restore-only the path stays empty, which skips both the comparison and the message
    // that zip was not found.
    const QString zipTool = restoreOnly ? QString() : QStandardPaths::findExecutable("zip");
    const auto infoZip = [&] {
        // zip updates an archive that already exists, so without this the second run would do
        // different work from the first.
        QFile::remove(out + "/infozip.zip");
        QProcess p;
        // Running inside the folder and packing "." gives the entries relative names. The wait of
        // -1 has no time limit.
        p.setWorkingDirectory(data);
        p.start(zipTool, {"-6", "-r", "-q", out + "/infozip.zip", "."});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            throw std::runtime_error("zip failed");
    };
    // Zero means not measured, and bounds then leaves the zip target out.
    double zipMedian = 0;
    if (!zipTool.isEmpty()) {
        results.push_back(BenchData::measure("zip -6 of the Data folder (Info-ZIP)", n, infoZip));
        zipMedian = results.back().median;
    } else if (!restoreOnly) {
        std::printf("Info-ZIP zip not found: the comparison is skipped\n");
    }
    // pigz, the yardstick of Deflate on every core: the same folder through tar.
    const QString pigz = restoreOnly ? QString() : QStandardPaths::findExecutable("pigz");
    double pigzMedian = 0;
    // sh passes the argument after the script as $0, and the quotes keep a path with spaces in one
    // piece. The redirection overwrites the old archive, so nothing has to be removed first.
    auto runPigz = [&] {
        QProcess p;
        p.setWorkingDirectory(data);
        p.start("/bin/sh", {"-c", "tar -c . | pigz -6 > \"$0\"", out + "/pigz.tar.gz"});
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            throw std::runtime_error("tar | pigz failed");
    };
    if (!pigz.isEmpty()) {
        results.push_back(BenchData::measure("tar -c | pigz -6 of the Data folder", n, runPigz));
        pigzMedian = results.back().median;
    } else if (!restoreOnly) {
        std::printf("pigz not found: the comparison is skipped\n");
    }
    // Builds the target text from the medians measured so far, so it has to be called after them.
    // With a zip median of 4000 ms, bounds(0.25, 1.5) starts with "<= 0.25 x zip = 1000.0 ms"; a
    // first factor of 0, as for AES, leaves only pigz. Without medians the text is empty.
    auto bounds = [&](double ofZip, double ofPigz) {
        QStringList t;
        if (zipMedian > 0 && ofZip > 0)
            t << QStringLiteral("<= %1 x zip = %2 ms").arg(ofZip).arg(ofZip * zipMedian, 0, 'f', 1);
        if (pigzMedian > 0)
            t << QStringLiteral("<= %1 x pigz = %2 ms").arg(ofPigz).arg(ofPigz * pigzMedian, 0, 'f', 1);
        return t.join(", ");
    };
    // The null string stands for the backup without a password. With --restore-only the list stays
    // empty, so neither loop over it does anything.
    QStringList passwords;
    if (!restoreOnly)
        passwords << QString() << QStringLiteral("пароль");
    for (const QString &pw : passwords) {
        results.push_back(BenchData::measure(
            pw.isEmpty() ? "backup: snapshot + Deflate" : "backup: snapshot + Deflate + AES-256", n,
            [&] {
                const QString err
                    = BackupJob::run(data, Paths::databaseFile(), out + (pw.isEmpty() ? "/plain.zip" : "/aes.zip"), pw);
                if (!err.isEmpty())
                    throw std::runtime_error(err.toStdString());
            },
            pw.isEmpty() ? bounds(0.25, 1.5) : bounds(0, 2)));
    }
    if (!restoreOnly) {
        // Reads the archives left by the last backup runs above, so this loop has to come second
        // and choose the file names in the same way.
        for (const QString &pw : passwords)
            results.push_back(BenchData::measure(
                pw.isEmpty() ? "check of the backup: entries + quick_check" : "check of the AES backup", n, [&] {
                    const QString err = BackupJob::verify(out + (pw.isEmpty() ? "/plain.zip" : "/aes.zip"), pw,
                                                          Paths::importFolder());
                    if (!err.isEmpty())
                        throw std::runtime_error(err.toStdString());
                }));
    }
    if (!restoreOnly)
        results.push_back(BenchData::measure("the snapshot alone (SQLite's online backup)", n, [&] {
            const QString err = Snapshot::write(Paths::databaseFile(), out + "/snapshot.db");
            if (!err.isEmpty())
                throw std::runtime_error(err.toStdString());
            // The file is removed inside the step, so each run writes a new snapshot.
            QFile::remove(out + "/snapshot.db");
        }));
    // On two cores, as on a small machine: zip and the backup under the same affinity.
    cpu_set_t all;
    // With two cores or fewer the measures above already ran under this condition. The old mask is
    // kept in "all" to be put back afterwards.
    if (!restoreOnly && !zipTool.isEmpty() && sched_getaffinity(0, sizeof all, &all) == 0 && CPU_COUNT(&all) > 2) {
        cpu_set_t two;
        CPU_ZERO(&two);
        // Takes the first two cores this process may use, not simply 0 and 1: if 4, 5 and 6 are
        // allowed, it picks 4 and 5.
        for (int c = 0, got = 0; c < CPU_SETSIZE && got < 2; ++c)
            if (CPU_ISSET(c, &all)) {
                CPU_SET(c, &two);
                ++got;
            }
        // Process id 0 means the calling thread. What it starts from here on inherits the mask,
        // the zip process included.
        sched_setaffinity(0, sizeof two, &two);
        results.push_back(BenchData::measure("2 cores: zip -6 of the Data folder", n, infoZip));
        // A target of its own is needed, because zipMedian was taken with all the cores.
        const double zip2 = results.back().median;
        results.push_back(BenchData::measure(
            "2 cores: backup: snapshot + Deflate", n,
            [&] {
                const QString err = BackupJob::run(data, Paths::databaseFile(), out + "/plain.zip", {});
                if (!err.isEmpty())
                    throw std::runtime_error(err.toStdString());
            },
            QStringLiteral("<= 0.7 x zip = %1 ms").arg(0.7 * zip2, 0, 'f', 1)));
        // Puts the full mask back, so the restore measures are not held to two cores.
        sched_setaffinity(0, sizeof all, &all);
    }

    // Leaves before the restore part, with the datasets still closed. QFileInfo gives size 0 for a
    // file that does not exist, so an archive that was not made prints as 0.0 MB.
    if (backupOnly) {
        BenchData::print(results);
        std::printf("Data folder: database %.1f MB; archives: zip -6 %.1f MB, tar | pigz -6 %.1f MB, backup %.1f MB, "
                    "AES %.1f MB\n",
                    QFileInfo(Paths::databaseFile()).size() / 1048576.0,
                    QFileInfo(out + "/infozip.zip").size() / 1048576.0,
                    QFileInfo(out + "/pigz.tar.gz").size() / 1048576.0,
                    QFileInfo(out + "/plain.zip").size() / 1048576.0, QFileInfo(out + "/aes.zip").size() / 1048576.0);
        return 0;
    }
    // Each restore run begins by closing the datasets, so they are opened here to give the first
    // run the same start as the later ones.
    db.openAll();
    const QString work = Paths::importFolder();
    // The parts of the last run, in ms.
    QString parts;
    // A page copy leaves the log's write-back into the file running in the background; each run
    // starts once the last one's is done, and the second measure waits for its own.
    const auto earlierWriteBack = [&] { db.waitForWriteBack(); };
    QString writtenBack;
    // The first pass times the restore until the datasets are open again; the second also waits
    // for the write-back inside the measured step. Each keeps its own split, overwritten by each
    // run, so the last one is printed.
    for (const bool untilWrittenBack : {false, true}) {
        const char *title
            = untilWrittenBack ? "restore, until written back into the file" : "restore: unpack, check, copy, reopen";
        results.push_back(BenchData::measure(
            title, n, earlierWriteBack,
            [&] {
                QElapsedTimer t;
                t.start();
                QStringList split;
                // restart returns the milliseconds since the previous call and begins anew, so
                // each part covers just its own stretch.
                auto part = [&](const char *name) { split << QStringLiteral("%1 %2").arg(name).arg(t.restart()); };
                for (const QString &name : DataBase::closeOrder())
                    db[name].close();
                // The version is read only if unpacking went well. A backup of a kind other than
                // Current stops the benchmark as well.
                const ZipArchive::ExtractResult r = ZipArchive::extract(out + "/plain.zip", work);
                if (r.status != ZipArchive::Status::Ok
                    || BackupVersion::classify(BackupVersion::read(work)) != BackupVersion::Kind::Current)
                    throw std::runtime_error("unpack failed");
                part("unpack");
                RestoreCopy::run(db, work + "/database.abs");
                part("check+copy");
                // Runs after the copy and before the datasets open, so that they load the rows as
                // the rule leaves them.
                db.runOverdueRule();
                part("overdue rule");
                db.openAll();
                part("reopen");
                ZipArchive::clearFiles(work);
                db.writeBackInBackground(); // as the Restore dialog does
                part("clearing");
                if (untilWrittenBack) {
                    db.waitForWriteBack();
                    part("rest of the write-back");
                    writtenBack = split.join(", ");
                } else {
                    parts = split.join(", ");
                }
            },
            untilWrittenBack ? QString() : QStringLiteral("<= 2000 ms")));
    }

    // What the reopen after a restore costs, dataset by dataset (the slowest named).
    QString slowest;
    results.push_back(BenchData::measure("restore: reopen of the datasets", n, [&] {
        for (const QString &name : DataBase::closeOrder())
            db[name].close();
        // The time comes first in the pair, so sorting with greater puts the slowest dataset in
        // front; equal times fall back to the name.
        QList<QPair<qint64, QString>> spent;
        for (const QString &name : DataBase::openOrder()) {
            QElapsedTimer t;
            t.start();
            db[name].open();
            // Stored in microseconds and printed in milliseconds: 12345678 ns becomes 12345, shown
            // as 12.3 ms.
            spent.append({t.nsecsElapsed() / 1000, name});
        }
        std::sort(spent.begin(), spent.end(), std::greater<>());
        // The step runs n times; without clearing, the text would pile up the datasets of all the
        // runs.
        slowest.clear();
        for (int i = 0; i < 4 && i < spent.size(); ++i)
            slowest += QStringLiteral("%1 %2 ms; ").arg(spent[i].second).arg(spent[i].first / 1000.0, 0, 'f', 1);
    }));
    results.push_back(BenchData::measure("restore: unpack only", n, [&] {
        const ZipArchive::ExtractResult r = ZipArchive::extract(out + "/plain.zip", work);
        if (r.status != ZipArchive::Status::Ok)
            throw std::runtime_error("unpack failed");
    }));

    // The same tables copied by the sqlite3 shell from the unpacked backup into the live file:
    // the yardstick of the copy step.
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    {
        // Leaves database.abs in the work folder. The shell script, .restore and the copy step all
        // read it, so the folder is cleared only after the last of them.
        const ZipArchive::ExtractResult r = ZipArchive::extract(out + "/plain.zip", work);
        if (r.status != ZipArchive::Status::Ok)
            throw std::runtime_error("unpack failed");
    }
    double shellMedian = 0;
    if (!shell.isEmpty() && !restoreOnly) {
        // The shell writes through our indexes only with our collations loaded.
        QString script = QStringLiteral(".load %1 sqlite3_qmcollate_init\n").arg(QM_SQLITE_EXTENSION)
            + "ATTACH DATABASE '" + work + "/database.abs' AS bk;\nBEGIN IMMEDIATE;\n";
        // The live tables are emptied first, in the same transaction as the inserts, so each run
        // can insert the same rows again.
        for (const QString &s : RestoreCopy::emptyStatements())
            script += s + ";\n";
        // Takes tables, fields and filters from RestoreCopy itself, so the shell copies the same
        // columns. The filter leaves out rows where that column is empty, and also those where it
        // is NULL, since NULL <> '' is not true in SQL.
        for (const RestoreCopy::Table &t : RestoreCopy::tables()) {
            QStringList cols = t.fields;
            if (t.linkKey)
                cols << "IDKey";
            script += "INSERT INTO main." + t.name + " (" + cols.join(", ") + ") SELECT " + cols.join(", ")
                + " FROM bk." + t.name + (t.filter.isEmpty() ? QString() : " WHERE " + t.filter + " <> ''") + ";\n";
        }
        script += "COMMIT;\n";
        // The datasets are closed while another process rewrites the file, and opened again after
        // both shell measures to read the new rows.
        db.closeAll();
        results.push_back(BenchData::measure("sqlite3 shell: INSERT ... SELECT of the tables", n, [&] {
            QProcess p;
            p.start(shell, {Paths::databaseFile()});
            p.write(script.toUtf8());
            // Ends the shell's input. Without it the shell would wait for more commands and the
            // unlimited wait below would not return.
            p.closeWriteChannel();
            // Text on the error channel counts as a failure too, because the shell by default goes
            // on with the next statement after an error.
            if (!p.waitForFinished(-1) || p.exitCode() != 0 || !p.readAllStandardError().isEmpty())
                throw std::runtime_error("sqlite3 failed");
        }));
        shellMedian = results.back().median;
        // The shell's own page copy of the whole file, the yardstick of a restore page for page.
        results.push_back(BenchData::measure("sqlite3 shell: .restore of the file", n, [&] {
            QProcess p;
            p.start(shell, {Paths::databaseFile(), ".restore '" + work + "/database.abs'"});
            if (!p.waitForFinished(-1) || p.exitCode() != 0 || !p.readAllStandardError().isEmpty())
                throw std::runtime_error("sqlite3 failed");
        }));
        db.openAll();
    } else if (!restoreOnly) {
        std::printf("sqlite3 shell not found: the comparison is skipped\n");
    }
    // A shell median of 1000 ms gives "<= 1.3 x shell = 1300.0 ms". Without a shell measure the
    // target is empty and the step is only timed.
    const QString copyTarget
        = shellMedian > 0 ? QStringLiteral("<= 1.3 x shell = %1 ms").arg(1.3 * shellMedian, 0, 'f', 1) : QString();
    results.push_back(BenchData::measure(
        "restore copy step (check, copy, indexes)", n, earlierWriteBack,
        [&] {
            for (const QString &name : DataBase::closeOrder())
                db[name].close();
            RestoreCopy::run(db, work + "/database.abs");
        },
        copyTarget));
    // The last copy may still be writing back, so this waits for it before the unpacked files are
    // cleared and the datasets opened.
    db.waitForWriteBack();
    ZipArchive::clearFiles(work);
    db.openAll();
    BenchData::print(results);

    std::printf("Data folder: database %.1f MB; archives: zip -6 %.1f MB, tar | pigz -6 %.1f MB, backup %.1f MB, AES "
                "%.1f MB\n",
                QFileInfo(Paths::databaseFile()).size() / 1048576.0, QFileInfo(out + "/infozip.zip").size() / 1048576.0,
                QFileInfo(out + "/pigz.tar.gz").size() / 1048576.0, QFileInfo(out + "/plain.zip").size() / 1048576.0,
                QFileInfo(out + "/aes.zip").size() / 1048576.0);
    std::printf("last restore, ms: %s\nthe same, written back: %s\nslowest datasets to reopen: %s\n", qPrintable(parts),
                qPrintable(writtenBack), qPrintable(slowest));
    // The row counts come from the live database, so a restore that lost rows shows up next to its
    // time.
    std::printf("rows after restore: Recs %d, ABook %d, Cont %d, Rirur %d; resident %.0f MB\n",
                db.scalar("SELECT count(*) FROM Recs").toInt(), db.scalar("SELECT count(*) FROM ABook").toInt(),
                db.scalar("SELECT count(*) FROM Cont").toInt(), db.scalar("SELECT count(*) FROM Rirur").toInt(),
                BenchData::residentMb());
    return 0;
}
