/*
 * Works the link dialog of the vault page as a user would, then checks what was stored and what
 * following the link does. F8 opens the dialog on the current entry; clicks choose the kind of
 * link, pick an item and apply or cancel; Ctrl+Enter follows the stored link. Because the dialog
 * is modal, a test hands its steps over as a function before pressing the key. Outcomes are read
 * from the entry's Type, NameLink and Path, from the message log and from what the fake platform
 * recorded. Tests add entries by SQL, so they reopen the dataset and show the page before F8.
 */
#include "passwords/relationship.h"

#include "tst_vaultfixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

// Links of vault entries to internet links and programs, and following them.
class TestVaultLinks : public QObject
{
    Q_OBJECT
    VaultFixture f;
    // One folder for the whole run. initTestCase() fills the two paths, and addItems() then stores
    // them as link targets for each test.
    QTemporaryDir m_dir;
    QString m_document, m_program;
    using C = Relationship::Choice;

    // The page hands out the same dialog each time, so what was typed or picked in it can carry
    // over to the next opening. Several tests below depend on that.
    Relationship *dialog() { return f.page()->relationshipDialog(); }
    // The dataset behind each pick list. It is open only while its list is on screen, which the
    // tests use as a sign that a list was really closed.
    Dataset &list(C c) { return f.db()[c == C::Web ? "SvzI" : "SvzP"]; }
    // Items in two folders of each kind; the pick lists show them all, by name.
    void addItems()
    {
        f.addItem("ILinks", "Яндекс почта", "https://mail.example.ru", "11");
        f.addItem("ILinks", "Банк онлайн", "bank.example.ru/login", "12");
        f.addItem("FLinks", "Отчёт", m_document, "21");
        f.addItem("FLinks", "Калькулятор", m_program, "22");
    }
    // F8 on the current entry; `act` runs inside the open dialog.
    [[nodiscard]] bool inDialog(std::function<void(Relationship *)> act)
    {
        // The function is registered first because the key press doesn't return until the modal
        // dialog has closed. For the same reason `act` must end by closing the dialog.
        f.onModal([act](QDialog *d) { act(qobject_cast<Relationship *>(d)); });
        return f.key(Qt::Key_F8);
    }
    // "..." beside the chosen box, then a double click on the named item.
    bool pickByDoubleClick(Relationship *r, C c, const QString &name)
    {
        // True only if the whole way worked: the button showed the panel and opened its dataset,
        // the item was found, and the double click closed both again. The row is looked up by name
        // because the list is sorted, not in the order of addItems().
        r->pickButton(c)->click();
        if (!r->pickPanel(c)->isVisible() || !list(c).isOpen())
            return false;
        int row = -1;
        for (int i = 0; i < list(c).rowCount(); ++i)
            if (list(c).value(i, "Name").toString() == name)
                row = i;
        if (row < 0)
            return false;
        f.doubleClick(r->pickGrid(c), row, 0);
        return !r->pickPanel(c)->isVisible() && !list(c).isOpen();
    }
    [[nodiscard]] bool follow() { return f.key(Qt::Key_Return, Qt::ControlModifier); }

private slots:
    void initTestCase()
    {
        // The document's name has spaces and Cyrillic in it, so following the link also tests how
        // a path is turned into a file URL.
        m_document = m_dir.filePath("отчёт за год.odt");
        m_program = m_dir.filePath("calc");
        for (const QString &p : {m_document, m_program}) {
            QFile file(p);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
        }
        // Both files have the same contents. What makes "calc" a program is the execute permission
        // set here, which the document doesn't get.
        QFile(m_program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void init()
    {
        f.start();
        addItems();
    }
    void cleanup() { f.stop(); }

    void linkThenFollow_data()
    {
        // The choice travels as an int, so the enum needn't be registered as a metatype for the
        // data table.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("opened"); // empty when a program is started
        QTest::newRow("internet link") << int(C::Web) << "Банк онлайн"
                                       << "web"
                                       << "http://bank.example.ru/login";
        QTest::newRow("document") << int(C::Program) << "Отчёт"
                                  << "prog"
                                  << "document";
        QTest::newRow("program") << int(C::Program) << "Калькулятор"
                                 << "prog"
                                 << "";
    }
    void linkThenFollow()
    {
        QFETCH(int, choice);
        QFETCH(QString, item);
        QFETCH(QString, type);
        QFETCH(QString, opened);
        const C c = C(choice);
        const qint64 id = f.addEntry("Вход", "ivan", "pw");
        f.pass().reopen();
        f.showPage();
        // A failed check inside the lambda returns from the lambda alone, so the result of the
        // pick is carried out and checked in the test itself.
        bool picked = false;
        QVERIFY(inDialog([&](Relationship *r) {
            r->radio(c)->click();
            picked = pickByDoubleClick(r, c, item);
            QCOMPARE((c == C::Web ? r->webName() : r->progName())->text(), item);
            r->applyButton()->click();
        }));
        QVERIFY(picked);
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(f.texts(), QStringList{"Запись успешно изменена."});
        QCOMPARE(f.column(id, "Type").toString(), type);
        QCOMPARE(f.cell(f.pass().rowOfKey(id), PasswordsPage::Link), item);
        // Drops the message about the saved entry, so that the log checked next holds only what
        // following the link produced.
        Msg::Seam::clear();
        QVERIFY(follow());
        QVERIFY(Msg::Seam::log().isEmpty());
        // A program goes to the platform's `started` list by its path, while a document or an
        // address goes to `opened` as a URL. For "document" the expected URL is built from the
        // file made in initTestCase().
        if (opened.isEmpty()) {
            QCOMPARE(f.platform().started, QStringList{m_program});
        } else {
            const QUrl url = opened == "document" ? QUrl::fromLocalFile(m_document) : QUrl(opened);
            QCOMPARE(f.platform().opened, QList<QUrl>{url});
            QVERIFY(f.platform().started.isEmpty());
        }
    }

    void removeLink()
    {
        const qint64 id = f.addEntry("Вход", "ivan", "pw", "web", "Банк онлайн", "bank.example.ru/login");
        f.pass().reopen();
        f.showPage();
        QVERIFY(inDialog([&](Relationship *r) {
            QVERIFY(r->radio(C::Web)->isChecked());
            r->radio(C::Remove)->click();
            // With removal chosen there is nothing to name or pick, so both boxes and both buttons
            // are disabled.
            QVERIFY(!r->webName()->isEnabled() && !r->progName()->isEnabled());
            QVERIFY(!r->pickButton(C::Web)->isEnabled() && !r->pickButton(C::Program)->isEnabled());
            r->applyButton()->click();
        }));
        QCOMPARE(f.column(id, "NameLink").toString(), QString("Отсутствует"));
        QCOMPARE(f.column(id, "Type").toString(), QString("none"));
        // Removing a link writes the word "none" into Path as well, whereas an entry that never
        // had a link, added by addEntry(), has an empty one.
        QCOMPARE(f.column(id, "Path").toString(), QString("none"));
        Msg::Seam::clear();
        QVERIFY(follow());
        QCOMPARE(f.texts(), QStringList{"Данная запись не содержит связи."});
        QVERIFY(f.platform().opened.isEmpty());
    }

    void linkSurvivesChangesOfTheItem_data()
    {
        QTest::addColumn<bool>("deleteItem");
        QTest::newRow("item renamed and moved") << false;
        QTest::newRow("item deleted") << true;
    }
    void linkSurvivesChangesOfTheItem()
    {
        QFETCH(bool, deleteItem);
        const qint64 id = f.addEntry("Почта", "ivan", "pw");
        f.pass().reopen();
        f.showPage();
        QVERIFY(inDialog([&](Relationship *r) {
            QVERIFY(pickByDoubleClick(r, C::Web, "Яндекс почта"));
            r->applyButton()->click();
        }));
        // An entry keeps its own copy of the link's name and path, not a reference to the item.
        // Renaming, moving or deleting the item therefore leaves the entry as it was, and
        // following it opens the old address.
        if (deleteItem)
            f.db().exec("Delete From ILinks Where Name = ?", {QStringLiteral("Яндекс почта")});
        else
            f.db().exec("Update ILinks Set Name = ?, Path = ? Where Name = ?",
                        {QStringLiteral("Почта (старая)"), QStringLiteral("https://new.example.ru"),
                         QStringLiteral("Яндекс почта")});
        f.pass().reopen();
        QCOMPARE(f.column(id, "NameLink").toString(), QString("Яндекс почта"));
        QCOMPARE(f.column(id, "Path").toString(), QString("https://mail.example.ru"));
        QVERIFY(follow());
        QCOMPARE(f.platform().opened, QList<QUrl>{QUrl("https://mail.example.ru")});
    }

    void cancelAfterAPickWritesNothing_data()
    {
        QTest::addColumn<int>("how"); // 0 "Отменить", 1 Escape, 2 closed
        QTest::newRow("Отменить") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("closed") << 2;
    }
    void cancelAfterAPickWritesNothing()
    {
        QFETCH(int, how);
        const qint64 id = f.addEntry("Почта", "ivan", "pw");
        f.pass().reopen();
        f.showPage();
        QVERIFY(inDialog([&](Relationship *r) {
            QVERIFY(pickByDoubleClick(r, C::Web, "Банк онлайн"));
            r->pickButton(C::Web)->click(); // a pick list open while the dialog closes
            if (how == 0) {
                r->cancelButton()->click();
            } else if (how == 1) {
                // Escape goes to the grid of the open pick list, yet it must close the whole
                // dialog and not just the list.
                QTest::keyClick(r->pickGrid(C::Web), Qt::Key_Escape);
            } else {
                r->close();
            }
        }));
        QVERIFY(!dialog()->isVisible());
        // Closing the dialog in each of the three ways must also close the dataset of a list left
        // open.
        QVERIFY(!list(C::Web).isOpen() && !list(C::Program).isOpen());
        // The pick had already filled the dialog, but only "Применить" may write to the entry, so
        // its values are still those of addEntry().
        QCOMPARE(f.column(id, "Type").toString(), QString("none"));
        QCOMPARE(f.column(id, "NameLink").toString(), QString("Отсутствует"));
        QCOMPARE(f.column(id, "Path").toString(), QString(""));
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    void openingFollowsTheEntry_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("prog");
        // An entry without a link starts on the internet kind with both boxes empty, even though
        // its NameLink holds "Связь" here.
        QTest::newRow("none") << "none" << int(C::Web) << ""
                              << "";
        QTest::newRow("web") << "web" << int(C::Web) << "Связь"
                             << "";
        QTest::newRow("prog") << "prog" << int(C::Program) << ""
                              << "Связь";
        // A type the dialog doesn't know changes nothing in it: the choice and both texts stay as
        // they were before it opened.
        QTest::newRow("other: as left") << "other" << int(C::Remove) << "оставлено"
                                        << "оставлено";
    }
    void openingFollowsTheEntry()
    {
        QFETCH(QString, type);
        QFETCH(int, checked);
        QFETCH(QString, web);
        QFETCH(QString, prog);
        f.addEntry("Почта", "ivan", "pw", type, "Связь", "somewhere");
        f.pass().reopen();
        f.showPage();
        // The dialog is given leftovers before it opens. A row that expects empty boxes thus
        // proves that they were cleared, and the last row proves that they were left alone.
        dialog()->choose(C::Remove);
        dialog()->webName()->setText("оставлено");
        dialog()->progName()->setText("оставлено");
        QVERIFY(inDialog([&](Relationship *r) {
            QVERIFY(r->radio(C(checked))->isChecked());
            QCOMPARE(r->webName()->text(), web);
            QCOMPARE(r->progName()->text(), prog);
            // Only the box and button of the chosen kind are enabled; with removal chosen, as in
            // the last row, neither pair is.
            QCOMPARE(r->webName()->isEnabled(), checked == C::Web);
            QCOMPARE(r->pickButton(C::Web)->isEnabled(), checked == C::Web);
            QCOMPARE(r->progName()->isEnabled(), checked == C::Program);
            QCOMPARE(r->pickButton(C::Program)->isEnabled(), checked == C::Program);
            QVERIFY(!r->pickPanel(C::Web)->isVisible() && !r->pickPanel(C::Program)->isVisible());
            QCOMPARE(r->windowTitle(), QString("Связь"));
            r->reject();
        }));
    }

    void pickListsShowEveryFolderByName()
    {
        f.addEntry("Почта", "ivan", "pw");
        f.pass().reopen();
        f.showPage();
        QStringList web, prog;
        QVERIFY(inDialog([&](Relationship *r) {
            QVERIFY(!list(C::Web).isOpen() && !list(C::Program).isOpen());
            r->pickButton(C::Web)->click();
            for (int i = 0; i < list(C::Web).rowCount(); ++i)
                web << list(C::Web).value(i, "Name").toString();
            QCOMPARE(r->pickGrid(C::Web)->model()->headerData(0, Qt::Horizontal).toString(),
                     QString(" Наименование ссылки"));
            r->radio(C::Program)->click();
            r->pickButton(C::Program)->click();
            // Opening one list closes the other, so at most one of the two datasets is open here.
            QVERIFY(!list(C::Web).isOpen());
            for (int i = 0; i < list(C::Program).rowCount(); ++i)
                prog << list(C::Program).value(i, "Name").toString();
            r->reject();
        }));
        // Sorted by name across folders: "Яндекс почта" was added first, in folder 11, but comes
        // after "Банк онлайн" from folder 12.
        QCOMPARE(web, (QStringList{"Банк онлайн", "Яндекс почта"}));
        QCOMPARE(prog, (QStringList{"Калькулятор", "Отчёт"}));
        QVERIFY(!list(C::Web).isOpen() && !list(C::Program).isOpen());
    }

    void applyRefusesALinkWithoutNameOrTarget_data()
    {
        QTest::addColumn<QString>("step"); // what the user does before "Применить"
        QTest::addColumn<bool>("info");
        QTest::newRow("web name emptied after a pick") << "pick, clear" << true;
        // The one row with `info` off: the refusal must be shown whatever that setting says.
        QTest::newRow("program name empty") << "program" << false;
        // A name alone isn't enough. No item has been picked since the page was created, so there
        // is no target to store with it.
        QTest::newRow("typed name, nothing ever picked") << "type" << true;
        QTest::newRow("empty pick list") << "empty list" << true;
    }
    void applyRefusesALinkWithoutNameOrTarget()
    {
        QFETCH(QString, step);
        QFETCH(bool, info);
        Settings::current().info = info;
        if (step == "empty list")
            f.db().exec("Delete From ILinks");
        const qint64 id = f.addEntry("Почта", "ivan", "pw");
        f.pass().reopen();
        f.showPage();
        bool stayedOpen = false;
        QVERIFY(inDialog([&](Relationship *r) {
            if (step == "pick, clear") {
                QVERIFY(pickByDoubleClick(r, C::Web, "Банк онлайн"));
                r->webName()->clear();
            } else if (step == "program") {
                r->radio(C::Program)->click();
            } else if (step == "type") {
                r->webName()->setText("Набрано вручную");
            } else {
                r->pickButton(C::Web)->click();
                // The list has no rows, so the click lands on bare grid and pickByDoubleClick()
                // can't be used. The list still closes, but the name stays empty, and applying is
                // then refused.
                QTest::mouseDClick(r->pickGrid(C::Web)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
                QVERIFY(!r->pickPanel(C::Web)->isVisible());
                QCOMPARE(r->webName()->text(), QString());
            }
            r->applyButton()->click();
            // Noted before reject(), which closes the dialog in either case.
            stayedOpen = r->isVisible();
            r->reject();
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(f.texts(), QStringList{"Все поля формы должны быть заполнены!"});
        QCOMPARE(f.column(id, "Type").toString(), QString("none"));
    }

    void lastPickIsKeptForTheRun()
    {
        const qint64 first = f.addEntry("Банк", "client", "pw");
        const qint64 second = f.addEntry("Банк, второй вход", "client2", "pw");
        f.pass().reopen();
        f.showPage();
        f.pass().setCurrent(f.pass().rowOfKey(first));
        // The first entry is linked only to leave a last pick behind. The dialog keeps that pick
        // after closing, and the second entry, which has no link of its own, takes its path from
        // it when a name is typed without picking.
        QVERIFY(inDialog([&](Relationship *r) {
            QVERIFY(pickByDoubleClick(r, C::Web, "Банк онлайн"));
            r->applyButton()->click();
        }));
        f.pass().setCurrent(f.pass().rowOfKey(second));
        QVERIFY(inDialog([&](Relationship *r) {
            QCOMPARE(r->webName()->text(), QString()); // an unlinked entry starts empty
            QCOMPARE(r->lastPick().path, QString("bank.example.ru/login"));
            r->webName()->setText("Тот же банк");
            r->applyButton()->click();
        }));
        QCOMPARE(f.column(second, "NameLink").toString(), QString("Тот же банк"));
        QCOMPARE(f.column(second, "Type").toString(), QString("web"));
        QCOMPARE(f.column(second, "Path").toString(), QString("bank.example.ru/login"));
    }

    void renamingALinkKeepsItsOwnTarget()
    {
        const qint64 linked = f.addEntry("Почта", "ivan", "pw", "web", "Почта", "https://mail.example.ru");
        const qint64 other = f.addEntry("Банк", "client", "pw");
        f.pass().reopen();
        f.showPage();
        f.pass().setCurrent(f.pass().rowOfKey(other));
        // Leaves "bank.example.ru/login" as the last pick, so that a wrong target would show up
        // below.
        QVERIFY(inDialog([&](Relationship *r) {
            QVERIFY(pickByDoubleClick(r, C::Web, "Банк онлайн"));
            r->applyButton()->click();
        }));
        f.pass().setCurrent(f.pass().rowOfKey(linked));
        QVERIFY(inDialog([&](Relationship *r) {
            QCOMPARE(r->webName()->text(), QString("Почта"));
            // Only the name changes. Unlike the unlinked entry in the test above, this one has its
            // own path, which must win over the last pick.
            r->webName()->setText("Личная почта");
            r->applyButton()->click();
        }));
        QCOMPARE(f.column(linked, "NameLink").toString(), QString("Личная почта"));
        QCOMPARE(f.column(linked, "Path").toString(), QString("https://mail.example.ru"));
    }

    void pickFromTheOtherListStoresTheChosenKind()
    {
        const qint64 id = f.addEntry("Почта", "ivan", "pw");
        f.pass().reopen();
        f.showPage();
        QVERIFY(inDialog([&](Relationship *r) {
            // The last pick is remembered with its kind. A picked document can't serve as the
            // target of an internet link, so applying "Сайт" is refused; back on the program kind
            // the same pick is still valid and is stored.
            r->radio(C::Program)->click();
            QVERIFY(pickByDoubleClick(r, C::Program, "Отчёт"));
            r->radio(C::Web)->click();
            r->webName()->setText("Сайт");
            r->applyButton()->click();
            QVERIFY(r->isVisible()); // nothing of the internet kind to point to
            r->radio(C::Program)->click();
            r->applyButton()->click();
        }));
        QCOMPARE(f.column(id, "Type").toString(), QString("prog"));
        QCOMPARE(f.column(id, "NameLink").toString(), QString("Отчёт"));
        QCOMPARE(f.column(id, "Path").toString(), m_document);
    }

    void enterInAPickListPicksToo()
    {
        const qint64 id = f.addEntry("Почта", "ivan", "pw");
        f.pass().reopen();
        f.showPage();
        QVERIFY(inDialog([&](Relationship *r) {
            r->pickButton(C::Web)->click();
            // Row 1 of the sorted list is "Яндекс почта". Choosing it rather than row 0 shows that
            // Enter takes the current row and not simply the first.
            list(C::Web).setCurrent(1);
            QTest::keyClick(r->pickGrid(C::Web), Qt::Key_Return);
            QVERIFY(!r->pickPanel(C::Web)->isVisible());
            r->applyButton()->click();
        }));
        QCOMPARE(f.column(id, "NameLink").toString(), QString("Яндекс почта"));
        QCOMPARE(f.column(id, "Path").toString(), QString("https://mail.example.ru"));
    }
};

// As the class is declared in this .cpp file, its moc output is included after it; without that
// the Q_OBJECT members would have no definitions.
QTEST_MAIN(TestVaultLinks)
#include "tst_vaultlinks.moc"
