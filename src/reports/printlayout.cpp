#include "reports/printlayout.h"

#include "reports/pdfjoin.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <optional>
#include <thread>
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

// Cards' photos are decoded at the size they are printed, not at the camera's: 200 dpi is
// sharp on paper and light in the file.
QSize photoFit(const QSize &s)
{
    const double px = 200.0 / 25.4;
    const QSize fit = s.scaled(QSize(int(30 * px), int(40 * px)), Qt::KeepAspectRatio);
    return fit.width() < s.width() ? fit : s;
}
// The pixels a photo is decoded to; empty when it is none.
QSize photoPixels(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    QBuffer buf;
    buf.setData(data);
    QImageReader reader(&buf);
    const QSize s = reader.size();
    if (s.isValid())
        return reader.canRead() ? photoFit(s) : QSize();
    return reader.read().size(); // a format that tells its size only when decoded
}
QImage decodePhoto(const QByteArray &data, const QSize &pixels)
{
    QBuffer buf;
    buf.setData(data);
    QImageReader reader(&buf);
    if (reader.size().isValid() && pixels != reader.size())
        reader.setScaledSize(pixels);
    return reader.read();
}

// What an item takes on the page, measured before it is placed.
struct Metrics {
    double height = 0;   // of a row, a header row or a card
    QList<double> lines; // a card's lines
    QSize photo;         // a card's photo in pixels; empty: none
};

// A cell's text laid out once, measured and drawn from the same layout (shaping is most of
// the work of a page).
struct Cell {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
};
using Cells = std::vector<Cell>;

// The table an item is in, as a page that begins with it needs to know.
struct TableState {
    bool inTable = false;
    QStringList head;
    QList<double> widths;
    double headHeight = 0;
};

// A page, by the item it begins with and the table that item is in.
struct PageStart {
    qint64 item = 0;
    int page = 1;
    TableState table;
};

void setUpPdf(QPdfWriter &pdf, const PrintHeader &header)
{
    pdf.setResolution(600);
    pdf.setTitle(header.title);
    pdf.setCreator(QStringLiteral("Quillmere"));
}

void setPdfLayout(QPagedPaintDevice *device, const PrintHeader &header)
{
    if (dynamic_cast<QPdfWriter *>(device))
        device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                          header.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter));
}

