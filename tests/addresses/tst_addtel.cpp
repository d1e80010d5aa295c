/*
 * These tests cover the entry editor, opened with F1 or F2, and the photo dialog, opened with F4,
 * from the keystroke down to the stored row. A helper registers a callback, presses the key and
 * lets the callback fill in the dialog. The tests then compare the recorded messages and the ABook
 * columns with what was entered. Entries are seeded first and the datasets reopened before the
 * page is shown. Files for the photo dialog are queued in the file dialog seam, so no real chooser
 * has to be answered.
 */
#include "addresses/addadress.h"
#include "addresses/addtel.h"
#include "addresses/photo.h"
#include "platform/qttranslations.h"
#include "ui/datebox.h"

#include "addressesfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

// QtTest runs the slots in the order they are declared, and the last one switches the interface to
// English for good. New tests that compare Russian texts or dates have to go above it.
class TestAddTel : public QObject
{
    Q_OBJECT
    AddressesFixture f;

    // Runs the entry editor from the key, doing `fill` inside it, then Apply.
    void runEditor(int key, const std::function<void(AddTel *)> &fill, bool apply = true)
    {
        // With apply set, the helper relies on Apply closing the window. A test in which the
        // editor stays open passes false and closes it itself, and the visibility check then skips
        // Cancel.
        f.onModal([=](QDialog *d) {
            auto *t = qobject_cast<AddTel *>(d);
            QVERIFY(t);
            fill(t);
            if (apply)
                t->applyButton()->click();
            else if (t->isVisible())
                t->cancelButton()->click();
        });
        QVERIFY(f.key(key));
    }
    // An unknown name makes findText return -1, which clears the selection instead of choosing a
    // group.
    static void chooseGroup(AddTel *t, const QString &name)
    {
        t->groupList()->setCurrentIndex(t->groupList()->findText(name));
    }

    // Runs the photo dialog from F4: each path is chosen in turn, then Apply when asked.
    void runPhoto(const QStringList &paths, bool apply, QString *labels = nullptr)
    {
        f.onModal([=](QDialog *d) {
            auto *a = qobject_cast<AddAdress *>(d);
            QVERIFY(a);
            // The answer is queued before each click because the click itself opens the chooser
            // that takes it. An empty path stands for a cancelled chooser.
            for (const QString &p : paths) {
                FileDialog::Seam::queue(p);
                a->chooseButton()->click();
            }
            // The labels are read after the last file is chosen but before Apply, which may close
            // the window. The captured pointer is copied, so the text still reaches the caller's
            // string.
            if (labels)
                *labels = a->widthLabel()->text() + "|" + a->heightLabel()->text() + "|" + a->sizeLabel()->text();
            if (apply)
                a->applyButton()->click();
            // Covers the run without Apply and an Apply that was refused; in both cases the dialog
            // is still open.
            if (a->isVisible())
                a->reject();
        });
        QVERIFY(f.key(Qt::Key_F4));
    }

private slots:
    // Only group 500 is added here. Tests that need entries add their own and reopen the datasets
    // again.
    void init()
    {
        f.start();
        f.addGroup("500", "Друзья");
        f.reopenAll();
    }
    void cleanup() { f.stop(); }

