#pragma once
#include <QColor>
#include <QIcon>
#include <QString>

// Freedesktop theme icons, with a drawn fallback (a coloured tile with a glyph)
// so the program looks complete on a desktop without an icon theme.
namespace Icons {
QIcon get(const QString &themeName, const QString &glyph, const QColor &color);
// The program's emblem (tray, window, about box).
QIcon emblem();
QIcon emblemAlert();
}
