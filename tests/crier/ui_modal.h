#pragma once
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>

// Acting inside a dialog's modal loop: f runs once the dialog is the active modal window,
// then the dialog is closed if f left it open.
namespace UiModal {
inline QList<QPointer<QTimer>> &pending()
{
    static QList<QPointer<QTimer>> l;
    return l;
}
inline void whenShown(QDialog *dlg, std::function<void()> f)
{
    auto *t = new QTimer;
    t->setInterval(5);
    QPointer<QDialog> d(dlg);
    QObject::connect(t, &QTimer::timeout, [d, t, f] {
        // Shown is not yet active: the activation, and with it the focus, comes as a later
        // window system event, which a loaded machine may deliver after this timer.
        if (!d || !d->isVisible() || QApplication::activeModalWidget() != d || QApplication::activeWindow() != d)
            return;
        t->stop();
        t->deleteLater();
        f();
        if (d && d->isVisible())
            d->reject();
    });
    pending() << t;
    t->start();
}
// Removes the actions whose dialog never came up (call at the end of every test).
inline void dropPending()
{
    for (const QPointer<QTimer> &t : pending())
        delete t.data();
    pending().clear();
}
}
