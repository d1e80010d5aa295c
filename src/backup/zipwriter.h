#pragma once
#include "backup/ziparchive.h"

// A standard zip archive compressed on every core: each entry's Deflate stream is cut into
// blocks compressed at once on a pool of threads, each block primed with the 32 KiB before it
// and ended on a byte boundary, so that the blocks joined in order are one ordinary stream.
// Entries that do not shrink are stored. ZIP64 where sizes or offsets need it; WinZip AES-256
// under a password. The archive appears at its path only when complete.
namespace ZipWriter {
struct Options {
    QString password;
    ZipArchive::Progress progress; // called on the caller's thread
    int threads = 0;               // 0: one per core
    int level = 6;
};

// Returns an error text in Russian, empty on success.
QString write(const QString &path, const QList<ZipArchive::Entry> &entries, const Options &options = {});
}
