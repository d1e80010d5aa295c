// The Rirur page on 10,000 messages: opening the page, the filters, today's messages.
#include "crier/crierpage.h"
#include "crier/criertyday.h"
#include "crier/filtercrier.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include "benchdata.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <cstdio>

namespace {
// repaint draws the widget at once; processEvents then handles the queued layout and paint events,
// so that their cost falls into the measured step.
void paint(QWidget *w)
{
    w->repaint();
    QApplication::processEvents();
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    BenchData::generate(BenchData::sizeFor(small));
    Msg::Seam::enable(true); // an empty selection is reported without a box
    Settings::current().autoClose = false;
    const int runs = small ? 3 : 25;

    DataBase db;
    // Set before the first page is built, as CrierPage is given no database through its
    // constructor.
    App::setDb(&db);
    db.setFile(Paths::databaseFile());
    db.openAll();
    Dataset &mess = db["Mess"];
    std::printf("messages: %d\n", mess.rowCount());

    std::vector<BenchData::Result> results;
    // Counts runs with a wrong result. An empty page would be fast, so the exit code reports it
    // even when the times look good.
    int failed = 0;
    auto openPage = [&] {
        // Closing and setting the full statement again makes each run read the whole table afresh.
        mess.close();
        mess.setStatement("SElect * From Rirur Order By Data, Times");
        mess.open();
        CrierPage page;
        page.resize(800, 600);
        page.show();
        page.pageShown();
        paint(&page);
        // The grid must show as many rows as the dataset holds, and at least one.
        if (page.grid()->model()->rowCount() != mess.rowCount() || mess.isEmpty())
            ++failed;
    };
    openPage(); // cold: file cache, fonts, styles
    results.push_back(BenchData::measure("page created, Mess opened, page shown", runs, openPage, "<= 50 ms"));

    // This page stays for all the later measures; the filter and the window of today's messages
    // are taken from it.
    CrierPage page;
    page.resize(800, 600);
    page.show();
    paint(&page);
    results.push_back(BenchData::measure(
        "page shown again (Mess reopened)", runs,
        [&] {
            mess.close();
            mess.setStatement("SElect * From Rirur Order By Data, Times");
            mess.open();
            page.pageShown();
            paint(&page);
        },
        "<= 50 ms"));

    FilterCrier *filter = page.filter();
    filter->show();
    // Returns the step to be measured. The three arguments are captured by value because they are
    // gone once filterRun returns; the page, the filter and the counter outlive it and are
    // captured by reference.
    auto filterRun = [&](const char *option, const char *list, int index) {
        return [&, option, list, index] {
            // click acts as a user would and sends the clicked signal, which setChecked does not.
            // A null list means that the option has no combo box to set.
            filter->findChild<QRadioButton *>(option)->click();
            if (list)
                filter->findChild<QComboBox *>(list)->setCurrentIndex(index);
            filter->apply();
            paint(&page);
            if (mess.isEmpty())
                ++failed;
        };
    };
    results.push_back(
        BenchData::measure("filter \"На дату\" (today, ondel on)", runs, filterRun("optDate", nullptr, 0), "<= 30 ms"));
    results.push_back(
        BenchData::measure("filter \"Одноразовые\"", runs, filterRun("optOneTime", nullptr, 0), "<= 30 ms"));
    results.push_back(BenchData::measure("filter \"Еженедельные\", Пятница", runs,
                                         filterRun("optWeekly", "weekdayList", 6), "<= 30 ms"));
    results.push_back(
        BenchData::measure("filter \"Ежемесячные\", any day", runs, filterRun("optMonthly", "dayList", 0), "<= 30 ms"));
    filter->hide();
    results.push_back(BenchData::measure("sort by \" Содержание\"", runs, [&] {
        page.sortByColumn(5);
        paint(&page);
    }));

    CrierTyDay *tyDay = page.tyDay();
    int todays = 0;
    results.push_back(BenchData::measure(
        "today's messages window shown", runs,
        [&] {
            // prepare comes before show, and the rows are counted before done, because closing the
            // window must leave TyDay closed. No messages today, or a dataset still open, counts
            // as a failure.
            tyDay->prepare();
            tyDay->show();
            paint(tyDay);
            todays = db["TyDay"].rowCount();
            tyDay->done(0);
            if (todays == 0 || db["TyDay"].isOpen())
                ++failed;
        },
        "<= 30 ms"));
    BenchData::print(results);
    std::printf("today's messages: %d; resident memory after the runs: %.1f MB\n", todays, BenchData::residentMb());
    db.closeAll();
    return failed ? 1 : 0;
}
