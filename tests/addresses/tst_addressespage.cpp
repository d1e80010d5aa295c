/*
 * Drives the addresses page with key presses, mouse events and typed text, then checks the
 * datasets, the database rows, the shown card and the recorded messages. Qt Test calls init()
 * before and cleanup() after each data row, so a row begins with a started fixture and a new
 * FakePlatform. Many tests fill the book with addBook(), move the current entry with selectEntry()
 * and then send a key. Dialog handlers are registered, and message answers queued, before the key
 * that leads to them. Expected texts are compared literally, trailing spaces included.
 */
#include "addresses/addcont.h"
#include "addresses/addtel.h"
#include "addresses/photo.h"
#include "crier/addrecordmess.h"

#include "addressesfixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>

// Lets the flags type serve as a test data column. It has to stand at global scope and ahead of
// the first addColumn() and QFETCH that use the type.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestAddressesPage : public QObject
{
    Q_OBJECT
    AddressesFixture f;
    // Owned by the test object: init() creates it and cleanup() deletes it, so a test may read it
    // but must not keep it beyond its own row.
    FakePlatform *platform = nullptr;

    // Entries in name order: Андреев, Борисова, Иванов, Петров, яковлева (lower case).
    void addBook()
    {
        // The group keys 500 and 600 are what the entries carry in IDVlad. Selecting by group
        // therefore gives three entries for 500 (Иванов, Петров, яковлева) and two for 600
        // (Андреев, Борисова).
        f.addGroup("500", "Друзья");
        f.addGroup("600", "Работа");
        f.addKind("k1", "Телефон");
        f.addKind("k2", "E-mail");
        // The names go in unsorted, so a list in name order proves that the query sorts and does
        // not just return insertion order.
        f.addEntry("Иванов", "500");
        f.addEntry("Андреев", "600");
        f.addEntry("Петров", "500", 2, "Сосед");
        f.addEntry("Борисова", "600", 3);
        f.addEntry("яковлева", "500", 3);
        // Contacts hang on the entry's text key, "K" plus the name, not on its row id. Борисова
        // and яковлева get none, and mailRefusalsOnEmptyLists() relies on that for Борисова.
        f.addContact("Иванов", "+7 495 000-00-01", "k1");
        f.addContact("Иванов", "ivanov@example.org", "k2");
        f.addContact("Петров", "+7 495 000-00-02", "k1");
        f.addContact("Андреев", "a@example.org", "k2");
        // The rows above were written by plain SQL, which the open datasets do not notice; without
        // this step the tests would still see the empty book.
        f.reopenAll();
    }

private slots:
    void init()
    {
        // keepCommonKinds is false here, so the callback in the fixture's start() empties ContType
        // and the kinds k1 and k2 added later are the only ones.
        f.start();
        platform = new FakePlatform;
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(): the platform goes first, then the fixture
        // that was started before it.
        delete platform;
        f.stop();
    }

    // Eight key combinations run with the info setting on and two of them again with it off, for
    // each of the two ways to get an empty view: 20 rows in all.
    void emptyViewRefusals_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<bool>("filtered"); // a filter that matched nothing, the book not empty
        QTest::addColumn<bool>("info");
        const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        for (bool filtered : {false, true}) {
            const char *w = filtered ? "filtered " : "empty book ";
            QTest::addRow("%sF2", w) << int(Qt::Key_F2) << none << filtered << true;
            QTest::addRow("%sF3", w) << int(Qt::Key_F3) << none << filtered << true;
            QTest::addRow("%sF4", w) << int(Qt::Key_F4) << none << filtered << true;
            QTest::addRow("%sCtrl+F4", w) << int(Qt::Key_F4) << ctrl << filtered << true;
            QTest::addRow("%sF9", w) << int(Qt::Key_F9) << none << filtered << true;
            QTest::addRow("%sCtrl+F1", w) << int(Qt::Key_F1) << ctrl << filtered << true;
            QTest::addRow("%sCtrl+F2", w) << int(Qt::Key_F2) << ctrl << filtered << true;
            QTest::addRow("%sCtrl+F3", w) << int(Qt::Key_F3) << ctrl << filtered << true;
            QTest::addRow("%sF3 info off", w) << int(Qt::Key_F3) << none << filtered << false;
            QTest::addRow("%sCtrl+F4 info off", w) << int(Qt::Key_F4) << ctrl << filtered << false;
        }
    }
    void emptyViewRefusals()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(bool, filtered);
        QFETCH(bool, info);
        if (filtered) {
            addBook();
            f.book().close();
            // The groups in the book are 500 and 600, so the key "none" matches nothing: the view
            // is empty while ABook still holds five entries. The dataset is closed around the
            // change of statement.
            f.book().setStatement("Select * From ABook\nwhere(IDVlad = ?)\nOrder By Name", {"none"});
            f.book().open();
        }
        Settings::current().info = info;
        AddressesPage *p = f.showPage();
        // Taken just before the key, so the checks below work for both starts: 0 entries and 0
        // contacts in the empty book, 5 and 4 in the filtered one.
        const int entries = f.count("ABook"), contacts = f.count("Cont");
        const QString statement = f.book().statement();
        QVERIFY(f.key(key, mods));
        const auto log = Msg::Seam::log();
        // With info off the refusal must be silent, but the key must still change nothing; the
        // checks after this branch run either way.
        if (!info) {
            QVERIFY(log.isEmpty());
        } else {
            QCOMPARE(log.size(), 1);
            QCOMPARE(log[0].title, QString("Ошибочное действие"));
            QCOMPARE(log[0].icon, Msg::Icon::Error);
            QCOMPARE(log[0].text, QString("Сформированный набор данных пуст!"));
        }
        QCOMPARE(f.count("ABook"), entries);
        QCOMPARE(f.count("Cont"), contacts);
        // Matters most for F9, which otherwise selects by group: on an empty view it must not put
        // a new statement in place of the one already set.
        QCOMPARE(f.book().statement(), statement);
        QCOMPARE(p->statusText(), QString("Все записи"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The two refusals differ by what is lacking: with no entry the text speaks of creating an
    // address first, with an entry but no contact it asks for an e-mail contact.
    void mailRefusalsOnEmptyLists_data()
    {
        QTest::addColumn<bool>("entries");
        QTest::addColumn<QString>("text");
        QTest::newRow("no entry") << false
                                  << "Список адресов пуст! Для добавления нового контакта необходимо сначала создать "
                                     "адресную запись, с которой будет связан создаваемый контакт. ";
        QTest::newRow("no contact") << true
                                    << "Список контактов пуст! Для создания письменного сообщения необходимо выбрать "
                                       "конкретную запись, являющуюся e-mail контактом. ";
    }
    void mailRefusalsOnEmptyLists()
    {
        QFETCH(bool, entries);
        QFETCH(QString, text);
        if (entries) {
            addBook();
            f.showPage();
            f.selectEntry("Борисова"); // no contacts
        } else {
            f.showPage();
        }
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        QCOMPARE(f.texts(), QStringList{text});
        // The same key is sent again with info off. The log is cleared first, or the message from
        // the first press would still be found. These two refusals obey the setting, unlike the
        // one in writingMailNeedsAnAt().
        Msg::Seam::clear();
        Settings::current().info = false;
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier));
        QVERIFY(f.texts().isEmpty());
        QVERIFY(platform->opened.isEmpty());
    }

    void f1OpensTheEditorOnAnEmptyBook()
    {
        f.showPage();
        QString title;
        // Registered before the key that opens the dialog. The title is copied out while the
        // dialog exists and compared after it has been rejected; if the handler never ran, the
        // empty title would fail that comparison.
        f.onModal([&](QDialog *d) {
            title = d->windowTitle();
            QVERIFY(qobject_cast<AddTel *>(d));
            d->reject();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QCOMPARE(title, QString("Добавление записи"));
        QVERIFY(f.texts().isEmpty());
    }

    // The modifiers travel as int because the second value is a combination of two flags; the test
    // turns them back into Qt::KeyboardModifiers when it sends the key.
    void shiftHeldChangesNoKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("inContacts");
        QTest::addColumn<QString>("dialog");
        const int shift = Qt::ShiftModifier, ctrlShift = Qt::ShiftModifier | Qt::ControlModifier;
        QTest::newRow("Shift+F1 adds an entry") << int(Qt::Key_F1) << shift << false << "AddTel";
        QTest::newRow("Shift+F2 in the contacts edits the entry") << int(Qt::Key_F2) << shift << true << "AddTel";
        QTest::newRow("Ctrl+Shift+F1 adds a contact") << int(Qt::Key_F1) << ctrlShift << false << "AddCont";
        QTest::newRow("Ctrl+Shift+F2 in the contacts edits it") << int(Qt::Key_F2) << ctrlShift << true << "AddCont";
    }
    void shiftHeldChangesNoKey()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, inContacts);
        QFETCH(QString, dialog);
        addBook();
        AddressesPage *p = f.showPage();
        f.selectEntry("Иванов");
        QString opened;
        f.onModal([&](QDialog *d) {
            opened = d->metaObject()->className();
            d->reject();
        });
        // The key goes to the grid named by the row, and the rows cross the two on purpose: F2 in
        // the contacts still edits the entry, and Ctrl+F1 in the addresses still adds a contact.
        // Ctrl decides which editor opens, not the focused list, and Shift has no say.
        QVERIFY(f.key(key, Qt::KeyboardModifiers(mods), inContacts ? p->contactsGrid() : p->addressesGrid()));
        QCOMPARE(opened, dialog);
    }

    void shiftF11MovesBetweenTheLists()
    {
        addBook();
        AddressesPage *p = f.showPage();
        // Without Ctrl the key leads to the contacts, with Ctrl it leads back, just as in
        // movingBetweenTheListsSetsTheStatus() where Shift is not held.
        QVERIFY(f.key(Qt::Key_F11, Qt::ShiftModifier));
        QVERIFY(p->contactsGrid()->hasFocus());
        QVERIFY(f.key(Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier, p->contactsGrid()));
        QVERIFY(p->addressesGrid()->hasFocus());
    }

    void searchLineEnterAndDownGoToTheAddressesAtTheFoundEntry_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }
    void searchLineEnterAndDownGoToTheAddressesAtTheFoundEntry()
    {
        QFETCH(int, key);
        addBook();
        AddressesPage *p = f.showPage();
        f.selectEntry("Иванов");
        // Starting from the contacts makes the later focus check meaningful: the search has to end
        // in the addresses although the other list was active when the panel opened.
        QVERIFY(f.key(Qt::Key_F11)); // the contacts are the active list
        QVERIFY(f.key(Qt::Key_F5, Qt::NoModifier, p->contactsGrid()));
        AddressesFixture::type(p->searchEdit(), "пет");
        QTest::keyClick(p->searchEdit(), Qt::Key(key));
        QVERIFY(p->searchPanel()->isVisible());
        QVERIFY(p->addressesGrid()->hasFocus());
        QCOMPARE(f.book().field("Name").toString(), QString("Петров"));
        // The grid's highlighted row and the dataset's current record are separate positions; a
        // search that moved only one of them would fail here.
        QCOMPARE(p->addressesGrid()->currentIndex().row(), f.book().current());
        // Closing the panel leaves the focus in the list the search went to.
        QTest::keyClick(p->addressesGrid(), Qt::Key_F5, Qt::ControlModifier);
        QVERIFY(!p->searchPanel()->isVisible());
        QVERIFY(p->addressesGrid()->hasFocus());
    }

    void searchLineEscClosesThePanel()
    {
        addBook();
        AddressesPage *p = f.showPage();
        QVERIFY(f.key(Qt::Key_F5));
        QTest::keyClick(p->searchEdit(), Qt::Key_Escape);
        QVERIFY(!p->searchPanel()->isVisible());
        // The action is disabled while the panel is open, as searchFindsAPrefixInAnyCase() checks,
        // so Esc has to enable it again as well as hide the panel.
        QVERIFY(p->action("Поиск записи (F5)")->isEnabled());
        QVERIFY(p->addressesGrid()->hasFocus());
    }

    void deletingAnEntryTakesItsContactsOnly_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<QStringList>("texts");
        // With warnings on, the question is logged before the success notice; with them off only
        // the notice remains. No answer is queued, and the deletion is still expected to go
        // through.
        QTest::newRow("warn on") << true
                                 << QStringList{
                                        "Вы действительно хотите удалить выбранную запись и все связанные с нею "
                                        "контакты?",
                                        "Запись успешно удалена."};
        QTest::newRow("warn off") << false << QStringList{"Запись успешно удалена."};
    }
    void deletingAnEntryTakesItsContactsOnly()
    {
        QFETCH(bool, warn);
        QFETCH(QStringList, texts);
        addBook();
        Settings::current().warn = warn;
        AddressesPage *p = f.showPage();
        f.selectEntry("Иванов");
        QCOMPARE(f.contactValues(), (QStringList{"+7 495 000-00-01", "ivanov@example.org"}));
        QVERIFY(f.key(Qt::Key_F3));
        QCOMPARE(f.texts(), texts);
        // Иванов was third of five; his two contacts go with him, leaving 2 of the 4. Петров moves
        // up into the freed place and becomes current.
        QCOMPARE(f.names(), (QStringList{"Андреев", "Борисова", "Петров", "яковлева"}));
        // Contacts of other entries stay, those of the same group too.
        QCOMPARE(f.db().scalar("Select Count(*) From Cont Where IDVlad = 'KИванов'").toInt(), 0);
        QCOMPARE(f.count("Cont"), 2);
        // The neighbour is current and its contacts are shown.
        QCOMPARE(f.book().field("Name").toString(), QString("Петров"));
        QCOMPARE(p->cardName()->text(), QString("Петров"));
        QCOMPARE(f.contactValues(), QStringList{"+7 495 000-00-02"});
    }

    void confirmationNoKeepsTheEntry()
    {
        addBook();
        f.showPage();
        f.selectEntry("Петров");
        // Queued before the key, since the question is answered while the key is being handled. A
        // single logged text then means that the question came and the success notice did not.
        Msg::Seam::queue(Msg::Answer::No);
        QVERIFY(f.key(Qt::Key_F3));
        QCOMPARE(f.count("ABook"), 5);
        QCOMPARE(f.count("Cont"), 4);
        QCOMPARE(f.texts().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].title, QString("Подтверждение"));
    }

    // The warn setting must not matter for photos: the question is expected in all three rows,
    // unlike the deletion of an entry, which asks only with warnings on.
    void photoDeletionIsAlwaysAsked_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("yes");
        QTest::newRow("warn on, yes") << true << true;
        QTest::newRow("warn off, yes") << false << true;
        QTest::newRow("warn off, no") << false << false;
    }
    void photoDeletionIsAlwaysAsked()
    {
        QFETCH(bool, warn);
        QFETCH(bool, yes);
        const QByteArray jpeg = AddressesFixture::picture("JPEG");
        const qint64 id = f.addEntry("Фотограф", "001", 2, "Отсутствует", jpeg);
        // addEntry() stores the byte count divided by 1024 in whole numbers, which is 0 for a
        // picture under one kilobyte. The fixed 7 makes a kept size differ from a cleared one.
        f.db().exec("Update ABook Set FotoSize = 7 Where IDRec = ?", {id});
        f.reopenAll();
        Settings::current().warn = warn;
        AddressesPage *p = f.showPage();
        QVERIFY(p->photoBox()->hasPicture());
        Msg::Seam::queue(yes ? Msg::Answer::Yes : Msg::Answer::No);
        QVERIFY(f.key(Qt::Key_F4, Qt::ControlModifier));
        const auto log = Msg::Seam::log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].title, QString("Подтверждение"));
        QCOMPARE(log[0].text, QString("Вы действительно хотите удалить фотографию учётной записи?"));
        // After yes the column has to be NULL, not merely empty, and the size 0; after no both
        // keep their values. The entry itself stays in either case.
        QCOMPARE(f.column(id, "Foto").isNull(), yes);
        QCOMPARE(f.column(id, "FotoSize").toInt(), yes ? 0 : 7);
        QCOMPARE(p->photoBox()->hasPicture(), !yes);
        QCOMPARE(f.count("ABook"), 1);
    }

    void deletingAMissingPhotoAsksNothing()
    {
        addBook();
        f.showPage();
        // addBook() gives no entry a picture, so Foto is NULL throughout. The single expected text
        // is the refusal, which shows that no confirmation was asked first.
        QVERIFY(f.key(Qt::Key_F4, Qt::ControlModifier));
        QCOMPARE(f.texts(), QStringList{"Эта запись не содержит графического изображения. "});
        QCOMPARE(Msg::Seam::log()[0].icon, Msg::Icon::Error);
    }

    // The value decides, not the kind: an address filed under the phone kind opens a message,
    // while a value of the e-mail kind without @ is refused.
    void writingMailNeedsAnAt_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("e-mail") << "ivanov@example.org"
                                << "k2" << true;
        QTest::newRow("phone kind with @") << "me@home.ru"
                                           << "k1" << true;
        QTest::newRow("no kind, query text kept in the address") << "x@y.ru?body=привет&cc=z@w.ru"
                                                                 << "" << true;
        QTest::newRow("phone") << "+7 495 000-00-01"
                               << "k1" << false;
        QTest::newRow("e-mail kind without @") << "ivanov.example.org"
                                               << "k2" << false;
    }
    void writingMailNeedsAnAt()
    {
        QFETCH(QString, value);
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        f.addKind("k1", "Телефон");
        f.addKind("k2", "E-mail");
        f.addEntry("Адресат");
        f.addContact("Адресат", value, kind);
        f.reopenAll();
        Settings::current().info = false; // the refusal is shown all the same
        AddressesPage *p = f.showPage();
        // The only contact of the only entry is current without being selected. The key is sent to
        // the contacts grid.
        QVERIFY(f.key(Qt::Key_F9, Qt::ControlModifier, p->contactsGrid()));
        if (opens) {
            QVERIFY(f.texts().isEmpty());
            QCOMPARE(platform->opened.size(), 1);
            const QUrl url = platform->opened[0];
            QCOMPARE(url.scheme(), QString("mailto"));
            QCOMPARE(url.path(), value);
            QVERIFY(url.query().isEmpty());
        } else {
            QVERIFY(platform->opened.isEmpty());
            QCOMPARE(f.texts(),
                     QStringList{"Для создания письменного сообщения необходимо выбрать запись, являющуюся "
                                 "e-mail контактом. "});
        }
    }

    // The search starts from Петров in each row, so a hit has to move away from it and a miss has
    // to stay. Read as a wildcard, "%" would match every name, Андреев first, and so leave Петров.
    void searchFindsAPrefixInAnyCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current");
        QTest::newRow("lower case Cyrillic") << "ива"
                                             << "Иванов";
        QTest::newRow("upper case Cyrillic") << "ЯКОВ"
                                             << "яковлева";
        QTest::newRow("no match stays") << "Ю"
                                        << "Петров";
        QTest::newRow("wildcard is plain text") << "%"
                                                << "Петров";
    }
    void searchFindsAPrefixInAnyCase()
    {
        QFETCH(QString, typed);
        QFETCH(QString, current);
        addBook();
        AddressesPage *p = f.showPage();
        f.selectEntry("Петров");
        QVERIFY(f.key(Qt::Key_F5));
        QVERIFY(p->searchPanel()->isVisible());
        QVERIFY(!p->action("Поиск записи (F5)")->isEnabled());
        // Opening the panel must not touch the status text, which still describes the whole book.
        QCOMPARE(p->statusText(), QString("Все записи"));
        AddressesFixture::type(p->searchEdit(), typed);
        QCOMPARE(f.book().field("Name").toString(), current);
        // The card is checked beside the dataset because it has to follow the search at once,
        // while the letters are typed and before Enter.
        QCOMPARE(p->cardName()->text(), current);
        QVERIFY(f.key(Qt::Key_F5, Qt::ControlModifier));
        QVERIFY(!p->searchPanel()->isVisible());
        QVERIFY(p->action("Поиск записи (F5)")->isEnabled());
    }

    void searchStaysWithinTheSelection()
    {
        addBook();
        AddressesPage *p = f.showPage();
        f.selectEntry("Андреев"); // group "Работа": Андреев, Борисова
        QVERIFY(f.key(Qt::Key_F9));
        p->showSearch();
        // Иванов is in the book but belongs to group 500, and F9 has just narrowed the view to
        // group 600. The search finds nothing there and the current entry stays.
        AddressesFixture::type(p->searchEdit(), "Ив");
        QCOMPARE(f.book().field("Name").toString(), QString("Андреев"));
        // Emptied first, so that the next letters form "бор" on their own and do not continue
        // "Ив".
        p->searchEdit()->clear();
        AddressesFixture::type(p->searchEdit(), "бор");
        QCOMPARE(f.book().field("Name").toString(), QString("Борисова"));
    }

    void groupSelectionKeepsTheCurrentEntry()
    {
        addBook();
        AddressesPage *p = f.showPage();
        // Created before the key so that it records the change. Its last entry is compared, which
        // allows for other status signals sent earlier.
        QSignalSpy status(p, &Page::statusTextChanged);
        f.selectEntry("Петров");
        QVERIFY(f.key(Qt::Key_F9));
        QCOMPARE(f.names(), (QStringList{"Иванов", "Петров", "яковлева"}));
        // Петров is fourth in the whole book but second in his group, so the position cannot
        // simply be carried over: the entry has to be found again after the selection.
        QCOMPARE(f.book().field("Name").toString(), QString("Петров"));
        QCOMPARE(p->statusText(), QString("Записи отобраны по группе: Друзья"));
        QCOMPARE(status.last().at(0).toString(), QString("Записи отобраны по группе: Друзья"));
        QVERIFY(f.key(Qt::Key_F8, Qt::ControlModifier));
        QCOMPARE(f.names().size(), 5);
        QCOMPARE(p->statusText(), QString("Все записи"));
        // Ctrl+F8 has to drop the group condition completely and leave the plain statement with
        // its Russian collation.
        QCOMPARE(f.book().statement(), QString("Select * From ABook\nOrder By Name COLLATE QMRU"));
    }

    void cardAndContactsFollowTheCurrentEntry()
    {
        addBook();
        AddressesPage *p = f.showPage();
        f.selectEntry("Петров");
        QCOMPARE(p->cardName()->text(), QString("Петров"));
        // The card shows converted values: group key 500 appears as its name, the stored
        // 1990-05-04 as day, month and year, and the default sex 2 as "Мужчина".
        QCOMPARE(p->cardText("Group"), QString("Друзья"));
        QCOMPARE(p->cardText("Birthday"), QString("04.05.1990"));
        QCOMPARE(p->cardText("Sex"), QString("Мужчина"));
        QCOMPARE(p->cardText("Rem"), QString("Сосед"));
        QCOMPARE(f.contactValues(), QStringList{"+7 495 000-00-02"});
        QCOMPARE(f.cont().value(0, "ContType").toString(), QString("Телефон"));
        QVERIFY(!p->photoBox()->hasPicture());
        // Moves one row up, from Петров to Иванов. Card and contacts have to follow the arrow key
        // without anything being reopened by the test.
        QVERIFY(f.key(Qt::Key_Up));
        QCOMPARE(p->cardName()->text(), QString("Иванов"));
        QCOMPARE(f.contactValues(), (QStringList{"+7 495 000-00-01", "ivanov@example.org"}));
    }

    void closingEveryDatasetLeavesTheContactsClosed()
    {
        addBook();
        AddressesPage *p = f.showPage();
        f.selectEntry("Петров");
        // The contacts depend on the current entry, so closing the book must not make the page
        // open them again; the card has to go blank too.
        f.db().closeAll();
        QVERIFY(!f.cont().isOpen());
        QVERIFY(p->cardName()->text().isEmpty());
        f.db().openAll();
        p->datasetsReopened();
        // The earlier choice of Петров does not survive closing: after reopening, the first entry
        // in name order is current, with its own contact.
        QCOMPARE(p->cardName()->text(), QString("Андреев"));
        QCOMPARE(f.contactValues(), QStringList{"a@example.org"});
    }

    // The title is the same in all four rows, so it is the dialog's object name that tells which
    // editor opened. Mouse and Space on the photo must lead to the same one.
    void mouseAndSpaceOpenTheEditors_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::newRow("double click on an entry") << "entry"
                                                  << "AddTel"
                                                  << "Редактирование записи";
        QTest::newRow("double click on a contact") << "contact"
                                                   << "AddCont"
                                                   << "Редактирование записи";
        QTest::newRow("double click on the photo") << "photo"
                                                   << "AddAdress"
                                                   << "Редактирование записи";
        QTest::newRow("Space on the photo") << "space"
                                            << "AddAdress"
                                            << "Редактирование записи";
    }
    void mouseAndSpaceOpenTheEditors()
    {
        QFETCH(QString, how);
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        addBook();
        AddressesPage *p = f.showPage();
        f.selectEntry("Петров");
        QString opened, shownTitle;
        f.onModal([&](QDialog *d) {
            opened = d->objectName();
            shownTitle = d->windowTitle();
            d->reject();
        });
        if (how == "entry" || how == "contact") {
            QTableView *g = how == "entry" ? p->addressesGrid() : p->contactsGrid();
            // In name order Петров is row 3, counted from 0, and his only contact is row 0.
            // Clicking his own row keeps him current, which the last check of the test relies on.
            const QRect cell = g->visualRect(g->model()->index(how == "entry" ? 3 : 0, g->model()->columnCount() - 1));
            // An item view takes a double click as the second press after a click.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        } else if (how == "photo") {
            QTest::mouseDClick(p->photoBox(), Qt::LeftButton);
        } else {
            p->photoBox()->setFocus();
            QTest::keyClick(p->photoBox(), Qt::Key_Space);
        }
        QCOMPARE(opened, dialog);
        QCOMPARE(shownTitle, title);
        QCOMPARE(f.book().field("Name").toString(), QString("Петров"));
    }

    void photoIsFittedKeepingItsAspect()
    {
        // At 288 x 100 the width is the limit: 144 / 288 halves both sides to 144 x 50. Of the 151
        // rows 101 are left over, and half of that, rounded down, gives the top offset 50. image()
        // must still report the full size.
        f.addEntry("Широкий", "001", 2, "", AddressesFixture::picture("BMP", 288, 100));
        f.reopenAll();
        AddressesPage *p = f.showPage();
        QVERIFY(p->photoBox()->hasPicture());
        QCOMPARE(p->photoBox()->image().size(), QSize(288, 100));
        // 144 x 151 box: 144 x 50, centred vertically.
        QCOMPARE(p->photoBox()->pictureRect(), QRect(0, 50, 144, 50));
    }

    void movingBetweenTheListsSetsTheStatus()
    {
        addBook();
        AddressesPage *p = f.showPage();
        QVERIFY(f.key(Qt::Key_F11));
        QVERIFY(p->contactsGrid()->hasFocus());
        QVERIFY(p->contactsActive());
        QCOMPARE(p->statusText(), QString("Операции с записями контактов"));
        // Ctrl+F11 acts in the contacts list only; F11 in the addresses list only.
        QVERIFY(f.key(Qt::Key_F11, Qt::NoModifier, p->contactsGrid()));
        QVERIFY(p->contactsGrid()->hasFocus());
        QVERIFY(f.key(Qt::Key_F11, Qt::ControlModifier, p->contactsGrid()));
        QVERIFY(p->addressesGrid()->hasFocus());
        QVERIFY(!p->contactsActive());
        QCOMPARE(p->statusText(), QString("Операции с записями адресов"));
        // Sent once more with the addresses already active: the key has no list to leave, so the
        // focus must stay.
        QVERIFY(f.key(Qt::Key_F11, Qt::ControlModifier));
        QVERIFY(p->addressesGrid()->hasFocus());
    }

    void clicksOnTheListsSetTheStatus()
    {
        addBook();
        AddressesPage *p = f.showPage();
        QTableView *c = p->contactsGrid();
        // Row 0 exists only if the current entry has a contact; on an entry without any, the index
        // would be invalid and the click would have no cell to aim at.
        QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, c->visualRect(c->model()->index(0, 1)).center());
        QCOMPARE(p->statusText(), QString("Операции с записями контактов"));
        QVERIFY(p->contactsActive());
        QTableView *a = p->addressesGrid();
        // Row 2 in name order is Иванов, so this click has to switch the active list and move the
        // current entry at once.
        QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, a->visualRect(a->model()->index(2, 0)).center());
        QCOMPARE(p->statusText(), QString("Операции с записями адресов"));
        QCOMPARE(f.book().field("Name").toString(), QString("Иванов"));
    }

    void deletingAContactReopensTheList()
    {
        addBook();
        AddressesPage *p = f.showPage();
        f.selectEntry("Иванов");
        // The first contact of Иванов, the phone number, is current and is the one deleted. His
        // e-mail and the contacts of the other entries stay, so 4 rows become 3.
        QVERIFY(f.key(Qt::Key_F3, Qt::ControlModifier, p->contactsGrid()));
        QCOMPARE(f.texts(),
                 (QStringList{"Вы действительно хотите удалить выбранную запись?", "Запись успешно удалена."}));
        QCOMPARE(f.contactValues(), QStringList{"ivanov@example.org"});
        QCOMPARE(f.count("Cont"), 3);
    }

    void addressHandOffOpensTheMessageEditor()
    {
        addBook();
        f.showPage();
        f.selectEntry("Петров");
        // Starts with a value other than the expected one, so the final comparison fails if the
        // handler never ran or met some other dialog.
        AddRecordMess::Mode mode = AddRecordMess::Mode::Add;
        f.onModal([&](QDialog *d) {
            auto *m = qobject_cast<AddRecordMess *>(d);
            QVERIFY(m);
            mode = m->mode();
            d->reject();
        });
        QVERIFY(f.key(Qt::Key_F10, Qt::ControlModifier));
        QCOMPARE(mode, AddRecordMess::Mode::FromAddress);
    }

    void printoutsOfTheSelectionAndOfTheEntry_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("mods");
        QTest::addColumn<QString>("output");
        QTest::newRow("F7 the selection") << Qt::KeyboardModifiers(Qt::NoModifier) << "outabook.rtf";
        QTest::newRow("Ctrl+F7 the entry") << Qt::KeyboardModifiers(Qt::ControlModifier) << "outcont.rtf";
    }
    void printoutsOfTheSelectionAndOfTheEntry()
    {
        QFETCH(Qt::KeyboardModifiers, mods);
        QFETCH(QString, output);
        AddressesPage *p = f.showPage();
        // with "Ближайшие дни рождения", and "Печать…" and "Сохранить в PDF…" of both reports
        QCOMPARE(p->toolBar()->actions().size(), 23);
        // The buttons stay enabled even though the book is still empty here; an action without
        // data answers with a message and is not greyed out.
        for (QAction *a : p->toolBar()->actions())
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        QVERIFY(f.key(Qt::Key_F7, mods));
        QCOMPARE(f.texts(), QStringList{"Сформированный набор данных пуст!"});
        QVERIFY(platform->opened.isEmpty());
        // Filled only now, with the page already shown, so one test covers both the refusal and
        // the printout. The reopening at the end of addBook() brings the rows to the page.
        addBook();
        f.selectEntry("Иванов");
        QVERIFY(f.key(Qt::Key_F7, mods));
        QCOMPARE(platform->opened.size(), 1);
        QVERIFY(platform->opened[0].toLocalFile().endsWith("/" + output));
        QFile out(platform->opened[0].toLocalFile());
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray rtf = out.readAll();
        QVERIFY(rtf.startsWith("{\\rtf"));
        // Still the one refusal from the empty book: a successful printout opens its file and adds
        // no message.
        QCOMPARE(f.texts().size(), 1);
    }

    // Names, groups' entries and contacts read in the Russian reader's order: case folded,
    // "ё" beside "е", Latin after Cyrillic.
    void entriesAndContactsInRussianOrder()
    {
        // Chosen so that each rule shows: "Ёжиков" precedes "ежов" because и comes before о once ё
        // counts as е, and "Елка" precedes "Ёлка" only because the two are otherwise equal.
        const QStringList names{"Smith", "ежов", "Ёлка", "Яковлев", "абрамов", "Елка", "Ёжиков", "Жуков", "Елизаров"};
        const QStringList expected{"абрамов", "Ёжиков", "ежов",    "Елизаров", "Елка",
                                   "Ёлка",    "Жуков",  "Яковлев", "Smith"};
        f.addGroup("500", "Друзья");
        for (const QString &n : names) {
            f.addEntry(n, "500");
            // The same names serve as contacts of one entry, so both lists can be held against one
            // expected order. The link is just the text key, so contacts can be added before Жуков
            // himself is inserted.
            f.addContact("Жуков", n);
        }
        f.reopenAll();
        f.showPage();
        QCOMPARE(f.names(), expected);
        f.selectEntry("Жуков");
        QCOMPARE(f.contactValues(), expected);
        // Ctrl+F8 sets the statement anew, so the order is checked a second time: it must hold for
        // the reset view as well as for the one the page opened with.
        QVERIFY(f.key(Qt::Key_F8, Qt::ControlModifier));
        QCOMPARE(f.names(), expected);
    }
};

// Supplies main() with an application object and runs the private slots. The class is declared in
// a .cpp file, so its moc output has to be included after it, as below.
QTEST_MAIN(TestAddressesPage)
#include "tst_addressespage.moc"