// The fonts and measures of one device; measures items the same on any thread for the
// same device settings.
class Shaper
{
public:
    explicit Shaper(QPagedPaintDevice *device)
        : m_device(device), m_body(font(8.5)), m_bold(font(8.5, true)), m_fm(m_body, device), m_fmBold(m_bold, device)
    {
        const double dpi = device->logicalDpiY();
        m_mm = dpi / 25.4;
        m_area = QRectF(QPointF(0, 0), QSizeF(device->pageLayout().paintRectPixels(int(dpi)).size()));
        m_pad = 0.8 * m_mm;
        m_footer = QFontMetricsF(font(8), device).height() + 2 * m_mm;
        m_line = m_fm.height();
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

    // A cell to be drawn keeps its shaped glyphs from the layout to the drawing, which
    // would shape it all again otherwise.
    Cell cell(const QString &text, double width, const QFont &f, bool drawn) const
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
        c.layout->setCacheEnabled(drawn);
        c.layout->beginLayout();
        for (QTextLine line = c.layout->createLine(); line.isValid(); line = c.layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, c.height));
            c.height += line.height();
        }
        c.layout->endLayout();
        return c;
    }

    Cells layoutRow(const QStringList &texts, const QList<double> &widths, const QFont &f, double *height,
                    bool drawn) const
    {
        Cells cells;
        double h = m_line;
        for (int i = 0; i < widths.size(); ++i) {
            cells.push_back(cell(texts.value(i), widths[i] - 2 * m_pad, f, drawn));
            h = std::max(h, cells.back().height);
        }
        *height = h + 2 * m_pad;
        return cells;
    }

    double textHeight(const QString &text, double width, const QFontMetricsF &fm) const
    {
        if (!text.contains('\n') && fm.horizontalAdvance(text) <= width)
            return m_line;
        return fm.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text).height();
    }

    double photoW() const { return 30 * m_mm; }
    double photoH() const { return 40 * m_mm; }
    QSizeF shown(const QSize &photo) const
    {
        return QSizeF(photo).scaled(QSizeF(photoW(), photoH()), Qt::KeepAspectRatio);
    }
    double cardTextWidth(const Metrics &m) const
    {
        return m_area.width() - (m.photo.isEmpty() ? 0 : photoW() + 3 * m_mm);
    }

    // An item measured within the table of `widths` (a table's own columns for its header
    // row); a row's cells are kept in `cells` when asked for.
    Metrics measure(const PrintItem &it, const QList<double> &widths, Cells *cells) const
    {
        Metrics m;
        switch (it.kind) {
        case PrintItem::Table: layoutRow(it.texts, widths, m_bold, &m.height, false); break;
        case PrintItem::Row: {
            Cells c = layoutRow(it.texts, widths, m_body, &m.height, cells != nullptr);
            if (cells)
                *cells = std::move(c);
            break;
        }
        case PrintItem::Card: {
            m.photo = photoPixels(it.photo);
            const double textW = cardTextWidth(m);
            for (int i = 0; i < it.labels.size(); ++i) {
                m.lines << textHeight(it.labels[i] + ": " + it.texts.value(i), textW, m_fm);
                m.height += m.lines.back();
            }
            if (!m.photo.isEmpty())
                m.height = std::max(m.height, shown(m.photo).height());
            break;
        }
        case PrintItem::EndTable: break;
        }
        return m;
    }

    QPagedPaintDevice *m_device;
    QFont m_body, m_bold;
    QFontMetricsF m_fm, m_fmBold;
    QRectF m_area;
    double m_mm = 1, m_pad = 1, m_footer = 0, m_line = 0;
};

// Places items on pages and, unless only the page breaks are wanted, draws them. Either
// from the first page with the title, or from a page that begins with a given item.
class Layout
{
public:
    Layout(QPagedPaintDevice *device, const PrintHeader &header, bool paint = true, const PageStart *from = nullptr)
        : m_device(device), m_header(header), m_paint(paint), m_painter(device), m_shape(device)
    {
        m_pen = QPen(Qt::black, 0.2 * m_shape.m_mm);
        m_painter.setPen(m_pen);
        if (!from) {
            drawTitle();
            return;
        }
        m_page = from->page;
        m_table = from->table;
        if (m_table.inTable)
            headRow();
    }

    bool ok() const { return m_painter.isActive(); }
    int page() const { return m_page; }
    const Shaper &shaper() const { return m_shape; }
    // Told of each page begun after the first.
    std::function<void(const PageStart &)> onPage;

    // Measured here, drawn from what was measured.
    void item(const PrintItem &it)
    {
        Cells cells;
        const Metrics m
            = m_shape.measure(it, it.kind == PrintItem::Table ? m_shape.columns(it.widths) : m_table.widths, &cells);
        place(it, m, &cells);
    }

