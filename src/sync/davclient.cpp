/*
 * Talks to a CalDAV and CardDAV server: finds its collections, lists changes, and fetches, writes
 * and deletes items. Every call blocks in request(), which runs a local event loop, follows
 * redirects itself and bounds time and size. propfind() and report() add the multistatus check and
 * parsing, and the public operations build on them. Failures return false and leave their reason
 * in m_error, which the next request clears. Addresses named by the server pass through resolve(),
 * which accepts only those on m_origin; discovery may move m_origin, so it shapes all later calls.
 */
#include "sync/davclient.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QXmlStreamWriter>

using namespace DavXml;

namespace {

int defaultPort(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1StringView("https") ? 443 : 80);
}

// A request body in the DAV namespaces, written so that nothing given can break out of it.
class Body
{
public:
    // Opens the document and its root element. The prefixes are declared before the root is
    // started so that they land on it and serve the whole body.
    explicit Body(const char *ns, const char *root)
    {
        m_xml.writeStartDocument();
        m_xml.writeNamespace(QLatin1StringView(kDav), QStringLiteral("D"));
        m_xml.writeNamespace(QLatin1StringView(kCalDav), QStringLiteral("C"));
        m_xml.writeNamespace(QLatin1StringView(kCardDav), QStringLiteral("CR"));
        m_xml.writeNamespace(QLatin1StringView(kCalendarServer), QStringLiteral("CS"));
        m_xml.writeStartElement(QLatin1StringView(ns), QLatin1StringView(root));
    }
    // Returns the body itself so that calls can be chained; the element stays open, and what
    // follows nests in it, until close() or done().
    Body &open(const char *ns, const char *name)
    {
        m_xml.writeStartElement(QLatin1StringView(ns), QLatin1StringView(name));
        return *this;
    }
    Body &close()
    {
        m_xml.writeEndElement();
        return *this;
    }
    Body &empty(const char *ns, const char *name)
    {
        m_xml.writeEmptyElement(QLatin1StringView(ns), QLatin1StringView(name));
        return *this;
    }
    Body &text(const char *ns, const char *name, const QString &value)
    {
        m_xml.writeTextElement(QLatin1StringView(ns), QLatin1StringView(name), value);
        return *this;
    }
    // Must directly follow open() or empty(): the writer adds attributes only to the element it
    // has just started.
    Body &attribute(const char *name, const QString &value)
    {
        m_xml.writeAttribute(QLatin1StringView(name), value);
        return *this;
    }
    QByteArray done()
    {
        // Ends every element still open, so callers need close() only where a sibling follows.
        m_xml.writeEndDocument();
        return m_data;
    }

private:
    // Declared before the writer, which holds a pointer to it: members are built in this order and
    // destroyed in reverse.
    QByteArray m_data;
    QXmlStreamWriter m_xml{&m_data};
};

// A server's words shown to the user: one short line of printable text.
QString shown(const QByteArray &raw)
{
    // Cut before decoding, so a huge reason phrase costs no more than 120 bytes of work.
    QString s = QString::fromUtf8(raw.left(120));
    for (QChar &c : s)
        if (!c.isPrint())
            c = u' ';
    return s.trimmed();
}

// The one spelling of an item's address used as a key. Listed entries, removed items and the set
// of requested items all go through it, so they can be compared as text.
QString path(const QUrl &url)
{
    return davHref(url);
}

// Lets "/cal" and "/cal/" count as the same collection, since servers may name it either way.
QString asFolder(QString p)
{
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}

// The digest of 32 bytes becomes pairs of upper-case hex digits joined by colons, "AB:CD:...". A
// pinned fingerprint must have the colons too, because the comparison ignores only letter case and
// outer spaces.
QByteArray fingerprint(const QSslCertificate &cert)
{
    return cert.digest(QCryptographicHash::Sha256).toHex(':').toUpper();
}

}

DavClient::DavClient(const DavAccount &account, QObject *parent)
    : QObject(parent), m_account(account), m_nam(std::make_unique<QNetworkAccessManager>())
{
    // Scheme, host and port of the account's server; sameOrigin() measures addresses against it
    // until discovery follows a redirect elsewhere.
    m_origin = QUrl(account.server.scheme() + QStringLiteral("://") + account.server.authority());
    // Each request is given the account's name and password once: a second ask means they
    // were refused, and the reply ends with 401 rather than asking again and again.
    connect(m_nam.get(), &QNetworkAccessManager::authenticationRequired, this,
            [this](QNetworkReply *reply, QAuthenticator *auth) {
                // Returning with the authenticator untouched makes Qt give up on the request. The
                // mark sits on the reply, so the next request starts with a fresh attempt.
                if (m_account.user.isEmpty() || reply->property("qmAsked").toBool())
                    return;
                reply->setProperty("qmAsked", true);
                auth->setUser(m_account.user);
                auth->setPassword(m_account.password);
            });
}

