#pragma once
#include <QString>

struct sqlite3;

// Letter-case folding for Latin and Cyrillic alike (SQLite's own folds only ASCII).
namespace TextFold {
QString fold(const QString &s);
bool startsWith(const QString &text, const QString &prefix); // case-insensitive
// Registers qm_fold(text) and the collations QMNOCASE (folded text, code order) and QMRU
// (the Russian reader's order, see store/collation.h) on a connection. Every connection the
// program opens gets them by itself; calling this again is harmless.
void registerFunctions(sqlite3 *db);
// Makes every later connection of this process register them (indexes need them to write).
bool registerEverywhere();
// Done before main() in every program that includes this header (the installer does):
// no connection of ours, raw ones included, lacks the collations its indexes are built with.
inline const bool kRegisteredEverywhere = registerEverywhere();
// A LIKE pattern that matches the folded prefix literally (escape character '\').
QString prefixPattern(const QString &prefix);
QString containsPattern(const QString &part);
// In QMNOCASE order, the texts that begin with the folded prefix lie in [from, to).
QString rangeEnd(const QString &foldedPrefix);
}
