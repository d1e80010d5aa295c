#pragma once
#include <QByteArray>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <memory>

class QSocketNotifier;

// One running copy per user. The lock file stands for the named mutex, a local socket in
// the runtime folder for the activation message: a second start connects, says so and
// ends. Plain sockets rather than Qt Network: its libraries would load at every start.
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
    void accept();
    void readFrom(int fd);
    void drop(int fd);

    QString m_messageText;
    std::unique_ptr<QLockFile> m_lock;
    int m_listener = -1;
    QSocketNotifier *m_listening = nullptr;
    struct Client {
        QSocketNotifier *notifier = nullptr;
        QByteArray said;
    };
    QHash<int, Client> m_clients;
};
