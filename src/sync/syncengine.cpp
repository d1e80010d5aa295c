#include "sync/syncengine.h"

#include "interchange/items.h"
#include "store/database.h"
#include "store/dberror.h"
#include "sync/syncstate.h"

#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QUuid>

namespace {

struct Kind {
    Items::Kind items;
    DavCollection::Kind dav;
    const char *state; // SyncCollection.Kind: which of our data the state of a collection is of
    const char *extension;
};

Kind kindOf(SyncTarget::Data data)
{
    switch (data) {
    case SyncTarget::Notebook: return {Items::Kind::Record, DavCollection::Calendar, "notebook", "ics"};
    case SyncTarget::Reminders: return {Items::Kind::Message, DavCollection::Calendar, "reminders", "ics"};
    default: return {Items::Kind::Entry, DavCollection::AddressBook, "addresses", "vcf"};
    }
}

QString nameOf(SyncTarget::Data data)
{
    switch (data) {
    case SyncTarget::Notebook: return QCoreApplication::translate("Sync", "Блокнот");
    case SyncTarget::Reminders: return QCoreApplication::translate("Sync", "Сообщения");
    default: return QCoreApplication::translate("Sync", "Адреса");
    }
}

// Thrown out of one collection's work: its transaction unwinds, and with it every write
// to the database of that collection.
struct Stop {
    DavError error;
    bool cancelled = false;
};

// The logical lines of an iCalendar or vCard text (folded lines joined), each with where it
// stands in the text, so that one can be replaced and the rest kept byte for byte.
struct Line {
    qsizetype from = 0, to = 0; // [from, to) in the text, the line break excluded
    QByteArray unfolded;
};

QList<Line> linesOf(const QByteArray &text)
{
    QList<Line> out;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        QByteArray physical = text.mid(at, end - at);
        if (physical.endsWith('\r'))
            physical.chop(1);
        if (!out.isEmpty() && !physical.isEmpty() && (physical[0] == ' ' || physical[0] == '\t')) {
            out.last().unfolded += physical.mid(1);
            out.last().to = end;
        } else {
            out.append({at, end, physical});
        }
        at = end + 1;
    }
    for (Line &l : out)
        if (l.to > l.from && text[l.to - 1] == '\r')
            --l.to;
    return out;
}

QByteArray nameOfLine(const QByteArray &line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';')
        ++end;
    return line.left(end).trimmed().toUpper();
}

QByteArray valueOfLine(const QByteArray &line)
{
    const qsizetype colon = line.indexOf(':');
    return colon < 0 ? QByteArray() : line.mid(colon + 1).trimmed();
}

// The item's own UID: the vCard's, or that of the calendar's first component (an alarm
// inside it may carry one of its own).
QByteArray itemUid(const QByteArray &text)
{
    int depth = 0;
    int want = 0;
    for (const Line &l : linesOf(text)) {
        const QByteArray name = nameOfLine(l.unfolded);
        if (name == "BEGIN") {
            ++depth;
            if (depth == 1)
                want = valueOfLine(l.unfolded).toUpper() == "VCALENDAR" ? 2 : 1;
        } else if (name == "END") {
            --depth;
        } else if (name == "UID" && depth == want) {
            return valueOfLine(l.unfolded);
        }
    }
    return {};
}

// The same item under another UID: every UID line naming `from` names `to` instead.
QByteArray withUid(const QByteArray &text, const QByteArray &from, const QByteArray &to)
{
    QByteArray out;
    qsizetype copied = 0;
    for (const Line &l : linesOf(text)) {
        if (nameOfLine(l.unfolded) != "UID" || valueOfLine(l.unfolded) != from)
            continue;
        out += text.mid(copied, l.from - copied);
        out += "UID:" + to;
        copied = l.to;
    }
    out += text.mid(copied);
    return out;
}

QString gone()
{
    return QCoreApplication::translate("Sync",
                                       "Запись удалена здесь после синхронизации: ответ не применён. "
                                       "Синхронизируйте ещё раз.");
}

