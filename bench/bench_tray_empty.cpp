// The yardstick for Rirur's memory: an empty Qt program with a tray icon.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QPixmap pm(16, 16);
    pm.fill(Qt::darkBlue);
    QSystemTrayIcon icon{QIcon(pm)};
    icon.show();
    return app.exec();
}
