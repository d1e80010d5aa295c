#pragma once
#include <QList>
#include <QRect>
#include <QString>

// Where the main window goes, from stored geometry that may be stale or hostile.
namespace WindowPlace {
inline constexpr QSize kMinimum{320, 240};
// The stored frame, kept on the screens: a size below kMinimum or beyond any screen by far
// falls back to fallbackSize; a size larger than its screen shrinks to it; a frame that lies
// off every screen is centred on the primary one; otherwise it is moved wholly onto the
// screen it overlaps most. screens are the available areas, primary first.
QRect place(const QRect &wanted, const QList<QRect> &screens, const QSize &fallbackSize);
// A window of size centred on the primary screen, shrunk to fit it.
QRect centred(const QSize &size, const QList<QRect> &screens);

// The style sheet file of a skin: a file of skinsFolder named exactly "<skin>.qss", or
// the built-in skin's resource for its own name and for every other name.
QString skinFile(const QString &skin, const QString &skinsFolder);
inline constexpr const char *kBuiltInSkin = "Vienna ext(internal)";
inline constexpr const char *kBuiltInSkinFile = ":/qm/skins/vienna.qss";
}
