/*
 * Exercises the DAV client over real sockets, from discovery through upload, download and deletion
 * to the planning of a sync. Tests of ordinary behaviour start a Radicale server and are skipped
 * where it cannot run; tests of odd, slow or hostile answers script them with TinyServer. A test
 * opens its client with OPEN_CLIENT, makes the calls and then reads lastError() for the kind and
 * text of a refusal. Each test builds its own server and client, so none relies on what another
 * left behind.
 */
#include "store/database.h"
#include "support/testsupport.h"
#include "sync/davtypes.h"
#include "sync/syncstate.h"

#include "radicale.h"
#include "tinyserver.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QtTest>

namespace {

// %1 is the UID and %2 the summary. The dates are fixed, so the same two values give the same
// bytes and therefore the same hash, which the comparison of local items with recorded ones needs.
const QByteArray kEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quillmere//test//RU\r\nBEGIN:VJOURNAL\r\n"
                          "UID:%1\r\nDTSTAMP:20270103T080000Z\r\nDTSTART;VALUE=DATE:20270103\r\nSUMMARY:%2\r\n"
                          "END:VJOURNAL\r\nEND:VCALENDAR\r\n";

// Both places are filled in one arg() call, so a "%2" inside the uid would not be taken for the
// summary's place. The summary goes in as given: a comma in it has to come already escaped, as
// stateAndServerTogether does.
QByteArray journal(const char *uid, const QString &summary)
{
    return QString::fromUtf8(kEvent).arg(QString::fromLatin1(uid), summary).toUtf8();
}

DavAccount account(const Radicale &server, const char *password = Radicale::kPassword)
{
    return {server.url(), QString::fromLatin1(Radicale::kUser), QString::fromUtf8(password), {}};
}

// The client comes from the module, as the program gets it.
std::unique_ptr<DavTransport> openClient(const DavAccount &account)
{
    // The reason is printed here because the QVERIFY in OPEN_CLIENT can only report that the
    // holder is null.
    QString why;
    auto client = openDavTransport(account, &why);
    if (!client)
        qWarning("%s", qPrintable(why));
    return client;
}
// A macro and not a function, since QVERIFY has to return from the test itself.
// OPEN_CLIENT(direct, full) makes directHolder, which owns the client, and direct, a reference
// good until the end of the block; a second client in the same block needs another name. The
// variable arguments let a braced DavAccount{a, b} through, whose commas the preprocessor would
// otherwise split on.
#define OPEN_CLIENT(name, ...)                                                                                         \
    const auto name##Holder = openClient(__VA_ARGS__);                                                                 \
    QVERIFY(name##Holder);                                                                                             \
    DavTransport &name = *name##Holder

// The length is counted from the body in bytes, so Cyrillic text would be measured correctly too.
// "Connection: close" matches TinyServer, which hangs up after an answer unless it was given more
// to send.
QByteArray http207(const QByteArray &body)
{
    return "HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

}

// Qt Test runs the private slots as tests, and one with a "_data" twin once for each row of it.
// The helpers therefore stand in the plain private section above the slots.
class TestDavClient : public QObject
{
    Q_OBJECT

private:
    // False both when Radicale is missing and when it fails to start, with the reason warned. The
    // QSKIP is left to the caller because it returns only from the function it stands in.
    bool startOrSkip(Radicale &server, bool tls = false)
    {
        if (!Radicale::available()) {
            qWarning("radicale is not installed (scripts/deps.sh installs it)");
            return false;
        }
        const QString why = server.start(tls);
        if (!why.isEmpty())
            qWarning("%s", qPrintable(why));
        return why.isEmpty();
    }

    // A new calendar of journal entries in the user's home.
    static DavCollection makeNotebook(DavTransport &client, const QUrl &home)
    {
        // The collection is put together by hand and not read back, so its token and display name
        // are not filled in; a test that needs the server's values has to list the collections. A
        // failed creation is only warned about and shows up in the caller's next check. The home
        // must end in a slash: "/anna/" gives "/anna/notebook/", while "/anna" would give
        // "/notebook/".
        DavCollection c;
        c.url = home.resolved(QUrl(QStringLiteral("notebook/")));
        c.kind = DavCollection::Calendar;
        if (!client.makeCalendar(c.url, QStringLiteral("Записная книжка"), {QStringLiteral("VJOURNAL")}))
            qWarning("%s", qPrintable(client.lastError().text));
        return c;
    }

private slots:
    // The principal and both homes are found from the bare server address, and the
    // collections made there are listed with their kinds, names, components and tokens.
    void discoveryFindsHomesAndCollections()
    {
        Radicale server;
        if (!startOrSkip(server))
            QSKIP("no Radicale server");
        OPEN_CLIENT(client, account(server));
        DavDiscovery found;
        QVERIFY2(client.discover(&found), qPrintable(client.lastError().text));
        QCOMPARE(found.principal.path(), QStringLiteral("/anna/"));
        QCOMPARE(found.calendarHome.path(), QStringLiteral("/anna/"));
        QCOMPARE(found.addressBookHome.path(), QStringLiteral("/anna/"));
        // The home of a fresh user is found although there is nothing in it yet: an empty list is
        // a success, not an error.
        QVERIFY(found.collections.isEmpty());

        QVERIFY(client.makeCalendar(found.calendarHome.resolved(QUrl(QStringLiteral("notebook/"))),
                                    QStringLiteral("Записная книжка"), {QStringLiteral("VJOURNAL")}));
        QVERIFY(client.makeAddressBook(found.addressBookHome.resolved(QUrl(QStringLiteral("addresses/"))),
                                       QStringLiteral("Адреса")));
        // Making one where one is already is refused, not overwritten.
        QVERIFY(!client.makeAddressBook(found.addressBookHome.resolved(QUrl(QStringLiteral("addresses/"))),
                                        QStringLiteral("Адреса")));
        // Not a Conflict: that kind is what the item tests below expect for a tag that does not
        // match.
        QCOMPARE(client.lastError().kind, DavError::Server);

        QVERIFY2(client.discover(&found), qPrintable(client.lastError().text));
        QCOMPARE(found.collections.size(), 2);
        // The order of the listing is the server's own, so it is sorted by path before the two are
        // told apart by index: "addresses" comes before "notebook".
        std::sort(found.collections.begin(), found.collections.end(),
                  [](const DavCollection &a, const DavCollection &b) { return a.url.path() < b.url.path(); });
        const DavCollection &book = found.collections[0];
        const DavCollection &notes = found.collections[1];
        QCOMPARE(book.url.path(), QStringLiteral("/anna/addresses/"));
        QCOMPARE(book.kind, DavCollection::AddressBook);
        QCOMPARE(book.displayName, QStringLiteral("Адреса"));
        QCOMPARE(notes.url.path(), QStringLiteral("/anna/notebook/"));
        QCOMPARE(notes.kind, DavCollection::Calendar);
        QCOMPARE(notes.displayName, QStringLiteral("Записная книжка"));
        QCOMPARE(notes.components, QStringList{QStringLiteral("VJOURNAL")});
        // Token and ctag are opaque values of the server's choosing, so only their presence can be
        // checked.
        QVERIFY(!notes.syncToken.isEmpty());
        QVERIFY(!notes.ctag.isEmpty());

        // A full address (the user's own folder) is asked first, as given.
        DavAccount full = account(server);
        // The path here is the user's folder, where the first account had only the server's
        // address; both must end at the same principal and the same two collections.
        full.server = server.url().resolved(QUrl(QStringLiteral("/anna/")));
        OPEN_CLIENT(direct, full);
        DavDiscovery again;
        QVERIFY2(direct.discover(&again), qPrintable(direct.lastError().text));
        QCOMPARE(again.principal.path(), QStringLiteral("/anna/"));
        QCOMPARE(again.collections.size(), 2);
    }

    // New items go with If-None-Match, changed ones with If-Match; a stale tag either way is
    // a conflict (412), and the item on the server stays as the other side left it.
    void putNewAndChangedWithConflicts()
    {
        Radicale server;
        if (!startOrSkip(server))
            QSKIP("no Radicale server");
        OPEN_CLIENT(client, account(server));
        const DavCollection notes = makeNotebook(client, server.url().resolved(QUrl(QStringLiteral("/anna/"))));
        // The file name is the uid with the extension added. path() returns the decoded form, so
        // the check holds whether or not the "@" is escaped in the address itself.
        const QUrl item = davItemUrl(notes.url, QStringLiteral("rec-1@quillmere"), QStringLiteral("ics"));
        QCOMPARE(item.path(), QStringLiteral("/anna/notebook/rec-1@quillmere.ics"));

        QByteArray first;
        // The empty tag says the item is meant to be new. The tag the server gave it comes back in
        // `first` and is the one to name in the next change.
        QVERIFY2(client.put(item, journal("rec-1@quillmere", QStringLiteral("Первая")), "text/calendar; charset=utf-8",
                            {}, &first),
                 qPrintable(client.lastError().text));
        QVERIFY(!first.isEmpty());
        // The same address made again as new: someone else made it meanwhile.
        QVERIFY(!client.put(item, journal("rec-1@quillmere", QStringLiteral("Другая")), "text/calendar", {}));
        QCOMPARE(client.lastError().kind, DavError::Conflict);
        QVERIFY2(client.lastError().text.contains(QStringLiteral("изменена на сервере")),
                 qPrintable(client.lastError().text));
        // The text carries the HTTP status after the Russian explanation, so a user's report shows
        // both.
        QVERIFY2(client.lastError().text.contains(QStringLiteral("(HTTP 412")), qPrintable(client.lastError().text));

        QByteArray second;
        QVERIFY(
            client.put(item, journal("rec-1@quillmere", QStringLiteral("Вторая")), "text/calendar", first, &second));
        // The tag has to differ after a change; were it the same, the put below with `first` would
        // not be stale and would prove nothing.
        QVERIFY(!second.isEmpty() && second != first);
        // `first` was good for one change only. The server now holds `second`, so this stands for
        // a device that missed the change in between.
        QVERIFY(!client.put(item, journal("rec-1@quillmere", QStringLiteral("Третья")), "text/calendar", first));
        QCOMPARE(client.lastError().kind, DavError::Conflict);

        QList<DavItem> got;
        // Reading the item back shows that neither refused put left a trace: both the tag and the
        // text are those of the one accepted change.
        QVERIFY(client.multiget(notes, {item.path()}, &got));
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].etag, second);
        QVERIFY(QString::fromUtf8(got[0].data).contains(QStringLiteral("SUMMARY:Вторая")));
    }

