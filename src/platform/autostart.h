#pragma once
#include <QString>

// The per-user autostart entry of Rirur: written when missing, never changed when present.
namespace Autostart {
QString entryLocation();
// True when an entry exists afterwards (written now or already there).
bool ensureEntry(const QString &executable);
}
