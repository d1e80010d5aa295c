/*
 * These tests work the groups editor, the contact kinds editor and the contact editor from the
 * keyboard, as a user would. Each test seeds the database, reopens the datasets, shows the page,
 * and then calls a helper that registers a callback for the next dialog and presses the key that
 * opens it. The callback clicks buttons and copies what it sees into local variables, and the
 * checks follow once the dialog has gone. Outcomes are read from three places: the recorded
 * message texts, the tables themselves, and the datasets and grids that the page shows.
 */
#include "addresses/addcont.h"
#include "addresses/addtel.h"
#include "addresses/kinddialog.h"

#include "addressesfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The address groups editor, the contact kinds editor and the contact editor.
class TestAddressKinds : public QObject
{
    Q_OBJECT
    AddressesFixture f;

    // Opens the list editor from its key and runs f inside it.
    void runList(bool groups, const std::function<void(KindDialog *)> &fn)
    {
        // The handler is set before the key press at the end, because that press is what brings
        // the dialog up. Callers read their captured locals as soon as this helper returns, so the
        // dialog must have finished by then.
        f.onModal([=](QDialog *d) {
            // The cast gives null when some other dialog appears. QVERIFY then records the failure
            // and leaves this lambda only, not the test around it.
            auto *k = qobject_cast<KindDialog *>(d);
            QVERIFY(k);
            fn(k);
            // The callback may already have closed the editor, so it is rejected only while still
            // on screen. Left open, the modal window would stand in the way of the checks that
            // follow.
            if (k->isVisible())
                k->reject();
        });
        // F6 alone opens the groups and Ctrl+F6 the contact kinds; both use the same dialog class.
        QVERIFY(f.key(Qt::Key_F6, groups ? Qt::NoModifier : Qt::ControlModifier));
    }
    // Makes the row with this name current by scanning column 1. The loop does not stop at a
    // match, so the last of several equal names wins, and an unknown name leaves the current row
    // as it was.
    static void selectName(KindDialog *k, const QString &name)
    {
        QAbstractItemModel *m = k->grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 1).data().toString() == name)
                k->grid()->setCurrentIndex(m->index(r, 1));
    }
    // Works only after Add or Change has been clicked, because the in-place editor is looked up by
    // its object name and has to exist. The text is not stored until the caller clicks Save.
    static void typeName(KindDialog *k, const QString &name)
    {
        auto *e = k->grid()->findChild<QLineEdit *>("nameEditor");
        QVERIFY(e);
        e->setText(name);
    }
    // Returns the names in the dataset's own row order, so comparing the result checks the sorting
    // as well as the contents. It takes a dataset name, which for groups is "ABookType", while the
    // row counts use the table name "TelType".
    QStringList listed(const char *dataset)
    {
        QStringList l;
        Dataset &ds = f.db()[dataset];
        for (int i = 0; i < ds.rowCount(); ++i)
            l << ds.value(i, "NameType").toString();
        return l;
    }
    // Works like runList, but sends the key to the contacts grid. The callers hold Ctrl, since
    // plain F1 and F2 open the entry editor, AddTel, instead.
    void runContact(int key, Qt::KeyboardModifiers mods, const std::function<void(AddCont *)> &fn)
    {
        f.onModal([=](QDialog *d) {
            auto *c = qobject_cast<AddCont *>(d);
            QVERIFY(c);
            fn(c);
            if (c->isVisible())
                c->reject();
        });
        QVERIFY(f.key(key, mods, f.page()->contactsGrid()));
    }