    // The token's report names what changed and what went since it; the items are fetched
    // in one multiget. A token the server no longer knows gives the whole listing again.
    void syncCollectionSinceToken()
    {
        Radicale server;
        if (!startOrSkip(server))
            QSKIP("no Radicale server");
        OPEN_CLIENT(client, account(server));
        DavCollection notes = makeNotebook(client, server.url().resolved(QUrl(QStringLiteral("/anna/"))));
        const QUrl a = davItemUrl(notes.url, QStringLiteral("a"), QStringLiteral("ics"));
        const QUrl b = davItemUrl(notes.url, QStringLiteral("b"), QStringLiteral("ics"));
        const QUrl c = davItemUrl(notes.url, QStringLiteral("c"), QStringLiteral("ics"));
        // Both tags are kept because the change of a and the removal of b below have to name them.
        QByteArray etagA, etagB;
        QVERIFY(client.put(a, journal("a", QStringLiteral("А")), "text/calendar", {}, &etagA));
        QVERIFY(client.put(b, journal("b", QStringLiteral("Б")), "text/calendar", {}, &etagB));

        DavChanges all;
        // An empty token asks for everything. The answer is then marked complete, meaning that an
        // item it does not name is not on the server.
        QVERIFY2(client.syncCollection(notes.url, {}, &all), qPrintable(client.lastError().text));
        QVERIFY(all.complete);
        QCOMPARE(all.entries.size(), 2);
        QVERIFY(!all.token.isEmpty());

        // One of each kind between the two tokens: a is changed, b removed and c made new. A
        // report that mixed them up would fail one of the checks that follow.
        QVERIFY(client.put(a, journal("a", QStringLiteral("А2")), "text/calendar", etagA));
        QVERIFY(client.remove(b, etagB));
        QVERIFY(client.put(c, journal("c", QStringLiteral("В")), "text/calendar", {}));

        DavChanges since;
        QVERIFY2(client.syncCollection(notes.url, all.token, &since), qPrintable(client.lastError().text));
        // Not complete: this is only the difference since the token, so an item it does not name
        // is unchanged and must not be taken for removed.
        QVERIFY(!since.complete);
        QVERIFY(since.token != all.token);
        QStringList changed;
        for (const DavEntry &e : since.entries)
            changed << e.href;
        // Sorted because the report's order is not fixed. The addresses are compared in the form
        // davHref gives, the one entries and removals use as well.
        changed.sort();
        QCOMPARE(changed, (QStringList{davHref(a), davHref(c)}));
        QCOMPARE(since.removed, QStringList{davHref(b)});

        QList<DavItem> got;
        QVERIFY(client.multiget(notes, changed, &got));
        QCOMPARE(got.size(), 2);
        // Each item is matched by its href, as the order of a multiget's answer is not relied on
        // either.
        for (const DavItem &item : got)
            QVERIFY(item.data.contains(item.href == davHref(a) ? "SUMMARY:" + QStringLiteral("А2").toUtf8()
                                                               : "SUMMARY:" + QStringLiteral("В").toUtf8()));

        // Nothing since the newest token.
        DavChanges none;
        // `since.token` already covers the three changes, so asking from it must give neither
        // entries nor removals.
        QVERIFY(client.syncCollection(notes.url, since.token, &none));
        QVERIFY(none.entries.isEmpty() && none.removed.isEmpty());

        DavChanges again;
        // syncCollection reports the unknown token as an error of its own kind. changes(), called
        // below with the same token, recovers from it by fetching the whole listing.
        QVERIFY(!client.syncCollection(notes.url, "http://radicale.org/ns/sync/unknown", &again));
        QCOMPARE(client.lastError().kind, DavError::InvalidToken);
        // A collection with a token set is one whose server supports them. Without it changes()
        // would go to the listing of tags, as etagListingFallback shows, and the bad token would
        // not be tried at all.
        notes.syncToken = since.token;
        QVERIFY2(client.changes(notes, "http://radicale.org/ns/sync/unknown", &again),
                 qPrintable(client.lastError().text));
        QVERIFY(again.complete);
        // The two are a and c. b is missing from a complete listing, which is how its removal
        // shows there.
        QCOMPARE(again.entries.size(), 2);
    }