    // Measured before (on any thread, the cells left out where nothing is drawn).
    void place(const PrintItem &it, const Metrics &m, Cells *cells = nullptr)
    {
        m_before = m_table;
        switch (it.kind) {
        case PrintItem::Card: card(it, m); break;
        case PrintItem::Table:
            m_table.head = it.texts;
            m_table.widths = m_shape.columns(it.widths);
            m_table.inTable = true;
            m_table.headHeight = m.height;
            // A header row alone at the foot of a page is no use: it goes with its first row.
            if (m_y + 2 * m_table.headHeight > bottom())
                newPage();
            else
                headRow();
            break;
        case PrintItem::Row: row(m, cells); break;
        case PrintItem::EndTable:
            m_table.inTable = false;
            m_y += 2 * m_shape.m_mm;
            break;
        }
        ++m_index;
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
    double bottom() const { return m_shape.m_area.height() - m_shape.m_footer; }
    double width() const { return m_shape.m_area.width(); }

    // The page that was full is finished and a new one begun.
    void newPage()
    {
        footer();
        if (m_paint)
            m_device->newPage();
        ++m_page;
        m_y = 0;
        m_newPage = true;
        if (onPage)
            onPage(PageStart{m_index, m_page, m_before});
        if (m_table.inTable)
            headRow();
    }

    void drawTitle()
    {
        QFont t = font(13, true);
        m_painter.setFont(t);
        const double h = QFontMetricsF(t, m_device).height();
        if (m_paint)
            m_painter.drawText(QRectF(0, 0, width(), h), Qt::AlignHCenter | Qt::AlignTop, m_header.title);
        m_y = h + m_shape.m_mm;
        QFont s = font(9);
        m_painter.setFont(s);
        const QString line = m_header.date.isEmpty() ? m_header.status : m_header.status + " – " + m_header.date;
        const QRectF r
            = m_painter.boundingRect(QRectF(0, m_y, width(), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, line);
        if (m_paint)
            m_painter.drawText(r, Qt::AlignHCenter | Qt::TextWordWrap, line);
        m_y = r.bottom() + 4 * m_shape.m_mm;
    }

    void footer()
    {
        if (!m_paint)
            return;
        m_painter.setFont(font(8));
        const double f = m_shape.m_footer, mm = m_shape.m_mm;
        m_painter.drawText(QRectF(0, m_shape.m_area.height() - f + 2 * mm, width(), f - 2 * mm),
                           Qt::AlignHCenter | Qt::AlignTop,
                           QCoreApplication::translate("Reports", "Страница %1").arg(m_page));
    }

    void drawRow(const Cells &cells, double h, bool head)
    {
        if (head)
            m_painter.fillRect(QRectF(0, m_y, width(), h), QColor(225, 225, 225));
        double x = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const double w = m_table.widths[int(i)];
            m_painter.drawRect(QRectF(x, m_y, w, h));
            if (cells[i].layout)
                cells[i].layout->draw(&m_painter, QPointF(x + m_shape.m_pad, m_y + m_shape.m_pad));
            x += w;
        }
    }

    void headRow()
    {
        if (m_paint) {
            double h = 0;
            const Cells cells = m_shape.layoutRow(m_table.head, m_table.widths, m_shape.m_bold, &h, true);
            drawRow(cells, h, true);
        }
        m_y += m_table.headHeight;
    }

    void row(const Metrics &m, const Cells *cells)
    {
        const double h = m.height;
        if (m_y + h > bottom() && m_y > m_table.headHeight + 1)
            newPage();
        if (m_paint && cells) {
            if (m_y + h <= bottom()) {
                drawRow(*cells, h, false);
            } else {
                // A row taller than a whole page is cut at its foot rather than never drawn.
                m_painter.save();
                m_painter.setClipRect(QRectF(0, 0, width(), bottom()));
                drawRow(*cells, h, false);
                m_painter.restore();
            }
        }
        m_y += h;
    }

    void card(const PrintItem &it, const Metrics &m)
    {
        if (m_y + m.height > bottom() && m_y > 0)
            newPage();
        if (m_paint) {
            const double textW = m_shape.cardTextWidth(m);
            double y = m_y;
            for (int i = 0; i < it.labels.size(); ++i) {
                const QString label = it.labels[i] + ": ";
                m_painter.setFont(m_shape.m_bold);
                const double lw = m_shape.m_fmBold.horizontalAdvance(label);
                m_painter.drawText(QRectF(0, y, textW, m.lines[i]), Qt::AlignLeft | Qt::AlignTop, label);
                m_painter.setFont(m_shape.m_body);
                m_painter.drawText(QRectF(lw, y, std::max(1.0, textW - lw), m.lines[i]),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, it.texts.value(i));
                y += m.lines[i];
            }
            if (!m.photo.isEmpty()) {
                const QImage photo = decodePhoto(it.photo, m.photo);
                const QSizeF shown = m_shape.shown(m.photo);
                if (!photo.isNull())
                    m_painter.drawImage(QRectF(QPointF(width() - shown.width(), m_y), shown), photo);
            }
        }
        m_y += m.height + 2 * m_shape.m_mm;
    }

    QPagedPaintDevice *m_device;
    PrintHeader m_header;
    bool m_paint;
    QPainter m_painter;
    Shaper m_shape;
    QPen m_pen;
    double m_y = 0;
    int m_page = 1;
    qint64 m_index = 0;
    bool m_newPage = false;
    TableState m_table, m_before;
};

// A few threads that run what they are given, in the order given.
class Pool
{
public:
    explicit Pool(int n)
    {
        for (int i = 0; i < n; ++i)
            m_threads.emplace_back([this] { run(); });
    }
    ~Pool()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
            m_tasks.clear(); // what was not begun is not wanted any more
            m_urgent.clear();
        }
        m_wake.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }
    // An urgent task goes before the others that wait.
    template <class F>
    auto submit(F f, bool urgent = false) -> std::future<decltype(f())>
    {
        auto task = std::make_shared<std::packaged_task<decltype(f())()>>(std::move(f));
        auto result = task->get_future();
        {
            std::lock_guard lock(m_mutex);
            (urgent ? m_urgent : m_tasks).emplace_back([task] { (*task)(); });
        }
        m_wake.notify_one();
        return result;
    }

