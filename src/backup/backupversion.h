#pragma once
#include <QString>

// The data-format version a backup names in its "verdb.dat".
namespace BackupVersion {
enum class Kind { Outdated, Current, Earlier, Unknown };
// The first line of folder/verdb.dat, trimmed, read within its first kReadLimit bytes;
// "5.x" when the file is missing.
constexpr int kReadLimit = 256;
QString read(const QString &folder);
// "5..." outdated, "7.0.1" the current format, "6.3.12" the earlier one, anything else unknown.
Kind classify(const QString &version);
// A version text fit for a message: control characters replaced, at most 32 characters.
QString forDisplay(const QString &version);
}
