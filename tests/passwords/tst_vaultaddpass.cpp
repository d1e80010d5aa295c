/*
 * Drives the vault entry editor through the page, with F1 to add and F2 to edit, and then checks
 * the stored columns, the logged messages and the widgets. A test that opens the dialog first
 * gives f.onModal a handler and only then presses the key, because the locals the handler fills
 * are read right after that call. The handler must also end the dialog, by rejecting, cancelling,
 * closing or an apply that closes it. Tests that seed entries with addEntry call reopen before
 * showPage. The generator's pool and draws are also called directly, without a dialog.
 */
#include "passwords/addpass.h"
#include "passwords/generator.h"

#include "tst_vaultfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

// The vault entry editor and its password generator.
class TestVaultAddPass : public QObject
{
    Q_OBJECT
    VaultFixture f;

    // Reaches the editor outside a modal run: openingFollowsModeAndSettings dirties its widgets
    // before the key press and reads the length list after it has closed.
    AddPass *dialog() { return f.page()->addPassDialog(); }
    // Replaces the text of all three boxes, so an empty argument clears a box that an edit had
    // loaded.
    static void fill(AddPass *d, const QString &name, const QString &login, const QString &password)
    {
        d->nameBox()->setText(name);
        d->loginBox()->setText(login);
        d->passBox()->setText(password);
    }
    static void setGenerator(AddPass *d, bool small, bool capitals, bool digits, const QString &length)
    {
        d->smallBox()->setChecked(small);
        d->capitalBox()->setChecked(capitals);
        d->digitBox()->setChecked(digits);
        // setEditText works on an editable combo box and accepts text that is not in its list,
        // which is how "37", "-5" and "abc" get in as if typed.
        d->lengthBox()->setEditText(length);
    }

private slots:
    // QtTest runs init and cleanup around each data row, not once per function. The entry counts
    // compared below rely on start leaving no entries behind.
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void poolInKeyboardOrder_data()
    {
        QTest::addColumn<bool>("small");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<QString>("pool");
        const QString s = "qwertyuiopasdfghjklzxcvbnm", c = "QWERTYUIOPASDFGHJKLZXCVBNM", d = "0123456789";
        // With nothing ticked the pool is empty. QCOMPARE treats a null QString and an empty one
        // as equal, so either passes.
        QTest::newRow("none") << false << false << false << QString();
        QTest::newRow("small") << true << false << false << s;
        QTest::newRow("capitals") << false << true << false << c;
        QTest::newRow("digits") << false << false << true << d;
        // Ticked groups are joined in the fixed order small, capitals, digits. Here that gives 26
        // + 10 = 36 characters, and the comparison is exact, so a changed order fails too.
        QTest::newRow("small and digits") << true << false << true << s + d;
        QTest::newRow("all") << true << true << true << s + c + d;
    }
    void poolInKeyboardOrder()
    {
        QFETCH(bool, small);
        QFETCH(bool, capitals);
        QFETCH(bool, digits);
        QFETCH(QString, pool);
        QCOMPARE(PasswordGenerator::pool(small, capitals, digits), pool);
    }

    void drawsCoverThePoolAndNothingElse_data()
    {
        QTest::addColumn<QString>("pool");
        QTest::newRow("digits") << PasswordGenerator::pool(false, false, true);
        QTest::newRow("small and digits") << PasswordGenerator::pool(true, false, true);
        QTest::newRow("all") << PasswordGenerator::pool(true, true, true);
        // The smallest pool: 200 draws must give 200 times "x". The check for two differing
        // results is skipped for it, since they would have to be equal.
        QTest::newRow("one character") << QString("x");
    }
    void drawsCoverThePoolAndNothingElse()
    {
        QFETCH(QString, pool);
        QHash<QChar, int> seen;
        // Scaling with the pool keeps the expected count per character at 200: 10 digits take 2000
        // draws, the full pool of 62 takes 12400.
        const int draws = 200 * int(pool.size());
        const QString all = PasswordGenerator::generate(pool, draws);
        QCOMPARE(all.size(), draws);
        for (QChar ch : all)
            ++seen[ch];
        // As many distinct characters as the pool has, together with the loop below finding each
        // pool character, leaves no room for a character from outside. This needs a pool without
        // duplicates.
        QCOMPARE(seen.size(), pool.size());
        // The spread of a count is about 14 (the root of 200), so 80 lies over 8 spreads below the
        // mean and 360 over 11 above it. A character never drawn reads as 0 and fails.
        for (QChar ch : pool) {
            // 200 expected per character; a fair draw never falls this far (p < 1e-20).
            QVERIFY2(seen.value(ch) > 80 && seen.value(ch) < 360,
                     qPrintable(QString(ch) + ": " + QString::number(seen.value(ch))));
        }
        // Independent draws: two long results are not the same.
        if (pool.size() > 1)
            QVERIFY(PasswordGenerator::generate(pool, 40) != PasswordGenerator::generate(pool, 40));
    }