DavError localError(const QString &text)
{
    DavError e;
    e.text = text;
    return e;
}

// One collection's sync. Writes to the server go first, outside any transaction: after a cut
// there the state knows nothing of them, and the next sync finds each again (a new item at the
// address its UID names, a changed one whose fields equal ours) and takes it as synced. Every
// write to the database comes after, in one transaction, committed only when all is applied.
class CollectionSync
{
public:
    using Progress = std::function<void(int, const QString &)>;
    CollectionSync(DataBase &db, DavTransport &transport, const SyncTarget &target, SyncReport &report,
                   const Progress &progress, const std::atomic_bool *cancel, int index, int count)
        : m_db(db), m_transport(transport), m_target(target), m_kind(kindOf(target.data)), m_report(report),
          m_progress(progress), m_cancel(cancel), m_index(index), m_count(count)
    { }

    void run();

private:
    struct Fetch {
        QByteArray uid;         // empty: new on the server, known once fetched
        qint64 key = 0;         // the row here it goes into; 0 for a new row
        bool candidate = false; // changed on both sides, unless theirs turns out the same as ours
        bool known = false;     // the state has it: its row here is checked for edits made meanwhile
    };
    struct Done {
        QString href;
        QByteArray uid, etag, hash;
    };

    void checkCancel() const
    {
        if (m_cancel && m_cancel->load())
            throw Stop{{}, true};
    }
    [[noreturn]] void fail() const { throw Stop{m_transport.lastError(), false}; }
    // One step more of the collection's work done.
    void tell(const QString &what)
    {
        if (!m_progress)
            return;
        const int part = m_total > 0 ? int(qMin(m_step++, m_total) * 100 / m_total) : 0;
        m_progress((m_index * 100 + part) / qMax(1, m_count), what);
    }
    QUrl urlOf(const QString &href) const { return m_transport.resolve(m_target.collection, href); }
    QString ownHref(const QByteArray &uid) const
    {
        return davHref(davItemUrl(m_target.collection, QString::fromUtf8(uid), QString::fromLatin1(m_kind.extension)));
    }

    bool emptiedThere(QList<SyncStep> &steps);
    void learnUids(const QStringList &hrefs, QHash<QString, QByteArray> *uids);
    // The items of those addresses to `each`: those learnUids() kept from the server first,
    // then the rest asked for.
    bool fetchEach(const QStringList &hrefs, const std::function<void(QList<DavItem> &part)> &each);
    void upload(const SyncStep &step, int n, int total);
    void applyAll();

    DataBase &m_db;
    DavTransport &m_transport;
    const SyncTarget &m_target;
    const Kind m_kind;
    SyncReport &m_report;
    const Progress &m_progress;
    const std::atomic_bool *m_cancel;
    const int m_index, m_count;

    DavCollection m_dav;
    SyncState::Collection m_col;
    DavChanges m_remote;
    QHash<QByteArray, Items::Row> m_rows; // by UID
    QMap<QString, Fetch> m_fetch;         // by href
    QList<Done> m_done;
    QStringList m_forget;
    QList<SyncStep> m_deleteHere;
    QHash<QString, DavItem> m_held; // fetched by learnUids(), not asked for again
    qint64 m_heldBytes = 0;
    int m_uploaded = 0, m_deletedThere = 0;
    qint64 m_step = 0, m_total = 0;
};

