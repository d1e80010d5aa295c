/*
 * Writes files into a zip archive, compressing blocks on several threads while the calling thread
 * alone writes the output. write() cuts the files into blocks, Pool reads, checksums and
 * compresses them, and write() takes them back in order, encrypts them if there is a password and
 * passes them to Out. Headers go out before checksums and packed sizes are known, so those fields
 * are patched after each entry's data; the central directory follows the last entry. Pool and
 * write() share the item and chunk vectors: a chunk belongs to its worker until it is ready, then
 * to the writer. Blocks must be released in ascending order, or the pool's window goes wrong.
 */
#include "backup/zipwriter.h"

#include "backup/winzipaes.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <libdeflate.h>
#include <memory>
#include <mutex>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace ZipWriter {
namespace {
// Large enough that the 32 KiB of priming and the flush marks cost little, small enough that a
// 100 MB database keeps every core busy.
constexpr qint64 kBlock = 512 * 1024;
// The farthest back a Deflate match can reach. Priming a block with this much of the preceding
// data gives it the same history that one continuous stream would have.
constexpr int kWindow = 32768;
// The unit in which random-looking data is told from the rest: a database page.
constexpr qint64 kSegment = 4096;

// An order-0 entropy above 7.85 bits a byte (of 4 KiB; random data measures about 7.95 there):
// compressed or encrypted data, which Deflate cannot shrink.
bool looksRandom(const Bytef *p, qint64 n)
{
    // Random bytes measure lower in a short sample, so the threshold would not fit. A short tail
    // therefore counts as compressible.
    if (n < 4096)
        return false;
    uint32_t counts[256] = {};
    for (qint64 i = 0; i < n; ++i)
        ++counts[p[i]];
    // The sum is in bits for the whole sample. If each of the 256 values occurs 16 times in 4096
    // bytes, each adds 16 * 8 = 128 bits, 32768 in all, or 8 bits a byte. Zero counts are skipped
    // because log2(0) is not finite.
    double bits = 0;
    for (uint32_t c : counts)
        if (c)
            bits -= double(c) * std::log2(double(c) / double(n));
    return bits / double(n) > 7.85;
}
// Above this an entry's sizes may pass 4 GiB even compressed: ZIP64 fields from its local header on.
constexpr quint64 kZip64Size = 0xFF000000ull;
// Both the largest 32-bit value and the zip marker for "see the ZIP64 field". That is why the
// limits are tested with >=: a real value equal to the marker has to move to ZIP64 too.
constexpr quint64 k32 = 0xFFFFFFFFull;

// An entry leaves Undecided once and never changes again. Workers treat Undecided like Deflate, so
// they need not wait for the writer's choice.
enum Decision : int { Undecided, Deflate, Store };

// Formats that are compressed already: not worth a try.
bool packedFormat(const QString &name)
{
    // Only the part after the last dot counts, in lower case: "a.tar.gz" gives "gz" and
    // "PHOTO.JPG" gives "jpg".
    static const QStringList suffixes{"jpg", "jpeg", "png", "gif", "webp", "heic", "avif", "zip", "gz",   "bz2",
                                      "xz",  "7z",   "rar", "mp3", "mp4",  "m4a",  "ogg",  "zst", "docx", "xlsx"};
    return suffixes.contains(QFileInfo(name).suffix().toLower());
}

// The affinity mask counts the processors this process may run on, which can be fewer than the
// machine has. The result is at least 1, because without a worker Pool::take() would wait for
// ever.
int cores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return qMax(1, CPU_COUNT(&set));
    return qMax(1, QThread::idealThreadCount());
}

// One file to be archived. write() fills it in before the pool starts; after that only decision
// changes, while workers read it, hence the atomic. The atomic also makes Item impossible to move,
// so the vector is created at its final size.
struct Item {
    QByteArray name; // UTF-8
    QByteArray file; // local encoding
    QString displayFile;
    qint64 size = 0;
    quint16 dosTime = 0, dosDate = 0;
    // The entry's range in the shared chunk vector. There is at least one chunk, even for an empty
    // file.
    int firstChunk = 0, chunks = 0;
    std::atomic<int> decision{Undecided};
};