    // Where the collection has no token the listing of tags stands in: every item with its
    // tag, so the state sees what was removed from what is missing.
    void etagListingFallback()
    {
        Radicale server;
        if (!startOrSkip(server))
            QSKIP("no Radicale server");
        OPEN_CLIENT(client, account(server));
        DavCollection notes = makeNotebook(client, server.url().resolved(QUrl(QStringLiteral("/anna/"))));
        QByteArray etag;
        const QUrl a = davItemUrl(notes.url, QStringLiteral("a"), QStringLiteral("ics"));
        QVERIFY(client.put(a, journal("a", QStringLiteral("А")), "text/calendar", {}, &etag));
        QVERIFY(client.put(davItemUrl(notes.url, QStringLiteral("b"), QStringLiteral("ics")),
                           journal("b", QStringLiteral("Б")), "text/calendar", {}));

        notes.syncToken.clear(); // as a server without tokens lists it
        DavChanges listed;
        QVERIFY2(client.changes(notes, {}, &listed), qPrintable(client.lastError().text));
        QVERIFY(listed.complete);
        // No token comes out of this path, so there is nothing to ask from next time and the next
        // pass has to list again.
        QVERIFY(listed.token.isEmpty());
        QCOMPARE(listed.entries.size(), 2);
        // Looked up by href, since the listing may come in any order. Its tag must equal the one
        // put() returned: a difference in form, such as lost quotes, would make an unchanged item
        // look changed.
        const auto entryA = std::find_if(listed.entries.cbegin(), listed.entries.cend(),
                                         [&](const DavEntry &e) { return e.href == davHref(a); });
        QVERIFY(entryA != listed.entries.cend());
        QCOMPARE(entryA->etag, etag);
    }

