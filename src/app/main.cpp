#include "app/application.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/warmup.h"
#include "platform/paths.h"
#include "platform/singleinstance.h"
#include "store/database.h"
#include "store/earlycount.h"

int main(int argc, char **argv)
{
    WarmUp fonts(WarmUp::Work::FontsAndLetters);
    // The first page's records are counted while the application connects to the display: a
    // count that holds only while nothing is written, and a missing file counts nothing.
    std::unique_ptr<EarlyCount> count = DataBase::countAtStart(Paths::databaseFile());
    Application app(argc, argv);
    WarmUp bus(WarmUp::Work::SessionBus);
    SingleInstance instance("{C68C1DD9-2CB0-4B2F-9A6A-29F4ADE5707D}", "{437F186E-AB98-432B-81F4-C5817AB78B3E}");
    if (!instance.acquire()) {
        instance.notifyRunning();
        return 0;
    }
    QApplication::setApplicationName("Quillmere");
    // Docks and task bars link the window to its menu entry (and so its icon) by this name.
    QGuiApplication::setDesktopFileName("quillmere");
    QApplication::setQuitOnLastWindowClosed(false);

    Startup startup;
    startup.setEarlyCount(std::move(count));
    if (!startup.run())
        return startup.refused() ? 0 : 1;
    QObject::connect(&instance, &SingleInstance::activationRequested, startup.window(),
                     &MainWindow::activateFromSecondStart);
    startup.window()->show();
    return app.exec();
}
