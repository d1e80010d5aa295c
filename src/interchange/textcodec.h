#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Text of files from other programs: UTF-8 as most write it, or an old Cyrillic code page
// named by a CHARSET parameter or, when nothing names it, told apart by its letters.
namespace TextCodec {
bool isUtf8(QByteArrayView bytes);
// "windows-1251" or "KOI8-R" for bytes that are not UTF-8: in both, lower-case letters are
// the commoner, and each page puts them in the other half of its upper range.
QByteArray guessCyrillic(QByteArrayView bytes);
// Bytes in that charset (any name the system knows; empty: UTF-8) as text; unknown names
// and invalid UTF-8 fall back to the guess, so no text is garbled without a try.
QString decode(QByteArrayView bytes, QByteArrayView charset = {});
// A whole file as UTF-8 without a byte-order mark: converted from the guessed page when
// it is not UTF-8 already.
QByteArray toUtf8(QByteArray bytes);
}
