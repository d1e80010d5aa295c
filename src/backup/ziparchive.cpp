/*
 * Writes backup archives through ZipWriter and unpacks them through libzip, with libdeflate as a
 * quicker path for plain Deflate entries. Extraction has two phases: the directory, names, sizes,
 * target folder and links are checked first, and only then is the folder emptied and the entries
 * unpacked one after another by Reader. The same walk, eachRemovable, serves both the emptying and
 * the count of bytes it would free, so the space check and the deletion agree on what goes. Once
 * the emptying has begun, a failure removes the files written so far and reports the folder as
 * touched.
 */
#include "backup/ziparchive.h"

#include "backup/ziplib.h"
#include "backup/zipwriter.h"
#include "platform/lazylibrary.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cerrno>
#include <cstdlib>
#include <libdeflate.h>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace ZipArchive {
namespace {
QByteArray nativeName(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8(); // libzip takes UTF-8 names on Windows
#else
    return QFile::encodeName(path);
#endif
}

// libzip's errors in Russian, with the system's reason where there is one.
QString russian(int zipCode)
{
    QString t;
    switch (zipCode) {
    case ZIP_ER_RENAME: t = QCoreApplication::translate("ZipArchive", "временный файл не удалось переименовать"); break;
    case ZIP_ER_CLOSE: t = QCoreApplication::translate("ZipArchive", "архив не удалось закрыть"); break;
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: t = QCoreApplication::translate("ZipArchive", "ошибка позиционирования в файле"); break;
    case ZIP_ER_READ: t = QCoreApplication::translate("ZipArchive", "ошибка чтения"); break;
    case ZIP_ER_WRITE: t = QCoreApplication::translate("ZipArchive", "ошибка записи"); break;
    case ZIP_ER_CRC: t = QCoreApplication::translate("ZipArchive", "неверная контрольная сумма"); break;
    case ZIP_ER_NOENT: t = QCoreApplication::translate("ZipArchive", "файл не найден"); break;
    case ZIP_ER_EXISTS: t = QCoreApplication::translate("ZipArchive", "файл уже существует"); break;
    case ZIP_ER_OPEN: t = QCoreApplication::translate("ZipArchive", "файл не удалось открыть"); break;
    case ZIP_ER_TMPOPEN: t = QCoreApplication::translate("ZipArchive", "временный файл не удалось создать"); break;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: t = QCoreApplication::translate("ZipArchive", "сжатые данные повреждены"); break;
    case ZIP_ER_MEMORY: t = QCoreApplication::translate("ZipArchive", "недостаточно памяти"); break;
    case ZIP_ER_COMPNOTSUPP: t = QCoreApplication::translate("ZipArchive", "метод сжатия не поддерживается"); break;
    case ZIP_ER_EOF: t = QCoreApplication::translate("ZipArchive", "файл неожиданно закончился"); break;
    case ZIP_ER_NOZIP: t = QCoreApplication::translate("ZipArchive", "файл не является zip-архивом"); break;
    case ZIP_ER_INCONS: t = QCoreApplication::translate("ZipArchive", "архив повреждён"); break;
    case ZIP_ER_REMOVE: t = QCoreApplication::translate("ZipArchive", "файл не удалось удалить"); break;
    case ZIP_ER_ENCRNOTSUPP: t = QCoreApplication::translate("ZipArchive", "метод шифрования не поддерживается"); break;
    case ZIP_ER_NOPASSWD: t = QCoreApplication::translate("ZipArchive", "не указан пароль"); break;
    case ZIP_ER_WRONGPASSWD: t = QCoreApplication::translate("ZipArchive", "неверный пароль"); break;
    case ZIP_ER_OPNOTSUPP: t = QCoreApplication::translate("ZipArchive", "действие не поддерживается"); break;
    // A code without a text of its own keeps its number, so the message still tells which error it
    // was.
    default: t = QCoreApplication::translate("ZipArchive", "ошибка архива %1").arg(zipCode); break;
    }
    return t;
}

QString errorText(const zip_error_t *e)
{
    QString t = russian(zip_error_code_zip(e));
    const int sys = zip_error_code_system(e);
    // Whether the second number is an errno depends on the zip code, so a throwaway error holding
    // just that code is asked for its type. For other types, such as zlib's, the number is no
    // errno and systemErrorText would name an unrelated error.
    zip_error_t copy;
    zip_error_init_with_code(&copy, zip_error_code_zip(e));
    const bool isErrno = zip_error_system_type(&copy) == ZIP_ET_SYS;
    zip_error_fini(&copy);
    if (isErrno && sys != 0)
        t += ": " + Paths::systemErrorText(sys);
    return t;
}

QString errorText(int code)
{
    // For codes of the system type, libzip fills in the current errno here. Call this right after
    // the failure, before anything else can change errno.
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString t = errorText(&e);
    zip_error_fini(&e);
    return t;
}

QString archiveError(zip_t *za)
{
    return errorText(zip_get_error(za));
}

}

