#pragma once
#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>

// Freedesktop theme icons, Breeze standing in where the desktop has no theme, with a drawn
// fallback (a coloured tile with a glyph) only where no theme has the icon.
namespace Icons {
QIcon get(const QString &themeName, const QString &glyph, const QColor &color);
// The glyph as a drawn tile shows it: Cyrillic letters in Latin ones in the English interface.
QString shownGlyph(const QString &glyph);
// The program's emblem (tray, window, about box).
QIcon emblem();
QIcon emblemAlert();

// The theme name of a command by its hint (keys and spacing ignored), so one command shows
// one icon on every page; empty for a command not listed.
QString commandIconName(const QString &hint);
// The theme name of a page's tab by its number, 1 to 6.
QString pageIconName(int page);
// Makes Breeze the fallback theme (done by the first icon asked for).
void useFallbackTheme();
// The theme's icon of this name, else the fallback, made only then (an icon of its own may
// be drawn or looked up through every theme).
QIcon themed(const QString &name, const std::function<QIcon()> &fallback);
}
