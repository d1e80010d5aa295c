// The Notebook page inside the running main window on 100,000 records (1,000,000 with
// --huge) in 50 groups over 20 years: default view, search keystrokes for texts that match
// early, late and never, header sorts, the period filter, calendar marks, the overdue rule
// and the resident memory.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "notebook/filterrecs.h"
#include "notebook/notebookpage.h"
#include "notebook/recscalendar.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "ui/datebox.h"
#include "ui/settings.h"

#include "benchdata.h"
#include "benchwindow.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// Counts the paint events of every widget, by class and object name.
struct PaintCounter : QObject {
    QMap<QString, int> counts;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++counts[QString::fromLatin1(o->metaObject()->className()) + ' ' + o->objectName()];
        return false;
    }
};
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    BenchData::generate(BenchData::sizeFor(argc, argv));
    Msg::Seam::enable(true);
    Msg::Seam::queue(Msg::Answer::No); // the start-up offer of today's records
    const int runs = small ? 3 : 21;

    Startup start;
    MainWindow *w = BenchData::startWindow(start);
    if (!w)
        return 1;
    auto *page = qobject_cast<NotebookPage *>(w->page(1));
    if (!page)
        return 1;
    DataBase &db = *start.db();
    Dataset &recs = db["Recs"];
    AppSettings &s = Settings::current();
    s.info = false;
    s.autoClose = false;
    auto paint = [page] { page->grid()->viewport()->repaint(); };
    std::vector<BenchData::Result> results;

    results.push_back(BenchData::measure(
        "default view (Ctrl+F8), grid painted", runs,
        [&] {
            page->cancelFilters();
            paint();
        },
        "<= 100 ms"));
    // The view reads a window of keys at open and the rest while idle: the time until every key is read.
    results.push_back(BenchData::measure("default view, then every key read", runs, [&] {
        page->cancelFilters();
        paint();
        recs.finishKeys();
    }));
    // After a write the table is counted again (an unchanged database keeps its count): the
    // write itself is not timed.
    {
        std::vector<double> t;
        for (int i = 0; i < runs; ++i) {
            db.exec("Update Recs Set TopRec = TopRec Where IDRec = (Select min(IDRec) From Recs)");
            QElapsedTimer e;
            e.start();
            page->cancelFilters();
            paint();
            t.push_back(e.nsecsElapsed() / 1e6);
        }
        std::sort(t.begin(), t.end());
        results.push_back(
            {"default view after a write (counted again)", t[t.size() / 2], t.front(), t.back(), "<= 100 ms"});
    }
    std::printf("records in the view: %d\n", int(recs.rowCount()));

    // Search. The texts typed: a common beginning (found at once), the beginning of a record
    // far down the view (found late) and a text no record begins with.
    const double before = BenchData::residentMb();
    // The panel alone: the reopen before it is not timed.
    {
        std::vector<double> t;
        for (int i = 0; i < (small ? 2 : 5); ++i) {
            page->hideSearch();
            recs.reopen();
            QElapsedTimer e;
            e.start();
            page->showSearch();
            paint();
            t.push_back(e.nsecsElapsed() / 1e6);
        }
        std::sort(t.begin(), t.end());
        results.push_back({"search panel shown (F5) after an open", t[t.size() / 2], t.front(), t.back(), "<= 50 ms"});
    }
    QString late;
    for (int row = recs.rowCount() * 9 / 10; row < recs.rowCount() && late.isEmpty(); ++row) {
        const QString t = recs.value(row, "RecText").toString().left(14);
        if (recs.locate("RecText", t) >= recs.rowCount() * 85 / 100)
            late = t;
    }
    if (late.isEmpty())
        late = recs.value(recs.rowCount() - 1, "RecText").toString().left(14);
    const QString never = QStringLiteral("Ъъ нет такой записи");
    std::printf("late text: \"%s\", first found at row %d of %d\n", late.toUtf8().constData(),
                recs.locate("RecText", late), int(recs.rowCount()));
    results.push_back(BenchData::measure("first search keystroke after an open", small ? 2 : 5, [&] {
        page->searchEdit()->clear();
        recs.reopen(); // with the panel open
        page->searchEdit()->setText("П");
        paint();
    }));
    // A sort, a filter or Ctrl+F8 reopens the view under text already typed: the next keystroke
    // searches the new order from its top. What they cost themselves is not timed.
    {
        const std::function<void()> reopens[] = {
            [&] { page->cancelFilters(); },
            [&] { page->sortByColumn(5); },
            [&] { page->sortByColumn(7); },
        };
        std::vector<double> t;
        for (int i = 0; i < (small ? 3 : 15); ++i) {
            page->searchEdit()->setText(late.left(late.size() - 1));
            reopens[i % 3]();
            paint();
            // The user looks at the new order before typing: the program is idle meanwhile.
            QElapsedTimer idle;
            idle.start();
            while (recs.keysPending() && idle.elapsed() < 2000)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            QElapsedTimer e;
            e.start();
            page->searchEdit()->setText(late);
            paint();
            t.push_back(e.nsecsElapsed() / 1e6);
        }
        std::sort(t.begin(), t.end());
        results.push_back({"first keystroke after a sort or Ctrl+F8, late text", t[t.size() / 2], t.front(), t.back(),
                           "<= 5 ms at 1M"});
        page->cancelFilters();
    }
    using BenchData::keystrokes;
    struct Typing {
        const char *name;
        QStringList typed;
    };
    const Typing typings[] = {{"one keystroke, text found early", keystrokes({"Позвонить", "встреча", "Meeting"})},
                              {"one keystroke, text found late", keystrokes({late})},
                              {"one keystroke, text found nowhere", keystrokes({never})},
                              {"whole late text at once (pasted)", {late, late.left(late.size() - 1)}},
                              {"whole missing text at once (pasted)", {never, never.left(never.size() - 1)}}};
    for (const Typing &t : typings) {
        page->searchEdit()->clear();
        results.push_back(BenchData::measureTyping(
            t.name, runs * 5, t.typed,
            [&](const QString &typed) {
                page->searchEdit()->setText(typed);
                paint();
            },
            "<= 2 ms at 100k, <= 20 ms at 1M"));
    }
    // The same typing as the window itself repaints it: one key pressed, then only what it
    // made dirty is painted (a forced repaint above is the view scrolled to a new place).
    PaintCounter painted;
    qApp->installEventFilter(&painted);
    const struct {
        const char *name;
        QString word;
    } pressed[]
        = {{"key pressed, window repaints (late text)", late}, {"key pressed, window repaints (no match)", never}};
    for (const auto &t : pressed) {
        int at = 0;
        page->searchEdit()->clear();
        QApplication::processEvents();
        painted.counts.clear();
        results.push_back(BenchData::measure(
            t.name, runs * 5,
            [&] {
                if (at == t.word.size()) {
                    page->searchEdit()->clear();
                    at = 0;
                }
                QTest::sendKeyEvent(QTest::Click, page->searchEdit(), Qt::Key_unknown, t.word.mid(at++, 1),
                                    Qt::NoModifier);
                QApplication::processEvents();
            },
            "<= 2 ms at 100k, <= 20 ms at 1M"));
        std::printf("painted while typing \"%s\" %d keys:", t.word.toUtf8().constData(), runs * 5);
        for (auto it = painted.counts.cbegin(); it != painted.counts.cend(); ++it)
            std::printf(" %s x%d;", it.key().toUtf8().constData(), it.value());
        std::printf("\n");
    }
    qApp->removeEventFilter(&painted);

    results.push_back(BenchData::measureTyping("  of which the search itself (late, never)", runs * 5,
                                               keystrokes({late, never}),
                                               [&](const QString &t) { recs.locate("RecText", t, true, true); }));
    results.push_back(BenchData::measure("  grid repaint alone", runs * 5, paint));
    page->hideSearch();
    std::printf("resident memory added by the search: %.1f MB (target <= 10 MB at 100k and at 1M)\n",
                BenchData::residentMb() - before);

    int col = 0;
    const int sortColumns[] = {4, 5, 6, 7, 3};
    s.ongroup = true;
    page->layoutGrids();
    results.push_back(BenchData::measure(
        "header sort (group, date, time, state, text)", runs,
        [&] {
            page->sortByColumn(sortColumns[col++ % 5]);
            paint();
        },
        "<= 100 ms at 100k, <= 1 s at 1M"));
    col = 0;
    results.push_back(BenchData::measure(
        "header sort by text", small ? 3 : 9,
        [&] {
            page->sortByColumn(7);
            paint();
        },
        "<= 100 ms at 100k, <= 1 s at 1M"));

    FilterRecs *filter = page->filterDialog();
    filter->setMode(FilterRecs::Period);
    const QDate today = QDate::currentDate();
    int month = 0;
    results.push_back(BenchData::measure(
        "period filter (one month)", runs,
        [&] {
            const QDate from = today.addMonths(-(++month % 200));
            filter->dateFrom()->setDate(from);
            filter->dateTo()->setDate(from.addMonths(1).addDays(-1));
            filter->apply();
            paint();
        },
        "<= 50 ms"));
    std::printf("records in a month: %d\n", int(recs.rowCount()));
    results.push_back(BenchData::measure(
        "period filter (one year)", runs,
        [&] {
            const QDate from = today.addYears(-(++month % 19) - 1);
            filter->dateFrom()->setDate(from);
            filter->dateTo()->setDate(from.addYears(1).addDays(-1));
            filter->apply();
            paint();
        },
        "<= 20 ms at 100k"));

    page->toggleCalendar();
    QApplication::processEvents();
    RecsCalendar *cal = page->calendar();
    results.push_back(BenchData::measure(
        "calendar: marking the days of a month", runs,
        [&] {
            const QDate m = today.addMonths(-(++month % 240));
            cal->setCurrentPage(m.year(), m.month()); // marks the new month
        },
        "<= 5 ms"));
    std::printf("days marked in the last month shown: %d\n", cal->markedCount());

    results.push_back(BenchData::measure(
        "overdue rule (nothing due)", runs, [&] { db.runOverdueRule(); }, "<= 50 ms"));
    // The rule with records falling due: putting them back in work is not timed.
    std::vector<double> times;
    int due = 0;
    for (int i = 0; i < runs; ++i) {
        db.exec("Update Recs Set `Exec` = 1 Where IDRec In (Select IDRec From Recs Where `Exec` = 3 Limit 1000)");
        QElapsedTimer t;
        t.start();
        due = db.runOverdueRule();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    results.push_back({QStringLiteral("overdue rule (%1 records falling due)").arg(due), times[times.size() / 2],
                       times.front(), times.back(), "<= 50 ms"});

    page->cancelFilters();
    paint();
    BenchData::print(results);
    std::printf("resident memory of the running program: %.1f MB (target <= 150 MB)\n", BenchData::residentMb());
    return 0;
}
