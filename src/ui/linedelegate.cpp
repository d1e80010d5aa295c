#include "ui/linedelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextOption>
#include <QtMath>

#include <cmath>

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

LineDelegate::LineDelegate(QObject *parent) : QStyledItemDelegate(parent), m_metrics(QFont())
{
    m_advances.fill(-1);
}

void LineDelegate::useFont(const QFont &font) const
{
    if (m_hasFont && font == m_font)
        return;
    m_hasFont = true;
    m_font = font;
    m_metrics = QFontMetrics(font);
    m_advances.fill(-1);
    m_lines.clear();
    m_textRects.clear();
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

namespace {
double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
}

QColor LineDelegate::readable(const QColor &text, const QColor &background)
{
    constexpr double kEnough = 3.0;
    if (!text.isValid() || !background.isValid() || contrast(text, background) >= kEnough)
        return text;
    const QColor towards
        = contrast(Qt::white, background) >= contrast(Qt::black, background) ? QColor(Qt::white) : QColor(Qt::black);
    // The hue stays as long as it can: mixed in steps, white or black only at the end.
    for (int step = 1; step <= 10; ++step) {
        const double t = step / 10.0;
        const QColor mixed = QColor::fromRgbF(float(text.redF() + (towards.redF() - text.redF()) * t),
                                              float(text.greenF() + (towards.greenF() - text.greenF()) * t),
                                              float(text.blueF() + (towards.blueF() - text.blueF()) * t));
        if (contrast(mixed, background) >= kEnough)
            return mixed;
    }
    return towards;
}

void LineDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *w = option.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    if (style != m_style) {
        m_style = style;
        m_panelOnly = panelOnly(style);
        m_textRects.clear();
    }
    // The usual cell of a plain style: its roles read once and drawn straight from the view's
    // own option, where the general way copies the option and its palette for every cell.
    if (m_panelOnly && !(option.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        && !(option.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))) {
        QModelRoleData roles[] = {QModelRoleData(Qt::DisplayRole),    QModelRoleData(Qt::TextAlignmentRole),
                                  QModelRoleData(Qt::ForegroundRole), QModelRoleData(Qt::BackgroundRole),
                                  QModelRoleData(Qt::FontRole),       QModelRoleData(Qt::CheckStateRole),
                                  QModelRoleData(Qt::DecorationRole)};
        index.multiData(roles);
        auto given = [](const QVariant &v) { return v.isValid() && !v.isNull(); };
        if (!given(roles[4].data()) && !given(roles[5].data()) && !given(roles[6].data())) {
            paintPlain(p, option, roles, style);
            return;
        }
    }
    paintStyled(p, option, index, style);
}

void LineDelegate::paintPlain(QPainter *p, const QStyleOptionViewItem &option, const QModelRoleData *roles,
                              QStyle *style) const
{
    // What the general painter makes of the roles (its initStyleOption), kept apart from the option.
    const QVariant &display = roles[0].data();
    const QVariant &alignment = roles[1].data();
    const QVariant &foreground = roles[2].data();
    const bool hasDisplay = display.isValid() && !display.isNull();
    const QString text = hasDisplay ? displayText(display, option.locale) : QString();
    const Qt::Alignment align
        = alignment.isValid() && !alignment.isNull() ? Qt::Alignment(alignment.toInt()) : option.displayAlignment;
    const QBrush background = qvariant_cast<QBrush>(roles[3].data());
    const auto features
        = option.features | (hasDisplay ? QStyleOptionViewItem::HasDisplay : QStyleOptionViewItem::None);
    const QWidget *w = option.widget;
    const bool selected = option.state & QStyle::State_Selected;

    // The item's panel as the plain styles draw it.
    QPalette::ColorGroup cg
        = (w ? w->isEnabled() : bool(option.state & QStyle::State_Enabled)) ? QPalette::Normal : QPalette::Disabled;
    if (cg == QPalette::Normal && !(option.state & QStyle::State_Active))
        cg = QPalette::Inactive;
    const QRect textRect = this->textRect(option, features, align, style);
    if (selected && style->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &option, w)) {
        p->fillRect(option.rect, option.palette.brush(cg, QPalette::Highlight));
    } else if (background.style() != Qt::NoBrush) {
        const QPointF origin = p->brushOrigin();
        p->setBrushOrigin(option.rect.topLeft());
        p->fillRect(option.rect, background);
        p->setBrushOrigin(origin);
    }
    if (selected)
        p->fillRect(textRect, option.palette.brush(cg, QPalette::Highlight));

    QPalette::ColorGroup textCg = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (textCg == QPalette::Normal && !(option.state & QStyle::State_Active))
        textCg = QPalette::Inactive;
    QColor colour;
    if (selected)
        colour = option.palette.color(textCg, QPalette::HighlightedText);
    else if (foreground.canConvert<QBrush>())
        colour = qvariant_cast<QBrush>(foreground).color();
    else
        colour = option.palette.color(textCg, QPalette::Text);
    if (!selected && textCg != QPalette::Disabled) // greyed text is meant to read less
        colour = readable(
            colour, background.style() != Qt::NoBrush ? background.color() : option.palette.color(cg, QPalette::Base));
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    drawLine(p,
             {option.rect, textRect.adjusted(margin, 0, -margin, 0), option.font, option.direction, align,
              option.textElideMode, colour},
             text);
}

