#include "reports/printlayout.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace {
QFont font(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

class Layout
{
public:
    Layout(QPagedPaintDevice *device, const PrintHeader &header)
        : m_device(device), m_header(header), m_painter(device), m_body(font(8.5)), m_bold(font(8.5, true)),
          m_fm(m_body, device), m_fmBold(m_bold, device)
    {
        const double dpi = device->logicalDpiY();
        m_mm = dpi / 25.4;
        m_area = QRectF(QPointF(0, 0), QSizeF(device->pageLayout().paintRectPixels(int(dpi)).size()));
        m_pad = 0.8 * m_mm;
        m_footer = QFontMetricsF(font(8), device).height() + 2 * m_mm;
        m_line = m_fm.height();
        m_pen = QPen(Qt::black, 0.2 * m_mm);
        m_painter.setPen(m_pen);
        drawTitle();
    }

    bool ok() const { return m_painter.isActive(); }
    int page() const { return m_page; }

    void item(const PrintItem &it)
    {
        switch (it.kind) {
        case PrintItem::Card: card(it); break;
        case PrintItem::Table:
            m_head = it.texts;
            m_widths = columns(it.widths);
            m_inTable = true;
            m_headHeight = headHeight();
            // A header row alone at the foot of a page is no use: it goes with its first row.
            if (m_y + 2 * m_headHeight > bottom())
                newPage();
            else
                headRow();
            break;
        case PrintItem::Row: row(it.texts); break;
        case PrintItem::EndTable:
            m_inTable = false;
            m_y += 2 * m_mm;
            break;
        }
    }

    // The page that was full is finished and a new one begun; false when it could not be.
    void newPage()
    {
        footer();
        m_device->newPage();
        ++m_page;
        m_y = 0;
        m_newPage = true;
        if (m_inTable)
            headRow();
    }
    bool pageTurned()
    {
        const bool t = m_newPage;
        m_newPage = false;
        return t;
    }
    void end()
    {
        footer();
        m_painter.end();
    }

private:
    double bottom() const { return m_area.height() - m_footer; }

    void drawTitle()
    {
        QFont t = font(13, true);
        m_painter.setFont(t);
        const double h = QFontMetricsF(t, m_device).height();
        m_painter.drawText(QRectF(0, 0, m_area.width(), h), Qt::AlignHCenter | Qt::AlignTop, m_header.title);
        m_y = h + m_mm;
        QFont s = font(9);
        m_painter.setFont(s);
        const QString line = m_header.date.isEmpty() ? m_header.status : m_header.status + " – " + m_header.date;
        const QRectF r
            = m_painter.boundingRect(QRectF(0, m_y, m_area.width(), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, line);
        m_painter.drawText(r, Qt::AlignHCenter | Qt::TextWordWrap, line);
        m_y = r.bottom() + 4 * m_mm;
    }

    void footer()
    {
        m_painter.setFont(font(8));
        m_painter.drawText(QRectF(0, m_area.height() - m_footer + 2 * m_mm, m_area.width(), m_footer - 2 * m_mm),
                           Qt::AlignHCenter | Qt::AlignTop,
                           QCoreApplication::translate("Reports", "Страница %1").arg(m_page));
    }

    QList<double> columns(const QList<double> &shares) const
    {
        double sum = 0;
        for (double s : shares)
            sum += s;
        QList<double> w;
        for (double s : shares)
            w << (sum > 0 ? m_area.width() * s / sum : 0);
        return w;
    }

    double textHeight(const QString &text, double width, const QFontMetricsF &fm) const
    {
        if (!text.contains('\n') && fm.horizontalAdvance(text) <= width)
            return m_line;
        return fm.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
    }

    // A cell's text laid out once, measured and drawn from the same layout (shaping is
    // most of the work of a page).
    struct Cell {
        std::unique_ptr<QTextLayout> layout;
        double height = 0;
    };
    Cell cell(const QString &text, double width, const QFont &f) const
    {
        Cell c;
        if (text.isEmpty())
            return c;
        QString t = text;
        t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator)).replace('\n', QChar::LineSeparator);
        c.layout = std::make_unique<QTextLayout>(t, f, m_device);
        QTextOption o;
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        c.layout->setTextOption(o);
        c.layout->beginLayout();
        for (QTextLine line = c.layout->createLine(); line.isValid(); line = c.layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, c.height));
            c.height += line.height();
        }
        c.layout->endLayout();
        return c;
    }

    std::vector<Cell> layoutRow(const QStringList &texts, const QFont &f, double *height) const
    {
        std::vector<Cell> cells;
        double h = m_line;
        for (int i = 0; i < m_widths.size(); ++i) {
            cells.push_back(cell(texts.value(i), m_widths[i] - 2 * m_pad, f));
            h = std::max(h, cells.back().height);
        }
        *height = h + 2 * m_pad;
        return cells;
    }

    void drawRow(const std::vector<Cell> &cells, double h, bool head)
    {
        if (head)
            m_painter.fillRect(QRectF(0, m_y, m_area.width(), h), QColor(225, 225, 225));
        double x = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            m_painter.drawRect(QRectF(x, m_y, m_widths[int(i)], h));
            if (cells[i].layout)
                cells[i].layout->draw(&m_painter, QPointF(x + m_pad, m_y + m_pad));
            x += m_widths[int(i)];
        }
        m_y += h;
    }

    double headHeight() const
    {
        double h = 0;
        layoutRow(m_head, m_bold, &h);
        return h;
    }

    void headRow()
    {
        double h = 0;
        const auto cells = layoutRow(m_head, m_bold, &h);
        drawRow(cells, h, true);
    }

    void row(const QStringList &texts)
    {
        double h = 0;
        const auto cells = layoutRow(texts, m_body, &h);
        if (m_y + h > bottom() && m_y > m_headHeight + 1)
            newPage();
        if (m_y + h <= bottom()) {
            drawRow(cells, h, false);
            return;
        }
        // A row taller than a whole page is cut at its foot rather than never drawn.
        m_painter.save();
        m_painter.setClipRect(QRectF(0, 0, m_area.width(), bottom()));
        drawRow(cells, h, false);
        m_painter.restore();
    }

    void card(const PrintItem &it)
    {
        QImage photo;
        const double photoW = 30 * m_mm, photoH = 40 * m_mm;
        if (!it.photo.isEmpty()) {
            QBuffer buf;
            buf.setData(it.photo);
            QImageReader reader(&buf);
            // Decoded at the size it is printed, not at the camera's.
            const QSize s = reader.size();
            const double px = 200.0 / 25.4; // 200 dpi is sharp on paper and light in the file
            if (s.isValid()) {
                const QSize fit = s.scaled(QSize(int(30 * px), int(40 * px)), Qt::KeepAspectRatio);
                if (fit.width() < s.width())
                    reader.setScaledSize(fit);
            }
            photo = reader.read();
        }
        const double textW = m_area.width() - (photo.isNull() ? 0 : photoW + 3 * m_mm);
        double h = 0;
        QList<double> heights;
        for (int i = 0; i < it.labels.size(); ++i) {
            const QString line = it.labels[i] + ": " + it.texts.value(i);
            heights << textHeight(line, textW, m_fm);
            h += heights.back();
        }
        QSizeF shown;
        if (!photo.isNull()) {
            shown = QSizeF(photo.size()).scaled(QSizeF(photoW, photoH), Qt::KeepAspectRatio);
            h = std::max(h, shown.height());
        }
        if (m_y + h > bottom() && m_y > 0)
            newPage();
        double y = m_y;
        for (int i = 0; i < it.labels.size(); ++i) {
            const QString label = it.labels[i] + ": ";
            m_painter.setFont(m_bold);
            const double lw = m_fmBold.horizontalAdvance(label);
            m_painter.drawText(QRectF(0, y, textW, heights[i]), Qt::AlignLeft | Qt::AlignTop, label);
            m_painter.setFont(m_body);
            m_painter.drawText(QRectF(lw, y, std::max(1.0, textW - lw), heights[i]),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, it.texts.value(i));
            y += heights[i];
        }
        if (!photo.isNull())
            m_painter.drawImage(QRectF(QPointF(m_area.width() - shown.width(), m_y), shown), photo);
        m_y += h + 2 * m_mm;
    }

    QPagedPaintDevice *m_device;
    PrintHeader m_header;
    QPainter m_painter;
    QFont m_body, m_bold;
    QFontMetricsF m_fm, m_fmBold;
    QPen m_pen;
    QRectF m_area;
    double m_mm = 1, m_pad = 1, m_footer = 0, m_line = 0, m_y = 0, m_headHeight = 0;
    int m_page = 1;
    bool m_inTable = false, m_newPage = false;
    QStringList m_head;
    QList<double> m_widths;
};
}

