// The Rirur page: sorting, search, delete, the filter dialog and today's messages.
#include "crier/addrecordmess.h"
#include "crier/crierpage.h"
#include "crier/criertyday.h"
#include "crier/filtercrier.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/pagefixture.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include "ui_modal.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using UiModal::whenShown;

namespace {
// One row for the Rirur table. A field holding -1 does not apply to that kind of message. Weekdays
// in day count from Sunday as 1, so Monday is 2 and Friday is 6. The hour and minute columns are
// not kept here: init() works them out from times.
struct SampleMessage {
    int type;
    const char *data, *times, *text;
    int num, mon, day;
};
// One row of every kind, Friday 5 March 2010 in mind.
const SampleMessage kSamples[] = {
    {1, "05.03.2010", "14:07:00", "Позвонить маме", -1, -1, -1},
    {1, "12.01.2009", "09:00:00", "банк", -1, -1, -1},
    {2, "--/--", "08:00:00", "Зарядка", -1, -1, -1},
    {3, "Пятница", "10:00:00", "Планёрка", -1, -1, 6},
    {3, "Понедельник", "09:30:00", "Отчёт", -1, -1, 2},
    {4, "5-го числа", "12:00:00", "Квартплата", 5, -1, -1},
    {4, "20-го числа", "12:30:00", "Налоги", 20, -1, -1},
    {5, "5-е Марта", "07:00:00", "Юбилей", 5, 3, -1},
    {1, "06.03.2010", "07:30:00", "Завтра", -1, -1, -1},
};
// The sample texts as ordered by Data and then Times, both compared as text. "--/--" comes first
// because a hyphen sorts before digits, then "05.03.2010", "06.03.2010" and "12.01.2009" (the
// oldest date, yet third among them), then "20-го числа" before "5-го числа" and "5-е Марта", and
// last the weekday names, "Понедельник" before "Пятница".
const QStringList kDefaultOrder{"Зарядка",    "Позвонить маме", "Завтра", "банк",    "Налоги",
                                "Квартплата", "Юбилей",         "Отчёт",  "Планёрка"};
}

// Drives a real CrierPage with mouse and key events and checks the outcome through the page, the
// "Mess" dataset and the log of message boxes. One database lives for the whole run, while init()
// refills the table, resets the settings and builds a new page for each test. A test that opens a
// dialog must arm whenShown before the key press, since the press returns only when the dialog has
// closed.
class TestPage : public QObject
{
    Q_OBJECT
    DataBase m_db;
    FakePlatform m_platform;
    // Rebuilt by init() and destroyed by cleanup(), so sort direction, filter and status text
    // never pass from one test to the next.
    std::unique_ptr<CrierPage> m_page;

