#pragma once
#include "crier/rules.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QTime>

extern "C" {
#include <libical/ical.h>
}

// One item of a calendar as libical parsed it, read into what the notebook and the
// messages keep: no database, so that it runs on parsing threads (and under a fuzzer).
namespace ICalRead {
// A time of the file as a local day and time of day (no time for a date value):
// floating and date values as they are, UTC and zoned values converted.
struct When {
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid(); }
};
When local(icaltimetype t);

// What an item of the file brings, read on a parsing thread: nothing here touches the
// database, and every text is the file's UTF-8 as it stands.
struct Parsed {
    enum Kind { Skip, Record, Message, Present, Failed } kind = Skip;
    QByteArray uid;
    QByteArray body;
    bool hasBody = false;
    QByteArray summary, location, description; // as the item has them, line ends LF

    // A record:
    When when;
    QStringList categories;
    int state = 0;
    bool important = false;
    // A message:
    CrierRules::Fields fields;
};

Parsed extract(icalcomponent *c, const QDate &today);
}
