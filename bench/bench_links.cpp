// The links pages on 500 folders and 20,000 links each: opening a page, moving to another folder.
#include "links/linkspage.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include "benchdata.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTableView>

#include <cstdio>
#include <sqlite3.h>

namespace {
void paint(QWidget *w)
{
    // repaint() paints a visible widget before it returns, while update() would only queue a
    // request. The event pass after it handles what the painting or an earlier layout has posted.
    w->repaint();
    QApplication::processEvents();
}

// Counts the paints of a widget, to run the event loop until the links list was painted.
class PaintCounter : public QObject
{
public:
    // The caller sets this back to 0 before the action it watches, then polls it.
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the watched widget still paints itself.
        // Returning true would swallow the paint and leave the list blank.
        return false;
    }
};

// These serve as the first part of folder names, as the beginning of about a third of the link
// names, and as a path segment in web addresses.
const char *const kTopics[] = {"Путешествия",
                               "Кулинария",
                               "Бухгалтерия",
                               "Фотография",
                               "Здоровье",
                               "Рыбалка",
                               "Астрономия",
                               "Садоводство",
                               "Автомобили",
                               "Налоги",
                               "Образование",
                               "Музыка",
                               "Программирование",
                               "Ремонт квартиры",
                               "Дети",
                               "Спорт",
                               "Юриспруденция",
                               "Недвижимость",
                               "Иностранные языки",
                               "История",
                               "Энциклопедии",
                               "Банки",
                               "Госуслуги",
                               "Новости",
                               "Погода",
                               "Карты",
                               "Магазины",
                               "Книги",
                               "Кино",
                               "Театр",
                               "Медицина",
                               "Работа",
                               "Почта",
                               "Форумы",
                               "Словари",
                               "Переводчики",
                               "Авиабилеты",
                               "Железная дорога",
                               "Гостиницы",
                               "Рецепты"};
const char *const kWords[] = {"официальный",
                              "сайт",
                              "справочник",
                              "каталог",
                              "расписание",
                              "форум",
                              "статьи",
                              "обзор",
                              "документация",
                              "инструкция",
                              "личный",
                              "кабинет",
                              "онлайн",
                              "бесплатно",
                              "архив",
                              "журнал",
                              "отчёт",
                              "таблица",
                              "письма",
                              "региональный",
                              "портал",
                              "база",
                              "знаний",
                              "калькулятор",
                              "прогноз",
                              "новостей",
                              "о",
                              "проекте",
                              "и",
                              "для",
                              "начинающих",
                              "полное",
                              "руководство",
                              "Москва",
                              "Санкт-Петербург",
                              "Екатеринбург",
                              "Новосибирск",
                              "ежедневный",
                              "семейный",
                              "бюджет",
                              "квитанции",
                              "договоры",
                              "резюме",
                              "вакансии",
                              "школа",
                              "университет",
                              "лекции",
                              "конспекты",
                              "фотоальбом",
                              "видеокурс",
                              "подписка",
                              "заказы",
                              "доставка",
                              "рассрочка",
                              "страховка",
                              "поликлиника",
                              "запись",
                              "к",
                              "врачу",
                              "анализы",
                              "рецепт",
                              "электрички",
                              "билеты",
                              "маршрут",
                              "дача",
                              "рассада",
                              "удобрения",
                              "ёлочные",
                              "игрушки",
                              "юбилей",
                              "шахматы",
                              "задачи",
                              "эскизы",
                              "чертежи",
                              "щенки",
                              "ярмарка"};
const char *const kHosts[] = {"пример.рф",    "example.org",   "spravka.ru",        "wiki.example.com",
                              "gosportal.ru", "библиотека.рф", "forum.example.net", "shop.example.ru"};
const char *const kFolders[] = {"/home/user/Документы",    "/home/user/Загрузки",  "/mnt/архив/2019", "/usr/bin",
                                "/home/user/Рабочий стол", "/media/флешка/Проекты"};
const char *const kExt[] = {".pdf", ".odt", ".docx", ".xlsx", ".txt", ".jpg", ".sh", ".desktop", ""};

// Taking the array by reference lets the compiler deduce N, so the range drawn from follows the
// table when entries are added or removed. A plain pointer would not compile here.
template <size_t N>
QString pick(QRandomGenerator &r, const char *const (&a)[N])
{
    return QString::fromUtf8(a[r.bounded(int(N))]);
}