    // A deletion names the tag it saw: a stale one is a conflict and the item stays.
    void deleteWithIfMatch()
    {
        Radicale server;
        if (!startOrSkip(server))
            QSKIP("no Radicale server");
        OPEN_CLIENT(client, account(server));
        const DavCollection notes = makeNotebook(client, server.url().resolved(QUrl(QStringLiteral("/anna/"))));
        const QUrl a = davItemUrl(notes.url, QStringLiteral("a"), QStringLiteral("ics"));
        QByteArray first, second;
        QVERIFY(client.put(a, journal("a", QStringLiteral("А")), "text/calendar", {}, &first));
        // The second put leaves `first` stale and `second` current, which gives the two removals
        // below one tag of each kind.
        QVERIFY(client.put(a, journal("a", QStringLiteral("А2")), "text/calendar", first, &second));
        QVERIFY(!client.remove(a, first));
        QCOMPARE(client.lastError().kind, DavError::Conflict);
        DavChanges listed;
        // The item is still listed, so the refused removal really left it there.
        QVERIFY(client.listEntries(notes.url, &listed));
        QCOMPARE(listed.entries.size(), 1);
        QVERIFY(client.remove(a, second));
        // `listed` still holds the entry from the call before; the check passes only if
        // listEntries replaces the old contents instead of adding to them.
        QVERIFY(client.listEntries(notes.url, &listed));
        QVERIFY(listed.entries.isEmpty());
    }

    // The refusal is checked in three forms: the kind the program can branch on, the bare status,
    // and the text for the user, which explains first and ends with the server's own status line.
    void wrongPassword()
    {
        Radicale server;
        if (!startOrSkip(server))
            QSKIP("no Radicale server");
        OPEN_CLIENT(client, account(server, "not-the-password"));
        DavDiscovery found;
        QVERIFY(!client.discover(&found));
        QCOMPARE(client.lastError().kind, DavError::Auth);
        QCOMPARE(client.lastError().status, 401);
        const QString text = client.lastError().text;
        QVERIFY2(text.contains(QStringLiteral("не принял имя пользователя или пароль")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("(HTTP 401 Unauthorized)")), qPrintable(text));
    }

    // A certificate the system does not trust is refused with its fingerprint; pinned, that
    // one certificate is accepted, and a pin of another is not.
    void untrustedCertificatePinned()
    {
        Radicale server;
        if (!startOrSkip(server, true))
            QSKIP("no Radicale server");
        // openssl works out the fingerprint independently of the client. It prints a label, "="
        // and then the value, so what follows the "=" is kept, trimmed and put in upper case.
        const QByteArray out
            = runTool(QStringLiteral("openssl"),
                      {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                       QStringLiteral("-sha256"), QStringLiteral("-in"), server.certificateFile()});
        const QByteArray expected = out.mid(out.indexOf('=') + 1).trimmed().toUpper();
        // SHA-256 is 32 bytes: 64 hex digits and 31 colons between the pairs make 95. Anything
        // else means that openssl failed or printed another form.
        QVERIFY2(expected.size() == 95, out.constData());

        DavAccount acc = account(server);
        DavDiscovery found;
        {
            OPEN_CLIENT(client, acc);
            // With no pin the connection must fail, yet the error has to carry the fingerprint, so
            // that a user can compare it and a caller can pin it.
            QVERIFY(!client.discover(&found));
            QCOMPARE(client.lastError().kind, DavError::Tls);
            QCOMPARE(client.lastError().fingerprint, expected);
            QVERIFY2(client.lastError().text.contains(QString::fromLatin1(expected)),
                     qPrintable(client.lastError().text));
            QVERIFY(client.lastError().text.contains(QStringLiteral("не заверен")));
        }
        {
            // A wrong pin of the right shape: "AB:0C" becomes "BB:0C". Where the fingerprint has
            // no A, nothing changes and the zeros are turned into ones instead. Keeping the length
            // and colons makes sure the pin is refused for its value, not its form.
            acc.pinnedFingerprint = QByteArray(expected).replace("A", "B");
            if (acc.pinnedFingerprint == expected)
                acc.pinnedFingerprint = QByteArray(expected).replace("0", "1");
            OPEN_CLIENT(client, acc);
            QVERIFY(!client.discover(&found));
            QCOMPARE(client.lastError().kind, DavError::Tls);
        }
        {
            // Given in lower case to show that the comparison does not depend on the case of the
            // digits.
            acc.pinnedFingerprint = expected.toLower();
            OPEN_CLIENT(client, acc);
            QVERIFY2(client.discover(&found), qPrintable(client.lastError().text));
            QCOMPARE(found.principal.path(), QStringLiteral("/anna/"));
            // The addresses found must stay on https; a principal on http would take the later
            // requests off the encrypted connection.
            QCOMPARE(found.principal.scheme(), QStringLiteral("https"));
        }
    }

