/*
 * Drives the settings dialog through its controls and compares the outcome with the settings file,
 * the loaded Settings::current(), the messages shown and the programs or sounds started. The tests
 * on the dialog alone call open(), which fills a fresh data folder, adds the wanted keys and shows
 * the dialog on them; the last test runs the whole program twice instead. Started programs and
 * sounds are recorded in m_platform, which lives as long as the test object, so init() empties it
 * before each test and each data row. cleanup() then drops the dialog and its protection object.
 */
#include "app/mainwindow.h"
#include "app/setting.h"
#include "app/startup.h"
#include "notebook/notebookpage.h"
#include "passwords/inputpass.h"
#include "passwords/protection.h"
#include "platform/filedialog.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "support/modal.h"
#include "support/testsupport.h"
#include "ui/settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

class TestSetting : public QObject
{
    Q_OBJECT
    FakePlatform m_platform;
    // Declared before the dialog, so that it is destroyed after the dialog that was constructed on
    // it; cleanup() keeps the same order.
    std::unique_ptr<Protection> m_protection;
    std::unique_ptr<Setting> m_dlg;

    // A fresh data folder with these lines set in setting.ini, and the dialog open on it.
    Setting &open(const QList<QPair<QString, QString>> &settings = {})
    {
        // The order matters: the folder must exist before the file is prepared, the file before
        // single keys are overwritten, and the dialog comes last because it shows what it finds.
        TestSupport::installFreshData();
        Settings::prepareAndLoad();
        IniFile ini(Paths::settingsFile());
        // The name is split at the first slash: "Language/LangName" gives section "Language" and
        // key "LangName". Slashes in the value do no harm, as it travels separately.
        for (const auto &kv : settings)
            ini.writeString(kv.first.section('/', 0, 0), kv.first.section('/', 1), kv.second);
        ini.sync();
        // prepareAndLoad() ran before the test's own keys were written, so the settings are loaded
        // again here; otherwise Settings::current() would still hold the values from before them.
        Settings::current() = Settings::load(Paths::settingsFile(), QSize(1024, 768));
        m_protection = std::make_unique<Protection>(Paths::protectionFile());
        m_protection->prepare();
        m_dlg = std::make_unique<Setting>(*m_protection);
        m_dlg->show();
        return *m_dlg;
    }
    // Finds a control by object name and type. A missing one ends the whole run with its name in
    // the message, so callers use the result without a null check.
    template <class T>
    T *w(const char *name) const
    {
        T *x = m_dlg->findChild<T *>(name);
        if (!x)
            qFatal("no control %s", name);
        return x;
    }
    QCheckBox *box(const char *name) const { return w<QCheckBox>(name); }
    void click(const char *name) const { QTest::mouseClick(w<QAbstractButton>(name), Qt::LeftButton); }
    // Opens the file anew on each call, so it returns what is on disk and not what
    // Settings::current() holds. An absent key gives "<missing>", which tells it apart from a key
    // stored empty.
    static QString key(const QString &sectionKey)
    {
        return IniFile(Paths::settingsFile())
            .readString(sectionKey.section('/', 0, 0), sectionKey.section('/', 1), "<missing>");
    }
    // "Section/key" of every key line, in file order.
    static QStringList keyOrder()
    {
        // A "[Setting]" line loses its brackets and becomes the current section; a following
        // "info=0" is cut at the first equals sign and gives "Setting/info". Values are left out,
        // so two lists differ only when keys are added, lost or moved.
        QStringList out;
        QString section;
        for (const QString &line : QString::fromUtf8(fileBytes(Paths::settingsFile())).split('\n', Qt::SkipEmptyParts))
            if (line.startsWith('['))
                section = line.mid(1, line.size() - 2);
            else
                out << section + '/' + line.section('=', 0, 0);
        return out;
    }
    // A file that cannot be opened reads as empty bytes.
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        TestSupport::enableSeams();
        m_platform.started.clear();
        m_platform.sounds.clear();
    }
    // Runs after a failed test too, so a dialog left open by a failed check does not reach the
    // next test.
    void cleanup()
    {
        m_dlg.reset();
        m_protection.reset();
    }

    // "Язык интерфейса" on the first tab: stored as [Language] LangName, in effect at the next
    // start, which the message says; a name other than "ru" shows as English.
    void languageChoice_data()
    {
        // `stored` and `langId` are put into the file beforehand; `shown` and `chosen` are list
        // positions, 0 for Russian and 1 for English. `written` is the name expected after
        // applying, and `told` says whether the message about the next start must appear.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("langId");
        QTest::addColumn<bool>("told");
        QTest::newRow("Russian to English") << "ru" << 0 << 1 << "en"
                                            << "1033" << true;
        QTest::newRow("English to Russian") << "en" << 1 << 0 << "ru"
                                            << "1049" << true;
        QTest::newRow("Russian kept") << "ru" << 0 << 0 << "ru"
                                      << "1049" << false;
        QTest::newRow("English kept") << "en" << 1 << 1 << "en"
                                      << "1033" << false;
        // "de" is shown as English and left so: the file changes from "de" to "en", yet no message
        // is due, because the language in effect does not change.
        QTest::newRow("another name reads as English") << "de" << 1 << 1 << "en"
                                                       << "1033" << false;
        // The id follows the chosen language and not the old file: this row starts with "de" and
        // 1033 and must end with "ru" and 1049.
        QTest::newRow("another name to Russian") << "de" << 1 << 0 << "ru"
                                                 << "1033" << true;
    }
    void languageChoice()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        QFETCH(int, chosen);
        QFETCH(QString, written);
        QFETCH(QString, langId);
        QFETCH(bool, told);
        Setting &d = open({{"Language/LangName", stored}, {"Language/LangID", langId}});
        auto *list = w<QComboBox>("language");
        QCOMPARE(list->parentWidget(), d.tabs()->widget(0));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QString("Русский"));
        QCOMPARE(list->itemText(1), QString("English"));
        bool labelled = false;
        // The label is accepted only if it is also the list's buddy, so the caption is tied to
        // this control and does not merely stand somewhere on the tab.
        for (QLabel *l : d.tabs()->widget(0)->findChildren<QLabel *>())
            labelled |= l->text() == "Язык интерфейса" && l->buddy() == list;
        QVERIFY(labelled);
        QCOMPARE(list->currentIndex(), shown);
        list->setCurrentIndex(chosen);
        // Cleared just before applying, so that the messages checked below come from apply()
        // alone.
        Msg::Seam::clear();
        d.apply();
        QCOMPARE(key("Language/LangName"), written);
        QCOMPARE(key("Language/LangID"), written == "ru" ? QString("1049") : QString("1033"));
        QCOMPARE(TestSupport::shownTexts().contains("Язык интерфейса будет изменён при следующем запуске программы."),
                 told);
        // The running program keeps its language and its templates until then.
        QCOMPARE(Settings::current().langName, stored == "ru" ? QString("ru") : QString("en"));
    }

    void showingReadsEveryControlFromTheFile()
    {
        // Nearly every value here differs from its default, so a control that was not read from
        // the file would show. Two switches work in reverse: "0" in on_fonts selects the chosen
        // font, and "0" in on_apage selects the fixed page.
        Setting &d = open({{"Setting/info", "0"},
                           {"Setting/ontray", "1"},
                           {"Sizes/ap_pos", "maxsimise"},
                           {"Fonts/on_fonts", "0"},
                           {"Fonts/size", "9"},
                           {"Setting/on_apage", "0"},
                           {"Setting/a_page", "4"},
                           {"Notepad/RecPros", "8388608"},
                           {"Notepad/ongroup", "1"},
                           {"Rirur/conexit", "1"},
                           {"Rirur/catchup", "7"},
                           {"Rirur/bdays", "10"},
                           {"Rirur/notify", "2"},
                           {"Passwords/lenpass", "20"},
                           {"Setting/warn", "garbage"},
                           {"Rirur/fsound", "/звуки/гонг.wav"}});
        QCOMPARE(d.windowTitle(), QString("Настройки программы"));
        QCOMPARE(d.tabs()->count(), 6);
        const QStringList tabs{"Основные", "Дополнительно", "Блокнот", "Ririvira", "Пароли", "Резервные копии"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(d.tabs()->tabText(i), tabs[i]);
        QCOMPARE(d.tabs()->currentIndex(), 0);
        QVERIFY(!box("info")->isChecked());
        QVERIFY(box("warn")->isChecked()); // a value that does not parse reads as its default
        QVERIFY(box("ontray")->isChecked());
        QVERIFY(w<QRadioButton>("posMax")->isChecked());
        QVERIFY(w<QRadioButton>("fontChosen")->isChecked());
        QCOMPARE(w<QComboBox>("fontSize")->currentText(), QString("9"));
        QCOMPARE(w<QComboBox>("fontName")->currentText(), QString("MS Sans Serif"));
        QVERIFY(w<QRadioButton>("pageUse")->isChecked());
        QCOMPARE(w<QComboBox>("pageList")->currentText(), QString("Ссылки Интернета"));
        // Colours are stored with blue in the highest byte and red in the lowest: 8388608 is 128 *
        // 65536, so blue is 128 and red and green are 0.
        QCOMPARE(w<QComboBox>("RecPros")->currentData().toInt(), 8388608); // navy
        QVERIFY(box("ongroup")->isChecked());
        QVERIFY(box("conexit")->isChecked());
        QCOMPARE(w<QSpinBox>("catchup")->value(), 7);
        QCOMPARE(w<QSpinBox>("bdays")->value(), 10);
        QCOMPARE(w<QComboBox>("notify")->currentText(), QString("окна и уведомления"));
        QCOMPARE(w<QComboBox>("notify")->count(), 3);
        {
            // The days box is named by its label, without a stray comma.
            QString caption;
            // Looks for the caption through the buddy link, not by the label's own name; if no
            // label is tied to the box, the caption stays empty and the comparison fails.
            for (QLabel *l : d.findChildren<QLabel *>())
                if (l->buddy() == w<QSpinBox>("catchup"))
                    caption = l->text();
            QCOMPARE(caption, QString("Показывать пропущенные сообщения за (дней):"));
        }
        QCOMPARE(w<QLineEdit>("lenpass")->text(), QString("20"));
        QCOMPARE(w<QLineEdit>("fsound")->text(), QString("/звуки/гонг.wav"));
        QCOMPARE(w<QLineEdit>("password")->echoMode(), QLineEdit::Password);
        QVERIFY(!box("onpass")->isChecked());
    }

    void applyWritesEveryKeyAsStoredAndKeepsUnknownOnes()
    {
        // Two keys the dialog has no control for, one in a section of its own and one in a section
        // the dialog writes; both must come through applying unchanged.
        open({{"Custom/own", "значение, с запятой"}, {"Setting/later", "x"}});
        box("info")->setChecked(false);
        box("trayclick")->setChecked(true);
        box("auto")->setChecked(false);
        w<QRadioButton>("posCustom")->setChecked(true);
        w<QRadioButton>("fontChosen")->setChecked(true);
        w<QComboBox>("fontSize")->setEditText("9");
        w<QRadioButton>("pageUse")->setChecked(true);
        // List positions count from 0 and the stored page from 1, so position 5 is expected as
        // a_page "6" below.
        w<QComboBox>("pageList")->setCurrentIndex(5);
        box("tday")->setChecked(false);
        box("ongroup")->setChecked(true);
        // The entry is found by its stored number: 240 * 65536 + 202 * 256 + 166 = 15780518, the
        // value expected in the file for RecVazn.
        w<QComboBox>("RecVazn")->setCurrentIndex(
            w<QComboBox>("RecVazn")->findData(AppSettings::stored(QColor(166, 202, 240))));
        box("add_z")->setChecked(true);
        box("v_pass")->setChecked(false);
        w<QLineEdit>("lenpass")->setText("16");
        box("ondel")->setChecked(false);
        box("ontip")->setChecked(false);
        box("conexit")->setChecked(true);
        w<QSpinBox>("catchup")->setValue(0);
        w<QSpinBox>("bdays")->setValue(0);
        w<QComboBox>("notify")->setCurrentIndex(1);
        w<QLineEdit>("fsound")->setText("/tmp/гонг.wav");
        // Read before applying, since the expected name is whatever the list shows and not a fixed
        // text.
        const QString fontName = w<QComboBox>("fontName")->currentText();
        // Taken before the click: the check on key order needs the file as it was before the
        // dialog wrote it.
        const QStringList order = keyOrder();
        click("apply");
        // The keys of the birthdays and of the way of showing, new to the file, join their section.
        QStringList grown = order;
        // Finds the place just after the last key of the section and inserts there, unless the key
        // is already present. The search is repeated for the second key, so if the section ended
        // at position 20, bdays goes to 21 and notify to 22.
        for (const QString &k : {QString("Rirur/bdays"), QString("Rirur/notify")}) {
            qsizetype end = 0;
            for (qsizetype i = 0; i < grown.size(); ++i)
                if (grown[i].startsWith("Rirur/"))
                    end = i + 1;
            if (!grown.contains(k))
                grown.insert(end, k);
        }
        // Compares the whole list, so it also fails if applying drops a key, adds another one or
        // moves one.
        QCOMPARE(keyOrder(), grown);

        const QList<QPair<QString, QString>> expected{{"Setting/info", "0"},
                                                      {"Setting/warn", "1"},
                                                      {"Setting/auto", "0"},
                                                      {"Setting/trayclick", "1"},
                                                      {"Setting/ontray", "0"},
                                                      {"Sizes/ap_pos", "custom"},
                                                      {"Fonts/size", "9"},
                                                      {"Fonts/name", fontName},
                                                      {"Fonts/on_fonts", "0"},
                                                      {"Skins/onskin", "0"},
                                                      {"Setting/on_apage", "0"},
                                                      {"Setting/a_page", "6"},
                                                      {"Notepad/tday", "0"},
                                                      {"Notepad/RecColor", "1"},
                                                      {"Notepad/ongroup", "1"},
                                                      {"Notepad/RecVazn", "15780518"},
                                                      {"Notepad/RecPros", "255"},
                                                      {"Notepad/RecVypl", "32768"},
                                                      {"Notepad/RecRabot", "16711680"},
                                                      {"Passwords/add_z", "1"},
                                                      {"Passwords/add_p", "1"},
                                                      {"Passwords/add_d", "1"},
                                                      {"Passwords/v_pass", "0"},
                                                      {"Passwords/lenpass", "16"},
                                                      {"Rirur/ondel", "0"},
                                                      {"Rirur/onstart", "1"},
                                                      {"Rirur/conexit", "1"},
                                                      {"Rirur/ontip", "0"},
                                                      {"Rirur/onsound", "1"},
                                                      {"Rirur/fsound", "/tmp/гонг.wav"},
                                                      {"Rirur/catchup", "0"},
                                                      {"Rirur/bdays", "0"},
                                                      {"Rirur/notify", "1"},
                                                      {"Custom/own", "значение, с запятой"},
                                                      {"Setting/later", "x"}};
        // The list also holds keys whose controls were not touched, such as onstart and onsound,
        // so applying must write their old values back.
        for (const auto &kv : expected)
            QCOMPARE(key(kv.first), kv.second);
        // Applying must not create this key where the file had none; the sound chooser test covers
        // the file that has one.
        QVERIFY(!IniFile(Paths::settingsFile()).exists("Rirur", "psound"));
        // The running program's settings must change together with the file, without a new load.
        const AppSettings &s = Settings::current();
        QVERIFY(!s.info && s.trayclick && !s.autoClose && !s.tday && s.ongroup && !s.v_pass && s.conexit && !s.ondel);
        QCOMPARE(s.ap_pos, QString("custom"));
        QCOMPARE(s.fontSize, 9);
        QCOMPARE(s.recVazn, 15780518);
        QCOMPARE(s.fsound, QString("/tmp/гонг.wav"));
        QVERIFY(Msg::Seam::log().isEmpty()); // info off: no note
        QVERIFY(m_dlg->isVisible());         // auto off: the dialog stays open
        // onstart was left ticked, so one successful apply starts the reminder program exactly
        // once.
        QCOMPARE(m_platform.started, QStringList{Paths::rirurExecutable()});
    }

    void applyMessagesAndClosing_data()
    {
        // The three switches are independent: `info` decides on the message, `autoClose` on
        // whether the dialog closes, and `onstart` on whether the reminder program is started.
        QTest::addColumn<bool>("info");
        QTest::addColumn<bool>("autoClose");
        QTest::addColumn<bool>("onstart");
        QTest::newRow("info and auto") << true << true << true;
        QTest::newRow("info, auto off") << true << false << true;
        QTest::newRow("neither, reminders off") << false << false << false;
        QTest::newRow("auto only, reminders off") << false << true << false;
    }
    void applyMessagesAndClosing()
    {
        QFETCH(bool, info);
        QFETCH(bool, autoClose);
        QFETCH(bool, onstart);
        open();
        box("info")->setChecked(info);
        box("auto")->setChecked(autoClose);
        box("onstart")->setChecked(onstart);
        click("apply");
        // The whole list of messages is compared, so with `info` off even one message fails the
        // test.
        QCOMPARE(TestSupport::shownTexts(),
                 info ? QStringList{"Настройки программы успешно изменены."} : QStringList());
        if (info)
            QCOMPARE(Msg::Seam::log()[0].title, QString("Сообщение"));
        QCOMPARE(m_dlg->isVisible(), !autoClose);
        QCOMPARE(m_platform.started.size(), onstart ? 1 : 0);
        if (!autoClose) { // a second apply writes the same and starts Rirur again
            const QByteArray before = fileBytes(Paths::settingsFile());
            click("apply");
            QCOMPARE(fileBytes(Paths::settingsFile()), before);
            // The count runs over both clicks: with reminders on it goes from 1 to 2, with
            // reminders off it stays at 0.
            QCOMPARE(m_platform.started.size(), onstart ? 2 : 0);
        }
    }

    void unwritableFileIsNoSuccess()
    {
        open();
        QFile::remove(Paths::settingsFile());
        QVERIFY(QDir().mkpath(Paths::settingsFile())); // a folder in its place: nothing can be written
        click("apply");
        // A failed write gives the error in place of the success message; the dialog stays open so
        // that the choices are not lost, and the reminder program is not started on settings that
        // were never saved.
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Не удалось записать файл настроек " + Paths::settingsFile()});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QVERIFY(m_dlg->isVisible());
        QVERIFY(m_platform.started.isEmpty());
        // Takes the folder away again, so that the path is free for a real settings file.
        QDir(Paths::settingsFile()).removeRecursively();
    }

    void closeDiscardsEveryChange()
    {
        open();
        const QByteArray before = fileBytes(Paths::settingsFile());
        box("info")->setChecked(false);
        w<QLineEdit>("lenpass")->setText("30");
        click("close");
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(fileBytes(Paths::settingsFile()), before);
        // The loaded settings must be untouched too: a cancelled change may live only in the
        // controls.
        QVERIFY(Settings::current().info);
        // Showing the dialog reads the values again, so the edits dropped by closing do not come
        // back: the length is 12 again, not 30.
        m_dlg->show(); // reopened: the file's values again
        QVERIFY(box("info")->isChecked());
        QCOMPARE(w<QLineEdit>("lenpass")->text(), QString("12"));
    }

    void defaultFontIsTahomaEightWhateverTheListsShow()
    {
        // Neither size may win: 9 is in the file and 7 is typed into the list, but with the
        // default font chosen 8 is written, along with on_fonts "1".
        open({{"Fonts/on_fonts", "0"}, {"Fonts/size", "9"}});
        w<QComboBox>("fontSize")->setEditText("7");
        w<QRadioButton>("fontDefault")->setChecked(true);
        click("apply");
        QCOMPARE(key("Fonts/name"), QString("Tahoma"));
        QCOMPARE(key("Fonts/size"), QString("8"));
        QCOMPARE(key("Fonts/on_fonts"), QString("1"));
        QCOMPARE(Settings::current().fontName, QString("Tahoma"));
        QCOMPARE(Settings::current().fontSize, 8);
    }

    void rememberedPageLeavesAPageAlone()
    {
        open({{"Setting/a_page", "5"}});
        w<QRadioButton>("pageRemember")->setChecked(true);
        // Position 1 would be stored as page "2". While the last page is to be remembered the list
        // is ignored, so a_page keeps its "5" and only on_apage changes.
        w<QComboBox>("pageList")->setCurrentIndex(1);
        click("apply");
        QCOMPARE(key("Setting/on_apage"), QString("1"));
        QCOMPARE(key("Setting/a_page"), QString("5"));
    }

    void enablingRules_data()
    {
        QTest::addColumn<QString>("control"); // clicked once
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        // All the controls that depend on the reminder switch, the sound ones included, though
        // those also have a switch of their own.
        const QStringList crier{"conexit", "ontip",   "ondel",  "catchup",     "bdays",
                                "notify",  "onsound", "fsound", "chooseSound", "play"};
        QTest::newRow("reminders off") << "onstart" << QStringList() << crier;
        // Only the controls of the sound itself go grey; the switch and the other reminder
        // settings must stay usable.
        QTest::newRow("sound off") << "onsound" << QStringList{"onsound", "conexit", "catchup"}
                                   << QStringList{"fsound", "chooseSound", "play"};
        QTest::newRow("colours off") << "RecColor" << QStringList()
                                     << QStringList{"RecVazn", "RecPros", "RecVypl", "RecRabot"};
        QTest::newRow("chosen font") << "fontChosen" << QStringList{"fontName", "fontSize"} << QStringList();
        QTest::newRow("page list") << "pageUse" << QStringList{"pageList"} << QStringList();
        QTest::newRow("skins") << "onskin" << QStringList{"skins"} << QStringList();
        QTest::newRow("protection") << "onpass" << QStringList{"password"} << QStringList();
    }
    // Each row clicks one control once, checks both lists, then clicks it again. The rows rely on
    // the default settings, in which reminders, sound and colours are on while the skin, the
    // password and the chosen font and page are off.
    void enablingRules()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        open();
        // On showing, the defaults: the lists that wait for their choice are disabled.
        for (const char *n : {"fontName", "fontSize", "pageList", "skins", "password"})
            QVERIFY2(!w<QWidget>(n)->isEnabled(), n);
        for (const char *n : {"conexit", "fsound", "play", "RecVazn", "catchup"})
            QVERIFY2(w<QWidget>(n)->isEnabled(), n);
        w<QAbstractButton>(qPrintable(control))->click();
        for (const QString &n : enabled)
            QVERIFY2(w<QWidget>(qPrintable(n))->isEnabled(), qPrintable(n));
        for (const QString &n : disabled)
            QVERIFY2(!w<QWidget>(qPrintable(n))->isEnabled(), qPrintable(n));
        w<QAbstractButton>(qPrintable(control))->click(); // and back (the choices stay chosen)
        // Only a check box goes back on a second click; a radio button stays chosen, so its row
        // has no way back to check.
        if (qobject_cast<QCheckBox *>(w<QWidget>(qPrintable(control))))
            for (const QString &n : disabled)
                QVERIFY2(w<QWidget>(qPrintable(n))->isEnabled(), qPrintable(n));
    }

    void soundFileChooserAndPlay()
    {
        open({{"Rirur/psound", "/музыка"}});
        // The answer is queued before the click, because the chooser takes it while the click is
        // being handled.
        FileDialog::Seam::queue("/музыка/звонок.wav");
        click("chooseSound");
        QCOMPARE(w<QLineEdit>("fsound")->text(), QString("/музыка/звонок.wav"));
        FileDialog::Seam::queue(""); // cancelled: the text stays
        w<QLineEdit>("fsound")->setFocus();
        // Space in the field opens the chooser and is not typed: the count reaches 2, one from the
        // button and one from the key, and the text stays as it was.
        QTest::keyClick(w<QLineEdit>("fsound"), Qt::Key_Space);
        QCOMPARE(FileDialog::Seam::shownCount(), 2);
        QCOMPARE(w<QLineEdit>("fsound")->text(), QString("/музыка/звонок.wav"));
        // Played before anything is applied, so the sound comes from the text in the field and not
        // from the saved setting.
        click("play");
        QCOMPARE(m_platform.sounds, QStringList{"/музыка/звонок.wav"});
        click("apply");
        QCOMPARE(key("Rirur/psound"), QString("/музыка")); // the dialog never writes it
        QCOMPARE(key("Rirur/fsound"), QString("/музыка/звонок.wav"));
    }

    void protectionTransitions()
    {
        open();
        // Ticked without a password: nothing written, the dialog stays.
        const QByteArray settingsBefore = fileBytes(Paths::settingsFile());
        // Both files are kept for comparison: a refused apply must change neither, so the password
        // has to be checked before the first write.
        const QByteArray protBefore = fileBytes(Paths::protectionFile());
        box("info")->setChecked(false); // the protection messages do not follow `info`
        box("onpass")->setChecked(true);
        click("apply");
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Не введён пароль для защиты запуска программы!"});
        QCOMPARE(Msg::Seam::log()[0].title, QString("Ошибочное действие"));
        QCOMPARE(fileBytes(Paths::settingsFile()), settingsBefore);
        QCOMPARE(fileBytes(Paths::protectionFile()), protBefore);
        QVERIFY(m_dlg->isVisible());
        QVERIFY(m_platform.started.isEmpty());

        // Switched on.
        Msg::Seam::clear();
        w<QLineEdit>("password")->setText("nopass"); // spelled like the sentinel: a password like any other
        click("apply");
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Запуск программы защищён установленным паролем."});
        // A second object reads the file from disk, because m_protection keeps the state this run
        // began with, as the last check of this step shows.
        Protection after(Paths::protectionFile());
        after.prepare();
        QVERIFY(after.protectionFlag());
        QVERIFY(after.passwordSet());
        // The stored value must be a verifier that matches the password, and the password itself
        // must not appear anywhere in the file.
        QVERIFY(Protection::isVerifier(after.storedValue()));
        QVERIFY(after.matches("nopass"));
        QVERIFY(!fileBytes(Paths::protectionFile()).contains("nopass"));
        QVERIFY(!m_protection->passwordSet()); // asked from the next start on, not in this run

        // Ticked again with another text: the password is changed only by ChangePass.
        Msg::Seam::clear();
        // The successful apply closed the dialog, since `auto` is on by default; it has to be
        // shown again for the next step.
        m_dlg->show();
        QVERIFY(box("onpass")->isChecked());
        QCOMPARE(w<QLineEdit>("password")->text(), QString("nopass")); // kept from earlier in the run
        w<QLineEdit>("password")->setText("другой");
        const QByteArray on = fileBytes(Paths::protectionFile());
        click("apply");
        QVERIFY(TestSupport::shownTexts().isEmpty());
        // Protection was already on, so the new text in the field is ignored and the protection
        // file keeps the same bytes, without any message.
        QCOMPARE(fileBytes(Paths::protectionFile()), on);

        // Switched off: only with the current password, asked first.
        box("onpass")->setChecked(false);
        QVERIFY(!w<QLineEdit>("password")->isEnabled());
        ModalRunner current;
        // Set up before the click: applying opens the password dialog and waits for it, so the
        // answer must be ready by then. The handler fills in the current password and accepts.
        current.on([](QDialog *d) {
            d->findChild<QLineEdit *>("password")->setText("nopass");
            d->accept();
        });
        click("apply");
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Отменена защита запуска программы паролем."});
        Protection off(Paths::protectionFile());
        off.prepare();
        QVERIFY(!off.protectionFlag());
        QVERIFY(!off.passwordSet());
    }

    void skinListAndSpace()
    {
        open({{"Skins/names", "Aqua"}});
        QSignalSpy skin(m_dlg.get(), &Setting::skinChanged);
        QVERIFY(!w<QComboBox>("skins")->isEnabled());
        // Set after the dialog was shown, so the list can select it only if it reads the skin in
        // use when the box is ticked.
        Settings::current().skinName = "Graphite"; // the skin in use
        box("onskin")->click();
        QComboBox *list = w<QComboBox>("skins");
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        QCOMPARE(names, (QStringList{"Vienna ext(internal)", "Aqua", "Graphite"}));
        QCOMPARE(list->currentText(), QString("Graphite"));
        list->setFocus();
        // Space must open the list, as a mouse click would. The popup may take a moment, hence the
        // waiting check, and it is hidden again before the test goes on to choose and apply.
        QTest::keyClick(list, Qt::Key_Space);
        QTRY_VERIFY(list->view()->isVisible());
        list->hidePopup();
        list->setCurrentText("Aqua");
        click("apply");
        // One apply announces the new skin exactly once.
        QCOMPARE(skin.count(), 1);
        QCOMPARE(key("Skins/onskin"), QString("1"));
        QCOMPARE(key("Skins/names"), QString("Aqua"));
        QCOMPARE(Settings::current().skinName, QString("Aqua"));
    }

    void menuRuleAndTheNextStartAsks()
    {
        TestSupport::installFreshData();
        // Held by pointer so that the first run can be destroyed completely before the second one
        // starts on the same data folder.
        auto start = std::make_unique<Startup>();
        QVERIFY(start->run(false));
        MainWindow *mw = start->window();
        QAction *change = mw->menuItem("Смена парол&я  (Alt+я)");
        QVERIFY(!change->isVisible());
        // Scheduled before the menu item is triggered, because trigger() returns only after the
        // dialog has closed; the timer fires while the dialog is open and works its controls.
        QTimer::singleShot(0, mw, [mw] {
            Setting *d = mw->settingDialog();
            d->findChild<QCheckBox *>("onpass")->setChecked(true);
            d->findChild<QLineEdit *>("password")->setText("Пароль");
            d->findChild<QRadioButton *>("posMax")->setChecked(true);
            d->findChild<QCheckBox *>("v_pass")->setChecked(false);
            d->findChild<QCheckBox *>("onskin")->setChecked(true);
            d->findChild<QComboBox *>("skins")->setCurrentText("Aqua");
            d->findChild<QCheckBox *>("ongroup")->setChecked(true);
            d->apply(); // `auto` is on: the dialog closes
        });
        mw->menuItem("Настро&йки программы (Alt+й)")->trigger();
        // Everything from here on is checked right after the dialog closes, without a restart: the
        // menu item, the window state, the skin, the group column and the font.
        QVERIFY(change->isVisible());
        QVERIFY(mw->windowState() & Qt::WindowMaximized);
        QVERIFY(!Settings::current().v_pass);
        QVERIFY(!qApp->styleSheet().isEmpty()); // the skin at once
        auto *notebook = static_cast<NotebookPage *>(mw->page(1));
        QVERIFY(!notebook->grid()->isColumnHidden(3)); // the group column
        QCOMPARE(notebook->grid()->columnWidth(3), 130);
        QCOMPARE(mw->font().family(), Settings::current().fontName);
        // The same arrangement for the tray: the dialog opened by trigger() is rejected from a
        // timer, otherwise the call would not return.
        QTimer::singleShot(0, mw, [mw] { mw->settingDialog()->reject(); });
        QAction *trayItem = nullptr;
        for (QAction *a : mw->trayMenu()->actions())
            if (a->text() == "Настройки программы")
                trayItem = a;
        QVERIFY(trayItem && trayItem->isEnabled());
        trayItem->trigger(); // the same dialog from the tray; closed: the follow-up still runs
        QVERIFY(change->isVisible());
        // The data folder is left as it is, so the second run finds the protection that the first
        // one saved.
        start.reset();

        // The next start asks for the new password before anything else.
        bool asked = false;
        // run() waits for the password inside its own call, so a repeating timer looks for the
        // password window every 10 ms, types the password and confirms. `asked` records that the
        // window really appeared, since run() would also succeed without asking.
        QTimer t;
        connect(&t, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<InputPass *>(top); p && p->isVisible()) {
                    asked = true;
                    p->entry()->setText("Пароль");
                    p->apply();
                }
        });
        t.start(10);
        start = std::make_unique<Startup>();
        QVERIFY(start->run(false));
        QVERIFY(asked);
        QVERIFY(start->window()->menuItem("Смена парол&я  (Alt+я)")->isVisible());
    }
};

QTEST_MAIN(TestSetting)
#include "tst_setting.moc"
