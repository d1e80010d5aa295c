// The vault page inside the running main window on 10,000 entries (varied Cyrillic and
// Latin labels and logins, a third of them linked): page open, search keystrokes in both
// boxes, header sorts, and the entry editor's generator.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "passwords/addpass.h"
#include "passwords/generator.h"
#include "passwords/passwordspage.h"
#include "passwords/protection.h"
#include "passwords/sealedprotection.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultlock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "ui/settings.h"

#include "benchdata.h"
#include "benchwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {
// Fills a vault with made-up entries and then times the real passwords page on it inside the
// started program. Seeded picks from these word tables make the labels and logins; they are
// written straight through SQLite before the program starts. The page's steps then run in a fixed
// order, each leaving the state the next one needs: open page, search panel shown, panel hidden
// for the sorts, start-up protection on, protection off. Timings gather in one list that is
// printed only at the end.
const char *kServices[] = {"Госуслуги",
                           "Сбербанк Онлайн",
                           "Почта России",
                           "Яндекс",
                           "ВКонтакте",
                           "Одноклассники",
                           "Тинькофф",
                           "Авито",
                           "Озон",
                           "Wildberries",
                           "Кинопоиск",
                           "Мосэнергосбыт",
                           "Ростелеком",
                           "МТС",
                           "Билайн",
                           "Мегафон",
                           "Дом.ру",
                           "Литрес",
                           "Хабр",
                           "GitHub",
                           "Steam",
                           "Skype",
                           "Telegram",
                           "Электронный дневник",
                           "Налоговая — личный кабинет",
                           "Пенсионный фонд",
                           "Аэрофлот",
                           "РЖД",
                           "Booking",
                           "Альфа-Банк",
                           "ВТБ",
                           "Газпромбанк",
                           "Wi-Fi дома",
                           "Роутер на даче",
                           "Сервер в офисе",
                           "Бухгалтерия 1С",
                           "Почтовый ящик работы",
                           "Форум рыболовов"};
const char *kQualifiers[] = {"личный",   "рабочий",  "семейный",    "старый",      "запасной",    "мамин", "детский",
                             "основной", "тестовый", "для покупок", "для отчётов", "бухгалтерии", "дачи",  "отпуска"};
const char *kNames[] = {"ivanov", "petrova", "sidorov", "kuznetsova", "smirnov", "orlov", "volkova", "sokolov",
                        "Иван",   "Мария",   "Пётр",    "Анна",       "admin",   "user",  "dacha",   "office"};
const char *kDomains[] = {"mail.ru", "yandex.ru", "gmail.com", "rambler.ru", "list.ru", "bk.ru", "inbox.ru"};

// Taking the table by reference to an array lets the compiler deduce N, so a word added to a table
// is picked up without a count to maintain. bounded(N) gives 0 to N - 1, always a valid index.
template <size_t N>
QString pickOf(QRandomGenerator &r, const char *(&list)[N])
{
    return QString::fromUtf8(list[r.bounded(int(N))]);
}

