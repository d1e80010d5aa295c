// The yardstick for the start-up under X: an empty Qt Widgets window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(800, 670);
    w.show();
    return app.exec();
}
