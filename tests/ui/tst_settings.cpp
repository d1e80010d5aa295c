#include "platform/inifile.h"
#include "ui/settings.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString file() const { return m_dir.path() + "/setting.ini"; }
    const QSize screen{1920, 1080};

private slots:
    void init() { QFile::remove(file()); }

    void firstStartWritesEveryDefault()
    {
        QVERIFY(Settings::prepareFile(file(), screen, 1049));
        IniFile ini(file());
        const auto keys = Settings::defaults(screen);
        QCOMPARE(keys.size(), 37);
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

    void languageRule_data()
    {
        QTest::addColumn<QString>("langId");   // written before the first start; empty: missing
        QTest::addColumn<QString>("langName"); // likewise
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("expectId");
        QTest::addColumn<QString>("expectName");
        QTest::newRow("russian system") << "" << "" << 1049 << 1049 << "ru";
        QTest::newRow("other system") << "" << "" << 1033 << 1033 << "en";
        QTest::newRow("1033 by hand") << "1033" << "" << 1049 << 1033 << "en";
        QTest::newRow("1049 by hand") << "1049" << "" << 1033 << 1049 << "ru";
        QTest::newRow("name kept") << "1049" << "en" << 1049 << 1049 << "en";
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
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
