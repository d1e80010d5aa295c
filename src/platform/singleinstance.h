#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>

class QSocketNotifier;

// One running copy per user. A lock held on a file in the runtime folder stands for the
// named mutex, a local socket there for the activation message: a second start connects,
// says so and ends. The lock is the system's own (flock): it goes with the process however
// that ends, so no lock is ever left stale to be judged at the next start. Plain sockets
// rather than Qt Network: its libraries would load at every start.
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
    QString m_lockPath;
    int m_lockFd = -1;
    int m_listener = -1;
    QSocketNotifier *m_listening = nullptr;
    struct Client {
        QSocketNotifier *notifier = nullptr;
        QByteArray said;
    };
    QHash<int, Client> m_clients;
};
