#pragma once
#include "sync/davtypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>

class DataBase;

// Two-way sync of the notebook, the reminder messages and the address book with one
// collection each on a calendar and address book server. Widget-free: the window runs it
// on a thread of its own with a database connection of that thread.

// What one collection of the server holds for us.
struct SyncTarget {
    enum Data { Notebook, Reminders, Addresses };
    Data data = Notebook;
    QUrl collection; // empty: that part of the data is not synced
    // A collection found empty on the server that held several of our items (removed there
    // on purpose, or emptied and made anew by a careless client): held back until the user
    // says whether the rows here go too or are sent to it again.
    enum Emptied { Hold, DeleteHere, SendAgain };
    Emptied emptied = Hold;
};

// The part of the data as the user knows it: "Блокнот", "Сообщения", "Адреса".
QString syncDataName(SyncTarget::Data data);

// An item changed on both sides since the last sync, left for the user to decide. Until
// then both versions stay as they are and the next sync finds the conflict again.
struct SyncConflict {
    SyncTarget::Data data = SyncTarget::Notebook;
    QUrl collection;
    QString href;
    QByteArray uid;
    qint64 row = 0;        // the row's key here; 0 when it was deleted here
    QString mine;          // both versions as the user reads them: the fields we show
    QString theirs;        // empty when it was deleted on the server
    QByteArray serverItem; // the server's text and tag, to take it or to keep both
    QByteArray serverEtag;
};

enum class ConflictChoice {
    KeepMine,   // "Оставить мою": ours goes to the server over theirs
    TakeServer, // "Взять с сервера": theirs replaces the row
    KeepBoth,   // "Оставить обе": theirs becomes a new row and item of a UID of its own, ours stays
};

struct SyncReport {
    bool ok = true;
    bool cancelled = false;
    DavError error; // when !ok: the first failure; collections before it are complete. A failure
                    // of the database here has kind None and the database's text

    int uploaded = 0, downloaded = 0, deletedHere = 0, deletedThere = 0;
    QList<SyncConflict> conflicts;
    QStringList skipped; // items of the server that could not be read, each with why
    struct Emptied {
        SyncTarget::Data data = SyncTarget::Notebook;
        int rows = 0; // the rows here the server's collection no longer has
    };
    QList<Emptied> emptied; // collections held back, nothing of theirs done (SyncTarget::Hold)
};

class SyncEngine
{
public:
    // Both are the caller's and outlive the engine; used on the caller's thread only.
    SyncEngine(DataBase &db, DavTransport &transport);

    // `progress` is called with 0..100 and what is being done ("Блокнот: отправлено 120 из 300").
    // Each collection's changes from the server are applied in one transaction with its
    // state: a sync cut off anywhere leaves that collection as it was, and the next one
    // carries on without duplicates. Stops between items once `cancel` becomes true.
    SyncReport run(const QList<SyncTarget> &targets,
                   const std::function<void(int percent, const QString &what)> &progress = {},
                   const std::atomic_bool *cancel = nullptr);

    // Settles one conflict the user answered; false with `error` set when the server refused.
    bool resolve(const SyncConflict &conflict, ConflictChoice choice, DavError *error = nullptr);

private:
    DataBase &m_db;
    DavTransport &m_transport;
};
