// Exchange with other programs: the notebook (100,000 records) and 10,000 messages as
// iCalendar, and 10,000 address entries with 30,000 contacts and 2,000 photos as vCard,
// each exported and imported into an empty database; and what a sync asks of the same
// rows one item at a time (every row with its UID and digest, items out and in).
#include "interchange/ical.h"
#include "interchange/items.h"
#include "interchange/vcard.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include "benchdata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    const BenchData::Size size = BenchData::sizeFor(small);
    // "--only=ics" or "--only=vcf" measures one format (for profiling by hand).
    QString only;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--only="))
            only = QString::fromLatin1(argv[i] + 7);
    const bool doIcs = only != "vcf", doVcf = only != "ics";
    BenchData::generate(size);
    QTemporaryDir dir;
    // "--keep" leaves the files written, for reading them with other programs by hand.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--keep")
            dir.setAutoRemove(false);
    const QString ics = dir.path() + "/all.ics", vcf = dir.path() + "/book.vcf";
    std::vector<BenchData::Result> results;
    {
        DataBase db;
        db.setFile(Paths::databaseFile());
        db.connectDb();
        // Photos on a fifth of the entries, 50 KB each, as a heavy user's book has.
        QByteArray photo(50 * 1024, '\0');
        QRandomGenerator rng(3);
        for (char &c : photo)
            c = char(rng.bounded(256));
        photo.replace(0, 3, "\xFF\xD8\xFF");
        db.exec("Update ABook Set Foto = ?, FotoSize = ? Where IDRec % 5 = 0", {photo, photo.size()});
        const int runs = small ? 2 : 5;
        if (doIcs)
            results.push_back(BenchData::measure(
                QStringLiteral("iCalendar export, %1 records and %2 messages").arg(size.records).arg(size.messages),
                runs, [&] { ICal::exportFile(db, ics); }, "<= 3000 ms"));
        if (doVcf)
            results.push_back(BenchData::measure(
                QStringLiteral("vCard export, %1 entries").arg(size.addresses), runs,
                [&] { VCard::exportFile(db, vcf); }, "<= 2000 ms"));
        const struct {
            Items::Kind kind;
            const char *name;
            int rows;
        } kinds[] = {{Items::Kind::Record, "records", size.records},
                     {Items::Kind::Message, "messages", size.messages},
                     {Items::Kind::Entry, "entries", size.addresses}};
        // Items one at a time: 1,000 of each kind out, and back into their rows (which then
        // keep them as their originals, as a sync leaves them).
        for (const auto &k : kinds) {
            if (!(k.kind == Items::Kind::Entry ? doVcf : doIcs))
                continue;
            QList<Items::Row> some = Items::rows(db, k.kind);
            some.resize(qMin<qsizetype>(some.size(), 1000));
            QList<QByteArray> texts;
            results.push_back(BenchData::measure(
                QStringLiteral("Items::text, %1 %2").arg(some.size()).arg(QLatin1String(k.name)), runs, [&] {
                    texts.clear();
                    for (const Items::Row &r : some)
                        texts << Items::text(db, k.kind, r.key);
                }));
            results.push_back(BenchData::measure(
                QStringLiteral("Items::apply, %1 %2 over their rows").arg(some.size()).arg(QLatin1String(k.name)), runs,
                [&] {
                    Transaction tx(db);
                    for (qsizetype i = 0; i < some.size(); ++i)
                        Items::apply(db, k.kind, texts[i], some[i].key);
                    tx.commit();
                }));
        }
        // A sync lists every row of a collection each time: a few tens of ms per 10,000; an
        // entry's photo is read whole for its digest (100 MB of them here).
        for (const auto &k : kinds)
            if (k.kind == Items::Kind::Entry ? doVcf : doIcs)
                results.push_back(BenchData::measure(
                    QStringLiteral("Items::rows, %1 %2").arg(k.rows).arg(QLatin1String(k.name)), runs,
                    [&] { Items::rows(db, k.kind); },
                    QStringLiteral("<= %1 ms")
                        .arg(qMax(50, 50 * k.rows / 10000) * (k.kind == Items::Kind::Entry ? 2 : 1))));
    }
    // Each import goes into an empty database, laid out outside the timing.
    const int runs = small ? 2 : 3;
    for (int kind = 0; kind < 2; ++kind) {
        if ((kind == 0 && !doIcs) || (kind == 1 && !doVcf))
            continue;
        std::vector<double> ms;
        for (int r = 0; r < runs; ++r) {
            TestSupport::resetUserFiles();
            TestSupport::installFreshData();
            DataBase db;
            db.setFile(Paths::databaseFile());
            db.connectDb();
            QElapsedTimer t;
            t.start();
            if (kind == 0)
                ICal::importFile(db, ics);
            else
                VCard::importFile(db, vcf);
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        BenchData::Result res;
        res.name = kind == 0 ? QStringLiteral("iCalendar import into an empty database")
                             : QStringLiteral("vCard import into an empty database");
        res.median = ms[ms.size() / 2];
        res.min = ms.front();
        res.max = ms.back();
        res.target = kind == 0 ? "<= 3000 ms" : "<= 2000 ms";
        results.push_back(res);
    }
    BenchData::print(results);
    std::printf("files: %.1f MB iCalendar, %.1f MB vCard\n", QFileInfo(ics).size() / 1e6, QFileInfo(vcf).size() / 1e6);
    if (!dir.autoRemove())
        std::printf("kept in %s\n", qPrintable(dir.path()));
    return 0;
}
