#include "crier/tray/traycontroller.h"

#include "crier/tray/backupnotice.h"
#include "crier/tray/rirurbox.h"
#include "crier/tray/tick.h"
#include "platform/icons.h"
#include "platform/messagebox.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

const char *const TrayController::kExitQuestion
    = QT_TRANSLATE_NOOP("TrayController", "Вы действительно хотите отключить  Глашатая?");

TrayController::TrayController(RirurTick *tick, QObject *parent)
    : QObject(parent), m_tick(tick), m_menu(new QMenu), m_icon(new QSystemTrayIcon(this)), m_timer(new QTimer(this)),
      m_trayPoll(new QTimer(this)), m_trayAvailable(&QSystemTrayIcon::isSystemTrayAvailable)
{
    // The icon's letter is a drawing, not a text.
    m_onIcon = Icons::get(QString(), "Г", QColor(0x2f, 0x6d, 0xb5));
    m_offIcon = Icons::get(QString(), "Г", QColor(0x8c, 0x8c, 0x8c));
    m_tick->setNotifyIcon(m_onIcon.pixmap(64, 64).toImage());

    m_menu->setObjectName("trayMenu");
    m_display = m_menu->addAction(tr("Выводить сообщения"));
    m_display->setObjectName("display");
    m_display->setCheckable(true);
    m_display->setChecked(true);
    m_exit = m_menu->addAction(tr("Выход"));
    m_exit->setObjectName("exit");
    connect(m_display, &QAction::toggled, this, &TrayController::setDisplay);
    connect(m_exit, &QAction::triggered, this, &TrayController::requestExit);
    m_icon->setContextMenu(m_menu);
    // A click on the icon brings the waiting box to the top and gives it the focus.
    connect(m_icon, &QSystemTrayIcon::activated, this, [](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
            RirurBoxes::activateOpen();
    });
    setDisplay(true);

    m_timer->setInterval(kInterval);
    connect(m_timer, &QTimer::timeout, this, [this] {
        checkTray();
        m_tick->run();
        BackupNotice::tell(m_icon);
    });
    connect(m_tick, &RirurTick::endRequested, this, &TrayController::finished);
    // A tray host may start after us (log-on order) or never.
    m_trayPoll->setInterval(3000);
    connect(m_trayPoll, &QTimer::timeout, this, &TrayController::checkTray);
}

TrayController::~TrayController()
{
    // The icon goes first: it refers to its menu until it is gone.
    delete m_icon;
    delete m_menu;
}

void TrayController::start()
{
    m_timer->start();
    // The first look at once, not a timer's interval later: what was missed while Rirur was
    // not running is shown at start.
    QTimer::singleShot(0, m_tick, [tick = m_tick] { tick->run(); });
    checkTray();
    if (!m_icon->isVisible())
        m_trayPoll->start();
}

void TrayController::checkTray()
{
    if (m_icon->isVisible() || !m_trayAvailable())
        return;
    m_icon->show();
    m_trayPoll->stop();
}

bool TrayController::pollingTray() const
{
    return m_trayPoll->isActive();
}

void TrayController::setDisplay(bool on)
{
    m_tick->setDisplayOn(on);
    m_icon->setIcon(on ? m_onIcon : m_offIcon);
    m_icon->setToolTip(on ? tr("Ririvira: Сообщения включены") : tr("Ririvira: Сообщения выключены"));
}

void TrayController::requestExit()
{
    if (m_tick->settings().conexit && !Msg::confirm(tr(kExitQuestion)))
        return;
    m_tick->endOnPurpose();
    emit finished();
}
