// Sync with a Radicale server on 127.0.0.1, the rows of a heavy user's data folder on both
// sides (notebook records, messages a tenth of them, address entries half of them, a fifth of
// those with photos): the first sync up, the first sync down into an empty database, a sync
// with nothing changed and ten changes on each side. Beside it, in the same run and on the same
// server, vdirsyncer moves the same items: collections down to empty folders, and folders of
// the same items up to fresh collections.
//
// Radicale looks through every item of a collection for each new one it takes (no two with
// one UID), so any client's first upload grows with the square of the items: it is measured
// on "--upload-records=N" (2,000 unless told), and the collections of the full size are laid
// into the server's folder directly for the rest. "--records=N" sets the full size (10,000);
// "--small" runs once on small data.
#include "interchange/items.h"
#include "store/database.h"
#include "store/installer.h"
#include "sync/davtypes.h"
#include "sync/syncengine.h"

#include "benchdata.h"
#include "radicale.h"
#include "seconddevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Ends the run, through main, so the server is stopped.
[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

double statusMb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The peak of resident memory starts again from what is resident now.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// CPU time used so far by this process, and by the server it started (its children that are
// not vdirsyncer), in milliseconds: where the time of a sync goes.
double ownCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double serverCpuMs()
{
    const QByteArray self = QByteArray::number(qint64(getpid()));
    const double tick = 1000.0 / double(sysconf(_SC_CLK_TCK));
    double ms = 0;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
        if (QFile f(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
            pid.front().isDigit() && f.open(QIODevice::ReadOnly)) {
            const QByteArray stat = f.readAll();
            const qsizetype close = stat.lastIndexOf(')');
            const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
            // After the name: state, parent, ...; user and system time are the 12th and 13th.
            if (fields.size() > 13 && fields[1] == self && !stat.contains("(vdirsyncer"))
                ms += (fields[11].toDouble() + fields[12].toDouble()) * tick;
        }
    return ms;
}

struct Counts {
    int records = 0, messages = 0, addresses = 0;
    int all() const { return records + messages + addresses; }
};

Counts countsOf(DataBase &db)
{
    return {db.scalar(QStringLiteral("Select Count(*) From Recs")).toInt(),
            db.scalar(QStringLiteral("Select Count(*) From Rirur")).toInt(),
            db.scalar(QStringLiteral("Select Count(*) From ABook")).toInt()};
}

int filesIn(const SecondDevice &d, const QStringList &collections)
{
    int n = 0;
    for (const QString &c : collections)
        n += int(d.files(c).size());
    return n;
}

// Another program's edit of an item's title in its file.
void editSummary(const QString &path, const QString &title)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + path);
    const QByteArray text = f.readAll();
    f.close();
    const qsizetype at = text.indexOf("\nSUMMARY");
    if (at < 0)
        fail(QStringLiteral("no title in ") + path);
    qsizetype end = text.indexOf('\n', at + 1);
    while (end >= 0 && end + 1 < text.size() && (text[end + 1] == ' ' || text[end + 1] == '\t'))
        end = text.indexOf('\n', end + 1);
    // A comma in a text value is escaped: the server would take the title up to it.
    const QByteArray out = text.left(at + 1) + "SUMMARY:" + title.toUtf8().replace(",", "\\,") + "\r" + text.mid(end);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size())
        fail(QStringLiteral("cannot write ") + path);
}

}

