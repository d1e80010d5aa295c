#include "interchange/icalscan.h"

#include <QCoreApplication>

#include <cstring>

namespace ICalScan {
namespace {
// Bounds on what one item may hold: the parser's work and memory stay in proportion to
// the file, whatever a hostile one holds.
constexpr int kMaxDepth = 16;           // VCALENDAR > VEVENT > VALARM is 3
constexpr int kMaxProps = 20000;        // properties of one item
constexpr int kMaxRules = 16;           // RRULE and EXRULE lines of one item
constexpr qsizetype kMaxLine = 4 << 20; // one unfolded line
constexpr qsizetype kKeepValue = 1024;  // of a value the check itself reads

// Names as writers spell them: RFC 5545 allows letters, digits and '-', but names with
// '_' or '/' are common and every other reader takes them.
bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || c == '/' || c == '.';
}

// The components a file may hold without the VCALENDAR around them, as libical's and
// other readers' own test calendars do.
bool isComponent(const QByteArray &name)
{
    static const QByteArrayList names{"VEVENT", "VTODO", "VJOURNAL", "VFREEBUSY", "VTIMEZONE", "VAVAILABILITY"};
    return names.contains(name);
}

// A yearly rule whose BY parts name one hour, minute and second each (as Lotus Notes
// writes them) still changes the zone a few times a year.
bool yearlyRule(const QByteArray &rule)
{
    const QByteArray r = rule.toUpper();
    if (!r.contains("FREQ=YEARLY") || r.contains("BYYEARDAY") || r.contains("BYWEEKNO") || r.size() > 200)
        return false;
    for (const QByteArray &part : r.split(';'))
        if ((part.startsWith("BYHOUR=") || part.startsWith("BYMINUTE=") || part.startsWith("BYSECOND="))
            && part.contains(','))
            return false;
    return true;
}

// A logical line as the check reads it: RFC 5545 unfolds before anything else, so a
// property folded anywhere, inside its parameters too, is one line.
struct Logical {
    bool active = false;
    int line = 0;
    qsizetype start = 0, end = 0; // start of its first physical line; after the last physical line's line end
    qsizetype length = 0;
    enum Name { Other, Begin, End, Uid, RecurrenceId, Rule } name = Other;
    bool keep = false; // the check reads its value
    QByteArray value;  // then its first kKeepValue bytes
    bool property = false, needColon = false, quoted = false, nul = false;
    bool inName = false; // folded before the name ended (writers fold "DTSTART" and " :2026..." apart)
    QByteArray nameText; // its first bytes, while it is read
};

// Reads on in the parameters for the colon that ends them, outside double quotes.
void seekColon(Logical &l, QByteArrayView part)
{
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] == '"') {
            l.quoted = !l.quoted;
        } else if (part[i] == ':' && !l.quoted) {
            l.needColon = false;
            if (l.keep)
                l.value = part.sliced(i + 1).first(qMin(kKeepValue, part.size() - i - 1)).toByteArray();
            return;
        }
    }
}

// Reads a part of a logical line (its first physical line, or a continuation) while the
// name is not yet ended: on with the name, then what follows it.
void readName(Logical &l, QByteArrayView part)
{
    qsizetype i = 0;
    while (i < part.size() && isNameChar(part[i]))
        ++i;
    if (l.nameText.size() < 16)
        l.nameText += part.first(qMin<qsizetype>(i, 16 - l.nameText.size()));
    const bool named = !l.nameText.isEmpty() || i > 0;
    if (i == part.size() && named)
        return; // the name may go on after a fold
    l.inName = false;
    // Only the names the check acts on are told apart, and only their values kept.
    const QByteArrayView name = l.nameText;
    auto is = [&](QByteArrayView n) { return name.compare(n, Qt::CaseInsensitive) == 0; };
    l.name = name.size() > 13         ? Logical::Other
        : is("BEGIN")                 ? Logical::Begin
        : is("END")                   ? Logical::End
        : is("UID")                   ? Logical::Uid
        : is("RECURRENCE-ID")         ? Logical::RecurrenceId
        : is("RRULE") || is("EXRULE") ? Logical::Rule
                                      : Logical::Other;
    l.keep = l.name != Logical::Other && l.name != Logical::RecurrenceId;
    l.property = named && i < part.size() && (part[i] == ':' || part[i] == ';');
    if (l.property && part[i] == ':') {
        if (l.keep)
            l.value = part.sliced(i + 1).first(qMin(kKeepValue, part.size() - i - 1)).toByteArray();
    } else if (l.property) {
        l.needColon = true;
        seekColon(l, part.sliced(i + 1));
    }
}

}

