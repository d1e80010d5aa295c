#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

class DataBase;

// One item at a time, as a calendar and address book server exchanges them: a notebook
// record or a reminder message as an iCalendar object, an address-book entry as a vCard.
// The same mapping as the file import and export, and the same lossless originals: an
// item from elsewhere keeps every property we do not show, only ours are replaced.
namespace Items {
enum class Kind {
    Record,  // Recs: a VTODO (or the event it came as)
    Message, // Rirur: a VEVENT with its alarm
    Entry,   // ABook with its contacts and photos: a vCard 3.0
};

struct Row {
    qint64 key = 0;
    QByteArray uid;
    QByteArray digest; // of the fields the program shows; changes exactly when the row was edited
};

// Every row of that kind with its UID and digest, in one pass over the table.
QList<Row> rows(DataBase &db, Kind kind);
// The row's item as it goes to a server (a whole VCALENDAR, or one vCard); empty when the
// row does not exist, or is a message no rule would ever show.
QByteArray text(DataBase &db, Kind kind, qint64 key);
// The content type of that kind's items ("text/calendar; charset=utf-8", "text/vcard; charset=utf-8").
QByteArray contentType(Kind kind);

struct Applied {
    qint64 key = 0; // the row written
    QByteArray uid;
    QByteArray digest; // rows()' digest of that row now
    QString error;     // set, and nothing written, when the item cannot be read or is none of that kind
};
// Writes an item from a server into a row: a new row when `key` is 0, else that row
// replaced; its text is kept as the row's original, so what we do not show survives the
// next text(). Runs inside the caller's transaction; throws DbError.
Applied apply(DataBase &db, Kind kind, const QByteArray &item, qint64 key = 0);
// Removes the row (and its contacts, photos and kept original). Throws DbError.
void remove(DataBase &db, Kind kind, qint64 key);

// The fields we show, one a line, for the user to compare two versions of an item.
QString describe(DataBase &db, Kind kind, qint64 key);
QString describeItem(Kind kind, const QByteArray &item);
}