    void addingUsesTheDefaults()
    {
        AddressesPage *p = f.showPage();
        // The group starts as "?" so that the empty text expected below can only have come from
        // the dialog.
        QString title, rem, sex, date, group = "?";
        runEditor(Qt::Key_F1, [&](AddTel *t) {
            title = t->windowTitle();
            rem = t->remBox()->toPlainText();
            sex = t->sexList()->currentText();
            date = t->dateBox()->text();
            group = t->groupList()->currentText();
            t->nameBox()->setText("Новиков");
        });
        QCOMPARE(title, QString("Добавление записи"));
        QCOMPARE(rem, QString("Отсутствует"));
        QCOMPARE(sex, QString("Мужчина"));
        // The date is a fixed one, so the test depends on the fixture's start setting the day and
        // not on the computer's clock.
        QCOMPARE(date, QString("15.03.2026"));
        QCOMPARE(group, QString());
        QCOMPARE(f.texts(), QStringList{"Запись успешно добавлена."});
        QCOMPARE(f.count("ABook"), 1);
        // After adding, the new entry must be the current one; its key is used to read the stored
        // columns.
        const qint64 id = f.book().currentKey();
        QCOMPARE(f.column(id, "Name").toString(), QString("Новиков"));
        // No group was chosen, yet code 001 is stored, so the entry falls into the service group.
        QCOMPARE(f.column(id, "IDVlad").toString(), QString("001"));
        // The sex is stored twice, as a number and as text. The number is the list index plus one:
        // index 1, "Мужчина", gives 2.
        QCOMPARE(f.column(id, "IDSex").toInt(), 2);
        QCOMPARE(f.column(id, "Sex").toString(), QString("Мужчина"));
        QCOMPARE(f.column(id, "Rem").toString(), QString("Отсутствует"));
        // The form shows day.month.year, while the column holds year-month-day.
        QCOMPARE(f.column(id, "Birthday").toString(), QString("2026-03-15"));
        QCOMPARE(f.column(id, "FotoSize").toInt(), 0);
        QVERIFY(f.column(id, "IDKey").toString().size() >= 10);
        QCOMPARE(p->cardName()->text(), QString("Новиков"));
        // The editor must have closed after Apply.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void addingStoresTheForm_data()
    {
        QTest::addColumn<int>("sexIndex");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("rem");
        QTest::addColumn<int>("idSex");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("storedGroup");
        QTest::addColumn<QString>("storedRem");
        // An empty group means the list is left alone, which must store 001, the same code as
        // choosing "Без группы" in the last row. An empty description is replaced by "Отсутствует"
        // when adding.
        QTest::newRow("not required, empty description") << 0 << ""
                                                         << "" << 1 << "Не требуется"
                                                         << "001"
                                                         << "Отсутствует";
        QTest::newRow("woman in a group") << 2 << "Друзья"
                                          << "Коллега" << 3 << "Женщина"
                                          << "500"
                                          << "Коллега";
        QTest::newRow("service group chosen") << 1 << "Без группы"
                                              << "x" << 2 << "Мужчина"
                                              << "001"
                                              << "x";
    }
    void addingStoresTheForm()
    {
        QFETCH(int, sexIndex);
        QFETCH(QString, group);
        QFETCH(QString, rem);
        QFETCH(int, idSex);
        QFETCH(QString, sex);
        QFETCH(QString, storedGroup);
        QFETCH(QString, storedRem);
        f.showPage();
        runEditor(Qt::Key_F1, [&](AddTel *t) {
            if (!group.isEmpty())
                chooseGroup(t, group);
            t->sexList()->setCurrentIndex(sexIndex);
            t->nameBox()->setText("Сидорова");
            t->remBox()->setPlainText(rem);
            // Day and month differ, so storing them the wrong way round would show: 01.02.1985 has
            // to become 1985-02-01.
            t->dateBox()->setText("01.02.1985");
        });
        const qint64 id = f.book().currentKey();
        QCOMPARE(f.column(id, "IDSex").toInt(), idSex);
        QCOMPARE(f.column(id, "Sex").toString(), sex);
        QCOMPARE(f.column(id, "IDVlad").toString(), storedGroup);
        QCOMPARE(f.column(id, "Rem").toString(), storedRem);
        QCOMPARE(f.column(id, "Birthday").toString(), QString("1985-02-01"));
    }

    // Text pasted past the field's 250 letters loses its own end, never the text already there.
    void aPasteIntoAFullDescriptionKeepsWhatWasThere()
    {
        // Three different letters show which part gets cut. The text has 240 letters and the paste
        // 20, so with a limit of 250 only the first 10 pasted letters fit. The result is 10 old,
        // 10 pasted and the remaining 230 old letters.
        const QString before = QString(10, QChar(0x0430)) + QString(230, QChar(0x0431)); // 240 letters
        const QString pasted = QString(20, QChar(0x0432));
        QString count;
        f.showPage();
        runEditor(Qt::Key_F1, [&](AddTel *t) {
            t->nameBox()->setText("Вставка");
            t->remBox()->setPlainText(before);
            // textCursor() returns a copy, so the moved cursor has to be set back. Otherwise the
            // paste would not go in after the tenth letter.
            QTextCursor c = t->remBox()->textCursor();
            c.setPosition(10);
            t->remBox()->setTextCursor(c);
            t->remBox()->insertPlainText(pasted);
            auto *label = t->findChild<QLabel *>("remBoxCount");
            QVERIFY(label);
            // The counter is read while the editor is open; it must show the full 250 and say that
            // the surplus was not inserted.
            count = label->text();
        });
        const qint64 id = f.book().currentKey();
        QCOMPARE(f.column(id, "Rem").toString(), before.left(10) + pasted.left(10) + before.mid(10));
        QCOMPARE(count, QString("Знаков: 250 из 250 — лишнее не вставлено"));
    }
    void anEntryLeftWithoutANameGoesWithItsContacts_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("added with an empty name") << int(Qt::Key_F1);
        QTest::newRow("name cleared in edit") << int(Qt::Key_F2);
    }
    // Adding with an empty name must leave the two seeded entries and both contacts. Clearing the
    // name of an existing entry must remove that entry and its one contact, and leave the other
    // entry's contact alone.
    void anEntryLeftWithoutANameGoesWithItsContacts()
    {
        QFETCH(int, key);
        f.addEntry("Остаётся");
        f.addEntry("Безымянный");
        f.addContact("Безымянный", "+7 000");
        f.addContact("Остаётся", "+7 111");
        f.reopenAll();
        f.showPage();
        f.selectEntry("Безымянный");
        runEditor(key, [](AddTel *t) { t->nameBox()->clear(); });
        QCOMPARE(f.texts().size(), 1); // the success note comes first
        // With F1 only the nameless new entry disappears, so both names remain; with F2 the
        // selected entry itself goes.
        QCOMPARE(f.names(), key == Qt::Key_F1 ? (QStringList{"Безымянный", "Остаётся"}) : QStringList{"Остаётся"});
        QCOMPARE(f.db().scalar("Select Count(*) From ABook Where Name = ''").toInt(), 0);
        QCOMPARE(f.count("Cont"), key == Qt::Key_F1 ? 2 : 1);
        QCOMPARE(f.db().scalar("Select Rem From Cont Where IDVlad = 'KОстаётся'").toString(), QString("+7 111"));
    }

