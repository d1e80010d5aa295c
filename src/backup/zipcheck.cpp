/*
 * Reads a zip archive straight from a memory mapping, lists its entries and proves each one by
 * unpacking it in full on several threads. readDirectory finds the end record, walks the central
 * directory and checks the offsets against the mapping, so that checkEntry can work with plain
 * pointers. The workers in verify share the mapping and the entry list read-only and take entries
 * from an atomic counter; the first error and the extracted flag are guarded by a mutex. One named
 * entry can be written to a file in the same pass. Errors travel as texts, an empty one meaning
 * success.
 */
#include "backup/zipcheck.h"

#include "backup/winzipaes.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libdeflate.h>
#include <mutex>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace ZipCheck {
namespace {
// A 32-bit size or offset with this value is a marker: the real one stands in a ZIP64 record or
// field.
constexpr quint64 k32 = 0xFFFFFFFFull;

quint16 rd16(const uint8_t *p)
{
    // Put together byte by byte, so neither alignment nor the machine's byte order matters: 50 4B
    // gives 0x4B50. The bounds are the caller's duty, here and in the two wider readers.
    return quint16(p[0] | (p[1] << 8));
}
quint32 rd32(const uint8_t *p)
{
    return quint32(rd16(p)) | (quint32(rd16(p + 2)) << 16);
}
quint64 rd64(const uint8_t *p)
{
    return quint64(rd32(p)) | (quint64(rd32(p + 4)) << 32);
}

// A directory record plus what is needed to reach its data. localAt and dataAt are offsets from
// the start of the file; aesVersion is 0 when there is no AES field; actualMethod is the
// compression beneath the encryption.
struct Entry {
    EntryInfo info;
    quint64 localAt = 0;
    quint64 dataAt = 0;
    int aesVersion = 0;
    int actualMethod = 0;
    quint16 flags = 0;
};

// Owns the descriptor and the mapping, so pointers from data() are valid only while the object
// lives. Look at error() first: after a failed mmap size() is set but data() is null. An empty
// file is no error here; readDirectory refuses it by its size.
class Mapped
{
public:
    explicit Mapped(const QString &file)
    {
        m_fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0) {
            m_error = Paths::systemErrorText(errno);
            return;
        }
        struct stat st;
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            m_error = QCoreApplication::translate("ZipCheck", "это не файл");
            return;
        }
        m_size = quint64(st.st_size);
        // mmap refuses a length of zero.
        if (m_size == 0)
            return;
        void *p = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, m_fd, 0);
        if (p == MAP_FAILED) {
            m_error = Paths::systemErrorText(errno);
            return;
        }
        m_data = static_cast<const uint8_t *>(p);
        ::madvise(p, m_size, MADV_SEQUENTIAL);
    }
    ~Mapped()
    {
        if (m_data)
            ::munmap(const_cast<uint8_t *>(m_data), m_size);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    const uint8_t *data() const { return m_data; }
    quint64 size() const { return m_size; }
    QString error() const { return m_error; }
    // Subtracts instead of adding, so huge values cannot wrap round. With size 100, at 90 and n
    // 2^64 - 1, the sum at + n would come to 89 and pass; n <= 10 does not.
    bool has(quint64 at, quint64 n) const { return at <= m_size && n <= m_size - at; }

private:
    int m_fd = -1;
    const uint8_t *m_data = nullptr;
    quint64 m_size = 0;
    QString m_error;
};

QString damaged(const QString &where)
{
    return QCoreApplication::translate("ZipCheck", "архив повреждён (%1)").arg(where);
}

