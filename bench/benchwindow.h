#pragma once
#include "app/mainwindow.h"
#include "app/startup.h"

#include <QApplication>
#include <QTest>

namespace BenchData {
// The main window started over the data folder laid out, shown and past its first showing, as
// a user meets it; null when it did not start.
inline MainWindow *startWindow(Startup &start)
{
    if (!start.run(false))
        return nullptr;
    MainWindow *w = start.window();
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return nullptr;
    while (w->firstShowPending())
        QApplication::processEvents();
    QApplication::processEvents();
    return w;
}
}
