#pragma once
#include "sync/davxml.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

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

// A client of one calendar and address book server account. Each call waits for its answer
// (an event loop of its own), so the sync runs it on a thread of its own, never the window's.
// Every address it follows stays on the server's origin (scheme, host and port); https is
// never left for http; a certificate the system does not trust is accepted only when its
// SHA-256 fingerprint is the pinned one.
class DavClient : public QObject
{
    Q_OBJECT
public:
    struct Account {
        QUrl server;
        QString user;
        QString password;
        QByteArray pinnedFingerprint; // "AB:CD:..." as DavError gives it
    };
    explicit DavClient(const Account &account, QObject *parent = nullptr);
    ~DavClient() override;

    void setTimeout(int ms) { m_timeoutMs = ms; }
    void setMaxResponseBytes(qint64 bytes) { m_maxBytes = bytes; }
    const DavError &lastError() const { return m_error; }
    QUrl origin() const { return m_origin; }

    // The principal, both homes and the collections in them.
    bool discover(DavDiscovery *out);
    bool listCollections(const QUrl &home, QList<DavCollection> *out);
    bool makeCalendar(const QUrl &url, const QString &displayName, const QStringList &components);
    bool makeAddressBook(const QUrl &url, const QString &displayName);

    // What changed since `token` (sync-collection); an empty token asks for everything.
    bool syncCollection(const QUrl &collection, const QByteArray &token, DavChanges *out);
    // Every item with its tag (PROPFIND, Depth 1), for servers without tokens.
    bool listEntries(const QUrl &collection, DavChanges *out);
    // The token's changes, or the listing when the collection has no token or the server
    // no longer knows the one given.
    bool changes(const DavCollection &collection, const QByteArray &token, DavChanges *out);
    // The items of those addresses, in one calendar-multiget or addressbook-multiget.
    bool multiget(const DavCollection &collection, const QStringList &hrefs, QList<DavItem> *out);

    // An empty `ifMatch` makes a new item (If-None-Match: *); a 412 is a Conflict either way.
    // `etag` gets the new tag when the server says it (some do not: list again then).
    bool put(const QUrl &item, const QByteArray &data, const QByteArray &contentType, const QByteArray &ifMatch,
             QByteArray *etag = nullptr);
    bool remove(const QUrl &item, const QByteArray &ifMatch);

    // The address of an href the server gave, or invalid when it leaves the server's origin.
    QUrl resolve(const QUrl &base, const QString &href) const;
    // The one spelling of an address's path that DavEntry, DavItem and the sync state use.
    static QString hrefOf(const QUrl &url);
    // An item's address in a collection from a name of ours (its UID), made safe for a path.
    static QUrl itemUrl(const QUrl &collection, const QString &name, const QString &extension);

private:
    struct Reply {
        int status = 0;
        QByteArray reason;
        QByteArray body;
        QByteArray etag;
        QUrl url; // after redirects
    };
    bool request(const QByteArray &verb, QUrl url, const QList<QPair<QByteArray, QByteArray>> &headers,
                 const QByteArray &body, Reply *reply, bool followOrigin = false);
    bool propfind(const QUrl &url, int depth, const QByteArray &body, DavXml::Multistatus *ms, QUrl *at = nullptr,
                  bool followOrigin = false);
    bool findPrincipal(const QUrl &url, bool followOrigin, QUrl *principal);
    bool report(const QUrl &url, int depth, const QByteArray &body, DavXml::Multistatus *ms);
    bool parse(const Reply &reply, DavXml::Multistatus *ms);
    bool fail(DavError::Kind kind, const QString &text, const Reply *reply = nullptr);
    bool failStatus(const Reply &reply);
    bool sameOrigin(const QUrl &url) const;
    bool isCollection(const QUrl &collection, const QUrl &item) const;

    Account m_account;
    QUrl m_origin;
    std::unique_ptr<QNetworkAccessManager> m_nam;
    DavError m_error;
    int m_timeoutMs = 30000;
    qint64 m_maxBytes = 64 * 1024 * 1024;
};