// One block of one file and what a worker made of it. Workers write to it without a lock, since
// each index is handed out once; the writer may look only after ready is set.
struct Chunk {
    int item = 0;
    qint64 offset = 0, length = 0;
    bool last = false;
    QByteArray buf; // the priming bytes, then the block's own
    int primed = 0; // bytes of priming at the start of buf
    QByteArray packed;
    // Set only when packed holds a complete result; a stored or failed block leaves it false.
    bool compressed = false;
    quint32 crc = 0;
    QString error;
    // Written and read under the pool's mutex, which also makes the other fields visible to the
    // writer.
    bool ready = false;
};

// The error code comes in as a value, so the caller picks up errno before the calls made here can
// change it.
QString readError(const Item &it, int err)
{
    return QCoreApplication::translate("ZipWriter", "не удалось прочитать файл %1 (%2)")
        .arg(QDir::toNativeSeparators(it.displayFile), Paths::systemErrorText(err));
}

// The pool that reads and compresses blocks, never more than a window ahead of the writer.
class Pool
{
public:
    // Both vectors are held by reference: they must outlive the pool and keep their size, since
    // workers index into them. With 8 threads the window is 18 blocks, at most 9 MiB of file data
    // besides priming and packed output.
    Pool(std::vector<Item> &items, std::vector<Chunk> &chunks, int threads, int level)
        : m_items(items), m_chunks(chunks), m_level(level), m_ahead(size_t(2 * threads + 2))
    {
        // Threads start in the body, when the mutex, the conditions and the counters declared
        // after m_threads already exist.
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { run(); });
    }
    // Also the way out after an error: workers finish the block in hand and take no more, so the
    // remaining blocks are not processed.
    ~Pool()
    {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            // Set under the mutex so that a worker between its test and its sleep cannot miss the
            // wake-up.
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }
    // Waits until block i is done.
    Chunk &take(size_t i)
    {
        // May be called twice for the same block, as write() does with an entry's first one,
        // because ready is never reset. The caller has to check the chunk's error, since a failed
        // block becomes ready too.
        std::unique_lock<std::mutex> l(m_mutex);
        m_done.wait(l, [&] { return m_chunks[i].ready; });
        return m_chunks[i];
    }
    // Block i is written: its memory goes, and the pool may run one further ahead.
    void release(size_t i)
    {
        // No lock is needed for the buffers: the block is ready, so no worker touches it any more.
        m_chunks[i].buf = QByteArray();
        m_chunks[i].packed = QByteArray();
        {
            std::lock_guard<std::mutex> l(m_mutex);
            // A count of blocks written, which is right only if they are released one after
            // another from 0.
            m_consumed = i + 1;
        }
        m_wake.notify_all();
    }