    void editingWritesTheFormAndKeepsKeyAndPhoto()
    {
        const QByteArray jpeg = AddressesFixture::picture("JPEG");
        const qint64 id = f.addEntry("Было", "500", 3, "старое", jpeg);
        // The size is written directly, unrelated to the picture's real length, so that the check
        // below shows the edit keeps the stored number.
        f.db().exec("Update ABook Set FotoSize = 9 Where IDRec = ?", {id});
        f.reopenAll();
        f.showPage();
        QString shown;
        runEditor(Qt::Key_F2, [&](AddTel *t) {
            // Six fields are joined before the callback changes them, so one comparison proves the
            // whole form was loaded from the entry.
            shown = QStringList{t->windowTitle(),     t->groupList()->currentText(), t->sexList()->currentText(),
                                t->dateBox()->text(), t->nameBox()->text(),          t->remBox()->toPlainText()}
                        .join('|');
            chooseGroup(t, "Без группы");
            t->sexList()->setCurrentIndex(0);
            t->nameBox()->setText("Стало");
            t->remBox()->clear();
        });
        QCOMPARE(shown, QString("Редактирование записи|Друзья|Женщина|04.05.1990|Было|старое"));
        QCOMPARE(f.texts(), QStringList{"Запись успешно изменена."});
        QCOMPARE(f.column(id, "Name").toString(), QString("Стало"));
        QCOMPARE(f.column(id, "Rem").toString(), QString("")); // editing keeps an empty description
        QCOMPARE(f.column(id, "IDVlad").toString(), QString("001"));
        QCOMPARE(f.column(id, "IDSex").toInt(), 1);
        // The key must survive the rename, because contacts find their entry through it. It still
        // carries the old name.
        QCOMPARE(f.column(id, "IDKey").toString(), QString("KБыло"));
        QCOMPARE(f.column(id, "FotoSize").toInt(), 9);
        QCOMPARE(f.column(id, "Foto").toByteArray(), jpeg);
    }