QRect LineDelegate::textRect(const QStyleOptionViewItem &option, QStyleOptionViewItem::ViewItemFeatures features,
                             Qt::Alignment align, QStyle *style) const
{
    // The style places the text of an empty cell the same way in every cell of a size: asked
    // once per size, not once per cell.
    useFont(option.font);
    const RectKey key{
        option.rect.size(),           int(features), int(align), int(option.direction), int(option.decorationPosition),
        option.showDecorationSelected};
    auto it = m_textRects.constFind(key);
    if (it == m_textRects.constEnd()) {
        if (m_textRects.size() >= 256)
            m_textRects.clear();
        QStyleOptionViewItem opt = option;
        opt.rect = QRect(QPoint(0, 0), option.rect.size());
        opt.features = features;
        opt.displayAlignment = align;
        opt.text.clear();
        opt.state &= ~QStyle::State_HasFocus;
        it = m_textRects.insert(key, style->subElementRect(QStyle::SE_ItemViewItemText, &opt, option.widget));
    }
    return it->translated(option.rect.topLeft());
}

void LineDelegate::paintStyled(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index,
                               QStyle *style) const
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
    // Background, selection and row colour: the style draws them as ever; its focus frame
    // goes over the text, as the style would lay it.
    const bool focus = opt.state & QStyle::State_HasFocus;
    opt.state &= ~QStyle::State_HasFocus;
    if (m_panelOnly)
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, w);
    else
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
    QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active))
        cg = QPalette::Inactive;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(margin, 0, -margin, 0);
    const bool selected = opt.state & QStyle::State_Selected;
    QColor colour = opt.palette.color(cg, selected ? QPalette::HighlightedText : QPalette::Text);
    if (!selected && cg != QPalette::Disabled)
        colour = readable(colour,
                          opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush.color()
                                                                     : opt.palette.color(cg, QPalette::Base));
    drawLine(p, {opt.rect, r, opt.font, opt.direction, opt.displayAlignment, opt.textElideMode, colour}, text);
    if (focus) {
        opt.state |= QStyle::State_HasFocus;
        QStyleOptionFocusRect f;
        f.QStyleOption::operator=(opt);
        f.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, w);
        f.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup fcg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        f.backgroundColor
            = opt.palette.color(fcg, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &f, p, w);
    }
}

