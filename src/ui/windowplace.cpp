/*
 * Turns a stored window frame into one that fits an available screen, and a skin name into a style
 * sheet path. place() settles the size first, then picks the screen with the largest overlap; both
 * it and centred() end in inside(), which shrinks and shifts the frame. skinFile() stands apart
 * and does not use the geometry code. Nothing is kept between calls.
 */
#include "ui/windowplace.h"

#include <QDir>
#include <QFileInfo>

namespace WindowPlace {
namespace {
QRect primaryOf(const QList<QRect> &screens)
{
    return screens.isEmpty() ? QRect(0, 0, 1024, 768) : screens.first();
}

QSize fitted(QSize s, const QRect &area)
{
    return s.boundedTo(area.size());
}

QRect inside(QRect r, const QRect &area)
{
    r.setSize(fitted(r.size(), area));
    // The size is already bounded, so aligning one edge cannot push the opposite one out. In an
    // area spanning x 0 to 1919, a frame 800 wide at x 1500 ends at 2299 and moves to 1120.
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}
}

QRect centred(const QSize &size, const QList<QRect> &screens)
{
    const QRect area = primaryOf(screens);
    QRect r(QPoint(0, 0), fitted(size, area));
    r.moveCenter(area.center());
    return inside(r, area);
}

QRect place(const QRect &wanted, const QList<QRect> &screens, const QSize &fallbackSize)
{
    int widest = 0, tallest = 0;
    for (const QRect &s : screens) {
        widest = qMax(widest, s.width());
        tallest = qMax(tallest, s.height());
    }
    const QRect primary = primaryOf(screens);
    widest = qMax(widest, primary.width());
    tallest = qMax(tallest, primary.height());
    QRect r = wanted;
    // 40000 x 40000 is no remembered window: such sizes are not scaled down but forgotten.
    if (r.width() < kMinimum.width() || r.height() < kMinimum.height() || r.width() > 2 * widest
        || r.height() > 2 * tallest)
        r.setSize(fallbackSize);
    const QRect *best = nullptr;
    qint64 bestArea = 0;
    for (const QRect &s : screens) {
        const QRect common = s.intersected(r);
        // No overlap gives an empty rectangle with area 0, which the strict comparison below never
        // picks; on a tie the earlier screen stays.
        const qint64 a = qint64(common.width()) * common.height();
        if (a > bestArea) {
            bestArea = a;
            best = &s;
        }
    }
    if (!best)
        return centred(r.size(), screens);
    return inside(r, *best);
}

QString skinFile(const QString &skin, const QString &skinsFolder)
{
    const QString builtIn = QString::fromLatin1(kBuiltInSkinFile);
    if (skin.isEmpty() || skin == QLatin1String(kBuiltInSkin))
        return builtIn;
    // Only a name among the folder's own files counts: no separators, no "..", no links out.
    const QStringList files = QDir(skinsFolder).entryList({"*.qss"}, QDir::Files | QDir::Readable);
    const QString wanted = skin + ".qss";
    if (!files.contains(wanted))
        return builtIn;
    const QFileInfo fi(skinsFolder + "/" + wanted);
    const QString folder = QFileInfo(skinsFolder).canonicalFilePath();
    // Both sides are compared with links resolved, so a linked skins folder still matches itself.
    if (folder.isEmpty() || QFileInfo(fi.canonicalFilePath()).absolutePath() != folder)
        return builtIn;
    return fi.absoluteFilePath();
}
}
