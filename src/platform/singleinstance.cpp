#include "platform/singleinstance.h"
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

QString SingleInstance::runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir;
}

SingleInstance::SingleInstance(const QString &mutexText, const QString &messageText, QObject *parent)
    : QObject(parent), m_messageText(messageText)
{
    QString name = mutexText;
    name.replace('/', '_').replace('\\', '_');
    m_lock = std::make_unique<QLockFile>(runtimeFolder() + "/" + name + ".lock");
    m_lock->setStaleLockTime(0); // stale only when its process is gone
}

SingleInstance::~SingleInstance() = default;

static QString serverPath(const QString &messageText)
{
    QString name = messageText;
    name.replace('/', '_').replace('\\', '_');
#ifdef Q_OS_WIN
    return name + "-" + qEnvironmentVariable("USERNAME");
#else
    return SingleInstance::runtimeFolder() + "/" + name;
#endif
}

bool SingleInstance::acquire()
{
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError)
            return false;
        // The folder is not writable: run rather than refuse to start at all.
        return true;
    }
    const QString path = serverPath(m_messageText);
    QLocalServer::removeServer(path); // a crashed copy may have left its socket behind
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(path)) {
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = m_server->nextPendingConnection()) {
                connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    if (s->readAll().contains("activate"))
                        emit activationRequested();
                });
            }
        });
    }
    return true;
}

bool SingleInstance::notifyRunning()
{
    QLocalSocket s;
    s.connectToServer(serverPath(m_messageText));
    if (!s.waitForConnected(1000))
        return false;
    s.write("activate\n");
    s.waitForBytesWritten(1000);
    s.disconnectFromServer();
    return true;
}