void LineDelegate::drawLine(QPainter *p, const Line &l, const QString &text) const
{
    if (text.isEmpty())
        return;
    const QRect &r = l.textRect;
    if (r.width() <= 0)
        return;
    useFont(l.font);
    const Key key{text, r.width(), int(l.elide)};
    auto it = m_lines.constFind(key);
    if (it == m_lines.constEnd()) {
        if (m_lines.size() >= kMaxLines)
            m_lines.clear();
        QStaticText line(shownText(text, l.font, r.width(), l.elide));
        line.setTextFormat(Qt::PlainText);
        QTextOption o;
        o.setTextDirection(l.direction); // the grid's direction, as the style lays it out
        line.setTextOption(o);
        line.prepare(QTransform(), l.font);
        it = m_lines.insert(key, line);
    }
    const QSizeF size = it->size();
    // Where the style puts a line: on a whole pixel row, across as its layout aligns it.
    const int y = QStyle::alignedRect(l.direction, l.align, QSize(qCeil(size.width()), qCeil(size.height())), r).y();
    const Qt::Alignment align = QStyle::visualAlignment(l.direction, l.align);
    qreal x = r.x();
    if (align & Qt::AlignRight)
        x += r.width() - size.width();
    else if (align & Qt::AlignHCenter)
        x += (r.width() - size.width()) / 2;

    p->save();
    p->setFont(l.font);
    p->setPen(l.colour);
    if (size.width() > r.width() + 1 || size.height() > l.cell.height())
        p->setClipRect(l.cell, Qt::IntersectClip);
    p->drawStaticText(QPointF(x, y), *it);
    p->restore();
}

LineGrid::LineGrid(QWidget *parent) : QTableView(parent)
{
    setGridStyle(Qt::NoPen);
    auto *bar = new LineScrollBar(Qt::Vertical, this);
    setVerticalScrollBar(bar);
    // The view's own links to its bar, which a new bar does not get.
    connect(bar, &QScrollBar::actionTriggered, this, &LineGrid::verticalScrollbarAction);
    connect(bar, &QScrollBar::valueChanged, this, &LineGrid::verticalScrollbarValueChanged);
}

void LineGrid::paintEvent(QPaintEvent *e)
{
    QTableView::paintEvent(e);
    if (!showGrid() || !model())
        return;
    QPainter p(viewport());
    drawGridLines(p, e->region());
}

void LineGrid::drawGridLines(QPainter &p, const QRegion &region) const
{
    // The lines the table view draws, where it draws them: along each row's and column's far
    // edge, over the painted area and no further than the last row and column.
    const QHeaderView *across = horizontalHeader();
    const QHeaderView *down = verticalHeader();
    if (across->count() == 0 || down->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour
        = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rtl = isRightToLeft();
    const int xEnd = across->length() - across->offset() - (rtl ? 0 : 1);
    const int yEnd = down->length() - down->offset() - 1;
    const bool leftTop = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    for (QRect area : region) {
        area.setBottom(qMin(area.bottom(), yEnd));
        if (rtl)
            area.setLeft(qMax(area.left(), viewport()->width() - xEnd));
        else
            area.setRight(qMin(area.right(), xEnd));
        if (!area.isValid())
            continue;
        int left = across->visualIndexAt(area.left());
        int right = across->visualIndexAt(area.right());
        if (rtl)
            qSwap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = across->count() - 1;
        int bottom = down->visualIndexAt(area.bottom());
        if (bottom == -1)
            bottom = down->count() - 1;
        const int top = down->visualIndexAt(area.top());
        if (top == -1 || top > bottom)
            continue;
        while (bottom > top && down->isSectionHidden(down->logicalIndex(bottom)))
            --bottom;
        for (int v = top; v <= bottom; ++v) {
            const int row = down->logicalIndex(v);
            if (down->isSectionHidden(row))
                continue;
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            p.fillRect(QRect(area.left(), y, area.width(), 1), colour);
        }
        for (int h = left; h <= right; ++h) {
            const int col = across->logicalIndex(h);
            if (across->isSectionHidden(col))
                continue;
            int x = columnViewportPosition(col);
            if (!rtl)
                x += columnWidth(col) - 1;
            p.fillRect(QRect(x, area.top(), 1, area.height()), colour);
        }
        if (leftTop && across->isHidden()) {
            const int row = down->logicalIndex(top);
            if (!down->isSectionHidden(row) && rowViewportPosition(row) == area.top())
                p.fillRect(QRect(area.left(), area.top(), area.width(), 1), colour);
        }
        if (leftTop && down->isHidden()) {
            const int col = across->logicalIndex(left);
            if (!across->isSectionHidden(col)) {
                int x = columnViewportPosition(col);
                if (rtl)
                    x += columnWidth(left) - 1;
                if ((!rtl && x == area.left()) || (rtl && x == area.right()))
                    p.fillRect(QRect(x, area.top(), 1, area.height()), colour);
            }
        }
    }
}

LineScrollBar::LineScrollBar(Qt::Orientation o, QWidget *parent) : QScrollBar(o, parent) { }

QPair<QRect, int> LineScrollBar::shown() const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this),
            (value() == minimum() ? 1 : 0) | (value() == maximum() ? 2 : 0)};
}