int run(int argc, char **argv);

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_sync: %s\n", e.what());
        return 1;
    }
}

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    const auto sized = [&](int records) {
        BenchData::Size size;
        size.records = records;
        size.messages = records / 10;
        size.addresses = records / 2;
        size.photos = size.addresses / 5;
        size.groups = small ? 3 : 50;
        return size;
    };
    int records = small ? 100 : 10000, uploads = small ? 100 : 2000;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--records="))
            records = qMax(10, a.mid(10).toInt());
        else if (a.startsWith("--upload-records="))
            uploads = qMax(10, a.mid(17).toInt());
    }
    uploads = qMin(uploads, records);

    if (!Radicale::available()) {
        std::printf("bench_sync: skipped: radicale is not installed (scripts/deps.sh installs it)\n");
        return 0;
    }
    const QString noTool = SecondDevice::missing();
    Radicale server;
    if (const QString why = server.start(); !why.isEmpty())
        fail(why);
    const DavAccount account{
        server.url(), QString::fromLatin1(Radicale::kUser), QString::fromLatin1(Radicale::kPassword), {}};
    QString why;
    auto here = openDavTransport(account, &why);
    auto there = openDavTransport(account, &why);
    if (!here || !there)
        fail(why);
    const QUrl home = server.url().resolved(QUrl(QStringLiteral("/anna/")));
    const QStringList calendars{QStringLiteral("notebook"), QStringLiteral("messages")},
        books{QStringLiteral("addresses")};
    // Each set of collections has its names with a suffix of its own.
    const auto names = [&](const QStringList &of, const QString &suffix) {
        QStringList out;
        for (const QString &n : of)
            out << n + suffix;
        return out;
    };
    const auto make = [&](const QString &suffix) {
        const auto at = [&](const QString &n) { return home.resolved(QUrl(n + suffix + u'/')); };
        if (!here->makeCalendar(at(calendars[0]), QStringLiteral("Блокнот"), {QStringLiteral("VTODO")})
            || !here->makeCalendar(at(calendars[1]), QStringLiteral("Сообщения"), {QStringLiteral("VEVENT")})
            || !here->makeAddressBook(at(books[0]), QStringLiteral("Адреса")))
            fail(here->lastError().text);
        return QList<SyncTarget>{{SyncTarget::Notebook, at(calendars[0])},
                                 {SyncTarget::Reminders, at(calendars[1])},
                                 {SyncTarget::Addresses, at(books[0])}};
    };

    QTemporaryDir dir;
    // Each device with a data folder of its own, as the program lays one out.
    const auto database = [&](const QString &name, int filled) {
        const QString folder = dir.filePath(name);
        if (!Installer::ensureDataFolder(folder))
            fail(QStringLiteral("no data folder in ") + folder);
        const QString file = folder + QStringLiteral("/Data/database.abs");
        if (filled > 0)
            BenchData::fill(file, sized(filled));
        auto db = std::make_unique<DataBase>(name);
        db->setFile(file);
        db->connectDb();
        return db;
    };
    const auto syncOnce = [&](SyncEngine &engine, const QList<SyncTarget> &which) {
        const SyncReport r = engine.run(which);
        if (!r.ok)
            fail(r.error.text);
        if (!r.conflicts.isEmpty() || !r.skipped.isEmpty())
            fail(QStringLiteral("%1 conflicts, %2 items skipped: %3")
                     .arg(r.conflicts.size())
                     .arg(r.skipped.size())
                     .arg(r.skipped.value(0)));
        return r;
    };
    std::vector<BenchData::Result> results;
    const auto once = [](const QString &name, double ms, const QString &target) {
        BenchData::Result r;
        r.name = name;
        r.median = r.min = r.max = ms;
        r.target = target;
        return r;
    };
    const auto beside = [&](double ours, double theirs) {
        return theirs > 0
            ? QStringLiteral("vdirsyncer %1 ms: %2×, <= 1.0×").arg(theirs, 0, 'f', 0).arg(ours / theirs, 0, 'f', 2)
            : QStringLiteral("vdirsyncer missing: ") + noTool;
    };
    QElapsedTimer t;

    // The first sync up, and vdirsyncer's upload of the same items.
    auto upDb = database(QStringLiteral("up"), uploads);
    const Counts sent = countsOf(*upDb);
    std::printf("upload: %d records, %d messages, %d address entries (%d with photos)\n", sent.records, sent.messages,
                sent.addresses, sized(uploads).photos);
    std::fflush(stdout);
    const QList<SyncTarget> upTargets = make(QStringLiteral("-up"));
    SyncEngine upSync(*upDb, *here);
    double cpu = ownCpuMs(), serverCpu = serverCpuMs();
    t.start();
    const SyncReport up = syncOnce(upSync, upTargets);
    const double upMs = t.nsecsElapsed() / 1e6;
    const double upCpu = ownCpuMs() - cpu, upServer = serverCpuMs() - serverCpu;
    if (up.uploaded != sent.all())
        fail(QStringLiteral("sent %1 of %2 items").arg(up.uploaded).arg(sent.all()));
    double vdirUpMs = 0, vdirUpServer = 0;
    if (noTool.isEmpty()) {
        // What we sent, taken down by vdirsyncer, goes up again from its folders.
        SecondDevice reader, writer;
        const QString suffix = QStringLiteral("-up"), again = QStringLiteral("-vdir");
        if (const QString w
            = reader.setUp(home, account.user, account.password, names(calendars, suffix), names(books, suffix));
            !w.isEmpty())
            fail(w);
        if (const QString w = reader.sync(); !w.isEmpty())
            fail(w);
        make(again);
        for (const QString &c : calendars + books) {
            QDir().mkpath(writer.folder(c + again));
            for (const QString &f : reader.files(c + suffix))
                QFile::copy(f, writer.folder(c + again) + u'/' + QFileInfo(f).fileName());
        }
        if (const QString w
            = writer.setUp(home, account.user, account.password, names(calendars, again), names(books, again));
            !w.isEmpty())
            fail(w);
        serverCpu = serverCpuMs();
        t.restart();
        if (const QString w = writer.sync(); !w.isEmpty())
            fail(w);
        vdirUpMs = t.nsecsElapsed() / 1e6;
        vdirUpServer = serverCpuMs() - serverCpu;
        if (filesIn(reader, names(calendars + books, suffix)) != sent.all())
            fail(QStringLiteral("vdirsyncer read %1 of the %2 items we sent")
                     .arg(filesIn(reader, names(calendars + books, suffix)))
                     .arg(sent.all()));
    }
    results.push_back(once(QStringLiteral("first sync up (upload size)"), upMs, beside(upMs, vdirUpMs)));

    // The full size: the server's folder holds what the first sync up would have sent, read
    // once (untimed) so that neither client pays for its cache.
    auto hereDb = database(QStringLiteral("here"), records), thereDb = database(QStringLiteral("there"), 0);
    const Counts made = countsOf(*hereDb);
    std::printf("full size: %d records, %d messages, %d address entries (%d with photos)\n", made.records,
                made.messages, made.addresses, sized(records).photos);
    std::fflush(stdout);
    const QList<SyncTarget> targets = make({});
    const QString storage
        = QFileInfo(server.certificateFile()).absolutePath() + QStringLiteral("/storage/collection-root") + home.path();
    const Items::Kind kinds[] = {Items::Kind::Record, Items::Kind::Message, Items::Kind::Entry};
    for (int k = 0; k < 3; ++k) {
        const QString extension = k == 2 ? QStringLiteral("vcf") : QStringLiteral("ics");
        for (const Items::Row &row : Items::rows(*hereDb, kinds[k])) {
            const QUrl url = davItemUrl(targets[k].collection, QString::fromUtf8(row.uid), extension);
            QFile f(storage + targets[k].collection.path().mid(home.path().size())
                    + QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).section(u'/', -1).toUtf8()));
            if (!f.open(QIODevice::WriteOnly) || f.write(Items::text(*hereDb, kinds[k], row.key)) <= 0)
                fail(QStringLiteral("cannot write ") + f.fileName());
        }
    }
    // Radicale reads every item of a collection it has not seen before answering at all.
    here->setTimeout(1800000);
    t.start();
    for (const SyncTarget &target : targets) {
        DavChanges listed;
        if (!here->listEntries(target.collection, &listed))
            fail(here->lastError().text);
    }
    std::printf("the server read the collections laid into its folder in %.0f ms (untimed)\n", t.nsecsElapsed() / 1e6);
    std::fflush(stdout);

    const double before = statusMb("VmRSS:");
    resetPeak();
    SyncEngine thereSync(*thereDb, *there);
    cpu = ownCpuMs();
    serverCpu = serverCpuMs();
    t.restart();
    const SyncReport down = syncOnce(thereSync, targets);
    const double downMs = t.nsecsElapsed() / 1e6;
    const double downCpu = ownCpuMs() - cpu, downServer = serverCpuMs() - serverCpu;
    const double peakAdded = statusMb("VmHWM:") - before, keptAdded = statusMb("VmRSS:") - before;
    const Counts received = countsOf(*thereDb);
    if (down.downloaded != made.all() || received.all() != made.all())
        fail(QStringLiteral("received %1 of %2 items").arg(received.all()).arg(made.all()));

    std::unique_ptr<SecondDevice> device;
    double vdirDownMs = 0, vdirDownServer = 0;
    if (noTool.isEmpty()) {
        device = std::make_unique<SecondDevice>();
        if (const QString w = device->setUp(home, account.user, account.password, calendars, books); !w.isEmpty())
            fail(w);
        serverCpu = serverCpuMs();
        t.restart();
        if (const QString w = device->sync(); !w.isEmpty())
            fail(w);
        vdirDownMs = t.nsecsElapsed() / 1e6;
        vdirDownServer = serverCpuMs() - serverCpu;
        if (filesIn(*device, calendars + books) != made.all())
            fail(QStringLiteral("vdirsyncer took %1 of %2 items down")
                     .arg(filesIn(*device, calendars + books))
                     .arg(made.all()));
    }
    results.push_back(once(QStringLiteral("first sync down, empty database"), downMs, beside(downMs, vdirDownMs)));
    // vdirsyncer's own sync with nothing changed, for reference: it lists every item's tag.
    QString vdirIdle;
    if (device) {
        t.restart();
        if (const QString w = device->sync(); !w.isEmpty())
            fail(w);
        vdirIdle = QStringLiteral(" (vdirsyncer %1 ms)").arg(t.nsecsElapsed() / 1e6, 0, 'f', 0);
    }

    // Where the time of the timed syncs goes: this process or the server.
    double idleCpu = 0, idleServer = 0, tenCpu = 0, tenServer = 0;
    const int idleRuns = small ? 2 : 5, tenRuns = small ? 2 : 5;
    const auto split = [&](double &own, double &inServer, const std::function<void()> &f) {
        const double c = ownCpuMs(), s = serverCpuMs();
        f();
        own += ownCpuMs() - c;
        inServer += serverCpuMs() - s;
    };
    results.push_back(BenchData::measure(
        QStringLiteral("sync with nothing changed"), idleRuns,
        [&] {
            SyncReport r;
            split(idleCpu, idleServer, [&] { r = syncOnce(thereSync, targets); });
            if (r.uploaded + r.downloaded + r.deletedHere + r.deletedThere != 0)
                fail(QStringLiteral("a sync with nothing changed took steps"));
        },
        QStringLiteral("<= 300 ms") + vdirIdle));

    // The other side is vdirsyncer's device where it is there, else the database the items came from.
    std::unique_ptr<SyncEngine> hereSync;
    if (!device) {
        hereSync = std::make_unique<SyncEngine>(*hereDb, *here);
        syncOnce(*hereSync, targets); // knows the items as its own
    }
    int round = 0;
    results.push_back(BenchData::measure(
        QStringLiteral("ten changes on each side"), tenRuns,
        [&] {
            // Outside the timing: the other device edits ten records and sends them, and ten
            // messages are edited here (other items: no conflict between them).
            ++round;
            const QString theirs = QStringLiteral("Там, правка %1").arg(round);
            if (device) {
                const QStringList files = device->files(calendars[0]);
                for (int i = 0; i < 10; ++i)
                    editSummary(files[i], theirs);
                if (const QString w = device->sync(); !w.isEmpty())
                    fail(w);
            } else {
                hereDb->exec(QStringLiteral("Update Recs Set RecText = ? Where IDRec In (Select IDRec From Recs "
                                            "Order By IDRec Limit 10)"),
                             {theirs});
                if (syncOnce(*hereSync, targets).uploaded != 10)
                    fail(QStringLiteral("the other device did not send its ten changes"));
            }
            thereDb->exec(QStringLiteral("Update Rirur Set Message = ? Where IDRecord In (Select IDRecord From "
                                         "Rirur Order By IDRecord Limit 10)"),
                          {QStringLiteral("Здесь, правка %1").arg(round)});
        },
        [&] {
            SyncReport r;
            split(tenCpu, tenServer, [&] { r = syncOnce(thereSync, targets); });
            if (r.uploaded != 10 || r.downloaded != 10)
                fail(QStringLiteral("ten changes each side: %1 sent, %2 received").arg(r.uploaded).arg(r.downloaded));
        },
        QStringLiteral("<= 1000 ms")));
    BenchData::print(results);
    std::printf("CPU time, ms: first sync up %.0f here, %.0f in the server (vdirsyncer's upload: %.0f in the "
                "server); first sync down %.0f here, %.0f in the server (vdirsyncer's: %.0f in the server)\n",
                upCpu, upServer, vdirUpServer, downCpu, downServer, vdirDownServer);
    std::printf("CPU time per sync, ms: nothing changed %.0f here, %.0f in the server; ten changes on each side "
                "%.0f here, %.0f in the server\n",
                idleCpu / idleRuns, idleServer / idleRuns, tenCpu / tenRuns, tenServer / tenRuns);
    std::printf("resident memory added by the first sync down: %.1f MB at its peak, %.1f MB kept (target <= 50 MB)\n",
                peakAdded, keptAdded);
    return 0;
}