private:
    void run()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [&] { return m_done || !m_tasks.empty() || !m_urgent.empty(); });
                if (m_done)
                    return;
                auto &from = m_urgent.empty() ? m_tasks : m_urgent;
                task = std::move(from.front());
                from.pop_front();
            }
            task();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks, m_urgent;
    std::vector<std::thread> m_threads;
    bool m_done = false;
};

struct Part {
    QByteArray pdf;
    int pages = 0;    // drawn
    int expected = 0; // placed by the pager: the two agree, or the pages would be numbered wrong
};

// Pages drawn from `from` (null: the first, with the title) into a document of their own.
Part drawPart(const PrintHeader &header, const PageStart *from, const std::vector<PrintItem> &items)
{
    Part part;
    QBuffer buf(&part.pdf);
    buf.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buf);
        setUpPdf(pdf, header);
        setPdfLayout(&pdf, header);
        Layout layout(&pdf, header, true, from);
        for (const PrintItem &it : items)
            layout.item(it);
        part.pages = layout.page() - (from ? from->page : 1) + 1;
        layout.end();
    }
    return part;
}

std::vector<Metrics> measureBatch(const PrintHeader &header, const std::vector<PrintItem> &items, QList<double> widths)
{
    QBuffer buf;
    QPdfWriter pdf(&buf);
    setUpPdf(pdf, header);
    setPdfLayout(&pdf, header);
    const Shaper shape(&pdf);
    std::vector<Metrics> out;
    out.reserve(items.size());
    for (const PrintItem &it : items) {
        if (it.kind == PrintItem::Table)
            widths = shape.columns(it.widths);
        out.push_back(shape.measure(it, widths, nullptr));
    }
    return out;
}
}