Scan scan(const QByteArray &data)
{
    Scan s;
    const char *p = data.constData();
    const qsizetype n = data.size();
    QList<QByteArray> open; // the first kMaxDepth names
    int depth = 0, calendars = 0, lineNo = 0;
    bool inCalendar = false, bare = false;
    Item cur;
    Logical l;
    auto refuse = [&](int line, const QString &why) {
        s.refusedLine = line;
        s.why = why;
    };
    auto finish = [&]() {
        if (!l.active)
            return;
        l.active = false;
        if (!l.property || l.needColon) {
            if (depth >= 2)
                cur.fail(l.line, QCoreApplication::translate("ICal", "строка не является свойством iCalendar"));
            else if (calendars == 0 && depth == 0)
                refuse(l.line, QCoreApplication::translate("ICal", "строка не является свойством iCalendar"));
            return;
        }
        if (l.nul && depth >= 2)
            cur.fail(l.line, QCoreApplication::translate("ICal", "в строке нулевой байт"));
        if (l.length > kMaxLine && depth >= 2)
            cur.fail(l.line, QCoreApplication::translate("ICal", "строка длиннее %1 МБ").arg(kMaxLine >> 20));
        if (l.name == Logical::Begin) {
            const QByteArray v = l.value.trimmed().toUpper();
            if (bare && depth == 1 && v == "VCALENDAR") {
                // A real calendar after the bare components: theirs ends here.
                open.clear();
                depth = 0;
                ++calendars;
                bare = inCalendar = false;
            }
            if (depth == 0 && v != "VCALENDAR" && isComponent(v)) {
                // Components without their calendar: read as inside one.
                open << "VCALENDAR";
                depth = 1;
                inCalendar = bare = true;
            }
            if (depth == 0) {
                if (v != "VCALENDAR" && calendars == 0) {
                    refuse(l.line, QCoreApplication::translate("ICal", "файл не начинается с BEGIN:VCALENDAR"));
                    return;
                }
                inCalendar = v == "VCALENDAR";
            }
            if (depth == 1 && inCalendar) {
                cur = Item();
                cur.begin = l.start;
                cur.line = l.line;
                cur.type = v == "VTIMEZONE" ? Item::Zone
                    : v == "VEVENT"         ? Item::Event
                    : v == "VTODO"          ? Item::Todo
                                            : Item::Other;
            }
            if (depth >= kMaxDepth)
                cur.fail(l.line, QCoreApplication::translate("ICal", "слишком глубокая вложенность разделов"));
            else
                open << v;
            ++depth;
            return;
        }
        if (l.name == Logical::End) {
            const QByteArray v = l.value.trimmed().toUpper();
            if (depth == 0)
                return; // a stray END after a calendar
            if (depth > open.size()) {
                --depth; // deeper than anything is read: not checked
                return;
            }
            if (open.last() != v) {
                const qsizetype at = open.lastIndexOf(v);
                if (depth >= 2)
                    cur.fail(l.line,
                             QCoreApplication::translate("ICal", "«END:%1» не закрывает открытый раздел")
                                 .arg(QString::fromUtf8(v)));
                if (at < 0 || (at < 1 && depth >= 2))
                    return; // closes nothing open (or would close the calendar inside an item)
                while (open.size() > at + 1) {
                    open.removeLast();
                    --depth;
                    if (depth == 1) {
                        cur.end = l.end;
                        s.items << cur;
                    }
                }
            }
            open.removeLast();
            --depth;
            if (depth == 1 && inCalendar) {
                cur.end = l.end;
                s.items << cur;
            } else if (depth == 0 && inCalendar) {
                ++calendars;
                inCalendar = false;
            }
            return;
        }
        if (depth == 0) {
            if (calendars == 0)
                refuse(l.line, QCoreApplication::translate("ICal", "свойство вне раздела BEGIN:VCALENDAR"));
            return;
        }
        if (depth < 2 || !inCalendar)
            return;
        if (++cur.props > kMaxProps)
            cur.fail(l.line, QCoreApplication::translate("ICal", "больше %1 свойств в одном элементе").arg(kMaxProps));
        if (depth == 2) {
            if (l.name == Logical::Uid && cur.uid.isEmpty())
                cur.uid = l.value.trimmed();
            else if (l.name == Logical::RecurrenceId)
                cur.moved = true;
            else if (l.name == Logical::Rule && ++cur.rules > kMaxRules)
                cur.fail(
                    l.line,
                    QCoreApplication::translate("ICal", "больше %1 правил повторения в одном элементе").arg(kMaxRules));
        } else if (depth == 3 && cur.type == Item::Zone && l.name == Logical::Rule) {
            // A zone's changes are expanded year by year up to the times converted: a
            // yearly rule (as every real zone has) keeps that to a few a year.
            if (!yearlyRule(l.value))
                cur.fail(l.line, QCoreApplication::translate("ICal", "правило часового пояса не ежегодное"));
        }
    };
    qsizetype pos = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    while (pos < n && !s.refusedLine) {
        ++lineNo;
        const char *nl = static_cast<const char *>(memchr(p + pos, '\n', size_t(n - pos)));
        const qsizetype lineEnd = nl ? nl - p : n;
        QByteArrayView line(p + pos, lineEnd - pos);
        const qsizetype lineStart = pos;
        pos = lineEnd + 1;
        while (line.endsWith('\r'))
            line.chop(1); // CR LF, and CR CR LF as some converters write
        // Old writers put a blank line between a name and the fold holding its value: a blank
        // line ends nothing.
        if (line.isEmpty())
            continue;
        const bool hasNul = memchr(line.data(), '\0', size_t(line.size())) != nullptr;
        // Exchange folds before the colon without the space: a line that starts with the
        // colon the last one still waits for goes on with it.
        const bool colonLine = !line.isEmpty() && line[0] == ':' && l.active && (l.needColon || l.inName);
        if (colonLine || (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t'))) {
            if (!l.active)
                continue;
            const QByteArrayView more = colonLine ? line : line.sliced(1);
            l.length += more.size();
            l.end = qMin(pos, n);
            l.nul = l.nul || hasNul;
            if (l.inName)
                readName(l, more);
            else if (l.needColon)
                seekColon(l, more);
            else if (l.keep && l.value.size() < kKeepValue)
                l.value += more.first(qMin(kKeepValue - l.value.size(), more.size()));
            continue;
        }
        finish();
        if (s.refusedLine)
            break;
        if (line.trimmed().isEmpty())
            continue;
        l = Logical();
        l.active = true;
        l.line = lineNo;
        l.end = qMin(pos, n);
        l.length = line.size();
        l.nul = hasNul;
        l.start = lineStart;
        l.inName = true;
        readName(l, line);
    }
    finish();
    if (s.refusedLine)
        return s;
    if (depth >= 2) {
        cur.fail(lineNo,
                 QCoreApplication::translate("ICal", "раздел %1 не закрыт").arg(QString::fromUtf8(open.value(1))));
        cur.end = n;
        s.items << cur;
    }
    if (depth >= 1 && inCalendar)
        ++calendars; // a calendar not closed: what it holds is still read
    if (calendars == 0)
        refuse(qMax(1, lineNo), QCoreApplication::translate("ICal", "в файле нет календаря"));
    return s;
}

}
