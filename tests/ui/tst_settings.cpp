/*
 * Tests how the settings file is created, completed and read back. Settings::prepareFile() adds
 * the missing keys and Settings::load() turns the file into an AppSettings, while the tests use
 * IniFile to plant values beforehand and to inspect the result. They all work on one path in a
 * temporary folder, and init() removes the file before each run. Values planted through one
 * IniFile are put on disk with sync() before another object reads them. Two tests also read the
 * raw text, as order, comments and line ends do not show through the key interface.
 */
#include "platform/inifile.h"
#include "ui/settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The temporary folder lives as long as the test object and is deleted with it, so the user's own
// settings are never touched.
class TestSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString file() const { return m_dir.path() + "/setting.ini"; }
    // A fixed size makes the window positions derived from it the same on every machine.
    const QSize screen{1920, 1080};

private slots:
    // Runs before each data row too, not just once per function. A file that is not there makes
    // remove() return false, which does not matter here.
    void init() { QFile::remove(file()); }

    void firstStartWritesEveryDefault()
    {
        QVERIFY(Settings::prepareFile(file(), screen, 1049));
        IniFile ini(file());
        const auto keys = Settings::defaults(screen);
        // Pins the size of the table, so a key added to or dropped from it has to be changed here
        // as well. The two language keys are not part of it.
        QCOMPARE(keys.size(), 37);
        // The fallback text tells a key that is absent from one whose default is empty.
        for (const Settings::Key &k : keys)
            QCOMPARE(ini.readString(k.section, k.key, "<missing>"), k.defaultValue);
        QVERIFY(!ini.exists("Rirur", "psound"));
        QCOMPARE(ini.readString("Sizes", "ptop", ""), QString("410"));   // 1080/2 - 130
        QCOMPARE(ini.readString("Sizes", "pleft", ""), QString("760"));  // 1920/2 - 200
        QCOMPARE(ini.readString("Setting", "ontray", ""), QString("0")); // booleans as 1/0
        QCOMPARE(ini.readString("Notepad", "RecVazn", ""), QString("65535"));
        const AppSettings s = Settings::load(file(), screen);
        QVERIFY(s.info && s.warn && s.autoClose && !s.ontray && s.tday && !s.ongroup);
        QCOMPARE(s.ap_pos, QString("default"));
        QCOMPARE(s.lenpass, 12);
        QCOMPARE(AppSettings::colour(s.recRabot), QColor(0, 0, 255));
        QCOMPARE(AppSettings::colour(s.recVypl), QColor(0, 128, 0));
    }

    void partialFileKeepsExistingValues()
    {
        {
            // Only these four keys exist beforehand, so prepareFile() has to add the rest around
            // them without touching their values.
            IniFile ini(file());
            ini.writeString("Setting", "info", "0");
            ini.writeString("Sizes", "ap_pos", "custom");
            ini.writeString("Notepad", "RecVazn", "123");
            ini.writeString("Fonts", "size", "not a number");
            ini.sync();
        }
        QVERIFY(Settings::prepareFile(file(), screen, 1049));
        IniFile ini(file());
        QCOMPARE(ini.readString("Setting", "info", ""), QString("0"));
        QCOMPARE(ini.readString("Sizes", "ap_pos", ""), QString("custom"));
        QCOMPARE(ini.readString("Notepad", "RecVazn", ""), QString("123"));
        QCOMPARE(ini.readString("Setting", "warn", ""), QString("1"));
        const AppSettings s = Settings::load(file(), screen);
        QVERIFY(!s.info);
        QCOMPARE(s.fontSize, 8); // an unreadable value reads as the default
    }

    // An id in the file wins over the system's, and without one the system's is used. The name
    // follows the id, 1049 giving "ru" and 1033 "en", unless a name is already there: 1049 with
    // "en" stays "en".
    void languageRule_data()
    {
        QTest::addColumn<QString>("langId");   // written before the first start; empty: missing
        QTest::addColumn<QString>("langName"); // likewise
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("expectId");
        QTest::addColumn<QString>("expectName");
        QTest::newRow("russian system") << ""
                                        << "" << 1049 << 1049 << "ru";
        QTest::newRow("other system") << ""
                                      << "" << 1033 << 1033 << "en";
        QTest::newRow("1033 by hand") << "1033"
                                      << "" << 1049 << 1033 << "en";
        QTest::newRow("1049 by hand") << "1049"
                                      << "" << 1033 << 1049 << "ru";
        QTest::newRow("name kept") << "1049"
                                   << "en" << 1049 << 1049 << "en";
    }
    void languageRule()
    {
        QFETCH(QString, langId);
        QFETCH(QString, langName);
        QFETCH(int, system);
        QFETCH(int, expectId);
        QFETCH(QString, expectName);
        {
            IniFile ini(file());
            if (!langId.isEmpty())
                ini.writeString("Language", "LangID", langId);
            if (!langName.isEmpty())
                ini.writeString("Language", "LangName", langName);
            ini.sync();
        }
        QVERIFY(Settings::prepareFile(file(), screen, system));
        const AppSettings s = Settings::load(file(), screen);
        QCOMPARE(s.langId, expectId);
        QCOMPARE(s.langName, expectName);
    }

    void freshFileKeepsTheTableOrder()
    {
        QVERIFY(Settings::prepareFile(file(), screen, 1049));
        QStringList keys, sections;
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString section;
        for (const QString &line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith('[')) {
                // Drops the brackets: "[Sizes]" has 7 characters, so mid(1, 5) leaves "Sizes".
                // This counts on bare "\n" line ends in a fresh file; with "\r\n" the closing
                // bracket would stay.
                section = line.mid(1, line.size() - 2);
                sections << section;
            } else {
                keys << section + '/' + line.section('=', 0, 0);
            }
        }
        QStringList expected;
        for (const Settings::Key &k : Settings::defaults(screen))
            expected << QString(k.section) + '/' + k.key;
        // The language keys come after the table, in a section of their own, since their values
        // depend on the system language passed in.
        expected << "Language/LangID"
                 << "Language/LangName";
        QCOMPARE(keys, expected);
        QCOMPARE(sections,
                 (QStringList{"Setting", "Sizes", "Skins", "Fonts", "Rirur", "Notepad", "Passwords", "Language"}));
        // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else. The owner's bits
        // are masked out and not checked.
        QCOMPARE(QFile::permissions(file()) & 0x0077, QFileDevice::Permissions()); // group and others: nothing
    }

    void writingKeepsOrderCommentsAndUnknownKeys()
    {
        // Holds what a rewrite could easily lose: a comment, spaces around "=", a blank line, a
        // foreign section, unknown keys and "\r\n" line ends.
        const QByteArray before = "; written by hand\r\n[Rirur]\r\nonstart = 0\r\nmine=свой\r\n\r\n[Свой "
                                  "раздел]\r\nключ=значение, с запятой\r\n"
                                  "[Setting]\r\nzeta=1\r\ninfo=1\r\n";
        {
            QFile f(file());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        QVERIFY(Settings::prepareFile(file(), screen, 1049));
        IniFile ini(file());
        ini.writeBool("Setting", "info", false);
        ini.writeBool("Rirur", "onstart", true);
        QVERIFY(ini.sync());
        QFile f(file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Splitting at "\r\n" also checks the line ends: an added line ending in "\n" alone would
        // stick to its neighbour and fail the comparisons.
        const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
        QCOMPARE(lines.mid(0, 4), (QStringList{"; written by hand", "[Rirur]", "onstart=1", "mine=свой"}));
        QCOMPARE(lines[4], QString("ondel=1")); // a missing key goes to the end of its own section
        QVERIFY(lines.contains("ключ=значение, с запятой"));
        QVERIFY(lines.indexOf("[Свой раздел]") < lines.indexOf("[Setting]"));
        // Looked up instead of counted, because the keys added to [Rirur] push this section down.
        // Within it "zeta" stays ahead of "info", which is changed in place, and the first added
        // key follows them.
        const int setting = int(lines.indexOf("[Setting]"));
        QCOMPARE(lines.mid(setting + 1, 3), (QStringList{"zeta=1", "info=0", "on_apage=1"}));
        QCOMPARE(ini.readString("Свой раздел", "ключ", ""), QString("значение, с запятой"));
        QCOMPARE(ini.readString("Rirur", "mine", ""), QString("свой"));
    }

    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "Vienna ext(internal)";
        QTest::newRow("cyrillic path with comma") << "/home/Пётр/звуки, новые/гонг.wav";
        QTest::newRow("windows path") << "C:\\Program Files\\Quillmere\\Sounds\\ORCHESTR.WAV";
        QTest::newRow("outer spaces") << "  MS Sans Serif ";
        QTest::newRow("quotes") << "\"quoted\"";
        QTest::newRow("semicolon and equals") << "a;b=c #d";
        // Written raw, this value would end its line after "x" and start a [Setting] section with
        // info=0. The test therefore sets info to true and checks that it is still true
        // afterwards.
        QTest::newRow("line break cannot add a key") << "x\n[Setting]\ninfo=0";
        QTest::newRow("empty") << "";
    }
    void valuesReadBackAsWritten()
    {
        QFETCH(QString, value);
        {
            IniFile ini(file());
            ini.writeString("Rirur", "fsound", value);
            ini.writeBool("Setting", "info", true);
            QVERIFY(ini.sync());
        }
        // A new object has to read the file, so the value is compared after the trip to disk and
        // not from the writer's memory.
        IniFile ini(file());
        QCOMPARE(ini.readString("Rirur", "fsound", "<missing>"), value);
        QVERIFY(ini.readBool("Setting", "info", false));
        QVERIFY(!ini.exists("Setting", "info=0"));
    }

    void unreadableValuesReadAsDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("bool") << "Setting/info"
                              << "да";
        QTest::newRow("integer") << "Passwords/lenpass"
                                 << "12abc";
        QTest::newRow("colour") << "Notepad/RecVazn"
                                << "yellow";
        // This one is a valid integer, but a negative number of days counts as unreadable too and
        // gives the default of 3.
        QTest::newRow("days") << "Rirur/catchup"
                              << "-4";
        QTest::newRow("empty integer") << "Sizes/pwidth"
                                       << "";
    }
    void unreadableValuesReadAsDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QVERIFY(Settings::prepareFile(file(), screen, 1049));
        {
            IniFile ini(file());
            // The column holds section and key in one string: "Rirur/catchup" is split into
            // "Rirur" and "catchup".
            ini.writeString(key.section('/', 0, 0), key.section('/', 1), text);
            QVERIFY(ini.sync());
        }
        const AppSettings s = Settings::load(file(), screen);
        // A default-constructed object supplies the expected values, so its members must agree
        // with the defaults table. All five fields are checked for each row, which also shows that
        // one bad value does not upset the others.
        const AppSettings d;
        QCOMPARE(s.info, d.info);
        QCOMPARE(s.lenpass, d.lenpass);
        QCOMPARE(s.recVazn, d.recVazn);
        QCOMPARE(s.catchup, 3);
        QCOMPARE(s.pwidth, d.pwidth);
    }

    void twoWritersOfOneFileBothSurvive()
    {
        // Both objects are opened before either one writes, so the second knows nothing of the
        // first one's key. Its sync() must merge its change into the file as it is by then;
        // writing out its own view would lose "a_page".
        IniFile a(file());
        IniFile b(file());
        a.writeString("Setting", "a_page", "3");
        b.writeString("Sizes", "ptop", "10");
        QVERIFY(a.sync());
        QVERIFY(b.sync());
        IniFile c(file());
        QCOMPARE(c.readInt("Setting", "a_page", 0), 3);
        QCOMPARE(c.readInt("Sizes", "ptop", 0), 10);
        c.remove("Setting", "a_page");
        QVERIFY(c.sync());
        // A fresh object reads the file again, so the removal is proved on disk and not just in
        // the object that made it.
        QVERIFY(!IniFile(file()).exists("Setting", "a_page"));
    }
};

// No GUI application is needed: QColor and QSize are plain value types that work under a
// QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