void CollectionSync::run()
{
    const QString name = nameOf(m_target.data);
    SyncState state(m_db);
    m_col = state.collection(m_target.collection.toString(), QString::fromLatin1(m_kind.state));
    if (m_col.kind != QLatin1StringView(m_kind.state)) {
        // The collection held another part of our data before: its state says nothing of
        // this part, and read as ours it would delete every item of that other part there.
        // Forgotten, the collection is synced as for the first time (items matched by UID).
        Transaction t(m_db);
        for (const SyncState::Item &i : state.items(m_col.id))
            state.forget(m_col.id, i.href);
        m_db.exec(QStringLiteral("UPDATE SyncCollection SET Kind = ?, SyncToken = NULL, CTag = NULL WHERE IDColl = ?"),
                  {QString::fromLatin1(m_kind.state), m_col.id});
        t.commit();
        m_col = state.collection(m_col.url, QString::fromLatin1(m_kind.state));
    }
    m_dav.url = m_target.collection;
    m_dav.kind = m_kind.dav;
    // A token is asked for whenever there may be one; a server without them is listed instead.
    m_dav.syncToken = m_col.token.isEmpty() ? QByteArrayLiteral("?") : m_col.token;
    tell(QCoreApplication::translate("Sync", "%1: запрос изменений на сервере").arg(name));
    if (!m_transport.changes(m_dav, m_col.token, &m_remote))
        fail();
    checkCancel();

    QList<LocalItem> local;
    for (const Items::Row &r : Items::rows(m_db, m_kind.items)) {
        m_rows.insert(r.uid, r);
        local.append({r.uid, r.digest});
    }
    QList<SyncStep> steps = state.plan(m_col, local, m_remote);
    if (emptiedThere(steps))
        return;

    QList<SyncStep> uploads, deletes, newHere;
    QSet<QString> newThere;
    for (const SyncStep &s : steps) {
        switch (s.action) {
        case SyncAction::None: break;
        case SyncAction::Forget: m_forget << s.href; break;
        case SyncAction::Upload: uploads << s; break;
        case SyncAction::UploadNew: (s.href.isEmpty() ? newHere : uploads) << s; break;
        case SyncAction::DeleteRemote: deletes << s; break;
        case SyncAction::Download:
            if (s.uid.isEmpty())
                newThere.insert(s.href);
            else
                m_fetch.insert(s.href, {s.uid, m_rows.value(s.uid).key, false, true});
            break;
        case SyncAction::DeleteLocal: m_deleteHere << s; break;
        case SyncAction::Conflict: m_fetch.insert(s.href, {s.uid, m_rows.value(s.uid).key, true, true}); break;
        }
    }

    // An item new on both sides with one UID is one item: ours sent by a sync cut off before
    // its commit, or the same data on two machines. Found at the address its UID names, or,
    // when some are elsewhere, by the UIDs of the new ones there.
    QHash<QString, QByteArray> newThereUid;
    if (!newHere.isEmpty() && !newThere.isEmpty()) {
        QStringList elsewhere(newThere.cbegin(), newThere.cend());
        for (const SyncStep &s : std::as_const(newHere))
            elsewhere.removeOne(ownHref(s.uid));
        if (!elsewhere.isEmpty())
            learnUids(elsewhere, &newThereUid);
    }
    QHash<QByteArray, QString> hrefOfNewThere;
    for (auto i = newThereUid.cbegin(); i != newThereUid.cend(); ++i)
        hrefOfNewThere.insert(i.value(), i.key());
    for (const SyncStep &s : std::as_const(newHere)) {
        QString there = ownHref(s.uid);
        if (!newThere.contains(there))
            there = hrefOfNewThere.value(s.uid);
        if (!there.isEmpty() && newThere.remove(there)) {
            m_fetch.insert(there, {s.uid, m_rows.value(s.uid).key, true, false});
            continue;
        }
        uploads << s;
    }
    for (const QString &href : std::as_const(newThere))
        m_fetch.insert(href, {newThereUid.value(href), 0, false, false});

    m_total = uploads.size() + deletes.size() + m_fetch.size() + m_deleteHere.size();
    int sent = 0;
    for (const SyncStep &s : std::as_const(uploads)) {
        checkCancel();
        upload(s, ++sent, int(uploads.size()));
    }
    sent = 0;
    for (const SyncStep &s : std::as_const(deletes)) {
        checkCancel();
        tell(QCoreApplication::translate("Sync", "%1: удалено на сервере %2 из %3")
                 .arg(name)
                 .arg(++sent)
                 .arg(deletes.size()));
        if (m_transport.remove(urlOf(s.href), s.knownEtag)) {
            m_forget << s.href;
            ++m_deletedThere;
        } else if (m_transport.lastError().kind == DavError::Conflict) {
            m_fetch.insert(s.href, {s.uid, 0, false, false}); // edited there: the edit wins
        } else {
            fail();
        }
    }

    // A server that gives no tag for what it took is asked for its listing once.
    bool untagged = false;
    for (const Done &d : std::as_const(m_done))
        untagged |= d.etag.isEmpty();
    if (untagged) {
        DavChanges listed;
        if (!m_transport.listEntries(m_target.collection, &listed))
            fail();
        QHash<QString, QByteArray> tags;
        for (const DavEntry &e : std::as_const(listed.entries))
            tags.insert(e.href, e.etag);
        for (Done &d : m_done)
            if (d.etag.isEmpty())
                d.etag = tags.value(d.href);
    }
    checkCancel();
    if (m_fetch.isEmpty() && m_done.isEmpty() && m_forget.isEmpty() && m_deleteHere.isEmpty()
        && m_remote.token == m_col.token)
        return; // nothing changed on either side: nothing to write

    Transaction t(m_db);
    // The write lock first: a read before it would hold a snapshot that a write of the window
    // meanwhile makes impossible to write from.
    state.setToken(m_col.id, m_col.token, m_col.ctag);
    applyAll();
    for (const Done &d : std::as_const(m_done))
        state.record(m_col.id, d.href, d.uid, d.etag, d.hash);
    for (const QString &href : std::as_const(m_forget))
        state.forget(m_col.id, href);
    state.setToken(m_col.id, m_remote.token, m_col.ctag);
    checkCancel();
    t.commit();
    m_report.uploaded += m_uploaded;
    m_report.deletedThere += m_deletedThere;
}