DavClient::~DavClient() = default;

// Compares scheme, host without regard to case, and effective port. The path plays no part.
bool DavClient::sameOrigin(const QUrl &url) const
{
    return url.scheme() == m_origin.scheme() && url.host().compare(m_origin.host(), Qt::CaseInsensitive) == 0
        && defaultPort(url) == defaultPort(m_origin);
}

// Turns an href from a server's answer into a full address, relative ones against base. An empty
// URL means refused, so callers must test isValid() before using the result.
QUrl DavClient::resolve(const QUrl &base, const QString &href) const
{
    if (href.isEmpty() || href.size() > 4096)
        return {};
    // Strict mode rejects malformed text instead of repairing it into some other address.
    const QUrl rel(href, QUrl::StrictMode);
    if (!rel.isValid())
        return {};
    QUrl abs = base.resolved(rel);
    // A fragment is never sent to the server, and keeping it would make one item look like two.
    abs.setFragment({});
    // An address carrying its own user name or password is refused as well, even on the right
    // host.
    if (!abs.isValid() || !sameOrigin(abs) || !abs.userInfo().isEmpty())
        return {};
    return abs;
}

// A depth 1 listing and a sync report can name the collection itself among its members; this tells
// it apart.
bool DavClient::isCollection(const QUrl &collection, const QUrl &item) const
{
    return asFolder(path(collection)) == asFolder(path(item));
}

// Always returns false, so callers can write "return fail(...)". With a reply that has a status,
// the text gains a tail such as " (HTTP 404 Not Found)"; without one the status is 0.
bool DavClient::fail(DavError::Kind kind, const QString &text, const Reply *reply)
{
    m_error.kind = kind;
    m_error.status = reply ? reply->status : 0;
    m_error.text = text;
    if (reply && reply->status)
        m_error.text += QStringLiteral(" (HTTP %1 %2)").arg(reply->status).arg(shown(reply->reason));
    return false;
}

// Maps a final status to an error kind. The kinds steer other methods: changes() falls back to a
// listing on Server, and discover() stops on Auth.
bool DavClient::failStatus(const Reply &r)
{
    switch (r.status) {
    case 401:
        return fail(DavError::Auth,
                    tr("Сервер не принял имя пользователя или пароль: проверьте их в настройках синхронизации."), &r);
    // Comes from the If-Match and If-None-Match conditions that put() and remove() send.
    case 412: return fail(DavError::Conflict, tr("Запись изменена на сервере после последней синхронизации."), &r);
    case 404:
        return fail(DavError::NotFound,
                    tr("На сервере нет адреса %1: проверьте адрес сервера.").arg(r.url.toDisplayString()), &r);
    case 403: return fail(DavError::Server, tr("Сервер запретил это действие для этой учётной записи."), &r);
    case 507: return fail(DavError::Server, tr("На сервере не хватает места."), &r);
    default: return fail(DavError::Server, tr("Сервер ответил ошибкой."), &r);
    }
}

