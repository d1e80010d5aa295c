#pragma once
#include <QList>
#include <QString>

#include <functional>

// Standard zip archives: written on every core (ZipWriter), Deflate at normal strength, WinZip
// AES-256 under a password; read through libzip, which accepts both AES and the traditional
// zip encryption.
namespace ZipArchive {
using Progress = std::function<void(int percent)>;

struct Entry {
    QString name; // name inside the archive, '/' separated
    QString file; // file whose bytes it holds
};

// Writes the archive; it appears at path only when complete, so a failure leaves whatever
// was there before. Returns an error text, empty on success.
QString write(const QString &path, const QList<Entry> &entries, const QString &password = {},
              const Progress &progress = {});

enum class Status {
    Ok,
    CannotOpen,    // missing file or not a zip archive
    Damaged,       // a zip archive whose directory or entries are broken
    UnsafeEntry,   // absolute name, "..", or a link
    TooLarge,      // unpacked size above the bound
    EntryTooLarge, // one entry above what its reader takes (entry; detail: the bound in bytes)
    NoPassword,    // an encrypted entry without a working password (wrong ones or prompt closed)
    Failed,        // damaged entry or a file that could not be written
};

// Asked for a password to try; false when the prompt was closed.
using PasswordPrompt = std::function<bool(QString &password)>;

struct ExtractOptions {
    PasswordPrompt prompt;
    Progress progress;
    qint64 sizeLimit = -1; // bound of the unpacked size; -1: the free space of the folder's volume
    int triesPerEntry = 3;
    // The most an entry may unpack to, given every entry's name and its own; -1: no bound of
    // its own. One declared larger is refused before anything is written, one that grows past
    // it is stopped.
    std::function<qint64(const QStringList &names, const QString &name)> entryLimit;
};

struct ExtractResult {
    Status status = Status::Ok;
    int files = 0;        // files written
    QString entry;        // the entry at fault
    QString detail;       // the library's or system's text
    bool touched = false; // the folder was emptied and written to (false: refused beforehand)
};

// Unpacks every entry into folder, sub-folders included. Nothing is written unless every
// entry name is safe and the declared total fits (a fixed sizeLimit, or the free space once
// the folder is emptied); then everything in folder is deleted and the entries written. When an entry fails, the files written
// so far are removed again and files is 0. The archive itself is never deleted or overwritten,
// even when it lies in folder. For each encrypted entry the password that worked
// last is tried first, then the prompt is asked up to triesPerEntry times.
ExtractResult extract(const QString &archive, const QString &folder, const ExtractOptions &options = {});

// True when an entry of this name may be unpacked: relative, no "..", no drive letter.
bool isSafeName(const QString &name);

// Empties folder recursively (links removed, never followed); keep (the archive being
// restored when the user keeps it there) and the folders leading to it stay.
void clearFiles(const QString &folder, const QString &keep = {});
// Bytes that clearFiles(folder, keep) would free.
qint64 clearableSize(const QString &folder, const QString &keep = {});
}
