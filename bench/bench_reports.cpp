// The notebook report: 100,000 records, then twice as many, filled into the shipped
// template and written (the desktop's "open" is left out). Then the printed form: the
// notebook's PDF of 100,000 records with the resident memory it adds, and the address list
// of 10,000 entries, each with a photo, as a PDF.
// By hand: --reuse keeps a data folder laid out by an earlier run with the same
// XDG_DATA_HOME, templates included (for profiling the report alone), --runs=N sets the
// repetitions, --keep=DIR leaves the PDFs there to be looked at.
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "reports/reports.h"
#include "store/database.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include "benchdata.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {
class NoOpen : public Platform
{
public:
    bool openUrl(const QUrl &) override { return true; }
};

// The peak resident memory since the last reset, in megabytes.
double peakMb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
void resetPeak()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A camera-like photo: 640 by 480, a gradient with some detail, as JPEG.
QByteArray photo()
{
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 640, 480);
    g.setColorAt(0, QColor(200, 150, 120));
    g.setColorAt(1, QColor(40, 60, 90));
    p.fillRect(img.rect(), g);
    for (int i = 0; i < 40; ++i)
        p.drawEllipse(QPoint((i * 97) % 640, (i * 53) % 480), 20 + i, 10 + i);
    p.end();
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG", 85);
    return data;
}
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
    QString keep;
    int runs = small ? 3 : 11;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--reuse")
            reuse = QFileInfo::exists(Paths::databaseFile());
        else if (a.startsWith("--keep="))
            keep = QString::fromLocal8Bit(a.mid(7));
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
    // A program that opens RTF, as a desktop with an office suite has (the opening is left out).
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications");
    QFile viewer(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                 + "/applications/qm-rtf.desktop");
    if (viewer.open(QIODevice::WriteOnly))
        viewer.write("[Desktop Entry]\nType=Application\nName=RTF\nExec=true %f\nMimeType=application/rtf;\n");
    viewer.close();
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

    // The printed form, written as PDF (drawn a part of the pages at a time on several threads).
    QTemporaryDir temp;
    const QDir out(keep.isEmpty() ? temp.path() : keep);
    const int pdfRuns = small ? 1 : 3;
    std::vector<BenchData::Result> printed;
    recs.setStatement("Select * From Recs Order By Data, Times Limit ?", {base});
    recs.open();
    const QString notebookPdf = out.filePath("notebook.pdf");
    double added = 0;
    printed.push_back(BenchData::measure(
        QStringLiteral("notebook PDF, %1 records").arg(base), pdfRuns,
        [&] {
            const double before = BenchData::residentMb();
            resetPeak();
            if (!Reports::writePdf(Reports::Kind::Notebook, db, "Все записи", notebookPdf))
                std::exit(1);
            added = std::max(added, peakMb() - before);
        },
        "<= 5000 ms"));
    const qint64 notebookBytes = QFileInfo(notebookPdf).size();

    const int entries = small ? 100 : 10000;
    const QByteArray jpeg = photo();
    db.exec("Update ABook Set Foto = ?, FotoSize = ? Where IDRec In (Select IDRec From ABook Order By IDRec Limit ?)",
            {jpeg, int(jpeg.size() / 1024), entries});
    Dataset &book = db["ABook"];
    book.setStatement("Select * From ABook Order By Name COLLATE QMRU Limit ?", {entries});
    book.open();
    const QString addressPdf = out.filePath("addresses.pdf");
    printed.push_back(BenchData::measure(
        QStringLiteral("address list PDF, %1 entries with photos").arg(book.rowCount()), pdfRuns,
        [&] {
            if (!Reports::writePdf(Reports::Kind::AddressList, db, "Все записи", addressPdf))
                std::exit(1);
        },
        "<= 5000 ms"));
    BenchData::print(printed);
    std::printf("notebook PDF: %.1f MB, resident memory added at most %.0f MB (<= 200 MB)\n", notebookBytes / 1e6,
                added);
    std::printf("address list PDF: %.1f MB, photo %.0f KB\n", QFileInfo(addressPdf).size() / 1e6, jpeg.size() / 1024.0);
    Platform::setInstance(nullptr);
    return 0;
}