void LineScrollBar::paintEvent(QPaintEvent *e)
{
    m_painted = e->rect() == rect() ? shown() : QPair<QRect, int>(QRect(), -1);
    // Hovered or pressed parts are lit as only the bar itself knows: it paints those.
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    if (!panelOnly(style()) || style()->styleHint(QStyle::SH_ScrollBar_Transient, &opt, this) || underMouse()
        || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton || !paintOverGroove(opt))
        QScrollBar::paintEvent(e);
}

bool LineScrollBar::paintOverGroove(const QStyleOptionSlider &opt)
{
    const qreal dpr = devicePixelRatioF();
    // At an end the bar may look otherwise (an arrow greyed out): painted whole there.
    if (opt.sliderValue == opt.minimum || opt.sliderValue == opt.maximum)
        return false;
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                            .arg(width())
                            .arg(height())
                            .arg(dpr)
                            .arg(int(opt.state))
                            .arg(int(opt.orientation))
                            .arg(palette().cacheKey())
                            .arg(quintptr(style()))
                            .arg(int(opt.upsideDown));
    if (key != m_grooveKey) {
        m_grooveKey = key;
        m_groove = QImage();
        auto picture = [&](QStyle::SubControls parts, int at, const QImage *under) {
            QImage img = under ? *under : QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(dpr);
            if (!under)
                img.fill(Qt::transparent);
            QPainter p(&img);
            QStyleOptionSlider o = opt;
            o.subControls = parts;
            o.activeSubControls = QStyle::SC_None;
            o.sliderPosition = o.sliderValue = at;
            style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, this);
            return img;
        };
        const QStyle::SubControls grooveParts(QStyle::SC_All & ~QStyle::SC_ScrollBarSlider);
        const QImage groove = picture(grooveParts, opt.sliderValue, nullptr);
        bool opaque = true;
        for (int y = 0; y < groove.height() && opaque; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(groove.constScanLine(y));
            for (int x = 0; x < groove.width(); ++x)
                if (qAlpha(line[x]) != 255) {
                    opaque = false;
                    break;
                }
        }
        // Kept only where the slider over it paints what the whole bar paints, and where the
        // slider's place leaves the rest as it is (another place short of the ends).
        bool same = opaque
            && picture(QStyle::SC_ScrollBarSlider, opt.sliderValue, &groove)
                == picture(QStyle::SC_All, opt.sliderValue, nullptr);
        if (same && opt.maximum - opt.minimum > 2) {
            const int other = opt.sliderValue == opt.minimum + 1 ? opt.maximum - 1 : opt.minimum + 1;
            same = picture(grooveParts, other, nullptr) == groove;
        }
        if (same)
            m_groove = groove;
    }
    if (m_groove.isNull())
        return false;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_groove);
    QStyleOptionSlider o = opt;
    o.subControls = QStyle::SC_ScrollBarSlider;
    o.activeSubControls = QStyle::SC_None;
    style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, this);
    return true;
}

void LineScrollBar::sliderChange(SliderChange change)
{
    // A step that leaves the picture as painted paints nothing (plain styles, whose bar is
    // drawn from those alone; a bar that fades in and out shows itself on every step).
    if (change == SliderValueChange && m_painted.second >= 0 && panelOnly(style())
        && !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this) && shown() == m_painted)
        return;
    QScrollBar::sliderChange(change);
}