// Each word is drawn on its own, so a name may hold the same word twice. The join puts single
// spaces between words and none at the ends.
QString words(QRandomGenerator &r, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << pick(r, kWords);
    return l.join(' ');
}

// 500 folders in each table, 20,000 links spread unevenly over them, with long varied names.
void fillLinks(const QString &file, int folders, int links)
{
    BenchData::SqlWriter w(file);
    // One generator with a fixed seed runs through both passes, so the data is the same on each
    // start. An extra draw anywhere shifts every name, path and folder choice after it.
    QRandomGenerator r(20261221);
    for (const bool web : {true, false}) {
        // Each statement is prepared once per pass and reused for all its rows, with every
        // parameter bound again before each step.
        sqlite3_stmt *f = w.prepare(web ? "INSERT INTO IZakl (IDZAk, Name) VALUES (?, ?)"
                                        : "INSERT INTO FZakl (IDZAk, Name) VALUES (?, ?)");
        sqlite3_stmt *l = w.prepare(web ? "INSERT INTO ILinks (IDZak, Name, Path, IDKey) VALUES (?, ?, ?, ?)"
                                        : "INSERT INTO FLinks (IDZak, Name, Path, IDKey) VALUES (?, ?, ?, ?)");
        QStringList keys;
        for (int i = 0; i < folders; ++i) {
            // Keys lie 7 apart: the first folder gets 20261221000000, the second 20261221000007.
            // Both passes produce the same keys, which do not clash because the folders go into
            // separate tables.
            const QString key = QString::number(20261221000000LL + i * 7);
            keys << key;
            w.text(f, 1, key);
            // The two-string arg() fills %1 and %2 in one go and leaves %3 for the number. That
            // number, i + 1, keeps folder names distinct even when the same topic and words are
            // drawn twice.
            w.text(f, 2, QStringLiteral("%1: %2 %3").arg(pick(r, kTopics), words(r, 1 + r.bounded(3))).arg(i + 1));
            w.step(f);
        }
        // A random index times a fraction below 1 leans towards low indexes: 400 * 0.25 puts a
        // link into folder 100. About a third of the links land in the first tenth of the folders.
        // The product stays below the highest index, so the last folder gets no links.
        for (int i = 0; i < links; ++i) {
            // Some folders are much fuller than others.
            const int folder = int(r.bounded(folders) * r.generateDouble());
            // Long names with many different beginnings: a topic, a place or any word first.
            const QString name = (r.bounded(3) == 0 ? pick(r, kTopics) + ' ' : QString()) + words(r, 3 + r.bounded(8))
                + QStringLiteral(" №%1").arg(i % 97 + 1);
            // Both forms include i, so no two links of a table share a path. File paths reuse the
            // first 40 characters of the link name, while web addresses draw new words, and both
            // can contain spaces and Cyrillic letters.
            QString path;
            if (web)
                path = QStringLiteral("https://%1/%2/%3?id=%4")
                           .arg(pick(r, kHosts), pick(r, kTopics), words(r, 2))
                           .arg(i);
            else
                path = QStringLiteral("%1/%2 %3%4").arg(pick(r, kFolders), name.left(40)).arg(i).arg(pick(r, kExt));
            w.text(l, 1, keys[folder]);
            // Indexing the first character needs a name that is not empty, which holds because at
            // least three words are always drawn.
            w.text(l, 2, name[0].toUpper() + name.mid(1));
            w.text(l, 3, path);
            w.text(l, 4, QString::number(20261221100000000LL + i));
            w.step(l);
        }
        // SQLite statements belong to their connection and should be finalized before it is
        // closed, so both go at the end of their pass, ahead of finish().
        sqlite3_finalize(f);
        sqlite3_finalize(l);
    }
    w.finish();
}
}

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. With this plugin no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    BenchData::generate(BenchData::sizeFor(true)); // the other pages' data stay small here
    const int folders = small ? 20 : 500, links = small ? 400 : 20000;
    // This only inserts rows, so it comes after generate() and before the program's own connection
    // opens the file.
    fillLinks(Paths::databaseFile(), folders, links);
    Msg::Seam::enable(true);
    const int runs = small ? 3 : 25;

    DataBase db;
    // A page is constructed from its kind alone, without a database argument, so the shared one is
    // registered before the first page is created.
    App::setDb(&db);
    db.setFile(Paths::databaseFile());
    db.openAll();

    std::vector<BenchData::Result> results;
    // Both lambdas below add to this instead of stopping, so the timings are still printed after a
    // failed check and the exit code reports it.
    int failed = 0;
    for (const auto kind : {FolderLinksPage::Kind::Internet, FolderLinksPage::Kind::Programs}) {
        const bool web = kind == FolderLinksPage::Kind::Internet;
        // These are references to the datasets the page itself works on, so closing or opening
        // them here changes what it shows, and their state can be checked after each step.
        Dataset &zak = db[web ? "IZak" : "FZak"];
        Dataset &lnk = db[web ? "ILinks" : "FLinks"];
        std::printf("%s: %d folders, %d links\n", web ? "internet links" : "programs and documents",
                    db.scalar(web ? "Select Count(*) From IZakl" : "Select Count(*) From FZakl").toInt(),
                    db.scalar(web ? "Select Count(*) From ILinks" : "Select Count(*) From FLinks").toInt());
        auto openPage = [&] {
            // The links are closed here and not reopened by name. The isEmpty() check at the end
            // therefore passes only if opening the folders or showing the page has loaded them.
            lnk.close();
            zak.close();
            zak.open();
            // The page is local to the lambda, so each timed run also includes its destruction.
            FolderLinksPage page(kind);
            page.resize(900, 600);
            page.show();
            page.pageShown();
            page.layoutGrids();
            paint(&page);
            if (page.folders()->model()->rowCount() != folders || lnk.isEmpty())
                ++failed;
        };
        openPage(); // cold: file cache, fonts, styles
        const QString what = web ? "internet: " : "programs: ";
        results.push_back(BenchData::measure(what + "page created and shown", runs, openPage, "<= 50 ms"));

        // This second page stays alive through all the folder changes, so its creation is left out
        // of their timing.
        FolderLinksPage page(kind);
        page.resize(900, 600);
        page.show();
        page.layoutGrids();
        paint(&page);
        QRandomGenerator r(7);
        int shown = 0;
        PaintCounter painted;
        // Item views draw their rows in the viewport, a child widget, so a filter on the view
        // itself would miss those paints.
        page.links()->viewport()->installEventFilter(&painted);
        // As the user sees it: the folder changes, the event loop runs until the links list is painted.
        results.push_back(BenchData::measure(
            what + "another folder, its links shown", small ? 5 : 200,
            [&] {
                // Drawing the current row again would change nothing and might cause no paint,
                // which would count as a failure. The next row is taken instead, wrapping at the
                // end: row 499 of 500 becomes 0.
                int row = r.bounded(zak.rowCount());
                if (row == zak.current())
                    row = (row + 1) % zak.rowCount();
                // The counter is cleared before the selection changes, since a paint may come
                // during selectRow() itself and must count.
                painted.paints = 0;
                page.folders()->selectRow(row);
                // The wait ends at the first paint. The limit of 100 passes keeps a list that
                // never repaints from hanging the run, and the check below then records the
                // failure.
                for (int i = 0; i < 100 && painted.paints == 0; ++i)
                    QApplication::processEvents();
                // Three things must hold: the folder dataset moved to the chosen row, the links
                // query carries that folder's key, and the list was painted. A fast but wrong
                // result thus fails the run.
                if (zak.current() != row || lnk.param("IDZak") != zak.field("IDZAk") || painted.paints == 0)
                    ++failed;
                shown += lnk.rowCount();
            },
            "<= 10 ms"));
        page.links()->viewport()->removeEventFilter(&painted);
        // The divisor repeats the number of runs passed to measure() above, so the two must be
        // changed together. Folders are picked evenly, so the average should lie near 20,000 / 500
        // = 40 despite the uneven spread.
        std::printf("%slinks shown per folder on average: %.1f\n", what.toUtf8().constData(),
                    shown / (small ? 5.0 : 200.0));
    }
    BenchData::print(results);
    std::printf("resident memory after the runs: %.1f MB\n", BenchData::residentMb());
    // The pages were local to the loop and are gone by now, so no view is still attached when the
    // datasets close.
    db.closeAll();
    return failed ? 1 : 0;
}
