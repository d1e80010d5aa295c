/*
 * Sends messages to the desktop's notification server over the session bus and passes its answers
 * on as Qt signals. The constructor connects once; without a bus, notify() returns 0 and close()
 * does nothing. The id from notify() links a message to the later actionInvoked() and closed()
 * signals, and close() takes it back.
 */
#include "crier/tray/notifier.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QVariantMap>

const char *const DesktopNotifier::kSnoozeKey = "snooze";
const char *const DesktopNotifier::kOkKey = "ok";

namespace {
const char *const kService = "org.freedesktop.Notifications";
const char *const kPath = "/org/freedesktop/Notifications";
const char *const kInterface = "org.freedesktop.Notifications";

// The icon as the "image-data" hint: width, height, row stride, alpha, bits per sample,
// channels and the RGBA bytes.
struct ImageData {
    QImage image;
};
QDBusArgument &operator<<(QDBusArgument &a, const ImageData &d)
{
    // The fixed values sent below, alpha true, 8 bits and 4 channels, hold only for this format.
    const QImage img = d.image.convertToFormat(QImage::Format_RGBA8888);
    a.beginStructure();
    a << img.width() << img.height() << int(img.bytesPerLine()) << true << 8 << 4
      << QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes());
    a.endStructure();
    return a;
}
// qDBusRegisterMetaType() needs both operators to compile.
const QDBusArgument &operator>>(const QDBusArgument &a, ImageData &)
{
    return a; // only sent
}
}
Q_DECLARE_METATYPE(ImageData)

DesktopNotifier::DesktopNotifier(QObject *parent) : QObject(parent)
{
    // Without this QtDBus cannot marshal the ImageData held in the hints.
    qDBusRegisterMetaType<ImageData>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    m_connected = true;
    bus.connect(kService, kPath, kInterface, "ActionInvoked", this, SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, "NotificationClosed", this, SLOT(onClosed(uint, uint)));
}

quint32 DesktopNotifier::notify(const QString &summary, const QString &body)
{
    if (!m_connected)
        return 0;
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
    // The urgency hint must travel as a D-Bus byte, hence uchar; a plain int would go out as a
    // 32-bit integer.
    QVariantMap hints{{"urgency", QVariant::fromValue(uchar(1))}, {"desktop-entry", QStringLiteral("Rirur")}};
    if (!m_icon.isNull())
        hints.insert("image-data", QVariant::fromValue(ImageData{m_icon}));
    // A flat list of pairs, each key followed by its label; the key is what comes back in
    // onActionInvoked().
    const QStringList actions{QString::fromLatin1(kSnoozeKey), QCoreApplication::translate("RirurBox", "Отложить"),
                              QString::fromLatin1(kOkKey), QStringLiteral("OK")};
    // Shown until answered, as a box is.
    m << QStringLiteral("Rirur") << quint32(0) << QString() << summary << body << actions << hints << qint32(0);
    // Blocks the calling thread for up to kReplyMs; a timeout comes back as an error message and
    // so gives 0.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(m, QDBus::Block, kReplyMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    return reply.arguments().constFirst().toUInt();
}

void DesktopNotifier::close(quint32 id)
{
    if (!m_connected || id == 0)
        return;
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kInterface, "CloseNotification");
    m << id;
    QDBusConnection::sessionBus().send(m); // no answer awaited
}

// Ids are not compared with those notify() returned, so the receiver must match them with its own.
void DesktopNotifier::onActionInvoked(uint id, const QString &key)
{
    emit actionInvoked(id, key);
}

void DesktopNotifier::onClosed(uint id, uint)
{
    emit closed(id);
}
