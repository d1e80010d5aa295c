#pragma once
#include "interchange/uids.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>

class DataBase;

// What other programs wrote, kept so that a round trip through this program drops nothing.
//
// Each item an import adds from another program keeps its original text in the table
// ImportedItem (made when first needed), by UID, with the row it became and a digest of
// the fields the program shows as they were then. An export asks for the original of
// each row: while the row's digest is still the one kept, the original goes out as it
// came; once the row was edited, the original's lines other than the program's own stay
// around the new ones (merge). Items this program wrote itself are not kept: every line
// of them comes from the row.
namespace Originals {
struct Original {
    QByteArray uid;
    QByteArray format; // "ics", "vcf 3.0", ...
    QByteArray text;   // the item's lines as the file had them (UTF-8)
    QByteArray digest;
};

// A digest of field values that is the same on every machine and run.
class Digest
{
public:
    Digest &add(QByteArrayView v);
    Digest &add(qint64 v) { return add(QByteArray::number(v)); }
    // The same for a value of megabytes (a photo), read eight bytes at a time.
    Digest &addLarge(QByteArrayView v);
    QByteArray hex() const;

private:
    quint64 m_h = 14695981039346656037ULL;
};

class Store
{
public:
    // Makes the table when missing: construct inside the import's transaction.
    explicit Store(DataBase &db);
    void keep(QByteArrayView uid, const char *table, QByteArrayView rowKey, QByteArrayView format, QByteArrayView text,
              QByteArrayView digest);

private:
    Statement m_put;
};

// A row an item was written into: its number, the key its original is kept under (the
// identifier of a record or an entry, the number of a message), the digest of what it shows.
struct Filed {
    qint64 id = 0;
    QByteArray key;
    QByteArray digest;
};
// Runs the insert, or the update of row `replace` (bound at `idParam`): the row's number.
qint64 insertOrUpdate(DataBase &db, Statement &st, int idParam, qint64 replace);

// Every kept item of a table ("Recs", "Rirur", "ABook") by its row's key; empty when
// nothing was ever kept.
QHash<QByteArray, Original> load(DataBase &db, const char *table);

// The original's first item with the lines of the properties named in ours (upper case,
// without a group prefix) and the nested components named in ourComponents left out,
// and ourLines put in just after its BEGIN line. Further items of the original (moved
// instances of a series) are left out: the series they belonged to changed.
// The lines as they are kept and written out: CR LF after each, whatever the file had.
QByteArray withCrLf(QByteArrayView text);
// The same, without a copy when its first line ends so (a server's item is kept as it came).
QByteArray crlf(const QByteArray &text);

// A calendar's parts as a kept original has them: the calendar's own lines (without its
// BEGIN and END), its time zones by TZID, and its other items. An original of one item
// alone (as a file import keeps it) is all items.
struct Calendar {
    QByteArray head;
    QMap<QByteArray, QByteArray> zones;
    QByteArray items;
    bool whole = false;
};
Calendar calendar(const QByteArray &original);

// Where the first item of such items ends: the moved instances of its series follow.
qsizetype firstItemEnd(QByteArrayView items);

QByteArray merge(QByteArrayView original, const QSet<QByteArray> &ours, const QSet<QByteArray> &ourComponents,
                 QByteArrayView ourLines);
}
