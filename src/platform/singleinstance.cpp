#include "platform/singleinstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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
    m_lockPath = runtimeFolder() + "/" + name + ".lock";
}

SingleInstance::~SingleInstance()
{
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it)
        ::close(it.key());
    if (m_listener >= 0)
        ::close(m_listener);
    // The file stays: removing it could let a copy that opened it a moment ago lock a file
    // nobody else can find any more.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

static QString serverPath(const QString &messageText)
{
    QString name = messageText;
    name.replace('/', '_').replace('\\', '_');
    return SingleInstance::runtimeFolder() + "/" + name;
}

// The socket's address; false when the path does not fit.
static bool addressOf(const QString &path, sockaddr_un &a)
{
    const QByteArray p = QFile::encodeName(path);
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    if (p.size() >= qsizetype(sizeof a.sun_path))
        return false;
    std::memcpy(a.sun_path, p.constData(), size_t(p.size()));
    return true;
}

bool SingleInstance::acquire()
{
    if (m_lockFd >= 0)
        return true;
    const int lockFd = ::open(QFile::encodeName(m_lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The folder is not writable: run rather than refuse to start at all.
    if (lockFd < 0)
        return true;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(lockFd);
        return !held; // a file system without locks: run as well
    }
    m_lockFd = lockFd;
    const QString path = serverPath(m_messageText);
    sockaddr_un a;
    if (!addressOf(path, a))
        return true;
    ::unlink(a.sun_path); // a crashed copy may have left its socket behind
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return true;
    // Only this user may connect: made owner-only before anyone can reach it.
    const mode_t old = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::umask(old);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        return true;
    }
    m_listener = fd;
    m_listening = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listening, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept()
{
    int fd;
    while ((fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
        Client &c = m_clients[fd];
        c.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(c.notifier, &QSocketNotifier::activated, this, [this, fd] { readFrom(fd); });
        readFrom(fd);
    }
}

void SingleInstance::readFrom(int fd)
{
    auto it = m_clients.find(fd);
    if (it == m_clients.end())
        return;
    char buf[256];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            // Nobody says more than a word: a longer talker is cut off.
            if (it->said.size() < 1024)
                it->said.append(buf, n);
            if (it->said.contains("activate")) {
                drop(fd);
                emit activationRequested();
                return;
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return; // more later
        drop(fd);   // closed or failed
        return;
    }
}

void SingleInstance::drop(int fd)
{
    auto it = m_clients.find(fd);
    if (it == m_clients.end())
        return;
    it->notifier->setEnabled(false);
    it->notifier->deleteLater();
    m_clients.erase(it);
    ::close(fd);
}

bool SingleInstance::notifyRunning()
{
    sockaddr_un a;
    if (!addressOf(serverPath(m_messageText), a))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool reached = ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    if (reached) {
        static const char word[] = "activate\n";
        const timeval wait{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        reached = ::write(fd, word, sizeof word - 1) == ssize_t(sizeof word - 1);
    }
    ::close(fd);
    return reached;
}