// The central directory, each record checked against the file's bounds.
QString readDirectory(const Mapped &m, std::vector<Entry> &out)
{
    if (!m.error().isEmpty())
        return m.error();
    const uint8_t *d = m.data();
    const quint64 size = m.size();
    // 22 bytes is the end record without a comment, the least a zip file can hold.
    if (size < 22)
        return QCoreApplication::translate("ZipCheck", "файл не является zip-архивом");
    quint64 eocd = 0;
    bool found = false;
    // The comment after the end record is at most 65535 bytes long, so the search need not go
    // further back: for a file of 100000 bytes it stops at 34443.
    const quint64 lowest = size > 22 + 65535 ? size - 22 - 65535 : 0;
    // The loop has no condition of its own: at is unsigned, and the break at lowest keeps it from
    // wrapping below 0.
    for (quint64 at = size - 22;; --at) {
        // The comment length must also lead exactly to the end of the file, so signature bytes
        // that merely occur in a comment are passed over.
        if (rd32(d + at) == 0x06054b50 && at + 22 + rd16(d + at + 20) == size) {
            eocd = at;
            found = true;
            break;
        }
        if (at == lowest)
            break;
    }
    if (!found)
        return QCoreApplication::translate("ZipCheck", "файл не является zip-архивом");
    quint64 count = rd16(d + eocd + 10);
    quint64 cdSize = rd32(d + eocd + 12);
    quint64 cdAt = rd32(d + eocd + 16);
    if (count == 0xFFFF || cdSize == k32 || cdAt == k32) {
        // The ZIP64 locator is 20 bytes long and stands right before the end record; the offset of
        // the ZIP64 end record is 8 bytes into it.
        if (eocd < 20 || rd32(d + eocd - 20) != 0x07064b50)
            return damaged(QCoreApplication::translate("ZipCheck", "нет записи ZIP64"));
        const quint64 z = rd64(d + eocd - 20 + 8);
        if (!m.has(z, 56) || rd32(d + z) != 0x06064b50)
            return damaged(QCoreApplication::translate("ZipCheck", "запись ZIP64"));
        count = rd64(d + z + 32);
        cdSize = rd64(d + z + 40);
        cdAt = rd64(d + z + 48);
    }
    // A record takes at least 46 bytes, so a count far beyond what the directory can hold is
    // refused before the loop: 460 bytes allow at most 11.
    if (!m.has(cdAt, cdSize) || count > cdSize / 46 + 1)
        return damaged(QCoreApplication::translate("ZipCheck", "каталог"));
    quint64 at = cdAt;
    const quint64 cdEnd = cdAt + cdSize;
    for (quint64 i = 0; i < count; ++i) {
        if (at + 46 > cdEnd || rd32(d + at) != 0x02014b50)
            return damaged(QCoreApplication::translate("ZipCheck", "запись каталога %1").arg(i + 1));
        Entry e;
        e.flags = rd16(d + at + 8);
        e.actualMethod = rd16(d + at + 10);
        e.info.crc = rd32(d + at + 16);
        e.info.packedSize = rd32(d + at + 20);
        e.info.size = rd32(d + at + 24);
        const quint64 nameLen = rd16(d + at + 28), extraLen = rd16(d + at + 30), commentLen = rd16(d + at + 32);
        e.localAt = rd32(d + at + 42);
        // The fixed part was checked above; this covers the three parts of variable length before
        // any of them is read.
        if (at + 46 + nameLen + extraLen + commentLen > cdEnd)
            return damaged(QCoreApplication::translate("ZipCheck", "запись каталога %1").arg(i + 1));
        e.info.name = QString::fromUtf8(reinterpret_cast<const char *>(d + at + 46), qsizetype(nameLen));
        const uint8_t *x = d + at + 46 + nameLen;
        const uint8_t *xEnd = x + extraLen;
        while (x + 4 <= xEnd) {
            const quint16 id = rd16(x), len = rd16(x + 2);
            const uint8_t *f = x + 4;
            if (f + len > xEnd)
                return damaged(QCoreApplication::translate("ZipCheck", "поле записи %1").arg(e.info.name));
            if (id == 0x0001) {
                const uint8_t *p = f;
                // The ZIP64 field holds only the values whose 32-bit place has the marker, in the
                // fixed order size, packed size, offset. If only the offset is marked, the first 8
                // bytes are the offset. The calls below must therefore keep their order.
                auto take = [&](quint64 &v) {
                    if (v != k32)
                        return true;
                    if (p + 8 > f + len)
                        return false;
                    v = rd64(p);
                    p += 8;
                    return true;
                };
                if (!take(e.info.size) || !take(e.info.packedSize) || !take(e.localAt))
                    return damaged(QCoreApplication::translate("ZipCheck", "поле ZIP64 записи %1").arg(e.info.name));
                e.info.zip64 = true;
            } else if (id == 0x9901 && len >= 7) {
                e.aesVersion = rd16(f);
                // Strength 3 stands for AES-256, the only one accepted.
                if (f[4] != 3)
                    return QCoreApplication::translate("ZipCheck", "запись %1 зашифрована не AES-256").arg(e.info.name);
                // An AES entry has 99 as its method in the directory; the real one is kept in this
                // field.
                e.actualMethod = rd16(f + 5);
            }
            x = f + len;
        }
        e.info.encrypted = e.flags & 1;
        // The flag without an AES field means another encryption, such as the traditional one,
        // which checkEntry cannot read.
        if (e.info.encrypted && e.aesVersion == 0)
            return QCoreApplication::translate("ZipCheck", "запись %1 зашифрована не AES").arg(e.info.name);
        e.info.method = e.actualMethod;
        if (e.info.method != 0 && e.info.method != 8)
            return QCoreApplication::translate("ZipCheck", "метод сжатия записи %1 не поддерживается").arg(e.info.name);
        if (!m.has(e.localAt, 30) || rd32(d + e.localAt) != 0x04034b50)
            return damaged(QCoreApplication::translate("ZipCheck", "заголовок записи %1").arg(e.info.name));
        // The local header's own lengths are used, since its extra field may differ from the
        // directory's. With localAt 100, a name of 5 and an extra field of 11, the data start at
        // 146.
        e.dataAt = e.localAt + 30 + rd16(d + e.localAt + 26) + rd16(d + e.localAt + 28);
        // checkEntry relies on this check and does not test the bounds of the data again.
        if (!m.has(e.dataAt, e.info.packedSize))
            return damaged(QCoreApplication::translate("ZipCheck", "данные записи %1").arg(e.info.name));
        out.push_back(std::move(e));
        at += 46 + nameLen + extraLen + commentLen;
    }
    return {};
}

