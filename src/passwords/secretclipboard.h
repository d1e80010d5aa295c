#pragma once
#include <QObject>
#include <QString>

#include <functional>

// A vault password on the clipboard: marked as a secret for clipboard managers, and taken
// off again after 30 seconds or when the program ends, unless something else was copied
// since.
class SecretClipboard : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHoldMs = 30000;
    // Calls `fire` once after `ms` milliseconds; tests put their own in place of the timer.
    using Timer = std::function<void(int ms, std::function<void()> fire)>;

    explicit SecretClipboard(QObject *parent = nullptr);
    void setTimer(Timer timer) { m_timer = std::move(timer); }

    void copy(const QString &secret);
    // Takes the secret off the clipboard now, when it is still there.
    void takeBack();
    bool holding() const { return m_holding; }

private:
    Timer m_timer;
    QString m_secret;
    bool m_holding = false;
    quint64 m_copies = 0; // a timer set by an earlier copy finds a later count and stays quiet
};
