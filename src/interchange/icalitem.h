#pragma once
#include "interchange/icalread.h"
#include "interchange/icalscan.h"
#include "interchange/originals.h"

#include <QByteArray>
#include <QMap>

#include <memory>
#include <string>

class DataBase;
class Rows;

// One notebook record or reminder message as an iCalendar item, both ways: what the file
// export and import do for each item, and what a server's items go through one at a time.
namespace ICalItem {
// The columns a writer reads, in this order: "Select <kRecordColumns> From Recs ...".
extern const char *const kRecordColumns;
extern const char *const kMessageColumns;

// The digests of what a record and a message show (see Originals): the overdue state
// counts as "В работе", which it is until its day passes.
QByteArray recordDigest(QByteArrayView date, QByteArrayView time, QByteArrayView text, qint64 state,
                        QByteArrayView group, qint64 top);
QByteArray messageDigest(qint64 kind, QByteArrayView data, QByteArrayView times, QByteArrayView text, qint64 num,
                         qint64 mon, qint64 hour, qint64 min, qint64 day);
QByteArray recordDigest(Rows &row);  // a row of kRecordColumns
QByteArray messageDigest(Rows &row); // a row of kMessageColumns

// The UIDs of our own items, made from the rows' identifiers.
QByteArray recordUid(QByteArrayView idRec, QByteArrayView key);
QByteArray messageUid(QByteArrayView id);

// Writes rows as items (a VTODO or VEVENT each, without the calendar around them): an
// item from elsewhere as it came while unchanged, else its lines around ours.
class Writer
{
public:
    Writer(DataBase &db, bool todosAsEvents = false);
    ~Writer();
    Q_DISABLE_COPY(Writer)
    void record(Rows &row, const Originals::Original *orig, QByteArray &out);
    // False, and nothing written, for a message no rule would ever show.
    bool message(Rows &row, const Originals::Original *orig, QByteArray &out);
    // The time zones the originals written so far brought, each once.
    const QMap<QByteArray, QByteArray> &zones() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The calendar's head as we write it, and its tail.
extern const char *const kCalendarBegin;
extern const char *const kCalendarEnd;

// Reads the items of a scanned calendar with the time zones it holds: a reader per thread.
class Reader
{
public:
    Reader(const QByteArray &data, const QList<ICalScan::Item> &items, const QDate &today);
    Reader(const Reader &other); // the same zones, for another thread
    ~Reader();
    // As the file says, or as a notebook record (its alarms and rule left to its original),
    // or as a message (at its start when it has no alarm).
    enum As { Any, Record, Message };
    ICalRead::Parsed read(const ICalScan::Item &item, As as = Any);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Writes what an item brings into a row: a new one, or the one given replaced.
class Filer
{
public:
    explicit Filer(DataBase &db);
    ~Filer();
    Q_DISABLE_COPY(Filer)
    // key: the record's identifier when the row is new (empty: a new one); keyFree when
    // the caller knows no row has it.
    // digest: of the row written (a file import wants only those of items from elsewhere).
    Originals::Filed record(const ICalRead::Parsed &it, QByteArray key, qint64 replace = 0, bool keyFree = false,
                            bool digest = true);
    Originals::Filed message(const ICalRead::Parsed &it, qint64 replace = 0, bool digest = true);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The stored day and time of a record as the import writes them.
struct Stamp {
    char date[16] = {};
    char time[16] = {};
    bool timed = false;
    explicit Stamp(const ICalRead::When &w);
};

// Loads the calendar library; throws DbError when it cannot be.
void needLibrary();
}
