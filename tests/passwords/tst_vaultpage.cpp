/*
 * Drives the password page through its keys, header clicks, search lines and mouse, and checks
 * what the user sees and what is stored. A test runs on a freshly started fixture, usually adds
 * entries, shows the page and then acts on it. Effects outside the page are read from the
 * fixture's platform object, which records the clipboard, opened addresses and started programs.
 * Message boxes go through Msg::Seam, where an answer has to be queued before the action that asks
 * for it. Protection is off here, so the status text carries the note about openly stored
 * passwords.
 */
#include "passwords/addpass.h"
#include "passwords/relationship.h"
#include "passwords/secretclipboard.h"
#include "platform/startrule.h"

#include "tst_vaultfixture.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

// The vault page: grid, mask, commands, search, sort, copy and follow link.
class TestVaultPage : public QObject
{
    Q_OBJECT
    VaultFixture f;
    // Record keys of the four entries, set by addEntries(). Tests turn them into rows with
    // rowOfKey(), because a row number depends on the current sort order.
    qint64 mail = 0, bank = 0, forum = 0, shop = 0;

    // In the default order (by label): Банк, Магазин, почта, форум.
    void addEntries()
    {
        // The entries are added out of label order, and label, login and password each sort
        // differently, so a sort by the wrong column shows. Labels mix capital and small first
        // letters, which tells an order that ignores case from a plain one.
        mail = f.addEntry("почта", "ivan", "m41l-Секрет");
        bank = f.addEntry("Банк", "client42", "b4nk!");
        forum = f.addEntry("форум", "ivan_f", "f0rum", "web", "Форум", "forum.example.org");
        shop = f.addEntry("Магазин", "shopper", "sh0p");
        // The rows were added outside the dataset's last reading, so it has to read them again
        // before the page is shown.
        f.pass().reopen();
    }

private slots:
    // Runs before each data row too, so no row sees entries or messages of the one before.
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void emptyVaultRefusals_data()
    {
        // Key and modifiers travel as plain int columns and are turned back into Qt types where
        // they are used.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("info");
        // Commands that need a current entry. F7 is left to the print test, which covers the empty
        // vault itself.
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << true;
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << true;
        QTest::newRow("F6") << int(Qt::Key_F6) << 0 << true;
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << true;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
        // The same commands with messages off: they must still do nothing, only without saying so.
        QTest::newRow("F2 info off") << int(Qt::Key_F2) << 0 << false;
        QTest::newRow("F6 info off") << int(Qt::Key_F6) << 0 << false;
        QTest::newRow("Ctrl+Enter info off") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    }
    void emptyVaultRefusals()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, info);
        Settings::current().info = info;
        f.showPage();
        QVERIFY(f.key(key, Qt::KeyboardModifiers(mods)));
        const auto log = Msg::Seam::log();
        if (info) {
            // Exactly one message, so a refusal reported twice would fail as well.
            QCOMPARE(log.size(), 1);
            QCOMPARE(log[0].title, QString("Ошибочное действие"));
            QCOMPARE(log[0].icon, Msg::Icon::Error);
            QCOMPARE(log[0].text, QString("Сформированный набор данных пуст!"));
        } else {
            QVERIFY(log.isEmpty());
        }
        QVERIFY(!QApplication::activeModalWidget());
        // A refused command must not have touched the clipboard, opened an address or started a
        // program.
        QCOMPARE(f.platform().puts, 0);
        QVERIFY(f.platform().opened.isEmpty() && f.platform().started.isEmpty());
    }

    void keysWithCtrlHeldDoNothing_data()
    {
        // F5 is left out on purpose of the check: with Ctrl it has a meaning of its own and closes
        // the search panel.
        QTest::addColumn<int>("key");
        for (int k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8})
            QTest::newRow(QKeySequence(k).toString().toLatin1()) << k;
    }
    void keysWithCtrlHeldDoNothing()
    {
        QFETCH(int, key);
        // With entries present the plain keys would have something to act on, so silence here
        // comes from Ctrl and not from an empty vault.
        addEntries();
        f.showPage();
        QVERIFY(f.key(key, Qt::ControlModifier));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(Msg::Seam::log().isEmpty());
        // Still four entries: F1 has not added one and F3 has not deleted one.
        QCOMPARE(f.entryCount(), 4);
        QCOMPARE(f.platform().puts, 0);
    }

    void gridColumnsInOrder()
    {
        addEntries();
        f.showPage();
        QStringList headers;
        for (int c = 0; c < f.page()->model()->columnCount(); ++c)
            headers << f.page()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The leading spaces belong to the header texts. The positions are the column numbers that
        // headerSorts() clicks: 0 is the marker column and 4 the password.
        QCOMPARE(headers, (QStringList{"", " Название", " Связь", " Логин", " Пароль"}));
        // The order ignores case: "Магазин" stands before "почта" and "форум", though the labels
        // differ in their first letter's case.
        QCOMPARE(f.shownNames(), (QStringList{"Банк", "Магазин", "почта", "форум"}));
        // Row 3 is "форум", the one entry that was added with a link.
        QCOMPARE(f.cell(3, PasswordsPage::Link), QString("Форум"));
        QCOMPARE(f.cell(3, PasswordsPage::Login), QString("ivan_f"));
        // Protection is off: the first showing says the passwords are stored open.
        QCOMPARE(f.page()->statusText(), "Все записи" + PasswordsPage::openNote());
    }

    void passwordColumnMasked_data()
    {
        // A view, a tip or a screen reader may ask the model under any of these roles, so the mask
        // has to hold for each of them.
        QTest::addColumn<int>("role");
        QTest::newRow("display") << int(Qt::DisplayRole);
        QTest::newRow("edit") << int(Qt::EditRole);
        QTest::newRow("tooltip") << int(Qt::ToolTipRole);
        QTest::newRow("accessible text") << int(Qt::AccessibleTextRole);
        QTest::newRow("accessible description") << int(Qt::AccessibleDescriptionRole);
    }
    void passwordColumnMasked()
    {
        QFETCH(int, role);
        addEntries();
        f.showPage();
        const int row = f.pass().rowOfKey(mail);
        // The mask is on after the fixture starts, and the checks below rely on that.
        QVERIFY(Settings::current().v_pass);
        // The Latin and the Cyrillic part of the password are looked for separately, so showing
        // just one of them fails too.
        QVERIFY(!f.cell(row, PasswordsPage::Password, role).contains("m41l"));
        QVERIFY(!f.cell(row, PasswordsPage::Password, role).contains("Секрет"));
        Settings::current().v_pass = false;
        // The setting was changed directly, without the settings dialog, so the page is told here
        // to follow it.
        f.page()->applyMask();
        // With the mask off the other roles give the password as stored. For the description role
        // only the masked state is checked.
        if (role != Qt::AccessibleDescriptionRole)
            QCOMPARE(f.cell(row, PasswordsPage::Password, role), QString("m41l-Секрет"));
    }

    void maskedColumnGivesScreenReadersTheMaskOnly()
    {
        addEntries();
        f.showPage();
        // Goes through the accessibility interface of the grid, the way a screen reader does,
        // instead of asking the model for its roles.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(f.page()->grid());
        QVERIFY(table && table->tableInterface());
        const int row = f.pass().rowOfKey(bank);
        QAccessibleInterface *cell = table->tableInterface()->cellAt(row, PasswordsPage::Password);
        QVERIFY(cell);
        for (auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
            QVERIFY2(!cell->text(t).contains("b4nk"), qPrintable(cell->text(t)));
        // The cell has to read as the mask itself and not just lack the password, while the label
        // column beside it still gives its real text.
        QCOMPARE(cell->text(QAccessible::Name), PasswordsPage::mask());
        QCOMPARE(table->tableInterface()->cellAt(row, PasswordsPage::Name)->text(QAccessible::Name), QString("Банк"));
    }

    void deleteEntry_data()
    {
        // "warn" decides whether a question comes first and "info" whether the result is reported.
        // The two are independent, so the silent row deletes without showing any text.
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("deleted");
        const QString ask = "Вы действительно хотите удалить выбранную запись?", done = "Запись успешно удалена.";
        QTest::newRow("asked, yes") << true << true << true << QStringList{ask, done} << true;
        QTest::newRow("asked, no") << true << true << false << QStringList{ask} << false;
        QTest::newRow("not asked") << false << true << true << QStringList{done} << true;
        QTest::newRow("silent") << false << false << true << QStringList{} << true;
    }
    void deleteEntry()
    {
        QFETCH(bool, warn);
        QFETCH(bool, info);
        QFETCH(bool, answerYes);
        QFETCH(QStringList, shown);
        QFETCH(bool, deleted);
        Settings::current().warn = warn;
        Settings::current().info = info;
        addEntries();
        f.showPage();
        // In the default order the entry to delete is in row 1, with neighbours on both sides.
        f.pass().setCurrent(f.pass().rowOfKey(shop));
        // Queued before the key press, because the question is asked while the key is being
        // handled. With "warn" off no question is expected and the answer plays no part.
        Msg::Seam::queue(answerYes ? Msg::Answer::Yes : Msg::Answer::No);
        QVERIFY(f.key(Qt::Key_F3));
        QCOMPARE(f.texts(), shown);
        if (warn)
            QCOMPARE(Msg::Seam::log()[0].title, QString("Подтверждение"));
        QCOMPARE(f.entryCount(), deleted ? 3 : 4);
        // A negative row means that the key is no longer in the dataset.
        QCOMPARE(f.pass().rowOfKey(shop) < 0, deleted);
        // The grid stays near the deleted row.
        QCOMPARE(f.pass().value(f.pass().current(), "Name").toString(), QString(deleted ? "почта" : "Магазин"));
    }

    void searchPanelShowsAndHides()
    {
        addEntries();
        f.showPage();
        // Created before the first key press, as a spy records only the signals sent after it
        // exists.
        QSignalSpy status(f.page(), &Page::statusTextChanged);
        // Actions are looked up by their hint text, so the string has to match it exactly.
        QAction *searchButton = f.page()->action("Поиск записи (F5)");
        QVERIFY(f.key(Qt::Key_F5));
        QVERIFY(f.page()->searchPanel()->isVisible());
        // The button stays disabled for as long as the panel is open and comes back whichever way
        // the panel is closed.
        QVERIFY(!searchButton->isEnabled());
        QCOMPARE(status.last().at(0).toString(), QString("Поиск записей"));
        f.page()->nameSearch()->setText("ма");
        // Ctrl+F5 closes the panel here, and the panel's own button does it further down. Both
        // have to leave the same state.
        QVERIFY(f.key(Qt::Key_F5, Qt::ControlModifier));
        QVERIFY(!f.page()->searchPanel()->isVisible());
        QVERIFY(searchButton->isEnabled());
        QCOMPARE(status.last().at(0).toString(), "Все записи" + PasswordsPage::openNote());
        // Closing hides the panel but keeps the text typed into it.
        QCOMPARE(f.page()->nameSearch()->text(), QString("ма"));
        QVERIFY(f.key(Qt::Key_F5));
        QTest::mouseClick(f.page()->searchCloseButton(), Qt::LeftButton);
        QVERIFY(!f.page()->searchPanel()->isVisible());
        QVERIFY(searchButton->isEnabled());
    }

    void incrementalSearch_data()
    {
        // Which line is typed into, the text, the entry that is current before, and the entry that
        // must be current afterwards.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("startAt");
        QTest::addColumn<QString>("current");
        QTest::newRow("label, small letters find capitals") << "name"
                                                            << "банк"
                                                            << "форум"
                                                            << "Банк";
        QTest::newRow("label, Cyrillic capitals find small") << "name"
                                                             << "ПОЧ"
                                                             << "Банк"
                                                             << "почта";
        // Without a match the current entry stays where it was instead of jumping to the first
        // row.
        QTest::newRow("label, no match stays") << "name"
                                               << "яблоко"
                                               << "Магазин"
                                               << "Магазин";
        // Two logins begin with "ivan", but this line searches labels only, so nothing moves.
        QTest::newRow("label, not a login") << "name"
                                            << "ivan"
                                            << "форум"
                                            << "форум";
        // "IVAN" fits both "ivan" (почта) and "ivan_f" (форум). The search starts at форум and
        // still ends at почта, so it takes the first match from the top and not the nearest one.
        QTest::newRow("login, first in order wins") << "login"
                                                    << "IVAN"
                                                    << "форум"
                                                    << "почта";
        // The underscore rules out the login "ivan" and leaves only "ivan_f".
        QTest::newRow("login, longer prefix") << "login"
                                              << "ivan_"
                                              << "Банк"
                                              << "форум";
        QTest::newRow("login, not a label") << "login"
                                            << "Банк"
                                            << "почта"
                                            << "почта";
        // As a wildcard the percent sign would match the first row and move to Банк. Taken
        // literally it matches no label, so the current entry stays.
        QTest::newRow("label, percent is literal") << "name"
                                                   << "%"
                                                   << "почта"
                                                   << "почта";
    }
    void incrementalSearch()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, startAt);
        QFETCH(QString, current);
        addEntries();
        f.showPage();
        // The start is given by label and turned into a row through the names the grid shows at
        // that moment.
        f.pass().setCurrent(f.shownNames().indexOf(startAt));
        QVERIFY(f.search(text, box == "name" ? f.page()->nameSearch() : f.page()->loginSearch()));
        QCOMPARE(f.pass().value(f.pass().current(), "Name").toString(), current);
        // The grid's cursor and the dataset's current row must move together, since commands act
        // on the current entry.
        QCOMPARE(f.page()->grid()->currentIndex().row(), f.pass().current());
    }

    // Both lines take the keys of every page's search line.
    void searchLineKeys_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("label, Esc closes") << "name" << int(Qt::Key_Escape) << true;
        QTest::newRow("label, Enter to the grid") << "name" << int(Qt::Key_Return) << false;
        QTest::newRow("login, Esc closes") << "login" << int(Qt::Key_Escape) << true;
        QTest::newRow("login, Down to the grid") << "login" << int(Qt::Key_Down) << false;
    }
    void searchLineKeys()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(bool, closes);
        addEntries();
        f.showPage();
        QLineEdit *edit = box == "name" ? f.page()->nameSearch() : f.page()->loginSearch();
        QVERIFY(f.search(box == "name" ? "форум" : "client", edit));
        // "client" in the login line finds "client42", which belongs to Банк in row 0. "форум" in
        // the label line finds row 3.
        const int found = f.shownNames().indexOf(box == "name" ? "форум" : "Банк");
        QCOMPARE(f.pass().current(), found);
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(f.page()->searchPanel()->isVisible(), !closes);
        // The button is the counterpart of the panel: enabled again after Esc, still disabled when
        // the key only leaves the line.
        QCOMPARE(f.page()->action("Поиск записи (F5)")->isEnabled(), closes);
        // Whether or not the panel closes, the focus goes to the grid and the found row stays
        // current. Down therefore only leaves the line and does not move on to the next row.
        QVERIFY(f.page()->grid()->hasFocus());
        QCOMPARE(f.page()->grid()->currentIndex().row(), found);
    }

    void headerSorts_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("status");
        // The page starts in ascending label order, so the first click on that header turns it
        // round.
        QTest::newRow("label once: descending") << QList<int>{1} << QStringList{"форум", "почта", "Магазин", "Банк"}
                                                << "Записи упорядочены по названию  и по убыванию";
        QTest::newRow("label twice: ascending") << QList<int>{1, 1} << QStringList{"Банк", "Магазин", "почта", "форум"}
                                                << "Записи упорядочены по названию  и по возрастанию";
        // The direction flips from one sorting click to the next, even when the column changes:
        // label descending first, then login ascending. The logins are then client42, ivan,
        // ivan_f, shopper.
        QTest::newRow("label, then login ascending")
            << QList<int>{1, 3} << QStringList{"Банк", "почта", "форум", "Магазин"}
            << "Записи упорядочены по логину  и по возрастанию";
        QTest::newRow("link descending") << QList<int>{2} << QStringList{"форум", "Банк", "Магазин", "почта"}
                                         << "Записи упорядочены по связи  и по убыванию";
        // Descending passwords are sh0p, m41l, f0rum, b4nk, which gives Магазин, почта, форум,
        // Банк.
        QTest::newRow("password descending") << QList<int>{4} << QStringList{"Магазин", "почта", "форум", "Банк"}
                                             << "Записи упорядочены по паролю  и по убыванию";
        // A click on column 0 has to leave both the order and the status text as they were.
        QTest::newRow("marker column sorts nothing")
            << QList<int>{0} << QStringList{"Банк", "Магазин", "почта", "форум"}
            << "Все записи" + PasswordsPage::openNote();
    }
    void headerSorts()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, names);
        QFETCH(QString, status);
        addEntries();
        f.showPage();
        for (int c : clicks)
            f.clickHeader(c);
        // Three entries tie on "Отсутствует": compare the link sort by its one distinct head.
        if (clicks == QList<int>{2})
            QCOMPARE(f.shownNames().first(), names.first());
        else
            QCOMPARE(f.shownNames(), names);
        QCOMPARE(f.page()->statusText(), status);
        QHeaderView *h = f.page()->grid()->horizontalHeader();
        // The marker column does not sort, so no sort indicator is expected for it.
        if (clicks.last() != 0) {
            QCOMPARE(h->sortIndicatorSection(), clicks.last());
            QCOMPARE(h->sortIndicatorOrder(), f.page()->sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
            // Sorting is done by the database: the dataset runs its statement again with an ORDER
            // BY, instead of the grid rearranging rows.
            QVERIFY(f.pass().statement().startsWith("select * from Passwd ORDER BY "));
        }
    }

    void copyPasswordOfTheCurrentEntry_data()
    {
        QTest::addColumn<bool>("info");
        QTest::newRow("info on") << true;
        QTest::newRow("info off") << false;
    }
    void copyPasswordOfTheCurrentEntry()
    {
        QFETCH(bool, info);
        Settings::current().info = info;
        addEntries();
        f.showPage();
        // This entry is in row 2, so a copy that took the first row instead of the current one
        // would fail.
        f.pass().setCurrent(f.pass().rowOfKey(mail));
        QVERIFY(f.key(Qt::Key_F6));
        // The clipboard gets the real password although the grid shows only the mask.
        QCOMPARE(f.platform().clipboard, QString("m41l-Секрет"));
        QVERIFY(f.platform().marked);
        QCOMPARE(f.texts(), info ? QStringList{"Пароль успешно скопирован в буфер обмена."} : QStringList{});
        if (info) {
            QCOMPARE(Msg::Seam::log()[0].title, QString("Сообщение"));
            // The confirmation must not repeat the password it reports on.
            QVERIFY(!Msg::Seam::log()[0].text.contains("m41l"));
        }
        QVERIFY(f.page()->clipboard()->holding());
        // Closing the program clears the clipboard, so the copied password does not outlive it.
        f.page()->programEnding();
        QVERIFY(f.platform().clipboard.isEmpty());
    }

    void followLink_data()
    {
        // The link kind stored with the entry. It decides how the target is handled: the same
        // executable file is opened under "web" and started under "prog".
        QTest::addColumn<QString>("type");
        // "exe", "doc": files the test makes; "url": the document as a file: address; "gone": no file
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("info");
        // "message", "opened:<url>", "opened:file" (the test's file), "started", "missing", "nothing"
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << "none"
                              << "" << true << "message";
        // Here the word "none" stands in the target as well, and it must not be taken for an
        // address or a file name.
        QTest::newRow("none after a removed link") << "none"
                                                   << "none" << true << "message";
        QTest::newRow("none, info off") << "none"
                                        << "" << false << "nothing";
        QTest::newRow("web") << "web"
                             << "https://bank.example.ru/вход" << true << "opened:https://bank.example.ru/вход";
        QTest::newRow("web without a scheme") << "web"
                                              << "forum.example.org" << false << "opened:http://forum.example.org";
        QTest::newRow("web file: address") << "web"
                                           << "url" << true << "opened:file";
        QTest::newRow("web naming a program: opened, not started") << "web"
                                                                   << "exe" << true << "opened:file";
        // A missing file is reported even with messages off, unlike an entry without a link, which
        // then stays silent.
        QTest::newRow("web file gone") << "web"
                                       << "gone" << false << "missing";
        QTest::newRow("program") << "prog"
                                 << "exe" << true << "started";
        QTest::newRow("document") << "prog"
                                  << "doc" << true << "opened:file";
        QTest::newRow("program gone") << "prog"
                                      << "gone" << true << "missing";
        // A kind other than the known ones does nothing and shows no message.
        QTest::newRow("unknown kind") << "ftp"
                                      << "ftp.example.org" << true << "nothing";
    }
    void followLink()
    {
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(bool, info);
        QFETCH(QString, expected);
        Settings::current().info = info;
        // Lives until the test function ends, so the files in it exist through all three rounds
        // below and are removed afterwards.
        QTemporaryDir dir;
        // "path" is what the entry stores and "made" the file on disk. They differ for "url",
        // where the entry holds a file: address of that file.
        QString path = target, made;
        if (target == "exe" || target == "doc" || target == "url") {
            made = dir.filePath(target == "exe" ? "программа" : "отчёт.odt");
            QFile file(made);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
            file.close();
            // Both kinds of file get the same content. Only the program gets the right to be
            // executed.
            if (target == "exe")
                file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            path = target == "url" ? QUrl::fromLocalFile(made).toString() : made;
        } else if (target == "gone") {
            // A name inside the existing folder for which no file is ever created.
            path = dir.filePath("удалённый файл.odt");
        }
        // Ctrl+Enter, Ctrl+Enter of the number pad, a double click.
        for (int how : {0, 1, 2}) {
            // init() has already started the fixture, so it is stopped first. A new start per
            // round keeps the recorded addresses, programs and messages of one round out of the
            // next.
            f.stop();
            f.start();
            // Set again after the restart, so each round runs with the value of this data row.
            Settings::current().info = info;
            f.addEntry("Связанная", "user", "pw", type, "Ссылка", path);
            f.pass().reopen();
            f.showPage();
            if (how == 2)
                f.doubleClick(f.page()->grid(), 0, PasswordsPage::Login);
            else
                QVERIFY(f.key(how == 0 ? Qt::Key_Return : Qt::Key_Enter, Qt::ControlModifier));
            const VaultPlatform &p = f.platform();
            if (expected == "message" || expected == "missing") {
                // The message for a missing file is built by the same function the program offers,
                // so the test checks the path in it without repeating the wording.
                QCOMPARE(f.texts(),
                         QStringList{expected == "message" ? QString("Данная запись не содержит связи.")
                                                           : StartRule::missingText(path)});
                QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
            } else {
                QVERIFY(Msg::Seam::log().isEmpty());
            }
            if (expected == "started") {
                // A program is started by its plain path, once, and nothing is opened beside it.
                QCOMPARE(p.started, QStringList{made});
                QVERIFY(p.opened.isEmpty());
            } else if (expected.startsWith("opened:")) {
                // Cuts off the seven characters of "opened:". What remains is either the word
                // "file", meaning the file made above, or the address itself.
                const QString what = expected.mid(7);
                QCOMPARE(p.opened, QList<QUrl>{what == "file" ? QUrl::fromLocalFile(made) : QUrl(what)});
                QVERIFY(p.started.isEmpty());
            } else {
                // A refusal or an unknown kind must not reach the desktop in any form.
                QVERIFY(p.opened.isEmpty() && p.started.isEmpty());
            }
        }
    }

    void printFillsTheVaultTemplate_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("entries") << false;
        QTest::newRow("empty vault") << true;
    }
    void printFillsTheVaultTemplate()
    {
        QFETCH(bool, empty);
        if (!empty)
            addEntries();
        f.showPage();
        // Entries lead to a document being opened, an empty vault to the usual refusal.
        QVERIFY(f.key(Qt::Key_F7));
        if (empty) {
            QCOMPARE(f.texts(), QStringList{"Сформированный набор данных пуст!"});
            QVERIFY(f.platform().opened.isEmpty());
        } else {
            // If a message does appear, its text becomes the failure output.
            QVERIFY2(Msg::Seam::log().isEmpty(), qPrintable(f.texts().join('|')));
            // The finished report is handed over exactly once, as a local file.
            QCOMPARE(f.platform().opened.size(), 1);
            QVERIFY(f.platform().opened[0].toLocalFile().endsWith("/outpass.rtf"));
        }
        // Checked on both paths, so neither the report nor the refusal may leave the grid
        // disabled.
        QVERIFY(f.page()->grid()->isEnabled());
    }

    void contextMenuItems()
    {
        f.showPage();
        QStringList items;
        // The grid's own actions make up its context menu, and the comparison below also fixes
        // their order.
        for (QAction *a : f.page()->grid()->actions())
            items << a->text();
        QCOMPARE(items,
                 (QStringList{"Изменить запись (F2)", "Удалить запись (F3)", "Копировать пароль в буфер обмена (F6)",
                              "Установить\\Удалить связь (F8)", "Перейти по связи (Ctrl+Enter)"}));
        // Hints of the page's buttons, worded differently from some menu items. The lookup needs
        // the exact text, including the two spaces before "(F7)".
        for (const char *hint : {"Добавить запись (F1)", "Редактировать запись (F2)", "Удалить запись (F3)",
                                 "Поиск записи (F5)", "Печать записей  (F7)", "Копировать пароль в буфер обмена (F6)",
                                 "Связи (F8)", "Перейти по установленной связи (Ctrl+Enter)"})
            QVERIFY2(f.page()->action(QString::fromUtf8(hint)), hint);
    }

    // The entries and the links offered to them read in the Russian reader's order.
    void entriesInRussianOrder()
    {
        const QStringList names{"Smith", "ежов", "Ёлка", "Яковлев", "абрамов", "Елка", "Ёжиков", "Жуков", "Елизаров"};
        // Case is ignored and Ё sorts as Е: "Ёжиков" comes before "ежов" because и precedes о.
        // Only when nothing else differs does Е come first, as in "Елка" and "Ёлка". Cyrillic
        // names precede Latin ones. Plain character codes would put "Smith" first and tear Ё away
        // from Е.
        const QStringList expected{"абрамов", "Ёжиков", "ежов",    "Елизаров", "Елка",
                                   "Ёлка",    "Жуков",  "Яковлев", "Smith"};
        for (const QString &n : names) {
            // The same names go into the entries and into both link tables, so one expected list
            // serves for all three.
            f.addEntry(n, "login", "secret");
            f.addItem("ILinks", n, "https://example.ru");
            f.addItem("FLinks", n, "/usr/bin/true");
        }
        for (const char *n : {"SvzI", "SvzP"}) {
            Dataset &ds = f.db()[n];
            // Opened again after the inserts, so that it lists the new links.
            ds.reopen();
            QStringList listed;
            for (int i = 0; i < ds.rowCount(); ++i)
                listed << ds.value(i, "Name").toString();
            QCOMPARE(listed, expected);
        }
        f.pass().reopen();
        f.showPage();
        QCOMPARE(f.shownNames(), expected);
        // One click turns the default label order into the descending one. The result has to be
        // the exact reverse, including the pair that differs only in Е and Ё.
        f.clickHeader(PasswordsPage::Name);
        QStringList reversed(expected.rbegin(), expected.rend());
        QCOMPARE(f.shownNames(), reversed);
    }
};

QTEST_MAIN(TestVaultPage)
#include "tst_vaultpage.moc"
