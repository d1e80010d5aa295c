/*
 * Exercises the dialog that adds, renames and deletes record groups, opened with F6 from the
 * notebook page. A test first registers a handler with onModal and then presses the key; the
 * handler works the dialog, copies what it sees into captured locals and closes it, and the checks
 * follow once the key press returns. Stored names are read from the database and shown names from
 * the grid, so the two can be compared separately. Each test starts with the group "Работа" beside
 * the service group "Без группы", whose key is 001.
 */
#include "notebook/addrec.h"
#include "notebook/rectypedialog.h"

#include "notebookfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class TestRecType : public QObject
{
    Q_OBJECT
    NotebookFixture f;
    // Key of the group "Работа" that init() adds. Tests use it to file records under the group and
    // to prove that a rename leaves the key alone.
    const QString groupA = "500";

    RecTypeDialog *dialog() { return f.page()->recTypeDialog(); }
    // Reads the table itself, not the dialog's model, so it shows what was really stored. The
    // query sorts by name, so expected lists must be written in that order.
    QStringList names()
    {
        QStringList l;
        QSqlQuery q = f.db().exec("Select NameType From RecType Order By NameType");
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Takes column 1 of the open grid in row order, which lets a test check both the content and
    // the sorting that the user sees.
    QStringList gridNames(RecTypeDialog *d)
    {
        QStringList l;
        for (int i = 0; i < d->grid()->model()->rowCount(); ++i)
            l << d->grid()->model()->index(i, 1).data().toString();
        return l;
    }
    // Makes the row with this name current, since the delete and change buttons work on the
    // current row. With no match the current row stays as it was, so pass a name that the grid
    // shows; with duplicates the last one wins.
    static void selectRow(RecTypeDialog *d, const QString &name)
    {
        for (int i = 0; i < d->grid()->model()->rowCount(); ++i)
            if (d->grid()->model()->index(i, 1).data().toString() == name)
                d->grid()->setCurrentIndex(d->grid()->model()->index(i, 1));
    }
    // The group deleted in the groups window (F6), which is closed after; false when F6 could not be pressed.
    [[nodiscard]] bool deleteGroup(const QString &name)
    {
        // The handler has to be registered before F6 is pressed, and reject() closes the dialog so
        // that the key press can return. The result of key() tells nothing about the deletion
        // itself; callers check the messages and the stored names.
        f.onModal([name](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            selectRow(g, name);
            g->deleteButton()->click();
            g->reject();
        });
        return f.key(Qt::Key_F6);
    }
    // Gives null when the grid has no such editor, so it also serves to test whether a name is
    // being edited.
    static QLineEdit *cellEditor(RecTypeDialog *d) { return d->grid()->findChild<QLineEdit *>("nameEditor"); }
    // Types a name into the open cell and saves with a click, as a user would.
    static void typeAndSave(RecTypeDialog *d, const QString &name)
    {
        // QVERIFY returns from this helper alone, so after a failure the calling handler carries
        // on and still closes the dialog.
        QLineEdit *e = cellEditor(d);
        QVERIFY(e);
        // Selecting the old name first makes the typed text replace it instead of being added to
        // it.
        e->selectAll();
        NotebookFixture::type(e, name);
        QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    }
    // One digit per button in the order add, delete, change, save, close. Browsing gives 11101,
    // with everything but save enabled; editing a name gives 00010, with save alone enabled.
    QString buttonStates(RecTypeDialog *d)
    {
        QString s;
        for (QPushButton *b : {d->addButton(), d->deleteButton(), d->changeButton(), d->saveButton(), d->closeButton()})
            s += b->isEnabled() ? '1' : '0';
        return s;
    }

private slots:
    void init()
    {
        f.start();
        f.addGroup(groupA, "Работа");
        // The group was added after start(), so the datasets are reopened to pick it up.
        f.reopenAll();
    }
    void cleanup() { f.stop(); }

    void opensOverTheGroupsInNameOrder()
    {
        // Key 700 is the highest and this group is added last, so neither key order nor insertion
        // order would put it first. Only sorting by name gives "Альфа", "Без группы", "Работа".
        f.addGroup("700", "Альфа");
        f.reopenAll();
        f.showPage();
        QStringList shown, buttons;
        QString states, header, title;
        f.onModal([&](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            title = g->windowTitle();
            shown = gridNames(g);
            header = g->grid()->model()->headerData(1, Qt::Horizontal).toString();
            states = buttonStates(g);
            // Caption and tooltip are joined with a bar, so the close button, which has no
            // tooltip, yields an entry that ends in the bar.
            for (QPushButton *b :
                 {g->addButton(), g->deleteButton(), g->changeButton(), g->saveButton(), g->closeButton()})
                buttons << b->text() + "|" + b->toolTip();
            QTest::mouseClick(g->closeButton(), Qt::LeftButton);
        });
        QVERIFY(f.key(Qt::Key_F6));
        QCOMPARE(title, QString("Редактирование групп записей"));
        QCOMPARE(dialog()->objectName(), QString("RecType"));
        QCOMPARE(dialog()->size(), QSize(379, 277));
        QCOMPARE(shown, (QStringList{"Альфа", "Без группы", "Работа"}));
        QCOMPARE(header, QString("Название группы"));
        QCOMPARE(buttons,
                 (QStringList{"Добавить|Добавить группу", "У&далить  |Удалить группу",
                              "И&зменить|Редактировать наименование группы", "Со&хранить|Сохранить изменения",
                              "З&акрыть|"}));
        QCOMPARE(states, QString("11101"));
    }

    // The flag selects the button to click. The two refusals differ in wording, so each row
    // carries its full text.
    void serviceGroupIsProtected_data()
    {
        QTest::addColumn<bool>("del");
        QTest::addColumn<QString>("message");
        QTest::newRow("change")
            << false
            << "Это название нельзя редактировать, так как это служебная группа, объединяющая записи не "
               "входящие ни в одну группу.";
        QTest::newRow("delete")
            << true
            << "Это название нельзя удалять, так как это служебная группа, объединяющая все записи не "
               "входящие ни в одну группу.";
    }
    void serviceGroupIsProtected()
    {
        QFETCH(bool, del);
        QFETCH(QString, message);
        Settings::current().info = false; // shown whatever info says
        // Whatever its displayed name: the key decides.
        f.db().exec("Update RecType Set NameType = 'Яблоки' Where IDVlad = '001'");
        // The update went past the open datasets, so without this the grid would have no row named
        // "Яблоки" to select.
        f.reopenAll();
        f.showPage();
        QString states;
        f.onModal([&](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            selectRow(g, "Яблоки");
            QTest::mouseClick(del ? g->deleteButton() : g->changeButton(), Qt::LeftButton);
            states = buttonStates(g);
            g->reject();
        });
        QVERIFY(f.key(Qt::Key_F6));
        const auto log = Msg::Seam::log();
        // The size is checked first because a mismatch ends the test here, before log[0] is read
        // from an empty list.
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].title, QString("Ошибочное действие"));
        QCOMPARE(log[0].icon, Msg::Icon::Error);
        QCOMPARE(log[0].text, message);
        QCOMPARE(states, QString("11101")); // still browsing
        QCOMPARE(names(), (QStringList{"Работа", "Яблоки"}));
    }

    void groupInUseIsKeptUntilItsRecordMoves()
    {
        // This one record filed under key 500 is what blocks the deletion.
        const qint64 r = f.addRecord(QDate(2026, 3, 1), "дело", 0, groupA);
        f.reopenAll();
        f.showPage();
        // True here means just that F6 was pressed; the refusal shows in the message and in the
        // group still being stored.
        QVERIFY(deleteGroup("Работа"));
        QCOMPARE(f.texts(),
                 QStringList{"Невозможно удалить указанную группу, так как она содержит связанные с нею "
                             "записи . Необходимо сначала удалить эти записи или переместить их в другую "
                             "группу."});
        QCOMPARE(names(), (QStringList{"Без группы", "Работа"}));

        // The record moves to the service group in the record editor ...
        f.onModal([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            rec->groupList()->setCurrentIndex(rec->groupList()->findText("Без группы"));
            rec->applyButton()->click();
        });
        // F2 opens the record editor, where the handler above picks the service group and applies
        // it. The stored key changing from 500 to 001 proves the move before the deletion is tried
        // again.
        QVERIFY(f.key(Qt::Key_F2));
        QCOMPARE(f.column(r, "IDVlad").toString(), QString("001"));
        // ... and now the group goes.
        Msg::Seam::clear();
        QVERIFY(deleteGroup("Работа"));
        // The log was cleared after the refusal, so these two texts belong to the second attempt.
        // No answer was queued, and the confirmation went through as Yes.
        QCOMPARE(f.texts(),
                 (QStringList{"Вы действительно хотите удалить выбранную запись?", "Запись успешно удалена."}));
        QCOMPARE(Msg::Seam::log()[0].title, QString("Подтверждение"));
        QCOMPARE(names(), QStringList{"Без группы"});
    }

    // The warn setting decides whether the question appears at all, so there is no row that
    // answers No with warn off: nothing would take the queued answer.
    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("answerNo");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("answer no") << true << true << false;
        QTest::newRow("answer yes") << true << false << true;
        QTest::newRow("warn off") << false << false << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, warn);
        QFETCH(bool, answerNo);
        QFETCH(bool, deleted);
        Settings::current().warn = warn;
        // With info off the success note is not shown, so the log counts the question alone: one
        // entry with warn on, none with it off.
        Settings::current().info = false;
        f.showPage();
        if (answerNo)
            Msg::Seam::queue(Msg::Answer::No);
        QStringList after;
        f.onModal([&](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            selectRow(g, "Работа");
            g->deleteButton()->click();
            // Read while the dialog is still open, to show that the grid itself follows the
            // deletion or keeps the row after a No.
            after = gridNames(g);
            g->reject();
        });
        QVERIFY(f.key(Qt::Key_F6));
        QCOMPARE(Msg::Seam::log().size(), warn ? 1 : 0);
        const QStringList expected = deleted ? QStringList{"Без группы"} : QStringList{"Без группы", "Работа"};
        QCOMPARE(names(), expected);
        QCOMPARE(after, expected);
    }

    // Follows a new group from the add button to three places: the dialog's grid, the table and
    // the list offered in the record editor. "Альфа" has to come first in both lists although it
    // was added last.
    void addedGroupIsListedByNameAndOfferedInTheEditor()
    {
        f.showPage();
        QString editing;
        QStringList after;
        f.onModal([&](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            QTest::mouseClick(g->addButton(), Qt::LeftButton);
            // Taken between the click on add and the save, so it records the editing state, 00010.
            editing = buttonStates(g);
            typeAndSave(g, "Альфа");
            after = gridNames(g);
            g->reject();
        });
        QVERIFY(f.key(Qt::Key_F6));
        QCOMPARE(editing, QString("00010"));
        QCOMPARE(after, (QStringList{"Альфа", "Без группы", "Работа"}));
        QCOMPARE(f.texts(), QStringList{"Запись успешно сохранена."});
        // The user types just the name, so the key found here was made by the program. Its exact
        // value is not predictable, and the test checks its length.
        const QString key = f.db().scalar("Select IDVlad From RecType Where NameType = 'Альфа'").toString();
        QVERIFY2(key.size() >= 10 && key.size() <= 17, qPrintable(key)); // a record identifier
        QCOMPARE(f.offeredGroups(), (QStringList{"Альфа", "Без группы", "Работа"}));
    }

    void renamedGroupShowsInTheNotebook()
    {
        Settings::current().ongroup = true;
        f.addRecord(QDate(2026, 3, 1), "дело", 0, groupA);
        f.reopenAll();
        NotebookPage *p = f.showPage();
        // Checked before the rename as well, so that "Дом" in the same cell afterwards can only
        // come from the dialog.
        QCOMPARE(p->model()->index(0, 3).data().toString(), QString("Работа"));
        f.onModal([&](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            selectRow(g, "Работа");
            QTest::mouseClick(g->changeButton(), Qt::LeftButton);
            typeAndSave(g, "Дом");
            g->reject();
        });
        QVERIFY(f.key(Qt::Key_F6));
        QCOMPARE(names(), (QStringList{"Без группы", "Дом"}));
        // The key must remain 500, because records refer to their group by key and would lose it
        // otherwise.
        QCOMPARE(f.db().scalar("Select IDVlad From RecType Where NameType = 'Дом'").toString(), groupA);
        // The test does not reopen anything after the save, so the page's model must have been
        // refreshed as part of the rename.
        QCOMPARE(p->model()->index(0, 3).data().toString(), QString("Дом"));
    }

    void closingWithoutSavingDropsTheEdit_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("add") << true;
        QTest::newRow("change") << false;
    }
    // A name typed but not saved must leave no trace, whether it was meant for a new row or for
    // "Работа". The dialog is then opened a second time to show that neither the editing state nor
    // the text survives closing.
    void closingWithoutSavingDropsTheEdit()
    {
        QFETCH(bool, adding);
        f.showPage();
        f.onModal([&](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            selectRow(g, "Работа");
            (adding ? g->addButton() : g->changeButton())->click();
            QLineEdit *e = cellEditor(g);
            e->selectAll();
            NotebookFixture::type(e, "Лишняя");
            g->close(); // the title bar
        });
        QVERIFY(f.key(Qt::Key_F6));
        QCOMPARE(names(), (QStringList{"Без группы", "Работа"}));
        // The next opening starts browsing over the stored groups.
        QString states;
        QStringList shown;
        f.onModal([&](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            // Recorded before anything is clicked, so 11101 is the state in which the dialog
            // opens.
            states = buttonStates(g);
            shown = gridNames(g);
            g->reject();
        });
        QVERIFY(f.key(Qt::Key_F6));
        QCOMPARE(states, QString("11101"));
        QCOMPARE(shown, (QStringList{"Без группы", "Работа"}));
    }

    // A name made of spaces counts as empty, just like one with nothing typed. The rename row
    // starts from an existing name, which the test has to clear first.
    void emptyNameIsRefused_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("typed");
        QTest::newRow("new group, nothing typed") << true << "";
        QTest::newRow("new group, spaces") << true << "   ";
        QTest::newRow("renamed to nothing") << false << "";
    }
    void emptyNameIsRefused()
    {
        QFETCH(bool, adding);
        QFETCH(QString, typed);
        f.showPage();
        QString states;
        bool editorOpen = false;
        f.onModal([&](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            selectRow(g, "Работа");
            (adding ? g->addButton() : g->changeButton())->click();
            QLineEdit *e = cellEditor(g);
            QVERIFY(e);
            e->selectAll();
            // Removes the selected text explicitly, because typing an empty string would leave
            // "Работа" in the cell and the save would not be refused.
            e->del();
            NotebookFixture::type(e, typed);
            QTest::mouseClick(g->saveButton(), Qt::LeftButton);
            states = buttonStates(g);
            // Looked up again after the save instead of reusing e, so the result tells whether the
            // cell is still open after the refusal.
            editorOpen = cellEditor(g) != nullptr;
            g->reject();
        });
        QVERIFY(f.key(Qt::Key_F6));
        QCOMPARE(f.texts(), QStringList{"Введите название группы!"});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QCOMPARE(states, QString("00010")); // still editing the name
        QVERIFY(editorOpen);
        // Neither a nameless group nor a changed "Работа" was stored, also after the dialog was
        // closed in the middle of the edit.
        QCOMPARE(names(), (QStringList{"Без группы", "Работа"}));
    }

    void nameCellTakesAtMost30Characters()
    {
        f.showPage();
        f.onModal([&](QDialog *d) {
            auto *g = qobject_cast<RecTypeDialog *>(d);
            g->addButton()->click();
            // Types 40 characters, 10 over the limit. The surplus is dropped and the rest is
            // saved, so the name is cut and not refused.
            typeAndSave(g, QString(40, QChar(u'я')));
            g->reject();
        });
        QVERIFY(f.key(Qt::Key_F6));
        // contains() compares whole entries, so a stored name of 29 or 40 letters would fail here;
        // it has to be exactly 30.
        QVERIFY(names().contains(QString(30, QChar(u'я'))));
    }
};

QTEST_MAIN(TestRecType)
#include "tst_rectype.moc"
