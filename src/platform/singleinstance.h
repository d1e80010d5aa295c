#pragma once
#include <QLockFile>
#include <QObject>
#include <memory>

class QLocalServer;

// One running copy per user. The lock file stands for the named mutex, the local
// server for the activation message: a second start connects, says so and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    SingleInstance(const QString &mutexText, const QString &messageText, QObject *parent = nullptr);
    ~SingleInstance() override;
    // True when this is the first copy (the lock is now held and activation is listened for).
    bool acquire();
    // Tells the running copy to come forward; true when it was reached.
    bool notifyRunning();
    static QString runtimeFolder();

signals:
    void activationRequested();

private:
    QString m_messageText;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