    // Answers no server of ours should give are refused with a reason, never believed.
    void untrustworthyAnswers_data()
    {
        // `answer` and `more` go to TinyServer as they are. `kind` is held as an int and compared
        // as one, and `says` is a piece of the error text that tells apart refusals of the same
        // kind.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("more");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("says");

        QTest::newRow("not http") << QByteArray("\x01\x02garbage\r\n\r\nmore garbage") << QByteArray()
                                  << int(DavError::Network) << QStringLiteral("Не удалось связаться");
        QTest::newRow("not xml") << http207("<<<this is not xml") << QByteArray() << int(DavError::BadResponse)
                                 << QStringLiteral("не читается как XML");
        QTest::newRow("not multistatus") << http207("<?xml version=\"1.0\"?><html><body>hi</body></html>")
                                         << QByteArray() << int(DavError::BadResponse)
                                         << QStringLiteral("не похож на ответ WebDAV");
        // The entities would expand to only 50 characters, five times ten, so no size limit can be
        // what stops this answer. The document type alone must be enough to refuse it.
        QTest::newRow("document type with entities")
            << http207("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
                       "<multistatus xmlns=\"DAV:\"><response><href>/&b;</href></response></multistatus>")
            << QByteArray() << int(DavError::BadResponse) << QStringLiteral("объявляет тип документа");
        // The answer is well formed and its status is 200; the only thing wrong is that the
        // principal lies on another host, where the client would go on to send its requests.
        QTest::newRow("principal elsewhere") << http207(
            "<multistatus xmlns=\"DAV:\"><response><href>/dav/</href><propstat><prop><current-user-principal>"
            "<href>http://elsewhere.example/anna/</href></current-user-principal></prop><status>HTTP/1.1 200 "
            "OK</status></propstat></response></multistatus>")
                                             << QByteArray() << int(DavError::Insecure) << QStringLiteral("вне себя");
        // 300 spaces, each three replaced by "<a>", make 100 elements inside one another. They are
        // not closed either, which would also be a BadResponse, so the text is what shows that the
        // depth stopped the reading.
        QTest::newRow("deeply nested") << http207("<multistatus xmlns=\"DAV:\">"
                                                  + QByteArray(100 * 3, ' ').replace("   ", "<a>") + "</multistatus>")
                                       << QByteArray() << int(DavError::BadResponse)
                                       << QStringLiteral("слишком глубоко");
        // Only "<m" is sent of the length announced. The refusal has to come from the header,
        // before such a body is waited for.
        QTest::newRow("huge length announced")
            << QByteArray(
                   "HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml\r\nContent-Length: 99999999999\r\n\r\n<m")
            << QByteArray() << int(DavError::TooLarge) << QStringLiteral("больше 1 МБ");
        // No length is announced here, so the limit can only be kept by counting what arrives:
        // sixteen pieces of 65536 bytes already make the 1 MiB the test allows.
        QTest::newRow("endless body") << QByteArray(
            "HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n<multistatus>")
                                      << QByteArray(65536, 'x') << int(DavError::TooLarge)
                                      << QStringLiteral("больше 1 МБ");
        // Chunk sizes are in hex: 10000 is 65536, the number of x's that follow. Each repeated
        // piece is a whole chunk, so the framing stays valid and only the total size can end the
        // reading.
        QTest::newRow("endless chunks") << QByteArray(
            "HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"
            "10000\r\n"
            + QByteArray(65536, 'x') + "\r\n")
                                        << ("10000\r\n" + QByteArray(65536, 'x') + "\r\n") << int(DavError::TooLarge)
                                        << QStringLiteral("больше 1 МБ");
        // TinyServer sends nothing for an empty answer and leaves the connection open, so only the
        // client's own timeout can end this row.
        QTest::newRow("silent") << QByteArray() << QByteArray() << int(DavError::Timeout)
                                << QStringLiteral("не ответил вовремя");
        QTest::newRow("redirect out of the server")
            << QByteArray("HTTP/1.1 301 Moved\r\nLocation: http://elsewhere.example/dav/\r\nContent-Length: 0\r\n\r\n")
            << QByteArray() << int(DavError::Insecure) << QStringLiteral("не на сервере синхронизации");
    }
    void untrustworthyAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, more);
        QFETCH(int, kind);
        QFETCH(QString, says);
        TinyServer tiny(answer, more);
        OPEN_CLIENT(client, DavAccount{tiny.url(), QStringLiteral("anna"), QStringLiteral("pw"), {}});
        client.setMaxResponseBytes(1024 * 1024);
        // The silent row has to wait its timeout out, so it gets a short one. The others get 20
        // seconds, so that a slow machine does not turn the expected error into a Timeout.
        client.setTimeout(QTest::currentDataTag() == QLatin1StringView("silent") ? 300 : 20000);
        DavDiscovery found;
        if (QTest::currentDataTag() == QLatin1StringView("redirect out of the server")) {
            QList<DavCollection> none;
            QVERIFY(!client.listCollections(tiny.url(), &none)); // past discovery, the origin is fixed
        } else {
            QVERIFY(!client.discover(&found));
        }
        QCOMPARE(int(client.lastError().kind), kind);
        QVERIFY2(client.lastError().text.contains(says), qPrintable(client.lastError().text));
    }

    // A report of a whole collection may leave a server silent for long before it answers (a
    // first read of its storage): waited for longer than other requests, yet not for ever.
    void wholeCollectionWaitsLonger_data()
    {
        QTest::addColumn<QByteArray>("token"); // "-": a listing of tags instead of a token report
        QTest::addColumn<int>("delay");        // -1: no answer at all
        QTest::addColumn<bool>("answered");
        // The timeout set below is 300 ms and these answers come after 900. The first two rows ask
        // for the whole collection and must wait that long; the third asks only for changes since
        // a token and must give up before the answer comes.
        QTest::newRow("everything since no token") << QByteArray() << 900 << true;
        QTest::newRow("listing of every tag") << QByteArray("-") << 900 << true;
        QTest::newRow("changes since a token") << QByteArray("t0") << 900 << false;
        QTest::newRow("no answer at all") << QByteArray() << -1 << false;
    }
    void wholeCollectionWaitsLonger()
    {
        QFETCH(QByteArray, token);
        QFETCH(int, delay);
        QFETCH(bool, answered);
        // One answer serves both kinds of request: a listing finds the entry and its tag in it,
        // and a token report the new token besides.
        TinyServer tiny([&](const QByteArray &) {
            if (delay < 0)
                return QByteArray();
            return http207("<multistatus xmlns=\"DAV:\"><response><href>/dav/a.ics</href><propstat><prop>"
                           "<getetag>\"1\"</getetag></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
                           "<sync-token>t1</sync-token></multistatus>");
        });
        // The row without an answer has -1 as its delay, which is a mark and not a time, so it is
        // raised to 0.
        tiny.setDelay(qMax(0, delay));
        OPEN_CLIENT(client, DavAccount{tiny.url(), QStringLiteral("anna"), QStringLiteral("pw"), {}});
        // The row that gets no answer has to wait its whole time out, so it starts from a smaller
        // timeout.
        client.setTimeout(delay < 0 ? 100 : 300);
        DavChanges changes;
        const bool ok = token == "-" ? client.listEntries(tiny.url(), &changes)
                                     : client.syncCollection(tiny.url(), token, &changes);
        QVERIFY2(ok == answered, qPrintable(client.lastError().text));
        if (answered) {
            QCOMPARE(changes.entries.size(), 1);
            QCOMPARE(changes.entries.first().href, QStringLiteral("/dav/a.ics"));
        } else {
            QCOMPARE(int(client.lastError().kind), int(DavError::Timeout));
        }
    }

    // A server that answers the token's report in parts (507 on the collection: more after
    // the token given) is asked on until it has said everything; later parts win.
    void syncCollectionInParts()
    {
        QStringList tokensAsked;
        TinyServer tiny([&](const QByteArray &request) {
            // 11 is the length of "sync-token>". The first match is the opening tag, whatever its
            // prefix, and the token runs to the next "<": "<d:sync-token>t0</d:sync-token>" gives
            // "t0".
            const qsizetype from = request.indexOf("sync-token>") + 11;
            const QByteArray token = request.mid(from, request.indexOf('<', from) - from);
            tokensAsked << QString::fromUtf8(token);
            const QByteArray item = "<response><href>/dav/%1</href><propstat><prop><getetag>%2</getetag></prop>"
                                    "<status>HTTP/1.1 200 OK</status></propstat></response>";
            const QByteArray gone = "<response><href>/dav/%1</href><status>HTTP/1.1 404 Not Found</status></response>";
            const QByteArray more = "<response><href>/dav/</href><status>HTTP/1.1 507 Insufficient Storage</status>"
                                    "</response>";
            QByteArray body = "<multistatus xmlns=\"DAV:\">";
            // The first part names a and b with tag "1" and says that there is more after t1. The
            // second, for any other token, gives a the tag "2" and reports b gone, so both items
            // are said twice, with different outcomes.
            if (token == "t0")
                body += QByteArray(item).replace("%1", "a.ics").replace("%2", "\"1\"")
                    + QByteArray(item).replace("%1", "b.ics").replace("%2", "\"1\"") + more
                    + "<sync-token>t1</sync-token>";
            else
                body += QByteArray(item).replace("%1", "a.ics").replace("%2", "\"2\"")
                    + QByteArray(gone).replace("%1", "b.ics") + "<sync-token>t2</sync-token>";
            return http207(body + "</multistatus>");
        });
        OPEN_CLIENT(client, DavAccount{tiny.url(), QStringLiteral("anna"), QStringLiteral("pw"), {}});
        DavChanges changes;
        QVERIFY2(client.syncCollection(tiny.url(), "t0", &changes), qPrintable(client.lastError().text));
        // Exactly two requests, the second from the token the first part gave. Starting again from
        // t0 or stopping after one part would show here.
        QCOMPARE(tokensAsked, (QStringList{QStringLiteral("t0"), QStringLiteral("t1")}));
        QCOMPARE(changes.token, QByteArray("t2"));
        // b was an entry in the first part and must be taken out again once the second reports it
        // gone, or it would be both present and removed. a must appear once, with the later tag.
        QCOMPARE(changes.entries.size(), 1);
        QCOMPARE(changes.entries.first().href, QStringLiteral("/dav/a.ics"));
        QCOMPARE(changes.entries.first().etag, QByteArray("\"2\""));
        QCOMPARE(changes.removed, QStringList{QStringLiteral("/dav/b.ics")});
        // Having several parts does not make it a whole listing: it started from t0, so it is
        // still a difference.
        QVERIFY(!changes.complete);
    }

    // Digest authentication answered as a server that checks it would: the right password
    // passes, a wrong one is refused in Russian.
    void digestAuthentication_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << QStringLiteral("pw-digest") << true;
        QTest::newRow("wrong") << QStringLiteral("not-it") << false;
    }
    void digestAuthentication()
    {
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        // Counts only the requests that carry a digest; the first one, which has none, is answered
        // with the challenge and not counted.
        int asked = 0;
        TinyServer tiny([&](const QByteArray &head) -> QByteArray {
            const QByteArray challenge = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"dav\", "
                                         "nonce=\"n0nce\", qop=\"auth\", algorithm=MD5\r\nContent-Length: 0\r\n"
                                         "Connection: close\r\n\r\n";
            const qsizetype at = head.indexOf("Authorization: Digest ");
            if (at < 0)
                return challenge;
            ++asked;
            QHash<QByteArray, QByteArray> f;
            // 22 is the length of "Authorization: Digest "; the rest of that header line holds the
            // fields.
            QByteArray line = head.mid(at + 22);
            if (const qsizetype cr = line.indexOf('\r'); cr >= 0)
                line.truncate(cr);
            // Splitting at commas is enough for the values used here, none of which has a comma
            // inside. Quotes are taken off, so username="anna" gives anna, while an unquoted
            // nc=00000001 stays as it is.
            for (QByteArray part : line.split(',')) {
                part = part.trimmed();
                const qsizetype eq = part.indexOf('=');
                QByteArray v = part.mid(eq + 1);
                if (v.startsWith('"'))
                    v = v.mid(1, v.size() - 2);
                f.insert(part.left(eq), v);
            }
            const auto md5
                = [](const QByteArray &v) { return QCryptographicHash::hash(v, QCryptographicHash::Md5).toHex(); };
            const QByteArray method = head.left(head.indexOf(' '));
            // The realm "dav" in the first hash, the nonce and the qop belong to the challenge
            // above, and have to be changed together with it. Method and uri are hashed as well,
            // so a digest made for another request would not match.
            const QByteArray expected = md5(md5("anna:dav:pw-digest") + ':' + f["nonce"] + ':' + f["nc"] + ':'
                                            + f["cnonce"] + ':' + f["qop"] + ':' + md5(method + ':' + f["uri"]));
            // A wrong digest gets the same challenge again, as a real server would send it. The
            // client has to take that as a refusal and not try the same password in a loop.
            if (f["username"] != "anna" || f["response"] != expected)
                return challenge;
            // An empty multistatus is a valid answer with no collections in it, which is all that
            // the accepted row needs.
            return http207("<multistatus xmlns=\"DAV:\"/>");
        });
        OPEN_CLIENT(client, DavAccount{tiny.url(), QStringLiteral("anna"), password, {}});
        QList<DavCollection> found;
        const bool ok = client.listCollections(tiny.url(), &found);
        QVERIFY2(ok == accepted, qPrintable(client.lastError().text));
        QCOMPARE(asked, 1); // the name and password went once, in the digest's form
        if (!accepted) {
            QCOMPARE(client.lastError().kind, DavError::Auth);
            QVERIFY2(client.lastError().text.contains(QStringLiteral("(HTTP 401 Unauthorized)")),
                     qPrintable(client.lastError().text));
        }
    }

    // A server on https that sends the request on to http is not followed, even pinned.
    void noRedirectFromHttpsToHttp()
    {
        QTemporaryDir folder;
        // Puts the certificate and key into the folder that is handed to the TLS server below.
        const QString why = makeCertificate(folder.path());
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        quint16 plainPort = 0;
        // The target of the redirect really answers. A client that followed it would reach a
        // working server, so the refusal cannot come from a failed connection.
        TinyServer plain(http207("<multistatus xmlns=\"DAV:\"/>"));
        plainPort = plain.url().port();
        TinyServer tls(
            [&](const QByteArray &) {
                // The host stays the same and only the scheme and port change, so a check of the
                // host name alone would let this redirect through.
                return "HTTP/1.1 301 Moved\r\nLocation: http://127.0.0.1:" + QByteArray::number(plainPort)
                    + "/dav/\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            },
            {}, folder.path());
        DavAccount acc{tls.url(), QStringLiteral("anna"), QStringLiteral("pw"), {}};
        QString pinned;
        {
            // A first attempt without a pin must fail, and its error hands over the fingerprint to
            // pin for the second. The block ends this client, so the name can be used again below.
            OPEN_CLIENT(client, acc);
            DavDiscovery found;
            QVERIFY(!client.discover(&found));
            QCOMPARE(client.lastError().kind, DavError::Tls);
            acc.pinnedFingerprint = client.lastError().fingerprint;
        }
        OPEN_CLIENT(client, acc);
        DavDiscovery found;
        QVERIFY(!client.discover(&found));
        // Insecure and no longer Tls: the pinned certificate was accepted, and it is the redirect
        // that stopped the client.
        QCOMPARE(client.lastError().kind, DavError::Insecure);
        QVERIFY2(client.lastError().text.contains(QStringLiteral("на незащищённое")),
                 qPrintable(client.lastError().text));
    }

    // The state and the client together, as the sync will use them: a first sync sends what
    // is here, the next finds nothing to do, and a change made on the server by another
    // device is planned as a download of just that item.
    void stateAndServerTogether()
    {
        Radicale server;
        if (!startOrSkip(server))
            QSKIP("no Radicale server");
        OPEN_CLIENT(client, account(server));
        DavCollection notes = makeNotebook(client, server.url().resolved(QUrl(QStringLiteral("/anna/"))));
        QList<DavCollection> listed;
        QVERIFY(client.listCollections(server.url().resolved(QUrl(QStringLiteral("/anna/"))), &listed));
        QCOMPARE(listed.size(), 1);
        // The listed collection takes the place of the handmade one because it has the server's
        // sync token, which makes changes() ask by token.
        notes = listed.first();

        DataBase db(QStringLiteral("syncround"));
        // A fresh data file, so the state knows nothing of this collection and the first sync
        // starts with nothing recorded.
        db.setFile(TestSupport::installFreshData());
        db.connectDb();
        SyncState state(db);
        auto coll = state.collection(notes.url.toString(), QStringLiteral("calendar"));

        // What this device holds, body by uid. The planner sees only the uid and hash of each, so
        // the bodies are looked up here again when they are uploaded.
        const QMap<QByteArray, QByteArray> here{{"r1", journal("r1", QStringLiteral("Один"))},
                                                {"r2", journal("r2", QStringLiteral("Два"))}};
        QList<LocalItem> local;
        for (auto it = here.cbegin(); it != here.cend(); ++it)
            local.append({it.key(), SyncState::hash(*it)});

        DavChanges remote;
        QVERIFY(client.changes(notes, coll.token, &remote));
        // The server's collection is empty and nothing is recorded, so both local items can only
        // be new uploads.
        QList<SyncStep> steps = state.plan(coll, local, remote);
        QCOMPARE(steps.size(), 2);
        {
            // A failed check inside the loop returns from the test before the commit, so it is
            // reached only when both items were uploaded and recorded.
            Transaction t(db);
            for (const SyncStep &s : steps) {
                QCOMPARE(s.action, SyncAction::UploadNew);
                const QUrl url = davItemUrl(notes.url, QString::fromUtf8(s.uid), QStringLiteral("ics"));
                QByteArray etag;
                QVERIFY2(client.put(url, here[s.uid], "text/calendar; charset=utf-8", {}, &etag),
                         qPrintable(client.lastError().text));
                // Records the tag the server gave together with the hash of what was sent. Later
                // plans tell by the tag whether the server's side changed and by the hash whether
                // ours did.
                state.record(coll.id, davHref(url), s.uid, etag, SyncState::hash(here[s.uid]));
            }
            t.commit();
        }
        // `coll` was read before the uploads, so this asks with the old token once more and gets
        // both items, with a newer token that covers our own uploads. Storing it keeps them from
        // coming back as changes next time.
        QVERIFY(client.changes(notes, coll.token, &remote));
        {
            Transaction t(db);
            state.setToken(coll.id, remote.token, {});
            t.commit();
        }
        // Read again because the copy in hand does not have the token just stored.
        coll = state.collection(coll.url, coll.kind);
        // Tags and hashes both match what was recorded, so an item that is listed by the server
        // and present here still needs no work.
        for (const SyncStep &s : state.plan(coll, local, remote))
            QCOMPARE(s.action, SyncAction::None);

        // Another device edits r2.
        const QUrl r2 = davItemUrl(notes.url, QStringLiteral("r2"), QStringLiteral("ics"));
        // The other device has to name the current tag for its change to be accepted; the recorded
        // one is that tag, as nothing has touched r2 since the upload.
        QByteArray known;
        for (const SyncState::Item &i : state.items(coll.id))
            if (i.uid == "r2")
                known = i.etag;
        QByteArray newTag;
        QVERIFY(client.put(r2, journal("r2", QStringLiteral("Два\\, изменено")), "text/calendar", known, &newTag));
        QVERIFY(client.changes(notes, coll.token, &remote));
        // Only the difference since the stored token. r1 is not in it, and the plan must not take
        // that for a removal.
        QVERIFY(!remote.complete);
        steps = state.plan(coll, local, remote);
        QStringList downloads;
        // Only a download of r2 is allowed; any other action, such as uploading our older r2 over
        // the change, fails the comparison.
        for (const SyncStep &s : steps)
            if (s.action == SyncAction::Download)
                downloads << s.href;
            else
                QCOMPARE(s.action, SyncAction::None);
        QCOMPARE(downloads, QStringList{davHref(r2)});
        QList<DavItem> got;
        QVERIFY(client.multiget(notes, downloads, &got));
        QCOMPARE(got.size(), 1);
        // The source's double backslash is a single one in the data: the comma comes back escaped,
        // just as it was sent.
        QVERIFY(QString::fromUtf8(got.first().data).contains(QStringLiteral("Два\\, изменено")));
        db.disconnectDb();
    }
};

// The guiless main gives the sockets and timers an event loop without needing a display. The moc
// file is included below because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestDavClient)
#include "tst_davclient.moc"