// Sends one request and waits for its final answer. True means only that an answer arrived, even a
// 404 or 500, so callers must check out->status; false means m_error is set. A redirect repeats
// the same verb, headers and body at the new address. With followOrigin a redirect may change
// m_origin, and whole allows more time for answers that list everything.
bool DavClient::request(const QByteArray &verb, QUrl url, const QList<QPair<QByteArray, QByteArray>> &headers,
                        const QByteArray &body, Reply *out, bool followOrigin, bool whole)
{
    // Computed in 64 bits and capped at a quarter of INT_MAX, because the deadline below
    // multiplies it by 4 in an int.
    const int timeoutMs
        = whole ? int(qMin<qint64>(qint64(m_timeoutMs) * kWholeTimeoutFactor, INT_MAX / 4)) : m_timeoutMs;
    m_error = {};
    *out = {};
    // Six rounds are the first request and up to five redirects.
    for (int hop = 0; hop < 6; ++hop) {
        if (m_cancel && m_cancel->load())
            return fail(DavError::Timeout, tr("Сервер %1 не ответил вовремя: проверьте соединение.").arg(url.host()));
        // Tested on every round, since url may have been replaced by a redirect target, and before
        // anything is sent.
        if (!sameOrigin(url))
            return fail(DavError::Insecure,
                        tr("Адрес %1 не на сервере синхронизации: запрос не отправлен.").arg(url.toDisplayString()));
        QNetworkRequest req(url);
        // Qt must not follow redirects by itself, or their targets would skip the origin and
        // scheme checks in this loop.
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        req.setTransferTimeout(timeoutMs);
        req.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Quillmere/" QM_VERSION));
        if (!body.isEmpty())
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/xml; charset=utf-8"));
        // Set after the default content type, so a caller's own Content-Type replaces it; put()
        // relies on this.
        for (const auto &[name, value] : headers)
            req.setRawHeader(name, value);

        QNetworkReply *reply = m_nam->sendCustomRequest(req, verb, body);
        QByteArray data;
        bool tooLarge = false, timedOut = false;
        QByteArray refused;
        QEventLoop loop;
        // Moves arrived bytes into data and aborts once the answer is over m_maxBytes. It runs on
        // headers, on each arrival and once after the end.
        auto guard = [&] {
            if (tooLarge)
                return;
            const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            // The announced length stops a large answer before its body is read; a missing header
            // counts as 0, so the running total must be checked too. With a bound of 10 MB, 9 MB
            // stored and 2 MB waiting end the request.
            if (announced > m_maxBytes || data.size() + reply->bytesAvailable() > m_maxBytes) {
                // Set before abort(), whose signals can call guard again at once.
                tooLarge = true;
                reply->abort();
                return;
            }
            data += reply->readAll();
        };
        // The loop is the context object of these connections, so they end with it and no lambda
        // outlives the locals it captures.
        connect(reply, &QNetworkReply::metaDataChanged, &loop, guard);
        connect(reply, &QNetworkReply::readyRead, &loop, guard);
        connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError> &errors) {
            QSslCertificate cert = reply->sslConfiguration().peerCertificate();
            // The handshake may fail before the configuration holds the peer's certificate; the
            // first error can still carry it.
            if (cert.isNull() && !errors.isEmpty())
                cert = errors.first().certificate();
            const QByteArray fp = fingerprint(cert);
            // Certificate errors are ignored only when the presented certificate has the pinned
            // fingerprint. In the other case the fingerprint is kept, so that the user can compare
            // it and accept it.
            if (!m_account.pinnedFingerprint.isEmpty() && !cert.isNull()
                && fp.compare(m_account.pinnedFingerprint.trimmed(), Qt::CaseInsensitive) == 0)
                reply->ignoreSslErrors(errors);
            else
                refused = fp;
        });
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The transfer timeout ends a silent server; this ends one that trickles forever.
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            reply->abort();
        });
        // Covers the whole exchange: a transfer timeout of 30 seconds gives two minutes here.
        deadline.start(timeoutMs * 4);
        QTimer watch;
        if (m_cancel) {
            // Looks at the cancel flag every 50 ms while the loop runs. A cancelled request ends
            // as timed out, so callers see the same Timeout kind.
            connect(&watch, &QTimer::timeout, &loop, [&] {
                if (m_cancel->load()) {
                    timedOut = true;
                    reply->abort();
                }
            });
            watch.start(50);
        }
        // If the reply has already finished, its signal will not come again and the loop would
        // never quit.
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        // Collects what arrived with the end of the reply and was not announced by readyRead.
        if (!tooLarge && !timedOut && reply->error() == QNetworkReply::NoError)
            guard();
        // Frees the reply on every way out of this round, including the continue after a redirect.
        // It is deleted later, as Qt asks for replies, not at once.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owner(reply,
                                                                        [](QNetworkReply *r) { r->deleteLater(); });

        out->url = url;
        // Stays 0 when no HTTP answer came, as when the connection or the handshake failed.
        out->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out->reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        // Tested ahead of the timeout because guard's abort() also ends in OperationCanceledError,
        // and the size is the real cause.
        if (tooLarge)
            return fail(DavError::TooLarge,
                        tr("Ответ сервера больше %1 МБ: синхронизация прервана.").arg(m_maxBytes / (1024 * 1024)));
        if (!refused.isEmpty()) {
            fail(DavError::Tls,
                 tr("Сертификат сервера %1 не заверен. Если это ваш сервер, сверьте его отпечаток "
                    "SHA-256 и примите его: %2")
                     .arg(url.host(), QString::fromLatin1(refused)));
            // Set after fail(), which does not fill it.
            m_error.fingerprint = refused;
            return false;
        }
        if (timedOut || reply->error() == QNetworkReply::TimeoutError
            || reply->error() == QNetworkReply::OperationCanceledError)
            return fail(DavError::Timeout, tr("Сервер %1 не ответил вовремя: проверьте соединение.").arg(url.host()));
        // From here on there is an HTTP answer; Qt's own error for a status such as 404 is left to
        // the caller.
        if (out->status == 0)
            return fail(DavError::Network,
                        tr("Не удалось связаться с сервером %1: %2.").arg(url.host(), reply->errorString()));

        // A 3xx answer without a Location can't be followed and goes back as the final one.
        if (out->status >= 300 && out->status < 400 && reply->hasRawHeader("Location")) {
            const QUrl target = url.resolved(QUrl(QString::fromUtf8(reply->rawHeader("Location").left(4096))));
            // A request that began on https may not leave it, with or without followOrigin.
            if (!target.isValid() || (url.scheme() == QLatin1StringView("https") && target.scheme() != url.scheme()))
                return fail(DavError::Insecure,
                            tr("Сервер перенаправил запрос с защищённого соединения на незащищённое: запрос не "
                               "отправлен."),
                            out);
            if (followOrigin && !sameOrigin(target)) {
                // Only the first look at a server may move to the address it names for itself.
                if (target.scheme() != QLatin1StringView("https") && target.scheme() != QLatin1StringView("http"))
                    return fail(DavError::Insecure, tr("Сервер перенаправил запрос по неизвестному адресу."), out);
                // From now on every address is checked against the new origin, including the next
                // round of this loop. Without followOrigin a foreign target reaches that check
                // unchanged and is refused there.
                m_origin = QUrl(target.scheme() + QStringLiteral("://") + target.authority());
            }
            url = target;
            continue;
        }
        // Only a final answer fills the body and the ETag; a redirect's own page is dropped.
        out->body = data;
        out->etag = reply->rawHeader("ETag").left(1024);
        return true;
    }
    return fail(DavError::BadResponse, tr("Сервер перенаправляет запрос слишком много раз."), out);
}

