// Import of an earlier version's backup tables: 10,000 notebook records, 5,000 address
// entries (with photos on a fifth of them) and 1,000 messages, written by pxlib.
#include "backup/backupfixture.h"
#include "backup/oldimport.h"
#include "platform/paths.h"
#include "store/database.h"

#include "benchdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using Fixture::cp;

namespace {
// Words are drawn independently, so one can repeat. A space follows each word but the last, and a
// count of 0 gives an empty string.
QString phrase(QRandomGenerator &rng, int words)
{
    static const QStringList w{"позвонить", "встреча",  "отчёт",  "проект",     "купить",   "договор",
                               "Москва",    "поездка",  "врачу",  "записаться", "оплатить", "квартира",
                               "подарок",   "обсудить", "письмо", "Иванову",    "срочно",   "перенести",
                               "документы", "банк",     "школа",  "ремонт",     "машина",   "вечером"};
    QString s;
    for (int i = 0; i < words; ++i)
        s += w[rng.bounded(int(w.size()))] + (i + 1 < words ? " " : "");
    return s;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    const int recs = small ? 200 : 10000, people = small ? 100 : 5000, messages = small ? 50 : 1000;
    BenchData::Size size = BenchData::sizeFor(true);
    BenchData::generate(size);
    QTemporaryDir dir;
    // The fixed seed repeats the same random sequence on each start, so timings compare like with
    // like.
    QRandomGenerator rng(7);
    QList<QVariantList> g;
    // The codes run from 100 to 149. The fifth field of each record below is drawn from the same
    // range, so it matches a row here.
    for (int i = 0; i < 50; ++i)
        g << QVariantList{cp(QString::number(100 + i)), cp(phrase(rng, 2))};
    QList<QVariantList> r;
    // Dates span 7,000 days from the start of 2005, and texts have 5 to 64 words. Adding i to the
    // last field keeps it unique.
    for (int i = 0; i < recs; ++i)
        r << QVariantList{QDate(2005, 1, 1).addDays(rng.bounded(7000)), QTime(rng.bounded(24), rng.bounded(60)),
                          cp(phrase(rng, 5 + rng.bounded(60))),         rng.bounded(3),
                          cp(QString::number(100 + rng.bounded(50))),   cp(QString::number(20050101000000LL + i))};
    QList<QVariantList> a;
    QByteArray photo(50 * 1024, '\0');
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = char(rng.bounded(256));
    // Entries 0, 5, 10 and so on share the one 50 KB picture: 1,000 of 5,000, about 50 MB in all.
    // The others carry a null value.
    for (int i = 0; i < people; ++i)
        a << QVariantList{cp(phrase(rng, 2)), cp(i % 2 ? "Мужчина" : "Женщина"),
                          cp("04.05.1980"),   cp(QString::number(5000 + i)),
                          cp(phrase(rng, 6)), i % 5 == 0 ? QVariant(photo) : QVariant()};
    QList<QVariantList> m;
    for (int i = 0; i < messages; ++i) {
        // Kinds cycle from 1 to 5: i = 4 gives 5 and i = 5 gives 1 again. The date text takes a
        // different form for each, with kind 2 falling through to the dashes.
        const int kind = 1 + i % 5;
        const QString data = kind == 1 ? "05.03.2026"
            : kind == 3                ? "Среда"
            : kind == 4                ? "15 - число"
            : kind == 5                ? "3 - Мая"
                                       : "--/--";
        m << QVariantList{kind, cp(data), cp("09:30"), cp(phrase(rng, 8)), QVariant()};
    }
    Fixture::OldTables old;
    old.recType = old.telType = old.contType = g;
    old.recs = r;
    old.abook = a;
    old.rirur = m;
    if (!old.write(dir.path()))
        return 1;
    DataBase db;
    db.setFile(Paths::databaseFile());
    db.connectDb();
    std::vector<BenchData::Result> results;
    results.push_back(BenchData::measure(
        QStringLiteral("import of %1 records, %2 entries, %3 messages").arg(recs).arg(people).arg(messages),
        small ? 2 : 7, [&] { OldImport::run(db, dir.path()); }, "<= 2000 ms"));
    BenchData::print(results);
    // The same tables are imported several times into one database, so the count matches only if a
    // run replaces the earlier records instead of adding to them.
    return db.scalar("Select Count(*) From Recs").toInt() == recs ? 0 : 1;
}
