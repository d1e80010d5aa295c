#include "reports/rtffiller.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
struct Node {
    enum Kind { Text, Field, Scan } kind = Text;
    QByteArray text;       // Text: raw RTF
    QString source, field; // Field, Scan
    int scanNumber = 0;    // Scan
    std::vector<Node> children;
    // Bound when first reached (a run parses its own copy of the template).
    mutable const ReportSource *bound = nullptr;
    mutable int slot = -1;  // the source's place in the filler's rows
    mutable int index = -2; // Field: the source's position for it; -2 not resolved yet
    bool word = false;      // Text: ends in a control word with nothing to end it yet
};

// Whether RTF code ends in a control word (\b, \fs18) that the next text would run on
// into: a value after it must not lengthen the word, so a space is put between.
bool endsInWord(const QByteArray &t)
{
    qsizetype i = t.size();
    while (i > 0 && t[i - 1] >= '0' && t[i - 1] <= '9')
        --i;
    if (i > 0 && t[i - 1] == '-') // "\li-" would take a value's digits as its number
        --i;
    const qsizetype digitsAt = i;
    while (i > 0 && ((t[i - 1] | 0x20) >= 'a' && (t[i - 1] | 0x20) <= 'z'))
        --i;
    if (i == digitsAt || i == 0 || t[i - 1] != '\\')
        return false;
    // The backslash starts a word unless it is itself escaped.
    qsizetype slashes = 0;
    while (i - 1 - slashes >= 0 && t[i - 1 - slashes] == '\\')
        ++slashes;
    return slashes % 2 == 1;
}

struct Parser {
    const QByteArray &in;
    int pos = 0;
    int scans = 0;

    // Reads nodes until [[endscan]] (inScan) or the end of the template.
    std::vector<Node> parse(bool inScan)
    {
        std::vector<Node> out;
        while (pos < in.size()) {
            const int open = in.indexOf("[[", pos);
            if (open < 0) {
                out.push_back({Node::Text, in.mid(pos), {}, {}, 0, {}});
                pos = in.size();
                break;
            }
            if (open > pos) {
                out.push_back({Node::Text, in.mid(pos, open - pos), {}, {}, 0, {}});
                out.back().word = endsInWord(out.back().text);
            }
            const int close = in.indexOf("]]", open + 2);
            if (close < 0)
                throw ReportError(
                    QCoreApplication::translate("RtfFiller", "Шаблон повреждён: метка без закрывающих скобок «]]»."));
            const QString tag = QString::fromLatin1(in.mid(open + 2, close - open - 2)).trimmed();
            pos = close + 2;
            if (tag == QLatin1String("endscan")) {
                if (!inScan)
                    throw ReportError(QCoreApplication::translate(
                        "RtfFiller", "Шаблон повреждён: «[[endscan]]» без начала повторяемой части."));
                return out;
            }
            if (tag.startsWith(QLatin1String("scan "))) {
                Node n;
                n.kind = Node::Scan;
                n.source = tag.mid(5).trimmed();
                n.scanNumber = ++scans;
                n.children = parse(true);
                out.push_back(std::move(n));
                continue;
            }
            const int dot = tag.indexOf('.');
            if (dot <= 0 || dot == tag.size() - 1)
                throw ReportError(
                    QCoreApplication::translate("RtfFiller", "Шаблон повреждён: непонятная метка «[[%1]]».").arg(tag));
            Node n;
            n.kind = Node::Field;
            n.source = tag.left(dot);
            n.field = tag.mid(dot + 1);
            out.push_back(std::move(n));
        }
        if (inScan)
            throw ReportError(
                QCoreApplication::translate("RtfFiller", "Шаблон повреждён: повторяемая часть без «[[endscan]]»."));
        return out;
    }
};

// The RTF text of every UTF-16 code unit, built once: reports run over hundreds of
// thousands of long texts, so a unit costs one table look-up and one fixed-size copy.
struct Escapes {
    struct Entry {
        char bytes[15];
        quint8 size;
    };
    Entry unit[0x10000];

    Escapes()
    {
        for (int u = 0; u < 0x10000; ++u) {
            Entry &e = unit[u];
            std::memset(e.bytes, 0, sizeof e.bytes);
            char *o = e.bytes;
            if (u == '\\' || u == '{' || u == '}') {
                *o++ = '\\';
                *o++ = char(u);
            } else if (u == '\n') {
                o = std::copy_n("\\line ", 6, o);
            } else if (u == '\t') {
                o = std::copy_n("\\tab ", 5, o);
            } else if (u < 0x20 || u == 0x7f) {
                // Other control characters have no place in printed text.
            } else if (u < 0x80) {
                *o++ = char(u);
            } else {
                // Signed 16-bit, as readers expect; no fallback character (see Value).
                *o++ = '\\';
                *o++ = 'u';
                o = std::to_chars(o, o + 6, int(qint16(quint16(u)))).ptr;
            }
            e.size = quint8(o - e.bytes);
        }
    }
};

