// Start-up of the main program until its main window is shown, on a large database,
// beside an empty Qt Widgets window on the same machine.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/messagebox.h"
#include "store/database.h"

#include "benchdata.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    BenchData::generate(BenchData::sizeFor(small));
    Msg::Seam::enable(true); // the offer of today's records is answered No
    const int runs = small ? 3 : 15;

    std::vector<BenchData::Result> results;
    int failed = 0;
    results.push_back(BenchData::measure("empty Qt Widgets window shown", runs, [&] {
        QWidget w;
        w.resize(800, 670);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            ++failed;
        w.repaint();
    }));
    auto startOnce = [&] {
        Msg::Seam::queue(Msg::Answer::No);
        Startup s;
        if (!s.run(false)) {
            ++failed;
            return;
        }
        s.window()->show();
        if (!QTest::qWaitForWindowExposed(s.window()))
            ++failed;
        s.window()->repaint();
        while (s.window()->firstShowPending())
            QApplication::processEvents();
        QApplication::processEvents();
        s.window()->close();
    };
    startOnce(); // cold: file cache and first use of the plugins
    results.push_back(BenchData::measure("Quillmere start-up to main window shown", runs, startOnce, "<= 150 ms"));
    BenchData::print(results);
    std::printf("resident memory after the runs: %.1f MB\n", BenchData::residentMb());
    return failed ? 1 : 0;
}