bool DavClient::parse(const Reply &reply, Multistatus *ms)
{
    QString why;
    if (!parseMultistatus(reply.body, ms, &why))
        return fail(DavError::BadResponse, tr("Ответ сервера не принят: %1.").arg(why), &reply);
    return true;
}

// Fetches properties of url at depth 0, or of its direct members too at depth 1. *at receives the
// address that answered after redirects, and relative hrefs in the answer must be resolved against
// it.
bool DavClient::propfind(const QUrl &url, int depth, const QByteArray &body, Multistatus *ms, QUrl *at,
                         bool followOrigin, bool whole)
{
    Reply r;
    if (!request("PROPFIND", url, {{"Depth", QByteArray::number(depth)}}, body, &r, followOrigin, whole))
        return false;
    // Only 207 carries a multistatus. Another 2xx, such as 200 with a web page, means the address
    // doesn't speak WebDAV.
    if (r.status != 207)
        return r.status / 100 == 2 ? fail(DavError::BadResponse, tr("Сервер не понимает запросов WebDAV."), &r)
                                   : failStatus(r);
    if (at)
        *at = r.url;
    return parse(r, ms);
}

// Like propfind(), but redirects must stay on the origin, and a token the server no longer accepts
// gets its own error kind.
bool DavClient::report(const QUrl &url, int depth, const QByteArray &body, Multistatus *ms, bool whole)
{
    Reply r;
    if (!request("REPORT", url, {{"Depth", QByteArray::number(depth)}}, body, &r, false, whole))
        return false;
    if (r.status != 207) {
        // The condition's name is searched for in the raw body, since an error answer is not a
        // multistatus. changes() starts afresh on this kind.
        if ((r.status == 403 || r.status == 409 || r.status == 400) && r.body.contains("valid-sync-token"))
            return fail(DavError::InvalidToken, tr("Сервер больше не знает, что уже было получено."), &r);
        return r.status / 100 == 2 ? fail(DavError::BadResponse, tr("Сервер не понимает запросов WebDAV."), &r)
                                   : failStatus(r);
    }
    return parse(r, ms);
}