QString write(const QString &path, const QList<Entry> &entries, const QString &password, const Progress &progress)
{
    ZipWriter::Options o;
    o.password = password;
    o.progress = progress;
    return ZipWriter::write(path, entries, o);
}

bool isSafeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') || name.contains(QChar(0)))
        return false;
    // Refuses "C:x" as well as "C:\x": with a drive letter the name is not relative to the folder,
    // slash or not.
    static const QRegularExpression drive("^[A-Za-z]:");
    if (drive.match(name).hasMatch())
        return false;
    // Both slashes separate, because extract later turns '\' into '/'. Only a whole part counts:
    // "a\..\b" is refused, while "a..b" passes.
    const QStringList parts = name.split(QRegularExpression("[/\\\\]"));
    return !parts.contains("..");
}

namespace {
// Walks folder without following links; visit(path, isFolderToRemoveWhole) for what goes.
template <typename F>
void eachRemovable(const QString &folder, const QString &kept, F visit)
{
    // Hidden and System bring in dot files, broken links and special files, which a plain listing
    // leaves out. The list is complete before the loop starts, so visit may delete what it is
    // given.
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        const QString path = fi.absoluteFilePath();
        if (fi.isDir() && !fi.isSymLink()) {
            const QString canon = fi.canonicalFilePath();
            // Only a folder on the way to the kept file is entered, and it stays itself. With kept
            // "/b/work/a.zip", the folder "/b/work" is entered, but "/b/wor" goes whole, since the
            // added '/' keeps a shared beginning from matching.
            if (!kept.isEmpty() && kept.startsWith(canon + '/'))
                eachRemovable(path, kept, visit);
            else
                visit(fi, true);
        } else if (kept.isEmpty() || fi.isSymLink() || fi.canonicalFilePath() != kept) {
            // Links come here too, even those to folders, and go as single files. A link to the
            // kept file is visited as well: removing it leaves the file alone.
            visit(fi, false);
        }
    }
}
}

void clearFiles(const QString &folder, const QString &keep)
{
    // The canonical path is compared, so keep may be given through links or relative parts. An
    // empty result, from an empty keep or a file that does not exist, means nothing is kept.
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).canonicalFilePath();
    eachRemovable(folder, kept, [](const QFileInfo &fi, bool wholeFolder) {
        if (wholeFolder)
            QDir(fi.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(fi.absoluteFilePath());
    });
}

qint64 clearableSize(const QString &folder, const QString &keep)
{
    const QString kept = keep.isEmpty() ? QString() : QFileInfo(keep).canonicalFilePath();
    qint64 total = 0;
    eachRemovable(folder, kept, [&](const QFileInfo &fi, bool wholeFolder) {
        if (!wholeFolder) {
            // A link's size() is that of the file it points to, which the removal does not free.
            if (!fi.isSymLink())
                total += fi.size();
            return;
        }
        // Without the FollowSymlinks flag the iterator does not enter linked folders, just as
        // removeRecursively does not.
        QDirIterator it(fi.absoluteFilePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            if (!f.isSymLink())
                total += f.size();
        }
    });
    return total;
}