// Every item the last sync left there gone and nothing new: true when the collection is held
// back for the user; sent again, the rows' deletions become uploads.
bool CollectionSync::emptiedThere(QList<SyncStep> &steps)
{
    int known = 0, gone = 0, rows = 0;
    for (const SyncStep &s : std::as_const(steps)) {
        if (s.remote == RemoteState::New)
            return false;
        if (s.local == LocalState::New)
            continue;
        ++known;
        gone += s.remote == RemoteState::Deleted;
        rows += s.action == SyncAction::DeleteLocal;
    }
    // One item removed there is an ordinary deletion.
    if (known == 0 || gone != known || rows < 2 || m_target.emptied == SyncTarget::DeleteHere)
        return false;
    if (m_target.emptied == SyncTarget::Hold) {
        m_report.emptied.append({m_target.data, rows});
        return true;
    }
    for (SyncStep &s : steps)
        if (s.action == SyncAction::DeleteLocal)
            s.action = SyncAction::UploadNew; // at its old address, made anew
    return false;
}

void CollectionSync::learnUids(const QStringList &hrefs, QHash<QString, QByteArray> *uids)
{
    // Kept up to a bound, so that a large first sync does not hold the collection in memory;
    // what is over it is asked for again when applied.
    constexpr qint64 kHeldBytes = 24 * 1024 * 1024;
    if (!m_transport.multigetEach(m_dav, hrefs, [&](QList<DavItem> &part) {
            for (DavItem &item : part) {
                uids->insert(item.href, itemUid(item.data));
                if (m_heldBytes + item.data.size() <= kHeldBytes) {
                    m_heldBytes += item.data.size();
                    m_held.insert(item.href, std::move(item));
                }
            }
            checkCancel();
        }))
        fail();
}