// Asks url who the signed-in user is. The first response with an address decides: if that address
// can't be accepted, the search ends with Insecure and later responses are not tried.
bool DavClient::findPrincipal(const QUrl &url, bool followOrigin, QUrl *principal)
{
    Multistatus ms;
    QUrl at;
    const QByteArray body = Body(kDav, "propfind").open(kDav, "prop").empty(kDav, "current-user-principal").done();
    if (!propfind(url, 0, body, &ms, &at, followOrigin))
        return false;
    for (const Response &r : ms.responses)
        if (const Prop *p = r.prop(kDav, "current-user-principal"); p && !p->hrefs.isEmpty()) {
            *principal = resolve(at, p->hrefs.first());
            if (principal->isValid())
                return true;
            return fail(DavError::Insecure, tr("Сервер назвал адрес учётной записи вне себя."));
        }
    return fail(DavError::BadResponse, tr("Сервер не назвал адрес учётной записи (current-user-principal)."));
}

// Finds the user's principal, then the homes for calendars and address books, then the collections
// inside them. One home is enough, but an error while listing either home fails the whole
// discovery.
bool DavClient::discover(DavDiscovery *out)
{
    *out = {};
    const QUrl start = m_account.server;
    QUrl wellKnown = start;
    wellKnown.setPath(QStringLiteral("/.well-known/caldav"));
    // A bare server address is looked up where the service says it lives; a full one is
    // asked first, as the user gave it.
    const bool bare = start.path().isEmpty() || start.path() == QLatin1StringView("/");
    QUrl principal;
    // Both attempts may follow the server to another origin; the requests after them may not.
    if (!findPrincipal(bare ? wellKnown : start, true, &principal)) {
        // For these kinds the other address would meet the same refusal or silence, so it is not
        // tried.
        if (m_error.kind == DavError::Auth || m_error.kind == DavError::Tls || m_error.kind == DavError::Network
            || m_error.kind == DavError::Timeout)
            return false;
        // If both attempts fail, the error of the address tried first is the one reported.
        const DavError first = m_error;
        if (!findPrincipal(bare ? start : wellKnown, true, &principal)) {
            m_error = first;
            return false;
        }
    }
    out->principal = principal;

    const QByteArray body = Body(kDav, "propfind")
                                .open(kDav, "prop")
                                .empty(kCalDav, "calendar-home-set")
                                .empty(kCardDav, "addressbook-home-set")
                                .done();
    Multistatus ms;
    QUrl at;
    if (!propfind(principal, 0, body, &ms, &at))
        return false;
    // resolve() leaves a home empty when its address is refused, which then counts as not named.
    for (const Response &r : ms.responses) {
        if (const Prop *p = r.prop(kCalDav, "calendar-home-set"); p && !p->hrefs.isEmpty())
            out->calendarHome = resolve(at, p->hrefs.first());
        if (const Prop *p = r.prop(kCardDav, "addressbook-home-set"); p && !p->hrefs.isEmpty())
            out->addressBookHome = resolve(at, p->hrefs.first());
    }
    if (out->addressBookHome.isEmpty()) {
        // Address books may live under a principal of their own service.
        QUrl cardWellKnown = start;
        cardWellKnown.setPath(QStringLiteral("/.well-known/carddav"));
        QUrl cardPrincipal;
        Multistatus cms;
        // Uses its own multistatus but overwrites at, so the hrefs below resolve against the card
        // principal's address.
        if (findPrincipal(cardWellKnown, false, &cardPrincipal) && propfind(cardPrincipal, 0, body, &cms, &at))
            for (const Response &r : cms.responses)
                if (const Prop *p = r.prop(kCardDav, "addressbook-home-set"); p && !p->hrefs.isEmpty())
                    out->addressBookHome = resolve(at, p->hrefs.first());
        // This lookup is optional, so its failure must not stay behind as the result of the
        // discovery.
        m_error = {};
    }
    if (out->calendarHome.isEmpty() && out->addressBookHome.isEmpty())
        return fail(DavError::BadResponse, tr("Сервер не назвал ни одного места для календарей и адресных книг."));

    // One home can serve both kinds; it is then listed only once.
    QList<QUrl> homes;
    for (const QUrl &home : {out->calendarHome, out->addressBookHome})
        if (home.isValid() && !homes.contains(home))
            homes.append(home);
    for (const QUrl &home : homes) {
        QList<DavCollection> found;
        if (!listCollections(home, &found))
            return false;
        for (const DavCollection &c : found) {
            // Homes may overlap, and a collection found through both is kept once, by its address.
            const bool known = std::any_of(out->collections.cbegin(), out->collections.cend(),
                                           [&](const DavCollection &k) { return k.url == c.url; });
            if (!known)
                out->collections.append(c);
        }
    }
    return true;
}

