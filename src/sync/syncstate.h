#pragma once
#include "sync/davtypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

class DataBase;

// How an item stands on one side since the last sync. An item the last sync left in the
// state is Unchanged, Changed or Deleted on each side; one it does not know is New or Absent.
enum class LocalState { Unchanged, New, Changed, Deleted, Absent };
enum class RemoteState { Unchanged, New, Changed, Deleted, Absent };

enum class SyncAction {
    None,
    Upload,    // PUT with If-Match of the known tag
    UploadNew, // PUT with If-None-Match: * (new here, or edited here and removed there)
    Download,  // fetch it and write the row
    DeleteLocal,
    DeleteRemote, // DELETE with If-Match
    Conflict,     // both sides changed it: the user chooses
    Forget,       // gone on both sides: only the state row goes
};

// Both changed is a conflict; an edit always wins over a deletion, so nothing edited is lost.
SyncAction decideSync(LocalState local, RemoteState remote);

// A local item as the caller sees it: its UID and a digest of its content in the caller's
// own terms (the same digest it gives record() after sending or receiving it).
struct LocalItem {
    QByteArray uid;
    QByteArray hash;
};

struct SyncStep {
    QByteArray uid;        // empty for an item new on the server: known once fetched
    QString href;          // empty for an item new here: the caller names it (DavClient::itemUrl)
    QByteArray knownEtag;  // the tag of the last sync: If-Match for Upload and DeleteRemote
    QByteArray remoteEtag; // the server's tag now, when the listing named it
    LocalState local = LocalState::Absent;
    RemoteState remote = RemoteState::Absent;
    SyncAction action = SyncAction::None;
};

// What the last sync left for each collection and each item, in tables of the database
// (SyncCollection, SyncItem) made when first needed. The writes go through the caller's
// database connection: the caller applies one collection's remote changes inside one
// Transaction together with record(), forget() and setToken(), so a sync cut off at any
// point leaves the rows and the state as they were before that collection.
class SyncState
{
public:
    explicit SyncState(DataBase &db);

    struct Collection {
        qint64 id = 0;
        QString url;
        QString kind; // "calendar", "addressbook"
        QByteArray token;
        QByteArray ctag;
    };
    struct Item {
        QString href;
        QByteArray uid, etag, hash;
        bool deleted = false;
    };

    // The collection of that address, made when first asked for. Throws DbError.
    Collection collection(const QString &url, const QString &kind);
    QList<Collection> collections() const;
    QList<Item> items(qint64 collection) const;

    // What each side changed since the last sync and what to do about it. `local` is every
    // item the collection holds here; `remote` the server's changes or its whole listing.
    QList<SyncStep> plan(const Collection &collection, const QList<LocalItem> &local, const DavChanges &remote) const;

    // A row removed here, kept until its deletion is sent.
    void markDeleted(qint64 collection, const QByteArray &uid);
    // After an item was sent or received: its address, UID, tag and content digest.
    void record(qint64 collection, const QString &href, const QByteArray &uid, const QByteArray &etag,
                const QByteArray &hash);
    void forget(qint64 collection, const QString &href);
    // The token and tag the server gave for what has now been applied.
    void setToken(qint64 collection, const QByteArray &token, const QByteArray &ctag);

    // A digest of content (SHA-256, hex) for callers that have no digest of their own.
    static QByteArray hash(QByteArrayView content);

private:
    DataBase &m_db;
};
