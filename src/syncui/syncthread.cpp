/*
 * Starts and ends the thread whose event loop runs posted jobs, and polls their shared count for
 * waiters.
 */
#include "syncui/syncthread.h"

#include <QDeadlineTimer>

SyncThread::SyncThread(QObject *parent) : QObject(parent), m_context(new QObject)
{
    m_thread.setObjectName(QStringLiteral("sync"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

SyncThread::~SyncThread()
{
    m_thread.quit();
    m_thread.wait();
    delete m_context; // its thread has ended: nothing runs on it any more
}

bool SyncThread::waitIdle(int ms) const
{
    const QDeadlineTimer deadline = ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms);
    while (busy()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    // Idle means the jobs have ended; their `done` calls may still be queued for the owner.
    return true;
}
