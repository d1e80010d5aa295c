#pragma once
#include <QImage>
#include <QObject>
#include <QString>

// Messages as desktop notifications (org.freedesktop.Notifications on the session bus), with
// the actions "Отложить" and "OK". Made only when the settings ask for notifications: the
// program's start does not connect to the bus otherwise.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    static const char *const kSnoozeKey; // "snooze": the action "Отложить"
    static const char *const kOkKey;     // "ok": the action "OK"

    explicit DesktopNotifier(QObject *parent = nullptr);
    // The notification's id; 0 when no notification server answered (show a box instead).
    quint32 notify(const QString &summary, const QString &body);
    void close(quint32 id);
    void setIcon(const QImage &icon) { m_icon = icon; }

    static constexpr int kReplyMs = 2000; // a server that takes longer counts as none

signals:
    void actionInvoked(quint32 id, const QString &key);
    void closed(quint32 id);

private slots:
    void onActionInvoked(uint id, const QString &key);
    void onClosed(uint id, uint reason);

private:
    QImage m_icon;
    bool m_connected = false;
};
