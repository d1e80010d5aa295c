#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

// What the sync exchanges with a calendar and address book server, without the network:
// the client itself is a module of its own (qm_dav beside the programs), opened at the first
// sync by openDavTransport(), so that no start of either program loads Qt Network.

// Why a request to the server failed. `text` is for the user, in Russian, with the server's
// status line after it where there was one.
struct DavError {
    enum Kind {
        None,
        Network, // no connection, refused, reset
        Timeout,
        Tls,      // the certificate is not trusted: `fingerprint` names it
        Insecure, // a redirect from https to http, or out of the server
        Auth,     // 401: wrong name or password
        Conflict, // 412: the item changed on the server since we read it
        NotFound,
        InvalidToken, // the server no longer knows the sync token
        TooLarge,
        BadResponse, // an answer that cannot be trusted or read
        Server,      // any other status
    };
    Kind kind = None;
    int status = 0;
    QString text;
    QByteArray fingerprint; // SHA-256 of the refused certificate, "AB:CD:..."
};

struct DavCollection {
    enum Kind { Calendar, AddressBook };
    QUrl url;
    Kind kind = Calendar;
    QString displayName;
    QStringList components; // VEVENT, VTODO, VJOURNAL: of a calendar, empty when the server names none
    QByteArray ctag;
    QByteArray syncToken; // empty: the server has no tokens for it, list its tags instead
};

struct DavDiscovery {
    QUrl principal;
    QUrl calendarHome;
    QUrl addressBookHome;
    QList<DavCollection> collections;
};

// One item of a collection by its address (the path on the server) and its tag.
struct DavEntry {
    QString href;
    QByteArray etag;
};

// What a collection holds or what changed in it. `complete`: `entries` is every item
// (a listing), so an item known before and missing here was removed on the server.
struct DavChanges {
    QList<DavEntry> entries;
    QStringList removed;
    QByteArray token; // the token to ask with next time; empty after a listing
    bool complete = false;
};

struct DavItem {
    QString href;
    QByteArray etag;
    QByteArray data;
};

struct DavAccount {
    QUrl server;
    QString user;
    QString password;
    QByteArray pinnedFingerprint; // "AB:CD:..." as DavError gives it; accepted only for that certificate
};

// A client of one server account. Each call waits for its answer (an event loop of its own),
// so the sync runs it on a thread of its own, never the window's. Every address it follows
// stays on the server's origin (scheme, host and port); https is never left for http; a
// certificate the system does not trust is accepted only when its SHA-256 fingerprint is the
// pinned one. Addresses of items (href) are spelled as davHref() spells them.
class DavTransport
{
public:
    virtual ~DavTransport() = default;

    // How long a silent server is waited for; a report of a whole collection (the first of
    // a collection, or a listing) waits twenty times as long, a slow first read of its storage.
    virtual void setTimeout(int ms) = 0;
    virtual void setMaxResponseBytes(qint64 bytes) = 0;
    // Once it becomes true, the request in flight is given up (as a timeout) and no other is
    // sent: a long wait for a slow server never holds a cancelled sync. nullptr: none.
    virtual void setCancel(const std::atomic_bool *cancel) { (void)cancel; }
    virtual const DavError &lastError() const = 0;

    // The principal, both homes and the collections in them.
    virtual bool discover(DavDiscovery *out) = 0;
    virtual bool listCollections(const QUrl &home, QList<DavCollection> *out) = 0;
    virtual bool makeCalendar(const QUrl &url, const QString &displayName, const QStringList &components) = 0;
    virtual bool makeAddressBook(const QUrl &url, const QString &displayName) = 0;

    // What changed since `token` (sync-collection); an empty token asks for everything.
    virtual bool syncCollection(const QUrl &collection, const QByteArray &token, DavChanges *out) = 0;
    // Every item with its tag (PROPFIND, Depth 1), for servers without tokens.
    virtual bool listEntries(const QUrl &collection, DavChanges *out) = 0;
    // The token's changes, or the listing when the collection has no token or the server
    // no longer knows the one given.
    virtual bool changes(const DavCollection &collection, const QByteArray &token, DavChanges *out) = 0;
    // The items of those addresses, in calendar-multiget or addressbook-multiget reports of a
    // hundred each; `each` has every part as it comes, so a large first sync holds one part
    // in memory, not all. An item removed since it was listed is left out.
    virtual bool multigetEach(const DavCollection &collection, const QStringList &hrefs,
                              const std::function<void(QList<DavItem> &part)> &each)
        = 0;
    bool multiget(const DavCollection &collection, const QStringList &hrefs, QList<DavItem> *out)
    {
        out->clear();
        return multigetEach(collection, hrefs, [out](QList<DavItem> &part) { out->append(std::move(part)); });
    }

    // An empty `ifMatch` makes a new item (If-None-Match: *); a 412 is a Conflict either way.
    // `etag` gets the new tag when the server says it (some do not: list again then).
    virtual bool put(const QUrl &item, const QByteArray &data, const QByteArray &contentType, const QByteArray &ifMatch,
                     QByteArray *etag = nullptr)
        = 0;
    virtual bool remove(const QUrl &item, const QByteArray &ifMatch) = 0;

    // The address of an href the server gave, or invalid when it leaves the server's origin.
    virtual QUrl resolve(const QUrl &base, const QString &href) const = 0;
};

// Opens the client module at its first use and makes a client for the account; nullptr with
// the reason (in Russian) when the module cannot be opened.
std::unique_ptr<DavTransport> openDavTransport(const DavAccount &account, QString *why = nullptr);

// The one spelling of an address's path that DavEntry, DavItem and the sync state use:
// servers differ in what they encode ("@" or "%40").
QString davHref(const QUrl &url);
// An item's address in a collection from a name of ours (its UID), made safe for a path.
QUrl davItemUrl(const QUrl &collection, const QString &name, const QString &extension);
