/*
 * Drives the address page's filter dialog with the F8 key and checks which names stay listed, what
 * the status line says and which messages appear. The helper runFilter() registers a handler for
 * the modal dialog first and presses F8 second, and the handler picks a mode, fills its field and
 * applies. A book of six entries is set up anew before each test and each data row, and the
 * expected lists follow from those entries. Further tests cover selections that find nothing, the
 * return to all records, and what the dialog remembers between two openings.
 */
#include "addresses/filtertel.h"

#include "addressesfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class TestFilterTel : public QObject
{
    Q_OBJECT
    AddressesFixture f;

    // Opens the filter with F8, chooses the mode and its value, applies.
    void runFilter(FilterTel::Mode mode, const QString &value)
    {
        // The handler has to be in place before the key is pressed, because a modal dialog holds
        // up the code that opened it. Mode and value are captured by copy.
        f.onModal([=](QDialog *d) {
            auto *flt = qobject_cast<FilterTel *>(d);
            QVERIFY(flt);
            // The mode is chosen before its value, as a user must do it: the name box and the sex
            // list are disabled when the dialog first opens.
            flt->choice(mode)->click();
            switch (mode) {
            case FilterTel::ByName: flt->nameBox()->setText(value); break;
            case FilterTel::ByRem: flt->remBox()->setText(value); break;
            // findText() gives -1 for a text that isn't in the list, and index -1 clears the
            // selection, so the values in the data rows must match the list items exactly.
            case FilterTel::ByGroup: flt->groupList()->setCurrentIndex(flt->groupList()->findText(value)); break;
            case FilterTel::BySex: flt->sexList()->setCurrentIndex(flt->sexList()->findText(value)); break;
            default: break;
            }
            flt->applyButton()->click();
            // Applying may or may not close the dialog, depending on the autoClose setting. If it
            // is still open it is closed here, so that the key press below can return.
            if (flt->isVisible())
                flt->reject();
        });
        QVERIFY(f.key(Qt::Key_F8));
    }

private slots:
    void init()
    {
        // Runs before every data row too, so no row sees the changes of another. Group "600" gets
        // no entry on purpose: it supplies the empty group selection.
        f.start();
        f.addGroup("500", "Друзья");
        f.addGroup("600", "Пустая");
        // The third argument is the sex: 1 is found under "Не требуется" and 3 under "Женщина".
        // "Сосед" and "сосед" differ in case so that one description search has to find both
        // spellings.
        f.addEntry("Иванов Пётр", "500", 2, "Сосед по даче");
        f.addEntry("Иванова Анна", "001", 3, "сосед снизу");
        f.addEntry("Ивлев", "500", 1, "Коллега");
        f.addEntry("Петров", "001", 2, "50% скидка");
        f.addEntry("\"Рога\" и копыта", "001", 1, "Контора");
        f.addEntry("ООО Ромашка_1", "001", 1, "Поставщик");
        f.reopenAll();
    }
    void cleanup() { f.stop(); }

    void selections_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("status");
        const QString byName = "Записи Название или Ф.И.О которых начинается с: ";
        const QString byRem = "Записи описания, которых начинается с: ";
        QTest::newRow("name, Cyrillic in lower case")
            << int(FilterTel::ByName) << "иван" << QStringList{"Иванов Пётр", "Иванова Анна"} << byName + "иван";
        QTest::newRow("name, upper case")
            << int(FilterTel::ByName) << "ИВ" << QStringList{"Иванов Пётр", "Иванова Анна", "Ивлев"} << byName + "ИВ";
        QTest::newRow("name, a double quote is plain text")
            << int(FilterTel::ByName) << "\"рога" << QStringList{"\"Рога\" и копыта"} << byName + "\"рога";
        // Put unescaped into a quoted condition, this value would close the quotes and add a
        // condition that is true for every row. The empty list shows that it is only compared with
        // the names.
        QTest::newRow("name, statement syntax is plain text")
            << int(FilterTel::ByName) << "\") Or (1=1" << QStringList{} << byName + "\") Or (1=1";
        QTest::newRow("name, underscore is no wildcard")
            << int(FilterTel::ByName) << "ООО Ромашка_" << QStringList{"ООО Ромашка_1"} << byName + "ООО Ромашка_";
        // Every name begins with the empty text, so all six come back in name order, the one that
        // starts with a quote first. The status line then ends right after its colon.
        QTest::newRow("name, empty text selects all")
            << int(FilterTel::ByName) << ""
            << QStringList{"\"Рога\" и копыта", "Иванов Пётр", "Иванова Анна", "Ивлев", "ООО Ромашка_1", "Петров"}
            << byName;
        QTest::newRow("description in another case")
            << int(FilterTel::ByRem) << "СОСЕД" << QStringList{"Иванов Пётр", "Иванова Анна"} << byRem + "СОСЕД";
        QTest::newRow("description, percent is no wildcard")
            << int(FilterTel::ByRem) << "50%" << QStringList{"Петров"} << byRem + "50%";
        // As a wildcard "%" would match all six descriptions. As plain text it matches none, since
        // no description begins with it.
        QTest::newRow("description, percent alone") << int(FilterTel::ByRem) << "%" << QStringList{} << byRem + "%";
        QTest::newRow("group") << int(FilterTel::ByGroup) << "Друзья" << QStringList{"Иванов Пётр", "Ивлев"}
                               << "Записи по группе: Друзья";
        QTest::newRow("sex not required")
            << int(FilterTel::BySex) << "Не требуется" << QStringList{"\"Рога\" и копыта", "Ивлев", "ООО Ромашка_1"}
            << "Записи по полу: Не требуется";
        QTest::newRow("sex woman") << int(FilterTel::BySex) << "Женщина" << QStringList{"Иванова Анна"}
                                   << "Записи по полу: Женщина";
    }
    void selections()
    {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(QStringList, names);
        QFETCH(QString, status);
        // With info off, the rows that select nothing stay silent as well, so one check for no
        // messages fits every row.
        Settings::current().info = false;
        AddressesPage *p = f.showPage();
        runFilter(FilterTel::Mode(mode), value);
        QCOMPARE(f.names(), names);
        QCOMPARE(p->statusText(), status);
        QVERIFY(f.texts().isEmpty());
        // Filtering only narrows the view: the table still holds the six entries from init().
        QCOMPARE(f.count("ABook"), 6);
    }

    void emptySelectionsAreReported_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("info");
        QTest::addColumn<QString>("text");
        QTest::newRow("name")
            << int(FilterTel::ByName) << "Юрьев" << true
            << "Записей, название или Ф.И.О  которых начинается на комбинацию \"Юрьев\", не обнаружено!";
        // Only the flag differs from the row above. The expected text is empty because the test
        // doesn't read it when info is false.
        QTest::newRow("name, info off") << int(FilterTel::ByName) << "Юрьев" << false << QString();
        // The value is a single double quote, so the message shows three in a row: the opening
        // one, the value and the closing one.
        QTest::newRow("description") << int(FilterTel::ByRem) << "\"" << true
                                     << "Записей, описание которых начинается на комбинацию \"\"\", не обнаружено!";
        QTest::newRow("group") << int(FilterTel::ByGroup) << "Пустая" << true
                               << "Записей, принадлежащих группе \"Пустая\", не обнаружено!";
    }
    void emptySelectionsAreReported()
    {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QFETCH(bool, info);
        QFETCH(QString, text);
        Settings::current().info = info;
        f.showPage();
        runFilter(FilterTel::Mode(mode), value);
        QVERIFY(f.names().isEmpty());
        if (info) {
            const auto log = Msg::Seam::log();
            // Exactly one message is expected, so a second report of the same empty result would
            // fail here.
            QCOMPARE(log.size(), 1);
            QCOMPARE(log[0].title, QString("Сообщение"));
            QCOMPARE(log[0].icon, Msg::Icon::Information);
            QCOMPARE(log[0].text, text);
        } else {
            QVERIFY(f.texts().isEmpty());
        }
    }

    void allRecordsEqualsCancellingFilters()
    {
        AddressesPage *p = f.showPage();
        runFilter(FilterTel::ByName, "Ив");
        // "Ив" begins "Иванов Пётр", "Иванова Анна" and "Ивлев", so a real filter is active before
        // it is replaced by all records.
        QCOMPARE(f.names().size(), 3);
        f.db().exec("Delete From ABook"); // "all records" finds nothing, and still says nothing
        runFilter(FilterTel::All, QString());
        QVERIFY(f.names().isEmpty());
        QVERIFY(f.texts().isEmpty());
        QCOMPARE(p->statusText(), QString("Все записи"));
        // The statement is kept after choosing all records and compared after Ctrl+F8. Equal texts
        // mean that both ways lead to the same query, which the names can't show while the table
        // is empty.
        const QString statement = f.book().statement();
        QVERIFY(f.key(Qt::Key_F8, Qt::ControlModifier));
        QCOMPARE(f.book().statement(), statement);
    }

    void everyOpeningResetsTheSexListAndKeepsTheTexts()
    {
        // With autoClose off the dialog stays open after applying, so the handler below ends each
        // opening itself with reject().
        Settings::current().autoClose = false;
        AddressesPage *p = f.showPage();
        QString sex[2], name[2];
        bool disabled = false;
        for (int i = 0; i < 2; ++i) {
            // The loop counter is captured by value, and the arrays by reference so that their
            // contents can be checked after the loop.
            f.onModal([&, i](QDialog *d) {
                auto *flt = qobject_cast<FilterTel *>(d);
                sex[i] = flt->sexList()->currentText();
                name[i] = flt->nameBox()->text();
                if (i == 0) {
                    // Read before any mode is clicked, since choosing a mode is what enables its
                    // field.
                    disabled = !flt->nameBox()->isEnabled() && !flt->sexList()->isEnabled();
                    flt->choice(FilterTel::BySex)->click();
                    // Moves the list away from its first value, so that finding "Мужчина" at the
                    // second opening proves a reset.
                    flt->sexList()->setCurrentIndex(2);
                    flt->choice(FilterTel::ByName)->click();
                    flt->nameBox()->setText("Пет");
                    flt->applyButton()->click();
                }
                flt->reject();
            });
            QVERIFY(f.key(Qt::Key_F8));
        }
        QVERIFY(disabled);
        QCOMPARE(sex[0], QString("Мужчина"));
        QCOMPARE(sex[1], QString("Мужчина"));
        QCOMPARE(name[1], QString("Пет"));
        QCOMPARE(f.names(), QStringList{"Петров"}); // cancelling the second opening keeps the selection
        // The mode applied at the first opening is still set, although the second one ended in
        // reject().
        QCOMPARE(p->filterDialog()->mode(), FilterTel::ByName);
    }
};

QTEST_MAIN(TestFilterTel)
#include "tst_filtertel.moc"