namespace {
// WrongPassword is the one outcome after which extract tries the same entry again; Failed and
// TooLarge end the whole unpacking.
enum class EntryOutcome { Ok, WrongPassword, Failed, TooLarge };

// Unpacks single entries and carries the progress from one to the next. total is the sum of the
// declared sizes and done the bytes counted so far; a failed entry sets done back to where it
// began. The archive handle is borrowed: extract opens and discards it.
struct Reader {
    zip_t *za;
    qint64 total = 0;
    qint64 done = 0;
    const Progress *progress = nullptr;
    // -1 differs from every real percentage, so the first report goes out even at 0.
    int lastPct = -1;

    void report()
    {
        if (!progress || !*progress)
            return;
        // 150 of 400 bytes give 37. A total of 0, as with folders only, counts as 100, and the
        // bound holds when entries without a declared size push done past total.
        const int pct = total > 0 ? int(qBound(qint64(0), done * 100 / total, qint64(100))) : 100;
        if (pct != lastPct) {
            lastPct = pct;
            (*progress)(pct);
        }
    }

    // An unencrypted Deflate entry of a bounded size is inflated in one buffer by libdeflate,
    // about twice zlib's speed; its size and checksum are checked here then. False when the
    // entry is not of that kind (outcome untouched).
    bool unpackWhole(zip_uint64_t i, const zip_stat_t &st, const QString &target, EntryOutcome *outcome,
                     QString *detail)
    {
        // The bound applies to the packed and the unpacked size separately, and both buffers are
        // held at once, so one entry can take up to twice 768 MiB.
        constexpr qint64 kLimit = qint64(768) << 20;
        // Fields of zip_stat_t mean something only when their bit in valid is set, so all four are
        // required before any is used.
        constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
        const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        if (encrypted || (st.valid & kNeeded) != kNeeded || st.comp_method != ZIP_CM_DEFLATE || st.size == 0
            || st.size > zip_uint64_t(kLimit) || st.comp_size == 0 || st.comp_size > zip_uint64_t(kLimit))
            return false;
        // ZIP_FL_COMPRESSED makes zip_fread return the packed bytes as stored, which is the input
        // libdeflate needs.
        zip_file_t *zf = zip_fopen_index(za, i, ZIP_FL_COMPRESSED);
        if (!zf)
            return false; // the general way reports it
        const qint64 declared = qint64(st.size), packed = qint64(st.comp_size);
        const qint64 startDone = done;
        struct Freer {
            void operator()(void *p) const { std::free(p); }
        };
        // malloc does not clear the buffers and returns null when memory is short, which becomes
        // an error text below.
        std::unique_ptr<char, Freer> in(static_cast<char *>(std::malloc(size_t(packed)))),
            out(static_cast<char *>(std::malloc(size_t(declared))));
        // Returns true because the entry has been dealt with, though badly: false would send
        // unpack down the general way. The error text is an argument, so it is made before zf is
        // closed, as it must be when it comes from zf itself. Once the target is open, the caller
        // closes and removes it first.
        auto failed = [&](const QString &why) {
            if (zf)
                zip_fclose(zf);
            zf = nullptr;
            *detail = why;
            *outcome = EntryOutcome::Failed;
            done = startDone;
            return true;
        };
        if (!in || !out)
            return failed(errorText(ZIP_ER_MEMORY));
        // Reading is reported as the first half of the entry, writing as the second.
        qint64 got = 0;
        while (got < packed) {
            const zip_int64_t n = zip_fread(zf, in.get() + got, zip_uint64_t(qMin<qint64>(packed - got, 4 << 20)));
            if (n < 0)
                return failed(errorText(zip_file_get_error(zf)));
            if (n == 0)
                break;
            got += n;
            // With declared 1000 and packed 400, 200 bytes read give 500 * 200 / 400 = 250, a
            // quarter of the entry. The 768 MiB bounds keep the product within 64 bits.
            done = startDone + declared / 2 * got / packed;
            report();
        }
        zip_fclose(zf);
        zf = nullptr;
        if (got != packed)
            return failed(errorText(ZIP_ER_EOF));
        libdeflate_decompressor *d = libdeflate_alloc_decompressor();
        if (!d)
            return failed(errorText(ZIP_ER_MEMORY));
        size_t produced = 0;
        // The output buffer is exactly the declared size, so a longer stream shows as
        // LIBDEFLATE_INSUFFICIENT_SPACE. A shorter one still succeeds, because produced is passed,
        // and is caught by the comparison below.
        const libdeflate_result res
            = libdeflate_deflate_decompress(d, in.get(), size_t(packed), out.get(), size_t(declared), &produced);
        libdeflate_free_decompressor(d);
        in.reset();
        if (res == LIBDEFLATE_INSUFFICIENT_SPACE)
            return failed(
                QCoreApplication::translate("ZipArchive", "распакованный размер больше объявленного в архиве"));
        if (res != LIBDEFLATE_SUCCESS)
            return failed(errorText(ZIP_ER_COMPRESSED_DATA));
        if (qint64(produced) != declared)
            return failed(errorText(ZIP_ER_INCONS));
        // Checked before the target is opened, so damaged data does not reach the disk on this
        // path.
        if (libdeflate_crc32(0, out.get(), produced) != st.crc)
            return failed(errorText(ZIP_ER_CRC));
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
            return failed(Paths::systemErrorText(errno));
        qint64 written = 0;
        while (written < declared) {
            const qint64 n = file.write(out.get() + written, qMin<qint64>(declared - written, 8 << 20));
            if (n <= 0) {
                // Saved first, because close and remove may change errno.
                const int err = errno;
                file.close();
                file.remove();
                return failed(Paths::systemErrorText(err));
            }
            written += n;
            // The second half is declared - declared / 2, so odd sizes add up: 1001 splits into
            // 500 and 501, and done ends at exactly startDone + 1001.
            done = startDone + declared / 2 + (declared - declared / 2) * written / declared;
            report();
        }
        // QFile buffers its writes, so a full disk may show only here.
        if (!file.flush()) {
            const int err = errno;
            file.close();
            file.remove();
            return failed(Paths::systemErrorText(err));
        }
        file.close();
        *outcome = EntryOutcome::Ok;
        return true;
    }