bool CollectionSync::fetchEach(const QStringList &hrefs, const std::function<void(QList<DavItem> &part)> &each)
{
    QStringList ask;
    QList<DavItem> held;
    for (const QString &href : hrefs) {
        if (auto at = m_held.find(href); at != m_held.end()) {
            held.append(std::move(*at));
            m_held.erase(at);
        } else {
            ask << href;
        }
    }
    m_held.clear();
    m_heldBytes = 0;
    constexpr qsizetype kPart = 100;
    for (qsizetype from = 0; from < held.size(); from += kPart) {
        QList<DavItem> part = held.mid(from, kPart);
        each(part);
    }
    return ask.isEmpty() || m_transport.multigetEach(m_dav, ask, each);
}

void CollectionSync::upload(const SyncStep &s, int n, int total)
{
    tell(QCoreApplication::translate("Sync", "%1: отправлено %2 из %3").arg(nameOf(m_target.data)).arg(n).arg(total));
    const Items::Row row = m_rows.value(s.uid);
    const QByteArray text = Items::text(m_db, m_kind.items, row.key);
    if (text.isEmpty())
        return; // removed here meanwhile: the next sync sends the deletion
    const QString href = s.href.isEmpty() ? ownHref(s.uid) : s.href;
    // New here, or edited here and removed there: made anew, never over someone else's item.
    const QByteArray ifMatch = s.action == SyncAction::Upload ? s.knownEtag : QByteArray();
    QByteArray etag;
    if (m_transport.put(urlOf(href), text, Items::contentType(m_kind.items), ifMatch, &etag)) {
        m_done.append({href, s.uid, etag, row.digest});
        ++m_uploaded;
        return;
    }
    if (m_transport.lastError().kind != DavError::Conflict)
        fail();
    m_fetch.insert(href, {s.uid, row.key, true, !s.href.isEmpty()});
}

void CollectionSync::applyAll()
{
    const QString name = nameOf(m_target.data);
    // Rows edited here since they were read are left for the next sync, which sees the edit.
    QHash<QByteArray, QByteArray> now;
    bool recheck = !m_deleteHere.isEmpty();
    for (const Fetch &f : std::as_const(m_fetch))
        recheck |= f.key != 0;
    if (recheck)
        for (const Items::Row &r : Items::rows(m_db, m_kind.items))
            now.insert(r.uid, r.digest);
    const auto editedMeanwhile = [&](const QByteArray &uid) {
        const auto at = m_rows.constFind(uid);
        return at == m_rows.cend() ? now.contains(uid) : now.value(uid) != at->digest;
    };

    int n = 0;
    QSet<QString> got;
    if (!m_fetch.isEmpty() && !fetchEach(m_fetch.keys(), [&](QList<DavItem> &part) {
            for (const DavItem &item : std::as_const(part)) {
                checkCancel();
                tell(QCoreApplication::translate("Sync", "%1: получено %2 из %3")
                         .arg(name)
                         .arg(++n)
                         .arg(m_fetch.size()));
                got.insert(item.href);
                Fetch f = m_fetch.value(item.href);
                if (!f.key && !f.known) {
                    // New there with a UID we hold (moved there, or made on both sides): that
                    // row, and a conflict unless theirs shows the same.
                    if (f.uid.isEmpty())
                        f.uid = itemUid(item.data);
                    f.key = m_rows.value(f.uid).key;
                    f.candidate = f.key != 0;
                }
                if (f.key && editedMeanwhile(f.uid))
                    continue;
                if (f.candidate) {
                    // Theirs is taken when it shows the same as ours: then only what we do not
                    // show differs, and that is theirs to keep.
                    m_db.exec(QStringLiteral("SAVEPOINT syncCandidate"));
                    const QString mine = Items::describe(m_db, m_kind.items, f.key);
                    const Items::Applied a = Items::apply(m_db, m_kind.items, item.data, f.key);
                    if (a.error.isEmpty() && a.digest == m_rows.value(f.uid).digest) {
                        m_db.exec(QStringLiteral("RELEASE syncCandidate"));
                        m_done.append({item.href, a.uid, item.etag, a.digest});
                        continue;
                    }
                    m_db.exec(QStringLiteral("ROLLBACK TO syncCandidate"));
                    m_db.exec(QStringLiteral("RELEASE syncCandidate"));
                    SyncConflict c;
                    c.data = m_target.data;
                    c.collection = m_target.collection;
                    c.href = item.href;
                    c.uid = f.uid;
                    c.row = f.key;
                    c.mine = mine;
                    c.theirs = Items::describeItem(m_kind.items, item.data);
                    c.serverItem = item.data;
                    c.serverEtag = item.etag;
                    m_report.conflicts.append(c);
                    continue;
                }
                const Items::Applied a = Items::apply(m_db, m_kind.items, item.data, f.key);
                if (!a.error.isEmpty()) {
                    m_report.skipped << QCoreApplication::translate("Sync", "%1: запись %2 с сервера не принята: %3")
                                            .arg(name, item.href, a.error);
                    continue;
                }
                m_done.append({item.href, a.uid, item.etag, a.digest});
                ++m_report.downloaded;
            }
        }))
        fail();
    // Gone there since it was listed: as a deletion there, which an edit here outlives.
    for (auto i = m_fetch.cbegin(); i != m_fetch.cend(); ++i)
        if (!got.contains(i.key()) && i->known) {
            if (i->key && !i->candidate && !editedMeanwhile(i->uid)) {
                Items::remove(m_db, m_kind.items, i->key);
                ++m_report.deletedHere;
            }
            m_forget << i.key();
        }

    n = 0;
    for (const SyncStep &s : std::as_const(m_deleteHere)) {
        checkCancel();
        tell(QCoreApplication::translate("Sync", "%1: удалено здесь %2 из %3")
                 .arg(name)
                 .arg(++n)
                 .arg(m_deleteHere.size()));
        const qint64 key = m_rows.value(s.uid).key;
        // Edited here meanwhile, it outlives the deletion there: sent again as new next time.
        if (key && !editedMeanwhile(s.uid)) {
            Items::remove(m_db, m_kind.items, key);
            ++m_report.deletedHere;
        }
        m_forget << s.href;
    }
}

}

