#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>

#include <array>

// The cell painter of every page's grid. A cell shows one line: its text's first line,
// elided to the cell, drawn from a cache of laid-out lines. The general delegate lays out
// the whole text of every cell on every repaint, and over a long notebook that was most of
// what a search keystroke cost. The background, the selection, the focus frame and the
// row colours stay the style's; cells with a check box or an icon, cells being edited and
// every editor stay the general delegate's. Under the plain styles (Fusion, Windows) an
// ordinary cell's panel is filled here as they fill it, from the view's option and the
// cell's roles read once, with the text area asked of the style once per cell size.
class LineDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LineDelegate(QObject *parent = nullptr);
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // What a cell of that width shows of the text in that font: the first line, elided
    // with "…" where it does not fit or where more lines follow.
    QString shownText(const QString &text, const QFont &font, int width, Qt::TextElideMode mode = Qt::ElideRight) const;

    // The text colour as shown on a row's colour: kept where it reads well enough (a contrast
    // of 3 to 1), else moved towards white or black, whichever the row's colour is further
    // from, until it does. A dark skin's light text stays readable on a light row colour.
    static QColor readable(const QColor &text, const QColor &background);

private:
    struct Key {
        QString text;
        int width;
        int mode;
        bool operator==(const Key &o) const { return width == o.width && mode == o.mode && text == o.text; }
    };
    friend size_t qHash(const Key &k, size_t seed) { return qHashMulti(seed, k.text, k.width, k.mode); }

    struct RectKey {
        QSize size;
        int features, align, direction, decoration;
        bool decorationSelected;
        bool operator==(const RectKey &o) const
        {
            return size == o.size && features == o.features && align == o.align && direction == o.direction
                && decoration == o.decoration && decorationSelected == o.decorationSelected;
        }
    };
    friend size_t qHash(const RectKey &k, size_t seed)
    {
        return qHashMulti(seed, k.size.width(), k.size.height(), k.features, k.align, k.direction, k.decoration,
                          k.decorationSelected);
    }
    // One cell's line: where and how it is drawn.
    struct Line {
        QRect cell, textRect;
        const QFont &font;
        Qt::LayoutDirection direction;
        Qt::Alignment align;
        Qt::TextElideMode elide;
        QColor colour;
    };

    void paintPlain(QPainter *p, const QStyleOptionViewItem &option, const QModelRoleData *roles, QStyle *style) const;
    void paintStyled(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index, QStyle *style) const;
    QRect textRect(const QStyleOptionViewItem &option, QStyleOptionViewItem::ViewItemFeatures features,
                   Qt::Alignment align, QStyle *style) const;
    void drawLine(QPainter *p, const Line &line, const QString &text) const;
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
    mutable QHash<RectKey, QRect> m_textRects; // a cell's text area by its size and layout
};

// The kit's grid view. Qt draws a grid line pixel by pixel, a separate fill for each
// pixel, and over a screen of rows that cost as much as the row texts; here each line is
// one filled rectangle over the same pixels. Lines are solid (the grid style stays
// Qt::NoPen so that the view itself draws none); spans are not used.
class LineGrid : public QTableView
{
    Q_OBJECT
public:
    explicit LineGrid(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void drawGridLines(QPainter &p, const QRegion &region) const;
};

// The grid's vertical scroll bar. Over a long table a step of a few rows moves the slider
// by less than a pixel; the bar repaints only when its picture can change (the slider's
// place, an end reached), not on every step.
class LineScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit LineScrollBar(Qt::Orientation o, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // What decides the bar's picture beside its size and style: the slider's place, an end reached.
    QPair<QRect, int> shown() const;
    bool paintOverGroove(const QStyleOptionSlider &opt);
    QPair<QRect, int> m_painted{QRect(), -1}; // as last painted
    // The bar without its slider, for its size, state and palette, where the slider painted
    // over it gives the bar's own picture; the slider alone is painted over it.
    QImage m_groove;
    QString m_grooveKey;
};