const Escapes &escapes()
{
    static const Escapes table;
    return table;
}

// Printable ASCII that stands for itself in RTF text.
inline bool plain(uchar c)
{
    return c >= 0x20 && c < 0x7f && c != '\\' && c != '{' && c != '}';
}

// Characters that would run on into the number of a \uN before them: a space ends it.
inline bool runsOn(uchar c)
{
    return c == ' ' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

// One value being written. Non-ASCII text goes into a group of its own that says
// "\uc0" (no fallback characters follow a \uN): a letter costs a byte less than with a
// '?' after it, and the value reads the same whatever skip count the template has set
// where its tag stands, since the group gives that back at its end.
struct Value {
    char *o;
    bool open = false;   // the group is open
    bool number = false; // the last thing written is a \uN

    void unit(const Escapes &t, char16_t u)
    {
        if (u < 0x80) {
            if (plain(uchar(u)))
                ascii(char(u));
            else if (const Escapes::Entry &e = t.unit[u]; e.size) {
                std::memcpy(o, e.bytes, 16); // the whole slot: cheaper than its exact size
                o += e.size;
                number = false;
            }
            return;
        }
        group();
        std::memcpy(o, t.unit[u].bytes, 16);
        o += t.unit[u].size;
        number = true;
    }
    void ascii(char c)
    {
        if (number && runsOn(uchar(c)))
            *o++ = ' ';
        *o++ = c;
        number = false;
    }
    void group()
    {
        if (!open) {
            std::memcpy(o, "{\\uc0", 5);
            o += 5;
            open = true;
        }
    }
    char *end()
    {
        if (open)
            *o++ = '}';
        return o;
    }
};

constexpr qsizetype kChunk = 1 << 20;
constexpr qsizetype kSlack = 16; // a table slot is copied whole

struct Filler {
    QList<const ReportSource *> list;
    QHash<QString, int> byName;
    std::vector<int> rows; // the row of the innermost running scan per source, -1 outside
    const RtfFiller::RecordEvent &event;
    RtfOut &out;
    bool afterWord = false; // what was written last is a control word with nothing after it

    const ReportSource *bind(const Node &n)
    {
        if (n.bound)
            return n.bound;
        const auto it = byName.constFind(n.source);
        if (it == byName.cend())
            throw ReportError(
                QCoreApplication::translate("RtfFiller", "В шаблоне указан неизвестный набор данных «%1».")
                    .arg(n.source));
        n.slot = *it;
        n.bound = list[n.slot];
        return n.bound;
    }

    void fill(const std::vector<Node> &nodes)
    {
        for (const Node &n : nodes) {
            switch (n.kind) {
            case Node::Text:
                out.raw(n.text);
                afterWord = n.word;
                break;
            case Node::Field: {
                const ReportSource *s = bind(n);
                // Resolved when first reached, so a source opened by a record event counts
                // with the fields it has then.
                if (n.index == -2)
                    n.index = s->hasField(n.field) ? s->fieldIndex(n.field) : -1;
                if (n.index < 0)
                    throw ReportError(
                        QCoreApplication::translate("RtfFiller", "В шаблоне указано неизвестное поле «%1.%2».")
                            .arg(n.source, n.field));
                int row = rows[size_t(n.slot)];
                if (row < 0)
                    row = s->currentRow();
                if (afterWord) {
                    out.raw(" ", 1);
                    afterWord = false;
                }
                if (row >= 0 && row < s->rowCount())
                    s->writeValue(out, row, n.index);
                break;
            }
            case Node::Scan: {
                const ReportSource *s = bind(n);
                const int saved = rows[size_t(n.slot)];
                const int count = s->rowCount();
                for (int r = 0; r < count; ++r) {
                    rows[size_t(n.slot)] = r;
                    if (event)
                        event(n.scanNumber, r);
                    fill(n.children);
                }
                rows[size_t(n.slot)] = saved;
                break;
            }
            }
        }
    }
};
}

int ReportSource::fieldIndex(const QString &field) const
{
    const int i = int(m_named.indexOf(field));
    if (i >= 0)
        return i;
    m_named << field;
    return int(m_named.size()) - 1;
}

void ReportSource::writeValue(RtfOut &out, int row, int field) const
{
    out.text(RtfFiller::format(value(row, m_named.value(field))));
}

