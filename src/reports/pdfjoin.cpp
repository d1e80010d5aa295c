/*
 * Merges finished PDF documents into one output by copying their objects instead of interpreting
 * their pages. add() locates a document's objects through its cross-reference table, gives them
 * numbers not used before and rewrites only their references. Numbers 1 to 3 are reserved for the
 * joined information, catalogue and page tree, which finish() writes last, once the list of pages
 * is complete. Both rely on the running count of bytes written and on the table of offsets, whose
 * size is also the next free number. Call add() for each document, then finish() once; a failed
 * write makes the later calls return false.
 */
#include "reports/pdfjoin.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {
bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}
bool isRegular(char c)
{
    return !isWhite(c) && !std::strchr("()<>[]{}/%", c);
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives n when nothing but white space is left, so callers compare the result with n before they
// read there.
qsizetype skipWhite(const char *s, qsizetype i, qsizetype n)
{
    while (i < n && isWhite(s[i]))
        ++i;
    return i;
}

// Copies an object's text with each indirect reference "n g R" renumbered by `map`, strings
// copied as they are, up to and with the keyword "stream" (a stream's data is not looked
// at). Gives the position it stopped at; -1 when a reference is to no object of the map.
qsizetype renumber(const char *s, qsizetype n, const std::vector<int> &map, QByteArray &out)
{
    qsizetype i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '(') {
            qsizetype j = i + 1;
            for (int depth = 1; j < n && depth > 0; ++j) {
                // The byte after a backslash is skipped, so an escaped bracket does not change the
                // depth.
                if (s[j] == '\\')
                    ++j;
                else if (s[j] == '(')
                    ++depth;
                else if (s[j] == ')')
                    --depth;
            }
            // A backslash as the very last byte carries j to n + 1; the copy must not read past
            // the text.
            j = std::min(j, n);
            out.append(s + i, j - i);
            i = j;
            continue;
        }
        // Tested before the single "<": taken for a hexadecimal string, a dictionary would be
        // copied up to its first ">" with the references in it left unchanged.
        if (c == '<' && i + 1 < n && s[i + 1] == '<') {
            out.append("<<");
            i += 2;
            continue;
        }
        if (c == '<') {
            qsizetype j = i + 1;
            while (j < n && s[j] != '>')
                ++j;
            j = std::min(j + 1, n);
            out.append(s + i, j - i);
            i = j;
            continue;
        }
        if (!isRegular(c)) {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype end = i;
        bool digits = true;
        while (end < n && isRegular(s[end])) {
            digits = digits && isDigit(s[end]);
            ++end;
        }
        // Ends the scan before the binary data, where bytes could look like references by chance;
        // add() copies the rest as it is.
        if (end - i == 6 && std::memcmp(s + i, "stream", 6) == 0) {
            out.append("stream");
            return end;
        }
        // With map[12] = 7, "12 0 R" becomes "7 0 R". In "0 0 612 792" no R follows the second
        // number, so only the first "0" is copied and the scan goes on from there. The byte after
        // R must not be a regular one, or a longer word beginning with R would pass for a
        // reference.
        if (digits) {
            // "n g R": the object number, its generation, R.
            qsizetype g = skipWhite(s, end, n);
            qsizetype gEnd = g;
            while (gEnd < n && isDigit(s[gEnd]))
                ++gEnd;
            const qsizetype r = skipWhite(s, gEnd, n);
            if (gEnd > g && r > gEnd && gEnd - g < 6 && r < n && s[r] == 'R' && (r + 1 == n || !isRegular(s[r + 1]))
                && (gEnd == n || !isRegular(s[gEnd]))) {
                bool ok = false;
                const qlonglong old = QByteArray(s + i, end - i).toLongLong(&ok);
                // Zero in the map stands for an object that is not carried over; a reference to it
                // would point nowhere in the joined file.
                if (!ok || old < 0 || old >= qlonglong(map.size()) || map[size_t(old)] <= 0)
                    return -1;
                out.append(QByteArray::number(map[size_t(old)]));
                out.append(' ');
                out.append(s + g, gEnd - g);
                out.append(" R");
                i = r + 1;
                continue;
            }
        }
        out.append(s + i, end - i);
        i = end;
    }
    return n;
}

