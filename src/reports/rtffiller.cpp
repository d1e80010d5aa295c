#include "reports/rtffiller.h"
#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
struct Node {
    enum Kind { Text, Field, Scan } kind = Text;
    QByteArray text;        // Text: raw RTF
    QString source, field;  // Field, Scan
    int scanNumber = 0;     // Scan
    std::vector<Node> children;
};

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
            if (open > pos)
                out.push_back({Node::Text, in.mid(pos, open - pos), {}, {}, 0, {}});
            const int close = in.indexOf("]]", open + 2);
            if (close < 0)
                throw ReportError(QStringLiteral("Шаблон повреждён: метка без закрывающих скобок «]]»."));
            const QString tag = QString::fromLatin1(in.mid(open + 2, close - open - 2)).trimmed();
            pos = close + 2;
            if (tag == QLatin1String("endscan")) {
                if (!inScan)
                    throw ReportError(QStringLiteral("Шаблон повреждён: «[[endscan]]» без начала повторяемой части."));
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
                throw ReportError(QStringLiteral("Шаблон повреждён: непонятная метка «[[%1]]».").arg(tag));
            Node n;
            n.kind = Node::Field;
            n.source = tag.left(dot);
            n.field = tag.mid(dot + 1);
            out.push_back(std::move(n));
        }
        if (inScan)
            throw ReportError(QStringLiteral("Шаблон повреждён: повторяемая часть без «[[endscan]]»."));
        return out;
    }
};

struct Filler {
    QHash<QString, const ReportSource *> sources;
    QHash<QString, int> rows; // the row of the innermost running scan per source
    const RtfFiller::RecordEvent &event;
    QByteArray out;
    QFile *file = nullptr; // when set, the text goes there in pieces of about a megabyte
    QSet<const Node *> known; // fields found in their source once; not asked again per row

    void flush(bool all)
    {
        if (!file || (!all && out.size() < (1 << 20)))
            return;
        if (file->write(out) != out.size())
            throw ReportError(file->errorString());
        out.truncate(0);
    }

    const ReportSource *source(const QString &name) const
    {
        const ReportSource *s = sources.value(name);
        if (!s)
            throw ReportError(QStringLiteral("В шаблоне указан неизвестный набор данных «%1».").arg(name));
        return s;
    }

    void fill(const std::vector<Node> &nodes)
    {
        for (const Node &n : nodes) {
            switch (n.kind) {
            case Node::Text:
                out += n.text;
                break;
            case Node::Field: {
                const ReportSource *s = source(n.source);
                if (!known.contains(&n) && !s->hasField(n.field))
                    throw ReportError(QStringLiteral("В шаблоне указано неизвестное поле «%1.%2».").arg(n.source, n.field));
                known.insert(&n);
                const int row = rows.value(n.source, s->currentRow());
                if (row >= 0 && row < s->rowCount())
                    out += RtfFiller::escape(RtfFiller::format(s->value(row, n.field)));
                break;
            }
            case Node::Scan: {
                const ReportSource *s = source(n.source);
                const bool had = rows.contains(n.source);
                const int saved = rows.value(n.source);
                const int count = s->rowCount();
                for (int r = 0; r < count; ++r) {
                    rows[n.source] = r;
                    if (event)
                        event(n.scanNumber, r);
                    fill(n.children);
                    flush(false);
                }
                if (had)
                    rows[n.source] = saved;
                else
                    rows.remove(n.source);
                break;
            }
            }
        }
    }
};
}

QByteArray RtfFiller::escape(const QString &text)
{
    // Written straight into a buffer of the largest size the text can take: reports run
    // over hundreds of thousands of long texts.
    QByteArray r(text.size() * 9, Qt::Uninitialized); // "\u-32768?" is the longest
    char *o = r.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            *o++ = '\\';
            *o++ = char(u);
        } else if (u == '\n') {
            std::memcpy(o, "\\line ", 6);
            o += 6;
        } else if (u == '\t') {
            std::memcpy(o, "\\tab ", 5);
            o += 5;
        } else if (u < 0x20 || u == 0x7f) {
            // Other control characters have no place in printed text.
        } else if (u < 0x80) {
            *o++ = char(u);
        } else {
            // Signed 16-bit, one code unit at a time: characters beyond the Basic
            // Multilingual Plane become their surrogate pair, as readers expect.
            *o++ = '\\';
            *o++ = 'u';
            o = std::to_chars(o, o + 6, int(qint16(u))).ptr;
            *o++ = '?';
        }
    }
    r.truncate(o - r.constData());
    return r;
}

QString RtfFiller::format(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default:
        return v.isNull() ? QString() : v.toString();
    }
}

static std::vector<Node> parseTemplate(const QByteArray &templ)
{
    Parser p{templ};
    return p.parse(false);
}

QByteArray RtfFiller::fill(const QByteArray &templ, const QList<const ReportSource *> &sources) const
{
    const std::vector<Node> nodes = parseTemplate(templ);
    Filler f{{}, {}, m_event, {}, nullptr, {}};
    for (const ReportSource *s : sources)
        f.sources.insert(s->name(), s);
    f.fill(nodes);
    return f.out;
}

void RtfFiller::run(const QList<const ReportSource *> &sources) const
{
    QFile in(m_template);
    if (!in.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Не удалось открыть шаблон отчёта %1: %2").arg(m_template, in.errorString()));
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
        throw ReportError(QStringLiteral("Не удалось записать файл отчёта %1: %2").arg(m_output, why));
    };
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(QStringLiteral("Не удалось записать файл отчёта %1: %2").arg(m_output, out.errorString()));
    // A report may hold the vault's passwords: the owner's alone.
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(out.errorString());
    Filler f{{}, {}, m_event, {}, &out, {}};
    for (const ReportSource *s : sources)
        f.sources.insert(s->name(), s);
    try {
        f.out.reserve(1 << 21);
        f.fill(nodes);
        f.flush(true);
    } catch (const ReportError &e) {
        out.close();
        QFile::remove(part);
        throw;
    }
    if (!out.flush())
        fail(out.errorString());
    out.close();
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(m_output).constData()) != 0)
        fail(QString::fromLocal8Bit(strerror(errno)));
}