    // Writes one entry to target; a failure removes the partial file.
    EntryOutcome unpack(zip_uint64_t i, const zip_stat_t &st, const QString &target, const QByteArray *pw,
                        QString *detail, qint64 limit = -1)
    {
        // Left unset on purpose: unpackWhole fills it whenever it returns true, and it is not read
        // otherwise.
        EntryOutcome whole;
        // limit need not be passed on: unpackWhole takes only entries with a declared size, cannot
        // produce more than that, and extract has already refused a declared size above the limit.
        if (!pw && unpackWhole(i, st, target, &whole, detail))
            return whole;
        const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        zip_file_t *zf = pw ? zip_fopen_index_encrypted(za, i, 0, pw->constData()) : zip_fopen_index(za, i, 0);
        if (!zf) {
            // The code and text are taken before the error is cleared; clearing it leaves the
            // archive without an old error when the next password is tried.
            const int code = zip_error_code_zip(zip_get_error(za));
            *detail = archiveError(za);
            zip_error_clear(za);
            return code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD ? EntryOutcome::WrongPassword
                                                                         : EntryOutcome::Failed;
        }
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner)) {
            *detail = Paths::systemErrorText(errno);
            zip_fclose(zf);
            return EntryOutcome::Failed;
        }
        // -1 when the archive gives no size, which switches off the check against it below.
        const qint64 declared = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : -1;
        const qint64 startDone = done;
        QByteArray buf(256 * 1024, Qt::Uninitialized);
        qint64 written = 0;
        EntryOutcome outcome = EntryOutcome::Ok;
        for (;;) {
            const zip_int64_t n = zip_fread(zf, buf.data(), zip_uint64_t(buf.size()));
            if (n < 0) {
                const int code = zip_error_code_zip(zip_file_get_error(zf));
                *detail = errorText(zip_file_get_error(zf));
                // A wrong password can pass the header check and shows only at the checksum.
                // AES checks the password before any byte, so there a bad checksum is damage.
                const bool weakCheck = encrypted && st.encryption_method == ZIP_EM_TRAD_PKWARE;
                outcome = weakCheck && code == ZIP_ER_CRC ? EntryOutcome::WrongPassword : EntryOutcome::Failed;
                break;
            }
            if (n == 0)
                break;
            written += n;
            // Tested before the write, so bytes past the bound do not reach the file. With a limit
            // of 300000 and full reads of 262144, the first piece is written and the second,
            // making 524288, stops the entry.
            if (limit >= 0 && written > limit) {
                outcome = EntryOutcome::TooLarge;
                break;
            }
            if (declared >= 0 && written > declared) {
                *detail
                    = QCoreApplication::translate("ZipArchive", "распакованный размер больше объявленного в архиве");
                outcome = EntryOutcome::Failed;
                break;
            }
            if (out.write(buf.constData(), n) != n) {
                *detail = Paths::systemErrorText(errno);
                outcome = EntryOutcome::Failed;
                break;
            }
            done += n;
            report();
        }
        zip_fclose(zf);
        // Flushed only while all is well: after an earlier failure detail already holds the first
        // reason, which a second one would replace.
        if (outcome == EntryOutcome::Ok && !out.flush()) {
            *detail = Paths::systemErrorText(errno);
            outcome = EntryOutcome::Failed;
        }
        out.close();
        if (outcome != EntryOutcome::Ok) {
            out.remove();
            // Without this, an entry tried again with another password would be counted twice in
            // the progress.
            done = startDone;
        }
        return outcome;
    }
};

