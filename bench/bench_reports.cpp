// The notebook report: 100,000 records, then twice as many, filled into the shipped
// template and written (the desktop's "open" is left out).
// By hand: --reuse keeps a data folder laid out by an earlier run with the same
// XDG_DATA_HOME, templates included (for profiling the report alone), --runs=N sets the
// repetitions.
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "reports/reports.h"
#include "store/database.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include "benchdata.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

namespace {
class NoOpen : public Platform
{
public:
    bool openUrl(const QUrl &) override { return true; }
};
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    BenchData::Size size = BenchData::sizeFor(small);
    const int base = small ? 1000 : 100000;
    size.records = 2 * base;
    bool reuse = false;
    int runs = small ? 3 : 11;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--reuse")
            reuse = QFileInfo::exists(Paths::databaseFile());
        else if (a.startsWith("--runs="))
            runs = qMax(1, a.mid(7).toInt());
    }
    if (!reuse)
        BenchData::generate(size);
    Msg::Seam::enable(true);
    NoOpen platform;
    Platform::setInstance(&platform);
    DataBase db;
    App::setDb(&db);
    db.setFile(Paths::databaseFile());
    db.openAll();
    Reports::installMissingTemplates(Paths::templateRoot());
    Dataset &recs = db["Recs"];
    std::vector<BenchData::Result> results;
    for (int n : {base, 2 * base}) {
        recs.setStatement("Select * From Recs Order By Data, Times Limit ?", {n});
        recs.open();
        results.push_back(BenchData::measure(
            QStringLiteral("notebook report, %1 records").arg(n), runs,
            [&] {
                if (!Reports::print(Reports::Kind::Notebook, db, "Все записи"))
                    std::exit(1);
            },
            n == base ? "<= 1000 ms" : "<= 2.2 x the first"));
    }
    BenchData::print(results);
    std::printf("ratio: %.2f\noutput: %.1f MB\n", results[1].median / results[0].median,
                QFileInfo(Reports::templateFolder() + Reports::outputName(Reports::Kind::Notebook)).size() / 1e6);
    Platform::setInstance(nullptr);
    return 0;
}
