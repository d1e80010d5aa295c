// The message editor in its four modes, and a message of the editor found by the due rule.
#include "crier/addrecordmess.h"
#include "crier/rules.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include "ui_modal.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

using UiModal::whenShown;

// Drives the single message editor through its real widgets and checks what lands in table Rirur.
// A test hands `whenShown` a lambda before calling an `open...` method. The lambda works the
// inputs while the editor is on screen, and the database, message log and played sounds are
// examined after the call returns. What is true only while the editor is open, such as its
// visibility or focus, is copied to locals inside the lambda. The tests share one editor, one
// database and one settings object, so `init` puts the settings, the clock and the table back to a
// known state first.
class TestEditor : public QObject
{
    Q_OBJECT
    DataBase m_db;
    // Collects the paths of played sounds in `sounds`, so a test can tell what the play button
    // did. The list is cleared in `init`.
    FakePlatform m_platform;
    // Taken from `instance()` in `initTestCase` and shared by all tests. What one test leaves in
    // the widgets is still there for the next, until the editor is opened or prepared again.
    AddRecordMess *m_ed = nullptr;

    // Finds a child by object name and type. The object names are therefore a contract with the
    // editor: renaming a widget there breaks these tests. T may be a base class, as with
    // `w<QWidget>("messageText")`.
    template <class T>
    T *w(const char *name) const
    {
        T *x = m_ed->findChild<T *>(name);
        // Aborts the whole run instead of returning null, which lets callers chain a call on the
        // result directly.
        if (!x)
            qFatal("no widget %s", name);
        return x;
    }
    // Reads a whole row of Rirur into a map keyed by column name. An unknown id gives an empty
    // map, whose entries then read as 0 or an empty string, so an expected 0 alone does not prove
    // that the row exists.
    QVariantMap row(qint64 id)
    {
        QSqlQuery q = m_db.exec("SELECT * FROM Rirur WHERE IDRecord = ?", {id});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // Counts the whole table. `init` empties it, so the number covers only rows made by the
    // running test or data row.
    int count() { return m_db.scalar("SELECT COUNT(*) FROM Rirur").toInt(); }
    // Puts a row in the table without going through the editor. Hour and Min are cut from `times`:
    // "08:15:00" gives 8 and 15. The text must match HH:mm:ss, since an invalid QTime reports -1
    // for both. Callers pass -1 for the parts a kind does not use. The returned id is what
    // `reopenAt` and `row` take.
    qint64 insert(int type, const QString &data, const QString &times, const QString &text, const QString &sound,
                  int num, int mon, int day, int year)
    {
        const QTime t = QTime::fromString(times, "HH:mm:ss");
        QSqlQuery q
            = m_db.exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                        "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                        {type, data, times, text, sound, num, mon, t.hour(), t.minute(), day, year});
        return q.lastInsertId().toLongLong();
    }
    // Opens the editor through `open`, types the text, presses "Применить" once.
    void addWith(const std::function<void()> &setInputs, const QString &text = "Позвонить")
    {
        // Registered before `openAdd`, because the editor has to be worked while that call is
        // still running. Capturing by reference is fine here: `setInputs` and `text` outlive the
        // call.
        whenShown(m_ed, [&] {
            setInputs();
            w<QPlainTextEdit>("messageText")->setPlainText(text);
            w<QPushButton>("applyButton")->click();
        });
        // A failed QVERIFY returns from this helper only, so the calling test still goes on to its
        // own checks.
        QVERIFY(m_ed->openAdd());
    }

private slots:
    // Runs once. The fresh data is installed before the database file is opened, and the editor is
    // fetched last, when the application already has an open database to give it.
    void initTestCase()
    {
        TestSupport::installFreshData();
        m_db.setFile(Paths::databaseFile());
        App::setDb(&m_db);
        m_db.openAll();
        m_ed = AddRecordMess::instance();
    }
    // Runs before each test function and again before each of its data rows, so rows of a data
    // table do not see one another's records.
    void init()
    {
        TestSupport::enableSeams();
        Settings::current() = AppSettings();
        Settings::current().fsound = "/usr/share/sounds/standard.wav";
        // 5 March 2010 is a Friday. The editor's defaults come from this moment: date 05.03.2010,
        // time 14:07:30, weekday Friday. Changing it means changing the expected values in many
        // tests below.
        Clock::setFixed(QDateTime(QDate(2010, 3, 5), QTime(14, 7, 30)));
        m_db.exec("DELETE FROM Rirur");
        // The trigger made by `storeFailureIsShownAndTheDialogStays` lives in the database file
        // and is not dropped there. Left in place it would make every later insert into Rirur
        // fail.
        m_db.exec("DROP TRIGGER IF EXISTS fail_insert");
        // The dataset is reopened after the DELETE so that it starts empty and does not hold rows
        // of the previous test.
        m_db["Mess"].setStatement("SElect * From Rirur Order By Data, Times");
        m_db["Mess"].open();
        m_platform.sounds.clear();
    }
    // A callback whose editor did not open, as in `editOnEmptyMessagesDoesNotOpen`, is still
    // waiting at this point. It refers to locals of a finished test, so it must not run in the
    // next one.
    void cleanup() { UiModal::dropPending(); }
    void cleanupTestCase() { Clock::reset(); }

    // No input but the text is touched, so the row shows the defaults: kind 1 with the date and
    // time of the fixed clock.
    void oneTimeMessageWritesEveryField()
    {
        addWith([] {});
        QCOMPARE(count(), 1);
        const QVariantMap r = row(m_ed->lastId());
        QCOMPARE(r["TypeMess"].toInt(), 1);
        QCOMPARE(r["Data"].toString(), QString("05.03.2010"));
        QCOMPARE(r["Times"].toString(), QString("14:07:30"));
        QCOMPARE(r["Hour"].toInt(), 14);
        QCOMPARE(r["Min"].toInt(), 7);
        // A one-time message keeps its date in Data alone. The numeric parts belong to the
        // repeating kinds and hold -1, not 0 or null.
        for (const char *f : {"Day", "Num", "Mon", "Year"})
            QCOMPARE(r[f].toInt(), -1);
        QCOMPARE(r["Message"].toString(), QString("Позвонить"));
        // The standard sound is stored as this word, not as the path from the settings.
        QCOMPARE(r["Sound"].toString(), QString("Default"));
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Запись успешно добавлена."});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Сообщение"));
        QVERIFY(!m_ed->isVisible()); // auto on
        // After saving, the dataset is positioned on the new row, so whatever works on the current
        // message finds the one just added.
        QCOMPARE(m_db["Mess"].currentKey(), m_ed->lastId());
    }

    // The counter gains its note about cut text only when something was really dropped: exactly
    // 254 characters fit and give the plain form.
    void textIsHeldToTheFieldInSight_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("count");
        QTest::newRow("short") << 12 << "Знаков: 12 из 254";
        QTest::newRow("the field") << 254 << "Знаков: 254 из 254";
        QTest::newRow("ten thousand") << 10000 << "Знаков: 254 из 254 — лишнее не вставлено";
    }
    void textIsHeldToTheFieldInSight()
    {
        QFETCH(int, length);
        QFETCH(QString, count);
        QString counted;
        whenShown(m_ed, [&] {
            // Inserted in one go, as a paste would be. The letter takes one QChar but two bytes in
            // UTF-8, so the limit is shown to count characters and not bytes.
            w<QPlainTextEdit>("messageText")->insertPlainText(QString(length, QChar(u'щ')));
            counted = w<QLabel>("messageTextCount")->text();
            w<QPushButton>("applyButton")->click();
        });
        QVERIFY(m_ed->openAdd());
        QCOMPARE(counted, count);
        // The stored text is cut at the same place as the visible one: 12 stays 12, while 10000
        // becomes 254.
        QCOMPARE(row(m_ed->lastId())["Message"].toString(), QString(qMin(length, 254), QChar(u'щ')));
    }

    // Digits without separators must fill the sections in turn, "081500" giving 08:15:00. A
    // one-digit hour must be ended by the typed colon and padded, "7:05:09" giving 07:05:09.
    void typingOverTheWholeBoxReplacesIt_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("time") << "timeEdit"
                              << "08:15:00"
                              << "08:15:00";
        QTest::newRow("time without separators") << "timeEdit"
                                                 << "081500"
                                                 << "08:15:00";
        QTest::newRow("time, one digit hour") << "timeEdit"
                                              << "7:05:09"
                                              << "07:05:09";
        QTest::newRow("date") << "dateEdit"
                              << "12.04.2011"
                              << "12.04.2011";
        QTest::newRow("date without separators") << "dateEdit"
                                                 << "01022012"
                                                 << "01.02.2012";
    }
    void typingOverTheWholeBoxReplacesIt()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QString text;
        whenShown(m_ed, [&] {
            // QTimeEdit and QDateEdit both derive from QDateTimeEdit, so one lookup serves both
            // boxes.
            auto *e = w<QDateTimeEdit>(qPrintable(box));
            e->setFocus();
            // Selects the whole box first; the typed text then has to replace all sections and not
            // just the one the cursor is in.
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, typed);
            text = e->text();
            w<QPushButton>("cancelButton")->click();
        });
        // The result is true although the editor was cancelled: it says that the editor was
        // opened, not that a row was saved.
        QVERIFY(m_ed->openAdd());
        QCOMPARE(text, shown);
    }

    // List indexes start at 0 and stored numbers at 1. Weekdays count from Sunday, so index 0 is
    // Day 1 and index 6 is Day 7. For a yearly message, indexes 4 and 2 become Num 5 and Mon 3. A
    // day and month that do not exist together, 31 February, are stored as chosen.
    void everyKindIsWrittenFromItsInputs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("listIndex"); // weekday, month day or year day list
        QTest::addColumn<int>("monthIndex");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("mon");
        QTest::newRow("daily") << 2 << 0 << 0 << "--/--" << -1 << -1 << -1;
        QTest::newRow("weekly Sunday") << 3 << 0 << 0 << "Воскресенье" << 1 << -1 << -1;
        QTest::newRow("weekly Saturday") << 3 << 6 << 0 << "Суббота" << 7 << -1 << -1;
        QTest::newRow("monthly 31") << 4 << 30 << 0 << "31-го числа" << -1 << 31 << -1;
        QTest::newRow("yearly 5 March") << 5 << 4 << 2 << "5-е Марта" << -1 << 5 << 3;
        QTest::newRow("yearly 31 February kept") << 5 << 30 << 1 << "31-е Февраля" << -1 << 31 << 2;
    }
    void everyKindIsWrittenFromItsInputs()
    {
        QFETCH(int, kind);
        QFETCH(int, listIndex);
        QFETCH(int, monthIndex);
        addWith([&] {
            w<QRadioButton>(qPrintable(QString("kind%1").arg(kind)))->click();
            w<QTimeEdit>("timeEdit")->setTime(QTime(9, 0, 15));
            // Daily has no list of its own and falls through to the yearly one. `monthList` is set
            // for all kinds as well. This shows that inputs of other kinds do not leak into the
            // row: a weekly message still gets -1 in Num and Mon.
            const char *list = kind == 3 ? "weekdayList" : kind == 4 ? "monthDayList" : "yearDayList";
            w<QComboBox>(list)->setCurrentIndex(listIndex);
            w<QComboBox>("monthList")->setCurrentIndex(monthIndex);
        });
        const QVariantMap r = row(m_ed->lastId());
        QCOMPARE(r["TypeMess"].toInt(), kind);
        QTEST(r["Data"].toString(), "data");
        QTEST(r["Day"].toInt(), "day");
        QTEST(r["Num"].toInt(), "num");
        QTEST(r["Mon"].toInt(), "mon");
        QCOMPARE(r["Times"].toString(), QString("09:00:15"));
        QCOMPARE(r["Hour"].toInt(), 9);
        QCOMPARE(r["Min"].toInt(), 0);
        QCOMPARE(r["Year"].toInt(), -1);
    }

    // The names in `enabled` must stand in the order of the loop in the test, because the two are
    // compared as one joined string. Daily expects an empty string, as nothing but the time
    // applies to it.
    void inputsFollowTheKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("enabled"); // the inputs of the kind, in this order
        QTest::newRow("one-time") << 1 << "dateEdit";
        QTest::newRow("daily") << 2 << "";
        QTest::newRow("weekly") << 3 << "weekdayList";
        QTest::newRow("monthly") << 4 << "monthDayList";
        QTest::newRow("yearly") << 5 << "yearDayList monthList";
    }
    void inputsFollowTheKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, enabled);
        // Setting the mode and preparing fills the inputs without showing the editor, which is
        // enough to look at enabled states.
        m_ed->setMode(AddRecordMess::Mode::Add);
        m_ed->prepare();
        w<QRadioButton>(qPrintable(QString("kind%1").arg(kind)))->click();
        QStringList on;
        for (const char *n : {"dateEdit", "weekdayList", "monthDayList", "yearDayList", "monthList"})
            if (m_ed->findChild<QWidget *>(n)->isEnabled())
                on << n;
        QCOMPARE(on.join(' '), enabled);
    }

    // The file field shows the standard sound's path from the settings even while it is disabled,
    // and choosing a personal sound enables it.
    void soundGroupFollowsTheSettings()
    {
        m_ed->setMode(AddRecordMess::Mode::Add);
        m_ed->prepare();
        QVERIFY(w<QGroupBox>("soundGroup")->isEnabled());
        QVERIFY(w<QRadioButton>("soundStandard")->isChecked());
        QVERIFY(!w<QLineEdit>("soundFile")->isEnabled());
        QCOMPARE(w<QLineEdit>("soundFile")->text(), QString("/usr/share/sounds/standard.wav"));
        w<QRadioButton>("soundPersonal")->click();
        QVERIFY(w<QLineEdit>("soundFile")->isEnabled());
        Settings::current().onsound = false;
        // The editor looks at `onsound` when it is prepared, so the changed setting needs a second
        // call before it shows.
        m_ed->prepare();
        QVERIFY(!w<QGroupBox>("soundGroup")->isEnabled());
    }

    // A path in Sound opens as the personal choice and is played as it stands; switching to the
    // standard sound writes "Default" over it.
    void soundPathRoundTrip()
    {
        const qint64 id = insert(2, "--/--", "10:00:00", "Обед", "/home/u/bell.wav", -1, -1, -1, -1);
        // `openEdit` takes no id and works on the current row of this dataset. The row was
        // inserted behind the dataset's back, so it must be reopened at that id first.
        m_db["Mess"].reopenAt(id);
        whenShown(m_ed, [&] {
            QCOMPARE(m_ed->windowTitle(), QString("Редактирование записи"));
            QVERIFY(w<QRadioButton>("soundPersonal")->isChecked());
            QCOMPARE(w<QLineEdit>("soundFile")->text(), QString("/home/u/bell.wav"));
            QVERIFY(w<QLineEdit>("soundFile")->isEnabled());
            // Waits for the focus, which may arrive after the editor is shown. The cursor must
            // stand at the end of the text, so that typing continues it.
            QTRY_COMPARE(QApplication::focusWidget(), w<QWidget>("messageText"));
            QCOMPARE(w<QPlainTextEdit>("messageText")->textCursor().position(), 4); // after "Обед"
            // Played before the switch to the standard sound, while the row's own path is still
            // the chosen one.
            w<QPushButton>("playButton")->click();
            w<QRadioButton>("soundStandard")->click();
            QVERIFY(!w<QLineEdit>("soundFile")->isEnabled());
            w<QPushButton>("applyButton")->click();
        });
        QVERIFY(m_ed->openEdit());
        QCOMPARE(m_platform.sounds, QStringList{"/home/u/bell.wav"});
        QCOMPARE(count(), 1);
        QCOMPARE(row(id)["Sound"].toString(), QString("Default"));
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Запись успешно изменена."});
    }

    // The whole choice is made by keyboard: Space on the radio button moves to the file field, and
    // Space there opens the chooser.
    void chosenSoundFileIsStored()
    {
        // The chooser's answer has to be queued before the editor opens, since the chooser is
        // called from inside the lambda.
        FileDialog::Seam::queue("/home/u/ring.wav");
        addWith([&] {
            QTest::keyClick(w<QRadioButton>("soundPersonal"), Qt::Key_Space);
            // The second key press belongs to the file field, so the test waits until the focus
            // has moved there.
            QTRY_COMPARE(QApplication::focusWidget(), w<QWidget>("soundFile"));
            QTest::keyClick(w<QLineEdit>("soundFile"), Qt::Key_Space); // opens the chooser
        });
        // One chooser for two key presses: choosing the personal sound does not open it by itself.
        QCOMPARE(FileDialog::Seam::shownCount(), 1);
        QCOMPARE(row(m_ed->lastId())["Sound"].toString(), QString("/home/u/ring.wav"));
    }

    // Day 6 is Friday when Sunday is 1. After the change to monthly, Day is reset to -1 and Num
    // becomes 15 from list index 14. Year keeps its 2009, although rows the editor adds get -1
    // there: an edit leaves that column alone.
    void weeklyChangedToMonthlyKeepsOnlyYear()
    {
        const qint64 id = insert(3, "Пятница", "08:15:00", "Планёрка", "Default", -1, -1, 6, 2009);
        m_db["Mess"].reopenAt(id);
        whenShown(m_ed, [&] {
            QVERIFY(w<QRadioButton>("kind3")->isChecked());
            QCOMPARE(w<QComboBox>("weekdayList")->currentText(), QString("Пятница"));
            QCOMPARE(w<QTimeEdit>("timeEdit")->time(), QTime(8, 15));
            w<QRadioButton>("kind4")->click();
            w<QComboBox>("monthDayList")->setCurrentIndex(14);
            w<QPushButton>("applyButton")->click();
        });
        QVERIFY(m_ed->openEdit());
        QCOMPARE(count(), 1);
        const QVariantMap r = row(id);
        QCOMPARE(r["TypeMess"].toInt(), 4);
        QCOMPARE(r["Data"].toString(), QString("15-го числа"));
        QCOMPARE(r["Day"].toInt(), -1);
        QCOMPARE(r["Num"].toInt(), 15);
        QCOMPARE(r["Mon"].toInt(), -1);
        QCOMPARE(r["Year"].toInt(), 2009);
    }

    // The yearly row appears twice because one data row checks one input. A one-time date that is
    // not in the form dd.MM.yyyy does not stop the edit: "2011/04/12" falls back to the clock's
    // date, 05.03.2010.
    void editShowsTheRowOfItsKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("mon");
        QTest::addColumn<QString>("input"); // the input showing the row's "when"
        QTest::addColumn<QString>("shown");
        QTest::newRow("one-time") << 1 << "12.04.2011" << -1 << -1 << "dateEdit"
                                  << "12.04.2011";
        QTest::newRow("one-time, no date of ours: today") << 1 << "2011/04/12" << -1 << -1 << "dateEdit"
                                                          << "05.03.2010";
        QTest::newRow("monthly") << 4 << "9-го числа" << 9 << -1 << "monthDayList"
                                 << "9";
        QTest::newRow("yearly day") << 5 << "23-е Августа" << 23 << 8 << "yearDayList"
                                    << "23";
        QTest::newRow("yearly month") << 5 << "23-е Августа" << 23 << 8 << "monthList"
                                      << "Августа";
    }
    void editShowsTheRowOfItsKind()
    {
        QFETCH(int, type);
        QFETCH(QString, data);
        QFETCH(int, num);
        QFETCH(int, mon);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        const qint64 id = insert(type, data, "07:45:00", "Текст", "Default", num, mon, -1, -1);
        m_db["Mess"].reopenAt(id);
        m_ed->setMode(AddRecordMess::Mode::Edit);
        m_ed->prepare();
        QVERIFY(w<QRadioButton>(qPrintable(QString("kind%1").arg(type)))->isChecked());
        QWidget *in = w<QWidget>(qPrintable(input));
        // Only a combo box is recognised by its type; anything else is cast to a date box without
        // a check. The `input` column may therefore name just those two sorts of widget.
        const QString text = qobject_cast<QComboBox *>(in) ? static_cast<QComboBox *>(in)->currentText()
                                                           : static_cast<QDateEdit *>(in)->text();
        QCOMPARE(text, shown);
        QVERIFY(in->isEnabled());
        QCOMPARE(w<QPlainTextEdit>("messageText")->toPlainText(), QString("Текст"));
    }

    // The text is not trimmed before the check: three blanks count as filled in and are stored as
    // three blanks, while an empty text writes nothing.
    void blanksAreAcceptedEmptyIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::newRow("blanks") << "   " << 1;
        QTest::newRow("empty") << "" << 0;
    }
    void blanksAreAcceptedEmptyIsRefused()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        bool open = false;
        whenShown(m_ed, [&] {
            w<QPlainTextEdit>("messageText")->setPlainText(text);
            w<QPushButton>("applyButton")->click();
            // Taken right after the click. A refused message leaves the editor open, an accepted
            // one closes it.
            open = m_ed->isVisible();
        });
        QVERIFY(m_ed->openAdd());
        QCOMPARE(count(), rows);
        QCOMPARE(open, rows == 0);
        if (rows == 0) {
            QCOMPARE(TestSupport::shownTexts(), QStringList{"Все поля формы должны быть заполнены!"});
            QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
            QCOMPARE(Msg::Seam::log()[0].icon, Msg::Icon::Error);
        } else {
            QCOMPARE(row(m_ed->lastId())["Message"].toString(), QString("   "));
        }
    }

    // With automatic closing off, Apply keeps both the editor and its inputs, so a second press
    // adds the same message again instead of changing the first.
    void twoAppliesWithAutoOffMakeTwoRows()
    {
        Settings::current().autoClose = false;
        // Turns off the notice after a successful save, which is why the log must be empty at the
        // end.
        Settings::current().info = false;
        bool open = false;
        whenShown(m_ed, [&] {
            w<QRadioButton>("kind2")->click();
            w<QPlainTextEdit>("messageText")->setPlainText("Зарядка");
            w<QPushButton>("applyButton")->click();
            w<QPushButton>("applyButton")->click();
            open = m_ed->isVisible();
        });
        QVERIFY(m_ed->openAdd());
        QVERIFY(open);
        QCOMPARE(count(), 2);
        // IDRecord is left out of the list, so two rows that differ only in their key collapse
        // into one. The result 1 proves that the second row is a full copy.
        QSqlQuery q
            = m_db.exec("SELECT COUNT(*) FROM (SELECT DISTINCT TypeMess, Data, Times, Message, Sound, Num, Mon, "
                        "Hour, Min, Day, Year FROM Rirur)");
        q.next();
        QCOMPARE(q.value(0).toInt(), 1);
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    // In edit mode a repeated Apply goes to the same record: the second text replaces the first
    // and the count stays 1, unlike in add mode.
    void editWithAutoOffRewritesTheSameRow()
    {
        Settings::current().autoClose = false;
        const qint64 id = insert(2, "--/--", "06:00:00", "Подъём", "Default", -1, -1, -1, -1);
        m_db["Mess"].reopenAt(id);
        whenShown(m_ed, [&] {
            w<QPlainTextEdit>("messageText")->setPlainText("Подъём!");
            w<QPushButton>("applyButton")->click();
            w<QPlainTextEdit>("messageText")->setPlainText("Подъём!!");
            w<QPushButton>("applyButton")->click();
        });
        QVERIFY(m_ed->openEdit());
        QCOMPARE(count(), 1);
        QCOMPARE(row(id)["Message"].toString(), QString("Подъём!!"));
    }

    // The table is empty after `init`, so there is no current row to edit. `openEdit` returns
    // false in both cases; the setting decides only whether the user is told.
    void editOnEmptyMessagesDoesNotOpen_data()
    {
        QTest::addColumn<bool>("info");
        QTest::newRow("info on") << true;
        QTest::newRow("info off") << false;
    }
    void editOnEmptyMessagesDoesNotOpen()
    {
        QFETCH(bool, info);
        Settings::current().info = info;
        bool opened = false;
        whenShown(m_ed, [&] { opened = true; });
        QVERIFY(!m_ed->openEdit());
        // Lets queued events run, so that an editor shown with a delay would still set `opened`
        // before the check.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        if (info) {
            QCOMPARE(TestSupport::shownTexts(), QStringList{"Сформированный набор данных пуст!"});
            QCOMPARE(Msg::Seam::log()[0].title, QString("Сообщение"));
        } else {
            QVERIFY(Msg::Seam::log().isEmpty());
        }
    }

    // First with no notebook record, which is refused with an error message, then with one that
    // fills the editor for a new message.
    void handOffFromNotebookRecord()
    {
        m_db.exec("DELETE FROM Recs");
        m_db["Recs"].open();
        QVERIFY(!m_ed->openFromNotebookRecord());
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QCOMPARE(Msg::Seam::log()[0].text, QString("Сформированный набор данных пуст!"));
        Msg::Seam::clear();

        m_db.exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) "
                  "VALUES ('2011-04-12', '08:30:00', 'Сдать отчёт', 0, '001', 0, '1')");
        // The dataset was opened on an empty table and has to be opened again to pick up the
        // inserted record.
        m_db["Recs"].open();
        whenShown(m_ed, [&] {
            QCOMPARE(m_ed->windowTitle(), QString("Добавление записи"));
            QVERIFY(w<QRadioButton>("kind1")->isChecked());
            QCOMPARE(w<QDateEdit>("dateEdit")->date(), QDate(2011, 4, 12));
            QTRY_COMPARE(QApplication::focusWidget(), w<QWidget>("dateEdit"));
            // 12 April 2011 is a Tuesday. The lists are filled from the record's date even though
            // the kind is one-time, so a switch to another kind starts from that date.
            QCOMPARE(w<QComboBox>("weekdayList")->currentText(), QString("Вторник"));
            QCOMPARE(w<QComboBox>("monthDayList")->currentText(), QString("12"));
            QCOMPARE(w<QComboBox>("monthList")->currentText(), QString("Апреля"));
            QCOMPARE(w<QLineEdit>("soundFile")->text(), QString("/usr/share/sounds/standard.wav"));
            w<QPushButton>("applyButton")->click();
        });
        QVERIFY(m_ed->openFromNotebookRecord());
        const QVariantMap r = row(m_ed->lastId());
        // The notebook keeps the date as 2011-04-12; the editor rewrites it in its own form. The
        // time comes from the record too, not from the clock.
        QCOMPARE(r["Data"].toString(), QString("12.04.2011"));
        QCOMPARE(r["Times"].toString(), QString("08:30:00"));
        QCOMPARE(r["Hour"].toInt(), 8);
        QCOMPARE(r["Min"].toInt(), 30);
        QCOMPARE(r["Message"].toString(), QString("Сдать отчёт"));
        QCOMPARE(r["Year"].toInt(), -1);
    }

    // The text joins the name, the note and the group with commas. An empty note must take its
    // comma with it, leaving no gap between name and group.
    void handOffFromAddressEntry_data()
    {
        QTest::addColumn<QString>("rem");
        QTest::addColumn<QString>("text");
        QTest::newRow("all parts") << "коллега"
                                   << "День рождения или юбилей у Иванов Иван, коллега, Работа";
        QTest::newRow("no note") << ""
                                 << "День рождения или юбилей у Иванов Иван, Работа";
    }
    void handOffFromAddressEntry()
    {
        QFETCH(QString, rem);
        QFETCH(QString, text);
        m_db.exec("DELETE FROM ABook");
        // Removes just the group this test adds, since the test runs once per data row and the
        // other groups must stay.
        m_db.exec("DELETE FROM TelType WHERE IDVlad = 'g1'");
        // The entry carries only the group's id 'g1'; the word at the end of the expected text is
        // looked up here.
        m_db.exec("INSERT INTO TelType (IDVlad, NameType) VALUES ('g1', 'Работа')");
        m_db.exec(
            "INSERT INTO ABook (Name, Rem, IDVlad, IDKey, Birthday) VALUES ('Иванов Иван', ?, 'g1', '7', '1975-08-23')",
            {rem});
        m_db["ABook"].open();
        whenShown(m_ed, [&] {
            // A birthday becomes a yearly message. Day and month come from 1975-08-23 as 23 and 8,
            // and the birth year is not used.
            QVERIFY(w<QRadioButton>("kind5")->isChecked());
            QVERIFY(!w<QDateEdit>("dateEdit")->isEnabled());
            QCOMPARE(w<QComboBox>("yearDayList")->currentText(), QString("23"));
            QCOMPARE(w<QComboBox>("monthList")->currentText(), QString("Августа"));
            QCOMPARE(w<QPlainTextEdit>("messageText")->toPlainText(), text);
            w<QPushButton>("applyButton")->click();
        });
        QVERIFY(m_ed->openFromAddress());
        const QVariantMap r = row(m_ed->lastId());
        QCOMPARE(r["TypeMess"].toInt(), 5);
        QCOMPARE(r["Data"].toString(), QString("23-е Августа"));
        QCOMPARE(r["Num"].toInt(), 23);
        QCOMPARE(r["Mon"].toInt(), 8);
        QCOMPARE(r["Times"].toString(), QString("14:07:30")); // now
        QCOMPARE(r["Message"].toString(), text);

        // The second half needs an address book without entries: the hand-off must then return
        // false and report one error.
        m_db.exec("DELETE FROM ABook");
        m_db["ABook"].open();
        Msg::Seam::clear();
        QVERIFY(!m_ed->openFromAddress());
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
    }

    // Uses a trigger that aborts the insert to get a genuine database error. Its text must reach
    // the user, and the editor must stay open with the input although automatic closing is on, so
    // nothing typed is lost.
    void storeFailureIsShownAndTheDialogStays()
    {
        m_db.exec(
            "CREATE TRIGGER fail_insert BEFORE INSERT ON Rirur BEGIN SELECT RAISE(ABORT, 'диск переполнен'); END");
        bool open = false;
        whenShown(m_ed, [&] {
            w<QPlainTextEdit>("messageText")->setPlainText("Что-то");
            w<QPushButton>("applyButton")->click();
            open = m_ed->isVisible();
        });
        m_ed->openAdd();
        QVERIFY(open);
        QCOMPARE(count(), 0);
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QVERIFY2(Msg::Seam::log()[0].text.contains("диск переполнен"), qPrintable(Msg::Seam::log()[0].text));
    }

    // The key is sent to the widget in `from`, and the focus must land on the input that belongs
    // to the choice. In the yearly case, Enter in the day list leads on to the month.
    void keyboardMovesToTheChoicesInput_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("Space on weekly") << "kind3" << int(Qt::Key_Space) << "weekdayList";
        QTest::newRow("Space on monthly") << "kind4" << int(Qt::Key_Space) << "monthDayList";
        QTest::newRow("Space on yearly") << "kind5" << int(Qt::Key_Space) << "yearDayList";
        QTest::newRow("Enter in the yearly day list") << "yearDayList" << int(Qt::Key_Return) << "monthList";
    }
    void keyboardMovesToTheChoicesInput()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QString focused;
        bool applied = false;
        whenShown(m_ed, [&] {
            // The yearly day list is disabled until its kind is chosen, and a disabled widget
            // cannot take the focus.
            if (from == "yearDayList")
                w<QRadioButton>("kind5")->click();
            QWidget *src = w<QWidget>(qPrintable(from));
            src->setFocus();
            QTest::keyClick(src, Qt::Key(key));
            // With no focused widget the name stays empty, so the comparison fails with a readable
            // message instead of a crash.
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            applied = count() > 0;
        });
        m_ed->openAdd();
        QCOMPARE(focused, to);
        QVERIFY(!applied); // Enter is no save
    }

    void spaceOnTheDateOpensItsCalendar()
    {
        bool shown = false;
        whenShown(m_ed, [&] {
            auto *d = w<QDateEdit>("dateEdit");
            QTest::keyClick(d, Qt::Key_Space);
            // `calendarWidget()` gives null unless the date box has its calendar popup turned on,
            // so this line relies on that property.
            shown = d->calendarWidget()->isVisible();
            // Hides the popup's own window, so that it does not stay in front of the editor once
            // the check is done.
            d->calendarWidget()->window()->hide();
        });
        m_ed->openAdd();
        QVERIFY(shown);
    }

    // The editor writes, the due rule of Rirur reads the same database file.
    void messageOfTheCurrentMinuteIsTheOneRirurShows_data()
    {
        // 5 March 2010 is a Friday, so with its default inputs each of the five kinds falls due at
        // the fixed minute.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("one-time") << 1 << "Сообщение на 05.03.2010: ";
        QTest::newRow("daily") << 2 << "Ежедневное сообщение: ";
        QTest::newRow("weekly") << 3 << "Еженедельное сообщение, день недели - Пятница: ";
        QTest::newRow("monthly") << 4 << "Ежемесячное сообщение на 5-е число: ";
        QTest::newRow("yearly") << 5 << "Ежегодное сообщение на 5-е Марта: ";
    }
    void messageOfTheCurrentMinuteIsTheOneRirurShows()
    {
        QFETCH(int, kind);
        QFETCH(QString, prefix);
        // Not due now: the next minute, another date, another weekday.
        insert(2, "--/--", "14:08:00", "Позже", "Default", -1, -1, -1, -1);
        insert(1, "06.03.2010", "14:07:00", "Завтра", "Default", -1, -1, -1, -1);
        // Day 7 is Saturday; a message due on the clock's Friday would have 6.
        insert(3, "Суббота", "14:07:00", "В субботу", "Default", -1, -1, 7, -1);
        addWith([&] { w<QRadioButton>(qPrintable(QString("kind%1").arg(kind)))->click(); }, "Пора");

        // The message was written for 14:07:30 and the clock now says 14:07:59. It must still be
        // found, so the rule has to match by the minute and not by the second.
        Clock::setFixed(QDateTime(QDate(2010, 3, 5), QTime(14, 7, 59)));
        // A second connection to the same file, so the result depends on what the editor really
        // stored and not on the state of its own connection.
        DataBase rirur("RirurTick");
        rirur.setFile(Paths::databaseFile());
        rirur.connectDb();
        const CrierRules::Statement st = CrierRules::dueStatement(Clock::now());
        QSqlQuery q = rirur.exec(st.sql, st.binds);
        QStringList shown;
        while (q.next())
            shown << CrierRules::kindPrefix(q.value("TypeMess").toInt()) + q.value("Message").toString();
        // Comparing the whole list also proves that none of the three other messages was picked.
        QCOMPARE(shown, QStringList{prefix + "Пора"});
    }
};

// The macro supplies a `main` with a QApplication, which the widgets need. The generated moc code
// is included below because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(TestEditor)
#include "ui_editor.moc"