bool inside(const QString &root, const QString &path)
{
    // The '/' keeps "/a/bc" from passing as inside "/a/b". An empty path, which canonicalFilePath
    // gives for something that does not exist, is never inside a non-empty root.
    return path == root || path.startsWith(root + '/');
}
}

ExtractResult extract(const QString &archive, const QString &folder, const ExtractOptions &options)
{
    ExtractResult r;
    // Comes before everything else, since even errorText calls into libzip.
    if (!ZipLib::library().load(&r.detail)) {
        r.status = Status::Failed;
        r.entry = archive;
        return r;
    }
    int code = 0;
    if (!QFileInfo(archive).isFile()) {
        r.status = Status::CannotOpen;
        r.detail = errorText(ZIP_ER_NOENT);
        return r;
    }
    // ZIP_CHECKCONS has libzip compare the directory with the entries' own headers, so a broken
    // archive is refused here, while the folder is still untouched. The temporary byte array lives
    // until the call returns.
    zip_t *za = zip_open(nativeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        // A file that is no zip archive at all is told apart from a broken one.
        r.status = code == ZIP_ER_NOZIP || code == ZIP_ER_NOENT || code == ZIP_ER_OPEN ? Status::CannotOpen
                                                                                       : Status::Damaged;
        r.detail = errorText(code);
        return r;
    }
    // One entry as found in the first phase: its place in the archive, its name with '/' only,
    // whether it is a folder, and its own size bound, -1 for none.
    struct Item {
        zip_uint64_t index;
        zip_stat_t st;
        QString name;
        bool dir;
        qint64 limit = -1;
    };
    QList<Item> items;
    qint64 total = 0;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        Item it;
        it.index = zip_uint64_t(i);
        zip_stat_init(&it.st);
        if (zip_stat_index(za, it.index, 0, &it.st) < 0) {
            r.status = Status::Damaged;
            r.detail = archiveError(za);
            zip_discard(za);
            return r;
        }
        const char *raw = zip_get_name(za, it.index, 0);
        it.name = QString::fromUtf8(raw ? raw : "");
        zip_uint8_t opsys = 0;
        zip_uint32_t attr = 0;
        zip_file_get_external_attributes(za, it.index, 0, &opsys, &attr);
        // For archives made on Unix the upper 16 bits of the attributes hold the file mode. A link
        // with 0xA1FF0000 gives 0xA1FF, whose type bits are 0xA000, which is S_IFLNK.
        const bool link = opsys == ZIP_OPSYS_UNIX && ((attr >> 16) & S_IFMT) == S_IFLNK;
        if (link || !isSafeName(it.name)) {
            r.status = Status::UnsafeEntry;
            r.entry = it.name;
            zip_discard(za);
            return r;
        }
        // Comes before the test for a trailing '/', so that "docs\" is seen as a folder too.
        it.name.replace('\\', '/');
        it.dir = it.name.endsWith('/');
        // Entries without a declared size are missing from the sum; they are held only by their
        // own limit while unpacking.
        if (!it.dir && (it.st.valid & ZIP_STAT_SIZE))
            total += qint64(it.st.size);
        items << it;
    }
    // Without the folder the names below would resolve against the root of the file system.
    if (!Paths::makePath(folder) || !QFileInfo(folder).isDir() || QFileInfo(folder).canonicalFilePath().isEmpty()) {
        r.status = Status::Failed;
        r.entry = QDir::toNativeSeparators(folder);
        r.detail = QCoreApplication::translate("ZipArchive", "папку распаковки не удалось создать");
        zip_discard(za);
        return r;
    }
    // The folder is emptied before unpacking: what it holds now counts as free.
    qint64 limit = options.sizeLimit;
    if (limit < 0) {
        const qint64 avail = QStorageInfo(folder).bytesAvailable();
        // With 2 GB free and 1 GB to be deleted the bound is 3 GB. The archive is left out of the
        // deletable part, since it stays. When the volume does not tell its free space, there is
        // no bound.
        limit = avail < 0 ? -1 : avail + clearableSize(folder, archive);
    }
    if (limit >= 0 && total > limit) {
        r.status = Status::TooLarge;
        r.detail = QStringLiteral("%1 > %2").arg(total).arg(limit);
        zip_discard(za);
        return r;
    }

    if (options.entryLimit) {
        // The callback gets all the names at once, folders included, with '\' already turned into
        // '/', so this list is finished before the first call.
        QStringList names;
        for (const Item &it : items)
            names << it.name;
        for (Item &it : items) {
            if (it.dir)
                continue;
            it.limit = options.entryLimit(names, it.name);
            // An entry that does not declare its size passes here; unpack stops it once it grows
            // beyond it.limit.
            if (it.limit >= 0 && (it.st.valid & ZIP_STAT_SIZE) && qint64(it.st.size) > it.limit) {
                r.status = Status::EntryTooLarge;
                r.entry = it.name;
                r.detail = QString::number(it.limit);
                zip_discard(za);
                return r;
            }
        }
    }
    // Resolved through links, so that inside() compares real paths with a real root, even when
    // folder is itself reached through a link.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString self = QFileInfo(archive).canonicalFilePath();
    // A link planted in the working folder on an entry's way is tampering: refused before
    // anything is touched (the emptying below would remove it anyway).
    for (const Item &it : items) {
        QString path = root;
        for (const QString &part : it.name.split('/', Qt::SkipEmptyParts)) {
            path += '/' + part;
            const QFileInfo fi(path);
            // Asked before exists(), which follows links: a dangling one would count as missing
            // and end the walk unnoticed.
            if (fi.isSymLink()) {
                r.status = Status::UnsafeEntry;
                r.entry = it.name;
                zip_discard(za);
                return r;
            }
            // Nothing can lie below a missing part, so the rest of the name needs no look.
            if (!fi.exists())
                break;
        }
    }
    // From here on the old content is gone, and errors must go through fail, which also takes back
    // the new files.
    clearFiles(folder, archive);
    r.touched = true;
    Reader reader{za, total};
    reader.progress = &options.progress;
    reader.report();
    QStringList written;
    QByteArray lastGood;
    bool haveGood = false;
    // Deletes the finished files but leaves created sub-folders in place. It also discards the
    // archive, so its result has to be returned at once and za not used again.
    auto fail = [&](Status s, const QString &entry, const QString &detail) {
        for (const QString &f : written)
            QFile::remove(f);
        r.status = s;
        r.files = 0;
        r.entry = entry;
        r.detail = detail;
        zip_discard(za);
        return r;
    };
    for (const Item &it : items) {
        // cleanPath drops doubled and trailing slashes, so "a//b/" becomes root/a/b.
        const QString target = QDir::cleanPath(root + '/' + it.name);
        const QString parent = it.dir ? target : QFileInfo(target).absolutePath();
        // A link planted in a sub-folder must not lead the writing elsewhere.
        QString existing = parent;
        // Climbs to the nearest folder that exists, stopping at root. For root/a/b/c with only
        // root/a present it ends at root/a. This is checked before makePath, which would otherwise
        // create folders through a link.
        while (!QFileInfo::exists(existing) && existing.size() > root.size())
            existing = QFileInfo(existing).absolutePath();
        if (!inside(root, QFileInfo(existing).canonicalFilePath()))
            return fail(Status::UnsafeEntry, it.name, {});
        Paths::makePath(parent);
        // makePath's result is not looked at; a parent that could not be made has an empty
        // canonical path and is refused here.
        if (!inside(root, QFileInfo(parent).canonicalFilePath()))
            return fail(Status::UnsafeEntry, it.name, {});
        if (it.dir)
            continue;
        QFileInfo ti(target);
        // clearFiles spared the archive, so an entry of the same name in the same place would
        // truncate it while it is being read. A link to the archive is let through, because it is
        // removed just below.
        if (ti.canonicalFilePath() == self && !ti.isSymLink())
            return fail(Status::Failed, it.name,
                        QCoreApplication::translate("ZipArchive", "запись заменила бы сам файл резервной копии"));
        // Opening a link for writing would overwrite what it points to, so the link itself goes
        // first.
        if (ti.isSymLink() || (ti.exists() && !ti.isFile()))
            QFile::remove(target);
        QString detail;
        const bool encrypted = (it.st.valid & ZIP_STAT_ENCRYPTION_METHOD) && it.st.encryption_method != ZIP_EM_NONE;
        EntryOutcome o;
        if (!encrypted) {
            o = reader.unpack(it.index, it.st, target, nullptr, &detail, it.limit);
        } else {
            // Starting from WrongPassword lets the loop run when no password has worked yet. The
            // try with lastGood does not count towards triesPerEntry.
            o = EntryOutcome::WrongPassword;
            if (haveGood)
                o = reader.unpack(it.index, it.st, target, &lastGood, &detail, it.limit);
            // Goes on only after a wrong password; success, damage or an entry that is too large
            // ends it. With no prompt, or one that was closed, the outcome stays WrongPassword and
            // is reported as NoPassword.
            for (int t = 0; o == EntryOutcome::WrongPassword && t < options.triesPerEntry; ++t) {
                QString typed;
                if (!options.prompt || !options.prompt(typed))
                    break;
                const QByteArray pw = typed.toUtf8();
                o = reader.unpack(it.index, it.st, target, &pw, &detail, it.limit);
                if (o == EntryOutcome::Ok) {
                    lastGood = pw;
                    haveGood = true;
                }
            }
        }
        if (o == EntryOutcome::WrongPassword)
            return fail(Status::NoPassword, it.name, detail);
        if (o == EntryOutcome::Failed)
            return fail(Status::Failed, it.name, detail);
        if (o == EntryOutcome::TooLarge)
            return fail(Status::EntryTooLarge, it.name, QString::number(it.limit));
        // Only finished files are listed; the partial file of a failed entry has already been
        // removed by Reader.
        written << target;
    }
    // Nothing was changed, so the handle is dropped without the writing that zip_close would
    // attempt.
    zip_discard(za);
    r.files = written.size();
    return r;
}
}