    void cancellingChangesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("add") << int(Qt::Key_F1);
        QTest::newRow("edit with another group") << int(Qt::Key_F2);
    }
    // Cancel is tried on an unsaved new entry and on changes to an existing one. In both cases two
    // entries remain, the original one is current again and no message appears.
    void cancellingChangesNothing()
    {
        QFETCH(int, key);
        f.addEntry("Первый", "500");
        const qint64 id = f.addEntry("Второй", "500");
        f.reopenAll();
        f.showPage();
        f.selectEntry("Второй");
        runEditor(
            key,
            [](AddTel *t) {
                // Group and name are both changed, since choosing a group must not write anything
                // before Apply either.
                chooseGroup(t, "Без группы");
                t->nameBox()->setText("Другое");
            },
            false);
        QCOMPARE(f.count("ABook"), 2);
        QCOMPARE(f.column(id, "IDVlad").toString(), QString("500"));
        QCOMPARE(f.column(id, "Name").toString(), QString("Второй"));
        QCOMPARE(f.book().currentKey(), id);
        QVERIFY(f.texts().isEmpty());
    }

    // With the editor kept open, the first Apply adds the entry and the second must update that
    // same row. The only name left is therefore "Два", though both notes say the entry was added.
    void withoutAutoCloseASecondApplyChangesTheSameEntry()
    {
        Settings::current().autoClose = false;
        f.showPage();
        bool open = false;
        runEditor(
            Qt::Key_F1,
            [&](AddTel *t) {
                t->nameBox()->setText("Раз");
                t->applyButton()->click();
                // Shows that the first Apply left the editor open, as the setting asks.
                open = t->isVisible();
                t->nameBox()->setText("Два");
                t->applyButton()->click();
                // The test closes the editor itself, so runEditor finds it hidden and does not
                // click Cancel.
                t->reject();
            },
            false);
        QVERIFY(open);
        QCOMPARE(f.names(), QStringList{"Два"});
        QCOMPARE(f.texts(), (QStringList{"Запись успешно добавлена.", "Запись успешно добавлена."}));
    }

    void photoDialogOnAnEntryWithoutAPhoto()
    {
        f.addEntry("Безфото");
        f.reopenAll();
        f.showPage();
        QString labels;
        // Applying with no file chosen and no stored photo must be refused; runPhoto then closes
        // the dialog, which is still open.
        runPhoto({}, true, &labels);
        QCOMPARE(labels, QString("Ширина: 0 pix.|Высота: 0 pix.|Размер: 0 kb."));
        QCOMPARE(f.texts(),
                 QStringList{"Необходимо либо выбрать файл с изображением, либо нажать клавишу \"Отменить\"!"});
        // The column must stay NULL, not become an empty value.
        QVERIFY(f.db().scalar("Select Foto From ABook").isNull());
    }

    void photoBytesAreStoredAsTheFileHasThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("head");
        // Byte strings with an explicit length are cut to exactly that many bytes. The ICO row
        // needs this, as without it the text would end at the first zero byte. The names also try
        // Cyrillic letters and an upper-case extension.
        QTest::newRow("JPEG") << "фото.jpg" << QByteArray("JPEG") << QByteArray("\xFF\xD8", 2);
        QTest::newRow("JPEG .jpeg") << "photo.JPEG" << QByteArray("JPEG") << QByteArray("\xFF\xD8", 2);
        QTest::newRow("BMP") << "photo.bmp" << QByteArray("BMP") << QByteArray("BM");
        QTest::newRow("PNG") << "photo.png" << QByteArray("PNG") << QByteArray("\x89PNG", 4);
        QTest::newRow("ICO") << "photo.ico" << QByteArray("ICO") << QByteArray("\0\0", 2);
    }
    void photoBytesAreStoredAsTheFileHasThem()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, head);
        const QByteArray bytes = AddressesFixture::picture(format, 48, 32);
        // Checks the fixture's picture first, so that a picture in the wrong format fails here and
        // not later in the dialog.
        QVERIFY(bytes.startsWith(head));
        const qint64 id = f.addEntry("Снимок");
        f.reopenAll();
        AddressesPage *p = f.showPage();
        QString labels;
        runPhoto({f.writeFile(file, bytes)}, true, &labels);
        // The size is in whole kilobytes, rounded down by integer division: 2047 bytes show as 1.
        // The FotoSize column follows the same rule.
        QCOMPARE(labels, QString("Ширина: 48 pix.|Высота: 32 pix.|Размер: %1 kb.").arg(bytes.size() / 1024));
        QCOMPARE(f.texts(), QStringList{"Запись успешно изменена."});
        // An exact byte comparison, so a photo that was decoded and saved again in between would
        // not pass.
        QCOMPARE(f.column(id, "Foto").toByteArray(), bytes);
        QCOMPARE(f.column(id, "FotoSize").toInt(), bytes.size() / 1024);
        QCOMPARE(p->photoBox()->image().size(), QSize(48, 32));

        // After a restart the stored bytes are decoded again.
        f.db().closeAll();
        // The datasets are closed before the connection and opened again after it. The page is
        // then fetched anew, so its picture has to come from the database.
        f.db().disconnectDb();
        f.db().openAll();
        p = f.showPage();
        QCOMPARE(p->photoBox()->image().size(), QSize(48, 32));
    }

    void largeFilesAskFirst_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("yes");
        // The question starts at 201 * 1024 = 205824 bytes. One byte less divides down to 200
        // whole kilobytes, which is still accepted without asking.
        QTest::newRow("one byte short of 201 KB") << 201 * 1024 - 1 << false << true;
        QTest::newRow("201 KB, yes") << 201 * 1024 << true << true;
        QTest::newRow("201 KB, no") << 201 * 1024 << true << false;
    }
    void largeFilesAskFirst()
    {
        QFETCH(int, size);
        QFETCH(bool, asks);
        QFETCH(bool, yes);
        Settings::current().warn = false; // asked all the same
        QByteArray bytes = AddressesFixture::picture("BMP", 20, 20);
        // Zero bytes fill the small bitmap up to exactly the wanted size, so the limit can be
        // tested to the byte while the picture stays readable.
        bytes.append(QByteArray(size - bytes.size(), '\0')); // the reader stops where the picture ends
        const qint64 id = f.addEntry("Большой");
        f.reopenAll();
        f.showPage();
        // Only No is queued. The row that expects Yes relies on the seam's default answer.
        if (!yes)
            Msg::Seam::queue(Msg::Answer::No);
        bool stayed = false;
        // runPhoto is not used here because the state right after Apply matters. After No the
        // dialog must still be open with the picture in its preview.
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddAdress *>(d);
            FileDialog::Seam::queue(f.writeFile("big.bmp", bytes));
            a->chooseButton()->click();
            a->applyButton()->click();
            stayed = a->isVisible() && a->preview()->hasPicture();
            if (a->isVisible())
                a->reject();
        });
        QVERIFY(f.key(Qt::Key_F4));
        const QString question
            = "Файл слишком велик. Рекомендуется загружать изображения не более 200 кбайт. Загрузить файл?";
        QCOMPARE(f.texts().contains(question), asks);
        QCOMPARE(stayed, !yes);
        // After No nothing is stored: no bytes and a size of 0. After Yes the padded file is kept
        // whole, padding included.
        QCOMPARE(f.column(id, "Foto").toByteArray(), yes ? bytes : QByteArray());
        QCOMPARE(f.column(id, "FotoSize").toInt(), yes ? size / 1024 : 0);
    }

    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The placeholder takes the bare file name, not the full path that the chooser returned.
        const QString notPicture = "Файл «%1» не содержит изображения, которое можно показать, или повреждён.";
        const QString meta = "Файл «%1» содержит метафайл Windows (WMF/EMF), который эта программа не может показать. "
                             "Выберите изображение JPEG, BMP или ICO.";
        QTest::newRow("text named .jpg") << "note.jpg" << QByteArray("просто текст") << notPicture.arg("note.jpg");
        QTest::newRow("cut JPEG") << "cut.jpg" << QByteArray("\xFF\xD8\xFF\xE0", 4) << notPicture.arg("cut.jpg");
        QTest::newRow("placeable metafile")
            << "pic.wmf" << QByteArray("\xD7\xCD\xC6\x9A\0\0", 6) << meta.arg("pic.wmf");
        QTest::newRow("enhanced metafile") << "pic.emf" << QByteArray("\x01\0\0\0\x6C\0\0\0", 8) << meta.arg("pic.emf");
        // The same bytes as in the .wmf row bring the general message here, so the metafile
        // wording depends on the file's extension as well.
        QTest::newRow("metafile named .bmp")
            << "pic.bmp" << QByteArray("\xD7\xCD\xC6\x9A\0\0", 6) << notPicture.arg("pic.bmp");
    }
    void unreadableFilesAreRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QByteArray jpeg = AddressesFixture::picture("JPEG", 30, 20);
        const qint64 id = f.addEntry("Прежнее", "001", 2, "", jpeg);
        // The size 3 is set by hand, and the label must show "3 kb.", so for a stored photo it
        // comes from the column and not from the length of the bytes.
        f.db().exec("Update ABook Set FotoSize = 3 Where IDRec = ?", {id});
        f.reopenAll();
        f.showPage();
        QString before, after;
        f.onModal([&](QDialog *d) {
            auto *a = qobject_cast<AddAdress *>(d);
            // The labels are read before and after the bad file is chosen. They must be equal,
            // since a refused file may not disturb the photo already shown.
            before = a->widthLabel()->text() + a->heightLabel()->text() + a->sizeLabel()->text();
            FileDialog::Seam::queue(f.writeFile(file, bytes));
            a->chooseButton()->click();
            after = a->widthLabel()->text() + a->heightLabel()->text() + a->sizeLabel()->text();
            a->reject();
        });
        QVERIFY(f.key(Qt::Key_F4));
        QCOMPARE(before, QString("Ширина: 30 pix.Высота: 20 pix.Размер: 3 kb."));
        QCOMPARE(after, before);
        QCOMPARE(f.texts(), QStringList{message});
        QCOMPARE(Msg::Seam::log()[0].icon, Msg::Icon::Error);
        QCOMPARE(f.column(id, "Foto").toByteArray(), jpeg);
        QCOMPARE(f.column(id, "FotoSize").toInt(), 3);
    }

    void photoChooserOffersPngBesideTheDesignedFilters()
    {
        // Qt separates the entries of a file filter with ";;", so splitting there gives one item
        // for each filter.
        const QStringList filters = AddAdress::fileFilter().split(";;");
        // The designed filters keep their names and order; PNG pictures have one of their own.
        QCOMPARE(filters,
                 (QStringList{"All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)", "JPEG Image File (*.jpg)",
                              "JPEG Image File (*.jpeg)", "PNG Image File (*.png)", "Bitmaps (*.bmp)",
                              "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)", "Icons (*.ico)"}));
    }

    // The chooser is cancelled, yet Apply succeeds because the entry already has a photo, unlike
    // the entry without one above. Bytes and size must both stay, including the 3 that was set by
    // hand.
    void applyingTheShownPhotoKeepsItAndItsSize()
    {
        const QByteArray jpeg = AddressesFixture::picture("JPEG", 30, 20);
        const qint64 id = f.addEntry("Прежнее", "001", 2, "", jpeg);
        f.db().exec("Update ABook Set FotoSize = 3 Where IDRec = ?", {id});
        f.reopenAll();
        f.showPage();
        runPhoto({QString()}, true); // the chooser cancelled
        QCOMPARE(f.texts(), QStringList{"Запись успешно изменена."});
        QCOMPARE(f.column(id, "Foto").toByteArray(), jpeg);
        QCOMPARE(f.column(id, "FotoSize").toInt(), 3);
    }

    void firstBytesPickTheDecoder_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bitmap") << AddressesFixture::picture("BMP") << QByteArray("BMP");
        QTest::newRow("jpeg") << AddressesFixture::picture("JPEG") << QByteArray("JPEG");
        QTest::newRow("icon") << AddressesFixture::picture("ICO") << QByteArray("ICO");
        QTest::newRow("metafile") << QByteArray("\xD7\xCD\xC6\x9A", 4) << QByteArray("WMF");
        // An empty format does not mean the picture is unusable: PNG gets no format here and must
        // still decode. A single byte is too short for either.
        QTest::newRow("png") << AddressesFixture::picture("PNG") << QByteArray();
        QTest::newRow("one byte") << QByteArray("B") << QByteArray();
    }
    void firstBytesPickTheDecoder()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, format);
        QCOMPARE(Photo::formatOf(data), format);
        // Works out the expected decoding from the row: false for the metafile and for the
        // one-byte data, true for the other four, PNG among them.
        const bool drawable = format != "WMF" && data.size() > 1;
        QCOMPARE(!Photo::decode(data).isNull(), drawable);
    }

    // In English the defaults are shown translated and still stored as the rules know them;
    // an entry's stored "Отсутствует" comes back as it was after an edit that leaves it. Last:
    // the English interface stays installed until the end.
    void inEnglishTheStoredDefaultsAreShownTranslated()
    {
        QVERIFY(QtTranslations::install(QtTranslations::Language::English));
        f.showPage();
        QString rem, sex, date;
        // A new entry is saved with the defaults untouched. The form shows "None", "Male" and
        // 03/15/2026, but the columns must hold the same Russian words and ISO date as in the
        // Russian interface.
        runEditor(Qt::Key_F1, [&](AddTel *t) {
            rem = t->remBox()->toPlainText();
            sex = t->sexList()->currentText();
            date = t->dateBox()->text();
            t->nameBox()->setText("Newman");
        });
        QCOMPARE(rem, QString("None"));
        QCOMPARE(sex, QString("Male"));
        QCOMPARE(date, QString("03/15/2026"));
        const qint64 id = f.book().currentKey();
        QCOMPARE(f.column(id, "Rem").toString(), QString("Отсутствует"));
        QCOMPARE(f.column(id, "Sex").toString(), QString("Мужчина"));
        QCOMPARE(f.column(id, "Birthday").toString(), QString("2026-03-15"));
        // The second run opens the entry just added and changes only the sex. The untouched "None"
        // has to be turned back into the stored Russian word, and "Female" must be saved as
        // "Женщина".
        runEditor(Qt::Key_F2, [&](AddTel *t) {
            rem = t->remBox()->toPlainText();
            t->sexList()->setCurrentIndex(t->sexList()->findText("Female"));
        });
        QCOMPARE(rem, QString("None"));
        QCOMPARE(f.column(id, "Rem").toString(), QString("Отсутствует"));
        QCOMPARE(f.column(id, "Sex").toString(), QString("Женщина"));
    }
};

// The tests work with real widgets, so they need the application object that the generated main
// function creates before running them.
QTEST_MAIN(TestAddTel)
#include "tst_addtel.moc"
