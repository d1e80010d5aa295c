#include "ui/linedelegate.h"
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QtMath>

namespace {
// Enough for every cell of a few screens of rows; past it the cache starts again.
constexpr qsizetype kMaxLines = 4096;
constexpr QChar kEllipsis(0x2026);

// Styles whose item of an empty text, without a check box or icon, is its panel alone; a
// style sheet's item may change the colours, so it draws the whole item.
bool panelOnly(const QStyle *style)
{
    if (style->inherits("QStyleSheetStyle"))
        return false;
    const QString name = style->name();
    return name.compare(u"fusion", Qt::CaseInsensitive) == 0 || name.compare(u"windows", Qt::CaseInsensitive) == 0;
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}
}

LineDelegate::LineDelegate(QObject *parent) : QStyledItemDelegate(parent), m_metrics(QFont()) { m_advances.fill(-1); }

void LineDelegate::useFont(const QFont &font) const
{
    if (m_hasFont && font == m_font)
        return;
    m_hasFont = true;
    m_font = font;
    m_metrics = QFontMetrics(font);
    m_advances.fill(-1);
    m_lines.clear();
}

int LineDelegate::advance(QChar c) const
{
    if (c.isSurrogate()) // counted as nothing: the cut below only ever comes later for it
        return 0;
    const char16_t u = c.unicode();
    if (u >= m_advances.size())
        return m_metrics.horizontalAdvance(c);
    if (m_advances[u] < 0)
        m_advances[u] = qint16(qBound(0, m_metrics.horizontalAdvance(c), 0x7FFF));
    return m_advances[u];
}

QString LineDelegate::elide(const QString &line, int width, Qt::TextElideMode mode, bool more) const
{
    if (mode == Qt::ElideNone)
        return line;
    // A first line with more after it ends in "…" even where it fits.
    const QString shown = more ? line + kEllipsis : line;
    if (mode == Qt::ElideRight) {
        // Only the letters up to a little past the cell's edge can be shown: measuring the
        // rest of a long note would cost more than the whole row.
        const int enough = width + 4 * m_metrics.maxWidth();
        int sum = 0;
        qsizetype i = 0;
        while (i < shown.size() && sum <= enough)
            sum += advance(shown.at(i++));
        if (i < shown.size()) {
            while (i < shown.size() && (shown.at(i).isLowSurrogate() || shown.at(i).isMark()))
                ++i;
            const QString cut = shown.left(i);
            const QString e = m_metrics.elidedText(cut, Qt::ElideRight, width);
            if (e != cut) // it was wide enough to be elided where the whole would be
                return e;
        }
    }
    return m_metrics.elidedText(shown, mode, width);
}

QString LineDelegate::shownText(const QString &text, const QFont &font, int width, Qt::TextElideMode mode) const
{
    useFont(font);
    qsizetype end = 0;
    while (end < text.size() && !isLineBreak(text.at(end)))
        ++end;
    // Even a bare line break after the first line counts as more, as the style shows it.
    return elide(text.left(end), width, mode, end < text.size());
}

void LineDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if ((opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
        || (opt.state & QStyle::State_Editing)) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    const QString text = opt.text;
    opt.text.clear();
    const QWidget *w = opt.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    // Background, selection and row colour: the style draws them as ever; its focus frame
    // goes over the text, as the style would lay it.
    const bool focus = opt.state & QStyle::State_HasFocus;
    opt.state &= ~QStyle::State_HasFocus;
    if (style != m_style) {
        m_style = style;
        m_panelOnly = panelOnly(style);
    }
    if (m_panelOnly)
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, w);
    else
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
    drawLine(p, opt, text, style);
    if (focus) {
        opt.state |= QStyle::State_HasFocus;
        QStyleOptionFocusRect f;
        f.QStyleOption::operator=(opt);
        f.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, w);
        f.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        f.backgroundColor = opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &f, p, w);
    }
}

void LineDelegate::drawLine(QPainter *p, const QStyleOptionViewItem &opt, const QString &text, QStyle *style) const
{
    if (text.isEmpty())
        return;
    const QWidget *w = opt.widget;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(margin, 0, -margin, 0);
    if (r.width() <= 0)
        return;
    useFont(opt.font);
    const Key key{text, r.width(), int(opt.textElideMode)};
    auto it = m_lines.constFind(key);
    if (it == m_lines.constEnd()) {
        if (m_lines.size() >= kMaxLines)
            m_lines.clear();
        QStaticText line(shownText(text, opt.font, r.width(), opt.textElideMode));
        line.setTextFormat(Qt::PlainText);
        QTextOption o;
        o.setTextDirection(opt.direction); // the grid's direction, as the style lays it out
        line.setTextOption(o);
        line.prepare(QTransform(), opt.font);
        it = m_lines.insert(key, line);
    }
    const QSizeF size = it->size();
    // Where the style puts a line: on a whole pixel row, across as its layout aligns it.
    const int y = QStyle::alignedRect(opt.direction, opt.displayAlignment, QSize(qCeil(size.width()), qCeil(size.height())), r).y();
    const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    qreal x = r.x();
    if (align & Qt::AlignRight)
        x += r.width() - size.width();
    else if (align & Qt::AlignHCenter)
        x += (r.width() - size.width()) / 2;

    QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active))
        cg = QPalette::Inactive;
    p->save();
    p->setFont(opt.font);
    p->setPen(opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    if (size.width() > r.width() + 1 || size.height() > opt.rect.height())
        p->setClipRect(opt.rect, Qt::IntersectClip);
    p->drawStaticText(QPointF(x, y), *it);
    p->restore();
}
