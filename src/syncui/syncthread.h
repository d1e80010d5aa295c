#pragma once
#include <QObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

// A thread of its own for the sync's blocking work (the server's client and the database
// connection of that thread), with an event loop: jobs run there one after another, and
// each one's result comes back to the owner's thread.
class SyncThread : public QObject
{
public:
    explicit SyncThread(QObject *parent = nullptr);
    ~SyncThread() override; // waits for the job running, drops those waiting

    // `job` on the thread, then `done` with its result here, unless this object is gone by then.
    template <class Result>
    void post(std::function<Result()> job, std::function<void(const Result &)> done)
    {
        ++*m_busy;
        QPointer<SyncThread> self(this);
        QMetaObject::invokeMethod(
            m_context,
            [self, busy = m_busy, job = std::move(job), done = std::move(done)] {
                const Result r = job();
                --*busy;
                if (self)
                    QMetaObject::invokeMethod(
                        self.data(),
                        [self, r, done] {
                            if (self)
                                done(r);
                        },
                        Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }
    // Jobs posted and not finished yet.
    bool busy() const { return *m_busy > 0; }
    // Waits, without the owner's events, until no job runs or `ms` have passed; true when idle.
    // A negative time waits as long as it takes.
    bool waitIdle(int ms) const;

private:
    QThread m_thread;
    QObject *m_context;
    std::shared_ptr<std::atomic_int> m_busy = std::make_shared<std::atomic_int>(0);
};