// Writes the pieces it is handed, one at a time, on its own thread.
struct RtfOut::Writer {
    QIODevice *device;
    std::mutex mutex;
    std::condition_variable changed;
    QByteArray piece; // being written while busy; afterwards free to be filled again
    qsizetype size = 0;
    bool busy = false, stop = false;
    QString error; // of the first piece that failed; later pieces are dropped
    std::thread thread;

    explicit Writer(QIODevice *d) : device(d), thread([this] { run(); }) { }
    ~Writer()
    {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        thread.join();
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return busy || stop; });
            if (!busy)
                return;
            const bool write = error.isEmpty();
            lock.unlock();
            QString failed;
            if (write && device->write(piece.constData(), size) != size)
                failed = device->errorString();
            lock.lock();
            if (error.isEmpty())
                error = failed;
            busy = false;
            changed.notify_all();
        }
    }

    // Waits until the last piece is written; the error of any piece so far, if one failed.
    QString idle(std::unique_lock<std::mutex> &lock)
    {
        changed.wait(lock, [&] { return !busy; });
        return error;
    }
};

RtfOut::RtfOut(QIODevice *device) : m_device(device)
{
    if (m_device)
        m_buf.resize(kChunk + kSlack);
}

RtfOut::~RtfOut() = default;

void RtfOut::ship()
{
    if (m_used == 0)
        return;
    if (!m_writer)
        m_writer = std::make_unique<Writer>(m_device);
    Writer &w = *m_writer;
    std::unique_lock lock(w.mutex);
    const QString error = w.idle(lock);
    if (!error.isEmpty())
        throw ReportError(error);
    // The piece written last becomes the buffer to fill next.
    if (w.piece.size() < m_buf.size())
        w.piece.resize(m_buf.size());
    std::swap(w.piece, m_buf);
    w.size = m_used;
    w.busy = true;
    m_used = 0;
    lock.unlock();
    w.changed.notify_all();
}

char *RtfOut::room(qsizetype n)
{
    n += kSlack;
    if (m_used + n > m_buf.size()) {
        if (m_device)
            ship();
        if (m_used + n > m_buf.size())
            m_buf.resize(qMax(m_used + n, qMax(m_buf.size() * 2, qsizetype(256))));
    }
    return m_buf.data() + m_used;
}

void RtfOut::raw(const char *p, qsizetype n)
{
    std::memcpy(room(n), p, size_t(n));
    m_used += n;
}

void RtfOut::text(QStringView s)
{
    const Escapes &t = escapes();
    // "\u-32768" or a space and a letter at most per unit, and the group around.
    char *const begin = room(s.size() * 8 + 6);
    Value v{begin};
    for (const QChar c : s)
        v.unit(t, c.unicode());
    m_used += v.end() - begin;
}

void RtfOut::utf8(const char *text, qsizetype n)
{
    const Escapes &t = escapes();
    // A new line (one byte, six written) is the widest per byte read; and the group.
    char *const begin = room(n * 6 + 6);
    Value v{begin};
    const auto *p = reinterpret_cast<const uchar *>(text), *const end = p + n;
    const auto cont = [&](int i) { return p + i < end && (p[i] & 0xc0) == 0x80; };
    while (p < end) {
        const uchar c = *p;
        if (c < 0x80) {
            if (plain(c)) {
                v.ascii(char(c));
                const uchar *q = p + 1;
                while (q < end && plain(*q))
                    ++q;
                std::memcpy(v.o, p + 1, size_t(q - p - 1));
                v.o += q - p - 1;
                p = q;
            } else {
                v.unit(t, c);
                ++p;
            }
            continue;
        }
        // Cyrillic letters, most of a Russian text, in a loop of their own: each is two bytes
        // read and one slot of eight copied.
        if ((c == 0xd0 || c == 0xd1) && cont(1)) {
            v.group();
            do {
                const char16_t u = char16_t(((p[0] & 1) << 6 | (p[1] & 0x3f)) + 0x400);
                std::memcpy(v.o, t.unit[u].bytes, 8);
                v.o += 6; // "\u1024" to "\u1151"
                p += 2;
            } while (p < end && (*p == 0xd0 || *p == 0xd1) && cont(1));
            v.number = true;
            continue;
        }
        char32_t cp = 0xfffd;
        int len = 1;
        if ((c & 0xe0) == 0xc0 && cont(1)) {
            const char32_t x = (char32_t(c & 0x1f) << 6) | (p[1] & 0x3f);
            if (x >= 0x80)
                cp = x, len = 2;
        } else if ((c & 0xf0) == 0xe0 && cont(1) && cont(2)) {
            const char32_t x = (char32_t(c & 0x0f) << 12) | (char32_t(p[1] & 0x3f) << 6) | (p[2] & 0x3f);
            if (x >= 0x800 && (x < 0xd800 || x > 0xdfff))
                cp = x, len = 3;
        } else if ((c & 0xf8) == 0xf0 && cont(1) && cont(2) && cont(3)) {
            const char32_t x = (char32_t(c & 0x07) << 18) | (char32_t(p[1] & 0x3f) << 12) | (char32_t(p[2] & 0x3f) << 6)
                | (p[3] & 0x3f);
            if (x >= 0x10000 && x <= 0x10ffff)
                cp = x, len = 4;
        }
        p += len;
        if (cp < 0x10000) {
            v.unit(t, char16_t(cp));
        } else {
            v.unit(t, QChar::highSurrogate(cp));
            v.unit(t, QChar::lowSurrogate(cp));
        }
    }
    m_used += v.end() - begin;
}

