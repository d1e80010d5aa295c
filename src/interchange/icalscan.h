#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The structure check of an iCalendar file, before any of it reaches libical: one pass over
// the bytes, in time and memory in proportion to the file, whatever it holds.
namespace ICalScan {
// One top-level item of the calendar (a VTODO, a VEVENT, a VTIMEZONE, ...): its bytes
// from its BEGIN line to the end of its END line, and the line it starts at. An item
// that breaks the structure or a bound has the line and reason why: it is skipped and
// counted, the rest of the file still comes in.
struct Item {
    qsizetype begin = 0, end = 0;
    int line = 0;
    enum Type { Other, Zone, Event, Todo } type = Other;
    QByteArray uid;
    bool moved = false; // an instance of a series moved elsewhere (RECURRENCE-ID)
    int props = 0, rules = 0;
    int badLine = 0;
    QString bad;
    void fail(int l, const QString &why)
    {
        if (!badLine) {
            badLine = l;
            bad = why;
        }
    }
};

struct Scan {
    QList<Item> items;
    int refusedLine = 0;
    QString why;
};

// The structure libical forgives: lines "NAME[;params]:value", BEGIN and END pairing up,
// items inside VCALENDARs (as many as the file has). One pass over the bytes. The file
// is refused only when it is no calendar at all.
Scan scan(const QByteArray &data);
}
