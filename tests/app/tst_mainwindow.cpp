/*
 * Runs the whole program in-process under Qt Test, from start-up to closing, and checks the main
 * window, its six pages, the tray, the settings and the database file. A typical test writes
 * settings and rows to disk first, then calls start(), which builds a Startup, runs it and waits
 * for the window's first show to finish. Preparation has to come before the start, because that is
 * when the files are read. Message boxes are answered from a queue and logged, and desktop calls
 * go to a fake platform, so a test checks the logs where a user would see a dialog or another
 * program.
 */
#include "addresses/addressespage.h"
#include "app/helpwindow.h"
#include "app/infopage.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "links/linkspage.h"
#include "notebook/notebookpage.h"
#include "platform/autostart.h"
#include "platform/icons.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/repair.h"
#include "support/testsupport.h"
#include "ui/page.h"
#include "ui/settings.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

// Qt Test calls the private slots in the order they are declared and feeds a slot from its _data()
// partner, one call per row. The helpers above the slots section are not run as tests. The whole
// class runs in one process with one QApplication, so application-wide state such as the style
// sheet or the icon theme outlives a single test.
class TestMainWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<Startup> m_start;
    // Records what the program asks of the desktop: `started` holds programs and `opened` holds
    // URLs. Tests clear `started` after their set-up when only later launches should count.
    FakePlatform m_platform;

    // A fresh data folder with these settings written before the start.
    void prepare(const QList<QPair<QString, QString>> &settings = {})
    {
        TestSupport::installFreshData();
        IniFile ini(Paths::settingsFile());
        // A setting is named "section/key" and split at the first slash: "Setting/a_page" writes
        // key a_page in section Setting. section('/', 1) takes everything after that slash, so a
        // key could itself contain one.
        for (const auto &kv : settings)
            ini.writeString(kv.first.section('/', 0, 0), kv.first.section('/', 1), kv.second);
        // The values must be in the file before start(), since the program reads it through an
        // IniFile of its own.
        ini.sync();
    }
    // Adds a notebook record directly through SQLite, without the program's connection, so it
    // belongs between prepare() and start(). On a fresh database the records get IDRec 1, 2 and so
    // on in call order, which overdueRuleOnEveryShow relies on.
    void addRecord(const QDate &d, int exec)
    {
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(Paths::databaseFile()).constData(), &h);
        const QString sql = QString("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) "
                                    "VALUES ('%1', '09:00:00', 'r', %2, '001', 0, '1')")
                                .arg(d.toString("yyyy-MM-dd"))
                                .arg(exec);
        sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    // Starts the program and returns its main window, or nullptr when the start gives up. With
    // show false the window stays hidden, for tests that look at the state before the first show.
    // The window belongs to m_start, so the pointer is dead once m_start is reset.
    MainWindow *start(bool show = true)
    {
        // make_unique builds the new Startup before the assignment destroys an old one. A test
        // that starts twice therefore resets m_start first, so that two never exist together.
        m_start = std::make_unique<Startup>();
        if (!m_start->run(false))
            return nullptr;
        MainWindow *w = m_start->window();
        if (show) {
            w->show();
            // Part of the start-up work is done after show() returns, from the event loop. This
            // spins the loop for up to 500 x 10 ms, about five seconds, and stops as soon as the
            // work is done.
            for (int i = 0; i < 500 && w->firstShowPending(); ++i)
                QTest::qWait(10);
        }
        return w;
    }
    // Goes through m_start and not the window, so tests can still ask isConnected() after the
    // window has closed. It must not be called before start() or after a reset.
    DataBase &db() { return *m_start->db(); }
    int execOf(int idRec) { return db().scalar("SELECT Exec FROM Recs WHERE IDRec = ?", {idRec}).toInt(); }

