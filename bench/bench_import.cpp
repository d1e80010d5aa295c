// Import of an earlier version's backup tables: 10,000 notebook records, 5,000 address
// entries (with photos on a fifth of them) and 1,000 messages, written by pxlib.
#include "backup/codepages.h"
#include "backup/oldimport.h"
#include "backup/pxwriter.h"
#include "platform/paths.h"
#include "store/database.h"

#include "benchdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {
QByteArray cp(const QString &s)
{
    return CodePages::encode(s, 1251);
}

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
    QRandomGenerator rng(7);
    auto f = [&](const char *n) { return dir.path() + "/" + n; };
    const QList<PxField> groups{{"IDVlad", pxfAlpha, 17}, {"NameType", pxfAlpha, 60}};
    QList<QVariantList> g;
    for (int i = 0; i < 50; ++i)
        g << QVariantList{cp(QString::number(100 + i)), cp(phrase(rng, 2))};
    QList<QVariantList> r;
    for (int i = 0; i < recs; ++i)
        r << QVariantList{QDate(2005, 1, 1).addDays(rng.bounded(7000)), QTime(rng.bounded(24), rng.bounded(60)),
                          cp(phrase(rng, 5 + rng.bounded(60))),         rng.bounded(3),
                          cp(QString::number(100 + rng.bounded(50))),   cp(QString::number(20050101000000LL + i))};
    QList<QVariantList> a;
    QByteArray photo(50 * 1024, '\0');
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = char(rng.bounded(256));
    for (int i = 0; i < people; ++i)
        a << QVariantList{cp(phrase(rng, 2)), cp(i % 2 ? "Мужчина" : "Женщина"),
                          cp("04.05.1980"),   cp(QString::number(5000 + i)),
                          cp(phrase(rng, 6)), i % 5 == 0 ? QVariant(photo) : QVariant()};
    QList<QVariantList> m;
    for (int i = 0; i < messages; ++i) {
        const int kind = 1 + i % 5;
        const QString data = kind == 1 ? "05.03.2026"
            : kind == 3                ? "Среда"
            : kind == 4                ? "15 - число"
            : kind == 5                ? "3 - Мая"
                                       : "--/--";
        m << QVariantList{kind, cp(data), cp("09:30"), cp(phrase(rng, 8)), QVariant()};
    }
    const QList<PxField> links{
        {"IDZak", pxfAlpha, 17}, {"Name", pxfAlpha, 60}, {"Path", pxfAlpha, 200}, {"IDKey", pxfAlpha, 17}};
    const bool ok
        = writeParadox(f("RecType.db"), groups, g)
        && writeParadox(f("Recs.db"),
                        {{"Data", pxfDate, 4},
                         {"Times", pxfTime, 4},
                         {"RecText", pxfMemoBLOb, 30},
                         {"Del", pxfShort, 2},
                         {"IDVlad", pxfAlpha, 17},
                         {"IDKey", pxfAlpha, 17}},
                        r, 1251, f("Recs.mb"))
        && writeParadox(f("TelType.db"), groups, g) && writeParadox(f("ContType.db"), groups, g)
        && writeParadox(f("ABook.db"),
                        {{"Name", pxfAlpha, 60},
                         {"Sex", pxfAlpha, 10},
                         {"BDay", pxfAlpha, 10},
                         {"IDVlad", pxfAlpha, 17},
                         {"Adress", pxfAlpha, 120},
                         {"Foto", pxfGraphic, 10}},
                        a, 1251, f("ABook.mb"))
        && writeParadox(
              f("Cont.db"),
              {{"IDVlad", pxfAlpha, 17}, {"Rem", pxfAlpha, 60}, {"SKey", pxfAlpha, 17}, {"IDKey", pxfAlpha, 17}}, {})
        && writeParadox(
              f("Tel.db"),
              {{"IDVlad", pxfAlpha, 17}, {"IDKey", pxfAlpha, 17}, {"Rem", pxfAlpha, 60}, {"NomTel", pxfAlpha, 30}}, {})
        && writeParadox(f("Rirur.db"),
                        {{"TypeMess", pxfShort, 2},
                         {"Data", pxfAlpha, 40},
                         {"Times", pxfAlpha, 8},
                         {"Message", pxfMemoBLOb, 20},
                         {"Sound", pxfAlpha, 100}},
                        m, 1251, f("Rirur.mb"))
        && writeParadox(f("IZakl.db"), groups, {}) && writeParadox(f("FZakl.db"), groups, {})
        && writeParadox(f("ILinks.db"), links, {}) && writeParadox(f("FLinks.db"), links, {});
    if (!ok)
        return 1;
    DataBase db;
    db.setFile(Paths::databaseFile());
    db.connectDb();
    std::vector<BenchData::Result> results;
    results.push_back(BenchData::measure(
        QStringLiteral("import of %1 records, %2 entries, %3 messages").arg(recs).arg(people).arg(messages),
        small ? 2 : 7, [&] { OldImport::run(db, dir.path()); }, "<= 2000 ms"));
    BenchData::print(results);
    return db.scalar("Select Count(*) From Recs").toInt() == recs ? 0 : 1;
}