// Inflates (or copies) one entry in pieces, checking size, checksum and seal.
QString checkEntry(const Mapped &m, const Entry &e, const QByteArray &password, int outFd)
{
    const QString name = e.info.name;
    const uint8_t *src = m.data() + e.dataAt;
    quint64 n = e.info.packedSize;
    std::unique_ptr<WinZipAes::Ctr> ctr;
    if (e.info.encrypted) {
        // Salt, verifier and seal take 16 + 2 + 10 = 28 bytes; with fewer, bodySize below would
        // wrap round.
        if (n < quint64(WinZipAes::kOverhead))
            return damaged(name);
        WinZipAes::Keys keys;
        if (!WinZipAes::derive(password, src, keys))
            return QCoreApplication::translate("ZipCheck", "ошибка шифрования");
        // Two bytes let about one wrong password in 65536 through; the seal then fails, and the
        // entry is reported as damaged.
        if (std::memcmp(keys.verifier, src + WinZipAes::kSaltSize, WinZipAes::kVerifierSize) != 0)
            return QCoreApplication::translate("ZipCheck", "неверный пароль для записи %1").arg(name);
        const uint8_t *body = src + WinZipAes::kSaltSize + WinZipAes::kVerifierSize;
        const quint64 bodySize = n - WinZipAes::kOverhead;
        // The seal covers the encrypted bytes, so it is checked over the whole body before any of
        // it is decrypted.
        WinZipAes::Mac mac(keys.auth);
        mac.update(body, size_t(bodySize));
        uint8_t seal[WinZipAes::kMacSize];
        mac.final(seal);
        if (std::memcmp(seal, body + bodySize, WinZipAes::kMacSize) != 0)
            return QCoreApplication::translate("ZipCheck", "запись %1 повреждена (не сходится код проверки)").arg(name);
        ctr = std::make_unique<WinZipAes::Ctr>(keys.enc);
        src = body;
        n = bodySize;
    }
    constexpr size_t kPiece = 1 << 20;
    // The mapping is read-only and Ctr works in place, so encrypted pieces are copied to plain
    // first. Other entries are read directly and need no such buffer.
    std::vector<uint8_t> plain(ctr ? kPiece : 0), outBuf(kPiece);
    z_stream z{};
    const bool deflated = e.info.method == 8;
    // Negative window bits mean raw Deflate without zlib's header and trailer, as zip stores it.
    if (deflated && inflateInit2(&z, -15) != Z_OK)
        return QCoreApplication::translate("ZipCheck", "недостаточно памяти");
    quint32 crc = 0;
    quint64 produced = 0, consumed = 0;
    QString err;
    // A stored entry has no stream end to wait for, so it counts as ended from the start.
    bool ended = !deflated;
    // Every unpacked byte passes here: checksum, count and, with a descriptor, the file. After
    // false, errno tells the reason. Short writes are continued and interrupted ones repeated.
    auto deliver = [&](const uint8_t *p, size_t k) {
        crc = quint32(libdeflate_crc32(crc, p, k));
        produced += k;
        if (outFd >= 0) {
            size_t w = 0;
            while (w < k) {
                const ssize_t r = ::write(outFd, p + w, k - w);
                if (r < 0 && errno == EINTR)
                    continue;
                if (r <= 0)
                    return false;
                w += size_t(r);
            }
        }
        return true;
    };
    while (consumed < n && err.isEmpty()) {
        const size_t k = size_t(std::min<quint64>(kPiece, n - consumed));
        const uint8_t *in = src + consumed;
        if (ctr) {
            std::memcpy(plain.data(), in, k);
            ctr->apply(plain.data(), k);
            in = plain.data();
        }
        consumed += k;
        if (!deflated) {
            if (!deliver(in, k))
                err = Paths::systemErrorText(errno);
            continue;
        }
        z.next_in = const_cast<Bytef *>(in);
        z.avail_in = uInt(k);
        while (z.avail_in > 0 && !ended) {
            z.next_out = outBuf.data();
            z.avail_out = uInt(kPiece);
            const int rc = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR with a full output buffer is no damage, only a call for another round
            // with an empty one.
            if (rc != Z_OK && rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && z.avail_out == 0)) {
                err = QCoreApplication::translate("ZipCheck", "запись %1 повреждена (сжатые данные)").arg(name);
                break;
            }
            if (!deliver(outBuf.data(), kPiece - z.avail_out)) {
                err = Paths::systemErrorText(errno);
                break;
            }
            // Stops an entry that unpacks to far more than it declares, at most one 1 MiB piece
            // past the declared size.
            if (produced > e.info.size) {
                err = QCoreApplication::translate("ZipCheck", "запись %1 длиннее объявленного").arg(name);
                break;
            }
            ended = rc == Z_STREAM_END;
        }
        // The Deflate stream must end exactly with the packed data; bytes after its end are an
        // error.
        if (ended && (z.avail_in > 0 || consumed < n) && err.isEmpty())
            err = QCoreApplication::translate("ZipCheck", "запись %1 повреждена (лишние данные)").arg(name);
    }
    // A stream can still hold output after its input is all in.
    while (deflated && !ended && err.isEmpty()) {
        z.next_out = outBuf.data();
        z.avail_out = uInt(kPiece);
        const int rc = inflate(&z, Z_FINISH);
        if (rc != Z_STREAM_END && rc != Z_OK && rc != Z_BUF_ERROR) {
            err = QCoreApplication::translate("ZipCheck", "запись %1 повреждена (сжатые данные)").arg(name);
            break;
        }
        if (!deliver(outBuf.data(), kPiece - z.avail_out))
            err = Paths::systemErrorText(errno);
        ended = rc == Z_STREAM_END;
        // All input is in, so a round that yields nothing and does not reach the end means the
        // stream was cut off. This also ends the loop.
        if (!ended && z.avail_out == kPiece && err.isEmpty())
            err = QCoreApplication::translate("ZipCheck", "запись %1 оборвана").arg(name);
    }
    // Errors after inflateInit2 are kept in err rather than returned at once, so that this runs on
    // every path.
    if (deflated)
        inflateEnd(&z);
    if (!err.isEmpty())
        return err;
    // For a stored entry this also catches a packed size that differs from the declared one.
    if (produced != e.info.size)
        return QCoreApplication::translate("ZipCheck", "размер записи %1 не совпадает с объявленным").arg(name);
    // AE-2 leaves the checksum out: the seal above stands for it.
    const bool hasCrc = !(e.info.encrypted && e.aesVersion == 2);
    if (hasCrc && crc != e.info.crc)
        return QCoreApplication::translate("ZipCheck", "контрольная сумма записи %1 не совпадает").arg(name);
    return {};
}

