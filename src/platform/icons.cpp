#include "platform/icons.h"
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Icons {
static QPixmap tile(int size, const QString &glyph, const QColor &color)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    p.fillPath(path, color);
    p.setPen(color.darker(140));
    p.drawPath(path);
    QFont f;
    f.setBold(true);
    f.setPixelSize(int(size * (glyph.size() > 1 ? 0.45 : 0.62)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return pm;
}

QIcon get(const QString &themeName, const QString &glyph, const QColor &color)
{
    static QHash<QString, QIcon> cache;
    const QString key = themeName + '|' + glyph + '|' + color.name();
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QIcon fallback;
    for (int s : {16, 22, 32, 48})
        fallback.addPixmap(tile(s, glyph, color));
    QIcon icon = themeName.isEmpty() ? fallback : QIcon::fromTheme(themeName, fallback);
    cache.insert(key, icon);
    return icon;
}

QIcon emblem() { return get(QString(), "Q", QColor(0x2f, 0x6d, 0xb5)); }
QIcon emblemAlert() { return get(QString(), "!", QColor(0xd0, 0x7a, 0x12)); }
}