private slots:
    // QtTest runs this before every test and every data row, so no test sees another's rows. It
    // leaves two kinds, two entries and two contacts. TelType also holds two rows although one
    // group is added here, the other being the service group with code 001.
    void init()
    {
        f.start();
        f.addGroup("500", "Друзья");
        f.addKind("k1", "Телефон");
        f.addKind("k2", "E-mail");
        f.addEntry("Анна", "500");
        f.addEntry("Борис", "500");
        f.addContact("Анна", "+7 111", "k1");
        f.addContact("Борис", "boris@example.org", "k2");
        // The rows were added behind the datasets, so these are reopened before a page is shown.
        // Tests that add more rows repeat this call.
        f.reopenAll();
    }
    // QtTest also calls this after a failed test, so the next init starts from a stopped state.
    void cleanup() { f.stop(); }

    // The two refusals differ in more than the verb: the delete text says "все записи", the rename
    // text only "записи". Each is therefore written out in full.
    void serviceGroupIsProtected_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("text");
        QTest::newRow("rename")
            << true
            << "Это название нельзя редактировать, так как это служебная группа, объединяющая записи "
               "не входящие ни в одну группу.";
        QTest::newRow("delete") << false
                                << "Это название нельзя удалять, так как это служебная группа, объединяющая все записи "
                                   "не входящие ни в одну группу.";
    }
    void serviceGroupIsProtected()
    {
        QFETCH(bool, rename);
        QFETCH(QString, text);
        // With the info setting off the refusal must still appear, as the text comparison below
        // shows.
        Settings::current().info = false;
        f.showPage();
        // Starts as true so that a callback that never ran would fail the check below instead of
        // passing by default.
        bool editing = true;
        runList(true, [&](KindDialog *k) {
            QCOMPARE(k->windowTitle(), QString("Редактирование групп адресов"));
            selectName(k, "Без группы");
            (rename ? k->changeButton() : k->deleteButton())->click();
            editing = k->editing();
        });
        QVERIFY(!editing);
        QCOMPARE(f.texts(), QStringList{text});
        // Both groups are still there, and the next line checks that code 001 kept its name.
        QCOMPARE(f.count("TelType"), 2);
        QCOMPARE(f.db().scalar("Select NameType From TelType Where IDVlad = '001'").toString(), QString("Без группы"));
    }

    void bothListsNameTheirButtons_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::newRow("address groups") << true;
        QTest::newRow("contact kinds") << false;
    }
    // One expected list serves both data rows, so the kinds editor has to show the same group
    // wording as the groups editor. The tips are collected in the order add, delete, change, save,
    // which the expected list follows.
    void bothListsNameTheirButtons()
    {
        QFETCH(bool, groups);
        f.showPage();
        QStringList tips;
        runList(groups, [&](KindDialog *k) {
            for (QPushButton *b : {k->addButton(), k->deleteButton(), k->changeButton(), k->saveButton()})
                tips << b->toolTip();
        });
        QCOMPARE(tips,
                 (QStringList{"Добавить группу", "Удалить группу", "Редактировать наименование группы",
                              "Сохранить изменения"}));
    }

    void aGroupInUseIsKeptUntilItsEntriesMove()
    {
        f.showPage();
        // The whole text is compared character by character, including the space before the first
        // full stop.
        const QString inUse = "Невозможно удалить указанную группу, так как она содержит связанные с нею записи . "
                              "Необходимо сначала удалить эти записи или переместить их в другую группу.";
        // Both seeded entries belong to group 500, so the first attempt has to be refused and
        // TelType stays at two rows.
        runList(true, [&](KindDialog *k) {
            selectName(k, "Друзья");
            k->deleteButton()->click();
        });
        QCOMPARE(f.texts(), QStringList{inUse});
        QCOMPARE(f.count("TelType"), 2);
        // Both entries move to the service group through the entry editor.
        for (const char *name : {"Анна", "Борис"}) {
            f.selectEntry(name);
            // Plain F2 opens the entry editor on the entry just selected, and Apply stores the new
            // group. After two rounds nothing refers to group 500.
            f.onModal([](QDialog *d) {
                auto *t = qobject_cast<AddTel *>(d);
                t->groupList()->setCurrentIndex(t->groupList()->findText("Без группы"));
                t->applyButton()->click();
            });
            QVERIFY(f.key(Qt::Key_F2));
        }
        // The refusal from the first attempt is still in the message log. Without clearing it, the
        // exact comparison below would find more than the two expected texts.
        Msg::Seam::clear();
        runList(true, [&](KindDialog *k) {
            selectName(k, "Друзья");
            k->deleteButton()->click();
        });
        // No answer is queued for the question, and the deletion goes through, so the test relies
        // on the message seam agreeing by default.
        QCOMPARE(f.texts(),
                 (QStringList{"Вы действительно хотите удалить выбранную запись?", "Запись успешно удалена."}));
        QCOMPARE(f.count("TelType"), 1);
    }

    void unusedListRowsGoWithoutAQuestionWhenWarnIsOff_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::newRow("group") << true;
        QTest::newRow("kind") << false;
    }
    void unusedListRowsGoWithoutAQuestionWhenWarnIsOff()
    {
        QFETCH(bool, groups);
        // This switches off the question seen in the previous test, so the success note is the
        // only text expected.
        Settings::current().warn = false;
        // Both unused rows are added whichever list is tested. Each table goes from two rows to
        // three, and back to two after the deletion.
        f.addGroup("700", "Пустая");
        f.addKind("k3", "Пустой");
        f.reopenAll();
        f.showPage();
        runList(groups, [&](KindDialog *k) {
            selectName(k, groups ? "Пустая" : "Пустой");
            k->deleteButton()->click();
        });
        QCOMPARE(f.texts(), QStringList{"Запись успешно удалена."});
        QCOMPARE(f.count(groups ? "TelType" : "ContType"), 2);
    }

    void addingNeedsAName_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("after");
        // A row saved without a name still brings the success note, but must not appear in the
        // list afterwards. The expected list is then just the seeded one.
        QTest::newRow("group without a name") << true << "" << QStringList{"Без группы", "Друзья"};
        QTest::newRow("group in name order") << true << "Вуз" << QStringList{"Без группы", "Вуз", "Друзья"};
        QTest::newRow("kind without a name") << false << "" << QStringList{"Телефон", "E-mail"};
        // In the kinds' order Cyrillic names come before Latin ones, so "Skype" lands last, after
        // "E-mail".
        QTest::newRow("kind in name order") << false << "Skype" << QStringList{"Телефон", "E-mail", "Skype"};
    }
    void addingNeedsAName()
    {
        QFETCH(bool, groups);
        QFETCH(QString, name);
        QFETCH(QStringList, after);
        f.showPage();
        bool editing = false, browsing = false;
        // Stays 0 when no name editor is found, which then fails the length comparison.
        int limit = 0;
        runList(groups, [&](KindDialog *k) {
            // Before Add the editor is only browsing: Add is enabled and Save is not. After the
            // click it must report editing and keep Close disabled until the row is saved.
            browsing = k->addButton()->isEnabled() && !k->saveButton()->isEnabled();
            k->addButton()->click();
            editing = k->editing() && !k->closeButton()->isEnabled();
            if (auto *e = k->grid()->findChild<QLineEdit *>("nameEditor"))
                limit = e->maxLength();
            if (!name.isEmpty())
                typeName(k, name);
            k->saveButton()->click();
        });
        QVERIFY(browsing);
        QVERIFY(editing);
        // Group names may be 150 characters long, kind names only 30.
        QCOMPARE(limit, groups ? 150 : 30);
        QCOMPARE(f.texts(), QStringList{"Запись успешно сохранена."});
        QCOMPARE(listed(groups ? "ABookType" : "ContType"), after);
        if (groups) { // the entry editor lists it at its place
            QStringList shown;
            // Plain F1 opens the entry editor, which is rejected after its group list has been
            // copied. The order there must match the dataset's.
            f.onModal([&](QDialog *d) {
                auto *t = qobject_cast<AddTel *>(d);
                for (int i = 0; i < t->groupList()->count(); ++i)
                    shown << t->groupList()->itemText(i);
                t->reject();
            });
            QVERIFY(f.key(Qt::Key_F1));
            QCOMPARE(shown, after);
        }
    }

    // Contacts refer to a kind by its key, so changing the one row k1 must show in every contact
    // that uses it. The test does not reopen the datasets after the rename, so the page has to
    // pick the new name up by itself.
    void renamingAKindRenamesItForEveryContact()
    {
        f.addContact("Борис", "+7 222", "k1");
        f.reopenAll();
        AddressesPage *p = f.showPage();
        f.selectEntry("Борис");
        runList(false, [&](KindDialog *k) {
            QCOMPARE(k->windowTitle(), QString("Редактирование вида контактов"));
            selectName(k, "Телефон");
            k->changeButton()->click();
            typeName(k, "Мобильный");
            k->saveButton()->click();
        });
        QCOMPARE(f.db().scalar("Select NameType From ContType Where IDVlad = 'k1'").toString(), QString("Мобильный"));
        QCOMPARE(f.cont().rowCount(), 2);
        QCOMPARE(f.cont().value(0, "ContType").toString(), QString("Мобильный")); // "+7 222" sorts first
        // The second entry was not current during the rename, so its contact proves the change is
        // not limited to the rows on screen.
        f.selectEntry("Анна");
        QCOMPARE(p->contactsGrid()->model()->index(0, 0).data().toString(), QString("Мобильный"));
    }

    void aKindInUseIsKeptUntilItsContactsGo()
    {
        f.showPage();
        f.selectEntry("Анна"); // the kind is used by Борис's contact
        const QString inUse
            = "Невозможно удалить указанный вид, так как он содержит связанные с ним записи контактов в "
              "адресной книге. Необходимо сначала удалить эти контакты или переопределить их тип.";
        // The refusal must come even with the info setting off.
        Settings::current().info = false;
        runList(false, [&](KindDialog *k) {
            selectName(k, "E-mail");
            k->deleteButton()->click();
        });
        QCOMPARE(f.texts(), QStringList{inUse});
        QCOMPARE(f.count("ContType"), 2);
        f.selectEntry("Борис");
        // Ctrl+F3 in the contacts grid deletes the current contact. It was the only one using
        // "E-mail", so the same deletion now succeeds and one kind is left.
        QVERIFY(f.key(Qt::Key_F3, Qt::ControlModifier, f.page()->contactsGrid()));
        runList(false, [&](KindDialog *k) {
            selectName(k, "E-mail");
            k->deleteButton()->click();
        });
        QCOMPARE(f.count("ContType"), 1);
    }

    void anEmptyKindListRefusesRenameAndDelete_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("rename") << true;
        QTest::newRow("delete") << false;
    }
    void anEmptyKindListRefusesRenameAndDelete()
    {
        QFETCH(bool, rename);
        // Contacts are removed before the kinds they refer to, and the datasets are reopened to
        // notice the direct SQL.
        f.db().exec("Delete From Cont");
        f.db().exec("Delete From ContType");
        f.reopenAll();
        Settings::current().info = false;
        f.showPage();
        // Starts as true, so only a callback that really ran and found the editor idle can pass.
        bool editing = true;
        runList(false, [&](KindDialog *k) {
            (rename ? k->changeButton() : k->deleteButton())->click();
            editing = k->editing();
        });
        QVERIFY(!editing);
        QCOMPARE(f.texts(), QStringList{"Сформированный набор данных пуст!"});
    }

    void aContactBelongsToTheCurrentEntry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shownKind");
        QTest::newRow("telephone") << "Телефон"
                                   << "Телефон";
        QTest::newRow("e-mail") << "E-mail"
                                << "E-mail";
    }
    void aContactBelongsToTheCurrentEntry()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shownKind);
        // The extra contact leaves a gap: the new "+7 555" must sort between "+7 111" and "+7
        // 999", so the check covers its place as well as its presence.
        f.addContact("Анна", "+7 999", "k1");
        f.reopenAll();
        f.showPage();
        f.selectEntry("Анна");
        QString title;
        runContact(Qt::Key_F1, Qt::ControlModifier, [&](AddCont *c) {
            title = c->windowTitle();
            c->kindList()->setCurrentIndex(c->kindList()->findText(kind));
            c->valueBox()->setPlainText("+7 555");
            c->applyButton()->click();
        });
        QCOMPARE(title, QString("Добавление записи"));
        QCOMPARE(f.texts(), QStringList{"Запись успешно добавлена."});
        QCOMPARE(f.contactValues(), (QStringList{"+7 111", "+7 555", "+7 999"}));
        // The new contact must also be the current row, although it is neither first nor last.
        QCOMPARE(f.cont().field("Rem").toString(), QString("+7 555"));
        QCOMPARE(f.cont().field("ContType").toString(), shownKind);
        // In Cont, IDVlad holds the key of the owning entry, which the fixture forms as "K" plus
        // the name. The contact's own generated key must have at least 10 characters.
        QCOMPARE(f.db().scalar("Select IDVlad From Cont Where Rem = '+7 555'").toString(), QString("KАнна"));
        QVERIFY(f.db().scalar("Select IDKey From Cont Where Rem = '+7 555'").toString().size() >= 10);
    }

    void aContactWithoutAKindIsRefused_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("adding") << int(Qt::Key_F1);
        QTest::newRow("editing a contact of no kind") << int(Qt::Key_F2);
    }
    void aContactWithoutAKindIsRefused()
    {
        QFETCH(int, key);
        f.db().exec("Update Cont Set SKey = '' Where Rem = '+7 111'"); // as an earlier build stored it
        f.reopenAll();
        f.showPage();
        f.selectEntry("Анна");
        bool stayed = false;
        runContact(key, Qt::ControlModifier, [&](AddCont *c) {
            // Only adding needs the selection cleared by hand. When editing, the empty SKey must
            // by itself leave the list without a selection, or Apply would not be refused.
            if (key == Qt::Key_F1)
                c->kindList()->setCurrentIndex(-1);
            c->valueBox()->setPlainText("+7 000");
            c->applyButton()->click();
            // Read inside the callback, because runContact rejects the dialog straight after it.
            // Besides staying open, the dialog must move the focus to the list that needs a
            // choice.
            stayed = c->isVisible() && c->kindList()->hasFocus();
        });
        QVERIFY(stayed);
        QCOMPARE(f.texts(), QStringList{"Выберите вид контакта!"});
        QCOMPARE(Msg::Seam::log()[0].icon, Msg::Icon::Error);
        QCOMPARE(f.db().scalar("Select Count(*) From Cont Where Rem = '+7 000'").toInt(), 0);
    }

    void aNewDatabaseOffersTheCommonKinds()
    {
        // The database made by init came from a start with the flag off, so it is stopped and
        // started again with the flag on. The same fixture object serves all tests, so the flag is
        // reset at once to keep later starts unaffected.
        f.stop();
        f.keepCommonKinds = true;
        f.start();
        f.keepCommonKinds = false;
        f.addEntry("Вера", "001");
        f.reopenAll();
        f.showPage();
        f.selectEntry("Вера");
        QStringList offered;
        runContact(Qt::Key_F1, Qt::ControlModifier, [&](AddCont *c) {
            for (int i = 0; i < c->kindList()->count(); ++i)
                offered << c->kindList()->itemText(i);
            c->kindList()->setCurrentIndex(c->kindList()->findText("Мобильный"));
            c->valueBox()->setPlainText("+7 900 000-00-00");
            c->applyButton()->click();
        });
        offered.sort(); // the list's own order is the kinds' collation
        QCOMPARE(offered, (QStringList{"E-mail", "Мобильный", "Почтовый адрес", "Сайт", "Телефон"}));
        QCOMPARE(f.cont().field("ContType").toString(), QString("Мобильный"));
    }

    void anEmptyValueIsRefusedAndCancelStoresNothing()
    {
        f.showPage();
        f.selectEntry("Анна");
        bool stayed = false;
        Settings::current().info = false;
        // One dialog covers both cases. Apply with a kind but no value must be refused and leave
        // it open, then a value is typed and Cancel must drop it. The single expected message and
        // the unchanged count of two contacts cover both.
        runContact(Qt::Key_F1, Qt::ControlModifier, [&](AddCont *c) {
            c->kindList()->setCurrentIndex(0);
            c->applyButton()->click();
            stayed = c->isVisible();
            c->valueBox()->setPlainText("не сохранится");
            c->cancelButton()->click();
        });
        QVERIFY(stayed);
        QCOMPARE(f.texts(), QStringList{"Все поля формы должны быть заполнены!"});
        QCOMPARE(f.count("Cont"), 2);
        QCOMPARE(f.contactValues(), QStringList{"+7 111"});
    }

    void editingAContactChangesValueAndKind()
    {
        f.showPage();
        f.selectEntry("Анна");
        QString title, value, kind;
        // The callback copies the title, value and kind before changing them, which proves the
        // editor was loaded from the selected contact.
        runContact(Qt::Key_F2, Qt::ControlModifier, [&](AddCont *c) {
            title = c->windowTitle();
            value = c->valueBox()->toPlainText();
            kind = c->kindList()->currentText();
            c->kindList()->setCurrentIndex(c->kindList()->findText("E-mail"));
            c->valueBox()->setPlainText("anna@example.org");
            c->applyButton()->click();
        });
        QCOMPARE(title, QString("Редактирование записи"));
        QCOMPARE(value, QString("+7 111"));
        QCOMPARE(kind, QString("Телефон"));
        QCOMPARE(f.texts(), QStringList{"Запись успешно изменена."});
        QCOMPARE(f.contactValues(), QStringList{"anna@example.org"});
        QCOMPARE(f.cont().field("ContType").toString(), QString("E-mail"));
        // Still two contacts: the edit replaced the row and did not add one.
        QCOMPARE(f.count("Cont"), 2);
    }
};

// The class is declared in a .cpp file, so its moc output is included below; without it the
// functions that Q_OBJECT declares would have no definitions.
QTEST_MAIN(TestAddressKinds)
#include "tst_addresskinds.moc"