// The directory's entries, and what the caller is told of them.
Result listed(const Mapped &m, std::vector<Entry> &entries)
{
    Result r;
    r.error = readDirectory(m, entries);
    // After an error the entries read before it are still listed, so the caller must look at error
    // first.
    for (const Entry &e : entries)
        r.entries << e.info;
    return r;
}

int cores()
{
    // Counts the processors this process may run on, which can be fewer than the machine has. If
    // that cannot be learnt, one thread does the work.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return qMax(1, CPU_COUNT(&set));
    return 1;
}
}

Result list(const QString &archive)
{
    Mapped m(archive);
    std::vector<Entry> entries;
    return listed(m, entries);
}

Result verify(const QString &archive, const QString &password, const QString &extractName, const QString &extractTo)
{
    Mapped m(archive);
    std::vector<Entry> entries;
    Result r = listed(m, entries);
    if (!r.error.isEmpty())
        return r;
    const bool anyEncrypted
        = std::any_of(entries.begin(), entries.end(), [](const Entry &e) { return e.info.encrypted; });
    QString why;
    // libcrypto is needed only for encrypted entries, and its absence is reported once, before any
    // thread starts.
    if (anyEncrypted && !WinZipAes::available(&why)) {
        r.error = why;
        return r;
    }
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Largest first, so that a big entry is not left to run alone at the end while the other
    // threads are idle.
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return entries[a].info.packedSize > entries[b].info.packedSize; });
    const QByteArray pw = password.toUtf8();
    std::atomic<size_t> next{0};
    std::mutex mutex;
    QString firstError;
    // True from the start when nothing is to be extracted, so the check at the end stays silent.
    bool extracted = extractName.isEmpty();
    auto work = [&] {
        for (;;) {
            // The atomic increment gives each index to exactly one thread.
            const size_t k = next++;
            if (k >= order.size())
                return;
            {
                std::lock_guard<std::mutex> l(mutex);
                // After an error no new entry is begun, but those in progress run to their end.
                if (!firstError.isEmpty())
                    return;
            }
            const Entry &e = entries[order[k]];
            int fd = -1;
            QString err;
            if (!extractName.isEmpty() && e.info.name == extractName) {
                // The mode 0600 lets only the owner read a newly created file.
                fd = ::open(QFile::encodeName(extractTo).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                if (fd < 0)
                    err = QCoreApplication::translate("ZipCheck", "не удалось создать файл %1 (%2)")
                              .arg(QDir::toNativeSeparators(extractTo), Paths::systemErrorText(errno));
            }
            if (err.isEmpty())
                err = checkEntry(m, e, pw, fd);
            if (fd >= 0) {
                ::close(fd);
                std::lock_guard<std::mutex> l(mutex);
                // Says only that the entry was found and its file opened; whether its bytes are
                // right is told by the error.
                extracted = true;
            }
            if (!err.isEmpty()) {
                std::lock_guard<std::mutex> l(mutex);
                if (firstError.isEmpty())
                    firstError = err;
            }
        }
    };
    std::vector<std::thread> threads;
    // The calling thread works too: 8 cores and 3 entries start two more threads. An empty archive
    // starts none, and work returns at once.
    const int n = std::min<int>(cores(), int(entries.size()));
    for (int i = 1; i < n; ++i)
        threads.emplace_back(work);
    work();
    // The threads use m, entries and firstError by reference, so all must be done before these are
    // read without the lock or go out of scope.
    for (std::thread &t : threads)
        t.join();
    r.error = firstError;
    if (r.error.isEmpty() && !extracted)
        r.error = QCoreApplication::translate("ZipCheck", "в архиве нет записи %1").arg(extractName);
    return r;
}
}
