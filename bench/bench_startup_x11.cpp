// Start-up of Quillmere under a real X server (Xvfb), from starting the process to the map
// event of its main window, beside an empty Qt Widgets window started the same way in the
// same run; and the resident memory of the started program. On 100,000 notebook records
// (1,000,000 with --huge). Without Xvfb it says so and is skipped.
#include "platform/inifile.h"
#include "platform/paths.h"

#include "benchdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {
// Exit code of a skipped run, kept apart from 0 for a finished one and 1 for a failed one.
constexpr int kSkipped = 77;

// Owns an Xvfb process and one connection to it, through which the mapping of windows is watched.
struct Display {
    QProcess server;
    // Null unless a working connection is held; the destructor relies on this.
    xcb_connection_t *conn = nullptr;
    QString name;
    ~Display()
    {
        if (conn)
            xcb_disconnect(conn);
        server.terminate();
        server.waitForFinished(3000);
    }
    bool start(const QString &xvfb)
    {
        // The first number tried depends on the process id, so that benches running side by side
        // tend to begin apart: id 1234 gives 90 + 34 = 124. The search goes up to 199.
        for (int n = 90 + getpid() % 50; n < 200; ++n) {
            // An X server keeps this lock file for its display number, so an existing one means
            // the number is taken.
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            name = QStringLiteral(":%1").arg(n);
            server.start(xvfb, {name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            if (!server.waitForStarted())
                return false;
            // The server needs a moment before it accepts connections: up to 100 tries 50 ms
            // apart, about 5 seconds. If it dies or stays silent, start() gives up and does not go
            // on to the next number.
            for (int i = 0; i < 100; ++i) {
                QThread::msleep(50);
                conn = xcb_connect(name.toLatin1().constData(), nullptr);
                if (!xcb_connection_has_error(conn))
                    break;
                // xcb_connect returns an object even on failure, and it has to be released; conn
                // is then cleared so that the destructor does not release it again.
                xcb_disconnect(conn);
                conn = nullptr;
                if (server.state() != QProcess::Running)
                    break;
            }
            if (!conn)
                return false;
            // Every window that appears on the screen is reported to us.
            xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
            // Selected on the root window, this mask reports the mapping of its direct children,
            // which top-level windows are when no window manager runs.
            const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            xcb_change_window_attributes(conn, screen->root, XCB_CW_EVENT_MASK, &mask);
            // xcb buffers its requests. Without the flush a program could map its window before
            // the server knows that we are listening.
            xcb_flush(conn);
            return true;
        }
        return false;
    }
    // Milliseconds from now until a window at least 800 wide is mapped; -1 on time-out.
    double waitForMainWindow(const QElapsedTimer &since, int timeoutMs)
    {
        // The clock is the caller's, started before the process, so the result includes the
        // launch. Polling instead of blocking lets the time-out be checked, at a cost of roughly
        // 0.2 ms in precision.
        while (since.elapsed() < timeoutMs) {
            xcb_generic_event_t *e = xcb_poll_for_event(conn);
            if (!e) {
                QThread::usleep(200);
                continue;
            }
            // Taken before the geometry is asked for, so that this round trip is not counted.
            const double at = since.nsecsElapsed() / 1e6;
            // xcb leaves the event to the caller to free; the holder does so on each way out of
            // this pass.
            std::unique_ptr<xcb_generic_event_t, decltype(&free)> hold(e, &free);
            // The top bit only marks an event sent by another client, so it is masked off before
            // the type is compared.
            if ((e->response_type & 0x7F) != XCB_MAP_NOTIFY)
                continue;
            const auto *m = reinterpret_cast<xcb_map_notify_event_t *>(e);
            // There is no reply for a window that is already gone, such as one from an earlier run
            // whose event was still queued; it is passed over.
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> g(
                xcb_get_geometry_reply(conn, xcb_get_geometry(conn, m->window), nullptr), &free);
            if (g && g->width >= 800)
                return at;
        }
        return -1;
    }
};

// A private session bus, as a desktop has one (without it the D-Bus library tries to
// launch one at every start, which no desktop user pays).
struct SessionBus {
    QProcess daemon;
    QString address;
    ~SessionBus()
    {
        daemon.terminate();
        daemon.waitForFinished(3000);
    }
    // Leaves address empty if the daemon is not found, does not start or prints nothing within 5
    // seconds; the bench then runs without a private bus.
    void start()
    {
        const QString exe = QStandardPaths::findExecutable("dbus-daemon");
        if (exe.isEmpty())
            return;
        // --nofork keeps the daemon our child, so the destructor can end it, and its address
        // arrives on standard output.
        daemon.start(exe, {"--session", "--nofork", "--print-address=1"});
        if (daemon.waitForStarted() && daemon.waitForReadyRead(5000))
            address = QString::fromLatin1(daemon.readLine()).trimmed();
    }
};
// Set once in main before the first start; when empty, the programs keep the bus setting they
// inherit.
QString g_busAddress;

struct Run {
    // A negative mapMs means that no main window was seen.
    double mapMs = -1, residentMb = 0;
};

// Starts the program on the display, times its window, reads its memory after settleMs and kills
// it. The pause comes after mapMs is taken, so it does not lengthen it.
Run startOnce(Display &d, const QString &program, int settleMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", d.name);
    env.insert("QT_QPA_PLATFORM", "xcb");
    if (!g_busAddress.isEmpty())
        env.insert("DBUS_SESSION_BUS_ADDRESS", g_busAddress);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    // Started before the process, so that creating and loading it counts too.
    t.start();
    p.start(program, {});
    Run r;
    if (p.waitForStarted(5000)) {
        r.mapMs = d.waitForMainWindow(t, 30000);
        QThread::msleep(settleMs); // the work after the first show
        r.residentMb = p.state() == QProcess::Running ? BenchData::residentMbOf(p.processId()) : 0;
    }
    p.kill();
    // Waits for the end, so that this process does not run into the next measurement.
    p.waitForFinished(5000);
    return r;
}

BenchData::Result summary(const QString &name, std::vector<double> t, const QString &target = {})
{
    // With 11 runs the median is the sixth smallest. With the 2 of the small run, index 1 is the
    // larger, so median and maximum agree.
    std::sort(t.begin(), t.end());
    return {name, t[t.size() / 2], t.front(), t.back(), target};
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
        std::printf("skipped: Xvfb is not installed\n");
        return kSkipped;
    }
    BenchData::generate(BenchData::sizeFor(argc, argv));
    // The interface language of the runs: "--language en" for the English interface.
    QString language = QStringLiteral("ru");
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--language") == 0)
            language = QString::fromLatin1(argv[i + 1]);
    {
        QDir().mkpath(QFileInfo(Paths::settingsFile()).absolutePath());
        IniFile ini(Paths::settingsFile());
        ini.writeString("Language", "LangName", language);
        // The started programs are separate processes and get the language through this file, so a
        // failed write ends the bench.
        if (!ini.sync()) {
            std::printf("could not write %s\n", qPrintable(Paths::settingsFile()));
            return 1;
        }
    }
    std::printf("interface language: %s\n", qPrintable(language));
    Display d;
    if (!d.start(xvfb)) {
        std::printf("skipped: Xvfb did not start\n");
        return kSkipped;
    }
    SessionBus bus;
    bus.start();
    g_busAddress = bus.address;
    std::printf("session bus: %s\n", bus.address.isEmpty() ? "none" : "a private one");
    const int runs = small ? 2 : 11;
    std::vector<double> empty, main, memory;
    double emptyMemory = 0;
    startOnce(d, QM_QUILLMERE_PATH, 0); // cold: file cache, fonts and plugins
    // The two programs take turns, so a change in the machine's load touches both series alike.
    for (int i = 0; i < runs; ++i) {
        const Run e = startOnce(d, QM_EMPTY_WINDOW_PATH, 0);
        const Run q = startOnce(d, QM_QUILLMERE_PATH, 500);
        // A time-out ends the run, as a -1 among the times would pull the figures down.
        if (e.mapMs < 0 || q.mapMs < 0) {
            std::printf("a window was never mapped (empty %.1f, Quillmere %.1f)\n", e.mapMs, q.mapMs);
            return 1;
        }
        empty.push_back(e.mapMs);
        main.push_back(q.mapMs);
        memory.push_back(q.residentMb);
        emptyMemory = std::max(emptyMemory, e.residentMb);
    }
    std::vector<BenchData::Result> results{summary("empty Qt Widgets window mapped", empty),
                                           summary("Quillmere main window mapped", main, "<= 2.5 x the empty window"),
                                           summary("resident memory after start, MB", memory, "<= 60 MB at 100k")};
    BenchData::print(results);
    // Relies on the order above, the empty window first: medians of 150 and 300 ms print 2.00 x.
    std::printf("Quillmere / empty window: %.2f x\n", results[1].median / results[0].median);
    return 0;
}
