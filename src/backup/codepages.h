#pragma once
#include <QByteArray>
#include <QString>

// Text of old tables: the DOS (866) and Windows (1251) Cyrillic code pages.
namespace CodePages {
// Any other code page is read as Latin-1.
QString decode(const QByteArray &bytes, int codePage);
// Characters the page lacks become "?" (used to write test tables).
QByteArray encode(const QString &text, int codePage);
}
