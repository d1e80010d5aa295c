#pragma once
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs a function on the next modal dialog once it is open (inside its exec()).
class ModalRunner
{
public:
    ~ModalRunner() { cancel(); }
    void on(std::function<void(QDialog *)> f)
    {
        cancel();
        m_timer = new QTimer(qApp);
        QTimer *t = m_timer;
        QObject::connect(t, &QTimer::timeout, t, [t, f] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Shown is not yet active: the activation, and with it the focus, arrives as a
            // later window system event, which a loaded machine may deliver after this timer.
            if (!d || !d->isVisible() || QApplication::activeWindow() != d)
                return;
            t->stop();
            t->deleteLater();
            QPointer<QDialog> guard(d);
            f(d);
            // A failed check leaves f early: close the dialog so that exec() returns and the
            // failure is reported instead of the test hanging.
            if (guard && guard->isVisible() && QTest::currentTestFailed())
                guard->reject();
        });
        t->start(2);
    }
    void cancel()
    {
        if (m_timer)
            delete m_timer.data();
    }

private:
    QPointer<QTimer> m_timer;
};