// The number of an indirect reference after `key` in `text` ("/Root 2 0 R"), or -1.
int refAfter(const QByteArray &text, const char *key)
{
    // Anchored at the start, so the reference must follow the key directly; a value of another
    // type gives -1.
    static const QRegularExpression ref(QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+R"));
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return -1;
    const QRegularExpressionMatch m = ref.match(QString::fromLatin1(text.mid(at + qstrlen(key), 40)));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The stretch of the source document one object takes: from its offset in the table to the next
// object's offset, or to the table itself for the last.
struct Object {
    qint64 offset = 0, end = 0;
    int number = 0;
};
}

bool PdfJoin::write(const char *data, qsizetype size)
{
    if (m_failed)
        return false;
    // A short write counts as a failure too. m_pos moves on only after a full write, because the
    // offsets in the final table are taken from it.
    if (m_out->write(data, size) != size) {
        m_failed = true;
        return false;
    }
    m_pos += size;
    return true;
}

bool PdfJoin::write(const QByteArray &bytes)
{
    return write(bytes.constData(), bytes.size());
}

bool PdfJoin::add(const QByteArray &pdf)
{
    if (m_failed)
        return false;
    const char *s = pdf.constData();
    // The cross-reference table: where each object of the document begins.
    const qsizetype sx = pdf.lastIndexOf("startxref");
    if (sx < 0)
        return false;
    bool ok = false;
    const qint64 xref = pdf.mid(sx + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    // The number must lead to a classic table beginning with "xref"; a document with a
    // cross-reference stream there is refused.
    if (!ok || xref <= 0 || xref >= pdf.size() || !pdf.mid(xref).startsWith("xref"))
        return false;
    qsizetype at = pdf.indexOf('\n', xref) + 1;
    std::vector<Object> objects;
    for (;;) {
        const qsizetype eol = pdf.indexOf('\n', at);
        if (eol < 0)
            return false;
        const QList<QByteArray> head = pdf.mid(at, eol - at).trimmed().split(' ');
        if (head.size() != 2)
            break; // the trailer
        const int first = head[0].toInt(), count = head[1].toInt();
        at = eol + 1;
        // An entry is 20 bytes long, as in "0000000123 00000 n " and its line end: ten digits of
        // offset, five of generation, and the type letter at index 17. Free entries ("f") are
        // passed over.
        for (int k = 0; k < count; ++k, at += 20) {
            if (at + 18 > pdf.size())
                return false;
            if (s[at + 17] == 'n')
                objects.push_back({pdf.mid(at, 10).toLongLong(), 0, first + k});
        }
    }
    const QByteArray trailer = pdf.mid(at, sx - at);
    const int root = refAfter(trailer, "/Root"), info = refAfter(trailer, "/Info");
    // The table runs by object number, but an object's end is known only from its neighbour in the
    // file, hence the order by offset. Two entries with one offset give an empty stretch and are
    // refused below.
    std::sort(objects.begin(), objects.end(), [](const Object &a, const Object &b) { return a.offset < b.offset; });
    if (objects.empty() || root < 0)
        return false;
    int top = 0;
    for (size_t k = 0; k < objects.size(); ++k) {
        objects[k].end = k + 1 < objects.size() ? objects[k + 1].offset : xref;
        if (objects[k].offset <= 0 || objects[k].end > xref || objects[k].end <= objects[k].offset)
            return false;
        top = std::max(top, objects[k].number);
    }
    // The text after "obj" up to the object's end, "endobj" included; empty for an unknown number,
    // so a missing reference (-1) ends in the /Kids check below.
    auto body = [&](int number) {
        for (const Object &o : objects)
            if (o.number == number) {
                const qsizetype b = pdf.indexOf("obj", o.offset) + 3;
                return pdf.mid(b, o.end - b);
            }
        return QByteArray();
    };
    const int pagesObj = refAfter(body(root), "/Pages");
    const QByteArray tree = body(pagesObj);
    const qsizetype kids = tree.indexOf("/Kids");
    if (pagesObj < 0 || kids < 0)
        return false;
    const qsizetype open = tree.indexOf('[', kids), close = tree.indexOf(']', kids);
    if (open < 0 || close < open)
        return false;
    QList<int> pages;
    static const QRegularExpression kid(QStringLiteral("(\\d+)\\s+\\d+\\s+R"));
    for (const QRegularExpressionMatch &m : kid.globalMatch(QString::fromLatin1(tree.mid(open, close - open))))
        pages << m.captured(1).toInt();

    // The objects are numbered after those written before; the document's own catalogue,
    // page tree and information give way to the joined document's.
    std::vector<int> map(size_t(top) + 1, 0);
    std::vector<bool> present(size_t(top) + 1, false);
    for (const Object &o : objects)
        present[size_t(o.number)] = true;
    // The first document starts at 4. If it has objects 1 to 6 and three of them give way, the
    // others get 4, 5 and 6, and the next document starts at 7.
    int next = int(m_offsets.size());
    for (int n = 1; n <= top; ++n)
        if (present[size_t(n)] && n != root && n != info && n != pagesObj)
            map[size_t(n)] = next++;
    // The pages' /Parent references thus lead to the joined page tree; the old tree object itself
    // is skipped when the objects are copied.
    map[size_t(pagesObj)] = 3;
    for (int p : pages) {
        if (p <= 0 || p > top || map[size_t(p)] <= 3)
            return false;
        m_pages.push_back(map[size_t(p)]);
    }
    // Size 4 means that no document has been written yet, so this must be asked before the resize
    // below. Only the first document brings the file header and the information.
    if (m_offsets.size() == 4) {
        if (!write(s, objects.front().offset)) // the header
            return false;
        if (info > 0) {
            m_info = body(info);
            m_info.chop(m_info.size() - m_info.lastIndexOf("endobj"));
        }
    }
    m_offsets.resize(size_t(next), 0);
    QByteArray text;
    for (const Object &o : objects) {
        const int to = map[size_t(o.number)];
        if (o.number == root || o.number == info || o.number == pagesObj || to <= 0)
            continue;
        const qsizetype b = pdf.indexOf("obj", o.offset);
        if (b < 0 || b >= o.end)
            return false;
        text = QByteArray::number(to) + " 0 obj";
        const qsizetype stop = renumber(s + b + 3, o.end - b - 3, map, text);
        if (stop < 0)
            return false;
        // Taken before the write, while m_pos is still where the object begins.
        m_offsets[size_t(to)] = m_pos;
        if (!write(text) || !write(s + b + 3 + stop, o.end - b - 3 - stop))
            return false;
    }
    return true;
}

bool PdfJoin::finish()
{
    if (m_failed || m_offsets.size() == 4)
        return false;
    // The results of the single writes are not looked at: a failure sets m_failed, and the last
    // write then returns false.
    m_offsets[1] = m_pos;
    write("1 0 obj" + (m_info.isEmpty() ? QByteArray("\n<<\n>>\n") : m_info) + "endobj\n");
    m_offsets[2] = m_pos;
    write("2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n>>\nendobj\n");
    m_offsets[3] = m_pos;
    QByteArray tree = "3 0 obj\n<<\n/Type /Pages\n/Kids \n[\n";
    for (int p : m_pages)
        tree += QByteArray::number(p) + " 0 R\n";
    tree += "]\n/Count " + QByteArray::number(qsizetype(m_pages.size()))
        + "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";
    write(tree);
    const qint64 xref = m_pos;
    // The table starts with the free entry for object 0. The zero padding and the space before the
    // line end keep each entry at the 20 bytes that readers count on.
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n";
    for (size_t n = 1; n < m_offsets.size(); ++n)
        table += QByteArray::number(m_offsets[n]).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<<\n/Size " + QByteArray::number(qsizetype(m_offsets.size()))
        + " \n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" + QByteArray::number(xref) + " \n%%EOF\n";
    return write(table);
}
