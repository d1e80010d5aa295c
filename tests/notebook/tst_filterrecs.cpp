/*
 * Drives the filter dialog that F8 opens on the notebook page and checks which records are then
 * shown, in what order, and with what status text and message. Many tests start from the five
 * records of addRecords(), which must run before rows() can turn their letters into keys. choose()
 * sets the dialog's controls and filter() wraps it in a complete F8 round, while tests that look
 * inside the open dialog register their own handler first. Applying changes the statement behind
 * the Recs dataset; a refused or cancelled choice must leave it alone.
 */
#include "notebook/filterrecs.h"
#include "ui/datebox.h"

#include "notebookfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using Mode = FilterRecs::Mode;
// Lets Mode travel through QVariant, which QTest needs for a data column of that type. It has to
// stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(FilterRecs::Mode)

class TestFilterRecs : public QObject
{
    Q_OBJECT
    NotebookFixture f;
    const QString groupA = "500", groupB = "600", groupEmpty = "700";
    // Slot 0 is unused: a is 1 and e is 5. The keys are filled in by addRecords(), so before it
    // runs they are zero or left from an earlier test.
    qint64 ids[6] = {};

    // a..e: a 28.02.2010 not controlled (A); b 01.03.2010 in work (B); c 15.03.2010 done,
    // important (A); d 31.03.2010 overdue (B); e 01.04.2010 in work, important (service group).
    void addRecords()
    {
        f.addGroup(groupA, "Группа А");
        f.addGroup(groupB, "Группа Б");
        f.addGroup(groupEmpty, "Пустая");
        // The dates surround March 2010. a and e fall one day outside it, b and d on its first and
        // last day, so an off-by-one at either end of a period changes the result.
        ids[1] = f.addRecord(QDate(2010, 2, 28), "a", 0, groupA);
        ids[2] = f.addRecord(QDate(2010, 3, 1), "b", 1, groupB);
        ids[3] = f.addRecord(QDate(2010, 3, 15), "c", 2, groupA, 1);
        ids[4] = f.addRecord(QDate(2010, 3, 31), "d", 3, groupB);
        ids[5] = f.addRecord(QDate(2010, 4, 1), "e", 1, "001", 1);
        f.reopenAll();
    }
    // Turns expected rows into keys in the order given: "cbd" becomes ids[3], ids[2], ids[4].
    // Letters beyond e would read outside the array.
    QList<qint64> rows(const QString &letters)
    {
        QList<qint64> l;
        for (QChar c : letters)
            l << ids[c.unicode() - 'a' + 1];
        return l;
    }
    FilterRecs *dialog() { return f.page()->filterDialog(); }
    // Sets the mode and its parameter: dates as "dd.MM.yyyy[-dd.MM.yyyy]", a group or state name.
    static void choose(FilterRecs *d, Mode m, const QString &param)
    {
        // The click comes first because it selects the mode that apply will use. All, Overdue and
        // Important take no parameter and ignore param.
        QTest::mouseClick(d->radio(m), Qt::LeftButton);
        if (m == Mode::OnDate)
            d->dateOn()->setText(param);
        if (m == Mode::Period) {
            // section() returns an empty string for a missing part, so "-31.03.2010" leaves the
            // first date blank and "-" leaves both blank.
            d->dateFrom()->setText(param.section('-', 0, 0));
            d->dateTo()->setText(param.section('-', 1, 1));
        }
        if (m == Mode::ByGroup)
            d->groupList()->setCurrentIndex(d->groupList()->findText(param));
        if (m == Mode::ByExec)
            d->execList()->setCurrentIndex(d->execList()->findText(param));
    }
    // F8, the choice, "Применить" (closing by itself with auto on).
    [[nodiscard]] bool filter(Mode m, const QString &param)
    {
        f.onModal([m, param](QDialog *d) {
            auto *fr = qobject_cast<FilterRecs *>(d);
            choose(fr, m, param);
            QTest::mouseClick(fr->applyButton(), Qt::LeftButton);
        });
        return f.key(Qt::Key_F8);
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    // The letters give the expected rows in display order, so a change of sorting fails a row even
    // when the right records are found.
    void modes_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("status");
        // The service group comes first with e, then group A with a and c by date, then group B
        // with b and d, which gives "eacbd".
        QTest::newRow("all, by group then date") << Mode::All << ""
                                                 << "eacbd"
                                                 << "Все записи";
        QTest::newRow("on a date") << Mode::OnDate << "15.03.2010"
                                   << "c"
                                   << "Записи отобраны на дату: 15.03.2010";
        // c comes before b although its date is later, so the period is sorted by group first as
        // well.
        QTest::newRow("period includes both boundary days")
            << Mode::Period << "01.03.2010-31.03.2010"
            << "cbd"
            << "Записи отфильтрованы в период с 01.03.2010 по 31.03.2010";
        QTest::newRow("by group") << Mode::ByGroup << "Группа А"
                                  << "ac"
                                  << "Записи отобраны по группе: Группа А";
        QTest::newRow("done") << Mode::ByExec << "Выполнено"
                              << "c"
                              << "Записи отфильтрованы по контролю выполнения: Выполнено";
        // Only state 1 counts as not done, so the overdue d and the uncontrolled a stay out. The
        // order is by date here: sorting by group would put e, of the service group, ahead of b.
        QTest::newRow("not done: in work only") << Mode::ByExec << "Не выполнено"
                                                << "be"
                                                << "Записи отфильтрованы по контролю выполнения: Не выполнено";
        QTest::newRow("overdue") << Mode::Overdue << ""
                                 << "d"
                                 << "Записи отобраны по контролю выполнения: Просроченные";
        // c before e is date order again, not group order. The status text ends in a space, which
        // the comparison includes.
        QTest::newRow("important") << Mode::Important << ""
                                   << "ce"
                                   << "Отобраны записи помеченные важными ";
    }
    void modes()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, param);
        QFETCH(QString, rows);
        QFETCH(QString, status);
        addRecords();
        f.showPage();
        // The spy has to exist before the filter runs to catch its signal. Only the last emission
        // is compared, so earlier ones do no harm.
        QSignalSpy spy(f.page(), &Page::statusTextChanged);
        QVERIFY(filter(mode, param));
        QVERIFY(!dialog()->isVisible());
        // this-> is needed because the fetched column is a local variable that hides the method of
        // the same name.
        QCOMPARE(f.shownKeys(), this->rows(rows));
        QCOMPARE(f.page()->statusText(), status);
        QCOMPARE(spy.last().at(0).toString(), status);
        QVERIFY(Msg::Seam::log().isEmpty());
        // Only the statement of Recs changed: no record was touched.
        QCOMPARE(f.db().scalar("Select Count(*) From Recs Where IDVlad = ?", {groupA}).toInt(), 2);
    }

    // An empty result is still applied: the status text changes and the grid is empty, with or
    // without the note. Turning info off silences only the note.
    void emptyResultNotes_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("param");
        QTest::addColumn<bool>("info");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("status");
        const QString empty = "Сформированный набор данных пуст!";
        QTest::newRow("date") << Mode::OnDate << "01.01.2000" << true << "Записи на эту дату отсутствуют!"
                              << "Записи отобраны на дату: 01.01.2000";
        QTest::newRow("date info off") << Mode::OnDate << "01.01.2000" << false << ""
                                       << "Записи отобраны на дату: 01.01.2000";
        // Reversed dates are neither refused nor swapped. No day is both after 31.03 and before
        // 01.03, so the result is simply empty. The double space in the note is part of the
        // compared text.
        QTest::newRow("period from after to")
            << Mode::Period << "31.03.2010-01.03.2010" << true << "Записи в указанный период  отсутствуют!"
            << "Записи отфильтрованы в период с 31.03.2010 по 01.03.2010";
        QTest::newRow("group") << Mode::ByGroup << "Пустая" << true
                               << "Записей, принадлежащих группе \"Пустая\", не обнаружено!"
                               << "Записи отобраны по группе: Пустая";
    }

    void emptyResultNotes()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, param);
        QFETCH(bool, info);
        QFETCH(QString, note);
        QFETCH(QString, status);
        Settings::current().info = info;
        addRecords();
        f.showPage();
        QVERIFY(filter(mode, param));
        QVERIFY(f.recs().isEmpty());
        QCOMPARE(f.page()->statusText(), status);
        const auto log = Msg::Seam::log();
        if (note.isEmpty()) {
            QVERIFY(log.isEmpty());
        } else {
            QCOMPARE(log.size(), 1);
            QCOMPARE(log[0].title, QString("Сообщение"));
            QCOMPARE(log[0].icon, Msg::Icon::Information);
            QCOMPARE(log[0].text, note);
        }
    }

    // The from-date is checked before the to-date, so a period with both blank puts the focus on
    // the first box. A date is reported as blank or as impossible, and in both cases the cursor
    // goes to the box that needs correcting.
    void blankOrImpossibleDateIsRefused_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("focused"); // the box named in the error
        const QString blank = "Все поля формы должны быть заполнены!";
        QTest::newRow("impossible date") << Mode::OnDate << "31.02.2010"
                                         << "«31.02.2010» — недопустимая дата!"
                                         << "on";
        QTest::newRow("blank date") << Mode::OnDate << "" << blank << "on";
        QTest::newRow("blank period") << Mode::Period << "-" << blank << "from";
        QTest::newRow("blank from-date") << Mode::Period << "-31.03.2010" << blank << "from";
        QTest::newRow("impossible from-date") << Mode::Period << "31.02.2026-20.12.2026"
                                              << "«31.02.2026» — недопустимая дата!"
                                              << "from";
        QTest::newRow("impossible to-date") << Mode::Period << "01.03.2010-32.03.2010"
                                            << "«32.03.2010» — недопустимая дата!"
                                            << "to";
    }
    void blankOrImpossibleDateIsRefused()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, param);
        QFETCH(QString, error);
        QFETCH(QString, focused);
        addRecords();
        f.showPage();
        // Kept for comparison afterwards: a refused date must leave the query itself untouched,
        // and not merely give the same rows.
        const QString statement = f.recs().statement();
        bool stayed = false;
        QWidget *focus = nullptr, *expected = nullptr;
        f.onModal([&](QDialog *d) {
            auto *fr = qobject_cast<FilterRecs *>(d);
            choose(fr, mode, param);
            QTest::mouseClick(fr->applyButton(), Qt::LeftButton);
            stayed = fr->isVisible();
            // Read while the dialog is still open, since closing it can move the focus.
            focus = fr->focusWidget();
            // The focus sits on the line edit inside the date box and not on the box, so that
            // inner widget is the one to compare.
            expected = (focused == "on" ? fr->dateOn() : focused == "from" ? fr->dateFrom() : fr->dateTo())->lineEdit();
            fr->reject();
        });
        QVERIFY(f.key(Qt::Key_F8));
        QVERIFY(stayed);
        QCOMPARE(focus, expected);
        QCOMPARE(TestSupport::shownTexts(), QStringList{error});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QCOMPARE(f.recs().statement(), statement);
        QCOMPARE(f.page()->statusText(), QString("Все записи"));
        QCOMPARE(f.recs().rowCount(), 5);
    }

    // With no records at all these four modes share one general note. The date, period and group
    // modes word their notes differently, as emptyResultNotes() shows.
    void emptyTableNotes_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("param");
        QTest::newRow("all") << Mode::All << "";
        QTest::newRow("by execution") << Mode::ByExec << "Выполнено";
        QTest::newRow("overdue") << Mode::Overdue << "";
        QTest::newRow("important") << Mode::Important << "";
    }
    void emptyTableNotes()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, param);
        f.showPage();
        QVERIFY(filter(mode, param));
        QCOMPARE(f.texts(), QStringList{"Сформированный набор данных пуст!"});
    }

    // Both the key and the name contain a double quote, which would end a quoted literal if the
    // value were pasted into the SQL. The second record belongs to the service group and must be
    // filtered out, so a condition that matched everything would fail too.
    void groupNamesAndKeysAreMatchedAsStored()
    {
        f.addGroup("it\"s", "Дом \"у реки\"");
        const qint64 r = f.addRecord(QDate(2010, 3, 1), "кавычки", 0, "it\"s");
        f.addRecord(QDate(2010, 3, 1), "другая");
        f.reopenAll();
        f.showPage();
        QVERIFY(filter(Mode::ByGroup, "Дом \"у реки\""));
        QCOMPARE(f.shownKeys(), QList<qint64>{r});
        QCOMPARE(f.page()->statusText(), QString("Записи отобраны по группе: Дом \"у реки\""));
    }

    void onlyTheChosenModesControlsAreEnabled()
    {
        f.showPage();
        QStringList states;
        f.onModal([&](QDialog *d) {
            auto *fr = qobject_cast<FilterRecs *>(d);
            // Walks the modes by number, so they must stay consecutive from All to Important. The
            // expected list follows the same order.
            for (int m = Mode::All; m <= Mode::Important; ++m) {
                QTest::mouseClick(fr->radio(Mode(m)), Qt::LeftButton);
                QString s;
                // One digit per control, in this order: Period enables the second and third and
                // gives "01100". The element type is spelled out because the pointers have
                // different classes and it could not be deduced.
                for (QWidget *w : std::initializer_list<QWidget *>{fr->dateOn(), fr->dateFrom(), fr->dateTo(),
                                                                   fr->groupList(), fr->execList()})
                    s += w->isEnabled() ? '1' : '0';
                states << s;
            }
            fr->reject();
        });
        QVERIFY(f.key(Qt::Key_F8));
        QCOMPARE(states, (QStringList{"00000", "10000", "01100", "00010", "00001", "00000", "00000"}));
    }

    void startsWithAllRecordsAndItsTexts()
    {
        f.showPage();
        QString title, frame, exec, hints;
        QStringList captions;
        // Starts from a value other than the expected All, so the check fails if the handler never
        // ran.
        Mode mode = Mode::Important;
        f.onModal([&](QDialog *d) {
            auto *fr = qobject_cast<FilterRecs *>(d);
            title = fr->windowTitle();
            mode = fr->mode();
            frame = fr->findChild<QGroupBox *>("parameters")->title();
            for (int m = Mode::All; m <= Mode::Important; ++m) {
                captions << fr->radio(Mode(m))->text();
                hints += fr->radio(Mode(m))->toolTip() + "|";
            }
            exec = fr->execList()->currentText() + "/" + QString::number(fr->execList()->count());
            fr->reject();
        });
        QVERIFY(f.key(Qt::Key_F8));
        QCOMPARE(title, QString("Отбор записей"));
        QCOMPARE(mode, Mode::All);
        QCOMPARE(frame, QString(" Параметры отбора "));
        QCOMPARE(
            captions,
            (QStringList{"Все записи", "На дату", "В период", "По группе", "По выполнению", "Просроченые", "Важные"}));
        // The hints are joined with a bar after each. The last three modes have none, which leaves
        // four bars in a row at the end.
        QCOMPARE(hints,
                 QString("Опция выбора  для просмотра всех записей блокнота|Опция выбора записей на указанную дату|"
                         "Опция выбора просмотра записей в интервале дат|"
                         "Опция выбора просмотра записей по их содержанию||||"));
        // The first of the two states is already selected when the dialog opens, so choosing the
        // mode alone is enough to apply it.
        QCOMPARE(exec, QString("Выполнено/2"));
    }

    // Choices survive a cancel, not only an apply. Group comes last among the calls, so it is the
    // mode expected on reopening, while the dates and the state set under the other modes must
    // still be there.
    void keepsItsChoicesBetweenOpenings()
    {
        addRecords();
        f.showPage();
        f.onModal([&](QDialog *d) {
            auto *fr = qobject_cast<FilterRecs *>(d);
            choose(fr, Mode::OnDate, "02.02.2010");
            choose(fr, Mode::Period, "01.03.2010-31.03.2010");
            choose(fr, Mode::ByExec, "Не выполнено");
            choose(fr, Mode::ByGroup, "Группа Б");
            fr->reject();
        });
        QVERIFY(f.key(Qt::Key_F8));
        QString seen;
        Mode mode = Mode::All;
        f.onModal([&](QDialog *d) {
            auto *fr = qobject_cast<FilterRecs *>(d);
            mode = fr->mode();
            seen = fr->dateOn()->text() + "|" + fr->dateFrom()->text() + "|" + fr->dateTo()->text() + "|"
                + fr->groupList()->currentText() + "|" + fr->execList()->currentText();
            fr->reject();
        });
        QVERIFY(f.key(Qt::Key_F8));
        QCOMPARE(mode, Mode::ByGroup);
        QCOMPARE(seen, QString("02.02.2010|01.03.2010|31.03.2010|Группа Б|Не выполнено"));
    }

    void cancellingAGroupChoiceChangesNothing()
    {
        addRecords();
        f.showPage();
        const QString statement = f.recs().statement();
        f.onModal([&](QDialog *d) {
            auto *fr = qobject_cast<FilterRecs *>(d);
            QTest::mouseClick(fr->radio(Mode::ByGroup), Qt::LeftButton);
            const int at = fr->groupList()->findText("Группа Б");
            fr->groupList()->setCurrentIndex(at);
            // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the
            // user, so it is sent by hand to run whatever reacts to a real pick.
            emit fr->groupList()->activated(at);
            QTest::mouseClick(fr->cancelButton(), Qt::LeftButton);
        });
        QVERIFY(f.key(Qt::Key_F8));
        QCOMPARE(f.recs().statement(), statement);
        QCOMPARE(f.recs().rowCount(), 5);
        QCOMPARE(f.page()->statusText(), QString("Все записи"));
        // b and d are still the two records of group B. Picking a group in the list must not write
        // its key into the current record.
        QCOMPARE(f.db().scalar("Select Count(*) From Recs Where IDVlad = ?", {groupB}).toInt(), 2);
        // The choice only moved the groups' current row.
        QCOMPARE(f.db()["RecType"].field("IDVlad").toString(), groupB);
    }

    void withAutoOffItStaysOpenAndAppliesAgain()
    {
        Settings::current().autoClose = false;
        addRecords();
        f.showPage();
        bool open = false;
        int first = 0, second = 0;
        f.onModal([&](QDialog *d) {
            auto *fr = qobject_cast<FilterRecs *>(d);
            choose(fr, Mode::Overdue, "");
            fr->applyButton()->click();
            open = fr->isVisible();
            first = f.recs().rowCount();
            // Inserted straight into the table while the dialog is open, with no reopening of the
            // datasets. The second apply has to run the query again to find it, even though the
            // mode has not changed, so the count goes from 1 to 2.
            f.addRecord(QDate(2010, 5, 5), "ещё одна", 3);
            fr->applyButton()->click();
            second = f.recs().rowCount();
            fr->reject();
        });
        QVERIFY(f.key(Qt::Key_F8));
        QVERIFY(open);
        QCOMPARE(first, 1);
        QCOMPARE(second, 2);
        QCOMPARE(f.page()->statusText(), QString("Записи отобраны по контролю выполнения: Просроченные"));
    }

    // Each step adds its letter on success and a dash on failure, so the final string shows which
    // step broke. Space on a date mode selects it and opens its calendar, and on the group or
    // state mode it moves the focus to the list.
    void spaceAndEnterOpenTheCalendars()
    {
        f.showPage();
        QString seen;
        f.onModal([&](QDialog *d) {
            auto *fr = qobject_cast<FilterRecs *>(d);
            fr->radio(Mode::OnDate)->setFocus();
            QTest::keyClick(fr->radio(Mode::OnDate), Qt::Key_Space);
            seen += fr->mode() == Mode::OnDate && fr->dateOn()->calendarShown() ? "D" : "-";
            // Each calendar is closed before the next step so that an open popup does not take the
            // following key.
            fr->dateOn()->closeCalendar();
            fr->radio(Mode::Period)->setFocus();
            QTest::keyClick(fr->radio(Mode::Period), Qt::Key_Space);
            seen += fr->mode() == Mode::Period && fr->dateFrom()->calendarShown() ? "F" : "-";
            fr->dateFrom()->closeCalendar();
            // Enter in the from-date moves on to the to-date's calendar. It must not reach the
            // default button, which would apply a half-entered period.
            QTest::keyClick(fr->dateFrom()->lineEdit(), Qt::Key_Return);
            seen += fr->dateTo()->calendarShown() ? "T" : "-";
            seen += fr->isVisible() ? "o" : "-"; // Enter did not apply
            fr->dateTo()->closeCalendar();
            fr->radio(Mode::ByGroup)->setFocus();
            QTest::keyClick(fr->radio(Mode::ByGroup), Qt::Key_Space);
            seen += fr->mode() == Mode::ByGroup && fr->focusWidget() == fr->groupList() ? "G" : "-";
            fr->radio(Mode::ByExec)->setFocus();
            QTest::keyClick(fr->radio(Mode::ByExec), Qt::Key_Space);
            seen += fr->mode() == Mode::ByExec && fr->focusWidget() == fr->execList() ? "E" : "-";
            fr->reject();
        });
        QVERIFY(f.key(Qt::Key_F8));
        QCOMPARE(seen, QString("DFToGE"));
        // Nothing was applied in the whole walk through the keys, so the page still shows its
        // starting status.
        QCOMPARE(f.page()->statusText(), QString("Все записи"));
    }
};

QTEST_MAIN(TestFilterRecs)
#include "tst_filterrecs.moc"
