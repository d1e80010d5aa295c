/*
 * Declares the DavTransport implementation that talks through QNetworkAccessManager. The setters
 * only store values in fields for the requests that follow. Privately, an answer takes the form of
 * a Reply, parse() goes from a Reply to a Multistatus, and propfind() and report() hand their
 * callers the Multistatus directly. Calls give their result as a bool, with the details of a
 * failure in the DavError behind lastError().
 */
#pragma once
#include "sync/davtypes.h"
#include "sync/davxml.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;

// The client over Qt Network, inside the qm_dav module.
class DavClient : public QObject, public DavTransport
{
    Q_OBJECT
public:
    // Give no parent when a smart pointer owns the client, as the one from openDavTransport()
    // does: a parent destroyed first would delete it too.
    explicit DavClient(const DavAccount &account, QObject *parent = nullptr);
    ~DavClient() override;

    void setTimeout(int ms) override { m_timeoutMs = ms; }
    void setMaxResponseBytes(qint64 bytes) override { m_maxBytes = bytes; }
    void setCancel(const std::atomic_bool *cancel) override { m_cancel = cancel; }
    // A reference to the client's own field, not a snapshot: copy it to keep an error across
    // further calls.
    const DavError &lastError() const override { return m_error; }

    bool discover(DavDiscovery *out) override;
    bool listCollections(const QUrl &home, QList<DavCollection> *out) override;
    bool makeCalendar(const QUrl &url, const QString &displayName, const QStringList &components) override;
    bool makeAddressBook(const QUrl &url, const QString &displayName) override;
    bool syncCollection(const QUrl &collection, const QByteArray &token, DavChanges *out) override;
    bool listEntries(const QUrl &collection, DavChanges *out) override;
    bool changes(const DavCollection &collection, const QByteArray &token, DavChanges *out) override;
    bool multigetEach(const DavCollection &collection, const QStringList &hrefs,
                      const std::function<void(QList<DavItem> &part)> &each) override;
    bool put(const QUrl &item, const QByteArray &data, const QByteArray &contentType, const QByteArray &ifMatch,
             QByteArray *etag = nullptr) override;
    bool remove(const QUrl &item, const QByteArray &ifMatch) override;
    QUrl resolve(const QUrl &base, const QString &href) const override;

private:
    struct Reply {
        int status = 0;
        QByteArray reason;
        QByteArray body;
        QByteArray etag;
        QUrl url; // after redirects
    };
    // `url` is a copy, so the caller's stays as it was. The two bools stand side by side: to set
    // `whole`, spell out `followOrigin` as well.
    bool request(const QByteArray &verb, QUrl url, const QList<QPair<QByteArray, QByteArray>> &headers,
                 const QByteArray &body, Reply *reply, bool followOrigin = false, bool whole = false);
    bool propfind(const QUrl &url, int depth, const QByteArray &body, DavXml::Multistatus *ms, QUrl *at = nullptr,
                  bool followOrigin = false, bool whole = false);
    bool findPrincipal(const QUrl &url, bool followOrigin, QUrl *principal);
    bool report(const QUrl &url, int depth, const QByteArray &body, DavXml::Multistatus *ms, bool whole = false);
    bool parse(const Reply &reply, DavXml::Multistatus *ms);
    bool fail(DavError::Kind kind, const QString &text, const Reply *reply = nullptr);
    bool failStatus(const Reply &reply);
    bool sameOrigin(const QUrl &url) const;
    bool isCollection(const QUrl &collection, const QUrl &item) const;

    DavAccount m_account;
    QUrl m_origin;
    // The type is only forward declared here, so the destructor must be defined where
    // QNetworkAccessManager is complete.
    std::unique_ptr<QNetworkAccessManager> m_nam;
    DavError m_error;
    int m_timeoutMs = 30000;
    // A report of a whole collection may keep a server silent for long before its first byte
    // (a first read of its storage): it waits this many times the usual timeout.
    static constexpr int kWholeTimeoutFactor = 20;
    qint64 m_maxBytes = 64 * 1024 * 1024;
    // Borrowed, never owned: the flag must outlive its use here, or be taken back with
    // setCancel(nullptr).
    const std::atomic_bool *m_cancel = nullptr;
};
