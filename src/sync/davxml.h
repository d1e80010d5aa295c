#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The answers of a WebDAV server (207 Multi-Status) as plain values. Everything in them came
// from the network: the reader refuses document types (so no entity is ever expanded), bounds
// the depth, the number of answers and every value's length, and fails rather than guess.
namespace DavXml {

inline constexpr const char *kDav = "DAV:";
inline constexpr const char *kCalDav = "urn:ietf:params:xml:ns:caldav";
inline constexpr const char *kCardDav = "urn:ietf:params:xml:ns:carddav";
inline constexpr const char *kCalendarServer = "http://calendarserver.org/ns/";

struct Limits {
    qsizetype maxResponses = 200000;
    qsizetype maxValue = 64 * 1024;      // a property's text
    qsizetype maxData = 8 * 1024 * 1024; // an item's calendar or address data
    int maxDepth = 40;
};

// One property of one answer.
struct Prop {
    QString ns, name;
    int status = 0;        // of its propstat (200, 404, ...)
    QString text;          // its own text (the data of an item, a token, a display name)
    QStringList hrefs;     // the DAV:href elements inside it
    QStringList children;  // "namespace name" of the elements directly inside (resource types)
    QStringList compNames; // name="..." of CalDAV comp elements (component sets)
};

struct Response {
    QString href;
    int status = 0; // the answer's own status when it has one (404 for a removed item)
    QList<Prop> props;
    const Prop *prop(const char *ns, const char *name, bool okOnly = true) const;
};

struct Multistatus {
    QList<Response> responses;
    QString syncToken; // the collection's new token after a sync-collection report
};

// False with a reason (in Russian, for the user) when the document is not one to trust.
bool parseMultistatus(const QByteArray &xml, Multistatus *out, QString *why, const Limits &limits = {});
// "HTTP/1.1 404 Not Found" -> 404; 0 when not such.
int statusCode(QStringView statusLine);
}
