#pragma once
#include <QByteArray>
#include <QStringView>

struct sqlite3;

// The order in which a Russian reader expects words: letter case folded, spaces and
// punctuation first, then digits, Cyrillic (with "ё" after "е" only where the words are
// otherwise equal, "й" a letter of its own), then Latin (accents after the plain letter),
// then the other scripts. The order is our own fixed table, so an index built with it stays
// valid whatever the machine's locale data.
namespace Collation {
// The SQLite name of the collation: ORDER BY Name COLLATE QMRU.
inline constexpr const char *kName = "QMRU";
// The orders of QMRU and QMNOCASE as the database's indexes were built in them, kept as the
// file's application id: "QM" and a number to raise whenever either collation orders
// differently. A database (or a backup) without it has its collated indexes built anew
// (or, restored, is copied row by row) so no index holds another order than the engine uses.
inline constexpr int kOrderMark = 0x514D0001;
int compare(QStringView a, QStringView b);
// The same on UTF-8 text, as SQLite stores it (no conversion per comparison).
int compareUtf8(const char *a, int na, const char *b, int nb);
// The same on the beginnings of two texts (whole: the text is all there). Where the
// beginnings cannot tell, decided is false and the whole texts must be compared.
int comparePrefixUtf8(const char *a, int na, bool aWhole, const char *b, int nb, bool bWhole, bool *decided);
// The next code point of UTF-8 text at i (a malformed byte reads as U+FFFD).
char32_t nextUtf8(const unsigned char *s, int n, int &i);
inline bool lessThan(QStringView a, QStringView b)
{
    return compare(a, b) < 0;
}
// A key whose byte order (memcmp) is the collation's order, for sorting many texts.
QByteArray sortKey(QStringView s);
void registerOn(sqlite3 *db);
}
