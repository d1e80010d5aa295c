#pragma once
#include <QString>

// The data-format version a backup names in its "verdb.dat".
namespace BackupVersion {
enum class Kind { Outdated, Current, Earlier, Unknown };
// The first line of folder/verdb.dat, trimmed; "5.x" when the file is missing.
QString read(const QString &folder);
// "5..." outdated, "7.0.1" the current format, "6.3.12" the earlier one, anything else unknown.
Kind classify(const QString &version);
}
