#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPointer>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <array>

// The cell painter of every page's grid. A cell shows one line: its text's first line,
// elided to the cell, drawn from a cache of laid-out lines. The general delegate lays out
// the whole text of every cell on every repaint, and over a long notebook that was most of
// what a search keystroke cost. The background, the selection, the focus frame and the
// row colours stay the style's; cells with a check box or an icon, cells being edited and
// every editor stay the general delegate's.
class LineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LineDelegate(QObject *parent = nullptr);
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // What a cell of that width shows of the text in that font: the first line, elided
    // with "…" where it does not fit or where more lines follow.
    QString shownText(const QString &text, const QFont &font, int width, Qt::TextElideMode mode = Qt::ElideRight) const;

private:
    struct Key {
        QString text;
        int width;
        int mode;
        bool operator==(const Key &o) const { return width == o.width && mode == o.mode && text == o.text; }
    };
    friend size_t qHash(const Key &k, size_t seed) { return qHashMulti(seed, k.text, k.width, k.mode); }

    void drawLine(QPainter *p, const QStyleOptionViewItem &opt, const QString &text, QStyle *style) const;
    void useFont(const QFont &font) const;
    int advance(QChar c) const;
    QString elide(const QString &line, int width, Qt::TextElideMode mode, bool more) const;

    mutable QPointer<QStyle> m_style; // a style replaced by a skin is never taken for its successor
    mutable bool m_panelOnly = false;
    mutable bool m_hasFont = false;
    mutable QFont m_font;
    mutable QFontMetrics m_metrics;
    mutable std::array<qint16, 0x500> m_advances; // Latin and Cyrillic letters, measured once
    mutable QHash<Key, QStaticText> m_lines;
};