private slots:
    // Qt Test calls this before every test function and every data row. It puts back what a test
    // may have replaced: the tray check, which some tests set to "no tray", and the platform.
    void init()
    {
        TestSupport::enableSeams();
        MainWindow::setTrayCheck([] { return true; });
        Platform::setInstance(&m_platform); // a test may have put a platform of its own
        m_platform.opened.clear();
    }
    // Runs after every test, also when a failed check has left the test function early, so the
    // next test never begins with the previous program still alive.
    void cleanup() { m_start.reset(); }

    void missingTableEndsBeforeTheMainWindow()
    {
        prepare();
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(Paths::databaseFile()).constData(), &h);
        // The database file stays in place with one table gone, so the start has to notice the
        // missing table itself and not just a missing file.
        sqlite3_exec(h, "DROP TABLE Passwd", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        m_start = std::make_unique<Startup>();
        QVERIFY(!m_start->run(false));
        // The window object exists even after a failed run; it must simply never have been shown.
        QVERIFY(!m_start->window()->isVisible());
        const auto log = Msg::Seam::log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].title, QString("Ошибочное действие"));
        QVERIFY2(log[0].text.contains("Passwd"), qPrintable(log[0].text));
        // A complete start ends at 244, as firstStartLaysOutTheDataFolder checks. A lower value
        // shows that this one stopped on the way.
        QVERIFY(m_start->splashProgress() < 244);
    }

    void firstStartLaysOutTheDataFolder()
    {
        // Takes the place of prepare(), so that the file checks below test what the start itself
        // creates.
        TestSupport::resetUserFiles();
        MainWindow *w = start();
        QVERIFY(w);
        QVERIFY(QFile::exists(Paths::databaseFile()));
        QVERIFY(QFile::exists(Paths::settingsFile()));
        QVERIFY(QFile::exists(Paths::protectionFile()));
        QVERIFY(QFile::exists(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                              + "/autostart/Rirur.desktop"));
        QCOMPARE(m_start->splashProgress(), 244);
        QCOMPARE(w->windowTitle(), QString("Quillmere 7 Про"));
        QCOMPARE(w->tabs()->count(), 6);
        // Tab captions carry three trailing spaces; hiddenPageIsBuiltOnFirstShow expects the same
        // padding on pages built later.
        QCOMPARE(w->tabs()->tabText(2), QString("Ririvira   "));
        QCOMPARE(w->tabs()->tabPosition(), QTabWidget::South);
        QCOMPARE(w->statusPanel(1), QString("Компонент:"));
        QCOMPARE(w->statusPanel(2), QString("Ежедневник"));
        QCOMPARE(w->statusPanel(3), QString("Статус:"));
        QCOMPARE(w->statusPanel(4), QString("Все записи"));
        QVERIFY(!w->menuItem("Смена парол&я  (Alt+я)")->isVisible()); // the sentinel is stored
        QVERIFY(!w->tray()->isVisible());
        QVERIFY(Msg::Seam::log().isEmpty());
        // This first start may already have launched Rirur. Clearing the list leaves only what the
        // menu items below launch: the calculator counts as one started program, while the mail
        // item goes out as a URL and lands in `opened`.
        m_platform.started.clear();
        // The extra menu starts desktop programs through the platform layer only.
        w->menuItem("Калькулятор")->trigger();
        w->menuItem("Написать письмо")->trigger();
        QCOMPARE(m_platform.started.size(), 1);
        QCOMPARE(m_platform.opened.last(), QUrl("mailto:"));
    }

    // The start that writes Rirur's autostart entry starts Rirur too, when reminders are on;
    // later starts leave it to the entry (and to a copy already running).
    void firstStartStartsRirur_data()
    {
        QTest::addColumn<QString>("onstart");
        QTest::addColumn<bool>("entryThere");
        QTest::addColumn<bool>("started");
        QTest::newRow("first start") << "1" << false << true;
        QTest::newRow("reminders off") << "0" << false << false;
        QTest::newRow("entry already there") << "1" << true << false;
        // The test body compares this row's name to decide whether to switch the tray off, so the
        // two texts must be changed together.
        QTest::newRow("no tray, no desktop") << "1" << false << false;
    }
    void firstStartStartsRirur()
    {
        QFETCH(QString, onstart);
        QFETCH(bool, entryThere);
        QFETCH(bool, started);
        prepare({{"Rirur/onstart", onstart}});
        // Whether the entry exists is what marks a first start, so it must be absent here whatever
        // an earlier row left behind. The "entry already there" row then writes it again.
        QFile::remove(Autostart::entryLocation());
        if (entryThere)
            QVERIFY(Autostart::ensureEntry(Paths::rirurExecutable()));
        // Only launches made by the start itself should be compared below.
        m_platform.started.clear();
        if (QByteArray(QTest::currentDataTag()) == "no tray, no desktop")
            MainWindow::setTrayCheck([] { return false; });
        QVERIFY(start());
        MainWindow::setTrayCheck([] { return true; });
        // The entry is written in every row, even with reminders off or without a tray; only the
        // immediate launch depends on those conditions.
        QVERIFY(QFile::exists(Autostart::entryLocation()));
        QCOMPARE(m_platform.started, started ? QStringList{Paths::rirurExecutable()} : QStringList{});
    }

    void helpShowsTheGuideOfTheProgram()
    {
        prepare();
        MainWindow *w = start();
        w->menuItem("&Помощь (Alt+П)")->trigger();
        HelpWindow *h = w->helpWindow();
        QVERIFY(h->isVisible());
        QCOMPARE(h->windowTitle(), QString("Помощь"));
        QStringList chapters;
        // Reading the chapters from the list checks their order as well as their names.
        for (int i = 0; i < h->contents()->count(); ++i)
            chapters << h->contents()->item(i)->text();
        QCOMPARE(chapters,
                 (QStringList{"Ежедневник", "Адреса и Контакты", "Напоминания (Ririvira)",
                              "Ссылки Интернета и Программы и Документы", "Пароли",
                              "Резервное копирование и восстановление", "Спутник Rirur в области уведомлений"}));
        const QString text = h->browser()->toPlainText();
        for (const char *part : {"Ctrl+F9", "Восстановление данных", "области уведомлений", "F3 в поле поиска"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        QVERIFY(m_platform.opened.isEmpty()); // nothing handed to the desktop
        // Chapters are addressed by an identifier, not by the title. "backup" is the sixth of the
        // seven, so reaching it must move the text away from the top, which the scroll bar check
        // confirms.
        h->showChapter("backup");
        QCOMPARE(h->contents()->currentItem()->text(), QString("Резервное копирование и восстановление"));
        QVERIFY(h->browser()->verticalScrollBar()->value() > 0);
        w->menuItem("&Помощь (Alt+П)")->trigger();
        QCOMPARE(w->findChildren<HelpWindow *>().size(), 1); // made once
        h->close();
    }

    void targetsThatCannotBeOpenedSaySo_data()
    {
        QTest::addColumn<QString>("item");
        // Chooses the menu that is searched: the tray menu when true, the main window's menu when
        // false.
        QTest::addColumn<bool>("inTray");
        QTest::addColumn<QString>("text");
        const QString browser = "Не удалось открыть страницу: на компьютере не выбран обозреватель Интернета.";
        QTest::newRow("mail") << "Написать письмо" << false
                              << "Не удалось открыть программу для писем: на компьютере не выбрана почтовая программа.";
        QTest::newRow("calculator") << "Калькулятор" << false << "Калькулятор не найден на этом компьютере.";
        QTest::newRow("text editor") << "Текстовый редактор \"Блокнот\"" << false
                                     << "Текстовый редактор не найден на этом компьютере.";
        QTest::newRow("paint") << "Графический редактор \"Paint\"" << false
                               << "Графический редактор не найден на этом компьютере.";
        QTest::newRow("home page") << "Домашняя страни&ца (Alt+ц)" << false << browser;
        QTest::newRow("forum") << "Форум поддержки (Alt+б)" << false << browser;
        QTest::newRow("home page from the tray") << "Домашняя страница" << true << browser;
    }
    void targetsThatCannotBeOpenedSaySo()
    {
        QFETCH(QString, item);
        QFETCH(bool, inTray);
        QFETCH(QString, text);
        // A desktop on which nothing works: URLs are recorded but refused, and no program is ever
        // found. Each row must then end in its own error text.
        struct Nothing : FakePlatform {
            bool openUrl(const QUrl &url) override
            {
                opened << url;
                return false;
            }
            QString findProgram(const QStringList &) override { return {}; }
        } nothing;
        prepare();
        MainWindow *w = start();
        QAction *a = nullptr;
        // The tray menu is searched action by action, while menuItem() already yields a single
        // action, wrapped here in a one-element list so that both cases share the loop. The test
        // on x covers a menuItem() that found nothing.
        for (QAction *x : inTray ? w->trayMenu()->actions() : QList<QAction *>{w->menuItem(item)})
            if (x && x->text() == item)
                a = x;
        QVERIFY(a);
        a->trigger();
        const auto log = Msg::Seam::log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].title, QString("Ошибочное действие"));
        QCOMPARE(log[0].icon, Msg::Icon::Error);
        QCOMPARE(log[0].text, text);
        // A program that was not found must not be launched under an empty name either.
        QVERIFY(nothing.started.isEmpty());
    }

    void emptyGridsScrollOnlyWithRows()
    {
        prepare();
        MainWindow *w = start();
        w->resize(800, 670);
        for (int n = 1; n <= 6; ++n) {
            // The page has to be shown before its grids are checked. isVisible() is false for a
            // scroll bar on a hidden page, so without this the check would pass without testing
            // anything.
            w->showPage(n);
            for (QTableView *g : w->page(n)->grids())
                if (g->model()->rowCount() == 0)
                    QVERIFY2(!g->horizontalScrollBar()->isVisible(), qPrintable(g->objectName()));
        }
        // With a row the notebook's wide text column scrolls as before.
        db().exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) "
                  "VALUES ('2026-03-01', '09:00:00', 'r', 0, '001', 0, '1')");
        // The row was inserted with plain SQL, which the open dataset does not notice; reopening
        // makes it read the table again.
        db()["Recs"].reopen();
        w->showPage(1);
        QTableView *g = w->page(1)->grids().first();
        // The policy is compared and not the visibility, because whether the bar really appears
        // also depends on the width of the window.
        QCOMPARE(g->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    // Entries, contacts, link folders and their links, messages: rows on every hidden page.
    void addRowsOfEveryPage()
    {
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(Paths::databaseFile()).constData(), &h);
        // Cont.IDVlad holds the owner's ABook.IDKey and the IDZak of a link holds its folder's
        // IDZAk. Борисов and folder z2 go in first although Андреев and z1 are expected on top, so
        // the tests notice if a page shows insertion order. The owners have two and one contacts,
        // the internet folders two and one links, so a row count tells which parent is selected.
        // Recs gets no row, hence no question about today's records at start.
        const char *sql
            = "INSERT INTO ABook (Name, IDVlad, IDKey) VALUES ('Борисов', '001', 'k2'), ('Андреев', '001', 'k1');"
              "INSERT INTO Cont (IDVlad, SKey, IDKey, Rem) VALUES ('k1', '001', 'c1', 'andreev@example.org'),"
              " ('k1', '002', 'c2', '+7 900 000-00-00'), ('k2', '001', 'c3', 'borisov@example.org');"
              "INSERT INTO IZakl (IDZAk, Name) VALUES ('z2', 'Почта'), ('z1', 'Новости');"
              "INSERT INTO ILinks (IDZak, Name, Path, IDKey) VALUES ('z1', 'Лента', 'https://example.org/', 'l1'),"
              " ('z1', 'Архив', 'https://example.org/a', 'l2'), ('z2', 'Ящик', 'https://example.com/', 'l3');"
              "INSERT INTO FZakl (IDZAk, Name) VALUES ('f1', 'Документы');"
              "INSERT INTO FLinks (IDZak, Name, Path, IDKey) VALUES ('f1', 'Отчёт', '/tmp/report.txt', 'p1');"
              "INSERT INTO Rirur (TypeMess, Data, Times, Message, Num, Mon, Hour, Min, Day, Year)"
              " VALUES (1, '01.01.2031', '10:00:00', 'Встреча', 0, 0, 10, 0, 0, 0);";
        // A failed QCOMPARE inside a helper returns from the helper only. The test is marked as
        // failed, but the caller goes on.
        QCOMPARE(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    // What a page shows: the status panels and the rows of each of its grids.
    QStringList pageState(MainWindow *w, int number)
    {
        // The status panels describe the active page, so `number` has to be the page on show, or
        // the result mixes two pages.
        QStringList state{w->statusPanel(2), w->statusPanel(4)};
        for (QTableView *g : w->page(number)->grids())
            state << QStringLiteral("%1: %2 rows").arg(g->objectName()).arg(g->model()->rowCount());
        return state;
    }

    void onlyTheShownPageIsBuiltAtStart_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("notebook") << 1;
        QTest::newRow("internet links") << 4;
    }
    void onlyTheShownPageIsBuiltAtStart()
    {
        QFETCH(int, page);
        prepare({{"Setting/a_page", QString::number(page)}});
        addRowsOfEveryPage();
        MainWindow *w = start();
        QVERIFY(w);
        // Pages are numbered from 1 to 6. With a_page 4, for example, pageBuilt(4) must be true
        // and the other five false.
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(w->pageBuilt(n), n == page);
        QCOMPARE(w->tabs()->count(), 6);
        // The hidden pages' datasets are open (their tables were checked) but read no rows.
        const QStringList hidden = page == 1 ? QStringList{"ABook", "Cont", "Mess", "IZak", "ILinks", "FZak", "Pass"}
                                             : QStringList{"Recs", "ABook", "Cont", "Mess", "FZak", "Pass"};
        // The list leaves out the datasets of the page on show: Recs for page 1, IZak and ILinks
        // for page 4. Those have a reason to read rows at start.
        for (const QString &n : hidden) {
            QVERIFY2(db()[n].isOpen(), qPrintable(n));
            QVERIFY2(!db()[n].rowsRead(), qPrintable(n));
        }
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    // A page built when first shown shows what it would have shown had the program started on it.
    void hiddenPageIsBuiltOnFirstShow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("menuItem");
        QTest::newRow("addresses") << 2 << "А&дреса и Контакты (Alt+д)";
        QTest::newRow("reminders") << 3 << "Гла&шатай (Alt+ш)";
        QTest::newRow("internet links") << 4 << "С&сылки Интернета  (Alt+c)";
        QTest::newRow("programs") << 5 << "П&рограммы и Документы (Alt+р)";
        QTest::newRow("passwords") << 6 << "Парол&и (Alt+и)";
    }
    void hiddenPageIsBuiltOnFirstShow()
    {
        QFETCH(int, page);
        QFETCH(QString, menuItem);
        prepare({{"Setting/a_page", QString::number(page)}});
        addRowsOfEveryPage();
        MainWindow *w = start();
        QVERIFY(w);
        // The reference state comes from a program that starts directly on the page. It is kept as
        // plain text so that it outlives that program.
        const QStringList startedOnIt = pageState(w, page);
        // The first program must be gone before prepare() lays a fresh data folder under it.
        m_start.reset();

        prepare({{"Setting/a_page", "1"}});
        addRowsOfEveryPage();
        w = start();
        QVERIFY(w);
        QVERIFY(!w->pageBuilt(page));
        w->menuItem(menuItem)->trigger();
        QVERIFY(w->pageBuilt(page));
        QCOMPARE(w->activePage(), page);
        // The same rows were written both times, so any difference comes from the page being built
        // late: a missed refresh, another selected parent or a stale status panel.
        QCOMPARE(pageState(w, page), startedOnIt);
        // Pages count from 1 and tabs from 0, so page 4 sits on tab 3.
        QCOMPARE(w->tabs()->tabText(page - 1), w->page(page)->caption() + "   ");
        // QIcon has no equality operator; equal cache keys mean that both icons share the same
        // contents.
        QCOMPARE(w->tabs()->tabIcon(page - 1).cacheKey(), w->page(page)->icon().cacheKey());
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    void hiddenPageFollowsItsFirstRows()
    {
        prepare();
        addRowsOfEveryPage();
        MainWindow *w = start();
        QVERIFY(w);
        // Uses the tab itself, where hiddenPageIsBuiltOnFirstShow goes through the menu. The page
        // is fetched and cast only after this has shown it.
        w->tabs()->setCurrentIndex(1);
        auto *addresses = static_cast<AddressesPage *>(w->page(2));
        QCOMPARE(addresses->addressesGrid()->model()->rowCount(), 2);
        // Андреев was inserted second but comes first on the page. His key k1 has two contacts and
        // Борисов's k2 only one, so the count of 2 below proves that the contacts follow the right
        // entry.
        QCOMPARE(addresses->cardName()->text(), QString("Андреев"));
        QCOMPARE(addresses->contactsGrid()->model()->rowCount(), 2);
        w->tabs()->setCurrentIndex(3);
        auto *links = static_cast<FolderLinksPage *>(w->page(4));
        QCOMPARE(links->folderSet().rowCount(), 2);
        QCOMPARE(links->folderSet().field("Name").toString(), QString("Новости"));
        // Новости (z1) has two links and Почта (z2) one, so 2 shows that the links belong to the
        // first folder.
        QCOMPARE(links->linkSet().rowCount(), 2);
        QCOMPARE(w->statusPanel(2), QString("Ссылки Интернета"));
    }

    void activePageFromSettings_data()
    {
        QTest::addColumn<QString>("a_page");
        QTest::addColumn<int>("page");
        // Anything that is not a page number from 1 to 6 falls back to page 1: too low, too high
        // or not a number at all.
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("seven") << "7" << 1;
        QTest::newRow("text") << "x" << 1;
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("six") << "6" << 6;
    }
    void activePageFromSettings()
    {
        QFETCH(QString, a_page);
        QFETCH(int, page);
        prepare({{"Setting/a_page", a_page}});
        MainWindow *w = start();
        QCOMPARE(w->activePage(), page);
        QCOMPARE(w->statusPanel(2), w->page(page)->caption());
    }

    void todaysRecordsOffer_data()
    {
        QTest::addColumn<bool>("recordToday");
        QTest::addColumn<int>("answer"); // 0 yes, 1 no
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("status");
        QTest::newRow("no records today") << false << 0 << false << "Все записи";
        QTest::newRow("answer yes") << true << 0 << true << "Записи отобраны на текущую дату";
        QTest::newRow("answer no") << true << 1 << true << "Все записи";
    }
    void todaysRecordsOffer()
    {
        QFETCH(bool, recordToday);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(QString, status);
        // Starting on page 4 makes the answer visible: yes moves to the notebook on page 1, no
        // stays on 4.
        prepare({{"Setting/a_page", "4"}});
        // This older record separates the two views. With a record for today as well, all records
        // are 2 and today's selection is 1.
        addRecord(QDate::currentDate().addDays(-5), 0);
        if (recordToday)
            addRecord(QDate::currentDate(), 0);
        // The question comes up while start() is waiting for the first show, so its answer must be
        // queued beforehand. In the row without a record for today it is never used.
        Msg::Seam::queue(answer ? Msg::Answer::No : Msg::Answer::Yes);
        MainWindow *w = start();
        const auto log = Msg::Seam::log();
        QCOMPARE(log.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(log[0].title, QString("Сообщение"));
            QCOMPARE(log[0].icon, Msg::Icon::Information);
            QCOMPARE(log[0].buttons, Msg::Buttons::YesNo);
            QCOMPARE(log[0].text,
                     QString("В блокноте есть записи на текущую дату. Открыть блокнот с группировкой записей на "
                             "сегодняшнюю дату?"));
        }
        QCOMPARE(w->page(1)->statusText(), status);
        // Answer yes gives 1 (today's only), answer no gives 2 (both), and without a record for
        // today there is only the older one, so 1.
        QCOMPARE(db()["Recs"].rowCount(), status == "Все записи" ? (recordToday ? 2 : 1) : 1);
        QCOMPARE(w->activePage(), answer == 0 && asked ? 1 : 4);
        QVERIFY(!Settings::current().tday);
        // Later shows never ask again.
        w->hide();
        w->show();
        // Leaves the event loop time to bring up a question that a show might have posted for
        // later.
        QTest::qWait(20);
        QCOMPARE(Msg::Seam::log().size(), asked ? 1 : 0);
    }

    void trayIconAndEmblemComeWithTheFirstShow_data()
    {
        QTest::addColumn<QString>("trayclick");
        QTest::newRow("icon hidden") << "0";
        QTest::newRow("icon always shown") << "1";
    }
    void trayIconAndEmblemComeWithTheFirstShow()
    {
        QFETCH(QString, trayclick);
        prepare({{"Setting/trayclick", trayclick}});
        MainWindow *w = start(false);
        QVERIFY(w);
        QVERIFY(!w->findChild<QSystemTrayIcon *>("tray")); // the desktop is asked only once the window shows
        // The same steps as in start(), done here by hand so that the state before the show could
        // be checked first.
        w->show();
        for (int i = 0; i < 500 && w->firstShowPending(); ++i)
            QTest::qWait(10);
        QCOMPARE(w->windowIcon().cacheKey(), Icons::emblem().cacheKey());
        auto *tray = w->findChild<QSystemTrayIcon *>("tray");
        QVERIFY(tray);
        QCOMPARE(tray->isVisible(), trayclick == "1");
        QCOMPARE(tray->contextMenu(), w->trayMenu());
        QStringList items;
        for (QAction *a : w->trayMenu()->actions())
            if (!a->isSeparator())
                items << a->text();
        QCOMPARE(items,
                 (QStringList{"Блокнот", "Адреса и Контакты", "Ririvira", "Ссылки Интернета", "Программы и Документы",
                              "Пароли", "Сообщения на сегодня", "Настройки программы", "Домашняя страница",
                              "О программе", "Выход из программы"}));
    }

    void quickOpeningShowsNoSplash()
    {
        prepare();
        // Installed on the application, the filter sees the events of every object. It notes the
        // object name of each top-level widget that is shown and returns false, so the events
        // carry on as usual.
        struct Shown : QObject {
            QStringList windows;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow())
                    windows << o->objectName();
                return false;
            }
        } shown;
        qApp->installEventFilter(&shown);
        m_start = std::make_unique<Startup>();
        // The result is stored and not checked at once, because a failing QVERIFY would return
        // before the filter is removed.
        const bool started = m_start->run(true);
        qApp->removeEventFilter(&shown);
        QVERIFY(started);
        // The progress is still counted to its end; only the splash window itself is left out.
        QCOMPARE(m_start->splashProgress(), 244);
        QVERIFY2(!shown.windows.contains("Logoform"), qPrintable(shown.windows.join(", ")));
    }

    void closeToTrayAndBack()
    {
        // ontray makes closing hide the window in the tray. on_apage goes with the check at the
        // end, where the page open at the last close must be found in a_page.
        prepare({{"Setting/ontray", "1"}, {"Setting/on_apage", "1"}});
        MainWindow *w = start();
        QVERIFY(!w->tray()->isVisible());
        // close() returns false when the window refuses the close event, which is how hiding to
        // the tray differs from really ending.
        QVERIFY(!w->close()); // refused: hidden to the tray
        QVERIFY(!w->isVisible());
        QVERIFY(w->inTray());
        QVERIFY(w->tray()->isVisible());
        QVERIFY(db().isConnected());

        w->trayPageItem(3); // any item but "Блокнот" keeps ontray
        QVERIFY(w->isVisible());
        QVERIFY(!w->inTray());
        QVERIFY(!w->tray()->isVisible());
        QCOMPARE(w->activePage(), 3);
        QVERIFY(!w->close());
        QVERIFY(w->inTray());

        w->trayActivated(); // the icon click also keeps it
        QVERIFY(w->isVisible() && !w->inTray());
        QVERIFY(!w->close());

        w->trayPageItem(1); // "Блокнот" from the tray: the next close ends
        QVERIFY(!Settings::current().ontray);
        QCOMPARE(w->activePage(), 1);
        // Moves off the page chosen from the tray, so that the stored 5 can only be the page open
        // at the moment of closing.
        w->showPage(5);
        QVERIFY(w->close());
        QVERIFY(!db().isConnected());
        // A new IniFile reads the value back from the file, which shows that it was written and
        // not just kept in memory.
        QCOMPARE(IniFile(Paths::settingsFile()).readInt("Setting", "a_page", 0), 5);
    }

    void altF4ClosesAsTheTitleBarDoes()
    {
        // Where the window manager leaves Alt+F4 to the program, the exit item's key closes
        // the window: to the tray with ontray on.
        prepare({{"Setting/ontray", "1"}});
        MainWindow *w = start();
        // Shortcuts are matched only in the active window. The key is sent to the focused grid, so
        // the test also shows that the grid does not swallow Alt+F4.
        QApplication::setActiveWindow(w);
        w->page(1)->grids().first()->setFocus();
        QTest::keyClick(w->page(1)->grids().first(), Qt::Key_F4, Qt::AltModifier);
        QVERIFY(!w->isVisible());
        QVERIFY(w->inTray());
        QVERIFY(db().isConnected());
    }

    void closeWithoutATrayEnds()
    {
        prepare({{"Setting/ontray", "1"}, {"Setting/on_apage", "1"}});
        // Must be set before start(). With no tray a hidden window could not be brought back, so
        // closing ends the program although ontray is on.
        MainWindow::setTrayCheck([] { return false; });
        MainWindow *w = start();
        w->showPage(4);
        QVERIFY(w->close());
        QVERIFY(!w->isVisible());
        QVERIFY(!w->inTray());
        QVERIFY(!db().isConnected());
        QCOMPARE(IniFile(Paths::settingsFile()).readInt("Setting", "a_page", 0), 4);
    }

    void trayPageItemWhileNotInTrayOnlySwitches()
    {
        prepare({{"Setting/ontray", "1"}, {"Setting/trayclick", "1"}});
        MainWindow *w = start();
        QVERIFY(w->tray()->isVisible());
        // The same call made from the tray switches ontray off, as closeToTrayAndBack checks. Here
        // the window is open, so it may only change the page, and the next close must still be
        // refused.
        w->trayPageItem(1);
        QVERIFY(Settings::current().ontray); // not in the tray: ontray stays on
        QVERIFY(!w->close());
        w->trayActivated();
        QVERIFY(w->tray()->isVisible()); // trayclick keeps the icon
    }

    void exitFromTheTrayMenuEnds()
    {
        prepare({{"Setting/ontray", "1"}});
        MainWindow *w = start();
        // This first close only hides the window. It is thus invisible before the exit item is
        // triggered, and the closed database below is the real sign that the program ended.
        QVERIFY(!w->close());
        QAction *exit = nullptr;
        for (QAction *a : w->trayMenu()->actions())
            if (a->text() == "Выход из программы")
                exit = a;
        QVERIFY(exit);
        exit->trigger();
        QVERIFY(!w->isVisible());
        QVERIFY(!db().isConnected());
    }

    void trayMenuShowsTodaysMessages()
    {
        prepare();
        MainWindow *w = start();
        QAction *item = nullptr;
        for (QAction *a : w->trayMenu()->actions())
            if (a->text() == "Сообщения на сегодня")
                item = a;
        QVERIFY(item && item->isEnabled());
        // The window comes with its page, which the item builds when it is still hidden.
        bool seen = false;
        // Has to be scheduled before trigger(), which does not return until the modal window
        // closes. If the window never appears, `seen` stays false and the check below fails.
        QTimer::singleShot(50, w, [&] {
            QWidget *day = w->findChild<QWidget *>("CrierTyDay");
            seen = day && day->isVisible();
            if (day)
                day->close(); // the window is modal: close it from inside its loop
        });
        item->trigger();
        QVERIFY(seen);
    }

    void overdueRuleOnEveryShow()
    {
        prepare({{"Setting/ontray", "1"}});
        // Yesterday's record has Exec 1 and must become 3, while today's also has 1 and must keep
        // it: the rule applies only to days already past.
        addRecord(QDate::currentDate().addDays(-1), 1);
        addRecord(QDate::currentDate(), 1);
        Msg::Seam::queue(Msg::Answer::No); // all records, not only today's
        MainWindow *w = start();
        QCOMPARE(execOf(1), 3);
        QCOMPARE(execOf(2), 1);
        QCOMPARE(db()["Recs"].value(0, "Exec").toInt(), 3); // the grid shows the new state
        // With ontray on this only hides the window, so the database stays open for the update
        // below. That update moves record 2 to two days ago, which makes it overdue at the next
        // show.
        w->close();
        db().exec("UPDATE Recs SET Data = ?, Exec = 1 WHERE IDRec = 2",
                  {QDate::currentDate().addDays(-2).toString("yyyy-MM-dd")});
        w->trayActivated();
        // The rule may be applied only after the show has returned, so the value is polled and not
        // read once.
        QTRY_COMPARE(execOf(2), 3);
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("ap_pos");
        QTest::addColumn<QString>("memsize");
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << "default"
                                 << "1" << QSize(800, 670);
        // The stored 640 x 480 counts only with ap_pos "custom" and memsize 1 together. Without
        // memsize the default size is used, and an unknown ap_pos gives a third size, 785 x 570.
        QTest::newRow("custom without memsize") << "custom"
                                                << "0" << QSize(800, 670);
        QTest::newRow("custom") << "custom"
                                << "1" << QSize(640, 480);
        QTest::newRow("other text") << "whatever"
                                    << "1" << QSize(785, 570);
    }
    void geometry()
    {
        QFETCH(QString, ap_pos);
        QFETCH(QString, memsize);
        QFETCH(QSize, size);
        prepare({{"Sizes/ap_pos", ap_pos},
                 {"Sizes/memsize", memsize},
                 {"Sizes/pwidth", "640"},
                 {"Sizes/pheigth", "480"},
                 {"Sizes/ptop", "33"},
                 {"Sizes/pleft", "44"}});
        MainWindow *w = start();
        // The designed size, shrunk where the frame would take it past the screen's edge
        // (the offscreen screen is 800 pixels wide, its frames 2 pixels).
        const QRect screen = w->screen()->availableGeometry();
        const QSize frame = w->frameGeometry().size() - w->size();
        // boundedTo() limits width and height separately. If the frame adds 4 pixels on an 800
        // pixel wide screen, the limit is 796: a width of 800 shrinks to 796, while 785 and 640
        // stay as they are.
        QCOMPARE(w->size(), size.boundedTo(screen.size() - frame));
        QVERIFY(screen.contains(w->frameGeometry()));
        // The stored position is checked only where it is used. pleft is the x value and ptop the
        // y value, hence 44 before 33.
        if (ap_pos == "custom" && memsize == "1")
            QCOMPARE(w->pos(), QPoint(44, 33));
    }

    void closingMaximisedStoresTheMaximisedSize()
    {
        prepare({{"Sizes/ap_pos", "maxsimise"}});
        MainWindow *w = start();
        QVERIFY(w->isMaximized());
        // Maximising may take effect after isMaximized() already answers true, so the size is read
        // only once the frame fills the available area.
        QTRY_COMPARE(w->frameGeometry().size(), w->screen()->availableGeometry().size());
        const QSize s = w->size();
        w->close();
        IniFile ini(Paths::settingsFile());
        QCOMPARE(ini.readInt("Sizes", "pwidth", 0), s.width());
        QCOMPARE(ini.readInt("Sizes", "pheigth", 0), s.height());
    }

    void optimisation()
    {
        prepare();
        addRecord(QDate::currentDate(), 0);
        addRecord(QDate::currentDate().addDays(-3), 0);
        Msg::Seam::queue(Msg::Answer::No); // keep all records at start
        MainWindow *w = start();
        Repair *r = w->repairDialog();
        Msg::Seam::clear();
        // The first pass declines: the question is the only box, and the datasets stay open with
        // both records.
        Msg::Seam::queue(Msg::Answer::No);
        r->runOptimisation();
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].title, QString("Предупреждение"));
        QVERIFY(db()["Recs"].isOpen());
        QCOMPARE(db()["Recs"].rowCount(), 2);

        // Narrows the notebook to today's record, 1 of 2, so that the count after the rebuild
        // tells whether the reopened dataset kept its selection.
        static_cast<NotebookPage *>(w->page(1))->selectToday();
        Msg::Seam::clear();
        r->runOptimisation();
        QCOMPARE(TestSupport::shownTexts(),
                 QStringList({"Будет выполнена оптимизация и реорганизация базы данных. Продолжить?",
                              "Оптимизация и реорганизация успешно завершены."}));
        for (const QString &n : DataBase::openOrder())
            QVERIFY2(db()[n].isOpen(), qPrintable(n));
        QCOMPARE(db()["Recs"].rowCount(), 1); // the selection is still in force
        QCOMPARE(r->progressBar()->value(), 0);

        // A failed rebuild shows the engine's text and still reopens everything.
        QVERIFY(QDir().mkpath(Paths::databaseFile() + ".rebuild/blocked"));
        Msg::Seam::clear();
        r->runOptimisation();
        const auto log = Msg::Seam::log();
        // The question and then the error, in that order, so log[1] is the failure.
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[1].title, QString("Ошибочное действие"));
        QVERIFY(!log[1].text.isEmpty());
        for (const QString &n : DataBase::openOrder())
            QVERIFY2(db()[n].isOpen(), qPrintable(n));
        QCOMPARE(db()["Recs"].rowCount(), 1);
        // Left in place, the directory would make later rebuilds on this path fail too.
        QDir(Paths::databaseFile() + ".rebuild").removeRecursively();
    }

    void skinFromTheFirstPaint_data()
    {
        QTest::addColumn<QString>("onskin");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mark");  // a text of the style sheet in force; empty: none
        QTest::addColumn<QString>("icons"); // the icon theme under it
        QTest::newRow("built-in") << "1"
                                  << "Vienna ext(internal)"
                                  << "Vienna ext"
                                  << "breeze";
        QTest::newRow("from the skins folder") << "1"
                                               << "Aqua"
                                               << "Aqua"
                                               << "breeze";
        QTest::newRow("dark skin, dark icons") << "1"
                                               << "Graphite"
                                               << "Graphite"
                                               << "breeze-dark";
        // The skin name is still stored but must have no effect: no style sheet, and the ordinary
        // light icons.
        QTest::newRow("off") << "0"
                             << "Aqua"
                             << ""
                             << "breeze";
    }
    void skinFromTheFirstPaint()
    {
        QFETCH(QString, onskin);
        QFETCH(QString, name);
        QFETCH(QString, mark);
        QFETCH(QString, icons);
        prepare({{"Skins/onskin", onskin}, {"Skins/names", name}});
        // The window is not shown, so the skin must already be in force when run() returns, before
        // anything is painted.
        start(false);
        if (mark.isEmpty())
            QVERIFY(qApp->styleSheet().isEmpty());
        else
            QVERIFY(qApp->styleSheet().contains(mark));
        QCOMPARE(QIcon::themeName(), icons);
        QCOMPARE(QIcon::fallbackThemeName(), icons);
    }

    void aboutBoxShowsTheVersion()
    {
        prepare();
        MainWindow *w = start();
        // The box is looked up as a child of the main window, so it must exist there before anyone
        // opens it.
        InfoPage *about = w->findChild<InfoPage *>();
        QVERIFY(about);
        about->show();
        QCOMPARE(about->findChild<QLabel *>("name")->text(), QString("Quillmere 7 Про"));
        QCOMPARE(about->findChild<QLabel *>("edition")->text(), QString("Русская редакция"));
        QCOMPARE(about->versionText(), QString(QM_VERSION));
        QVERIFY(!about->versionText().isEmpty());
        QCOMPARE(about->size(), QSize(309, 269));
        about->close();
    }
};

// Provides main() with the QApplication that the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
