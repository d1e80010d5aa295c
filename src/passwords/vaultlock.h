#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>

class DataBase;
class QTimer;
class QWidget;

// Locking the opened vault while start-up protection is on: by the user (a menu item), after
// idle minutes ([Passwords] lock) and when the desktop's screen locks. Locked, the data key
// is wiped (passwords/vaultkey.h) and nothing of the vault is reachable until the start-up
// password opens it again.
class VaultLock : public QObject
{
    Q_OBJECT
public:
    static VaultLock &instance();

    // The database of the run and the protection file the unlock prompt checks against.
    void attach(DataBase *db, const QString &protectionFile);
    // Locking has a meaning only while the key is open (protection on) or locked.
    bool available() const;
    bool isLocked() const;

    // Wipes the key; the pages hear lockedChanged(true). Nothing while the key is not open.
    void lock();
    // Asks for the start-up password (InputPass's rules: a wrong one is refused and asked
    // again; closing keeps the vault locked) and opens the key with it.
    bool unlock(QWidget *parent = nullptr);
    // The same with the password given (checked against the protection file first); false
    // with the reason when it does not open the key.
    bool unlockWith(const QString &password, QString *why = nullptr);
    // True when the vault may be read now: open, or unlocked at this request.
    bool ensureOpen(QWidget *parent = nullptr);

    // Minutes without input before the vault locks itself; 0 never.
    void setIdleMinutes(int minutes);
    int idleMinutes() const { return m_idleMinutes; }
    static int storedIdleMinutes(); // [Passwords] lock of the settings file, default 10
    // The user's input seen now (by the clock of the program).
    void noteActivity();
    // Locks when the idle time has run out; the timer calls it, tests after moving the clock.
    void checkIdle();

    // Listens for the desktop's screen lock on the session bus (org.freedesktop.ScreenSaver
    // ActiveChanged) and logind's Lock on the system bus. True when one of them is heard.
    bool listenToScreenLock();

signals:
    void lockedChanged(bool locked);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private slots:
    void screenSaverActive(bool active);
    void sessionLocked();

private:
    VaultLock();
    DataBase *m_db = nullptr;
    QString m_protectionFile;
    int m_idleMinutes = 10;
    QDateTime m_lastActivity;
    QTimer *m_idleTimer;
    bool m_watching = false;
    bool m_listening = false;
};
