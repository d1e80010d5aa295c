#pragma once
#include "app/mainwindow.h"
#include "app/startup.h"

#include <QApplication>
#include <QTableView>
#include <QtTest>

#include <memory>

// The main window started over the data folder a test laid out, as a user meets it.
class WindowFixture
{
public:
    // Started and shown, past its first showing; null when it did not start.
    MainWindow *start()
    {
        m_start = std::make_unique<Startup>();
        if (!m_start->run(false))
            return nullptr;
        MainWindow *w = m_start->window();
        w->show();
        for (int i = 0; i < 500 && w->firstShowPending(); ++i)
            QTest::qWait(10);
        return w;
    }
    void stop() { m_start.reset(); }

    Startup &startup() { return *m_start; }
    MainWindow *window() const { return m_start->window(); }
    template <class P>
    P *page(int number) const
    {
        return qobject_cast<P *>(window()->page(number));
    }

    // A key pressed in one of the window's grids, the window being the active one.
    [[nodiscard]] bool key(QTableView *grid, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        MainWindow *w = window();
        if (QApplication::activeWindow() != w)
            QApplication::setActiveWindow(w);
        if (QApplication::activeWindow() != w)
            return false;
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key(k), mods);
        return true;
    }

private:
    std::unique_ptr<Startup> m_start;
};