private:
    std::vector<Item> &m_items;
    std::vector<Chunk> &m_chunks;
    const int m_level;
    const size_t m_ahead;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    size_t m_next = 0, m_consumed = 0;
    bool m_stop = false;

    void run()
    {
        z_stream z{};
        // Each worker keeps one stream and resets it for each block. Negative window bits give raw
        // Deflate without the zlib header and trailer, as zip entries need. If this fails the
        // worker goes on without a stream: stored blocks still succeed, the others report the lack
        // of memory.
        const bool zok = deflateInit2(&z, m_level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        for (;;) {
            size_t i;
            {
                std::unique_lock<std::mutex> l(m_mutex);
                // With m_consumed = 10 and m_ahead = 18, block 27 may start and block 28 waits
                // until block 10 is released. The test for the end of the list lets idle workers
                // leave.
                m_wake.wait(l, [&] { return m_stop || m_next >= m_chunks.size() || m_next < m_consumed + m_ahead; });
                if (m_stop || m_next >= m_chunks.size())
                    break;
                i = m_next++;
            }
            process(m_chunks[i], zok ? &z : nullptr);
            {
                std::lock_guard<std::mutex> l(m_mutex);
                // Set even when process() left an error; otherwise the writer would wait for ever.
                m_chunks[i].ready = true;
            }
            m_done.notify_all();
        }
        if (zok)
            deflateEnd(&z);
    }

    void process(Chunk &c, z_stream *z)
    {
        const Item &it = m_items[size_t(c.item)];
        // Read once, so the whole block follows one choice even if the writer decides meanwhile. A
        // block compressed before its entry turned out to be stored is still usable: buf keeps the
        // raw bytes behind the priming.
        const bool store = it.decision.load() == Store;
        // The second block of a file starts at 524288 and is primed with 32768 bytes, so reading
        // begins at 491520. Stored blocks need no history.
        c.primed = !store && c.offset > 0 ? int(qMin<qint64>(kWindow, c.offset)) : 0;
        const qint64 want = c.primed + c.length;
        c.buf.resize(want);
        if (want > 0) {
            const int fd = ::open(it.file.constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                c.error = readError(it, errno);
                return;
            }
            qint64 got = 0;
            while (got < want) {
                const ssize_t n = ::pread(fd, c.buf.data() + got, size_t(want - got), c.offset - c.primed + got);
                if (n < 0 && errno == EINTR)
                    continue;
                // Zero means the file ended before the size noted by write(), so it shrank. Bytes
                // added since then are not read.
                if (n <= 0) {
                    c.error = n < 0 ? readError(it, errno)
                                    : QCoreApplication::translate("ZipWriter", "файл %1 изменился во время копирования")
                                          .arg(QDir::toNativeSeparators(it.displayFile));
                    ::close(fd);
                    return;
                }
                got += n;
            }
            ::close(fd);
        }
        const auto *data = reinterpret_cast<const Bytef *>(c.buf.constData());
        // Covers the block's own bytes without the priming, which the previous block has counted
        // already. write() joins these partial checksums.
        c.crc = quint32(libdeflate_crc32(0, data + c.primed, size_t(c.length)));
        if (store || c.length == 0)
            return;
        if (!z) {
            c.error = QCoreApplication::translate("ZipWriter", "недостаточно памяти");
            return;
        }
        // The dictionary has to be set after the reset and before any input. It is not written to
        // the output: a reader already has those bytes from the preceding block.
        deflateReset(z);
        if (c.primed > 0)
            deflateSetDictionary(z, data, uInt(c.primed));
        // A starting size only. Flushes and level changes can add to the bound, so the loops below
        // double the buffer when it fills up.
        c.packed.resize(qsizetype(deflateBound(z, uLong(c.length)) + 1024));
        qint64 outDone = 0;
        // Runs of segments that look random (photos inside the database) go in stored blocks:
        // Deflate would spend its time on them for nothing. The stream stays one stream.
        const Bytef *in = data + c.primed;
        qint64 at = 0;
        // No level set by this block yet. With a level from 0 to 9, the first run therefore calls
        // deflateParams, and whatever level the previous block left in the stream does not carry
        // over.
        int level = -1;
        // Runs deflate until the input is used up. Room left in the output shows that nothing is
        // still waiting inside zlib; with Z_FINISH only Z_STREAM_END counts. The output pointer is
        // worked out anew each round because resizing may move the buffer.
        auto drive = [&](int flush) {
            for (;;) {
                z->next_out = reinterpret_cast<Bytef *>(c.packed.data() + outDone);
                z->avail_out = uInt(c.packed.size() - outDone);
                const int rc = deflate(z, flush);
                outDone = c.packed.size() - z->avail_out;
                if (rc == Z_STREAM_ERROR)
                    return false;
                const bool finished = flush == Z_FINISH ? rc == Z_STREAM_END : z->avail_in == 0 && z->avail_out > 0;
                if (finished)
                    return true;
                c.packed.resize(c.packed.size() * 2);
            }
        };
        // One flag per 4 KiB, at most 128 for a block. Clearing lone flags turns 0 1 0 1 1 0 into
        // 0 0 0 1 1 0. It can be done in place, since the page after a cleared one is itself not
        // random.
        std::vector<bool> random;
        for (qint64 k = 0; k < c.length; k += kSegment)
            random.push_back(looksRandom(in + k, qMin<qint64>(kSegment, c.length - k)));
        // A lone page is not worth a change of block (each costs its code tables).
        for (size_t k = 0; k < random.size(); ++k)
            if (random[k] && (k == 0 || !random[k - 1]) && (k + 1 == random.size() || !random[k + 1]))
                random[k] = false;
        // Each round takes one run of equal flags. Flags 0 0 1 1 1 0 give bytes 0 to 8192 at
        // m_level, up to 20480 at level 0, and the rest at m_level again.
        while (at < c.length) {
            const size_t first = size_t(at / kSegment);
            size_t last = first + 1;
            while (last < random.size() && random[last] == random[first])
                ++last;
            const qint64 end = qMin(qint64(last) * kSegment, c.length);
            const int want = random[first] ? 0 : m_level;
            if (want != level) {
                // A change of level closes the input so far with the old one.
                for (;;) {
                    // deflateParams writes out what it closes, so it can run out of room:
                    // Z_BUF_ERROR asks for a larger buffer and the same call again. The new run's
                    // input is set only afterwards, or it would be packed at the old level.
                    z->next_out = reinterpret_cast<Bytef *>(c.packed.data() + outDone);
                    z->avail_out = uInt(c.packed.size() - outDone);
                    const int rc = deflateParams(z, want, Z_DEFAULT_STRATEGY);
                    outDone = c.packed.size() - z->avail_out;
                    if (rc == Z_OK)
                        break;
                    if (rc != Z_BUF_ERROR) {
                        c.error = QCoreApplication::translate("ZipWriter", "ошибка сжатия");
                        return;
                    }
                    c.packed.resize(c.packed.size() * 2);
                }
                level = want;
            }
            z->next_in = const_cast<Bytef *>(in + at);
            z->avail_in = uInt(end - at);
            if (!drive(Z_NO_FLUSH)) {
                c.error = QCoreApplication::translate("ZipWriter", "ошибка сжатия");
                return;
            }
            at = end;
        }
        // Every block but an entry's last ends on a byte boundary without closing the stream.
        z->next_in = nullptr;
        z->avail_in = 0;
        // A sync flush ends in an empty stored block, which aligns the output to a byte, so the
        // blocks can simply be laid end to end as one stream. Finishing any but the last would
        // make a reader stop there.
        if (!drive(c.last ? Z_FINISH : Z_SYNC_FLUSH)) {
            c.error = QCoreApplication::translate("ZipWriter", "ошибка сжатия");
            return;
        }
        c.packed.resize(outDone);
        c.compressed = true;
    }
};

