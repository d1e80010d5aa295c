#pragma once
#include <QString>

#include <functional>

// Rebuilds a closed database file compactly: a fresh copy is written beside it, checked,
// and only then swapped in. Progress is a whole percentage. Returns an error text, empty on success.
namespace Rebuild {
QString run(const QString &file, const std::function<void(int)> &progress = {});
}
