// Rirur: the tray companion that shows reminder messages when they fall due.
#include "crier/tray/tick.h"
#include "crier/tray/traycontroller.h"
#include "platform/paths.h"
#include "platform/qttranslations.h"
#include "platform/singleinstance.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("Rirur");
    QtTranslations::install(QtTranslations::atStart(Paths::settingsFile()));
    // Closing a message box must not end a program that has no window of its own.
    app.setQuitOnLastWindowClosed(false);

    SingleInstance instance("My application name", "Rirur activation");
    if (!instance.acquire())
        return 0; // a second start ends silently

    RirurTick tick;
    if (!tick.settings().onstart)
        return 0;
    TrayController tray(&tick);
    QObject::connect(&tray, &TrayController::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    tray.start();
    return app.exec();
}
