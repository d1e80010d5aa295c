/*
 * Keeps what the last sync left in two tables and turns it, together with what each side holds
 * now, into a list of steps. The constructor makes the tables, collection() yields the id that the
 * item calls take, and plan() compares the saved rows with the local items and the server's
 * listing, letting decideSync() pick each action. plan() only reads: the item rows move on when
 * the caller uses record(), forget() or markDeleted().
 */
#include "sync/syncstate.h"

#include "store/database.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

// Pairs with New or Absent are settled first, so the switch meets only Unchanged, Changed and
// Deleted, and the last arm of each choice stands for an item deleted on the server.
SyncAction decideSync(LocalState local, RemoteState remote)
{
    using L = LocalState;
    using R = RemoteState;
    // Neither side knew it at the last sync.
    if (local == L::New || local == L::Absent || remote == R::New || remote == R::Absent) {
        // Present means neither Absent nor Deleted: New here with Absent there gives UploadNew,
        // Absent here with New there gives Download.
        const bool here = local != L::Absent && local != L::Deleted;
        const bool there = remote != R::Absent && remote != R::Deleted;
        if (here && there)
            return SyncAction::Conflict; // the same UID made on both sides
        if (here)
            return SyncAction::UploadNew;
        if (there)
            return SyncAction::Download;
        // Present on neither side: Deleted on one side still needs its state row dropped, Absent
        // on both needs nothing.
        return local == L::Deleted || remote == R::Deleted ? SyncAction::Forget : SyncAction::None;
    }
    switch (local) {
    case L::Unchanged:
        return remote == R::Unchanged ? SyncAction::None
            : remote == R::Changed    ? SyncAction::Download
                                      : SyncAction::DeleteLocal;
    case L::Changed:
        return remote == R::Unchanged ? SyncAction::Upload
            : remote == R::Changed    ? SyncAction::Conflict
                                      : SyncAction::UploadNew; // the edit wins over the deletion
    default:                                                // deleted here
        return remote == R::Unchanged ? SyncAction::DeleteRemote
            : remote == R::Changed    ? SyncAction::Download // the edit wins over the deletion
                                      : SyncAction::Forget;
    }
}

SyncState::SyncState(DataBase &db) : m_db(db)
{
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SyncCollection (IDColl INTEGER PRIMARY KEY, "
                             "Url TEXT NOT NULL UNIQUE, Kind TEXT NOT NULL, SyncToken TEXT, CTag TEXT)"));
    // The address is the key and the UID is merely indexed; record() is what keeps a UID to one
    // row per collection.
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SyncItem (IDColl INTEGER NOT NULL, Href TEXT NOT NULL, "
                             "Uid TEXT NOT NULL, ETag TEXT, Hash TEXT, Deleted INTEGER NOT NULL DEFAULT 0, "
                             "PRIMARY KEY (IDColl, Href))"));
    m_db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS SyncItemUid ON SyncItem (IDColl, Uid)"));
}

SyncState::Collection SyncState::collection(const QString &url, const QString &kind)
{
    // Does nothing when the address is already there, so an existing row keeps its id, token and
    // Kind, whatever `kind` is passed now.
    m_db.exec(QStringLiteral("INSERT OR IGNORE INTO SyncCollection (Url, Kind) VALUES (?, ?)"), {url, kind});
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT IDColl, Url, Kind, SyncToken, CTag FROM SyncCollection WHERE Url = ?"), {url});
    Collection c;
    if (q.next())
        c = {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toByteArray(),
             q.value(4).toByteArray()};
    return c;
}

QList<SyncState::Collection> SyncState::collections() const
{
    QList<Collection> out;
    QSqlQuery q
        = m_db.exec(QStringLiteral("SELECT IDColl, Url, Kind, SyncToken, CTag FROM SyncCollection ORDER BY IDColl"));
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toByteArray(),
                    q.value(4).toByteArray()});
    return out;
}

QList<SyncState::Item> SyncState::items(qint64 collection) const
{
    QList<Item> out;
    QSqlQuery q = m_db.exec(
        QStringLiteral("SELECT Href, Uid, ETag, Hash, Deleted FROM SyncItem WHERE IDColl = ? ORDER BY Href"),
        {collection});
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toByteArray(), q.value(2).toByteArray(), q.value(3).toByteArray(),
                    q.value(4).toInt() != 0});
    return out;
}

