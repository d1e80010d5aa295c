#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class QIODevice;
class QPagedPaintDevice;

// A report laid out on paper: no widgets, so it runs on any thread and on any paged device
// (a PDF file, a printer, a preview).
//
// The body comes as a stream of items, read once from first to last: a page is drawn as
// soon as its items are in, and nothing of a page already drawn is kept, so a report of any
// length takes the memory of one page.
struct PrintItem {
    enum Kind {
        Card,     // labels and texts, one line each, with an optional photo on the right
        Table,    // a table begins: texts are its header row, widths the columns' shares
        Row,      // a row of the table begun last
        EndTable, // the table ends
    };
    Kind kind = Row;
    QStringList texts;
    QStringList labels;
    QList<double> widths;
    QByteArray photo; // encoded image of a card; decoded where the page is drawn
};

struct PrintHeader {
    QString title;
    QString status; // the page's status text
    QString date;
    bool landscape = false;
};

// Gives the items one by one; false at the end.
using PrintFeed = std::function<bool(PrintItem &)>;

struct PrintResult {
    int pages = 0;
    bool cancelled = false;
    bool failed = false; // the file could not be written
};

// Lays out and draws the report on the device, page by page. `goOn` is asked after each
// page; when it says false the drawing stops there (the device holds the pages so far).
// A PDF writer's page layout is set here (A4, portrait or landscape); a printer's is left
// as its dialog set it.
PrintResult paintReport(QPagedPaintDevice *device, const PrintHeader &header, const PrintFeed &feed,
                        const std::function<bool(int page)> &goOn = {});

// How a PDF is made: the pages are drawn a part at a time on several threads, each part a
// document of its own, and joined into one file in order as the parts are done.
struct PdfOptions {
    int pagesPerPart = 64;
    int threads = 0; // 0: as many as the machine has cores
};

// Writes the report as a PDF (A4, 600 dpi) into `out`. `goOn` is asked now and then; when
// it says false the writing stops (what was written is of no use then).
PrintResult writeReportPdf(QIODevice *out, const PrintHeader &header, const PrintFeed &feed,
                           const std::function<bool()> &goOn = {}, const PdfOptions &options = {});

// Items passed from the thread that reads them to the one that draws them, a few pages'
// worth at a time.
class PrintQueue
{
public:
    explicit PrintQueue(int capacity = 4000) : m_capacity(capacity) { }
    // Reader side. push() waits while the queue is full unless the drawing side has stopped.
    bool wantsMore() const;
    void push(PrintItem item);
    void finish();
    // Drawing side: waits for the next item; false at the end or after stop().
    bool pop(PrintItem &item);
    void stop();
    bool stopped() const { return m_stopped; }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<PrintItem> m_items;
    int m_capacity;
    bool m_finished = false;
    std::atomic<bool> m_stopped{false};
};
