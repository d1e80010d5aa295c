/*
 * Parses a WebDAV multistatus answer into Response and Prop records in one forward pass, without
 * building a tree. parseMultistatus() clears the output and runs a Reader, whose read methods nest
 * as the elements do: multistatus, response, propstat, prop, value. They share one cursor, one
 * depth counter and one text target, so a method that returns true must have consumed its element
 * through the end tag. Malformed XML, a document type or an exceeded limit stops the read with a
 * reason, and the responses read before it stay in the output.
 */
#include "sync/davxml.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace DavXml {

// Gives the first match in document order. With `okOnly`, a property from a 404 propstat is passed
// over, since 404 / 100 is 4, and so is one without a status (0). The pointer leads into `props`
// and holds only while that list is unchanged.
const Prop *Response::prop(const char *ns, const char *name, bool okOnly) const
{
    for (const Prop &p : props)
        if (p.name == QLatin1StringView(name) && p.ns == QLatin1StringView(ns) && (!okOnly || p.status / 100 == 2))
            return &p;
    return nullptr;
}

int statusCode(QStringView line)
{
    // "HTTP/1.1 200 OK": the three digits after the first space.
    const qsizetype sp = line.indexOf(u' ');
    // The three digits must fit after the space: in "HTTP/1.1 200" the space is at 8 and the 12
    // characters just suffice, while "HTTP/1.1 20" has 11 and gives 0.
    if (sp < 0 || line.size() < sp + 4)
        return 0;
    bool ok = false;
    const int code = line.mid(sp + 1, 3).toInt(&ok);
    return ok && code >= 100 && code <= 599 ? code : 0;
}

namespace {

// Good for one run only: the cursor and the depth are never reset.
class Reader
{
public:
    Reader(const QByteArray &xml, const Limits &limits) : m_xml(xml), m_limits(limits) { }

    bool run(Multistatus *out, QString *why)
    {
        // The read methods may return false without a reason, for broken XML or an unexpected
        // structure; the general text is filled in here. An empty m_why is what counts as success
        // below, so a failure must not leave here without one.
        if (!readMultistatus(out) && m_why.isEmpty())
            m_why = m_xml.hasError() ? QCoreApplication::translate("DavXml", "ответ сервера не читается как XML: %1")
                                           .arg(m_xml.errorString().left(200))
                                     : QCoreApplication::translate("DavXml", "ответ сервера не похож на ответ WebDAV");
        if (why)
            *why = m_why;
        return m_why.isEmpty();
    }

private:
    bool is(const char *ns, const char *name) const
    {
        return m_xml.name() == QLatin1StringView(name) && m_xml.namespaceUri() == QLatin1StringView(ns);
    }

    // The next start or end element; false at the end or on anything refused.
    bool next()
    {
        while (!m_xml.atEnd()) {
            const auto t = m_xml.readNext();
            // Stopping at the document type means no entity it declares is ever expanded. Built-in
            // ones such as &amp; arrive as ordinary characters.
            if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) {
                m_why = QCoreApplication::translate(
                    "DavXml", "ответ сервера объявляет тип документа, такие ответы не принимаются");
                return false;
            }
            if (t == QXmlStreamReader::StartElement) {
                if (++m_depth > m_limits.maxDepth) {
                    m_why = QCoreApplication::translate("DavXml", "ответ сервера вложен слишком глубоко");
                    return false;
                }
                return true;
            }
            if (t == QXmlStreamReader::EndElement) {
                // The depth drops before the caller sees the end tag. A method entered at depth 3
                // finds 2 at its own end, which is why they all test `m_depth < depth`.
                --m_depth;
                return true;
            }
            if (t == QXmlStreamReader::Characters && m_text) {
                // The text of one element may come in several pieces, so the limit is held against
                // the sum, before the piece is appended.
                if (m_text->size() + m_xml.text().size() > m_textLimit) {
                    m_why = QCoreApplication::translate("DavXml", "значение в ответе сервера слишком длинное");
                    return false;
                }
                m_text->append(m_xml.text());
            }
        }
        return false;
    }

    // Skips the element just started, its text going to `text` when given.
    bool skip(QString *text = nullptr, qsizetype limit = 0)
    {
        // Text of nested elements is collected too. The target is cleared on the way out, so a
        // caller that was collecting text of its own must set it again.
        const int depth = m_depth;
        m_text = text;
        m_textLimit = limit;
        while (next()) {
            if (m_depth < depth) {
                m_text = nullptr;
                return true;
            }
        }
        m_text = nullptr;
        return false;
    }

    bool readMultistatus(Multistatus *out)
    {
        if (!next() || !m_xml.isStartElement() || !is(kDav, "multistatus"))
            return false;
        while (next()) {
            // Children are consumed whole by the branches below, so an end tag seen here is that
            // of the multistatus itself.
            if (m_xml.isEndElement())
                return m_depth == 0 && finish();
            if (is(kDav, "response")) {
                if (out->responses.size() >= m_limits.maxResponses) {
                    m_why = QCoreApplication::translate("DavXml", "в ответе сервера слишком много записей");
                    return false;
                }
                Response r;
                if (!readResponse(&r))
                    return false;
                out->responses.append(std::move(r));
            } else if (is(kDav, "sync-token")) {
                if (!skip(&out->syncToken, m_limits.maxValue))
                    return false;
            } else if (!skip()) {
                return false;
            }
        }
        return false;
    }