    void openingFollowsModeAndSettings_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        // Adding must open with an empty name, while editing must show the name of the entry
        // seeded in the test.
        QTest::newRow("add") << int(AddPass::Add) << "Добавление записи"
                             << "";
        QTest::newRow("edit") << int(AddPass::Edit) << "Редактирование записи"
                              << "Почта";
    }
    void openingFollowsModeAndSettings()
    {
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, name);
        AppSettings &s = Settings::current();
        // These values are the reverse of what setGenerator puts into the widgets below, and 15
        // differs from "7". A box or length left over from before therefore can't pass for one
        // loaded from the settings.
        s.add_p = false;
        s.add_z = true;
        s.add_d = false;
        s.lenpass = 15;
        f.addEntry("Почта", "ivan", "секрет-1");
        f.pass().reopen();
        f.showPage();
        // What the last opening left behind is reset.
        setGenerator(dialog(), true, false, true, "7");
        fill(dialog(), "старое", "старый", "старый пароль");
        QString shownTitle, login, password, length;
        // The flags start opposite to the expected result, so the check after the key press also
        // fails if the handler never ran.
        bool small = true, capitals = false, digits = true, focusOnName = false;
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddPass *>(d);
            shownTitle = a->windowTitle();
            QCOMPARE(a->nameBox()->text(), name);
            login = a->loginBox()->text();
            password = a->passBox()->text();
            small = a->smallBox()->isChecked();
            capitals = a->capitalBox()->isChecked();
            digits = a->digitBox()->isChecked();
            length = a->lengthBox()->currentText();
            // QWidget::focusWidget names the child that has or would get the focus, so the check
            // does not depend on the window being active.
            focusOnName = a->focusWidget() == a->nameBox();
            a->reject();
        });
        QVERIFY(f.key(mode == AddPass::Add ? Qt::Key_F1 : Qt::Key_F2));
        QCOMPARE(shownTitle, title);
        QCOMPARE(login, mode == AddPass::Add ? QString() : QString("ivan"));
        QCOMPARE(password, mode == AddPass::Add ? QString() : QString("секрет-1"));
        QVERIFY(!small && capitals && !digits);
        QCOMPARE(length, QString("15"));
        QVERIFY(focusOnName);
        QStringList choices;
        for (int i = 0; i < dialog()->lengthBox()->count(); ++i)
            choices << dialog()->lengthBox()->itemText(i);
        // The list runs from 5 to 15 in steps of one and then jumps to 20. Other lengths have to
        // be typed, so the box must stay editable.
        QCOMPARE(choices, (QStringList{"5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "20"}));
        QVERIFY(dialog()->lengthBox()->isEditable());
    }

    void applyRefusesAnEmptyField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("info");
        // The first three rows each leave a different field empty, so dropping the check for one
        // field fails its own row.
        QTest::newRow("no label") << ""
                                  << "ivan"
                                  << "pw" << true;
        QTest::newRow("no login") << "Почта"
                                  << ""
                                  << "pw" << true;
        QTest::newRow("no password") << "Почта"
                                     << "ivan"
                                     << "" << true;
        // Switching info off must not silence a refusal. Only the generator's success message
        // depends on it, as generate() checks.
        QTest::newRow("no password, info off") << "Почта"
                                               << "ivan"
                                               << "" << false;
    }
    void applyRefusesAnEmptyField()
    {
        QFETCH(QString, name);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, info);
        Settings::current().info = info;
        f.showPage();
        bool stayedOpen = false;
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddPass *>(d);
            fill(a, name, login, password);
            a->applyButton()->click();
            // Visibility has to be read before reject, which hides the dialog. As a refused apply
            // leaves it open, reject is also what ends the modal run.
            stayedOpen = a->isVisible();
            a->reject();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QVERIFY(stayedOpen);
        QCOMPARE(f.texts(), QStringList{"Все поля формы должны быть заполнены!"});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QCOMPARE(f.entryCount(), 0);
    }

    void addAppendsOneEntryPerApply()
    {
        // With autoClose off, apply saves and leaves the dialog open, so a second click can add
        // the same entry again.
        Settings::current().autoClose = false;
        f.showPage();
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddPass *>(d);
            fill(a, "Почта", "ivan", "секрет");
            a->applyButton()->click();
            a->applyButton()->click();
            QVERIFY(a->isVisible());
            // The fields keep their text after an apply. That is why the second click passes the
            // empty-field check without another fill.
            QCOMPARE(a->nameBox()->text(), QString("Почта"));
            // Cancel only closes here: the two entries already applied stay, as the count of 2
            // shows.
            a->cancelButton()->click();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(f.texts(), (QStringList{"Запись успешно добавлена.", "Запись успешно добавлена."}));
        QCOMPARE(f.entryCount(), 2);
        const qint64 id = f.newest();
        QCOMPARE(f.column(id, "Name").toString(), QString("Почта"));
        QCOMPARE(f.column(id, "Login").toString(), QString("ivan"));
        QCOMPARE(f.column(id, "Pass").toString(), QString("секрет"));
        // The handler sets only name, login and password. These three columns show what a new
        // entry gets for the rest.
        QCOMPARE(f.column(id, "Type").toString(), QString("none"));
        QCOMPARE(f.column(id, "NameLink").toString(), QString("Отсутствует"));
        QCOMPARE(f.column(id, "Path").toString(), QString(""));
        QCOMPARE(f.pass().currentKey(), id);
    }

    void editChangesTheCurrentEntryOnly()
    {
        const qint64 other = f.addEntry("Банк", "client", "b4nk");
        const qint64 id = f.addEntry("Форум", "old", "old-pw", "web", "Форум сайта", "forum.example.org");
        f.pass().reopen();
        f.showPage();
        // F2 edits the current entry, so the wanted one is selected by its key first. The other
        // entry is there to show a write to the wrong row.
        f.pass().setCurrent(f.pass().rowOfKey(id));
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddPass *>(d);
            fill(a, "Форум-2", "new", "new-pw");
            a->applyButton()->click();
        });
        QVERIFY(f.key(Qt::Key_F2));
        QVERIFY(!dialog()->isVisible()); // [Setting] auto is on
        QCOMPARE(f.texts(), QStringList{"Запись успешно изменена."});
        QCOMPARE(f.column(id, "Name").toString(), QString("Форум-2"));
        QCOMPARE(f.column(id, "Login").toString(), QString("new"));
        QCOMPARE(f.column(id, "Pass").toString(), QString("new-pw"));
        // Type, NameLink and Path were seeded with values other than a new entry's defaults, so an
        // edit that reset them would show up.
        QCOMPARE(f.column(id, "Type").toString(), QString("web"));
        QCOMPARE(f.column(id, "NameLink").toString(), QString("Форум сайта"));
        QCOMPARE(f.column(id, "Path").toString(), QString("forum.example.org"));
        QCOMPARE(f.column(other, "Pass").toString(), QString("b4nk"));
        QCOMPARE(f.entryCount(), 2);
        QCOMPARE(f.pass().currentKey(), id);
    }

    void cancelSavesNothing_data()
    {
        QTest::addColumn<int>("how"); // 0 "Отменить", 1 Escape, 2 the window closed
        QTest::newRow("Отменить") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("closed") << 2;
    }
    void cancelSavesNothing()
    {
        QFETCH(int, how);
        const qint64 id = f.addEntry("Банк", "client", "b4nk");
        f.pass().reopen();
        f.showPage();
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddPass *>(d);
            fill(a, "другое", "другой", "другой");
            // Each way out is tried after the fields were changed, so a stray save would alter the
            // stored row. Escape goes to the name box, which passes it on to the dialog.
            if (how == 0)
                a->cancelButton()->click();
            else if (how == 1)
                QTest::keyClick(a->nameBox(), Qt::Key_Escape);
            else
                a->close();
        });
        QVERIFY(f.key(Qt::Key_F2));
        QVERIFY(!dialog()->isVisible());
        QCOMPARE(f.column(id, "Name").toString(), QString("Банк"));
        QCOMPARE(f.column(id, "Pass").toString(), QString("b4nk"));
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    void generate_data()
    {
        QTest::addColumn<bool>("small");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("info");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("allowed");
        const QString s = "qwertyuiopasdfghjklzxcvbnm", d = "0123456789";
        QTest::newRow("12 digits") << false << false << true << "12" << true << 12 << d;
        QTest::newRow("20 of everything") << true << true << true << "20" << true << 20 << s + s.toUpper() + d;
        // 37 is not in the list, so this row covers a typed length. With info off, a successful
        // run logs nothing at all.
        QTest::newRow("typed 37 small letters") << true << false << false << "37" << false << 37 << s;
        QTest::newRow("typed over the field's width") << false << true << false << "60" << true << 60 << s.toUpper();
        QTest::newRow("nothing ticked") << false << false << false << "12" << true << 0 << "";
        QTest::newRow("nothing ticked, info off") << false << false << false << "12" << false << 0 << "";
        QTest::newRow("length 0") << true << true << true << "0" << true << 0 << "";
        // "-5" is a whole number, so it is not rejected like "abc" in the next test. It yields an
        // empty password, just as length 0 does.
        QTest::newRow("negative length") << true << false << true << "-5" << true << 0 << "";
    }
    void generate()
    {
        QFETCH(bool, small);
        QFETCH(bool, capitals);
        QFETCH(bool, digits);
        QFETCH(QString, length);
        QFETCH(bool, info);
        QFETCH(int, size);
        QFETCH(QString, allowed);
        Settings::current().info = info;
        f.showPage();
        // A copy, not a reference: the comparisons at the end need the values from before the
        // dialog opened.
        const AppSettings before = Settings::current();
        QString result;
        bool refusedEmpty = false;
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddPass *>(d);
            // An old password is filled in first, so an empty result proves that the generator
            // replaced it rather than left the box alone.
            fill(a, "Почта", "ivan", "прежний");
            setGenerator(a, small, capitals, digits, length);
            a->generateButton()->click();
            result = a->passBox()->text();
            // An empty password can be generated but not saved: apply must refuse it and keep the
            // dialog open.
            if (result.isEmpty()) {
                a->applyButton()->click();
                refusedEmpty = a->isVisible();
            }
            a->reject();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QCOMPARE(result.size(), size);
        for (QChar ch : result)
            QVERIFY2(allowed.contains(ch), qPrintable(result));
        // Builds the expected messages in the order of the clicks. "nothing ticked" gives two, the
        // same row with info off gives only the refusal, and "12 digits" gives only the success.
        QStringList shown;
        if (info)
            shown << "Пароль успешно сгенерирован.";
        if (size == 0)
            shown << "Все поля формы должны быть заполнены!";
        QCOMPARE(f.texts(), shown);
        QCOMPARE(refusedEmpty, size == 0);
        QCOMPARE(f.entryCount(), 0);
        // Ticking the boxes is no setting.
        QCOMPARE(Settings::current().add_p, before.add_p);
        QCOMPARE(Settings::current().add_z, before.add_z);
        QCOMPARE(Settings::current().add_d, before.add_d);
        QCOMPARE(Settings::current().lenpass, before.lenpass);
    }

    void lengthThatIsNoWholeNumberKeepsThePassword_data()
    {
        QTest::addColumn<QString>("length");
        QTest::newRow("letters") << "abc";
        QTest::newRow("fraction") << "7.5";
        QTest::newRow("empty") << "";
    }
    void lengthThatIsNoWholeNumberKeepsThePassword()
    {
        QFETCH(QString, length);
        f.showPage();
        QString result;
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddPass *>(d);
            fill(a, "Почта", "ivan", "прежний");
            // All three groups are ticked, so the length is the only thing that can stop the
            // generator.
            setGenerator(a, true, true, true, length);
            a->generateButton()->click();
            result = a->passBox()->text();
            a->reject();
        });
        QVERIFY(f.key(Qt::Key_F1));
        QCOMPARE(result, QString("прежний"));
        const auto log = Msg::Seam::log();
        // Exactly one message means that no success message follows the error.
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].title, QString("Ошибочное действие"));
        // The message quotes the text as typed, such as '7.5'. For the empty row nothing stands
        // between the quotes.
        QCOMPARE(log[0].text, QString("'%1' не является допустимым целым числом.").arg(length));
    }

    void passwordNeverInTheTitleOrAMessage()
    {
        const qint64 id = f.addEntry("Банк", "client", "Тайна-42");
        Q_UNUSED(id);
        f.pass().reopen();
        f.showPage();
        QString title;
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddPass *>(d);
            title = a->windowTitle();
            // Applying without a change still saves and reports success, and it closes the dialog,
            // so the handler needs no reject.
            a->applyButton()->click();
        });
        QVERIFY(f.key(Qt::Key_F2));
        QVERIFY(!title.contains("Тайна"));
        // Searching for "Тайна", only a part of the password, also catches a shortened form of it.
        for (const Msg::Shown &m : Msg::Seam::log())
            QVERIFY(!m.text.contains("Тайна") && !m.title.contains("Тайна"));
        QCOMPARE(f.texts(), QStringList{"Запись успешно изменена."});
    }
};

QTEST_MAIN(TestVaultAddPass)
#include "tst_vaultaddpass.moc"