// Local items are matched by UID and the server's by address; the saved row ties the two together.
// Steps come in three groups: saved items, then local items with no saved row, then server entries
// with none.
QList<SyncStep> SyncState::plan(const Collection &collection, const QList<LocalItem> &local,
                                const DavChanges &remote) const
{
    QHash<QByteArray, QByteArray> here; // UID -> digest
    for (const LocalItem &l : local)
        here.insert(l.uid, l.hash);
    QHash<QString, QByteArray> listed; // href -> tag
    for (const DavEntry &e : remote.entries)
        listed.insert(e.href, e.etag);
    const QSet<QString> removed(remote.removed.cbegin(), remote.removed.cend());

    QList<SyncStep> steps;
    QSet<QByteArray> knownUids;
    QSet<QString> knownHrefs;
    for (const Item &item : items(collection.id)) {
        knownUids.insert(item.uid);
        knownHrefs.insert(item.href);
        SyncStep s;
        s.uid = item.uid;
        s.href = item.href;
        s.knownEtag = item.etag;
        // A missing UID counts as Deleted even without the mark of markDeleted(). The mark matters
        // when the UID is here again: the same digest then gives Changed, so an unchanged server
        // item leads to Upload and not to None.
        const auto h = here.constFind(item.uid);
        if (h == here.cend())
            s.local = LocalState::Deleted;
        else
            s.local = *h == item.hash && !item.deleted ? LocalState::Unchanged : LocalState::Changed;
        const auto r = listed.constFind(item.href);
        if (r != listed.cend()) {
            s.remoteEtag = *r;
            s.remote = *r == item.etag ? RemoteState::Unchanged : RemoteState::Changed;
        } else if (remote.complete || removed.contains(item.href)) {
            s.remote = RemoteState::Deleted;
        } else {
            // A list of changes is silent about what did not change, so the known tag still holds.
            // Read as a complete listing, that silence would mean Deleted, and DeleteLocal for an
            // unchanged row here.
            s.remote = RemoteState::Unchanged;
            s.remoteEtag = item.etag;
        }
        s.action = decideSync(s.local, s.remote);
        steps.append(s);
    }
    for (const LocalItem &l : local)
        if (!knownUids.contains(l.uid)) {
            SyncStep s;
            s.uid = l.uid;
            s.local = LocalState::New;
            s.action = decideSync(s.local, s.remote);
            steps.append(s);
        }
    for (const DavEntry &e : remote.entries)
        if (!knownHrefs.contains(e.href)) {
            SyncStep s;
            s.href = e.href;
            s.remoteEtag = e.etag;
            // The local state stays Absent, which gives Download. Just the address and tag are
            // taken from the entry, so no match with a local item is tried here.
            s.remote = RemoteState::New;
            s.action = decideSync(s.local, s.remote);
            steps.append(s);
        }
    return steps;
}

// The row stays so that plan() still has the address and tag for the deletion. Without it the
// server's item would look New and be downloaded again.
void SyncState::markDeleted(qint64 collection, const QByteArray &uid)
{
    m_db.exec(QStringLiteral("UPDATE SyncItem SET Deleted = 1 WHERE IDColl = ? AND Uid = ?"),
              {collection, QString::fromUtf8(uid)});
}

// Writing the row also clears its Deleted mark. When an item moves from a.ics to b.ics, the row of
// a.ics goes first: left behind, it would look deleted on the server at the next complete listing
// and ask for DeleteLocal of a row that still lives.
void SyncState::record(qint64 collection, const QString &href, const QByteArray &uid, const QByteArray &etag,
                       const QByteArray &hash)
{
    // One row per UID: an item that moved to another address leaves its old row.
    m_db.exec(QStringLiteral("DELETE FROM SyncItem WHERE IDColl = ? AND Uid = ? AND Href <> ?"),
              {collection, QString::fromUtf8(uid), href});
    m_db.exec(QStringLiteral("INSERT OR REPLACE INTO SyncItem (IDColl, Href, Uid, ETag, Hash, Deleted) "
                             "VALUES (?, ?, ?, ?, ?, 0)"),
              {collection, href, QString::fromUtf8(uid), QString::fromUtf8(etag), QString::fromLatin1(hash)});
}

void SyncState::forget(qint64 collection, const QString &href)
{
    m_db.exec(QStringLiteral("DELETE FROM SyncItem WHERE IDColl = ? AND Href = ?"), {collection, href});
}

// Both values are overwritten together, so an empty argument wipes the saved one.
void SyncState::setToken(qint64 collection, const QByteArray &token, const QByteArray &ctag)
{
    m_db.exec(QStringLiteral("UPDATE SyncCollection SET SyncToken = ?, CTag = ? WHERE IDColl = ?"),
              {QString::fromUtf8(token), QString::fromUtf8(ctag), collection});
}

// The result is 64 hex characters, plain ASCII, so it passes unchanged through the Latin-1
// conversion in record().
QByteArray SyncState::hash(QByteArrayView content)
{
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}