// 10,000 entries (the small run 200), each label distinct; the links copy items of ILinks and FLinks.
void fillVault(int entries)
{
    sqlite3 *db = nullptr;
    // The rows go in over a separate connection that is closed again at the end of the function.
    // No table is created here, so ILinks and Passwd must already exist in the file.
    sqlite3_open(QFile::encodeName(Paths::databaseFile()).constData(), &db);
    // One transaction holds all the inserts; without it each row would be committed on its own and
    // the filling would take far longer.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // The fixed seed gives the same entries on every run, which keeps timings comparable. An extra
    // draw anywhere below shifts all the later ones.
    QRandomGenerator r(20261221);
    auto bind = [](sqlite3_stmt *st, int i, const QString &s) {
        const QByteArray b = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text at once. The byte array dies when the lambda
        // returns, before the statement is stepped.
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    sqlite3_stmt *item = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ILinks (IDZak, Name, Path, IDKey) VALUES (?, ?, ?, '1')", -1, &item, nullptr);
    QList<QPair<QString, QString>> links;
    for (int i = 0; i < 300; ++i) {
        const QString name = pickOf(r, kServices) + QStringLiteral(" — вход %1").arg(i);
        const QString path = QStringLiteral("https://www.site%1.example.ru/login?from=bookmarks").arg(i);
        // Spreads the 300 links evenly over the values 100 to 111, 25 to each.
        bind(item, 1, QString::number(100 + i % 12));
        bind(item, 2, name);
        bind(item, 3, path);
        sqlite3_step(item);
        // A stepped statement must be reset before it can be bound and run again. Old bindings
        // survive the reset, but each round binds every parameter anew.
        sqlite3_reset(item);
        links << qMakePair(name, path);
    }
    sqlite3_finalize(item);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Passwd (Name, NameLink, Login, Pass, Type, Path) VALUES (?, ?, ?, ?, ?, ?)", -1,
                       &st, nullptr);
    const QString pool = PasswordGenerator::pool(true, true, true);
    for (int i = 0; i < entries; ++i) {
        // The running number alone makes the label distinct, as the words repeat: entry 7 may read
        // "Хабр личный №7".
        QString name = pickOf(r, kServices) + ' ' + pickOf(r, kQualifiers) + QStringLiteral(" №%1").arg(i);
        if (r.bounded(3) == 0)
            name = pickOf(r, kQualifiers) + ' ' + name; // labels begin in many ways
        // Qualifiers are lower case, so a label that got one in front would otherwise start with a
        // small letter.
        name[0] = name[0].toUpper();
        const QString login = pickOf(r, kNames) + QString::number(r.bounded(2000)) + '@' + pickOf(r, kDomains);
        QString pass;
        // Length 8 plus 0 to 12, so passwords have 8 to 20 characters.
        for (int n = 8 + r.bounded(13); n > 0; --n)
            pass += pool[r.bounded(int(pool.size()))];
        QString type = "none", nameLink = "Отсутствует", path;
        // A third of the entries become web links. The second draw is made only for the rest, so
        // programs are a tenth of two thirds: of 10,000 entries about 3,330 are web, 670 prog and
        // 6,000 none.
        if (r.bounded(3) == 0) {
            const auto &l = links[r.bounded(int(links.size()))];
            type = "web";
            nameLink = l.first;
            path = l.second;
        } else if (r.bounded(10) == 0) {
            type = "prog";
            nameLink = QStringLiteral("Программа %1").arg(r.bounded(50));
            path = QStringLiteral("/opt/программы/prog%1/bin/run").arg(r.bounded(50));
        }
        bind(st, 1, name);
        bind(st, 2, nameLink);
        bind(st, 3, login);
        bind(st, 4, pass);
        bind(st, 5, type);
        bind(st, 6, path);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    // Has to come before sqlite3_close, which refuses to close a connection with unfinalized
    // statements.
    sqlite3_finalize(st);
    // With a write-ahead log, the checkpoint moves the new rows into the main file and empties the
    // log, so the timed part doesn't begin with a long log to read through.
    sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}
}

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, since the constructor picks the platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    BenchData::Size size = BenchData::sizeFor(true); // the other pages' data stays small here
    BenchData::generate(size);
    // Protection is switched on below: every run starts without it.
    QFile::remove(Paths::protectionFile());
    fillVault(small ? 200 : 10000);
    Msg::Seam::enable(true);
    const int runs = small ? 3 : 21;

    Startup start;
    MainWindow *w = BenchData::startWindow(start);
    if (!w)
        return 1;
    auto *page = qobject_cast<PasswordsPage *>(w->page(6));
    if (!page)
        return 1;
    Dataset &pass = (*start.db())["Pass"];
    Settings::current().info = false;
    // repaint() paints before it returns, so the painting falls inside the measured time; update()
    // would only schedule it for later.
    auto paint = [page] { page->grid()->viewport()->repaint(); };
    std::vector<BenchData::Result> results;

    results.push_back(BenchData::measure(
        "page open (dataset opened, page shown, painted)", runs,
        [&] {
            // Leaving for another page and closing the dataset make the following open and
            // showPage real work on each run. Both are part of the measured time.
            w->showPage(1);
            pass.close();
            pass.open();
            w->showPage(6);
            paint();
        },
        "<= 50 ms"));
    std::printf("entries in the vault: %d\n", int(pass.rowCount()));

    page->showSearch();
    // The phrases mix hits and misses: "госу" and "МАМИН" differ in case from the labels, and
    // "zzz" occurs in none of them.
    const QStringList typed
        = BenchData::keystrokes({"Сбер", "госу", "личный", "МАМИН", "Wild", "рабочий Ро", "zzz", "почтовый ящик"});
    results.push_back(BenchData::measureTyping(
        "one search keystroke (by label)", runs * 5, typed,
        [&](const QString &t) {
            page->nameSearch()->setText(t);
            paint();
        },
        "<= 5 ms"));
    results.push_back(BenchData::measureTyping(
        "one search keystroke (by login)", runs * 5,
        BenchData::keystrokes({"ivanov", "Мария", "PETROVA1", "office19", "admin@"}),
        [&](const QString &t) {
            page->loginSearch()->setText(t);
            paint();
        },
        "<= 5 ms"));
    results.push_back(BenchData::measureTyping(
        "  the same, painted by the event loop", runs * 5, typed,
        [&](const QString &t) {
            // Here the paint comes from the update the page itself requests, along with whatever
            // else is waiting in the event queue.
            page->nameSearch()->setText(t);
            QApplication::processEvents();
        },
        "<= 5 ms"));
    // Calls the dataset directly, with no text box and no painting, to show how much of a
    // keystroke is spent searching.
    results.push_back(BenchData::measureTyping("  of which the search itself", runs * 5, typed,
                                               [&](const QString &t) { pass.locate("Name", t, true, true); }));
    results.push_back(BenchData::measure("  grid repaint alone", runs * 5, paint));
    // After a sort with the panel open the next keystroke reads every label once; the sort is not timed.
    {
        std::vector<double> times;
        for (int i = 0; i < (small ? 2 : 5); ++i) {
            // The box is emptied first because QLineEdit reports a change only when the text
            // differs; from the second round on, setting "С" again would otherwise trigger
            // nothing.
            page->nameSearch()->clear();
            page->sortByColumn(PasswordsPage::Login);
            QElapsedTimer t;
            t.start();
            page->nameSearch()->setText("С");
            paint();
            times.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(times.begin(), times.end());
        // Median, fastest and slowest in milliseconds. Of five times the median is index 2; the
        // small run has two, so index 1 gives the slower one.
        results.push_back({QStringLiteral("first search keystroke after a sort"), times[times.size() / 2],
                           times.front(), times.back(), QString()});
    }
    // Closed before the header sorts, so that they are timed without the search panel's share of
    // the work.
    page->hideSearch();

    int col = 0;
    const int columns[] = {PasswordsPage::Name, PasswordsPage::Link, PasswordsPage::Login, PasswordsPage::Password};
    results.push_back(BenchData::measure(
        "header sort (label, link, login, password)", runs,
        [&] {
            // Cycles through the four columns, so each run sorts by a different column than the
            // one before.
            page->sortByColumn(columns[col++ % 4]);
            paint();
        },
        "<= 100 ms"));
    results.push_back(BenchData::measure(
        "header sort by label", runs,
        [&] {
            page->sortByColumn(PasswordsPage::Name);
            paint();
        },
        "<= 100 ms"));

    // Built once outside the lambda, so only the generating itself is timed.
    const QString pool = PasswordGenerator::pool(true, true, true);
    results.push_back(
        BenchData::measure("generate a password of 20", runs * 5, [&] { PasswordGenerator::generate(pool, 20); }));

    // Start-up protection on: every entry sealed, then the strength filter and the unlock.
    const QString startPassword = QStringLiteral("пароль запуска для замера");
    // The key must be open from here on, because VaultKey::store is used just below to prepare the
    // weak passwords.
    if (!SealedProtection::switchOn(w->protection(), startPassword) || !VaultKey::isOpen())
        return 1;
    // A few weak and repeated passwords among the generated ones.
    (*start.db()).exec("Update Passwd Set Pass = ? Where IDRec % 97 = 0", {VaultKey::store("qwerty123")});
    // The update went to the database by SQL, past the dataset, whose rows have to be read again
    // to include it.
    pass.reopen();
    // The first lambda is untimed and switches the filter off, so every timed call turns it on
    // afresh.
    results.push_back(BenchData::measure(
        "page with the strength filter (every sealed entry opened and judged, shown, painted)", small ? 3 : 11,
        [&] { page->filterWeak(false); },
        [&] {
            page->filterWeak(true);
            paint();
        },
        "<= 200 ms"));
    // Read while the filter is still on, before the next line removes it.
    std::printf("weak or repeated: %s\n", qPrintable(page->statusText()));
    page->filterWeak(false);
    VaultLock &lock = VaultLock::instance();
    // Locking is the untimed preparation: each timed unlock starts from a locked vault.
    results.push_back(BenchData::measure(
        "unlock (the start-up password checked, the key derived and opened, the page shown, painted)", small ? 3 : 11,
        [&] { lock.lock(); },
        [&] {
            if (!lock.unlockWith(startPassword))
                std::printf("unlock failed\n");
            paint();
        },
        "<= 300 ms"));
    // Off again, as the run found it.
    if (!lock.unlockWith(startPassword) || !SealedProtection::switchOff(w->protection(), startPassword))
        return 1;
    // Any earlier return with 1 skips this table, so a failed run shows no timings from it.
    BenchData::print(results);
    std::printf("resident memory of the running program: %.1f MB\n", BenchData::residentMb());
    return 0;
}
