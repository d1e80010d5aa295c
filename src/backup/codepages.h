#pragma once
#include <QByteArray>
#include <QString>

// Text of old tables: the DOS (866) and Windows (1251) Cyrillic code pages.
namespace CodePages {
// 866 or 1251.
bool isCyrillic(int codePage);
// The page a table's text is read in, from the page its header names: 866 and 1251 as they
// are; the tags the earlier engine's Latin drivers wrote over Cyrillic bytes (437 over the
// DOS page, 1252 over the Windows one) as the page beneath; no page at all (0) as the one of
// the two the sample of the table's text fits. 0 for any other page (Unicode ones among
// them, which the earlier engine never wrote).
int pageFor(int declared, const QByteArray &sample);
// Bytes of text enough to tell the two pages apart.
constexpr int kSample = 64 * 1024;
// 866 or 1251; any other page is read as Latin-1.
QString decode(const QByteArray &bytes, int codePage);
// Characters the page lacks become "?" (used to write test tables).
QByteArray encode(const QString &text, int codePage);
}
