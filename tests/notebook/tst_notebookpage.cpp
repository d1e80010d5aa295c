/*
 * Drives the notebook page the way a user does, with function keys, header clicks, mouse and
 * calendar, and checks what comes out: the SQL statement and rows of the records dataset, the
 * status text, the messages shown and the painted grid. A test usually sets options in
 * Settings::current(), writes records through the shared fixture, reopens the datasets, shows the
 * page and then acts on it. Message boxes go through Msg::Seam, where an answer is queued before
 * the action and the log is read after it. The editor dialog is modal, so its handler is
 * registered with onModal() before the step that opens it, and it reads the fields and rejects the
 * dialog.
 */
#include "notebook/addrec.h"
#include "notebook/recscalendar.h"
#include "store/collation.h"
#include "ui/datebox.h"
#include "ui/linedelegate.h"

#include "notebookfixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableView>

// Qt Test keeps each data cell in a QVariant, so the icon type has to be a declared metatype
// before addColumn<Msg::Icon>() and QFETCH can carry it.
Q_DECLARE_METATYPE(Msg::Icon)

class TestNotebookPage : public QObject
{
    Q_OBJECT
    NotebookFixture f;
    // Rows in the default order (date, time): r4, r1, r3, r2, r5.
    qint64 r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
    // Group keys are text, not numbers. Besides these two, records use "001", which the grid shows
    // as "Без группы" although no test adds that group here.
    const QString groupA = "500", groupB = "600";