// Sequential output with the few fields patched once an entry's data is written.
class Out
{
public:
    // The descriptor is borrowed; write() closes it. Positions count from 0, so it has to stand at
    // the start of an empty file.
    explicit Out(int fd) : m_fd(fd) { m_buf.reserve(kFlushAt); }
    quint64 pos() const { return m_flushed + quint64(m_buf.size()); }
    bool put(const char *p, qint64 n)
    {
        // Anything buffered goes out before a large piece is written directly, which keeps the
        // order: with n at 4 MiB or more, even one buffered byte takes the sum past kFlushAt.
        if (m_buf.size() + n > kFlushAt && !flush())
            return false;
        if (n >= kFlushAt)
            return writeAll(p, n);
        m_buf.append(p, n);
        return true;
    }
    bool put(const QByteArray &b) { return put(b.constData(), b.size()); }
    bool patch(quint64 at, const QByteArray &b)
    {
        // The bytes must have been put already. A header is put in one call and a flush empties
        // the whole buffer, so a field is never split between file and buffer. pwrite leaves the
        // position for further writes where it was.
        if (at >= m_flushed) {
            std::memcpy(m_buf.data() + (at - m_flushed), b.constData(), size_t(b.size()));
            return true;
        }
        qint64 done = 0;
        while (done < b.size()) {
            const ssize_t n = ::pwrite(m_fd, b.constData() + done, size_t(b.size() - done), off_t(at + quint64(done)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return fail();
            done += n;
        }
        return true;
    }
    bool flush()
    {
        const bool ok = writeAll(m_buf.constData(), m_buf.size());
        m_buf.clear();
        return ok;
    }
    int error() const { return m_errno; }

private:
    static constexpr qint64 kFlushAt = 4 << 20;
    int m_fd;
    QByteArray m_buf;
    quint64 m_flushed = 0;
    int m_errno = 0;
    bool fail()
    {
        // Kept at once, before later calls change errno. A write that returns 0 need not set
        // errno, so EIO stands in and the error is never 0.
        m_errno = errno ? errno : EIO;
        return false;
    }
    bool writeAll(const char *p, qint64 n)
    {
        qint64 done = 0;
        while (done < n) {
            const ssize_t k = ::write(m_fd, p + done, size_t(n - done));
            if (k < 0 && errno == EINTR)
                continue;
            if (k <= 0)
                return fail();
            done += k;
        }
        // Advanced only after the whole piece is out, since pos() and patch() rely on it.
        m_flushed += quint64(n);
        return true;
    }
};

// Low byte first whatever the machine's own order: le32 turns 0x04034b50 into the bytes 50 4b 03
// 04.
void le16(QByteArray &b, quint32 v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}
void le32(QByteArray &b, quint32 v)
{
    le16(b, v & 0xFFFF);
    le16(b, v >> 16);
}
void le64(QByteArray &b, quint64 v)
{
    le32(b, quint32(v & k32));
    le32(b, quint32(v >> 32));
}

void dosStamp(const QDateTime &t, quint16 &time, quint16 &date)
{
    const QDateTime l = t.isValid() ? t.toLocalTime() : QDateTime::currentDateTime();
    const QDate d = l.date();
    const QTime tm = l.time();
    // The format counts years from 1980, so earlier times become midnight on its first day.
    if (d.year() < 1980) {
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    // Seconds are kept in steps of two: 13:45:31 becomes 26624 + 1440 + 15 = 28079 and reads back
    // as 13:45:30. The year has seven bits, hence the cap at 1980 + 127 = 2107.
    time = quint16((tm.hour() << 11) | (tm.minute() << 5) | (tm.second() / 2));
    date = quint16(((qMin(d.year(), 2107) - 1980) << 9) | (d.month() << 5) | d.day());
}

struct Central {
    QByteArray record;
};

QString randomSuffix()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    // The bound is 62, not the array's size, which includes the terminating zero.
    for (int i = 0; i < 6; ++i)
        s += QChar(alphabet[QRandomGenerator::global()->bounded(62)]);
    return s;
}
}

// Returns an empty string on success and a message otherwise. Failures before the temporary file
// exists return directly; later ones are gathered in error, so that the common ending closes and
// removes the file.
QString write(const QString &path, const QList<ZipArchive::Entry> &entries, const Options &options)
{
    const bool aes = !options.password.isEmpty();
    QString why;
    if (aes && !WinZipAes::available(&why))
        return why;
    const QByteArray password = options.password.toUtf8();

    std::vector<Item> items(size_t(entries.size()));
    std::vector<Chunk> chunks;
    qint64 total = 0;
    for (qsizetype e = 0; e < entries.size(); ++e) {
        Item &it = items[size_t(e)];
        it.name = entries[e].name.toUtf8();
        it.file = QFile::encodeName(entries[e].file);
        it.displayFile = entries[e].file;
        const QFileInfo fi(entries[e].file);
        if (!fi.isFile())
            return QCoreApplication::translate("ZipWriter", "%1: файл не найден")
                .arg(QDir::toNativeSeparators(entries[e].file));
        // Taken once: the blocks, the header and the choice of ZIP64 all rest on this value.
        it.size = fi.size();
        dosStamp(fi.lastModified(), it.dosTime, it.dosDate);
        if (it.size == 0 || packedFormat(entries[e].name))
            it.decision = Store;
        it.firstChunk = int(chunks.size());
        qint64 off = 0;
        // The loop runs at least once, so an empty file gets one block of length 0 for the writer
        // to take. A file of 1200000 bytes gives 524288, 524288 and 151424.
        do {
            Chunk c;
            c.item = int(e);
            c.offset = off;
            c.length = qMin(kBlock, it.size - off);
            off += c.length;
            c.last = off >= it.size;
            chunks.push_back(std::move(c));
        } while (off < it.size);
        it.chunks = int(chunks.size()) - it.firstChunk;
        total += it.size;
    }

    const QString dir = QFileInfo(path).absolutePath();
    // Written under a temporary name beside the target and renamed at the very end: a backup
    // killed at any point leaves no file under an archive's name.
    QString temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 20; ++attempt) {
        temp = QFileInfo(path).absoluteFilePath() + '.' + randomSuffix();
        // O_EXCL refuses a name already in use, and only that case tries another suffix.
        fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return QCoreApplication::translate("ZipWriter", "не удалось создать файл %1 (%2)")
            .arg(QDir::toNativeSeparators(temp), Paths::systemErrorText(errno));

    Out out(fd);
    std::vector<Central> central;
    central.reserve(items.size());
    QString error;
    int lastPct = -1;
    qint64 doneBytes = 0;
    auto report = [&] {
        if (!options.progress)
            return;
        // Stops at 99, because 100 is reported only after the rename. Having no bytes at all gives
        // 99 too and avoids a division by zero.
        const int pct = total > 0 ? int(doneBytes * 99 / total) : 99;
        if (pct != lastPct) {
            lastPct = pct;
            options.progress(pct);
        }
    };
    report();
    {
        // The pool lives in its own scope, so its threads are joined before the directory is
        // written, also when the loop breaks off.
        Pool pool(items, chunks, options.threads > 0 ? options.threads : cores(), options.level);
        for (size_t e = 0; e < items.size() && error.isEmpty(); ++e) {
            Item &it = items[e];
            Chunk &first = pool.take(size_t(it.firstChunk));
            if (!first.error.isEmpty()) {
                error = first.error;
                break;
            }
            // The first block tells whether the entry shrinks at all.
            if (it.decision.load() == Undecided) {
                const qint64 packed = first.compressed ? first.packed.size() : first.length;
                // A single block is compressed for any gain, a longer entry only for more than 3%.
                // A full first block packed to 510000 bytes gives 51000000 against 50855936 and is
                // stored; 508000 bytes would pass.
                const bool shrinks = it.chunks == 1 ? packed < first.length : packed * 100 < first.length * 97;
                it.decision = shrinks ? Deflate : Store;
            }
            const bool deflated = it.decision.load() == Deflate;
            const quint16 method = deflated ? 8 : 0;
            const bool zip64Local = quint64(it.size) >= kZip64Size;
            // AE-2 (no checksum) for tiny entries, whose checksum would tell their contents.
            const int aesVersion = it.size < 20 ? 2 : 1;
            // Later tests set higher versions, so the greatest need wins: an encrypted ZIP64 entry
            // ends up with 51.
            quint16 needed = deflated ? 20 : 10;
            if (zip64Local)
                needed = 45;
            if (aes)
                needed = 51;
            const quint16 flags = (1 << 11) | (aes ? 1 : 0);
            QByteArray aesExtra;
            if (aes) {
                // Seven bytes of data follow the id and length: version, "AE", key strength and
                // the real method, which is needed here because the header's method field says 99.
                le16(aesExtra, 0x9901);
                le16(aesExtra, 7);
                le16(aesExtra, quint32(aesVersion));
                aesExtra.append("AE", 2);
                aesExtra.append(char(3));
                le16(aesExtra, method);
            }
            const quint64 headerAt = out.pos();
            QByteArray h;
            le32(h, 0x04034b50);
            le16(h, needed);
            le16(h, flags);
            le16(h, aes ? 99 : method);
            le16(h, it.dosTime);
            le16(h, it.dosDate);
            le32(h, 0);                    // checksum, patched
            // With ZIP64 both size fields keep the marker for good, and the real sizes go into the
            // extra field.
            le32(h, zip64Local ? k32 : 0); // compressed size, patched
            le32(h, zip64Local ? k32 : quint32(it.size));
            le16(h, quint32(it.name.size()));
            le16(h, quint32((zip64Local ? 20 : 0) + aesExtra.size()));
            h += it.name;
            if (zip64Local) {
                le16(h, 0x0001);
                le16(h, 16);
                le64(h, quint64(it.size));
                le64(h, 0); // patched
            }
            h += aesExtra;
            if (!out.put(h)) {
                error = Paths::systemErrorText(out.error());
                break;
            }
            quint64 packedSize = 0;
            std::unique_ptr<WinZipAes::Ctr> ctr;
            std::unique_ptr<WinZipAes::Mac> mac;
            if (aes) {
                // Each entry gets its own salt and keys. Salt and verifier precede the data and
                // count towards the packed size, as does the seal after it.
                uint8_t salt[WinZipAes::kSaltSize];
                WinZipAes::Keys keys;
                if (!WinZipAes::randomSalt(salt) || !WinZipAes::derive(password, salt, keys)) {
                    error = QCoreApplication::translate("ZipWriter", "ошибка шифрования");
                    break;
                }
                ctr = std::make_unique<WinZipAes::Ctr>(keys.enc);
                mac = std::make_unique<WinZipAes::Mac>(keys.auth);
                if (!out.put(reinterpret_cast<const char *>(salt), sizeof salt)
                    || !out.put(reinterpret_cast<const char *>(keys.verifier), sizeof keys.verifier)) {
                    error = Paths::systemErrorText(out.error());
                    break;
                }
                packedSize += sizeof salt + sizeof keys.verifier;
            }
            quint32 crc = 0;
            for (int k = 0; k < it.chunks; ++k) {
                const size_t ci = size_t(it.firstChunk + k);
                Chunk &c = pool.take(ci);
                if (!c.error.isEmpty()) {
                    error = c.error;
                    break;
                }
                // Joins the checksums in file order, using the length of the second part; 0 is the
                // checksum of no data.
                crc = quint32(crc32_combine(crc, c.crc, z_off_t(c.length)));
                QByteArray &data = deflated ? c.packed : c.buf;
                // A block read before the entry was decided may carry priming in buf, which must
                // not be stored a second time.
                const int skip = deflated ? 0 : c.primed;
                if (ctr) {
                    data.detach();
                    auto *p = reinterpret_cast<uint8_t *>(data.data()) + skip;
                    // Encrypted in place first, then sealed, so the seal covers the encrypted
                    // bytes. One Ctr and one Mac run through the whole entry, which requires its
                    // blocks in order.
                    ctr->apply(p, size_t(data.size() - skip));
                    mac->update(p, size_t(data.size() - skip));
                }
                if (!out.put(data.constData() + skip, data.size() - skip)) {
                    error = Paths::systemErrorText(out.error());
                    break;
                }
                packedSize += quint64(data.size() - skip);
                doneBytes += c.length;
                // Empties the buffers that data refers to, so this comes after their last use.
                pool.release(ci);
                report();
            }
            if (!error.isEmpty())
                break;
            if (mac) {
                uint8_t seal[WinZipAes::kMacSize];
                mac->final(seal);
                if (!out.put(reinterpret_cast<const char *>(seal), sizeof seal)) {
                    error = Paths::systemErrorText(out.error());
                    break;
                }
                packedSize += sizeof seal;
            }
            const quint32 storedCrc = aes && aesVersion == 2 ? 0 : crc;
            QByteArray fix;
            le32(fix, storedCrc);
            if (!zip64Local) {
                le32(fix, quint32(packedSize));
                le32(fix, quint32(it.size));
            }
            // The checksum stands 14 bytes into the header. The patch is 12 bytes long, but only 4
            // for ZIP64, which leaves the size markers untouched.
            bool ok = out.patch(headerAt + 14, fix);
            if (ok && zip64Local) {
                QByteArray z;
                le64(z, packedSize);
                // 30 bytes of fixed header and the name, then 12 more for the extra field's id,
                // length and unpacked size.
                ok = out.patch(headerAt + 30 + quint64(it.name.size()) + 12, z);
            }
            if (!ok) {
                error = Paths::systemErrorText(out.error());
                break;
            }
            // The central record: ZIP64 fields for whatever does not fit in 32 bits.
            const bool bigSizes = zip64Local || quint64(it.size) >= k32 || packedSize >= k32;
            const bool bigOffset = headerAt >= k32;
            QByteArray z64;
            // Only values whose fixed field holds the marker are listed, in this order. A small
            // entry 5 GiB into the archive has just the offset, 8 bytes.
            if (bigSizes || bigOffset) {
                QByteArray f;
                if (bigSizes) {
                    le64(f, quint64(it.size));
                    le64(f, packedSize);
                }
                if (bigOffset)
                    le64(f, headerAt);
                le16(z64, 0x0001);
                le16(z64, quint32(f.size()));
                z64 += f;
                needed = qMax<quint16>(needed, 45);
            }
            QByteArray r;
            le32(r, 0x02014b50);
            le16(r, (3 << 8) | 63); // made on Unix
            le16(r, needed);
            le16(r, flags);
            le16(r, aes ? 99 : method);
            le16(r, it.dosTime);
            le16(r, it.dosDate);
            le32(r, storedCrc);
            le32(r, bigSizes ? k32 : quint32(packedSize));
            le32(r, bigSizes ? k32 : quint32(it.size));
            le16(r, quint32(it.name.size()));
            le16(r, quint32(z64.size() + aesExtra.size()));
            le16(r, 0); // comment
            le16(r, 0); // disk
            le16(r, 0); // internal attributes
            // The upper half holds the Unix mode: a regular file that only its owner may read and
            // write.
            le32(r, quint32(0100600) << 16);
            le32(r, bigOffset ? k32 : quint32(headerAt));
            r += it.name;
            r += z64;
            r += aesExtra;
            central.push_back({r});
        }
    }
    if (error.isEmpty()) {
        const quint64 cdAt = out.pos();
        for (const Central &c : central)
            if (!out.put(c.record)) {
                error = Paths::systemErrorText(out.error());
                break;
            }
        const quint64 cdSize = out.pos() - cdAt;
        const quint64 count = central.size();
        QByteArray end;
        if (count >= 0xFFFF || cdAt >= k32 || cdSize >= k32) {
            const quint64 z64At = out.pos();
            le32(end, 0x06064b50);
            // The record's length without its first 12 bytes, the signature and this field itself.
            le64(end, 44);
            le16(end, (3 << 8) | 63);
            le16(end, 45);
            le32(end, 0);
            le32(end, 0);
            le64(end, count);
            le64(end, count);
            le64(end, cdSize);
            le64(end, cdAt);
            // The locator, which sits right before the ordinary end record and leads a reader from
            // there to the ZIP64 record.
            le32(end, 0x07064b50);
            le32(end, 0);
            le64(end, z64At);
            le32(end, 1);
        }
        // Has to be noted before the end record is appended, after which end is no longer empty.
        const bool big = !end.isEmpty();
        le32(end, 0x06054b50);
        le16(end, 0);
        le16(end, 0);
        le16(end, big ? 0xFFFF : quint32(count));
        le16(end, big ? 0xFFFF : quint32(count));
        le32(end, big ? k32 : quint32(cdSize));
        le32(end, big ? k32 : quint32(cdAt));
        le16(end, 0);
        // The flush empties Out's buffer, so that the sync below covers the whole archive.
        if (error.isEmpty() && (!out.put(end) || !out.flush()))
            error = Paths::systemErrorText(out.error());
    }
    // On the disk before it takes the archive's name: a crash after the rename finds it whole.
    if (error.isEmpty() && ::fdatasync(fd) != 0)
        error = Paths::systemErrorText(errno);
    if (::close(fd) != 0 && error.isEmpty())
        error = Paths::systemErrorText(errno);
    // Replaces an existing file of that name in one step: until then the previous archive stays as
    // it was.
    if (error.isEmpty() && ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
        error = Paths::systemErrorText(errno);
    if (!error.isEmpty()) {
        ::unlink(QFile::encodeName(temp).constData());
        return error;
    }
    // Syncing the directory makes the rename itself last through a crash. Failure here is not
    // reported, since the archive is already in place.
    const int dfd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (options.progress)
        options.progress(100);
    return {};
}
}