QString syncDataName(SyncTarget::Data data)
{
    return nameOf(data);
}

SyncEngine::SyncEngine(DataBase &db, DavTransport &transport) : m_db(db), m_transport(transport) { }

SyncReport SyncEngine::run(const QList<SyncTarget> &targets,
                           const std::function<void(int percent, const QString &what)> &progress,
                           const std::atomic_bool *cancel)
{
    SyncReport report;
    QList<SyncTarget> active;
    QHash<QString, SyncTarget::Data> taken;
    for (const SyncTarget &t : targets) {
        if (t.collection.isEmpty())
            continue;
        // Two parts of the data in one collection would each take the other's items for
        // deletions of its own.
        const QString url = t.collection.adjusted(QUrl::StripTrailingSlash).toString();
        if (taken.contains(url)) {
            report.ok = false;
            report.error = localError(
                QCoreApplication::translate("Sync",
                                            "%1 и %2 выбраны для одной коллекции %3: выберите для них разные "
                                            "в настройках синхронизации.")
                    .arg(nameOf(taken.value(url)), nameOf(t.data), t.collection.toString()));
            return report;
        }
        taken.insert(url, t.data);
        active << t;
    }
    // The request in flight is given up once cancelled, however long it may wait: the
    // collection ends as after a timeout, its work undone.
    m_transport.setCancel(cancel);
    const auto uncancel = qScopeGuard([this] { m_transport.setCancel(nullptr); });
    for (int i = 0; i < active.size(); ++i) {
        SyncReport one;
        try {
            CollectionSync(m_db, m_transport, active[i], one, progress, cancel, i, int(active.size())).run();
        } catch (const Stop &stop) {
            report.cancelled = stop.cancelled;
            report.ok = stop.cancelled;
            report.error = stop.error;
        } catch (const DbError &e) {
            report.ok = false;
            report.error = localError(e.text());
        }
        if (!report.ok || report.cancelled) {
            if (!report.ok) // which collection it was, before what went wrong
                report.error.text = nameOf(active[i].data) + QStringLiteral(": ") + report.error.text;
            return report;
        }
        report.uploaded += one.uploaded;
        report.downloaded += one.downloaded;
        report.deletedHere += one.deletedHere;
        report.deletedThere += one.deletedThere;
        report.conflicts += one.conflicts;
        report.skipped += one.skipped;
        report.emptied += one.emptied;
    }
    if (progress)
        progress(100, QCoreApplication::translate("Sync", "Синхронизация завершена"));
    return report;
}