    // Fills two groups and five records whose insertion order differs from the default display
    // order, so an unsorted view would be noticed. The arguments after the text are state (0 not
    // controlled, 1 in work, 2 done, 3 overdue), group key, importance and time. r2 and r3 share a
    // day and the later time is inserted first, so seeing r3 before r2 proves that time counts.
    // Many expectations below depend on these exact values.
    void addRecords()
    {
        f.addGroup(groupA, "Группа А");
        f.addGroup(groupB, "Группа Б");
        r1 = f.addRecord(QDate(2026, 3, 14), "Позвонить врачу", 3, groupA);
        r2 = f.addRecord(QDate(2026, 3, 15), "abc первая", 1, groupB, 0, "11:00:00");
        r3 = f.addRecord(QDate(2026, 3, 15), "ABC вторая", 0, "001", 1, "08:00:00");
        r4 = f.addRecord(QDate(2026, 3, 10), "Абвгд", 2, groupA, 1);
        r5 = f.addRecord(QDate(2026, 4, 1), "zeta", 1, groupB);
        f.reopenAll();
    }
    Dataset &recs() { return f.recs(); }
    QTableView *grid() { return f.page()->grid(); }
    // Reads the record text column, number 7, through the page's model, so the answer is what a
    // view would be given, not what the table stores.
    QVariant cellRole(int row, int role) { return f.page()->model()->data(f.page()->model()->index(row, 7), role); }
    // A row without a colour of its own gives an invalid variant, which becomes a default brush
    // and reads as black. Use this only where a colour is expected; rowColours() tests validity
    // first.
    QColor fg(int row) { return cellRole(row, Qt::ForegroundRole).value<QBrush>().color(); }

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just each function, so the
    // fixture is started anew for every row of a table.
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // Lists the commands that need a record to work on. With info on, each must give one error
    // message; Ctrl+F11 differs from the others by its title, "Сообщение" instead of "Ошибочное
    // действие". In the "info off" rows the title and icon are fillers, because the test then
    // checks only that nothing was logged.
    void emptyViewRefusals_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("info");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Msg::Icon>("icon");
        const QString err = "Ошибочное действие", msg = "Сообщение";
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << true << err << Msg::Icon::Error;
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << true << err << Msg::Icon::Error;
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << true << err << Msg::Icon::Error;
        QTest::newRow("F9") << int(Qt::Key_F9) << 0 << true << err << Msg::Icon::Error;
        QTest::newRow("F10") << int(Qt::Key_F10) << 0 << true << err << Msg::Icon::Error;
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << true << err << Msg::Icon::Error;
        QTest::newRow("Ctrl+F11") << int(Qt::Key_F11) << int(Qt::ControlModifier) << true << msg << Msg::Icon::Error;
        QTest::newRow("F3 info off") << int(Qt::Key_F3) << 0 << false << QString() << Msg::Icon::Error;
        QTest::newRow("F10 info off") << int(Qt::Key_F10) << 0 << false << QString() << Msg::Icon::Error;
        QTest::newRow("Ctrl+F11 info off")
            << int(Qt::Key_F11) << int(Qt::ControlModifier) << false << QString() << Msg::Icon::Error;
    }
    // No record is added, so the page opens on an empty view. The command must be refused without
    // running a new query, which is why the statement is remembered before the key and compared
    // after it.
    void emptyViewRefusals()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, info);
        QFETCH(QString, title);
        QFETCH(Msg::Icon, icon);
        Settings::current().info = info;
        f.showPage();
        const QString statement = recs().statement();
        // The key has to be accepted even when the command is refused, so a true result here
        // doesn't mean that anything was selected or changed.
        QVERIFY(f.key(key, Qt::KeyboardModifiers(mods)));
        const auto log = Msg::Seam::log();
        if (!info) {
            QVERIFY(log.isEmpty());
        } else {
            QCOMPARE(log.size(), 1);
            QCOMPARE(log[0].title, title);
            QCOMPARE(log[0].text, QString("Сформированный набор данных пуст!"));
            QCOMPARE(log[0].icon, icon);
        }
        QCOMPARE(recs().statement(), statement);
        QCOMPARE(f.page()->statusText(), QString("Все записи"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // An empty selection and an empty table lead to the same refusal, and cancelling the filters
    // must make the command usable again. After Ctrl+F8 the first row is r4 of 10.03.2026, yet F10
    // selects 15.03.2026: the key goes by the fixture's today, not by the date of the current row.
    void f10RefusedOnAnEmptyViewWorksAfterCancellingFilters()
    {
        addRecords();
        f.showPage();
        Msg::Seam::queue(Msg::Answer::No); // no new record for the empty day
        f.page()->selectDay(QDate(2026, 3, 20));
        QVERIFY(recs().isEmpty());
        // Drops the question that selectDay() logged, so the next check sees only the refusal of
        // F10.
        Msg::Seam::clear();
        QVERIFY(f.key(Qt::Key_F10));
        QCOMPARE(f.texts(), QStringList{"Сформированный набор данных пуст!"});
        QVERIFY(f.key(Qt::Key_F8, Qt::ControlModifier));
        QCOMPARE(f.page()->statusText(), QString("Все записи"));
        QCOMPARE(f.shownKeys(), (QList<qint64>{r4, r1, r3, r2, r5}));
        QVERIFY(f.key(Qt::Key_F10));
        QCOMPARE(f.page()->statusText(), QString("Записи отобраны на дату: 15.03.2026"));
        QCOMPARE(f.shownKeys(), (QList<qint64>{r3, r2})); // by group key, then time
        // Still the single refusal from before: neither cancelling the filters nor the successful
        // F10 added a message.
        QCOMPARE(f.texts().size(), 1);
    }

    // Here the view has a row when the key is pressed, so the selection does run and comes back
    // empty. That gives an information message, unlike the error icon of emptyViewRefusals(),
    // where the view was empty beforehand.
    void selectionNotesWhenNothingIsFound_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("note");
        QTest::newRow("F10") << int(Qt::Key_F10) << 0 << "Записи на эту дату отсутствуют!";
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << "Сформированный набор данных пуст!";
        QTest::newRow("Ctrl+F11") << int(Qt::Key_F11) << int(Qt::ControlModifier)
                                  << "Сформированный набор данных пуст!";
    }
    void selectionNotesWhenNothingIsFound()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, note);
        // One record that none of the three selections can match: its day is not today, its state
        // is 1 and not overdue, and it isn't marked important.
        f.addRecord(QDate(2026, 3, 1), "обычная", 1);
        f.reopenAll();
        f.showPage();
        QVERIFY(f.key(key, Qt::KeyboardModifiers(mods)));
        QVERIFY(recs().isEmpty());
        const auto log = Msg::Seam::log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].title, QString("Сообщение"));
        QCOMPARE(log[0].icon, Msg::Icon::Information);
        QCOMPARE(log[0].text, note);
    }

    // Each digit n in the last column stands for record rn, in the order expected on screen. F9
    // takes the group of the current row, which is r4 at the top, so group "500" gives r4 and r1,
    // written "41". F11 finds the one record in state 3, r1, and Ctrl+F11 the two important ones,
    // "43".
    void selections_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("ids"); // letters of the rows in order
        QTest::newRow("F9 group of the current row") << int(Qt::Key_F9) << 0 << "Записи отобраны по группе: Группа А"
                                                     << "41";
        QTest::newRow("F10 today") << int(Qt::Key_F10) << 0 << "Записи отобраны на дату: 15.03.2026"
                                   << "32";
        QTest::newRow("F11 overdue") << int(Qt::Key_F11) << 0 << "Записи отобраны по контролю выполнения: Просроченные"
                                     << "1";
        QTest::newRow("Ctrl+F11 important")
            << int(Qt::Key_F11) << int(Qt::ControlModifier) << "Отобраны записи помеченные важными "
            << "43";
        QTest::newRow("Ctrl+F8 all") << int(Qt::Key_F8) << int(Qt::ControlModifier) << "Все записи"
                                     << "41325";
    }
    void selections()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QString, status);
        QFETCH(QString, ids);
        addRecords();
        f.showPage();
        QSignalSpy spy(f.page(), &Page::statusTextChanged);
        QVERIFY(f.key(key, Qt::KeyboardModifiers(mods)));
        // Slot 0 is a filler so that a digit can be used as the index directly: "41" becomes {r4,
        // r1}. The record keys are known only after addRecords(), which is why the data table
        // can't hold them.
        const qint64 byDigit[] = {0, r1, r2, r3, r4, r5};
        QList<qint64> expected;
        for (QChar c : ids)
            expected << byDigit[c.digitValue()];
        QCOMPARE(f.shownKeys(), expected);
        QCOMPARE(f.page()->statusText(), status);
        // The text has to be right both when asked for and in the last signal sent, since a
        // listener may know only the signal.
        QCOMPARE(spy.last().at(0).toString(), status);
        QVERIFY(Msg::Seam::log().isEmpty());
        // Whatever was selected, the current row is the first one of the new view.
        QCOMPARE(recs().current(), 0);
    }

    // The record refers to group "999", which was never added. The selection works by key and so
    // still finds the record; only the name lookup yields nothing, and the status ends right after
    // the colon and space.
    void unknownGroupShowsAnEmptyName()
    {
        const qint64 r = f.addRecord(QDate(2026, 3, 1), "сирота", 0, "999");
        f.reopenAll();
        f.showPage();
        QVERIFY(f.key(Qt::Key_F9));
        QCOMPARE(f.shownKeys(), QList<qint64>{r});
        QCOMPARE(f.page()->statusText(), QString("Записи отобраны по группе: "));
    }

    // The page holds one direction, which starts ascending and is turned before each sort. So the
    // first click on the date gives descending, the second ascending, and a click on another
    // column descending again. Sorting also starts from the whole table: F11 leaves one row, and
    // the header click brings back all five.
    void sortingDropsTheSelectionAndFlipsTheDirection()
    {
        addRecords();
        f.showPage();
        QVERIFY(f.key(Qt::Key_F11));
        QCOMPARE(recs().rowCount(), 1);
        f.clickHeader(4);
        QCOMPARE(recs().rowCount(), 5);
        QCOMPARE(f.shownKeys().first(), r5);
        QCOMPARE(f.shownKeys().last(), r4);
        // Dates are stored as year-month-day text, so ordering them as text orders them by time as
        // well. The grid shows them in another form.
        QCOMPARE(recs().value(0, "Data").toString(), QString("2026-04-01"));
        QCOMPARE(recs().value(4, "Data").toString(), QString("2026-03-10"));
        QCOMPARE(f.page()->statusText(), QString("Записи упорядочены по дате и по убыванию"));
        QHeaderView *h = grid()->horizontalHeader();
        QCOMPARE(h->sortIndicatorSection(), 4);
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
        f.clickHeader(4);
        QCOMPARE(recs().value(0, "Data").toString(), QString("2026-03-10"));
        QCOMPARE(f.page()->statusText(), QString("Записи упорядочены по дате и по возрастанию"));
        QCOMPARE(h->sortIndicatorOrder(), Qt::AscendingOrder);
        // The direction is the page's, shared by every column.
        f.clickHeader(7);
        QCOMPARE(f.page()->statusText(), QString("Записи упорядочены по содержанию и по убыванию"));
        // A selection drops the arrow.
        QVERIFY(f.key(Qt::Key_F8, Qt::ControlModifier));
        // QHeaderView uses section -1 for "no sort indicator".
        QCOMPARE(h->sortIndicatorSection(), -1);
    }

    // Every row expects DESC, since each runs on a fresh page whose first click turns the
    // direction to descending. The group column must sort by the stored key, and the state column
    // by its code, not by the words shown.
    void sortsByTheStoredField_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("status");
        QTest::newRow("group by key") << 3 << "IDVlad"
                                      << "IDVlad DESC"
                                      << "Записи упорядочены по группе и по убыванию";
        QTest::newRow("date") << 4 << "Data"
                              << "Data DESC"
                              << "Записи упорядочены по дате и по убыванию";
        QTest::newRow("time") << 5 << "Times"
                              << "Times DESC"
                              << "Записи упорядочены по времени и по убыванию";
        QTest::newRow("state by code") << 6 << "Exec"
                                       << "Exec DESC"
                                       << "Записи упорядочены по состоянию контроля выполнения и по убыванию";
        // Texts in the reader's order, through the index on their beginning.
        QTest::newRow("text") << 7 << "RecText"
                              << "substr(RecText, 1, 48) COLLATE QMRU DESC, RecText COLLATE QMRU DESC"
                              << "Записи упорядочены по содержанию и по убыванию";
    }
    // Checks the sort twice: by the exact statement, and by reading the rows back and comparing
    // them with a copy sorted in the test itself.
    void sortsByTheStoredField()
    {
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(QString, order);
        QFETCH(QString, status);
        // The group column is hidden unless this setting is on, and it has to be visible for its
        // header to be clicked. It must be set before the page is shown.
        Settings::current().ongroup = true;
        addRecords();
        // Names in the opposite order of their keys: the sort follows the key.
        f.db().exec("Update RecType Set NameType = 'Я последняя' Where IDVlad = ?", {groupA});
        f.db().exec("Update RecType Set NameType = 'А первая' Where IDVlad = ?", {groupB});
        // The names were changed directly in the database, so the datasets are reopened before the
        // page reads them. Sorted by name descending, group "500" would now come first; sorted by
        // key, "600" does.
        f.reopenAll();
        f.showPage();
        QVERIFY(!grid()->isColumnHidden(3));
        f.clickHeader(column);
        QCOMPARE(recs().statement(), "select * from Recs ORDER BY " + order);
        QCOMPARE(f.page()->statusText(), status);
        QCOMPARE(recs().rowCount(), 5);
        QStringList values;
        for (int i = 0; i < recs().rowCount(); ++i)
            values << recs().value(i, field).toString();
        QStringList sorted = values;
        // Record texts follow the Collation order, and swapping the arguments of lessThan() makes
        // it descending. The other fields can be compared as plain strings because their values
        // have equal length within a column: one-digit states, three-character keys, ISO dates and
        // HH:MM:SS times.
        if (field == "RecText")
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const QString &a, const QString &b) { return Collation::lessThan(b, a); });
        else
            std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
        QCOMPARE(values, sorted);
        QCOMPARE(grid()->columnWidth(3), 130);
    }

    // Column 0 has no field to sort by. The click must also leave the direction alone; if it were
    // turned here, the next click on a real column would sort ascending instead of descending.
    void clickingTheMarkerColumnDoesNotSort()
    {
        addRecords();
        f.showPage();
        const QString statement = recs().statement();
        f.clickHeader(0);
        QCOMPARE(recs().statement(), statement);
        QCOMPARE(f.page()->statusText(), QString("Все записи"));
        QVERIFY(!f.page()->sortDescending());
    }

    // The warn setting governs the question and info governs the confirmation, independently of
    // each other. With warn off the record is deleted without asking. The "answer yes" row queues
    // nothing, so it relies on the seam's answer letting the deletion go on when none is queued.
    void deleteAsksAndDeletes_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("answerNo");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QStringList>("shown");
        const QString q = "Вы действительно хотите удалить выбранную запись?", ok = "Запись успешно удалена.";
        QTest::newRow("answer no") << true << true << true << false << QStringList{q};
        QTest::newRow("answer yes") << true << true << false << true << QStringList{q, ok};
        QTest::newRow("warn off") << false << true << false << true << QStringList{ok};
        QTest::newRow("silent") << false << false << false << true << QStringList{};
    }
    void deleteAsksAndDeletes()
    {
        QFETCH(bool, warn);
        QFETCH(bool, info);
        QFETCH(bool, answerNo);
        QFETCH(bool, deleted);
        QFETCH(QStringList, shown);
        Settings::current().warn = warn;
        Settings::current().info = info;
        addRecords();
        f.showPage();
        recs().setCurrent(1); // r1
        if (answerNo)
            Msg::Seam::queue(Msg::Answer::No);
        QVERIFY(f.key(Qt::Key_F3));
        QCOMPARE(f.texts(), shown);
        if (warn)
            QCOMPARE(Msg::Seam::log()[0].title, QString("Предупреждение"));
        QCOMPARE(f.recordCount(), deleted ? 4 : 5);
        // Looks in the table itself, past the page's dataset, so a row that merely vanished from
        // the view would not pass.
        QCOMPARE(f.db().exists("Select * From Recs Where IDRec = ?", {r1}), !deleted);
        // The grid stays on the row that took its place.
        QCOMPARE(recs().currentKey(), deleted ? r3 : r1);
        QCOMPARE(grid()->currentIndex().row(), 1);
    }

    // Any state other than done can be marked as done, including 0, which is not controlled at
    // all. A record already in state 2 is turned away before the question is asked, and with info
    // off this happens without a message.
    void markDone_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("answerNo");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("shown");
        // The space at the end of the last text belongs to the message, and the comparison is
        // exact.
        const QString q = "Вы действительно хотите выбранную запись пометить как выполненную?",
                      ok = "Запись успешно помечена как выполненная.",
                      already = "Запись уже помечена как выполненная! ";
        QTest::newRow("not controlled") << 0 << true << false << 2 << QStringList{q, ok};
        QTest::newRow("overdue") << 3 << true << false << 2 << QStringList{q, ok};
        QTest::newRow("answer no") << 1 << true << true << 1 << QStringList{q};
        QTest::newRow("already done") << 2 << true << false << 2 << QStringList{already};
        QTest::newRow("already done, info off") << 2 << false << false << 2 << QStringList{};
    }
    void markDone()
    {
        QFETCH(int, state);
        QFETCH(bool, info);
        QFETCH(bool, answerNo);
        QFETCH(int, after);
        QFETCH(QStringList, shown);
        Settings::current().info = info;
        const qint64 r = f.addRecord(QDate(2026, 3, 1), "дело", state);
        f.reopenAll();
        f.showPage();
        if (answerNo)
            Msg::Seam::queue(Msg::Answer::No);
        QVERIFY(f.key(Qt::Key_F4));
        QCOMPARE(f.texts(), shown);
        if (state == 2 && info)
            QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QCOMPARE(f.column(r, "Exec").toInt(), after);
        const AppSettings &s = Settings::current();
        // Indexed by state, so 1, 2 and 3 pick the colours for in work, done and overdue. Slot 0
        // only fills the place, as no row of the table ends in state 0.
        const int colour[] = {0, s.recRabot, s.recVypl, s.recPros};
        // The row must be repainted in the colour of its new state without reopening the page, so
        // the model has to see the changed value at once.
        QCOMPARE(fg(0), AppSettings::colour(colour[after]));
    }

    // The text colour comes from the state and the background from the importance, so one row can
    // have both. A state outside 1 to 3, such as 7, gets no colour. Missing numbers are different:
    // an empty state and an empty importance both count as 1, which gives the in-work text on the
    // important background.
    void rowColours_data()
    {
        QTest::addColumn<QVariant>("exec");
        QTest::addColumn<QVariant>("top");
        QTest::addColumn<bool>("colours");
        QTest::addColumn<QColor>("text");       // invalid: the grid's own
        QTest::addColumn<QColor>("background"); // invalid: the grid's own
        // Qt Test runs the data function before init(), so the expected colours are taken from a
        // default-constructed AppSettings and not from the current settings.
        const AppSettings s;
        const QColor work = AppSettings::colour(s.recRabot), done = AppSettings::colour(s.recVypl),
                     late = AppSettings::colour(s.recPros), top = AppSettings::colour(s.recVazn);
        QTest::newRow("plain") << QVariant(0) << QVariant(0) << true << QColor() << QColor();
        QTest::newRow("in work") << QVariant(1) << QVariant(0) << true << work << QColor();
        QTest::newRow("done") << QVariant(2) << QVariant(0) << true << done << QColor();
        QTest::newRow("overdue important") << QVariant(3) << QVariant(1) << true << late << top;
        QTest::newRow("unknown state") << QVariant(7) << QVariant(0) << true << QColor() << QColor();
        QTest::newRow("no numbers count as 1") << QVariant() << QVariant() << true << work << top;
        QTest::newRow("colours off") << QVariant(3) << QVariant(1) << false << QColor() << QColor();
    }
    void rowColours()
    {
        QFETCH(QVariant, exec);
        QFETCH(QVariant, top);
        QFETCH(bool, colours);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        Settings::current().recColor = colours;
        f.addRecord(QDate(2026, 3, 1), "цвет", exec, "001", top);
        f.reopenAll();
        f.showPage();
        // The marker, date and text columns stand for the row as a whole: the colours must not
        // depend on the column.
        for (int col : {0, 4, 7}) {
            const QModelIndex idx = f.page()->model()->index(0, col);
            const QVariant t = f.page()->model()->data(idx, Qt::ForegroundRole);
            const QVariant b = f.page()->model()->data(idx, Qt::BackgroundRole);
            // An invalid variant is turned into an invalid QColor, which equals the QColor() in
            // the table. This keeps "no colour given" apart from black.
            QCOMPARE(t.isValid() ? t.value<QBrush>().color() : QColor(), text);
            QCOMPARE(b.isValid() ? b.value<QBrush>().color() : QColor(), background);
        }
        QVERIFY(!f.page()->model()->headerData(7, Qt::Horizontal, Qt::BackgroundRole).isValid());
    }

    // The grid's own painter shows what the general item painter would: row colours, the
    // selection, the focus frame, long and multi-line notes cut to their first line.
    void gridPaintsWhatTheGeneralPainterPaints_data()
    {
        QTest::addColumn<bool>("colours");
        QTest::addColumn<bool>("groups");
        QTest::newRow("colours, groups shown") << true << true;
        QTest::newRow("no colours") << false << false;
    }
    // Grabs the grid twice in the same state, once with its own delegate and once with a plain
    // QStyledItemDelegate, and compares the images pixel by pixel. A change in how LineDelegate
    // draws must keep to what the general delegate produces.
    void gridPaintsWhatTheGeneralPainterPaints()
    {
        QFETCH(bool, colours);
        QFETCH(bool, groups);
        Settings::current().recColor = colours;
        Settings::current().ongroup = groups;
        addRecords();
        // Repeated forty times, the text is far wider than any column, so it has to be cut; the
        // next record tests the cut at a line break.
        f.addRecord(QDate(2026, 3, 16), QString("Позвонить Иванову Петру Сергеевичу по поводу договора ").repeated(40),
                    3, groupA, 1);
        f.addRecord(QDate(2026, 3, 17), "Первая строка\nвторая строка\nтретья", 2, groupB);
        f.reopenAll();
        f.showPage();
        QVERIFY(QTest::qWaitForWindowExposed(f.page()));
        grid()->setFocus();
        // In date order the rows are r4, r1, r3, r2, the long note, the multi-line note and r5, so
        // row 5 is the multi-line one. It gets the selection and the focus frame, while r4 at the
        // top stays unselected for the colour check below.
        recs().setCurrent(5);
        QApplication::processEvents();
        QVERIFY(qobject_cast<LineDelegate *>(grid()->itemDelegate()));
        const QImage own = grid()->grab().toImage();
        QAbstractItemDelegate *mine = grid()->itemDelegate();
        QStyledItemDelegate general;
        // A view doesn't take ownership of its delegate, so the grid's own one survives the
        // exchange and the temporary one may live on the stack. The original has to be put back
        // before the test can return, or the grid would keep a pointer to a destroyed object.
        grid()->setItemDelegate(&general);
        const QImage expected = grid()->grab().toImage();
        grid()->setItemDelegate(mine);
        QVERIFY(own == expected);
        // An important row's colour is on show (the selection is on another row).
        const QColor important = AppSettings::colour(Settings::current().recVazn);
        const QRect cell = grid()->visualRect(f.page()->model()->index(recs().rowOfKey(r4), 7));
        // Three pixels in from the right edge of the cell or of the viewport, whichever is nearer,
        // where the short text of r4 doesn't reach and only background is painted.
        const QPoint past(qMin(cell.right(), grid()->viewport()->width()) - 3,
                          cell.center().y()); // past its short text
        // The cell is measured in viewport coordinates but the image shows the whole grid with its
        // header, so the viewport's position is added. The equality works both ways: the colour
        // must be there with colours on and absent with them off.
        QCOMPARE(own.pixelColor(past + grid()->viewport()->pos()) == important, colours);
    }

    // A match is a text that begins with what was typed, in any case, Cyrillic included. "ABC В"
    // passes over "ABCdef" and lands on "abc второй" in row 2. "второй" occurs only inside that
    // text, so the current row stays at 4.
    void searchMovesToTheFirstMatchIgnoringCase_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::newRow("latin") << 0 << "abc" << 1;
        QTest::newRow("latin upper typed") << 0 << "ABC В" << 2;
        QTest::newRow("cyrillic") << 0 << "абв" << 3;
        QTest::newRow("cyrillic longer") << 0 << "АБВ е" << 4;
        QTest::newRow("no match stays") << 2 << "xyz" << 2;
        QTest::newRow("inner text is no match") << 4 << "второй" << 4;
    }
    void searchMovesToTheFirstMatchIgnoringCase()
    {
        QFETCH(int, from);
        QFETCH(QString, typed);
        QFETCH(int, row);
        const char *texts[] = {"Zebra", "ABCdef", "abc второй", "Абвгд", "АБВ ещё"};
        // Rising dates make the row number in the default order equal to the index in the array,
        // which the expected rows rely on.
        for (int i = 0; i < 5; ++i)
            f.addRecord(QDate(2026, 3, 1 + i), QString::fromUtf8(texts[i]));
        f.reopenAll();
        f.showPage();
        recs().setCurrent(from);
        QVERIFY(f.search(typed));
        QVERIFY(f.page()->searchEdit()->hasFocus());
        QCOMPARE(recs().current(), row);
        QCOMPARE(grid()->currentIndex().row(), row);
        QCOMPARE(recs().rowCount(), 5); // the view is not narrowed
    }

    // The same checks run for both ways of closing the panel, the key and the button.
    void searchPanelShowsAndHides_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Ctrl+F5") << false;
        QTest::newRow("Закрыть") << true;
    }
    void searchPanelShowsAndHides()
    {
        QFETCH(bool, byButton);
        addRecords();
        NotebookPage *p = f.showPage();
        QSignalSpy spy(p, &Page::statusTextChanged);
        QAction *f5 = p->action("Поиск записи (F5)");
        QVERIFY(f.key(Qt::Key_F5));
        QVERIFY(p->searchPanel()->isVisible());
        QCOMPARE(p->searchPanel()->height(), 45);
        QCOMPARE(p->searchPanel()->property("title").toString(), QString(" Поиск записи по содержанию "));
        QCOMPARE(p->searchCloseButton()->toolTip(), QString("Скрыть панель поиска (Ctrl+F5)"));
        QVERIFY(!f5->isEnabled());
        // Opening the panel only announces a temporary text through the signal. The page's own
        // statusText() stays as it was, and closing the panel sends it out again.
        QCOMPARE(spy.last().at(0).toString(), QString("Поиск записей"));
        QCOMPARE(p->statusText(), QString("Все записи"));
        QTest::keyClicks(p->searchEdit(), "abc");
        if (byButton) {
            QTest::mouseClick(p->searchCloseButton(), Qt::LeftButton);
        } else {
            QVERIFY(f.key(Qt::Key_F5, Qt::ControlModifier));
        }
        QVERIFY(!p->searchPanel()->isVisible());
        QVERIFY(f5->isEnabled());
        QCOMPARE(spy.last().at(0).toString(), QString("Все записи"));
        // The panel keeps the typed text while hidden, so opening it again brings back "abc".
        QVERIFY(f.key(Qt::Key_F5));
        QCOMPARE(p->searchEdit()->text(), QString("abc"));
    }

    void textColumnTakesTheRemainingWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("groups");
        QTest::newRow("narrow window") << 640 << true;
        QTest::newRow("default window") << 800 << false;
        QTest::newRow("wide window") << 1400 << true;
    }
    // The text column has to absorb whatever the fixed columns leave, whether or not the group
    // column takes its share.
    void textColumnTakesTheRemainingWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, groups);
        Settings::current().ongroup = groups;
        // Two hundred characters are wider than the column can be, so sizing it to its contents
        // would bring up the horizontal scroll bar.
        f.addRecord(QDate(2026, 3, 1), QString(200, QChar(u'ж')));
        f.addRecord(QDate(2026, 3, 2), "короткая");
        f.reopenAll();
        NotebookPage *p = f.showPage();
        p->resize(width, 400);
        // The page is laid out explicitly after the resize, and pending events are then processed
        // so that the header and viewport sizes read below are final.
        p->layoutGrids();
        QApplication::processEvents();
        QHeaderView *h = grid()->horizontalHeader();
        // The text column ends where the view does: no sideways scrolling.
        QCOMPARE(h->sectionViewportPosition(7) + h->sectionSize(7), grid()->viewport()->width());
        QCOMPARE(grid()->horizontalScrollBar()->maximum(), 0);
        // A click on a text cell leaves the dates in sight.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid()->visualRect(f.page()->model()->index(0, 7)).center());
        QCOMPARE(grid()->horizontalScrollBar()->value(), 0);
        QVERIFY(h->sectionSize(7) > 0);
    }

    // The rows come from the shared page fixture and must supply the columns "key" and "closes",
    // which the test fetches.
    void searchLineKeys_data() { PageFixtureBase::searchLineKeyRows(); }
    // Some keys close the search panel and others leave it open, but each must hand the focus to
    // the grid. "абв" finds "Абвгд" in row 2, and a fourth record stands below it: if the key also
    // reached the grid as a movement, the current row would become 3.
    void searchLineKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        const char *texts[] = {"Zebra", "ABCdef", "Абвгд", "Ёлка"};
        for (int i = 0; i < 4; ++i)
            f.addRecord(QDate(2026, 3, 1 + i), QString::fromUtf8(texts[i]));
        f.reopenAll();
        NotebookPage *p = f.showPage();
        QAction *f5 = p->action("Поиск записи (F5)");
        QVERIFY(f.search("абв"));
        QCOMPARE(recs().current(), 2);
        QTest::keyClick(p->searchEdit(), Qt::Key(key));
        QCOMPARE(p->searchPanel()->isVisible(), !closes);
        QCOMPARE(f5->isEnabled(), closes);
        QVERIFY(grid()->hasFocus());
        // On the row found, not one further.
        QCOMPARE(recs().current(), 2);
        QCOMPARE(grid()->currentIndex().row(), 2);
        // The grid's keys act again.
        QVERIFY(f.key(Qt::Key_F5, Qt::ControlModifier));
        QVERIFY(!p->searchPanel()->isVisible());
    }

    // Opening the calendar must not act as choosing a day, even though a date is already selected
    // in it. The query, the five rows, the current row and the status all have to stay as they
    // were.
    void calendarKeyOnlyShowsAndHides()
    {
        addRecords();
        NotebookPage *p = f.showPage();
        recs().setCurrent(2);
        const QString statement = recs().statement();
        QVERIFY(!p->calendarPanel()->isVisible());
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        QVERIFY(p->calendarOn());
        QVERIFY(p->calendarPanel()->isVisible());
        QCOMPARE(p->calendarPanel()->size(), QSize(200, 200));
        QCOMPARE(p->calendar()->size(), QSize(180, 180));
        QCOMPARE(p->calendarPanel()->property("title").toString(), QString("Календарь"));
        QCOMPARE(recs().statement(), statement);
        QCOMPARE(recs().rowCount(), 5);
        QCOMPARE(recs().current(), 2);
        QCOMPARE(p->statusText(), QString("Все записи"));
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        QVERIFY(!p->calendarOn());
        QVERIFY(!p->calendarPanel()->isVisible());
        // Leaving the page hides the calendar, coming back shows it again.
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        p->pageHidden();
        QVERIFY(!p->calendarPanel()->isVisible());
        // The calendar was on when the page was hidden, and that state outlasts the hiding; only
        // the panel's visibility changes with the page.
        p->pageShown();
        QVERIFY(p->calendarPanel()->isVisible());
    }

    // The calendar and the search panel are made when first shown: each takes the font the
    // page was given before, stands where it stood when made with the page (the calendar
    // after the grid, the search line after the calendar, the panel under the grid) and
    // follows the page's later fonts.
    void panelsMadeLaterTakeThePagesFontAndPlace_data()
    {
        QTest::addColumn<bool>("searchFirst");
        QTest::newRow("calendar first") << false;
        QTest::newRow("search first") << true;
    }
    // Runs with both orders of creation, because the place of each panel in the layout and in the
    // tab order must not depend on which was opened first.
    void panelsMadeLaterTakeThePagesFontAndPlace()
    {
        QFETCH(bool, searchFirst);
        addRecords();
        NotebookPage *p = f.showPage();
        QFont font("DejaVu Sans");
        font.setPointSize(13);
        // Applied while neither panel has been opened yet, so the size 13 found on them later must
        // have been handed over when they were made.
        p->applyFont(font);
        if (searchFirst)
            QVERIFY(f.key(Qt::Key_F5));
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        if (!searchFirst)
            QVERIFY(f.key(Qt::Key_F5));
        RecsCalendar *cal = p->calendar();
        QVERIFY(cal->isVisible());
        QVERIFY(p->searchPanel()->isVisible());
        QCOMPARE(cal->font().pointSize(), 13);
        QCOMPARE(p->searchEdit()->font().pointSize(), 13);
        QCOMPARE(cal->parentWidget(), p->calendarPanel());
        QVERIFY(p->searchPanel()->geometry().top() >= p->calendarPanel()->geometry().bottom());
        int calendarAt = -1, searchAt = -1, closeAt = -1, at = 0;
        QWidget *grid = p->findChild<QTableView *>("recsGrid");
        // The focus chain is a ring, so the walk ends when it comes back to the grid; the limit of
        // 1000 steps stops it if the ring is broken. The positions start at -1 for "not met". For
        // the calendar the first widget belonging to it counts, since the chain also contains its
        // child widgets.
        for (QWidget *w = grid->nextInFocusChain(); w != grid && at < 1000; w = w->nextInFocusChain(), ++at) {
            if (calendarAt < 0 && (w == cal || cal->isAncestorOf(w)))
                calendarAt = at;
            if (w == p->searchEdit())
                searchAt = at;
            if (w == p->searchCloseButton())
                closeAt = at;
        }
        QVERIFY(calendarAt >= 0);
        QVERIFY(calendarAt < searchAt);
        QVERIFY(searchAt < closeAt);
        // Tab leaves the calendar for the search line.
        auto tabStop = [](QWidget *w) { return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); };
        QWidget *afterCalendar = cal;
        // Skips the calendar, its children and whatever Tab wouldn't stop at, such as hidden or
        // disabled widgets. The chain order alone isn't enough, as another tab stop could still
        // lie between the calendar and the search line.
        while (afterCalendar == cal || cal->isAncestorOf(afterCalendar) || !tabStop(afterCalendar))
            afterCalendar = afterCalendar->nextInFocusChain();
        QCOMPARE(afterCalendar, static_cast<QWidget *>(p->searchEdit()));
        font.setPointSize(15);
        p->applyFont(font);
        QCOMPARE(cal->font().pointSize(), 15);
        QCOMPARE(p->searchEdit()->font().pointSize(), 15);
        QCOMPARE(p->calendar(), cal); // made once
        QVERIFY(cal->isMarked(QDate(2026, 3, 10)));
        // The search line still searches and its button still closes the panel.
        QTest::keyClicks(p->searchEdit(), "a");
        QTest::mouseClick(p->searchCloseButton(), Qt::LeftButton);
        QVERIFY(!p->searchPanel()->isVisible());
    }

    // Marks are kept for the days of the page on show, including those that spill over from the
    // next month: 1 April is marked while March is displayed. After moving to May, no day with
    // records is in sight and the count drops to zero.
    void calendarMarksEveryDayWithRecords()
    {
        addRecords();
        NotebookPage *p = f.showPage();
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        RecsCalendar *cal = p->calendar();
        // It starts on today's month.
        QCOMPARE(cal->selectedDate(), f.today());
        QCOMPARE(cal->monthShown(), 3);
        for (const QDate &d : {QDate(2026, 3, 10), QDate(2026, 3, 14), QDate(2026, 3, 15), QDate(2026, 4, 1)})
            QVERIFY2(cal->isMarked(d), qPrintable(d.toString()));
        QVERIFY(!cal->isMarked(QDate(2026, 3, 11)));
        QCOMPARE(cal->dateTextFormat(QDate(2026, 3, 10)).fontWeight(), int(QFont::Bold));
        QVERIFY(cal->dateTextFormat(QDate(2026, 3, 11)).fontWeight() != int(QFont::Bold));
        // Whatever the grid shows: the marks cover the whole table.
        QVERIFY(f.key(Qt::Key_F11));
        QVERIFY(cal->isMarked(QDate(2026, 3, 15)));
        // A record added and the page's query reopened: its day is marked too.
        f.addRecord(QDate(2026, 3, 20), "новая");
        // Reopening the dataset is the only signal the calendar gets here, so the marks must be
        // refreshed from that event.
        recs().reopen();
        QVERIFY(cal->isMarked(QDate(2026, 3, 20)));
        cal->setCurrentPage(2026, 5);
        QVERIFY(!cal->isMarked(QDate(2026, 3, 15)));
        QCOMPARE(cal->markedCount(), 0);
    }

    void calendarDaySelectsItsRecords()
    {
        addRecords();
        NotebookPage *p = f.showPage();
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        // The signal is emitted directly, which leaves out the mouse handling. The page reacts
        // before emit returns, so the checks can follow without waiting; the path through real
        // clicks is covered by calendarByMouseAndKeyboard().
        emit p->calendar()->clicked(QDate(2026, 3, 15));
        QCOMPARE(f.shownKeys(), (QList<qint64>{r3, r2}));
        QCOMPARE(p->statusText(), QString("Записи отобраны на дату: 15.03.2026"));
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    void calendarEmptyDayOffersANewRecord_data()
    {
        QTest::addColumn<bool>("answerNo");
        QTest::newRow("no") << true;
        QTest::newRow("yes") << false;
    }
    // The view switches to the empty day first and the question follows, so the status names
    // 20.03.2026 whatever the answer. The calendar panel isn't opened in this test, so calendar()
    // has to provide a widget that is already connected to the page.
    void calendarEmptyDayOffersANewRecord()
    {
        QFETCH(bool, answerNo);
        Settings::current().warn = false; // asked whatever warn says
        addRecords();
        NotebookPage *p = f.showPage();
        if (answerNo)
            Msg::Seam::queue(Msg::Answer::No);
        QString title, date, time;
        int mode = 0;
        // Must be registered before the click, since the modal dialog would otherwise hold the
        // test inside emit. With the answer "no" the handler never runs, and the empty title
        // proves that no editor appeared.
        f.onModal([&](QDialog *d) {
            title = d->windowTitle();
            auto *rec = qobject_cast<AddRec *>(d);
            mode = rec->mode();
            date = rec->dateBox()->text();
            time = rec->timeBox()->text();
            d->reject();
        });
        emit p->calendar()->clicked(QDate(2026, 3, 20));
        const auto log = Msg::Seam::log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].title, QString("Подтверждение"));
        QCOMPARE(log[0].icon, Msg::Icon::Question);
        QCOMPARE(log[0].text, QString("Записи на дату 20.03.2026 отсутствуют. Создать новую запись на эту дату?"));
        QCOMPARE(p->statusText(), QString("Записи отобраны на дату: 20.03.2026"));
        if (answerNo) {
            QVERIFY(title.isEmpty());
        } else {
            QCOMPARE(title, QString("Добавление записи"));
            QCOMPARE(mode, 3);
            // The editor takes over the chosen day, not today's 15.03.2026. The dialog is
            // rejected, so the record count below stays at five.
            QCOMPARE(date, QString("20.03.2026"));
            QCOMPARE(time, QString("10:30:00"));
        }
        QCOMPARE(f.recordCount(), 5);
    }

    // Selecting a date in code must not count as choosing it, and activating it goes straight to
    // the editor in mode 3 with that day filled in. The view underneath keeps its query and
    // status.
    void calendarDoubleClickOpensTheEditorWithoutSelecting()
    {
        addRecords();
        NotebookPage *p = f.showPage();
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        const QString statement = recs().statement();
        p->calendar()->setSelectedDate(QDate(2026, 3, 12));
        QString date;
        int mode = 0;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            mode = rec->mode();
            date = rec->dateBox()->text();
            d->reject();
        });
        emit p->calendar()->activated(QDate(2026, 3, 12));
        QCOMPARE(mode, 3);
        QCOMPARE(date, QString("12.03.2026"));
        QCOMPARE(recs().statement(), statement);
        QCOMPARE(p->statusText(), QString("Все записи"));
    }

    void calendarRowsStayInsideTheFrame()
    {
        NotebookPage *p = f.showPage();
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        // This is the object name QCalendarWidget gives its inner table, which has no public
        // accessor.
        auto *view = p->calendar()->findChild<QTableView *>("qt_calendar_calendarview");
        QVERIFY(view);
        const int last = view->model()->rowCount() - 1;
        QCOMPARE(last, 6); // the day names and six weeks
        RecsCalendar *cal = p->calendar();
        // Takes the lower edge of the last week in the calendar's own coordinates. At least 3
        // pixels must remain for the frame: with a height of 180 the edge may lie at 177 at most.
        const int bottom
            = view->viewport()->mapTo(cal, QPoint(0, view->rowViewportPosition(last) + view->rowHeight(last))).y();
        QVERIFY2(bottom <= cal->height() - 3, qPrintable(QString("%1 of %2").arg(bottom).arg(cal->height())));
    }

    void calendarByMouseAndKeyboard_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("editorMode"); // 0: no editor
        QTest::newRow("click chooses") << "click" << QDate(2026, 3, 15) << "Записи отобраны на дату: 15.03.2026" << 0;
        QTest::newRow("double click on a day with records only opens")
            << "double" << QDate(2026, 3, 15) << "Все записи" << 3;
        QTest::newRow("double click on an empty day only opens") << "double" << QDate(2026, 3, 20) << "Все записи" << 3;
        QTest::newRow("Enter chooses") << "enter" << QDate(2026, 3, 15) << "Записи отобраны на дату: 15.03.2026" << 0;
    }
    // A click can't be acted on immediately, as it may be the first half of a double click. The
    // page therefore waits before choosing the day, and a double click must cancel that waiting
    // choice and open the editor only.
    void calendarByMouseAndKeyboard()
    {
        QFETCH(QString, how);
        QFETCH(QDate, day);
        QFETCH(QString, status);
        QFETCH(int, editorMode);
        addRecords();
        NotebookPage *p = f.showPage();
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        RecsCalendar *cal = p->calendar();
        auto *view = cal->findChild<QAbstractItemView *>("qt_calendar_calendarview");
        QVERIFY(view);
        // Selecting the day in code makes it the one selected cell of the inner table, and the
        // test takes the point to click from there instead of working out the week and weekday.
        cal->setSelectedDate(day);
        const QModelIndexList sel = view->selectionModel()->selectedIndexes();
        QCOMPARE(sel.size(), 1);
        const QPoint cell = view->visualRect(sel.first()).center();
        int mode = 0;
        QString date;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            mode = rec->mode();
            date = rec->dateBox()->text();
            d->reject();
        });
        if (how == "click") {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
            // Keeps checking while events are processed, since the choice is made only after the
            // wait for a second click.
            QTRY_COMPARE(p->statusText(), status);
        } else if (how == "double") {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
            QTRY_COMPARE(mode, editorMode);
            QCOMPARE(date, day.toString("dd.MM.yyyy"));
            // If the first click's choice were still waiting, it would select the day a moment
            // later, after the checks had passed.
            QVERIFY(!cal->choicePending());
        } else {
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Return);
            QCOMPARE(p->statusText(), status); // at once: no double click to wait for
        }
        QCOMPARE(p->statusText(), status);
        QCOMPARE(mode, editorMode);
        QVERIFY(Msg::Seam::log().isEmpty()); // no day was chosen, so no empty day was offered
    }

    // Widths given as minimums depend on the font: if "10.03.2026" needs 70 pixels the date column
    // must have at least 70, and with a small font it keeps 61. The leading spaces in the headers
    // are part of the expected texts.
    void gridColumnsFollowTheSettings()
    {
        addRecords();
        NotebookPage *p = f.showPage();
        QVERIFY(grid()->isColumnHidden(1));
        QVERIFY(grid()->isColumnHidden(2));
        QVERIFY(grid()->isColumnHidden(3));
        QCOMPARE(grid()->columnWidth(0), 13);
        // The designed widths, widened as far as the font needs so no date, time or state is cut.
        const QFontMetrics fm(grid()->font());
        QVERIFY(grid()->columnWidth(4) >= qMax(61, fm.horizontalAdvance("10.03.2026")));
        QVERIFY(grid()->columnWidth(5) >= qMax(61, fm.horizontalAdvance("10:00:00")));
        QVERIFY(grid()->columnWidth(6) >= qMax(85, fm.horizontalAdvance("Не контролируется")));
        const QStringList headers = {"Группа", " Дата", " Время", " Контроль", " Содержание записи"};
        for (int c = 3; c <= 7; ++c)
            QCOMPARE(p->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headers[c - 3]);
        // Row 0 is r4, stored as 2026-03-10 with state 2; the model turns both into the form meant
        // for reading.
        QCOMPARE(p->model()->data(p->model()->index(0, 4), Qt::DisplayRole).toString(), QString("10.03.2026"));
        QCOMPARE(p->model()->data(p->model()->index(0, 6), Qt::DisplayRole).toString(), QString("Выполнено"));
        Settings::current().ongroup = true;
        QVERIFY(f.key(Qt::Key_F8, Qt::ControlModifier)); // every command lays the grid out again
        QVERIFY(!grid()->isColumnHidden(3));
        QCOMPARE(grid()->columnWidth(3), 130);
        // Row 2 is r3, whose key "001" is shown by this name.
        QCOMPARE(p->model()->data(p->model()->index(2, 3), Qt::DisplayRole).toString(), QString("Без группы"));
    }

    void addAndEditKeysOpenTheEditorInTheirModes_data()
    {
        QTest::addColumn<int>("how"); // 0 F1, 1 F2, 2 double click
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("F1") << 0 << 1 << "Добавление записи"
                            << "";
        QTest::newRow("F2") << 1 << 2 << "Редактирование записи"
                            << "Позвонить врачу";
        QTest::newRow("double click") << 2 << 2 << "Редактирование записи"
                                      << "Позвонить врачу";
    }
    // Row 1 holds r1, so editing must bring up its text and its date, 14.03.2026. Adding starts
    // with an empty text and today's date even though r1 is current.
    void addAndEditKeysOpenTheEditorInTheirModes()
    {
        QFETCH(int, how);
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, text);
        addRecords();
        NotebookPage *p = f.showPage();
        recs().setCurrent(1);
        int shownMode = 0;
        QString shownTitle, shownText, date;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            shownMode = rec->mode();
            shownTitle = d->windowTitle();
            shownText = rec->textBox()->toPlainText();
            date = rec->dateBox()->text();
            d->reject();
        });
        if (how == 2) {
            const QRect r = grid()->visualRect(p->model()->index(1, 7));
            // The plain click comes before the double click, as it does with a real mouse, and
            // makes the row current.
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        } else {
            QVERIFY(f.key(how == 0 ? Qt::Key_F1 : Qt::Key_F2));
        }
        QCOMPARE(shownMode, mode);
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownText, text);
        QCOMPARE(date, mode == 1 ? QString("15.03.2026") : QString("14.03.2026"));
        // The dialog keeps the key of the row that was current when it opened, for adding as well
        // as editing. After the dialog is rejected the grid must still be on that record.
        QCOMPARE(p->addRecDialog()->rememberedRow(), r1);
        QCOMPARE(recs().currentKey(), r1);
    }

    // Runs on an empty table to show that the menu items stay enabled without records. It is the
    // command itself that refuses, with the same message as its key.
    void contextMenuAndLaterCommands()
    {
        NotebookPage *p = f.showPage();
        QStringList items;
        for (QAction *a : grid()->actions())
            items << a->text();
        // The order matters, because the lines below pick items by their index: 0 is edit, 1
        // delete and 4 the last one.
        QCOMPARE(items,
                 (QStringList{"Изменить запись (F2)", "Удалить запись (F3)", "Пометить выполненной (F4)",
                              "Фильтр по группе записи (F9)", "Передать в Ririvira (Ctrl+F10)"}));
        QVERIFY(grid()->actions()[0]->isEnabled());
        QVERIFY(grid()->actions()[4]->isEnabled()); // handing to the reminders
        // The action is looked up by its text, so the string has to match it exactly, with the two
        // spaces.
        QVERIFY(p->action("Передать  в глашатай")->isEnabled());
        QVERIFY(p->action("Передать во внешнюю программу для печати и просмотра (F7)")->isEnabled()); // the report
        QVERIFY(p->action("Календарь (Ctrl+F9)")->isEnabled());
        // A context-menu item runs its command.
        grid()->actions()[1]->trigger();
        QCOMPARE(f.texts(), QStringList{"Сформированный набор данных пуст!"});
    }
};

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT
// is defined in a .cpp file, so the generated moc code is included below it, where the full
// definition is known.
QTEST_MAIN(TestNotebookPage)
#include "tst_notebookpage.moc"