// Lists the calendars and address books directly inside home. Other folders are passed over, and
// missing optional properties leave their fields at their defaults.
bool DavClient::listCollections(const QUrl &home, QList<DavCollection> *out)
{
    out->clear();
    const QByteArray body = Body(kDav, "propfind")
                                .open(kDav, "prop")
                                .empty(kDav, "resourcetype")
                                .empty(kDav, "displayname")
                                .empty(kCalendarServer, "getctag")
                                .empty(kDav, "sync-token")
                                .empty(kCalDav, "supported-calendar-component-set")
                                .done();
    Multistatus ms;
    QUrl at;
    if (!propfind(home, 1, body, &ms, &at))
        return false;
    for (const Response &r : ms.responses) {
        const QUrl url = resolve(at, r.href);
        const Prop *type = r.prop(kDav, "resourcetype");
        // A depth 1 answer includes home itself, which is not one of its own members.
        if (!url.isValid() || !type || isCollection(home, url))
            continue;
        DavCollection c;
        // Child elements are named by namespace, a space and the local name, as in "DAV:
        // collection".
        if (type->children.contains(QLatin1StringView(kCalDav) + QStringLiteral(" calendar")))
            c.kind = DavCollection::Calendar;
        else if (type->children.contains(QLatin1StringView(kCardDav) + QStringLiteral(" addressbook")))
            c.kind = DavCollection::AddressBook;
        else
            continue;
        c.url = url;
        if (const Prop *p = r.prop(kDav, "displayname"))
            c.displayName = p->text.trimmed().left(256);
        if (const Prop *p = r.prop(kCalendarServer, "getctag"))
            c.ctag = p->text.trimmed().toUtf8();
        // An empty token here makes changes() use a plain listing for this collection.
        if (const Prop *p = r.prop(kDav, "sync-token"))
            c.syncToken = p->text.trimmed().toUtf8();
        if (const Prop *p = r.prop(kCalDav, "supported-calendar-component-set"))
            c.components = p->compNames;
        out->append(c);
    }
    return true;
}

// Creates a calendar at url, an address the caller chooses. An empty component list leaves that
// property out, so the server decides what the calendar accepts.
bool DavClient::makeCalendar(const QUrl &url, const QString &displayName, const QStringList &components)
{
    Body body(kCalDav, "mkcalendar");
    body.open(kDav, "set").open(kDav, "prop").text(kDav, "displayname", displayName);
    if (!components.isEmpty()) {
        body.open(kCalDav, "supported-calendar-component-set");
        for (const QString &c : components)
            body.empty(kCalDav, "comp").attribute("name", c);
        body.close();
    }
    Reply r;
    if (!request("MKCALENDAR", url, {}, body.done(), &r))
        return false;
    // Only 201 counts as created; another 2xx ends as a Server error through failStatus().
    return r.status == 201 || failStatus(r);
}

bool DavClient::makeAddressBook(const QUrl &url, const QString &displayName)
{
    // The body makes this an extended MKCOL: resourcetype names both collection and addressbook.
    // It is closed before displayname, which must stand beside it in prop.
    const QByteArray body = Body(kDav, "mkcol")
                                .open(kDav, "set")
                                .open(kDav, "prop")
                                .open(kDav, "resourcetype")
                                .empty(kDav, "collection")
                                .empty(kCardDav, "addressbook")
                                .close()
                                .text(kDav, "displayname", displayName)
                                .done();
    Reply r;
    if (!request("MKCOL", url, {}, body, &r))
        return false;
    return r.status == 201 || failStatus(r);
}