PrintResult paintReport(QPagedPaintDevice *device, const PrintHeader &header, const PrintFeed &feed,
                        const std::function<bool(int)> &goOn)
{
    setPdfLayout(device, header);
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

// The items are measured in batches on the threads, placed here in order (only arithmetic
// is left to do), and the pages, a part at a time, drawn again on the threads. The parts are
// joined as they come in order, so what is held is a few parts and their items.
PrintResult writeReportPdf(QIODevice *out, const PrintHeader &header, const PrintFeed &feed,
                           const std::function<bool()> &goOn, const PdfOptions &options)
{
    const int threads
        = options.threads > 0 ? options.threads : std::clamp(int(std::thread::hardware_concurrency()), 2, 16);
    const int perPart = std::max(1, options.pagesPerPart);
    const size_t batchSize = 256;
    PrintResult result;

    QBuffer scratch; // the pager's painter only measures the title: nothing is drawn into it
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter pagerDevice(&scratch);
    setUpPdf(pagerDevice, header);
    setPdfLayout(&pagerDevice, header);
    Layout pager(&pagerDevice, header, false);
    if (!pager.ok()) {
        result.failed = true;
        return result;
    }
    std::vector<PageStart> starts{PageStart{}};
    pager.onPage = [&](const PageStart &s) { starts.push_back(s); };

    Pool pool(threads);
    PdfJoin join(out);
    struct Batch {
        std::shared_ptr<std::vector<PrintItem>> items;
        std::future<std::vector<Metrics>> metrics;
    };
    std::deque<Batch> measuring;
    std::deque<std::future<Part>> drawing;
    std::deque<PrintItem> pending; // placed, not yet given to a part
    qint64 pendingFirst = 0;       // the index of pending's first item
    size_t partFirst = 0;          // the first page of the next part (in starts)
    QList<double> widths;          // the columns of the table being read
    bool more = true;
    int partsJoined = 0;

    auto joinPart = [&](Part part) {
        if (part.pages != part.expected) {
            result.failed = true;
            return;
        }
        if (partsJoined++ == 0 && drawing.empty() && !more && measuring.empty() && partFirst >= starts.size()) {
            // One part is the whole document: written as drawn.
            if (out->write(part.pdf) != part.pdf.size())
                result.failed = true;
            return;
        }
        if (!join.add(part.pdf))
            result.failed = true;
    };
    auto submitPart = [&](size_t first, qint64 endItem, int pages) {
        auto items = std::make_shared<std::vector<PrintItem>>();
        items->reserve(size_t(endItem - pendingFirst));
        while (pendingFirst < endItem) {
            items->push_back(std::move(pending.front()));
            pending.pop_front();
            ++pendingFirst;
        }
        const std::optional<PageStart> from
            = first == 0 ? std::nullopt : std::optional<PageStart>(std::move(starts[first]));
        drawing.push_back(pool.submit([items, from, pages, &header] {
            Part part = drawPart(header, from ? &*from : nullptr, *items);
            part.expected = pages;
            return part;
        }));
    };
    auto joinReady = [&](size_t keep) {
        while (!drawing.empty() && !result.failed
               && (drawing.size() > keep
                   || drawing.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
            Part part = drawing.front().get();
            drawing.pop_front();
            joinPart(std::move(part));
        }
    };

    while (!result.failed) {
        while (more && measuring.size() < size_t(threads)) {
            auto items = std::make_shared<std::vector<PrintItem>>();
            const QList<double> first = widths;
            PrintItem it;
            while (items->size() < batchSize && (more = feed(it))) {
                if (it.kind == PrintItem::Table)
                    widths = pager.shaper().columns(it.widths);
                items->push_back(std::move(it));
                it = PrintItem();
            }
            if (items->empty())
                break;
            measuring.push_back(
                {items, pool.submit([items, first, &header] { return measureBatch(header, *items, first); }, true)});
        }
        if (measuring.empty())
            break;
        if (goOn && !goOn()) {
            result.cancelled = true;
            break;
        }
        Batch batch = std::move(measuring.front());
        measuring.pop_front();
        const std::vector<Metrics> metrics = batch.metrics.get();
        for (size_t k = 0; k < batch.items->size(); ++k) {
            pending.push_back((*batch.items)[k]);
            pager.place(pending.back(), metrics[k]);
            while (starts.size() > partFirst + size_t(perPart)) {
                submitPart(partFirst, starts[partFirst + size_t(perPart)].item, perPart);
                partFirst += size_t(perPart);
            }
        }
        joinReady(size_t(threads + 4));
    }
    result.pages = pager.page();
    pager.end();
    if (result.cancelled || result.failed)
        return result; // the pool drops what is left and waits for what runs
    submitPart(partFirst, pendingFirst + qint64(pending.size()), pager.page() - starts[partFirst].page + 1);
    partFirst = starts.size();
    joinReady(0);
    if (!result.failed && partsJoined > 1 && !join.finish())
        result.failed = true;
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
