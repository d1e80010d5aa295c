#pragma once
#include <QIcon>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class RirurTick;

// The tray icon with its two-item menu, the 59-second timer and the exit question.
// Without a tray host the program runs on; the icon appears once a tray does.
class TrayController : public QObject
{
    Q_OBJECT
public:
    explicit TrayController(RirurTick *tick, QObject *parent = nullptr);
    ~TrayController() override;
    void start();

    QSystemTrayIcon *trayIcon() const { return m_icon; }
    QAction *displayAction() const { return m_display; }
    QAction *exitAction() const { return m_exit; }
    QTimer *timer() const { return m_timer; }
    QIcon onIcon() const { return m_onIcon; }
    QIcon offIcon() const { return m_offIcon; }

    // Whether a tray host is there now (tests replace it); polled until the icon is shown.
    void setTrayProbe(std::function<bool()> probe) { m_trayAvailable = std::move(probe); }
    void checkTray();
    bool pollingTray() const;

    static constexpr int kInterval = 59000;
    static const char *const kExitQuestion;

signals:
    void finished();

private:
    void setDisplay(bool on);
    void requestExit();

    RirurTick *m_tick;
    QMenu *m_menu;
    QSystemTrayIcon *m_icon;
    QAction *m_display;
    QAction *m_exit;
    QTimer *m_timer;
    QTimer *m_trayPoll;
    QIcon m_onIcon, m_offIcon;
    std::function<bool()> m_trayAvailable;
};
