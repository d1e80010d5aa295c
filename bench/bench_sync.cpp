// Sync with a Radicale server on 127.0.0.1, the rows of a heavy user's data folder on both
// sides: the first sync up (notebook records, messages, address entries a fifth of them with
// photos), the first sync down into an empty database of a second device, a sync with nothing
// changed and ten changes on each side. Beside it, in the same run and on the same server,
// vdirsyncer moves the same items: the uploaded collections down to empty folders, and those
// folders up to fresh collections. "--records=N" sets the records (messages are a tenth,
// address entries half of them); "--small" runs once on small data.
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
    BenchData::Size size;
    size.records = small ? 100 : 10000;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--records="))
            size.records = qMax(10, QByteArray(argv[i] + 10).toInt());
    size.messages = size.records / 10;
    size.addresses = size.records / 2;
    size.photos = size.addresses / 5;
    size.groups = small ? 3 : 50;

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
    // vdirsyncer's upload goes to collections of its own, with the same names after a dash.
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
    const QList<SyncTarget> targets = make({});

    QTemporaryDir dir;
    // Each device with a data folder of its own, as the program lays one out.
    const auto database = [&](const QString &name, bool filled) {
        const QString folder = dir.filePath(name);
        if (!Installer::ensureDataFolder(folder))
            fail(QStringLiteral("no data folder in ") + folder);
        const QString file = folder + QStringLiteral("/Data/database.abs");
        if (filled)
            BenchData::fill(file, size);
        auto db = std::make_unique<DataBase>(name);
        db->setFile(file);
        db->connectDb();
        return db;
    };
    auto hereDb = database(QStringLiteral("here"), true), thereDb = database(QStringLiteral("there"), false);
    const Counts made = countsOf(*hereDb);
    SyncEngine hereSync(*hereDb, *here), thereSync(*thereDb, *there);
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
    std::printf("items: %d records, %d messages, %d address entries (%d with photos)\n", made.records, made.messages,
                made.addresses, size.photos);

    QElapsedTimer t;
    double cpu = ownCpuMs(), serverCpu = serverCpuMs();
    t.start();
    const SyncReport up = syncOnce(hereSync, targets);
    const double upMs = t.nsecsElapsed() / 1e6;
    const double upCpu = ownCpuMs() - cpu, upServer = serverCpuMs() - serverCpu;
    if (up.uploaded != made.all())
        fail(QStringLiteral("sent %1 of %2 items").arg(up.uploaded).arg(made.all()));

    const double before = statusMb("VmRSS:");
    resetPeak();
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

    // vdirsyncer moving the same items, on the same server.
    double vdirDownMs = 0, vdirUpMs = 0, vdirDownServer = 0, vdirUpServer = 0;
    if (noTool.isEmpty()) {
        SecondDevice down;
        if (const QString w = down.setUp(home, account.user, account.password, calendars, books); !w.isEmpty())
            fail(w);
        serverCpu = serverCpuMs();
        t.restart();
        if (const QString w = down.sync(); !w.isEmpty())
            fail(w);
        vdirDownMs = t.nsecsElapsed() / 1e6;
        vdirDownServer = serverCpuMs() - serverCpu;
        if (filesIn(down, calendars + books) != made.all())
            fail(QStringLiteral("vdirsyncer took %1 of %2 items down")
                     .arg(filesIn(down, calendars + books))
                     .arg(made.all()));

        make(QStringLiteral("-up"));
        SecondDevice upDevice;
        QStringList upCalendars, upBooks;
        for (const QString &c : calendars)
            upCalendars << c + QStringLiteral("-up");
        for (const QString &c : books)
            upBooks << c + QStringLiteral("-up");
        // Its folders hold the items the first took down before it finds the collections.
        for (const QString &c : calendars + books) {
            QDir().mkpath(upDevice.folder(c + QStringLiteral("-up")));
            for (const QString &f : down.files(c))
                QFile::copy(f, upDevice.folder(c + QStringLiteral("-up")) + u'/' + QFileInfo(f).fileName());
        }
        if (const QString w = upDevice.setUp(home, account.user, account.password, upCalendars, upBooks); !w.isEmpty())
            fail(w);
        serverCpu = serverCpuMs();
        t.restart();
        if (const QString w = upDevice.sync(); !w.isEmpty())
            fail(w);
        vdirUpMs = t.nsecsElapsed() / 1e6;
        vdirUpServer = serverCpuMs() - serverCpu;
    }
    const QString besideUp = vdirUpMs > 0
        ? QStringLiteral("vdirsyncer %1 ms: %2×, <= 1.0×").arg(vdirUpMs, 0, 'f', 0).arg(upMs / vdirUpMs, 0, 'f', 2)
        : QStringLiteral("vdirsyncer missing: ") + noTool;
    const QString besideDown = vdirDownMs > 0 ? QStringLiteral("vdirsyncer %1 ms: %2×, <= 1.0×")
                                                    .arg(vdirDownMs, 0, 'f', 0)
                                                    .arg(downMs / vdirDownMs, 0, 'f', 2)
                                              : QStringLiteral("vdirsyncer missing: ") + noTool;
    results.push_back(once(QStringLiteral("first sync up"), upMs, besideUp));
    results.push_back(once(QStringLiteral("first sync down, empty database"), downMs, besideDown));
    if (vdirUpMs > 0)
        results.push_back(once(QStringLiteral("first sync both ways"), upMs + downMs,
                               QStringLiteral("vdirsyncer %1 ms: %2×, <= 1.0×")
                                   .arg(vdirUpMs + vdirDownMs, 0, 'f', 0)
                                   .arg((upMs + downMs) / (vdirUpMs + vdirDownMs), 0, 'f', 2)));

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
            split(idleCpu, idleServer, [&] { r = syncOnce(hereSync, targets); });
            if (r.uploaded + r.downloaded + r.deletedHere + r.deletedThere != 0)
                fail(QStringLiteral("a sync with nothing changed took steps"));
        },
        QStringLiteral("<= 300 ms")));

    int round = 0;
    results.push_back(BenchData::measure(
        QStringLiteral("ten changes on each side"), tenRuns,
        [&] {
            // Outside the timing: the second device edits ten records and sends them, and ten
            // messages are edited here (other items: no conflict between them).
            ++round;
            thereDb->exec(QStringLiteral("Update Recs Set RecText = ? Where IDRec In (Select IDRec From Recs "
                                         "Order By IDRec Limit 10)"),
                          {QStringLiteral("Там, правка %1").arg(round)});
            if (syncOnce(thereSync, targets).uploaded != 10)
                fail(QStringLiteral("the second device did not send its ten changes"));
            hereDb->exec(QStringLiteral("Update Rirur Set Message = ? Where IDRecord In (Select IDRecord From "
                                        "Rirur Order By IDRecord Limit 10)"),
                         {QStringLiteral("Здесь, правка %1").arg(round)});
        },
        [&] {
            SyncReport r;
            split(tenCpu, tenServer, [&] { r = syncOnce(hereSync, targets); });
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
