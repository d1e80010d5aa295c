#pragma once
#include "interchange/originals.h"
#include "interchange/vcard.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <memory>

class DataBase;
class Rows;

// One address-book entry as a vCard, both ways: what the file export and import do for
// each card, and what a server's cards go through one at a time.
namespace VCardItem {
// The columns a writer reads, in this order: "Select <kEntryColumns> From ABook ...".
extern const char *const kEntryColumns;
using Contacts = QList<QPair<QByteArray, QByteArray>>; // (kind key, value) in the order of Cont

// The digest of what an entry shows (see Originals), the same at its import and at an export.
QByteArray entryDigest(QByteArrayView name, QByteArrayView rem, QByteArrayView group, qint64 sex, QByteArrayView born,
                       QByteArrayView foto, const Contacts &contacts);
QByteArray entryDigest(Rows &row, const Contacts &contacts); // a row of kEntryColumns
QByteArray entryUid(QByteArrayView key);

class Writer
{
public:
    Writer(DataBase &db, const QString &version);
    ~Writer();
    Q_DISABLE_COPY(Writer)
    // anyVersion: an unchanged original goes out as it came even when its version is another.
    void entry(Rows &row, const Contacts &contacts, const Originals::Original *orig, QByteArray &out,
               bool anyVersion = false);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// What a card brings to an entry, before any key is given to it.
struct Fields {
    QByteArray uid;
    QString name, born, rem;
    int sex = 1;
    QString group; // the first category, empty for none
    QByteArray foto;
    bool firm = false;
    QList<QPair<QString, QString>> contacts; // kind name, value
};
Fields read(const VCard::Card &card);

class Filer
{
public:
    explicit Filer(DataBase &db);
    ~Filer();
    Q_DISABLE_COPY(Filer)
    // key: the entry's identifier when the row is new (empty: a new one); keyFree when the
    // caller knows no row has it. replace: the IDRec of the row to write over.
    // digest: of the row written (a file import wants only those of cards from elsewhere).
    Originals::Filed entry(const Fields &f, QByteArray key, qint64 replace = 0, bool keyFree = false,
                           bool digest = true);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
}