PrintResult paintReport(QPagedPaintDevice *device, const PrintHeader &header, const PrintFeed &feed,
                        const std::function<bool(int)> &goOn)
{
    if (dynamic_cast<QPdfWriter *>(device))
        device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                          header.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
    PrintResult result;
    Layout layout(device, header);
    if (!layout.ok())
        return result;
    PrintItem it;
    while (feed(it)) {
        layout.item(it);
        if (layout.pageTurned() && goOn && !goOn(layout.page() - 1)) {
            result.cancelled = true;
            break;
        }
    }
    result.pages = layout.page();
    layout.end();
    return result;
}

bool PrintQueue::wantsMore() const
{
    std::lock_guard lock(m_mutex);
    return !m_stopped && int(m_items.size()) < m_capacity;
}

void PrintQueue::push(PrintItem item)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopped || int(m_items.size()) < m_capacity; });
    if (m_stopped)
        return;
    m_items.push_back(std::move(item));
    m_changed.notify_all();
}

void PrintQueue::finish()
{
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

bool PrintQueue::pop(PrintItem &item)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_stopped || m_finished || !m_items.empty(); });
    if (m_stopped || m_items.empty())
        return false;
    item = std::move(m_items.front());
    m_items.pop_front();
    m_changed.notify_all();
    return true;
}

void PrintQueue::stop()
{
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_items.clear();
    m_changed.notify_all();
}
