/*
 * Drives the record editor as a user would, opening it from the notebook page with F1 to add, F2
 * to edit or addForDay(), and then checks the stored row, the messages and the current row. The
 * dialog is modal, so a test first hands onModal() a handler that fills and closes it, then
 * triggers the opening, and compares the captured values after that call returns. The expected
 * dates and states rest on the fixture's clock, which stands at 15.03.2026 10:30:00.
 */
#include "notebook/addrec.h"
#include "store/recordid.h"
#include "ui/datebox.h"

#include "notebookfixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class TestAddRec : public QObject
{
    Q_OBJECT
    NotebookFixture f;
    const QString groupA = "500";

    // The page hands out the same editor after it has closed, which is why tests can still ask
    // whether it is visible once the key press has returned.
    AddRec *dialog() { return f.page()->addRecDialog(); }
    // Fills the open editor; an empty group name leaves the list as it is.
    static void fill(AddRec *d, const QString &text, const QString &group = {}, bool exec = false, bool top = false)
    {
        // findText() gives -1 for a name that is not in the list, and that index clears the
        // choice, so a misspelt group would look like no group at all.
        if (!group.isEmpty())
            d->groupList()->setCurrentIndex(d->groupList()->findText(group));
        // The text is typed into what the box already holds. A test that wants to replace the old
        // text has to clear the box first.
        d->textBox()->setFocus();
        NotebookFixture::type(d->textBox(), text);
        // Both boxes are set on every call, so leaving the arguments out unticks whatever the
        // record had.
        d->execBox()->setChecked(exec);
        d->topBox()->setChecked(top);
    }
    // Relies on IDRec growing with each insert. With no records Max() is null, which converts to
    // 0.
    qint64 newest() { return f.db().scalar("Select Max(IDRec) From Recs").toLongLong(); }

private slots:
    // Runs before each test and before each data row. Tests change Settings::current() without
    // putting it back, so the ones that expect a message depend on start() and stop() to restore
    // the defaults.
    void init()
    {
        f.start();
        f.addGroup(groupA, "Работа");
        // The group went in by SQL, so the datasets are read again before a test looks for it in
        // the editor's list.
        f.reopenAll();
    }
    void cleanup() { f.stop(); }

    void addWithoutGroupGoesToTheServiceGroup()
    {
        // With info off a successful save is silent, which is what the empty message log below
        // confirms.
        Settings::current().info = false;
        // The two dates lie on either side of the clock's 15.03.2026, so a record added today must
        // sort between them and land on row 1.
        f.addRecord(QDate(2026, 3, 1), "старая");
        f.addRecord(QDate(2026, 4, 1), "поздняя");
        f.reopenAll();
        NotebookPage *p = f.showPage();
        bool focusOnGroups = false;
        int groupIndex = 0;
        // The handler is registered before F1 is pressed, because the key press does not return
        // until the dialog has closed. Anything to be checked later is copied into locals here.
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            focusOnGroups = rec->focusWidget() == rec->groupList();
            groupIndex = rec->groupList()->currentIndex();
            fill(rec, "Новая запись");
            QTest::mouseClick(rec->applyButton(), Qt::LeftButton);
        });
        QVERIFY(f.key(Qt::Key_F1));
        QVERIFY(focusOnGroups);
        // Index -1 means the list opens with no group chosen. Saving it that way stores the key
        // 001, shown as "Без группы".
        QCOMPARE(groupIndex, -1);
        QVERIFY(!dialog()->isVisible());
        QVERIFY(Msg::Seam::log().isEmpty());
        const qint64 id = newest();
        QCOMPARE(f.column(id, "IDVlad").toString(), QString("001"));
        QCOMPARE(f.column(id, "Data").toString(), QString("2026-03-15"));
        QCOMPARE(f.column(id, "Times").toString(), QString("10:30:00"));
        QCOMPARE(f.column(id, "RecText").toString(), QString("Новая запись"));
        QCOMPARE(f.column(id, "Exec").toInt(), 0);
        QCOMPARE(f.column(id, "TopRec").toInt(), 0);
        // make() is called again here, so the comparison needs it to give the same value as it did
        // during the save.
        QCOMPARE(f.column(id, "IDKey").toString(), RecordId::make());
        // The new record is the current row, between the other two.
        QCOMPARE(f.recs().currentKey(), id);
        QCOMPARE(p->grid()->currentIndex().row(), 1);
        QCOMPARE(f.recs().field("RecType").toString(), QString("Без группы"));
    }

    void addWithGroupAndBoxes()
    {
        f.showPage();
        f.onModal([&](QDialog *d) {
            // A ticked execution box on a record dated today is stored as state 1, in work. The
            // same box on a past date would give 3.
            fill(qobject_cast<AddRec *>(d), "Отчёт", "Работа", true, true);
            qobject_cast<AddRec *>(d)->applyButton()->click();
        });
        QVERIFY(f.key(Qt::Key_F1));
        const auto log = Msg::Seam::log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].title, QString("Сообщение"));
        QCOMPARE(log[0].text, QString("Запись успешно добавлена."));
        const qint64 id = newest();
        QCOMPARE(f.column(id, "IDVlad").toString(), groupA);
        QCOMPARE(f.column(id, "Exec").toInt(), 1);
        QCOMPARE(f.column(id, "TopRec").toInt(), 1);
    }

    void cancellingAnAddLeavesNoRow_data()
    {
        QTest::addColumn<int>("how"); // 0 Отменить, 1 Escape, 2 title bar
        QTest::newRow("Отменить") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("title bar") << 2;
    }
    // The form is filled in before it is abandoned, so the test also shows that no question is
    // asked about losing the input. The count is taken from the table and from the dataset, since
    // a leftover row could show up in either one.
    void cancellingAnAddLeavesNoRow()
    {
        QFETCH(int, how);
        f.addRecord(QDate(2026, 3, 1), "есть");
        f.reopenAll();
        f.showPage();
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            fill(rec, "не нужна", "Работа", true);
            if (how == 0)
                QTest::mouseClick(rec->cancelButton(), Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(rec->textBox(), Qt::Key_Escape);
            else
                rec->close();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(f.recordCount(), 1);
        QCOMPARE(f.recs().rowCount(), 1);
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    // Each row has one bad field, so exactly one message is expected. An empty date or text gets
    // the general message about unfilled fields, while an empty time is reported as an impossible
    // one.
    void refusedForms_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString all = "Все поля формы должны быть заполнены!";
        QTest::newRow("empty date") << ""
                                    << "10:00:00"
                                    << "текст" << all;
        QTest::newRow("empty text") << "15.03.2026"
                                    << "10:00:00"
                                    << "" << all;
        QTest::newRow("impossible date") << "31.02.2026"
                                         << "10:00:00"
                                         << "текст"
                                         << "«31.02.2026» — недопустимая дата!";
        // The date box pads the missing part with blanks, so "12.03" comes back as "12.03." and
        // four spaces. That padded form is what the message quotes.
        QTest::newRow("half a date") << "12.03"
                                     << "10:00:00"
                                     << "текст"
                                     << "«12.03.    » — недопустимая дата!";
        QTest::newRow("impossible time") << "15.03.2026"
                                         << "25:61:00"
                                         << "текст"
                                         << "«25:61:00» — недопустимое время!";
        // Here too the message quotes the padded box content, two blanks on either side of each
        // colon, and not the empty string that was set.
        QTest::newRow("empty time") << "15.03.2026"
                                    << ""
                                    << "текст"
                                    << "«  :  :  » — недопустимое время!";
    }
    void refusedForms()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Settings::current().info = false; // refusals are shown whatever info says
        f.showPage();
        bool stayedOpen = false;
        bool applied = true;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            rec->dateBox()->setText(date);
            rec->timeBox()->setText(time);
            fill(rec, text);
            // apply() is called directly and not through the button because its return value is
            // part of the check.
            applied = rec->apply();
            stayedOpen = rec->isVisible();
            // A refused form stays open, so the handler has to close it itself or the key press
            // would never return.
            rec->reject();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QVERIFY(!applied);
        QVERIFY(stayedOpen);
        const auto log = Msg::Seam::log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].title, QString("Ошибочное действие"));
        QCOMPARE(log[0].icon, Msg::Icon::Error);
        QCOMPARE(log[0].text, message);
        // The table started empty, so 0 shows that neither the refused save nor the closing left a
        // row behind.
        QCOMPARE(f.recordCount(), 0);
    }

    // State 2 is done and opens with the box ticked. Saving without a change works the state out
    // again from the tick and the date: 15.03.2026 is today and gives 1, while 01.03.2026 has
    // passed and gives 3. A done record therefore does not stay done through an edit.
    void editingADoneRecordPutsItBackInWork_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("state");
        QTest::newRow("today: in work") << QDate(2026, 3, 15) << 1;
        QTest::newRow("past: overdue again") << QDate(2026, 3, 1) << 3;
    }
    void editingADoneRecordPutsItBackInWork()
    {
        QFETCH(QDate, date);
        QFETCH(int, state);
        const qint64 id = f.addRecord(date, "сделано", 2);
        f.reopenAll();
        f.showPage();
        bool ticked = false;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            ticked = rec->execBox()->isChecked();
            rec->applyButton()->click();
        });
        QVERIFY(f.key(Qt::Key_F2));
        QVERIFY(ticked);
        QCOMPARE(f.column(id, "Exec").toInt(), state);
        QCOMPARE(f.texts(), QStringList{"Запись успешно изменена."});
    }

    void editWritesTheFormAndKeepsTheKey()
    {
        const qint64 id = f.addRecord(QDate(2026, 3, 1), "было", 0, "001", 1, "08:15:00");
        // addRecord() stores the key as 1. A distinct 777 makes it plain that editing neither
        // rebuilds nor resets it.
        f.db().exec("Update Recs Set IDKey = '777' Where IDRec = ?", {id});
        f.reopenAll();
        f.showPage();
        // The form is read before anything is typed, in the order group, date, time, text, to show
        // that the stored record was loaded into it.
        QString shown[4];
        bool top = false;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            shown[0] = rec->groupList()->currentText();
            shown[1] = rec->dateBox()->text();
            shown[2] = rec->timeBox()->text();
            shown[3] = rec->textBox()->toPlainText();
            top = rec->topBox()->isChecked();
            // Without this the new text would be joined to the old one, as fill() only types.
            rec->textBox()->clear();
            fill(rec, "стало", "Работа", true, false);
            rec->dateBox()->setText("20.03.2026");
            rec->timeBox()->setText("18:45:30");
            rec->applyButton()->click();
        });
        QVERIFY(f.key(Qt::Key_F2));
        QCOMPARE(shown[0], QString("Без группы"));
        QCOMPARE(shown[1], QString("01.03.2026"));
        QCOMPARE(shown[2], QString("08:15:00"));
        QCOMPARE(shown[3], QString("было"));
        QVERIFY(top);
        QCOMPARE(f.column(id, "RecText").toString(), QString("стало"));
        QCOMPARE(f.column(id, "Data").toString(), QString("2026-03-20"));
        QCOMPARE(f.column(id, "Times").toString(), QString("18:45:30"));
        QCOMPARE(f.column(id, "IDVlad").toString(), groupA);
        // The new date, 20.03.2026, lies ahead of the clock, so the ticked box gives 1 and not 3.
        QCOMPARE(f.column(id, "Exec").toInt(), 1);
        QCOMPARE(f.column(id, "TopRec").toInt(), 0);
        QCOMPARE(f.column(id, "IDKey").toString(), QString("777"));
        QCOMPARE(f.recordCount(), 1);
    }

    void cancelledEditChangesNothing()
    {
        f.addRecord(QDate(2026, 3, 1), "другая", 0);
        const qint64 id = f.addRecord(QDate(2026, 3, 2), "было", 1);
        f.reopenAll();
        f.showPage();
        // The rows are ordered by date, so index 1 is the record of 2 March. F2 edits the current
        // row, and choosing the second one makes it visible if the page jumps back to the first
        // after cancelling.
        f.recs().setCurrent(1);
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            fill(rec, " и ещё", "Работа", false, true);
            rec->reject();
        });
        QVERIFY(f.key(Qt::Key_F2));
        // Exec is not among the compared fields: the record is in work with a past date, and
        // closing the editor turns such records overdue even after a cancel.
        QCOMPARE(f.column(id, "RecText").toString(), QString("было"));
        QCOMPARE(f.column(id, "IDVlad").toString(), QString("001"));
        QCOMPARE(f.column(id, "TopRec").toInt(), 0);
        // The grid is back on the remembered row.
        QCOMPARE(f.recs().currentKey(), id);
    }

    void addForADayShowsTheDayAndTheCurrentTime()
    {
        NotebookPage *p = f.showPage();
        QString date, time, title;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            title = rec->windowTitle();
            date = rec->dateBox()->text();
            time = rec->timeBox()->text();
            fill(rec, "на день");
            rec->applyButton()->click();
        });
        // addForDay() opens the dialog itself, so it takes the place of the key press and also
        // comes after onModal(). The day comes from the argument and the time from the clock.
        p->addForDay(QDate(2026, 3, 20));
        QCOMPARE(title, QString("Добавление записи"));
        QCOMPARE(date, QString("20.03.2026"));
        QCOMPARE(time, QString("10:30:00"));
        QCOMPARE(f.column(newest(), "Data").toString(), QString("2026-03-20"));
    }

    // Closing the editor cleans up the whole table, even when nothing was saved. Records without
    // text are deleted, and those in work with a date before today become overdue. Of the five
    // records here two go, yesterday's moves from 1 to 3, and today's and the done one keep their
    // states.
    void closingTidiesTheTable()
    {
        const qint64 empty = f.addRecord(QDate(2026, 3, 1), "");
        // QString() is a null string, which Qt binds as SQL NULL, whereas "" is stored as an empty
        // text. The two need separate conditions in SQL, so both are covered.
        const qint64 nullText = f.addRecord(QDate(2026, 3, 1), QString());
        const qint64 late = f.addRecord(QDate(2026, 3, 14), "вчера", 1);
        const qint64 today = f.addRecord(QDate(2026, 3, 15), "сегодня", 1);
        const qint64 done = f.addRecord(QDate(2026, 3, 1), "готово", 2);
        f.reopenAll();
        f.showPage();
        f.onModal([](QDialog *d) { d->reject(); });
        QVERIFY(f.key(Qt::Key_F1));
        QVERIFY(!f.db().exists("Select * From Recs Where IDRec In (?, ?)", {empty, nullText}));
        QCOMPARE(f.column(late, "Exec").toInt(), 3);
        QCOMPARE(f.column(today, "Exec").toInt(), 1);
        QCOMPARE(f.column(done, "Exec").toInt(), 2);
        QCOMPARE(f.recs().rowCount(), 3);
        // RecsB is a second dataset over the records and must be refreshed by the cleanup as well,
        // or it would still count five.
        QCOMPARE(f.db()["RecsB"].rowCount(), 3);
    }

    void secondApplyAfterAnAddChangesTheSameRow()
    {
        // With auto-close off the editor stays open after a save, which is the only way to apply
        // twice in one opening.
        Settings::current().autoClose = false;
        f.showPage();
        bool openAfterFirst = false;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            fill(rec, "один");
            rec->applyButton()->click();
            openAfterFirst = rec->isVisible();
            rec->textBox()->clear();
            fill(rec, "два", "Работа");
            rec->applyButton()->click();
            // Cancel after a save only closes the dialog. The second text is expected in the
            // table, so nothing already applied is undone.
            rec->cancelButton()->click();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QVERIFY(openAfterFirst);
        QCOMPARE(f.recordCount(), 1);
        QCOMPARE(f.column(newest(), "RecText").toString(), QString("два"));
        QCOMPARE(f.column(newest(), "IDVlad").toString(), groupA);
        QCOMPARE(f.texts(), (QStringList{"Запись успешно добавлена.", "Запись успешно изменена."}));
        QCOMPARE(f.recs().currentKey(), newest());
    }

    // The limit counts whole characters, not UTF-16 units. The note about dropped input appears
    // only when something did not fit, so exactly 255 characters show the plain counter.
    void textIsHeldTo255CharactersInSight_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("count");
        const QString full(255, QChar(u'ж'));
        QTest::newRow("short") << "" << 0 << "Позвонить"
                               << "Позвонить"
                               << "Знаков: 9 из 255";
        QTest::newRow("exactly the field") << "" << 0 << full << full << "Знаков: 255 из 255";
        QTest::newRow("long paste keeps what fits")
            << "" << 0 << QString(300, QChar(u'ж')) << full << "Знаков: 255 из 255 — лишнее не вставлено";
        // 250 letters and the five of "КОНЕЦ" already fill the field, so none of the eight pasted
        // digits goes in. Trimming the end of the combined text instead would lose the old tail.
        QTest::newRow("paste in the middle keeps the tail")
            << QString(250, QChar(u'а')) + "КОНЕЦ" << 10 << "12345678"
            << QString(10, QChar(u'а')) + QString(240, QChar(u'а')) + "КОНЕЦ"
            << "Знаков: 255 из 255 — лишнее не вставлено";
        QTest::newRow("a key at the limit") << full << 255 << "ы" << full << "Знаков: 255 из 255 — лишнее не вставлено";
        // An emoji is one character of the field, two UTF-16 units of the box.
        const QString smile = QString::fromUtf8("😀");
        QTest::newRow("emoji count once") << "" << 0 << smile + smile << smile + smile << "Знаков: 2 из 255";
        // 255 emoji take 510 units in the box and still fit, so a limit based on QString::size()
        // would fail here.
        QTest::newRow("255 emoji fit") << "" << 0 << smile.repeated(255) << smile.repeated(255) << "Знаков: 255 из 255";
        // Five places are left after 250 letters, so five of the eight emoji go in. Counting units
        // would allow two and a half and split a surrogate pair.
        QTest::newRow("emoji past the field cut whole")
            << QString(250, QChar(u'а')) << 250 << smile.repeated(8) << QString(250, QChar(u'а')) + smile.repeated(5)
            << "Знаков: 255 из 255 — лишнее не вставлено";
    }
    void textIsHeldTo255CharactersInSight()
    {
        QFETCH(QString, before);
        QFETCH(int, at);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(QString, count);
        f.showPage();
        QString shown, counted;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            rec->textBox()->setPlainText(before);
            // setPlainText() puts the cursor at the start, so the insertion point is set
            // afterwards. The position counts UTF-16 units, which equal characters here because
            // the starting texts hold no emoji.
            QTextCursor c = rec->textBox()->textCursor();
            c.setPosition(at);
            rec->textBox()->setTextCursor(c);
            // One unit is sent as a key press and anything longer is inserted as a paste would be,
            // so both ways into the box are limited. A lone emoji has size 2 and would take the
            // paste branch.
            if (typed.size() == 1)
                QTest::sendKeyEvent(QTest::Click, rec->textBox(), Qt::Key_unknown, typed, Qt::NoModifier);
            else
                rec->textBox()->insertPlainText(typed);
            shown = rec->textBox()->toPlainText();
            // The counter is found by its object name. Renaming the label makes findChild() return
            // null and the test crash here.
            counted = rec->findChild<QLabel *>("textBoxCount")->text();
            rec->applyButton()->click();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QCOMPARE(shown, after);
        QCOMPARE(counted, count);
        QCOMPARE(f.column(newest(), "RecText").toString(), after);
    }

    void groupListOffersTheGroupsByName()
    {
        f.addGroup("700", "Альфа");
        f.reopenAll();
        f.showPage();
        // "Без группы" is not added by any test, as a fresh data folder already has it. Sorting by
        // key would put it first, ahead of "Альфа".
        QCOMPARE(f.offeredGroups(), (QStringList{"Альфа", "Без группы", "Работа"}));
    }

    void spaceInTheDateBoxOpensItsCalendar()
    {
        f.showPage();
        bool shown = false;
        QString picked;
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            rec->dateBox()->lineEdit()->setFocus();
            QTest::keyClick(rec->dateBox()->lineEdit(), Qt::Key_Space);
            shown = rec->dateBox()->calendarShown();
            // Emitting clicked() stands in for a mouse click on a day, which would need the
            // position of its cell.
            emit rec->dateBox()->calendar()->clicked(QDate(2026, 3, 3));
            picked = rec->dateBox()->text();
            d->reject();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QVERIFY(shown);
        QCOMPARE(picked, QString("03.03.2026"));
    }
};

// The include that follows brings in the code moc generates for a Q_OBJECT class declared in a
// .cpp file. Without it the test does not link.
QTEST_MAIN(TestAddRec)
#include "tst_addrec.moc"
