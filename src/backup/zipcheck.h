#pragma once
#include <QList>
#include <QString>

// Reads a zip archive back on its own, without the library that restores it: the directory,
// every entry's local header, inflated size and checksum, and under a password each entry's
// AES seal. What a backup is checked with before it counts as one.
namespace ZipCheck {
struct EntryInfo {
    QString name;
    quint64 size = 0;
    quint64 packedSize = 0;
    quint32 crc = 0;
    int method = 0; // 0 stored, 8 Deflate
    bool encrypted = false;
    bool zip64 = false;
};

struct Result {
    QString error; // empty when every entry is whole
    QList<EntryInfo> entries;
};

// The entry named extractName, when given, is also written to extractTo (owner-only) while it
// is checked. Entries are checked on all cores, the largest first.
Result verify(const QString &archive, const QString &password = {}, const QString &extractName = {},
              const QString &extractTo = {});
// Only the directory, as far as it parses; error says where it does not.
Result list(const QString &archive);
}
