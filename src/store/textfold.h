#pragma once
#include <QString>

struct sqlite3;

// Letter-case folding for Latin and Cyrillic alike (SQLite's own folds only ASCII).
namespace TextFold {
QString fold(const QString &s);
bool startsWith(const QString &text, const QString &prefix); // case-insensitive
// Registers qm_fold(text) and the collation QMNOCASE on a connection.
void registerFunctions(sqlite3 *db);
// A LIKE pattern that matches the folded prefix literally (escape character '\').
QString prefixPattern(const QString &prefix);
QString containsPattern(const QString &part);
}