// Gathers the changes since token, or every item when token is empty. Use *out only after true: a
// failure in a later part can leave an intermediate token there without the entries that belong to
// it.
bool DavClient::syncCollection(const QUrl &collection, const QByteArray &token, DavChanges *out)
{
    *out = {};
    // A server may answer in parts: the collection itself marked 507 says more follows the
    // token it gave. Later parts win over earlier ones for the same item.
    QHash<QString, QByteArray> entries;
    // An href is in entries or in removed, not both: an item changed in one part and answered 404
    // in the next ends up only as removed.
    QSet<QString> removed;
    QByteArray asked = token;
    for (int part = 0;; ++part) {
        // Bounds a server that keeps sending new tokens with its 507 mark.
        if (part >= 10000)
            return fail(DavError::BadResponse, tr("Сервер отдаёт изменения без конца."));
        const QByteArray body = Body(kDav, "sync-collection")
                                    .text(kDav, "sync-token", QString::fromUtf8(asked))
                                    .text(kDav, "sync-level", QStringLiteral("1"))
                                    .open(kDav, "prop")
                                    .empty(kDav, "getetag")
                                    .done();
        Multistatus ms;
        // A report from no token lists everything, so it gets the longer time limit.
        if (!report(collection, 0, body, &ms, asked.isEmpty()))
            return false;
        bool truncated = false;
        for (const Response &r : ms.responses) {
            const QUrl url = resolve(collection, r.href);
            // One foreign address fails the whole report; skipping it would lose a change while
            // the new token claims it was received.
            if (!url.isValid())
                return fail(DavError::Insecure, tr("Сервер назвал адрес записи вне себя."));
            if (isCollection(collection, url)) {
                truncated = truncated || r.status == 507;
                continue;
            }
            const QString href = path(url);
            if (r.status == 404) {
                entries.remove(href);
                removed.insert(href);
            } else if (const Prop *etag = r.prop(kDav, "getetag")) {
                removed.remove(href);
                entries.insert(href, etag->text.trimmed().toUtf8());
            }
        }
        const QByteArray next = ms.syncToken.trimmed().toUtf8();
        // Without a new token the next sync would have nothing to continue from.
        if (next.isEmpty())
            return fail(DavError::BadResponse, tr("Сервер не назвал новую метку синхронизации."));
        out->token = next;
        // A token that has not moved would bring the same part again, so the loop ends on it.
        if (!truncated || next == asked)
            break;
        asked = next;
    }
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        out->entries.append({it.key(), it.value()});
    out->removed = QStringList(removed.cbegin(), removed.cend());
    out->complete = token.isEmpty(); // a report from no token names every item
    return true;
}

// Lists every item with its ETag for servers without sync reports. There is no token and no
// removed list: since the result is complete, an item that is absent from entries is gone.
bool DavClient::listEntries(const QUrl &collection, DavChanges *out)
{
    *out = {};
    const QByteArray body
        = Body(kDav, "propfind").open(kDav, "prop").empty(kDav, "getetag").empty(kDav, "resourcetype").done();
    Multistatus ms;
    QUrl at;
    if (!propfind(collection, 1, body, &ms, &at, false, true))
        return false;
    for (const Response &r : ms.responses) {
        const QUrl url = resolve(at, r.href);
        if (!url.isValid())
            return fail(DavError::Insecure, tr("Сервер назвал адрес записи вне себя."));
        const Prop *type = r.prop(kDav, "resourcetype");
        // Subfolders have ETags on some servers, so they are skipped by type and not by a missing
        // ETag.
        if (isCollection(collection, url) || (type && type->children.contains(QStringLiteral("DAV: collection"))))
            continue;
        if (const Prop *etag = r.prop(kDav, "getetag"))
            out->entries.append({path(url), etag->text.trimmed().toUtf8()});
    }
    out->complete = true;
    return true;
}

// Picks the cheapest way the server supports. A sync report comes first where the collection has a
// token, and listEntries() serves the rest. The caller must look at out->complete to know whether
// missing items mean deletions.
bool DavClient::changes(const DavCollection &collection, const QByteArray &token, DavChanges *out)
{
    if (collection.syncToken.isEmpty())
        return listEntries(collection.url, out);
    if (syncCollection(collection.url, token, out))
        return true;
    // The old token is dropped and everything is read again, which makes the result complete.
    if (m_error.kind == DavError::InvalidToken)
        return syncCollection(collection.url, {}, out);
    // Some servers show a sync token yet refuse the report. Only a first sync falls back here;
    // with a token in hand the error is passed on.
    if (m_error.kind == DavError::Server && token.isEmpty())
        return listEntries(collection.url, out);
    return false;
}