void RtfOut::flush()
{
    if (!m_device)
        return;
    ship();
    if (!m_writer)
        return;
    std::unique_lock lock(m_writer->mutex);
    const QString error = m_writer->idle(lock);
    if (!error.isEmpty())
        throw ReportError(error);
}

QByteArray RtfOut::take()
{
    QByteArray r = m_buf.left(m_used);
    m_used = 0;
    return r;
}

QByteArray RtfFiller::escape(const QString &text)
{
    RtfOut out;
    out.text(text);
    return out.take();
}

QString RtfFiller::format(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default: return v.isNull() ? QString() : v.toString();
    }
}

static std::vector<Node> parseTemplate(const QByteArray &templ)
{
    Parser p{templ};
    return p.parse(false);
}

static void fillInto(RtfOut &out, const std::vector<Node> &nodes, const QList<const ReportSource *> &sources,
                     const RtfFiller::RecordEvent &event)
{
    Filler f{{}, {}, {}, event, out};
    for (const ReportSource *s : sources) {
        f.byName.insert(s->name(), int(f.list.size()));
        f.list << s;
    }
    f.rows.assign(size_t(f.list.size()), -1);
    f.fill(nodes);
}

QByteArray RtfFiller::fill(const QByteArray &templ, const QList<const ReportSource *> &sources) const
{
    const std::vector<Node> nodes = parseTemplate(templ);
    RtfOut out;
    fillInto(out, nodes, sources, m_event);
    return out.take();
}

void RtfFiller::run(const QList<const ReportSource *> &sources) const
{
    QFile in(m_template);
    if (!in.open(QIODevice::ReadOnly))
        throw ReportError(QCoreApplication::translate("RtfFiller", "Не удалось открыть шаблон отчёта %1: %2")
                              .arg(m_template, in.errorString()));
    const std::vector<Node> nodes = parseTemplate(in.readAll());
    in.close();
    // Written beside the output and renamed over it, so a failure never leaves half a
    // report and never touches the previous one. A report is made again at will, so it
    // is not forced to the disk first.
    const QString part = m_output + QStringLiteral(".part");
    QFile out(part);
    const auto fail = [&](const QString &why) {
        out.close();
        QFile::remove(part);
        throw ReportError(
            QCoreApplication::translate("RtfFiller", "Не удалось записать файл отчёта %1: %2").arg(m_output, why));
    };
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(QCoreApplication::translate("RtfFiller", "Не удалось записать файл отчёта %1: %2")
                              .arg(m_output, out.errorString()));
    // A report may hold the vault's passwords: the owner's alone.
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(out.errorString());
    try {
        RtfOut text(&out);
        fillInto(text, nodes, sources, m_event);
        text.flush();
    } catch (...) {
        // Also the engine's errors while rows are read: no half report is left behind.
        out.close();
        QFile::remove(part);
        throw;
    }
    if (!out.flush())
        fail(out.errorString());
    out.close();
#ifdef Q_OS_UNIX
    // The previous output is let go of on another thread: freeing hundreds of megabytes
    // takes the file system a while, and the new report need not wait for it.
    const int previous = ::open(QFile::encodeName(m_output).constData(), O_RDONLY | O_CLOEXEC);
#endif
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(m_output).constData()) != 0) {
        const int error = errno;
#ifdef Q_OS_UNIX
        if (previous >= 0)
            ::close(previous);
#endif
        fail(QString::fromLocal8Bit(strerror(error)));
    }
#ifdef Q_OS_UNIX
    if (previous >= 0)
        std::thread([previous] { ::close(previous); }).detach();
#endif
}
