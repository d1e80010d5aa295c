/*
 * Drives a page of folders and their links through keys, menus, clicks and dialogs, then checks
 * the datasets, the database tables, the status text and the recorded messages. A test first
 * inserts rows, then shows the page, then sends a key; a handler for a modal dialog has to be
 * registered with f.onModal before the key that opens it. Messages and started or opened targets
 * are recorded by Msg::Seam and f.platform(), so the checks read them afterwards. Many tests run
 * once for Kind::Internet and once for Kind::Programs, because both kinds share the same page
 * behaviour with different tables, labels and link dialogs.
 */
#include "platform/filedialog.h"
#include "platform/startrule.h"

#include "linksfixture.h"

#include <QAction>
#include <QBrush>
#include <QTemporaryDir>
#include <QToolBar>

// Qt Test runs init before and cleanup after each data row, so a row has to build its own folders
// and links and cannot build on what an earlier row stored.
class TestLinksPage : public QObject
{
    Q_OBJECT
    LinksFixture f;

    // Shared data table. A slot named X_data that calls this makes X run twice, and X has to fetch
    // the value under the column name "kind".
    static void kinds()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("internet") << Kind::Internet;
        QTest::newRow("programs") << Kind::Programs;
    }
    // Both helpers ask the page for its dataset at each call, so the tests use them after
    // f.showPage().
    Dataset &folders() { return f.page()->folderSet(); }
    Dataset &links() { return f.page()->linkSet(); }
    // Moves the current row through the list widget, not through the dataset, so the page reacts
    // as it does to a user. A failed check in here returns from this helper and not from the
    // calling test.
    void selectFolder(const QString &name)
    {
        // A negative row means that no folder has this name.
        const int row = folders().locate("Name", name, false, false);
        QVERIFY(row >= 0);
        f.page()->folders()->selectRow(row);
        // The dataset has to follow the selection, since the links shown depend on its current
        // record.
        QCOMPARE(folders().current(), row);
    }
    // Two folders with links: "Работа" (2 links) and "Дом" (1 link).
    void twoFolders(Kind k)
    {
        // The identifiers "100" and "200" tie the links to their folders. The lists are sorted by
        // name, so "Дом" is in row 0 and current when the page appears, although it is added
        // second.
        f.addFolder(k, "100", "Работа");
        f.addFolder(k, "200", "Дом");
        f.addLink(k, "100", "Почта", "https://mail.example.ru");
        // Stored without a scheme, so a test can see that editing leaves such an address as it is.
        f.addLink(k, "100", "Вики", "wiki.example.ru");
        f.addLink(k, "200", "Погода", "http://weather.example.ru");
    }
    // Counts in the table itself. The page's link dataset shows the links of the current folder,
    // so it cannot tell whether another folder's links survived.
    int linkCount(Kind k, const QString &folder)
    {
        return f.db()
            .scalar("Select Count(*) From " + LinksFixture::linkTable(k) + " Where IDZak = ?", {folder})
            .toInt();
    }

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void toolbarAndPopUpMenus_data() { kinds(); }
    // The page is empty here, so the labels, captions and enabled state are those without any
    // record. The two kinds differ in some labels down to spacing and letter case, which is why
    // whole strings are compared.
    void toolbarAndPopUpMenus()
    {
        QFETCH(Kind, kind);
        FolderLinksPage *p = f.showPage(kind);
        QStringList hints;
        for (QAction *a : p->toolBar()->actions()) {
            hints << a->text();
            QCOMPARE(a->toolTip(), a->text());
            // Commands stay enabled without records; they answer with a message instead, as
            // emptyViewRefusals checks.
            QVERIFY(a->isEnabled());
        }
        const bool web = kind == Kind::Internet;
        QCOMPARE(hints,
                 (QStringList{"Добавить закладку (F1)", "Редактировать закладку (F2)", "Удалить закладку (F3)",
                              web ? "Добавить ссылку (Ctrl+F1)" : "Добавить ссылку(Ctrl+F1)",
                              web ? "Редактировать ссылку (Ctrl+F2)" : "Редактировать ссылку (Ctrl+2)",
                              web ? "Удалить ссылку (CTRL+F3)" : "Удалить ссылку (Ctrl+F3)",
                              web ? "Перейти по ссылке (Ctrl+Enter)"
                                  : "Открыть документ \\Запустить программу (Ctrl+Enter)"}));
        // Collects the labels in the order of the widget's actions, so a moved entry fails the
        // comparison as well as a renamed one.
        auto texts = [](QWidget *w) {
            QStringList l;
            for (QAction *a : w->actions())
                l << a->text();
            return l;
        };
        QCOMPARE(texts(p->folders()),
                 (QStringList{"Редактировать закладку (F2)", "Удалить закладку (F3)", "Добавить ссылку (Ctrl+F1)"}));
        QCOMPARE(texts(p->links()),
                 (QStringList{"Изменить ссылку (Ctrl+F2)", "Удалить ссылку (Ctrl+F3)",
                              web ? "Перейти по ссылке (Ctrl+Enter)"
                                  : "Открыть документ\\Запустить программу (Ctrl+Enter)"}));
        QCOMPARE(p->caption(), web ? QString("Ссылки Интернета") : QString("Программы и Документы"));
        // Section 1 is the column the user sees in both lists; the others are hidden, as checked
        // next.
        QCOMPARE(p->folders()->model()->headerData(1, Qt::Horizontal).toString(), QString(" Закладки"));
        QCOMPARE(p->links()->model()->headerData(1, Qt::Horizontal).toString(), QString(" Ссылки"));
        QVERIFY(p->folders()->isColumnHidden(0));
        QVERIFY(p->links()->isColumnHidden(0));
        QVERIFY(p->links()->isColumnHidden(2));
        QCOMPARE(p->statusText(), QString("Все записи"));
        // A widget reports the focus only in an active window, so the focus check below has to
        // wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(p));
        // The focus is put in the links list first, so that focusGrid has to move it for the last
        // check to hold.
        p->links()->setFocus();
        p->focusGrid();
        QVERIFY(p->folders()->hasFocus());
    }

    // Closing and opening every dataset (backup, restore, rebuild) keeps the links following.
    void linksFollowTheFoldersAfterEveryDatasetIsReopened_data() { kinds(); }
    // Covers the dependency between the two datasets: the links must be filtered by the current
    // folder again once both have been closed and opened.
    void linksFollowTheFoldersAfterEveryDatasetIsReopened()
    {
        QFETCH(Kind, kind);
        twoFolders(kind);
        f.showPage(kind);
        f.db().closeAll();
        // Shows that closing reached the links, so the check after openAll reads freshly loaded
        // rows.
        QVERIFY(!links().isOpen());
        f.db().openAll();
        // Reopening makes the first folder by name current, which is "Дом" with its one link.
        QCOMPARE(LinksFixture::names(links()), QStringList{"Погода"});
        selectFolder("Работа");
        QCOMPARE(LinksFixture::names(links()), (QStringList{"Вики", "Почта"}));
    }

    // Thirteen cases for each kind. withFolder adds one folder without links, inLinks sends the
    // key to the links list instead of the folders list, and info switches the messages on or off.
    void emptyViewRefusals_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("withFolder");
        QTest::addColumn<bool>("inLinks");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("info");
        QTest::addColumn<QString>("text");
        const QString empty = "Сформированный набор данных пуст!";
        // Adding a link without a folder has its own text, because the new link would have nothing
        // to belong to.
        const QString noFolders = "Список закладок пуст! Для создания ссылки необходимо создать закладку которой будет "
                                  "принадлежать создаваемая ссылка. ";
        // Key and modifiers travel as plain integers; the test turns the modifiers back into
        // flags.
        const int ctrl = int(Qt::ControlModifier);
        for (Kind k : {Kind::Internet, Kind::Programs}) {
            const char *n = k == Kind::Internet ? "internet" : "programs";
            // Returns the row by reference so the values can be streamed into it. The label joins
            // both parts, for example "internet: F2, no folders".
            auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s: %s", n, what); };
            row("F2, no folders") << k << false << false << int(Qt::Key_F2) << 0 << true << empty;
            row("F3, no folders") << k << false << false << int(Qt::Key_F3) << 0 << true << empty;
            row("Ctrl+F1, no folders") << k << false << false << int(Qt::Key_F1) << ctrl << true << noFolders;
            row("Ctrl+F2, no folders") << k << false << false << int(Qt::Key_F2) << ctrl << true << empty;
            row("Ctrl+F3, no folders") << k << false << false << int(Qt::Key_F3) << ctrl << true << empty;
            row("Ctrl+Enter, no folders") << k << false << false << int(Qt::Key_Return) << ctrl << true << empty;
            // From here the folder exists but is empty, so the refusal comes from the missing link
            // and not from the missing folder.
            row("Ctrl+F2, no links") << k << true << true << int(Qt::Key_F2) << ctrl << true << empty;
            row("Ctrl+F3, no links") << k << true << true << int(Qt::Key_F3) << ctrl << true << empty;
            row("Ctrl+Enter, no links") << k << true << true << int(Qt::Key_Return) << ctrl << true << empty;
            // The keypad's Enter has a key code other than Return, so it needs its own row. It is
            // sent to the folders list, where the link commands work too.
            row("keypad Ctrl+Enter, no links") << k << true << false << int(Qt::Key_Enter) << ctrl << true << empty;
            // With the messages off the expected text is empty, and the test then requires an
            // empty log.
            row("Ctrl+F1 info off") << k << false << false << int(Qt::Key_F1) << ctrl << false << QString();
            row("F3 info off") << k << false << false << int(Qt::Key_F3) << 0 << false << QString();
            row("Ctrl+Enter info off") << k << true << true << int(Qt::Key_Return) << ctrl << false << QString();
        }
    }
    void emptyViewRefusals()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, withFolder);
        QFETCH(bool, inLinks);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(bool, info);
        QFETCH(QString, text);
        // Set before the key is sent, because the refusal is reported, or kept silent, while the
        // key is handled.
        Settings::current().info = info;
        if (withFolder)
            f.addFolder(kind, "100", "Пустая");
        FolderLinksPage *p = f.showPage(kind);
        QVERIFY(f.key(inLinks ? p->links() : p->folders(), key, Qt::KeyboardModifiers(mods)));
        const auto log = Msg::Seam::log();
        if (!info) {
            QVERIFY(log.isEmpty());
        } else {
            // Exactly one message: a refusal must not be followed by a second one from a later
            // step of the same command.
            QCOMPARE(log.size(), 1);
            QCOMPARE(log[0].title, QString("Ошибочное действие"));
            QCOMPARE(log[0].text, text);
        }
        // Holds with messages on or off: switching them off hides the refusal but must not let the
        // command go on to a dialog or to the platform.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(f.platform().opened.isEmpty());
        QVERIFY(f.platform().started.isEmpty());
    }

    // Each item is run on an empty page, so its refusal text proves that the command was reached
    // without a dialog having to be handled.
    void popUpItemsRunTheirCommands_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("inLinks");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        const QString empty = "Сформированный набор данных пуст!";
        QTest::newRow("rename folder") << Kind::Internet << false << "Редактировать закладку (F2)" << empty;
        QTest::newRow("delete folder") << Kind::Programs << false << "Удалить закладку (F3)" << empty;
        QTest::newRow("add link") << Kind::Internet << false << "Добавить ссылку (Ctrl+F1)"
                                  << "Список закладок пуст! Для создания ссылки необходимо создать закладку которой "
                                     "будет принадлежать создаваемая ссылка. ";
        QTest::newRow("edit link") << Kind::Programs << true << "Изменить ссылку (Ctrl+F2)" << empty;
        QTest::newRow("delete link") << Kind::Internet << true << "Удалить ссылку (Ctrl+F3)" << empty;
        QTest::newRow("open link") << Kind::Internet << true << "Перейти по ссылке (Ctrl+Enter)" << empty;
        QTest::newRow("start program") << Kind::Programs << true << "Открыть документ\\Запустить программу (Ctrl+Enter)"
                                       << empty;
    }
    void popUpItemsRunTheirCommands()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, inLinks);
        QFETCH(QString, item);
        QFETCH(QString, text);
        FolderLinksPage *p = f.showPage(kind);
        // Stays null when no label matches exactly, and the check after the loop stops the test
        // before trigger() is called on it.
        QAction *found = nullptr;
        for (QAction *a : (inLinks ? p->links() : p->folders())->actions())
            if (a->text() == item)
                found = a;
        QVERIFY(found);
        found->trigger();
        QCOMPARE(LinksFixture::texts(), QStringList{text});
    }

    // F1 to F3 belong to the folders list; in the links list they do nothing.
    void folderKeysActInTheFoldersListOnly_data() { kinds(); }
    // Sends the three keys to the links list and expects nothing, then sends F1 to the folders
    // list and expects one dialog. The second half proves that the counter would have noticed a
    // dialog in the first.
    void folderKeysActInTheFoldersListOnly()
    {
        QFETCH(Kind, kind);
        twoFolders(kind);
        FolderLinksPage *p = f.showPage(kind);
        int dialogs = 0;
        // Rejecting the dialog ends its modal loop; without that the key call would not return.
        f.onModal([&](QDialog *d) {
            ++dialogs;
            d->reject();
        });
        for (int k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3})
            QVERIFY(f.linkKey(k));
        // Lets pending events run, so a dialog opened with a delay would be counted before the
        // check.
        QCoreApplication::processEvents();
        QCOMPARE(dialogs, 0);
        QVERIFY(Msg::Seam::log().isEmpty());
        QCOMPARE(LinksFixture::names(folders()), (QStringList{"Дом", "Работа"}));
        QVERIFY(f.folderKey(Qt::Key_F1));
        QCOMPARE(dialogs, 1);
        // The mode can still be read after the dialog was rejected, because the page keeps the
        // dialog object.
        QCOMPARE(p->folderDialog()->mode(), FolderDialog::Add);
    }

    void movingToAnotherFolderShowsItsLinks_data() { kinds(); }
    // Here the arrow keys change the folder, so the links have to follow the current row without a
    // click.
    void movingToAnotherFolderShowsItsLinks()
    {
        QFETCH(Kind, kind);
        twoFolders(kind);
        f.showPage(kind);
        QCOMPARE(LinksFixture::names(folders()), (QStringList{"Дом", "Работа"}));
        QCOMPARE(LinksFixture::names(links()), QStringList{"Погода"});
        // Down goes from row 0, "Дом", to row 1, "Работа".
        QVERIFY(f.folderKey(Qt::Key_Down));
        QCOMPARE(LinksFixture::names(links()), (QStringList{"Вики", "Почта"}));
        QVERIFY(f.folderKey(Qt::Key_Up));
        QCOMPARE(LinksFixture::names(links()), QStringList{"Погода"});
        // Only a click names the folder in the status text.
        QCOMPARE(f.page()->statusText(), QString("Все записи"));
    }

    // Three cases for each kind. With warn off no question is asked, so the false in answerYes has
    // no effect there and the folder is still deleted.
    void deletingAFolderRemovesItsLinksOnly_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("internet, confirmed") << Kind::Internet << true << true;
        QTest::newRow("internet, refused") << Kind::Internet << true << false;
        QTest::newRow("internet, warn off") << Kind::Internet << false << false;
        QTest::newRow("programs, confirmed") << Kind::Programs << true << true;
        QTest::newRow("programs, refused") << Kind::Programs << true << false;
        QTest::newRow("programs, warn off") << Kind::Programs << false << false;
    }
    // Deletes "Работа" or refuses to, and checks both sides: its two links go or stay with it, and
    // the one link of "Дом" is untouched in either case.
    void deletingAFolderRemovesItsLinksOnly()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, warn);
        QFETCH(bool, answerYes);
        Settings::current().warn = warn;
        twoFolders(kind);
        FolderLinksPage *p = f.showPage(kind);
        selectFolder("Работа");
        // Called directly to put the folder's name in the status text; selecting the row alone
        // leaves that text as it was.
        p->folderClicked();
        QCOMPARE(p->statusText(), QString("Записи отобраны по закладке: Работа"));
        // The answer has to be queued before the key, because the question is asked and answered
        // while the key is handled.
        Msg::Seam::clear();
        if (warn)
            Msg::Seam::queue(answerYes ? Msg::Answer::Yes : Msg::Answer::No);
        QVERIFY(f.folderKey(Qt::Key_F3));
        // For warn true and answerYes false this is false; for warn false it is true whatever the
        // answer column says.
        const bool deleted = !warn || answerYes;
        // Builds the messages in the order they appear: question and success when confirmed, the
        // question alone when refused, success alone with warn off.
        QStringList expected;
        if (warn)
            expected << "Вы действительно хотите удалить выбранную закладку и все связанные с нею ссылки?";
        if (deleted)
            expected << "Запись успешно удалена.";
        QCOMPARE(LinksFixture::texts(), expected);
        if (warn)
            QCOMPARE(Msg::Seam::log()[0].title, QString("Подтверждение"));
        // Read from the table, so links left behind by a deleted folder would be found even though
        // no list shows them.
        QCOMPARE(linkCount(kind, "100"), deleted ? 0 : 2);
        QCOMPARE(linkCount(kind, "200"), 1);
        QCOMPARE(LinksFixture::names(folders()), deleted ? QStringList{"Дом"} : (QStringList{"Дом", "Работа"}));
        // After the deletion "Дом" becomes current and its link appears; after a refusal the
        // selection and its links stay.
        QCOMPARE(LinksFixture::names(links()), deleted ? QStringList{"Погода"} : (QStringList{"Вики", "Почта"}));
        // The text naming the folder must not outlive the folder, so it returns to the general
        // one.
        QCOMPARE(p->statusText(), deleted ? QString("Все записи") : QString("Записи отобраны по закладке: Работа"));
    }

    // With no folder left there is no current record to filter by, and the links list has to end
    // up empty instead of showing earlier rows.
    void deletingTheLastFolderLeavesNoLinksShown()
    {
        f.addFolder(Kind::Programs, "100", "Одна");
        f.addLink(Kind::Programs, "100", "Редактор", "/usr/bin/editor");
        f.showPage(Kind::Programs);
        QVERIFY(f.folderKey(Qt::Key_F3));
        QVERIFY(folders().isEmpty());
        QVERIFY(links().isEmpty());
        // Counts without a folder condition, so a link of any identifier left in the table would
        // fail the test.
        QCOMPARE(f.db().scalar("Select Count(*) From FLinks").toInt(), 0);
    }

    void addingAndRenamingAFolder_data() { kinds(); }
    // Adds a folder, first with an empty name and then with a real one, and afterwards renames
    // another. Both times the edited folder has to become current at its sorted place.
    void addingAndRenamingAFolder()
    {
        QFETCH(Kind, kind);
        twoFolders(kind);
        FolderLinksPage *p = f.showPage(kind);
        // Runs while the dialog is open inside the f.folderKey call below, so the checks after
        // that call see the finished result.
        f.onModal([&](QDialog *d) {
            auto *fd = qobject_cast<FolderDialog *>(d);
            // The object name tells the two kinds' dialogs apart, while the window title is the
            // same for both.
            QCOMPARE(d->objectName(), kind == Kind::Internet ? QString("AddFLinks") : QString("AddFFile"));
            QCOMPARE(d->windowTitle(), QString("Добавление записи"));
            QVERIFY(fd->nameEdit()->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), fd->nameEdit());
            fd->applyButton()->click(); // empty: refused, the dialog stays
            QVERIFY(d->isVisible());
            LinksFixture::type(fd->nameEdit(), "Тексты «новые»");
            fd->applyButton()->click();
        });
        QVERIFY(f.folderKey(Qt::Key_F1));
        // One refusal and one success, in that order, show that the first Apply stored nothing.
        QCOMPARE(LinksFixture::texts(),
                 (QStringList{"Все поля формы должны быть заполнены!", "Запись успешно добавлена."}));
        QCOMPARE(LinksFixture::names(folders()), (QStringList{"Дом", "Работа", "Тексты «новые»"}));
        QCOMPARE(folders().field("Name").toString(), QString("Тексты «новые»"));
        // A new folder gets a generated identifier of at least ten characters, unlike the short
        // ones the fixture rows use.
        QVERIFY(folders().field("IDZAk").toString().size() >= 10);
        // The new folder is current and has no links, so the list is empty although three links
        // exist in other folders.
        QVERIFY(links().isEmpty());
        // Saving names the folder in the status text without a click.
        QCOMPARE(p->statusText(), QString("Записи отобраны по закладке: Тексты «новые»"));

        Msg::Seam::clear();
        selectFolder("Работа");
        f.onModal([&](QDialog *d) {
            auto *fd = qobject_cast<FolderDialog *>(d);
            QCOMPARE(d->windowTitle(), QString("Редактирование записи"));
            QCOMPARE(fd->nameEdit()->text(), QString("Работа"));
            // Typing inserts at the cursor, so the old name is removed first.
            fd->nameEdit()->clear();
            LinksFixture::type(fd->nameEdit(), "Архив");
            fd->applyButton()->click();
        });
        QVERIFY(f.folderKey(Qt::Key_F2));
        QCOMPARE(LinksFixture::texts(), QStringList{"Запись успешно изменена."});
        QCOMPARE(p->statusText(), QString("Записи отобраны по закладке: Архив"));
        // "Архив" sorts to row 0 while "Работа" was in row 1; the current record has to follow the
        // folder and not the row number.
        QCOMPARE(LinksFixture::names(folders()), (QStringList{"Архив", "Дом", "Тексты «новые»"}));
        QCOMPARE(folders().field("Name").toString(), QString("Архив"));
        // The folder keeps its links and its identifier.
        QCOMPARE(LinksFixture::names(links()), (QStringList{"Вики", "Почта"}));
        QCOMPARE(folders().field("IDZAk").toString(), QString("100"));
    }

    void cancellingKeepsTheCurrentFolder_data() { kinds(); }
    // Cancels both the add and the rename dialog after something was typed, and expects the
    // current folder, the list, the messages and the status text to be unchanged.
    void cancellingKeepsTheCurrentFolder()
    {
        QFETCH(Kind, kind);
        twoFolders(kind);
        FolderLinksPage *p = f.showPage(kind);
        selectFolder("Работа");
        // F1 starts a new record and F2 edits the current one, so cancelling has to return to
        // "Работа" from both states.
        for (int k : {Qt::Key_F1, Qt::Key_F2}) {
            f.onModal([](QDialog *d) {
                LinksFixture::type(qobject_cast<FolderDialog *>(d)->nameEdit(), "не сохранять");
                qobject_cast<FolderDialog *>(d)->cancelButton()->click();
            });
            QVERIFY(f.folderKey(k));
            QCOMPARE(folders().field("Name").toString(), QString("Работа"));
        }
        QCOMPARE(LinksFixture::names(folders()), (QStringList{"Дом", "Работа"}));
        QVERIFY(Msg::Seam::log().isEmpty());
        QCOMPARE(p->statusText(), QString("Все записи"));
    }

    // With [Setting] auto off the dialog stays open; a second Apply adds a second folder.
    void autoOffKeepsTheDialogOpen()
    {
        Settings::current().autoClose = false;
        // With messages off the two successful additions stay silent, which the empty log at the
        // end confirms.
        Settings::current().info = false;
        f.showPage(Kind::Internet);
        f.onModal([&](QDialog *d) {
            auto *fd = qobject_cast<FolderDialog *>(d);
            LinksFixture::type(fd->nameEdit(), "Новости");
            fd->applyButton()->click();
            // The field keeps its text after the first Apply, so this stores the same name again;
            // equal folder names are allowed.
            fd->applyButton()->click();
            QVERIFY(d->isVisible());
            // The dialog does not close by itself here, so the handler has to end it before the
            // key call can return.
            d->reject();
        });
        QVERIFY(f.folderKey(Qt::Key_F1));
        QCOMPARE(LinksFixture::names(folders()), (QStringList{"Новости", "Новости"}));
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    void linkAddressRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("stored");
        QTest::newRow("bare http://") << "Поиск"
                                      << "http://" << false;
        QTest::newRow("empty address") << "Поиск"
                                       << "" << false;
        QTest::newRow("empty name") << ""
                                    << "http://example.org" << false;
        // This address replaces the whole field, so no scheme is left in front of it and none is
        // added on saving.
        QTest::newRow("no scheme, kept as typed") << "Поиск"
                                                  << "example.org" << true;
        // The blank in the query is kept as well; the stored text is not encoded.
        QTest::newRow("with scheme") << "Поиск"
                                     << "https://example.org/?q=a b" << true;
        QTest::newRow("http:// and a blank") << "Поиск"
                                             << "http:// " << true;
    }
    // Tries to add one link to "Работа" and checks by the table counts whether it was stored, and
    // in which folder.
    void linkAddressRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(bool, stored);
        twoFolders(Kind::Internet);
        f.showPage(Kind::Internet);
        selectFolder("Работа");
        f.onModal([&](QDialog *d) {
            auto *ld = qobject_cast<LinkDialog *>(d);
            QCOMPARE(d->objectName(), QString("AddLinks"));
            QCOMPARE(d->windowTitle(), QString("Добавление записи"));
            QCOMPARE(ld->pathEdit()->text(), QString("http://"));
            QCOMPARE(ld->pathEdit()->cursorPosition(), 7);
            QVERIFY(ld->nameEdit()->text().isEmpty());
            LinksFixture::type(ld->nameEdit(), name);
            ld->pathEdit()->setText(address);
            ld->applyButton()->click();
            // A refused dialog stays open and has to be closed here, or the key call would not
            // return. An accepted one has already closed.
            if (d->isVisible())
                d->reject();
        });
        QVERIFY(f.linkKey(Qt::Key_F1, Qt::ControlModifier));
        QCOMPARE(LinksFixture::texts(),
                 QStringList{stored ? "Запись успешно добавлена." : "Все поля формы должны быть заполнены!"});
        // The folder starts with two links, so a stored one makes three.
        QCOMPARE(linkCount(Kind::Internet, "100"), stored ? 3 : 2);
        QCOMPARE(linkCount(Kind::Internet, "200"), 1);
        if (stored) {
            // The new link is current, in the folder that was current, with its address as typed.
            QCOMPARE(links().field("Name").toString(), name);
            QCOMPARE(links().field("Path").toString(), address);
            QCOMPARE(links().field("IDZak").toString(), QString("100"));
            QVERIFY(links().field("IDKey").toString().size() >= 10);
        }
    }

    void aTypedSchemeReplacesTheGivenOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("stored");
        QTest::newRow("https typed") << "https://example.org" << false << "https://example.org";
        QTest::newRow("https pasted") << "https://example.org/a" << true << "https://example.org/a";
        QTest::newRow("ftp typed") << "ftp://files.example.org" << false << "ftp://files.example.org";
        QTest::newRow("http typed again") << "http://example.org" << false << "http://example.org";
        // Without a scheme of its own the text completes the given one.
        QTest::newRow("no scheme") << "example.org" << false << "http://example.org";
        QTest::newRow("a port is no scheme") << "localhost:8080/" << false << "http://localhost:8080/";
    }
    void aTypedSchemeReplacesTheGivenOne()
    {
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        QFETCH(QString, stored);
        twoFolders(Kind::Internet);
        f.showPage(Kind::Internet);
        selectFolder("Работа");
        f.onModal([&](QDialog *d) {
            auto *ld = qobject_cast<LinkDialog *>(d);
            LinksFixture::type(ld->nameEdit(), "Пример");
            ld->pathEdit()->setFocus();
            // insert brings the whole text in one change, keyClicks one character at a time, so
            // the scheme has to be recognised both at once and while it grows.
            if (paste)
                ld->pathEdit()->insert(typed); // as a paste at the cursor
            else
                QTest::keyClicks(ld->pathEdit(), typed);
            ld->applyButton()->click();
            if (d->isVisible())
                d->reject();
        });
        QVERIFY(f.linkKey(Qt::Key_F1, Qt::ControlModifier));
        QCOMPARE(links().field("Path").toString(), stored);
    }

    void editingAndDeletingALink_data() { kinds(); }
    // Renames the first link of "Работа" and then deletes it, checking that the edit keeps the
    // record's key and the deletion leaves the other folder alone.
    void editingAndDeletingALink()
    {
        QFETCH(Kind, kind);
        twoFolders(kind);
        f.showPage(kind);
        selectFolder("Работа");
        // Links are sorted by name, so "Вики" is current although "Почта" was added first.
        QCOMPARE(links().field("Name").toString(), QString("Вики"));
        const QString key = links().field("IDKey").toString();
        f.onModal([&](QDialog *d) {
            auto *ld = qobject_cast<LinkDialog *>(d);
            QCOMPARE(d->windowTitle(), QString("Редактирование записи"));
            QCOMPARE(ld->nameEdit()->text(), QString("Вики"));
            QCOMPARE(ld->pathEdit()->text(), QString("wiki.example.ru"));
            // Goes to the end without selecting, so the next text is appended to the name instead
            // of replacing it.
            ld->nameEdit()->end(false);
            LinksFixture::type(ld->nameEdit(), " (старая)");
            ld->applyButton()->click();
        });
        QVERIFY(f.linkKey(Qt::Key_F2, Qt::ControlModifier));
        QCOMPARE(LinksFixture::texts(), QStringList{"Запись успешно изменена."});
        QCOMPARE(LinksFixture::names(links()), (QStringList{"Вики (старая)", "Почта"}));
        QCOMPARE(links().field("Name").toString(), QString("Вики (старая)"));
        // The same key shows that the record was changed in place and not deleted and added again.
        QCOMPARE(links().field("IDKey").toString(), key);

        Msg::Seam::clear();
        // No answer is queued here, and the expected messages show that the question then counts
        // as confirmed.
        QVERIFY(f.linkKey(Qt::Key_F3, Qt::ControlModifier));
        QCOMPARE(LinksFixture::texts(),
                 (QStringList{"Вы действительно хотите удалить выбранную запись?", "Запись успешно удалена."}));
        QCOMPARE(LinksFixture::names(links()), QStringList{"Почта"});
        // The other folder's link is counted in the table, since the list cannot show it now.
        QCOMPARE(linkCount(kind, "200"), 1);
    }

    void openingAnInternetLink_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no scheme") << "example.org"
                                   << "http://example.org";
        QTest::newRow("https") << "https://example.org/a?b=1"
                               << "https://example.org/a?b=1";
    }
    void openingAnInternetLink()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        f.addFolder(Kind::Internet, "100", "Сайты");
        f.addLink(Kind::Internet, "100", "Сайт", address);
        FolderLinksPage *p = f.showPage(Kind::Internet);
        // Sent to the folders list: the link command works from there on the current link.
        QVERIFY(f.folderKey(Qt::Key_Return, Qt::ControlModifier));
        QCOMPARE(f.platform().opened, QList<QUrl>{QUrl(opened)});
        // A double click on the link opens it again.
        LinksFixture::doubleClick(p->links(), 0);
        QCOMPARE(f.platform().opened, (QList<QUrl>{QUrl(opened), QUrl(opened)}));
        // An Internet link goes to the platform as an address and starts no program.
        QVERIFY(f.platform().started.isEmpty());
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    // Runs three links in turn: an executable is started, a document is opened, and a file that
    // does not exist is reported.
    void startingProgramsAndDocuments()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The names hold blanks, Cyrillic letters and an upper-case extension, which have to reach
        // the platform unchanged.
        const QString program = dir.path() + "/Мой редактор.sh", document = dir.path() + "/Отчёт.PDF";
        for (const QString &path : {program, document}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
        }
        // The execute permission makes this file a program; the document is created without it and
        // is opened instead.
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // This file is not created, so its link points to nothing.
        const QString gone = dir.path() + "/удалённый.odt";
        f.addFolder(Kind::Programs, "100", "Работа");
        // The leading digits fix the sorted order, so rows 0, 1 and 2 are program, document and
        // missing file.
        f.addLink(Kind::Programs, "100", "1 Редактор", program);
        f.addLink(Kind::Programs, "100", "2 Отчёт", document);
        f.addLink(Kind::Programs, "100", "3 Удалённый", gone);
        FolderLinksPage *p = f.showPage(Kind::Programs);
        auto *model = p->links()->model();
        // Reads the text colour of the visible column. An invalid value means that the model sets
        // none and the list uses its own.
        auto foreground = [&](int row) { return model->data(model->index(row, 1), Qt::ForegroundRole); };
        QVERIFY(!foreground(0).isValid());
        QVERIFY(!foreground(1).isValid());
        // The missing file is drawn in the colour of disabled text, and its tooltip gives the
        // reason.
        QCOMPARE(foreground(2).value<QBrush>().color(), p->palette().color(QPalette::Disabled, QPalette::Text));
        QVERIFY(model->data(model->index(2, 1), Qt::ToolTipRole).toString().contains("Файл не найден"));

        QVERIFY(f.linkKey(Qt::Key_Return, Qt::ControlModifier));
        QCOMPARE(f.platform().started, QStringList{program});
        // The program starts in the folder it lies in.
        QCOMPARE(f.platform().startedIn, QStringList{dir.path()});
        QVERIFY(f.platform().opened.isEmpty());
        QVERIFY(f.linkKey(Qt::Key_Down));
        QVERIFY(f.linkKey(Qt::Key_Return, Qt::ControlModifier));
        QCOMPARE(f.platform().opened, QList<QUrl>{QUrl::fromLocalFile(document)});
        QVERIFY(Msg::Seam::log().isEmpty());
        QVERIFY(f.linkKey(Qt::Key_Down));
        QVERIFY(f.linkKey(Qt::Key_Return, Qt::ControlModifier));
        // Both counts are unchanged after the third attempt, so the missing file reached neither
        // way of running it.
        QCOMPARE(f.platform().started.size(), 1);
        QCOMPARE(f.platform().opened.size(), 1);
        QCOMPARE(LinksFixture::texts(), QStringList{StartRule::missingText(gone)});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QVERIFY(StartRule::missingText(gone).contains(gone));
        // The link stays: the file may come back.
        QCOMPARE(links().rowCount(), 3);
    }

    // For programs the path comes from a file dialog. The test refuses an incomplete link, cancels
    // the choice once, picks a file, and then changes the suggested name.
    void choosingAFile()
    {
        f.addFolder(Kind::Programs, "100", "Документы");
        FolderLinksPage *p = f.showPage(Kind::Programs);
        // The page owns the link dialog before it is shown, so the handler below can use this
        // pointer for the members that AddFile adds.
        auto *dialog = qobject_cast<AddFile *>(p->linkDialog());
        QVERIFY(dialog);
        // The field cannot be typed into, so the button is the way for the user to fill it.
        QVERIFY(dialog->pathEdit()->isReadOnly());
        QCOMPARE(dialog->chooseButton()->text(), QString("..."));
        QCOMPARE(dialog->chooseButton()->toolTip(), QString("выбор файла"));
        // Blanks, quotes and Cyrillic letters have to survive in the stored path.
        const QString picked = "/home/user/Документы/План \"2026\".odt";
        f.onModal([&](QDialog *d) {
            QCOMPARE(d->windowTitle(), QString("Добавление записи"));
            QVERIFY(dialog->pathEdit()->text().isEmpty());
            // Nothing can be stored before a file is picked.
            LinksFixture::type(dialog->nameEdit(), "План");
            dialog->applyButton()->click();
            QVERIFY(d->isVisible());
            FileDialog::Seam::queue(""); // cancelled: nothing changes
            dialog->chooseButton()->click();
            QVERIFY(dialog->pathEdit()->text().isEmpty());
            QCOMPARE(dialog->nameEdit()->text(), QString("План"));
            // The result is queued before the click, because the file dialog returns it at once.
            FileDialog::Seam::queue(picked);
            dialog->chooseButton()->click();
            QCOMPARE(dialog->pathEdit()->text(), picked);
            // Picking a file replaces the name already typed, "План", with the file name.
            QCOMPARE(dialog->nameEdit()->text(), QString("План \"2026\".odt"));
            // The suggested name can be changed, and the path picked before stays.
            dialog->nameEdit()->setText("План на год");
            dialog->applyButton()->click();
        });
        QVERIFY(f.linkKey(Qt::Key_F1, Qt::ControlModifier));
        // Two dialogs, the cancelled one and the one that returned a file; the refused Apply
        // opened none.
        QCOMPARE(FileDialog::Seam::shownCount(), 2);
        QCOMPARE(LinksFixture::texts(),
                 (QStringList{"Все поля формы должны быть заполнены!", "Запись успешно добавлена."}));
        QCOMPARE(LinksFixture::names(links()), QStringList{"План на год"});
        QCOMPARE(links().field("Path").toString(), picked);
        QCOMPARE(links().field("IDZak").toString(), QString("100"));
    }

    void doubleClickOnAFolderRenamesIt_data() { kinds(); }
    // Double-clicks the folder that is not current, so the dialog shows its name only if the click
    // moved the current record first.
    void doubleClickOnAFolderRenamesIt()
    {
        QFETCH(Kind, kind);
        twoFolders(kind);
        FolderLinksPage *p = f.showPage(kind);
        // Copied out of the handler, so the comparisons run in the test itself after the dialog
        // has closed.
        QString title, name;
        f.onModal([&](QDialog *d) {
            title = d->windowTitle();
            name = qobject_cast<FolderDialog *>(d)->nameEdit()->text();
            d->reject();
        });
        // Row 1 is "Работа"; row 0, "Дом", is current until then.
        LinksFixture::doubleClick(p->folders(), 1);
        QCOMPARE(title, QString("Редактирование записи"));
        QCOMPARE(name, QString("Работа"));
        QCOMPARE(folders().field("Name").toString(), QString("Работа"));
    }

    void clickingAFolderNamesIt_data() { kinds(); }
    // Uses a real mouse click, unlike the deletion test, which calls folderClicked directly.
    void clickingAFolderNamesIt()
    {
        QFETCH(Kind, kind);
        twoFolders(kind);
        FolderLinksPage *p = f.showPage(kind);
        // Created after the page is shown, so signals from building the page are not counted.
        QSignalSpy shown(p, &Page::statusTextChanged);
        // Column 0 is hidden and has no area to click, so the cell is taken from column 1.
        const QRect cell = p->folders()->visualRect(p->folders()->model()->index(1, 1));
        // The viewport gets the click, because visualRect gives its coordinates relative to it.
        QTest::mouseClick(p->folders()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(p->statusText(), QString("Записи отобраны по закладке: Работа"));
        // One click must announce the text once, even though it both moves the current row and
        // names the folder.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(LinksFixture::names(links()), (QStringList{"Вики", "Почта"}));
    }

    void foldersAndLinksInRussianOrder_data() { kinds(); }
    // Checks the sorting of both lists with one set of names entered in mixed order.
    void foldersAndLinksInRussianOrder()
    {
        QFETCH(Kind, kind);
        const QStringList names{"Smith", "ежов", "Ёлка", "Яковлев", "абрамов", "Елка", "Ёжиков", "Жуков", "Елизаров"};
        // Letter case is ignored, Ё sorts together with Е, and Cyrillic comes before Latin. So
        // "Ёжиков" precedes "ежов" because и comes before о, and "Елка" precedes "Ёлка" where
        // nothing else differs.
        const QStringList expected{"абрамов", "Ёжиков", "ежов",    "Елизаров", "Елка",
                                   "Ёлка",    "Жуков",  "Яковлев", "Smith"};
        for (int i = 0; i < names.size(); ++i) {
            f.addFolder(kind, QString::number(100 + i), names[i]);
            // All nine links go to identifier "100", which belongs to the first name, "Smith".
            f.addLink(kind, "100", names[i], "https://example.ru/" + QString::number(i));
        }
        f.showPage(kind);
        QCOMPARE(LinksFixture::names(folders()), expected);
        // "Smith" is last in the list, so it has to be selected before its links appear.
        selectFolder("Smith");
        QCOMPARE(LinksFixture::names(links()), expected);
    }
};

// Creates a QApplication, which the widgets need, and runs the slots. The moc file is included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestLinksPage)
#include "tst_linkspage.moc"
