#pragma once
#include <QByteArray>
#include <QIODevice>

#include <vector>

// Joins PDF documents into one, page after page, written out as each one is added: the
// objects of each are renumbered after those before, and their pages hung on one page tree.
// Made for the documents our PDF writer makes (one cross-reference table, no object
// streams, no incremental updates); the first one's document information is kept.
class PdfJoin
{
public:
    explicit PdfJoin(QIODevice *out) : m_out(out) { }
    // False when the document cannot be read as such or the writing failed.
    bool add(const QByteArray &pdf);
    // The page tree, the cross references and the trailer; false when the writing failed.
    bool finish();
    int pages() const { return int(m_pages.size()); }

private:
    bool write(const QByteArray &bytes);
    bool write(const char *data, qsizetype size);

    QIODevice *m_out;
    qint64 m_pos = 0;
    bool m_failed = false;
    std::vector<qint64> m_offsets{0, 0, 0, 0}; // by object number; 1 to 3 are written last
    std::vector<int> m_pages;
    QByteArray m_info;
};