    // Nothing may follow the document's element but comments and space.
    bool finish()
    {
        while (!m_xml.atEnd()) {
            const auto t = m_xml.readNext();
            if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::DTD)
                return false;
        }
        return !m_xml.hasError();
    }

    bool readResponse(Response *r)
    {
        const int depth = m_depth;
        while (next()) {
            if (m_xml.isEndElement()) {
                // A response without an address is of no use to a caller and fails the whole
                // parse, under the general message of run().
                if (m_depth < depth)
                    return !r->href.isEmpty();
                continue;
            }
            if (is(kDav, "href")) {
                if (!r->href.isEmpty()) { // one href per answer is all this client asks for
                    m_why = QCoreApplication::translate("DavXml",
                                                        "ответ сервера называет несколько адресов в одной записи");
                    return false;
                }
                if (!skip(&r->href, 4096))
                    return false;
                r->href = r->href.trimmed();
            } else if (is(kDav, "status")) {
                QString line;
                if (!skip(&line, 200))
                    return false;
                r->status = statusCode(line.trimmed());
            } else if (is(kDav, "propstat")) {
                if (!readPropstat(r))
                    return false;
            } else if (!skip()) {
                return false;
            }
        }
        return false;
    }

    // The status may stand before or after the properties it applies to, so it is kept aside and
    // written to them at the end tag. Without a status line they get 0.
    bool readPropstat(Response *r)
    {
        const int depth = m_depth;
        // Marks where this propstat's properties begin: if an earlier one left 2 and this one adds
        // 3, only indexes 2 to 4 get its status.
        const qsizetype first = r->props.size();
        int status = 0;
        while (next()) {
            if (m_xml.isEndElement()) {
                if (m_depth < depth) {
                    for (qsizetype i = first; i < r->props.size(); ++i)
                        r->props[i].status = status;
                    return true;
                }
                continue;
            }
            if (is(kDav, "prop")) {
                if (!readProp(r))
                    return false;
            } else if (is(kDav, "status")) {
                QString line;
                if (!skip(&line, 200))
                    return false;
                status = statusCode(line.trimmed());
            } else if (!skip()) {
                return false;
            }
        }
        return false;
    }

    bool readProp(Response *r)
    {
        const int depth = m_depth;
        while (next()) {
            if (m_xml.isEndElement()) {
                if (m_depth < depth)
                    return true;
                continue;
            }
            // The list belongs to the response, so the 64 are shared by all its propstat elements.
            if (r->props.size() >= 64) {
                m_why = QCoreApplication::translate("DavXml", "в ответе сервера слишком много свойств");
                return false;
            }
            Prop p;
            p.ns = m_xml.namespaceUri().toString();
            p.name = m_xml.name().toString();
            // Only these two properties carry whole calendar or contact items, so they alone get
            // the larger limit meant for data.
            const bool data = (p.ns == QLatin1StringView(kCalDav) && p.name == QLatin1StringView("calendar-data"))
                || (p.ns == QLatin1StringView(kCardDav) && p.name == QLatin1StringView("address-data"));
            if (!readValue(&p, data ? m_limits.maxData : m_limits.maxValue))
                return false;
            r->props.append(std::move(p));
        }
        return false;
    }

    // A property's own text, the hrefs and the elements right inside it.
    bool readValue(Prop *p, qsizetype limit)
    {
        const int depth = m_depth;
        m_text = &p->text;
        m_textLimit = limit;
        // Unlike the other loops, this one walks into nested elements instead of skipping them, so
        // end tags from deeper levels pass through here, and nested text other than that of an
        // href joins the property's text.
        while (next()) {
            if (m_xml.isEndElement()) {
                if (m_depth < depth) {
                    m_text = nullptr;
                    return true;
                }
                continue;
            }
            if (p->children.size() >= 64) {
                m_why = QCoreApplication::translate("DavXml", "в ответе сервера слишком много значений");
                return false;
            }
            // Only direct children are named: for a property at depth 5, an element at 6 is
            // recorded and one at 7 is not. An entry is the namespace, a space and the name, as in
            // "DAV: collection".
            if (m_depth == depth + 1) {
                p->children.append(m_xml.namespaceUri().toString() + u' ' + m_xml.name().toString());
                if (is(kCalDav, "comp"))
                    p->compNames.append(m_xml.attributes().value(QStringLiteral("name")).left(64).toString());
            }
            if (is(kDav, "href")) {
                QString href;
                // skip() redirects the text target and then clears it. Without saving and
                // restoring it, the property's text after an href would be lost, and the address
                // itself is kept out of that text.
                QString *outer = m_text;
                const qsizetype outerLimit = m_textLimit;
                if (!skip(&href, 4096))
                    return false;
                m_text = outer;
                m_textLimit = outerLimit;
                p->hrefs.append(href.trimmed());
            }
        }
        m_text = nullptr;
        return false;
    }

    QXmlStreamReader m_xml;
    // A reference, not a copy: the caller's limits must live as long as the reader.
    const Limits &m_limits;
    QString m_why;
    // Where next() puts character data; while it is null, text is dropped.
    QString *m_text = nullptr;
    qsizetype m_textLimit = 0;
    int m_depth = 0;
};

}

// The output is emptied first, so nothing from an earlier parse remains even when this one fails.
// On false, do not take the responses in it for the full answer.
bool parseMultistatus(const QByteArray &xml, Multistatus *out, QString *why, const Limits &limits)
{
    *out = {};
    return Reader(xml, limits).run(out, why);
}
}
