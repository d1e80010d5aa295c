/*
 * Wipes the vault's key when the user, the idle time or a screen lock asks for it, and opens it
 * again with the start-up password. Each trigger ends in lock(); the way back is unlockWith, which
 * checks the password against the protection file and then leaves the key to VaultSeal::unlock.
 * Whether the vault is locked is kept in VaultKey, not here. attach must come before an unlock,
 * which is refused without a database.
 */
#include "passwords/vaultlock.h"

#include "passwords/inputpass.h"
#include "passwords/protection.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultseal.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

VaultLock &VaultLock::instance()
{
    static VaultLock *lock = new VaultLock; // lives as long as the program
    return *lock;
}

VaultLock::VaultLock()
{
    m_idleTimer = new QTimer(this);
    // The idle time is looked at every 15 seconds, so the lock can come that much late. The timer
    // runs only once setIdleMinutes starts it.
    m_idleTimer->setInterval(15000);
    connect(m_idleTimer, &QTimer::timeout, this, &VaultLock::checkIdle);
}

void VaultLock::attach(DataBase *db, const QString &protectionFile)
{
    m_db = db;
    m_protectionFile = protectionFile;
    VaultSeal::setUnlocker([this] { return ensureOpen(QApplication::activeWindow()); });
}

bool VaultLock::available() const
{
    return VaultKey::isOpen() || VaultKey::isLocked();
}

bool VaultLock::isLocked() const
{
    return VaultKey::isLocked();
}

void VaultLock::lock()
{
    // A second trigger, say the screen lock after the idle time, finds no open key and sends no
    // second signal.
    if (!VaultKey::isOpen())
        return;
    VaultKey::lock();
    emit lockedChanged(true);
}

bool VaultLock::unlock(QWidget *parent)
{
    // Not locked is not the same as open: with no key at all the answer is false.
    if (!VaultKey::isLocked())
        return VaultKey::isOpen();
    if (!m_db)
        return false;
    // Checked against the file as it is now: a password changed this run opens the key.
    Protection now(m_protectionFile);
    now.reload();
    InputPass prompt(now, parent);
    const bool given = prompt.exec() == QDialog::Accepted;
    QString answer = prompt.entry()->text();
    prompt.entry()->clear();
    if (!given) {
        answer.fill(QChar(0));
        return false;
    }
    QString why;
    const bool opened = unlockWith(answer, &why);
    answer.fill(QChar(0));
    if (!opened)
        Msg::error(tr("Не удалось открыть хранилище паролей: ") + why + ".");
    return opened;
}

bool VaultLock::unlockWith(const QString &password, QString *why)
{
    if (!VaultKey::isLocked())
        return VaultKey::isOpen();
    Protection now(m_protectionFile);
    now.reload();
    if (!m_db || !now.matches(password)) {
        if (why)
            *why = tr("неверный пароль");
        return false;
    }
    // Sealed is a success too: the database had no key row, so a new key was made and adopted.
    const VaultSeal::Unlock u = VaultSeal::unlock(*m_db, password, why);
    if (u != VaultSeal::Unlock::Opened && u != VaultSeal::Unlock::Sealed) {
        // Not opened: it stays locked (the flag is cleared only by a key adopted).
        VaultKey::setShut(false);
        return false;
    }
    // Without this the last input noted could be older than the limit, and the next check would
    // lock again.
    noteActivity();
    emit lockedChanged(false);
    return true;
}

bool VaultLock::ensureOpen(QWidget *parent)
{
    return !VaultKey::isLocked() || unlock(parent);
}

int VaultLock::storedIdleMinutes()
{
    // A negative number in the file falls back to 10; 0 is kept and means never.
    const int m = IniFile(Paths::settingsFile()).readInt("Passwords", "lock", 10);
    return m < 0 ? 10 : m;
}

void VaultLock::setIdleMinutes(int minutes)
{
    // The filter is installed once and stays when the limit goes back to 0; then only the timer
    // stops.
    m_idleMinutes = qMax(0, minutes);
    if (!m_watching && m_idleMinutes > 0) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
    noteActivity();
    if (m_idleMinutes > 0)
        m_idleTimer->start();
    else
        m_idleTimer->stop();
}

void VaultLock::noteActivity()
{
    m_lastActivity = Clock::now();
}

void VaultLock::checkIdle()
{
    if (m_idleMinutes <= 0 || !VaultKey::isOpen() || !m_lastActivity.isValid())
        return;
    // With 10 minutes the limit is 600 seconds: 599 leave the vault open, 600 lock it. The product
    // is taken in 64 bits so that a large setting cannot overflow.
    if (m_lastActivity.secsTo(Clock::now()) >= qint64(m_idleMinutes) * 60)
        lock();
}

bool VaultLock::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin: noteActivity(); break;
    default: break;
    }
    return QObject::eventFilter(o, e);
}

namespace {
// A session's object path as logind writes it: a character other than a letter or a digit,
// and a leading digit, as _ and two hexadecimal digits.
QString sessionPath(const QByteArray &id)
{
    // For example "2" gives "_32", while "c1" stays as it is.
    QString path = QStringLiteral("/org/freedesktop/login1/session/");
    for (int i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && c >= '0' && c <= '9');
        path += plain ? QString(QChar(c)) : QStringLiteral("_%1").arg(uchar(c), 2, 16, QChar('0'));
    }
    return path;
}
}

bool VaultLock::listenToScreenLock()
{
    if (m_listening)
        return true;
    bool heard = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        heard = bus.connect(QString(), QString(), QStringLiteral("org.freedesktop.ScreenSaver"),
                            QStringLiteral("ActiveChanged"), this, SLOT(screenSaverActive(bool)));
    // logind tells every session's lock; only this session's path is heard.
    const QByteArray session = qgetenv("XDG_SESSION_ID");
    QDBusConnection system = QDBusConnection::systemBus();
    // The connect call stands before "|| heard": the other way round, success on the session bus
    // would skip it.
    if (!session.isEmpty() && system.isConnected())
        heard = system.connect(QStringLiteral("org.freedesktop.login1"), sessionPath(session),
                               QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("Lock"), this,
                               SLOT(sessionLocked()))
            || heard;
    // When nothing was heard the flag stays false, so a later call tries again.
    m_listening = heard;
    return heard;
}

void VaultLock::screenSaverActive(bool active)
{
    // The end of the screen saver does not unlock; only the password does.
    if (active)
        lock();
}

void VaultLock::sessionLocked()
{
    lock();
}
