/*
 * Checks how two-way sync decides what to do: first the bare decision on a pair of states, then
 * the plan made from stored rows, the caller's list of digests and a server answer, and last the
 * loading of the network code. The planning tests share one pattern: record() lays down what the
 * last sync left, plan() compares both sides with it, and the steps are looked up by UID or
 * address. A new database is connected before each test function, so rows and tokens do not pass
 * from one to the next. The last two tests look at the process's memory map and at the built
 * programs instead.
 */
#include "store/database.h"
#include "support/testsupport.h"
#include "sync/syncstate.h"

#include <QProcess>
#include <QtTest>

using L = LocalState;
using R = RemoteState;
using A = SyncAction;
// Test columns hold their values by meta type, so addColumn and QFETCH need these three enums
// declared.
Q_DECLARE_METATYPE(LocalState)
Q_DECLARE_METATYPE(RemoteState)
Q_DECLARE_METATYPE(SyncAction)

namespace {

// A full listing: with complete set, a known address that is not among the entries counts as
// deleted on the server. The token report test builds its DavChanges by hand and leaves complete
// alone, because there silence means unchanged.
DavChanges listing(const QList<DavEntry> &entries)
{
    DavChanges c;
    c.entries = entries;
    c.complete = true;
    return c;
}

// The files mapped into this process, as Linux reports them. If the map can't be read the result
// is empty: a check that a library is absent would then pass, but the later check that it is
// present fails.
QByteArray mapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// The UID decides when one is given; href is looked at only with an empty UID, as for an item seen
// so far only on the server. With no match a default step comes back, which is why the tests
// compare the number of steps before they look at single ones.
SyncStep stepOf(const QList<SyncStep> &steps, const QByteArray &uid, const QString &href = {})
{
    for (const SyncStep &s : steps)
        if ((!uid.isEmpty() && s.uid == uid) || (uid.isEmpty() && s.href == href))
            return s;
    return {};
}

}

class TestSyncState : public QObject
{
    Q_OBJECT

    DataBase *m_db = nullptr;

private slots:
    // Qt Test runs this before every test function and every data row. The fresh data must be
    // installed and its file named before the connection is made.
    void init()
    {
        TestSupport::resetUserFiles();
        m_db = new DataBase(QStringLiteral("synctest"));
        m_db->setFile(TestSupport::installFreshData());
        m_db->connectDb();
    }
    // Runs after a failed test too. The SyncState and Transaction objects are locals of the tests,
    // so they are gone before the database they refer to is closed and deleted.
    void cleanup()
    {
        m_db->disconnectDb();
        delete m_db;
        m_db = nullptr;
    }

    // The first nine rows are the full three by three table of items known to the last sync; the
    // other four cover items without a stored state.
    void decisionTable_data()
    {
        QTest::addColumn<LocalState>("local");
        QTest::addColumn<RemoteState>("remote");
        QTest::addColumn<SyncAction>("action");
        // Known to the last sync on both sides.
        QTest::newRow("unchanged both") << L::Unchanged << R::Unchanged << A::None;
        QTest::newRow("changed there") << L::Unchanged << R::Changed << A::Download;
        QTest::newRow("deleted there") << L::Unchanged << R::Deleted << A::DeleteLocal;
        QTest::newRow("changed here") << L::Changed << R::Unchanged << A::Upload;
        QTest::newRow("changed both") << L::Changed << R::Changed << A::Conflict;
        // An edit wins over a deletion, whichever side it was made on: here the item goes up again
        // as a new one, and in the opposite case two rows down it is downloaded again.
        QTest::newRow("edited here, deleted there") << L::Changed << R::Deleted << A::UploadNew;
        QTest::newRow("deleted here") << L::Deleted << R::Unchanged << A::DeleteRemote;
        QTest::newRow("deleted here, edited there") << L::Deleted << R::Changed << A::Download;
        // Neither side has the item any longer, so only its state row is left to drop.
        QTest::newRow("deleted both") << L::Deleted << R::Deleted << A::Forget;
        // Not known to the last sync.
        QTest::newRow("new here") << L::New << R::Absent << A::UploadNew;
        QTest::newRow("new there") << L::Absent << R::New << A::Download;
        // No earlier state tells which of the two is newer, so equal UIDs alone lead to a
        // conflict.
        QTest::newRow("new both, same UID") << L::New << R::New << A::Conflict;
        QTest::newRow("neither") << L::Absent << R::Absent << A::None;
    }
    void decisionTable()
    {
        QFETCH(LocalState, local);
        QFETCH(RemoteState, remote);
        QFETCH(SyncAction, action);
        QCOMPARE(decideSync(local, remote), action);
    }