bool SyncEngine::resolve(const SyncConflict &conflict, ConflictChoice choice, DavError *error)
{
    const Kind kind = kindOf(conflict.data);
    const auto refused = [&](const DavError &e) {
        if (error)
            *error = e;
        return false;
    };
    try {
        SyncState state(m_db);
        const SyncState::Collection col
            = state.collection(conflict.collection.toString(), QString::fromLatin1(kind.state));
        Items::Row mine;
        Items::Row copy; // theirs kept beside ours by an earlier answer cut off before its end
        const QByteArray copyUid = QUuid::createUuidV5(QUuid(QStringLiteral("{6f1d2c4e-8b3a-5e9f-a1c7-3d5b7e9f0a2c}")),
                                                       conflict.uid + '\n' + conflict.serverEtag)
                                       .toByteArray(QUuid::WithoutBraces);
        for (const Items::Row &r : Items::rows(m_db, kind.items)) {
            if (r.key == conflict.row)
                mine = r;
            if (r.uid == copyUid)
                copy = r;
        }
        const QUrl at = m_transport.resolve(conflict.collection, conflict.href);
        const QByteArray type = Items::contentType(kind.items);
        switch (choice) {
        case ConflictChoice::TakeServer: {
            Transaction t(m_db);
            const Items::Applied a = Items::apply(m_db, kind.items, conflict.serverItem, mine.key);
            if (!a.error.isEmpty())
                return refused(localError(a.error));
            state.record(col.id, conflict.href, a.uid, conflict.serverEtag, a.digest);
            t.commit();
            return true;
        }
        case ConflictChoice::KeepMine: {
            const QByteArray text = Items::text(m_db, kind.items, mine.key);
            if (text.isEmpty())
                return refused(localError(gone()));
            QByteArray etag;
            if (!m_transport.put(at, text, type, conflict.serverEtag, &etag))
                return refused(m_transport.lastError());
            Transaction t(m_db);
            state.record(col.id, conflict.href, mine.uid, etag, mine.digest);
            t.commit();
            return true;
        }
        case ConflictChoice::KeepBoth: {
            // Theirs lives on under a UID of its own, at an address of its own; ours keeps its
            // row and its address. The new UID follows from the conflict, so an answer given
            // again after a cut makes no second copy.
            const QByteArray text = Items::text(m_db, kind.items, mine.key);
            if (text.isEmpty())
                return refused(localError(gone()));
            const QByteArray theirs = withUid(conflict.serverItem, conflict.uid, copyUid);
            const QUrl copyUrl
                = davItemUrl(conflict.collection, QString::fromLatin1(copyUid), QString::fromLatin1(kind.extension));
            QByteArray copyEtag, etag;
            if (!m_transport.put(copyUrl, theirs, type, {}, &copyEtag)
                && m_transport.lastError().kind != DavError::Conflict)
                return refused(m_transport.lastError());
            if (!m_transport.put(at, text, type, conflict.serverEtag, &etag))
                return refused(m_transport.lastError());
            Transaction t(m_db);
            const Items::Applied a = Items::apply(m_db, kind.items, theirs, copy.key);
            if (!a.error.isEmpty())
                return refused(localError(a.error));
            state.record(col.id, davHref(copyUrl), a.uid, copyEtag, a.digest);
            state.record(col.id, conflict.href, mine.uid, etag, mine.digest);
            t.commit();
            return true;
        }
        }
    } catch (const DbError &e) {
        return refused(localError(e.text()));
    }
    return false;
}