// Fetches the items at hrefs part by part and gives each part to the callback. Parts already
// handed over stay delivered if a later one fails, and a part can be empty when none of its items
// exist any more.
bool DavClient::multigetEach(const DavCollection &collection, const QStringList &hrefs,
                             const std::function<void(QList<DavItem> &part)> &each)
{
    const bool calendar = collection.kind == DavCollection::Calendar;
    const char *ns = calendar ? kCalDav : kCardDav;
    // In parts, so that no one answer grows past the bound on a large first sync: as many items
    // as the ones so far say make about kPartBytes, so that a part of cards with photos holds
    // no more memory than one of short records (the answer is held three times while read).
    constexpr qsizetype kFirstPart = 20, kLeastPart = 5, kMostPart = 100;
    constexpr qint64 kPartBytes = 2 * 1024 * 1024;
    qint64 seenBytes = 0, seenItems = 0;
    qsizetype part = kFirstPart;
    for (qsizetype from = 0; from < hrefs.size(); from += part) {
        // Divides kPartBytes by the average size so far. After 20 items of 10 MB in all the result
        // is 4, raised to 5; after 20 items of 400 KB in all it is 102, lowered to 100. The size
        // changes only here, before it is used, so that from += part steps over exactly the items
        // just requested.
        if (seenItems > 0)
            part
                = qsizetype(qBound<qint64>(kLeastPart, kPartBytes * seenItems / qMax<qint64>(1, seenBytes), kMostPart));
        Body body(ns, calendar ? "calendar-multiget" : "addressbook-multiget");
        body.open(kDav, "prop").empty(kDav, "getetag").empty(ns, calendar ? "calendar-data" : "address-data").close();
        QSet<QString> asked;
        for (const QString &h : hrefs.mid(from, part)) {
            const QUrl url = resolve(collection.url, h);
            // Stored hrefs are checked like the server's own, before any of this part is sent.
            if (!url.isValid())
                return fail(DavError::Insecure,
                            tr("Адрес %1 не на сервере синхронизации: запрос не отправлен.").arg(h));
            body.text(kDav, "href", path(url));
            // Answers are matched against these, so an item nobody requested is not passed on.
            asked.insert(path(url));
        }
        Multistatus ms;
        if (!report(collection.url, 1, body.done(), &ms))
            return false;
        QList<DavItem> items;
        for (const Response &r : ms.responses) {
            const QUrl url = resolve(collection.url, r.href);
            if (!url.isValid())
                return fail(DavError::Insecure, tr("Сервер назвал адрес записи вне себя."));
            const Prop *etag = r.prop(kDav, "getetag");
            const Prop *data = r.prop(ns, calendar ? "calendar-data" : "address-data");
            if (!asked.contains(path(url)) || !etag || !data)
                continue; // gone since it was listed, or not asked for
            items.append({path(url), etag->text.trimmed().toUtf8(), data->text.toUtf8()});
            // Counts item data only, not the XML around it, so the next part's answer can be
            // somewhat larger than kPartBytes.
            seenBytes += items.last().data.size();
            ++seenItems;
        }
        // Frees the parsed answer before the callback works on its copy of the data.
        ms = {};
        each(items);
    }
    return true;
}

// Writes one item under a condition, so another client's change is not overwritten: with ifMatch
// the server's version must still be that one, and without it the item must not exist yet. A
// failed condition comes back as Conflict. *etag is empty when the server sends none, and the new
// version is then unknown.
bool DavClient::put(const QUrl &item, const QByteArray &data, const QByteArray &contentType, const QByteArray &ifMatch,
                    QByteArray *etag)
{
    Reply r;
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", contentType}};
    if (ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch));
    if (!request("PUT", item, headers, data, &r))
        return false;
    if (r.status / 100 != 2)
        return failStatus(r);
    if (etag)
        *etag = r.etag;
    return true;
}

// Deletes an item. With ifMatch a version changed on the server is kept and Conflict is reported;
// with an empty one the item is deleted whatever its version.
bool DavClient::remove(const QUrl &item, const QByteArray &ifMatch)
{
    Reply r;
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch));
    if (!request("DELETE", item, headers, {}, &r))
        return false;
    // Gone already is what was asked for.
    return r.status / 100 == 2 || r.status == 404 || failStatus(r);
}

// The module's one entry: the program resolves it when the first sync begins.
extern "C" Q_DECL_EXPORT DavTransport *qm_dav_open(const DavAccount &account)
{
    // Created without a parent, so the caller has to delete it.
    return new DavClient(account);
}