    // The dataset the page shows, reached through the same DataBase that initTestCase() hands to
    // App. Tests read it to see what a click or key did to the selection.
    Dataset &mess() { return m_db["Mess"]; }
    // Collects the message texts in row order, so one comparison with a list checks both which
    // rows are selected and how they are sorted.
    QStringList texts(const Dataset &ds)
    {
        QStringList l;
        for (int i = 0; i < ds.rowCount(); ++i)
            l << ds.value(i, "Message").toString();
        return l;
    }
    // Clicks 5 pixels right of the section's left edge, at mid height, which keeps the click off
    // the border between sections, where it could start a resize. The section's position is asked
    // for at each call because it depends on the current widths and scrolling.
    void clickHeader(int section)
    {
        QHeaderView *h = m_page->grid()->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + 5, h->height() / 2));
    }
    // A key in the page's grid, the page being the active window again as after a dialog.
    void press(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QApplication::setActiveWindow(m_page.get());
        m_page->grid()->setFocus();
        QTest::keyClick(m_page->grid(), k, mods);
    }
    // Sends each character as the text of a key event with an unknown key code. That is how
    // Cyrillic letters reach the edit, as they have no key code to name here; each one arrives
    // separately, so a search runs after every letter.
    void type(QWidget *w, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Finds a control of the filter dialog by object name and type. The callers use the pointer
    // unchecked, so the names written in the tests have to match those in the dialog.
    template <class T>
    T *fw(const char *name)
    {
        return m_page->filter()->findChild<T *>(name);
    }
    // Opens the filter with F8, picks an option and applies it. listIndex counts only for the
    // weekly and monthly options, and an invalid date leaves the date field as the dialog set it.
    // With auto close off the dialog stays open after applying, and whenShown then rejects it.
    void runFilter(const QString &option, int listIndex, const QDate &date = {})
    {
        // Armed before the key press, as press() does not return until the dialog is closed. For
        // the same reason the lambda may hold references to the arguments.
        whenShown(m_page->filter(), [&] {
            // The option is clicked before its list is touched, because the lists start disabled
            // and choosing an option enables the one that belongs to it.
            fw<QRadioButton>(qPrintable(option))->click();
            if (option == "optWeekly")
                fw<QComboBox>("weekdayList")->setCurrentIndex(listIndex);
            if (option == "optMonthly")
                fw<QComboBox>("dayList")->setCurrentIndex(listIndex);
            if (date.isValid())
                fw<QDateEdit>("dateEdit")->setDate(date);
            fw<QPushButton>("applyButton")->click();
        });
        press(Qt::Key_F8);
    }

private slots:
    void initTestCase()
    {
        // The data has to be installed before the database file is named and opened, and App must
        // know the database before init() builds the first page.
        TestSupport::installFreshData();
        m_db.setFile(Paths::databaseFile());
        App::setDb(&m_db);
        m_db.openAll();
    }
    void init()
    {
        TestSupport::enableSeams();
        // Puts back the defaults, since tests change ondel, info, warn, autoClose and the font and
        // mostly do not restore them.
        Settings::current() = AppSettings();
        // Today is Friday 5 March 2010, half a minute after the time of the first sample. The
        // dates expected from the day window and the filter's date field rest on this.
        Clock::setFixed(QDateTime(QDate(2010, 3, 5), QTime(14, 7, 30)));
        // Tests delete rows straight from the table, so it is emptied and filled again each time.
        m_db.exec("DELETE FROM Rirur");
        for (const SampleMessage &s : kSamples) {
            // "14:07:00" gives 14 for Hour and 7 for Min, which keeps the numeric columns in step
            // with the text one.
            const QTime t = QTime::fromString(s.times, "HH:mm:ss");
            m_db.exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                      "VALUES (?,?,?,?, 'Default', ?,?,?,?,?, -1)",
                      {s.type, s.data, s.times, s.text, s.num, s.mon, t.hour(), t.minute(), s.day});
        }
        // This ordering is the one kDefaultOrder spells out. The dataset is opened before the page
        // is created, so the page finds its rows at once.
        mess().setStatement("SElect * From Rirur Order By Data, Times");
        mess().open();
        m_page = std::make_unique<CrierPage>();
        m_page->resize(800, 500);
        m_page->show();
        // Header clicks and cell positions need a window that is really on screen. A failure here
        // makes QtTest skip the test function.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_page->grid()->setFocus();
    }
    void cleanup()
    {
        // Comes first, while the page still exists. A timer whose dialog never appeared holds a
        // lambda with references to locals of the finished test, and it must not run if that
        // dialog is shown later.
        UiModal::dropPending();
        m_page.reset();
    }
    void cleanupTestCase() { Clock::reset(); }

    // Fixes the column numbers the other tests rely on: 0 is the marker, 1 is hidden, 2 the kind,
    // 3 the date, 4 the time and 5 the text. The spaces inside the headers are part of the
    // comparison.
    void gridShowsItsColumns()
    {
        QTableView *g = m_page->grid();
        QCOMPARE(g->objectName(), QString("messGrid"));
        QStringList headers;
        for (int i = 0; i < g->model()->columnCount(); ++i)
            headers << g->model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"", "", " Тип ", " Дата", " Время", " Содержание"}));
        QVERIFY(g->isColumnHidden(1));
        QCOMPARE(g->columnWidth(2), 92);
        QCOMPARE(g->columnWidth(3), 88);
        QCOMPARE(g->columnWidth(4), 69);
        // Row 0 is "Зарядка", the daily message, and row 1 is "Позвонить маме" at 14:07:00, both
        // by the default order.
        QCOMPARE(g->model()->index(0, 2).data().toString(), QString("Ежедневное"));
        QCOMPARE(g->model()->index(1, 4).data().toString(), QString("14:07:00"));
        QCOMPARE(m_page->statusText(), QString("Все записи"));
        QVERIFY(m_page->action("Передать во внешнюю программу для печати и просмотра (F7)")->isEnabled());
    }

    void defaultOrderComparesDataAsText() { QCOMPARE(texts(mess()), kDefaultOrder); }

    void columnsShowTheirTextsWhole()
    {
        m_page->layoutGrids();
        QTableView *g = m_page->grid();
        const QFontMetrics fm(g->font());
        // Room on both sides of the text: the style's focus margin plus one pixel, twice. A style
        // margin of 2 gives 2 * (2 + 1) = 6 pixels.
        const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        // Finds the last visible column, which the width check then leaves out, so a long message
        // text may be cut there without failing the test.
        int last = -1;
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                last = c;
        bool weekly = false;
        for (int c = 0; c < last; ++c) {
            if (g->isColumnHidden(c))
                continue;
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                const QString t = g->model()->index(r, c).data().toString();
                weekly = weekly || t == "Еженедельное";
                QVERIFY2(fm.horizontalAdvance(t) + margin <= g->columnWidth(c), qPrintable(t));
            }
        }
        QVERIFY(weekly); // the longest kind is among the rows
    }

    // The page keeps one direction for all columns, not one for each. It starts ascending, so the
    // first click on any sorting column gives descending and the next gives ascending, even on
    // another column.
    void headerClicksFlipOneSharedDirection()
    {
        clickHeader(3);
        QVERIFY(m_page->descending());
        QCOMPARE(m_page->statusText(), QString("Записи упорядочены по дате и по убыванию"));
        // A plain reversal is enough because no two samples share the same Data value, so there
        // are no ties for Times to settle.
        QStringList reversed = kDefaultOrder;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(texts(mess()), reversed);
        QCOMPARE(mess().statement(), QString("select * from Rirur ORDER BY Data\n DESC"));
        QCOMPARE(m_page->grid()->horizontalHeader()->sortIndicatorSection(), 3);
        QCOMPARE(m_page->grid()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        clickHeader(4); // another column next: ascending
        QCOMPARE(m_page->statusText(), QString("Записи упорядочены по времени и по возрастанию"));
        // Times are zero padded, so their text order is also clock order: from 07:00:00 for
        // "Юбилей" to 14:07:00 for "Позвонить маме".
        QCOMPARE(texts(mess()),
                 (QStringList{"Юбилей", "Завтра", "Зарядка", "банк", "Отчёт", "Планёрка", "Квартплата", "Налоги",
                              "Позвонить маме"}));
        QCOMPARE(m_page->grid()->horizontalHeader()->sortIndicatorSection(), 4);
        QCOMPARE(m_page->grid()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

        clickHeader(0); // the marker column does not sort
        QCOMPARE(m_page->statusText(), QString("Записи упорядочены по времени и по возрастанию"));
        // The click on the marker column must leave the direction alone too, or the next sort
        // would go the wrong way.
        QVERIFY(!m_page->descending());
    }

    void sortAfterFilterShowsEveryMessage_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("first");
        // Only "Юбилей" has kind 5, the highest code, so it comes first in descending order
        // however ties among other kinds fall.
        QTest::newRow("kind") << 2 << "Записи упорядочены по типу оповещения и по убыванию"
                              << "Юбилей";
        // In the reader's order, not by code: "Юбилей" ends the alphabet whatever the case of "банк".
        QTest::newRow("text") << 5 << "Записи упорядочены по содержанию и по убыванию"
                              << "Юбилей";
    }
    // Sorting drops the filter: the weekly selection has 2 rows, and after the header click all 9
    // are back. The click is the first one on a new page, hence the descending order in the
    // expected texts.
    void sortAfterFilterShowsEveryMessage()
    {
        QFETCH(int, section);
        QFETCH(QString, status);
        QFETCH(QString, first);
        runFilter("optWeekly", 0);
        QCOMPARE(mess().rowCount(), 2);
        clickHeader(section);
        QCOMPARE(mess().rowCount(), 9);
        QCOMPARE(m_page->statusText(), status);
        QCOMPARE(mess().value(0, "Message").toString(), first);
    }

    void filterSelectsAndDescribes_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("ondel");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("status");
        QTest::newRow("all") << "optAll" << 0 << QDate() << true << kDefaultOrder << "Все записи";
        QTest::newRow("one-time") << "optOneTime" << 0 << QDate() << true
                                  << QStringList{"Позвонить маме", "Завтра", "банк"} << "Только одноразовые сообщения";
        QTest::newRow("daily") << "optDaily" << 0 << QDate() << true << QStringList{"Зарядка"}
                               << "Только ежедневные сообщения";
        QTest::newRow("weekly, all days") << "optWeekly" << 0 << QDate() << true << QStringList{"Отчёт", "Планёрка"}
                                          << "Еженедельные сообщения, Все дни";
        // Index 0 of the weekday list means all days, so the other indexes equal the stored day
        // numbers and 6 is Friday.
        QTest::newRow("weekly, Friday") << "optWeekly" << 6 << QDate() << true << QStringList{"Планёрка"}
                                        << "Еженедельные сообщения, Пятница";
        // Text order again: "20-го числа" comes before "5-го числа".
        QTest::newRow("monthly, any day") << "optMonthly" << 0 << QDate() << true << QStringList{"Квартплата", "Налоги"}
                                          << "Ежемесячные сообщения, Любое число";
        QTest::newRow("monthly, 5") << "optMonthly" << 5 << QDate() << true << QStringList{"Квартплата"}
                                    << "Ежемесячные сообщения, 5-е число";
        QTest::newRow("yearly") << "optYearly" << 0 << QDate() << true << QStringList{"Юбилей"}
                                << "Только ежегодные сообщения";
        // With ondel on, a date also takes in the repeating messages that fall on it: the yearly
        // one of 5 March, the daily one, Friday's and the one for the 5th. They come in order of
        // time, 07:00, 08:00, 10:00, 12:00 and 14:07.
        QTest::newRow("on a date") << "optDate" << 0 << QDate(2010, 3, 5) << true
                                   << QStringList{"Юбилей", "Зарядка", "Планёрка", "Квартплата", "Позвонить маме"}
                                   << "Сообщения на 5-е Марта 2010 года, Пятницу";
        // With ondel off only the one-time message dated that very day is left.
        QTest::newRow("on a date, ondel off")
            << "optDate" << 0 << QDate(2010, 3, 5) << false << QStringList{"Позвонить маме"}
            << "Сообщения на 5-е Марта 2010 года, Пятницу";
        // No one-time, weekly, monthly or yearly sample falls on Wednesday 10 March, so the daily
        // message stands alone.
        QTest::newRow("on a Wednesday") << "optDate" << 0 << QDate(2010, 3, 10) << true << QStringList{"Зарядка"}
                                        << "Сообщения на 10-е Марта 2010 года, Среду";
    }
    void filterSelectsAndDescribes()
    {
        QFETCH(QString, option);
        QFETCH(int, listIndex);
        QFETCH(QDate, date);
        QFETCH(bool, ondel);
        Settings::current().ondel = ondel;
        runFilter(option, listIndex, date);
        QVERIFY(!m_page->filter()->isVisible()); // auto on
        QTEST(texts(mess()), "shown");
        QTEST(m_page->statusText(), "status");
        // A filter that finds something must not raise a message box.
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    void filterStartsAfreshWhenShown()
    {
        // Index 3 is Tuesday, on which no sample falls. The run leaves a choice in the dialog that
        // the second showing must not keep.
        runFilter("optWeekly", 3);
        Settings::current().fontName = "DejaVu Serif";
        Settings::current().fontSize = 13;
        // A failed check inside the lambda returns from the lambda only, and a dialog that never
        // shows does not run it at all. The flag turns true just at the end, so the test knows
        // that every check was reached.
        bool checked = false;
        whenShown(m_page->filter(), [&] {
            FilterCrier *f = m_page->filter();
            QCOMPARE(f->windowTitle(), QString("Отбор записей"));
            QVERIFY(fw<QRadioButton>("optAll")->isChecked());
            // Focus arrives with a later event, so the check is retried for a while instead of
            // being made once.
            QTRY_COMPARE(QApplication::focusWidget(), fw<QWidget>("optAll"));
            QCOMPARE(fw<QDateEdit>("dateEdit")->date(), QDate(2010, 3, 5));
            for (const char *n : {"dateEdit", "weekdayList", "dayList"}) {
                QVERIFY(!fw<QWidget>(n)->isEnabled());
                // Size 13 was set after the dialog had already been shown once, so this proves
                // that the font is applied at each showing.
                QCOMPARE(fw<QWidget>(n)->font().pointSize(), 13);
            }
            auto *wd = fw<QComboBox>("weekdayList");
            QCOMPARE(wd->count(), 8);
            QCOMPARE(wd->itemText(0), QString("Все дни"));
            QCOMPARE(wd->itemText(1), QString("Воскресенье"));
            QCOMPARE(wd->currentIndex(), 0);
            auto *dl = fw<QComboBox>("dayList");
            // One entry for any day plus 31 days, so an index equals the day it stands for.
            QCOMPARE(dl->count(), 32);
            QCOMPARE(dl->itemText(0), QString("Любое число"));
            QCOMPARE(dl->itemText(31), QString("31"));
            QTest::keyClick(fw<QRadioButton>("optMonthly"), Qt::Key_Space);
            QVERIFY(fw<QRadioButton>("optMonthly")->isChecked());
            QVERIFY(dl->isEnabled() && !wd->isEnabled());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dl));
            fw<QPushButton>("cancelButton")->click();
            checked = true;
        });
        press(Qt::Key_F8);
        QVERIFY(checked);
        QCOMPARE(m_page->statusText(), QString("Еженедельные сообщения, Вторник")); // "Отменить" changes nothing
    }

    void emptyFilterResultIsReported_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        QTest::newRow("kind") << "optOneTime"
                              << "Записи этого типа отсутствуют.";
        QTest::newRow("date") << "optDate"
                              << "Записи на эту дату отсутствуют!";
    }
    void emptyFilterResultIsReported()
    {
        QFETCH(QString, option);
        QFETCH(QString, text);
        Settings::current().info = false; // reported whatever info says
        // Leaves only the yearly message of 5 March. It is not a one-time message and does not
        // fall on 6 March, so both rows of the table find nothing. The date is passed in both
        // cases but matters only for "optDate".
        m_db.exec("DELETE FROM Rirur WHERE TypeMess <> 5");
        runFilter(option, 0, QDate(2010, 3, 6));
        QCOMPARE(TestSupport::shownTexts(), QStringList{text});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Сообщение"));
        QVERIFY(mess().isEmpty()); // the empty selection stays
    }

    void filterWithAutoOffStaysOpen()
    {
        Settings::current().autoClose = false;
        bool open = false;
        whenShown(m_page->filter(), [&] {
            fw<QRadioButton>("optDaily")->click();
            fw<QPushButton>("applyButton")->click();
            // Has to be read inside the lambda: right after it whenShown rejects the dialog, which
            // is also what lets press() return.
            open = m_page->filter()->isVisible();
            QCOMPARE(m_page->statusText(), QString("Только ежедневные сообщения"));
        });
        press(Qt::Key_F8);
        QVERIFY(open);
        // Closing by rejection does not undo a filter that was already applied.
        QCOMPARE(texts(mess()), QStringList{"Зарядка"});
    }

    void textSetFromOutsideLastsThroughSearchAndFilter_data()
    {
        QTest::addColumn<bool>("bySearch"); // else a cancelled filter
        QTest::newRow("search panel closed") << true;
        QTest::newRow("filter cancelled") << false;
    }
    // The header click first gives the page a sorting text of its own, then another text is set
    // from outside. Closing the search panel or cancelling the filter must bring back the later
    // text and not the sorting one.
    void textSetFromOutsideLastsThroughSearchAndFilter()
    {
        QFETCH(bool, bySearch);
        clickHeader(4);
        QVERIFY(m_page->statusText().startsWith("Записи упорядочены по "));
        QStringList shown;
        connect(m_page.get(), &Page::statusTextChanged, this, [&](const QString &t) { shown << t; });
        m_page->setStatusText("Все записи"); // as a restore does
        if (bySearch) {
            press(Qt::Key_F5);
            press(Qt::Key_F5, Qt::ControlModifier);
        } else {
            whenShown(m_page->filter(), [&] { fw<QPushButton>("cancelButton")->click(); });
            press(Qt::Key_F8);
        }
        // Both are checked because they can differ: while searching, the page announces a text
        // through the signal without changing statusText().
        QCOMPARE(m_page->statusText(), QString("Все записи"));
        QCOMPARE(shown.last(), QString("Все записи"));
    }

    void cancelFiltersShowsEverything()
    {
        runFilter("optYearly", 0);
        QCOMPARE(mess().rowCount(), 1);
        press(Qt::Key_F8, Qt::ControlModifier);
        QCOMPARE(texts(mess()), kDefaultOrder);
        QCOMPARE(m_page->statusText(), QString("Все записи"));
    }

    void todaysMessages_data()
    {
        QTest::addColumn<bool>("ondel");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("ondel on") << true
                                  << QStringList{"Юбилей", "Зарядка", "Планёрка", "Квартплата", "Позвонить маме"};
        QTest::newRow("ondel off") << false << QStringList{"Позвонить маме"};
    }
    void todaysMessages()
    {
        QFETCH(bool, ondel);
        QFETCH(QStringList, shown);
        Settings::current().ondel = ondel;
        CrierTyDay *w = m_page->tyDay();
        QStringList seen;
        QStringList headers;
        QStringList cut;
        whenShown(w, [&] {
            QCOMPARE(w->windowTitle(), QString("Сообщения на 5-е Марта 2010 года, Пятницу"));
            // Copied while the window is open, since the dataset is closed together with it.
            seen = texts(m_db["TyDay"]);
            // The kind and the time whole in the user's font (here a large one).
            const QFontMetrics fm(w->grid()->font());
            for (int r = 0; r < w->grid()->model()->rowCount(); ++r)
                for (int c : {2, 3}) {
                    const QString t = w->grid()->model()->index(r, c).data().toString();
                    // Collects the texts that do not fit instead of failing at once, so the
                    // comparison after the window closes names all of them.
                    if (fm.horizontalAdvance(t) + 4 > w->grid()->columnWidth(c))
                        cut << t;
                }
            for (int i = 0; i < w->grid()->model()->columnCount(); ++i)
                if (!w->grid()->isColumnHidden(i))
                    headers << w->grid()->model()->headerData(i, Qt::Horizontal).toString();
            QVERIFY(w->findChild<QPushButton *>("printButton")->isEnabled()); // the day report
            w->findChild<QPushButton *>("closeButton")->click();
        });
        const int size = Settings::current().fontSize;
        // Set only while the window is up, to show that the column widths follow the user's font
        // and not a fixed size.
        Settings::current().fontSize = 14;
        press(Qt::Key_F10);
        Settings::current().fontSize = size;
        QCOMPARE(seen, shown);
        QCOMPARE(cut, QStringList{});
        QCOMPARE(headers, (QStringList{"", "Тип ", " Время", " Содержание"}));
        QVERIFY(!m_db["TyDay"].isOpen()); // closed with the window
        QVERIFY(Msg::Seam::log().isEmpty());
        QCOMPARE(mess().rowCount(), 9); // the page keeps its list
    }

    // Today's birthdays of the address book under the day's messages; a day with birthdays only
    // is no empty day.
    void todaysBirthdaysAreListed_data()
    {
        QTest::addColumn<bool>("messages");
        QTest::newRow("with the day's messages") << true;
        QTest::newRow("birthdays only") << false;
    }
    void todaysBirthdaysAreListed()
    {
        QFETCH(bool, messages);
        Settings::current().ondel = false;
        if (!messages)
            m_db.exec("DELETE FROM Rirur WHERE TypeMess = 1");
        // Removes whatever people the installed data may hold, so only the four below can be
        // listed.
        m_db.exec("DELETE FROM ABook");
        // Covers a full date (1965 to 2010 gives 45 years), a birthday on the next day, a date
        // without a year, which is listed without an age, and 29 February, which must not slip
        // onto 5 March in a year that lacks it.
        const QList<QPair<QString, QString>> born{{"Иванова Ольга Петровна", "1965-03-05"},
                                                  {"Петров Иван", "1980-03-06"},
                                                  {"Сидоров", "--03-05"},
                                                  {"Зайцев", "1988-02-29"}};
        for (const auto &b : born)
            m_db.exec("INSERT INTO ABook (Name, Rem, IDVlad, IDKey, Birthday, IDSex, Sex, FotoSize) "
                      "VALUES (?, 'Отсутствует', '001', ?, ?, 1, 'Не требуется', 0)",
                      {b.first, b.first, b.second});
        CrierTyDay *w = m_page->tyDay();
        QStringList listed, rows;
        bool visible = false;
        whenShown(w, [&] {
            visible = w->birthdays()->isVisible();
            for (int i = 0; i < w->birthdays()->count(); ++i)
                listed << w->birthdays()->item(i)->text();
            rows = texts(m_db["TyDay"]);
            w->findChild<QPushButton *>("closeButton")->click();
        });
        m_page->showTodaysMessages();
        // Done before the checks, because a failed check leaves the function and init() clears
        // only the Rirur table.
        m_db.exec("DELETE FROM ABook");
        QVERIFY(visible);
        QCOMPARE(
            listed,
            (QStringList{"Сегодня день рождения: Иванова Ольга Петровна, 45 лет", "Сегодня день рождения: Сидоров"}));
        QCOMPARE(rows, messages ? QStringList{"Позвонить маме"} : QStringList{});
        QVERIFY(Msg::Seam::log().isEmpty()); // not reported as an empty day
    }

    void emptyDayIsReportedWithTheWindowOpen()
    {
        Settings::current().info = false;
        Settings::current().ondel = false;
        // With ondel off and the one-time messages gone, nothing is left for the day.
        m_db.exec("DELETE FROM Rirur WHERE TypeMess = 1");
        bool open = false;
        whenShown(m_page->tyDay(), [&] {
            open = true;
            // The box is already in the log when the window is active, so the report comes while
            // the window is open, and it comes although info is off.
            QCOMPARE(TestSupport::shownTexts(), QStringList{"Записи на эту дату отсутствуют!"});
        });
        m_page->showTodaysMessages();
        QVERIFY(open);
    }

    void deleteFollowsWarnAndInfo_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QStringList>("boxes");
        // No question is asked in the first two rows, so their answerYes has no effect.
        QTest::newRow("warn off, info off") << false << false << true << true << QStringList{};
        QTest::newRow("warn off, info on") << false << true << true << true << QStringList{"Запись успешно удалена."};
        QTest::newRow("warn on, Yes") << true << true << true << true
                                      << QStringList{"Вы действительно хотите удалить выбранную запись?",
                                                     "Запись успешно удалена."};
        QTest::newRow("warn on, No") << true << true << false << false
                                     << QStringList{"Вы действительно хотите удалить выбранную запись?"};
    }
    void deleteFollowsWarnAndInfo()
    {
        QFETCH(bool, warn);
        QFETCH(bool, info);
        QFETCH(bool, answerYes);
        QFETCH(bool, deleted);
        Settings::current().warn = warn;
        Settings::current().info = info;
        runFilter("optOneTime", 0); // the selection stays after the delete
        // Row 1 of the one-time selection is "Завтра". Its key is taken before the delete so the
        // table can be asked about that very record afterwards.
        mess().setCurrent(1);
        const qint64 key = mess().currentKey();
        // Leaves only the boxes of the delete itself in the log.
        Msg::Seam::clear();
        // Only No has to be queued; the "warn on, Yes" row expects the delete to go ahead with
        // nothing queued.
        if (!answerYes)
            Msg::Seam::queue(Msg::Answer::No);
        press(Qt::Key_F3);
        QTEST(TestSupport::shownTexts(), "boxes");
        QCOMPARE(!m_db.exists("SELECT 1 FROM Rirur WHERE IDRecord = ?", {key}), deleted);
        QCOMPARE(texts(mess()),
                 deleted ? (QStringList{"Позвонить маме", "банк"}) : (QStringList{"Позвонить маме", "Завтра", "банк"}));
        // The current row steps back from 1 to 0, the row before the deleted one.
        if (deleted)
            QCOMPARE(mess().current(), 0);
        if (warn)
            QCOMPARE(Msg::Seam::log()[0].title, QString("Подтверждение"));
    }

    void deleteOnEmptyListIsRefused()
    {
        m_db.exec("DELETE FROM Rirur");
        // The rows were deleted behind the dataset's back, so it is opened again to become empty.
        mess().open();
        press(Qt::Key_F3);
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Сформированный набор данных пуст!"});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Сообщение"));
    }

    void searchMovesToTheFirstMatch()
    {
        QAction *find = m_page->action("Поиск сообщения (F5)");
        // Created after the page is shown, so it counts only what the search sends: one text on
        // opening and one on closing, none while typing.
        QSignalSpy shown(m_page.get(), &Page::statusTextChanged);
        press(Qt::Key_F5);
        auto *edit = m_page->searchPanel()->findChild<QLineEdit *>("searchEdit");
        QVERIFY(m_page->searchPanel()->isVisible());
        QCOMPARE(m_page->searchPanel()->title(), QString(" Поиск сообщения "));
        QVERIFY(!find->isEnabled());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0][0].toString(), QString("Поиск записей"));
        // The page's own text is what showing the page again puts in the status field.
        QCOMPARE(m_page->statusText(), QString("Все записи"));
        // The search runs from the top in the current order and ignores case. "п" stops at
        // "Позвонить маме", which stands before "Планёрка"; "пЛ" fits only "Планёрка".
        type(edit, "п");
        QCOMPARE(mess().field("Message").toString(), QString("Позвонить маме"));
        type(edit, "Л");
        QCOMPARE(mess().field("Message").toString(), QString("Планёрка"));
        type(edit, "ю");
        QCOMPARE(mess().field("Message").toString(), QString("Планёрка")); // no match: the row stays
        QTest::keyClick(edit, Qt::Key_F5, Qt::ControlModifier);            // the box's own key: the panel stays
        QVERIFY(m_page->searchPanel()->isVisible());
        // The same keys sent to the grid do close the panel, unlike those sent to the edit above.
        press(Qt::Key_F5, Qt::ControlModifier);
        QVERIFY(!m_page->searchPanel()->isVisible());
        QVERIFY(find->isEnabled());
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1][0].toString(), QString("Все записи"));
    }

    void searchLineKeys_data() { PageFixtureBase::searchLineKeyRows(); }
    // The fixture supplies the key and whether it closes the panel. Either way the focus goes back
    // to the grid and the found row stays current, in the view as well as in the dataset.
    void searchLineKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        press(Qt::Key_F5);
        auto *edit = m_page->searchPanel()->findChild<QLineEdit *>("searchEdit");
        type(edit, "пла");
        QCOMPARE(mess().field("Message").toString(), QString("Планёрка"));
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(m_page->searchPanel()->isVisible(), !closes);
        QCOMPARE(m_page->action("Поиск сообщения (F5)")->isEnabled(), closes);
        QVERIFY(m_page->grid()->hasFocus());
        QCOMPARE(m_page->grid()->currentIndex().row(), mess().current());
        QCOMPARE(mess().field("Message").toString(), QString("Планёрка"));
        // Closes the panel if the key left it open, and does no harm if it is already closed.
        press(Qt::Key_F5, Qt::ControlModifier);
        QVERIFY(!m_page->searchPanel()->isVisible());
    }

    void keysOpenTheEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("mode");
        QTest::newRow("F1") << int(Qt::Key_F1) << "Добавление записи" << int(AddRecordMess::Mode::Add);
        QTest::newRow("F2") << int(Qt::Key_F2) << "Редактирование записи" << int(AddRecordMess::Mode::Edit);
        // Key 0 marks the case that uses the mouse instead of a key.
        QTest::newRow("double-click") << 0 << "Редактирование записи" << int(AddRecordMess::Mode::Edit);
    }
    void keysOpenTheEditor()
    {
        QFETCH(int, key);
        QFETCH(QString, title);
        QFETCH(int, mode);
        // whenShown needs the dialog object before it is shown, and instance() gives it in
        // advance.
        AddRecordMess *ed = AddRecordMess::instance();
        QString shownTitle;
        // No mode equals -1, so an editor that never opens fails the comparison below.
        int shownMode = -1;
        // The lambda does not close the editor; whenShown rejects it afterwards, so nothing is
        // saved from here.
        whenShown(ed, [&] {
            shownTitle = ed->windowTitle();
            shownMode = int(ed->mode());
        });
        if (key) {
            press(Qt::Key(key));
        } else {
            QTableView *g = m_page->grid();
            const QRect r = g->visualRect(g->model()->index(2, 5));
            // The single click comes first because an item view accepts a double click only on the
            // item it last saw pressed.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        }
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownMode, mode);
    }
};

QTEST_MAIN(TestPage)
#include "ui_page.moc"