    // The tables are made at first use in a database of an earlier build, and a collection
    // is found again by its address.
    void tablesMadeAtFirstUse()
    {
        // Must be asked before the first SyncState exists, since its constructor makes the table.
        QVERIFY(!m_db->exists(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'SyncItem'")));
        SyncState state(*m_db);
        QVERIFY(m_db->exists(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'SyncItem'")));
        const auto a = state.collection(QStringLiteral("https://dav.example/anna/notes/"), QStringLiteral("calendar"));
        const auto b
            = state.collection(QStringLiteral("https://dav.example/anna/book/"), QStringLiteral("addressbook"));
        QVERIFY(a.id > 0 && b.id > 0 && a.id != b.id);
        state.setToken(a.id, "token-1", "ctag-1");
        SyncState again(*m_db); // a second start finds them as they are
        const auto a2 = again.collection(QStringLiteral("https://dav.example/anna/notes/"), QStringLiteral("calendar"));
        QCOMPARE(a2.id, a.id);
        QCOMPARE(a2.token, QByteArray("token-1"));
        QCOMPARE(a2.ctag, QByteArray("ctag-1"));
        // Asking for the same address again found the old row: two collections, not three.
        QCOMPARE(again.collections().size(), 2);
    }

    // Every kind of change on each side found from the caller's (UID, digest) list and the
    // server's listing, against what the last sync left.
    void planFromListing()
    {
        SyncState state(*m_db);
        const auto c = state.collection(QStringLiteral("https://dav.example/n/"), QStringLiteral("calendar"));
        // The digest stored for every item below. A local item with the digest of "v2" therefore
        // counts as edited here, and one with h as untouched.
        const QByteArray h = SyncState::hash("v1");
        for (const char *uid : {"same", "editedHere", "editedThere", "deletedHere", "deletedThere", "both", "gone"})
            state.record(c.id, QStringLiteral("/n/%1.ics").arg(QLatin1StringView(uid)), uid, "e1", h);
        // Leaves a tombstone, while "deletedHere" is just missing from the local list. Both ways
        // of deleting must end in DeleteRemote.
        state.markDeleted(c.id, "gone");
        state.record(c.id, QStringLiteral("/n/undone.ics"), "undone", "e1", h);
        state.markDeleted(c.id, "undone"); // deleted, then made again before the deletion was sent

        // "undone" carries the same digest as its stored row, so only its deletion mark sets it
        // apart from "same".
        const QList<LocalItem> local{{"same", h},         {"editedHere", SyncState::hash("v2")}, {"editedThere", h},
                                     {"deletedThere", h}, {"both", SyncState::hash("v2")},       {"newHere", h},
                                     {"undone", h}};
        // "deletedThere" is left out on purpose, which in a complete listing means deleted. Tag
        // "e2" differs from the stored "e1" and so marks a change on the server.
        const DavChanges remote = listing({{"/n/same.ics", "e1"},
                                           {"/n/editedHere.ics", "e1"},
                                           {"/n/editedThere.ics", "e2"},
                                           {"/n/deletedHere.ics", "e1"},
                                           {"/n/both.ics", "e2"},
                                           {"/n/gone.ics", "e1"},
                                           {"/n/undone.ics", "e1"},
                                           {"/n/newThere.ics", "e9"}});
        const QList<SyncStep> steps = state.plan(c, local, remote);
        // Eight recorded items, one new here and one new there; "same" gets a step as well, with
        // the action None.
        QCOMPARE(steps.size(), 10);
        QCOMPARE(stepOf(steps, "same").action, A::None);
        QCOMPARE(stepOf(steps, "editedHere").action, A::Upload);
        // The tag of the last sync, taken from the stored row; remoteEtag below is the one the
        // server has just listed.
        QCOMPARE(stepOf(steps, "editedHere").knownEtag, QByteArray("e1"));
        QCOMPARE(stepOf(steps, "editedThere").action, A::Download);
        QCOMPARE(stepOf(steps, "editedThere").remoteEtag, QByteArray("e2"));
        QCOMPARE(stepOf(steps, "deletedHere").action, A::DeleteRemote);
        QCOMPARE(stepOf(steps, "deletedThere").action, A::DeleteLocal);
        QCOMPARE(stepOf(steps, "both").action, A::Conflict);
        QCOMPARE(stepOf(steps, "gone").action, A::DeleteRemote); // the tombstone
        QCOMPARE(stepOf(steps, "undone").action, A::Upload);     // sent again, not taken as unchanged
        const SyncStep newHere = stepOf(steps, "newHere");
        QCOMPARE(newHere.action, A::UploadNew);
        // An item that was never uploaded has no address yet.
        QVERIFY(newHere.href.isEmpty());
        // Looked up by address, because the listing gives only addresses and tags and the UID
        // stays empty in the plan.
        const SyncStep newThere = stepOf(steps, {}, QStringLiteral("/n/newThere.ics"));
        QCOMPARE(newThere.action, A::Download);
        QCOMPARE(newThere.remote, R::New);
        QVERIFY(newThere.uid.isEmpty());
    }

    // A token's report names only what changed: an item it does not name is unchanged
    // there, one it names with our own last tag is the echo of our upload.
    void planFromTokenReport()
    {
        SyncState state(*m_db);
        const auto c = state.collection(QStringLiteral("https://dav.example/n/"), QStringLiteral("calendar"));
        const QByteArray h = SyncState::hash("v1");
        for (const char *uid : {"quiet", "echo", "changed", "removed"})
            state.record(c.id, QStringLiteral("/n/%1.ics").arg(QLatin1StringView(uid)), uid, "e1", h);
        DavChanges report;
        // "e1" is the tag already stored, so "echo" is no change; "e2" is a change. "quiet" is not
        // named at all.
        report.entries = {{"/n/echo.ics", "e1"}, {"/n/changed.ics", "e2"}};
        // The second address has no state row. A removal of something never known must add no
        // step, so four steps come out and not five.
        report.removed = {QStringLiteral("/n/removed.ics"), QStringLiteral("/n/never-known.ics")};
        report.token = "t2";
        const QList<LocalItem> local{{"quiet", h}, {"echo", h}, {"changed", h}, {"removed", h}};
        const QList<SyncStep> steps = state.plan(c, local, report);
        QCOMPARE(steps.size(), 4);
        QCOMPARE(stepOf(steps, "quiet").action, A::None);
        QCOMPARE(stepOf(steps, "echo").action, A::None);
        QCOMPARE(stepOf(steps, "changed").action, A::Download);
        QCOMPARE(stepOf(steps, "removed").action, A::DeleteLocal);
    }

    // One collection's changes are applied in one transaction with the rows': cut off
    // before its commit, the state (items and token) is as it was, and the next run plans
    // the same steps again.
    void applyIsOneTransaction()
    {
        SyncState state(*m_db);
        const auto c = state.collection(QStringLiteral("https://dav.example/n/"), QStringLiteral("calendar"));
        state.record(c.id, QStringLiteral("/n/a.ics"), "a", "e1", SyncState::hash("v1"));
        state.setToken(c.id, "t1", {});
        const QList<LocalItem> local{{"a", SyncState::hash("v1")}};
        const DavChanges remote = listing({{"/n/a.ics", "e2"}, {"/n/b.ics", "e5"}});
        const QList<SyncStep> before = state.plan(c, local, remote);
        // "a" has a new tag and "b" is new on the server.
        QCOMPARE(before.size(), 2);
        {
            // Leaving the block without commit() rolls the writes back, so the block has to end
            // before the state is read again.
            Transaction t(*m_db);
            state.record(c.id, QStringLiteral("/n/a.ics"), "a", "e2", SyncState::hash("v2"));
            state.record(c.id, QStringLiteral("/n/b.ics"), "b", "e5", SyncState::hash("b"));
            state.setToken(c.id, "t2", {});
            // the network goes away here: no commit
        }
        // Asked for anew, since c was copied before any token was set.
        QCOMPARE(state.collection(c.url, c.kind).token, QByteArray("t1"));
        // The row for "b" went with the rollback, and the next line shows that the tag of "a" went
        // back from "e2" to "e1".
        QCOMPARE(state.items(c.id).size(), 1);
        QCOMPARE(state.items(c.id).first().etag, QByteArray("e1"));
        const QList<SyncStep> after = state.plan(c, local, remote);
        QCOMPARE(after.size(), before.size());
        // "a" is matched by its UID and "b" by its address, as the plan has no UID for it.
        for (const SyncStep &s : before)
            QCOMPARE(stepOf(after, s.uid, s.href).action, s.action);
        {
            Transaction t(*m_db);
            state.record(c.id, QStringLiteral("/n/a.ics"), "a", "e2", SyncState::hash("v2"));
            state.record(c.id, QStringLiteral("/n/b.ics"), "b", "e5", SyncState::hash("b"));
            state.setToken(c.id, "t2", {});
            t.commit();
        }
        QCOMPARE(state.collection(c.url, c.kind).token, QByteArray("t2"));
        // Local digests and server tags now equal the committed rows, so the same listing asks for
        // nothing more.
        const QList<SyncStep> done = state.plan(c, {{"a", SyncState::hash("v2")}, {"b", SyncState::hash("b")}}, remote);
        QCOMPARE(done.size(), 2);
        for (const SyncStep &s : done)
            QCOMPARE(s.action, A::None);
    }

    // An item moved to another address keeps one state row; a forgotten one plans nothing.
    void recordKeepsOneRowPerUid()
    {
        SyncState state(*m_db);
        const auto c = state.collection(QStringLiteral("https://dav.example/n/"), QStringLiteral("calendar"));
        state.record(c.id, QStringLiteral("/n/old.ics"), "a", "e1", "h");
        // Same UID at another address: the row is replaced, not added to.
        state.record(c.id, QStringLiteral("/n/new.ics"), "a", "e2", "h");
        QCOMPARE(state.items(c.id).size(), 1);
        QCOMPARE(state.items(c.id).first().href, QStringLiteral("/n/new.ics"));
        state.forget(c.id, QStringLiteral("/n/new.ics"));
        QVERIFY(state.items(c.id).isEmpty());
        // With the row forgotten and both lists empty, even a complete listing finds nothing to
        // delete.
        QVERIFY(state.plan(c, {}, listing({})).isEmpty());
    }

    // The network comes with the client module at its first use, not before; addresses
    // from the server stay on its origin, and our own names make safe paths.
    void clientModuleOpenedAtFirstUse()
    {
        if (qEnvironmentVariableIsEmpty("QM_PROGRAM_DIR"))
            QSKIP("QM_PROGRAM_DIR is not set (run through ctest)");
        // Has to come before openDavTransport(): once the module is opened the library shows up in
        // the map. Nothing run earlier in this process may load it either.
        QVERIFY(!mapped().contains("libQt6Network"));
        QString why;
        const auto client = openDavTransport({QUrl(QStringLiteral("https://dav.example:8443/")), {}, {}, {}}, &why);
        QVERIFY2(client, qPrintable(why));
        QVERIFY(mapped().contains("libQt6Network"));

        const QUrl base(QStringLiteral("https://dav.example:8443/anna/notes/"));
        QCOMPARE(client->resolve(base, QStringLiteral("x.ics")).toString(),
                 QStringLiteral("https://dav.example:8443/anna/notes/x.ics"));
        // Host names ignore case, so this is still the same origin.
        QCOMPARE(client->resolve(base, QStringLiteral("https://DAV.example:8443/b/")).path(), QStringLiteral("/b/"));
        // The refused ones differ in one point each: the scheme here, then the port (none given
        // means 443, not 8443), a user name in the address, another host, and an empty address.
        QVERIFY(!client->resolve(base, QStringLiteral("http://dav.example:8443/b/")).isValid());
        QVERIFY(!client->resolve(base, QStringLiteral("https://dav.example/b/")).isValid());
        QVERIFY(!client->resolve(base, QStringLiteral("https://user@dav.example:8443/b/")).isValid());
        QVERIFY(!client->resolve(base, QStringLiteral("//elsewhere.example/b/")).isValid());
        QVERIFY(!client->resolve(base, QString()).isValid());
        // The slashes are encoded, so "a/../b c" stays one path segment and can't climb out of the
        // collection.
        QCOMPARE(davItemUrl(base, QStringLiteral("a/../b c"), QStringLiteral("ics")).path(QUrl::FullyEncoded),
                 QStringLiteral("/anna/notes/a%2F..%2Fb%20c.ics"));
        // Percent-encoding does not help with "..", as dots are left as they are. A name of 40
        // characters stands in for it; with the 12 of the folder and the 4 of ".vcf" the path is
        // 56 long.
        QCOMPARE(davItemUrl(base, QStringLiteral(".."), QStringLiteral("vcf")).path().size(),
                 QStringLiteral("/anna/notes/").size() + 40 + 4);
        // "@" and "%40" are one address.
        QCOMPARE(davHref(QUrl(QStringLiteral("https://x/a/b%40c.ics"))),
                 davHref(QUrl(QStringLiteral("https://x/a/b@c.ics"))));
    }

    // Neither program links the network library: it comes only with the sync library.
    void programsDoNotLinkNetwork_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("Quillmere") << QStringLiteral("Quillmere");
        QTest::newRow("Rirur") << QStringLiteral("Rirur");
    }
    void programsDoNotLinkNetwork()
    {
        QFETCH(QString, program);
        const QString folder = qEnvironmentVariable("QM_PROGRAM_DIR");
        if (folder.isEmpty())
            QSKIP("QM_PROGRAM_DIR is not set (run through ctest)");
        QProcess ldd;
        // ldd names indirect dependencies too, but not what a program loads by itself while
        // running, which is just the difference wanted here.
        ldd.start(QStringLiteral("ldd"), {folder + u'/' + program});
        QVERIFY(ldd.waitForFinished(30000));
        QCOMPARE(ldd.exitCode(), 0);
        const QByteArray libs = ldd.readAllStandardOutput();
        // Shows that the output really is a library list; an empty one would pass the next check
        // for nothing.
        QVERIFY2(libs.contains("libQt6Core"), libs.constData());
        QVERIFY2(!libs.contains("libQt6Network"), libs.constData());
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below for the test to
// link.
QTEST_MAIN(TestSyncState)
#include "tst_syncstate.moc"
