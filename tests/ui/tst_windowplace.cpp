/*
 * Checks two pure lookups: which rectangle a window gets from its stored one and the screens at
 * hand, and which style file a skin name leads to. Qt Test runs a slot once per row of the table
 * built by its _data twin, so column names and types there must match the QFETCH lines. The skin
 * rows run against real files in a temporary folder, rebuilt for each row.
 */
#include "ui/windowplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestWindowPlace : public QObject
{
    Q_OBJECT
private slots:
    void place_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QList<QRect>>("screens"); // available areas, primary first
        QTest::addColumn<QRect>("expected");
        const QList<QRect> one{QRect(0, 0, 1920, 1040)};
        const QList<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1000)};
        QTest::newRow("fits as stored") << QRect(100, 50, 800, 670) << one << QRect(100, 50, 800, 670);
        // An oversized rectangle has two outcomes: 40000 x 40000 is dropped for the 800 x 670
        // default, while 2000 x 1100 below is only cut to the screen. The position survives in
        // both.
        QTest::newRow("absurd size falls back, kept at its place")
            << QRect(10, 10, 40000, 40000) << one << QRect(10, 10, 800, 670);
        QTest::newRow("zero size") << QRect(10, 10, 0, 0) << one << QRect(10, 10, 800, 670);
        QTest::newRow("negative size") << QRect(10, 10, -500, -400) << one << QRect(10, 10, 800, 670);
        QTest::newRow("too small") << QRect(10, 10, 50, 20) << one << QRect(10, 10, 800, 670);
        QTest::newRow("bit larger than the screen shrinks")
            << QRect(0, 0, 2000, 1100) << one << QRect(0, 0, 1920, 1040);
        // With no overlap at all the window is centred on the primary screen: (1920 - 800) / 2 =
        // 560 and (1040 - 670) / 2 = 185.
        QTest::newRow("off every screen, left and up")
            << QRect(-30000, -30000, 800, 670) << one << QRect(560, 185, 800, 670);
        QTest::newRow("off every screen, far right") << QRect(90000, 100, 800, 670) << two << QRect(560, 185, 800, 670);
        // 1500 + 800 = 2300 overshoots the right edge at 1920, so x drops by 380 to 1120.
        QTest::newRow("half off the right edge moves in")
            << QRect(1500, 100, 800, 670) << one << QRect(1120, 100, 800, 670);
        QTest::newRow("partly above the top moves down")
            << QRect(100, -200, 800, 670) << one << QRect(100, 0, 800, 670);
        QTest::newRow("on the second screen stays there")
            << QRect(2000, 100, 800, 670) << two << QRect(2000, 100, 800, 670);
        // 120 of the 800 columns lie on the first screen and 680 on the second, so the second wins
        // and x moves to its left edge, 1920.
        QTest::newRow("across both, mostly the second")
            << QRect(1800, 100, 800, 670) << two << QRect(1920, 100, 800, 670);
        QTest::newRow("taller than the second screen") << QRect(2000, 0, 800, 1030) << two << QRect(2000, 0, 800, 1000);
        // The expected spot equals centring in 1024 x 768, as in centredFitsTheScreen.
        QTest::newRow("no screen known") << QRect(-5000, 0, 800, 670) << QList<QRect>{} << QRect(112, 49, 800, 670);
    }
    void place()
    {
        QFETCH(QRect, wanted);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        const QRect got = WindowPlace::place(wanted, screens, QSize(800, 670));
        QCOMPARE(got, expected);
        // With an empty list the loop would leave within false and fail the row.
        if (!screens.isEmpty()) {
            bool within = false;
            for (const QRect &s : screens)
                within = within || s.contains(got);
            QVERIFY(within);
        }
    }

    void centredFitsTheScreen()
    {
        QCOMPARE(WindowPlace::centred(QSize(800, 670), {QRect(0, 0, 1024, 768)}), QRect(112, 49, 800, 670));
        QCOMPARE(WindowPlace::centred(QSize(800, 670), {QRect(0, 0, 640, 480)}), QRect(0, 0, 640, 480));
    }

    void skinFile_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("expected"); // "@" stands for the skins folder
        const QString builtIn = WindowPlace::kBuiltInSkinFile;
        QTest::newRow("built-in") << "Vienna ext(internal)" << builtIn;
        QTest::newRow("a skin of the folder") << "Aqua"
                                              << "@/Aqua.qss";
        QTest::newRow("name with a space") << "Dark Blue"
                                           << "@/Dark Blue.qss";
        QTest::newRow("missing skin") << "Nothing" << builtIn;
        QTest::newRow("empty") << "" << builtIn;
        // outside.qss and sub/inner.qss do exist, so these rows fail if a name is merely tested
        // for existence.
        QTest::newRow("../ to a file beside the folder") << "../outside" << builtIn;
        QTest::newRow("deep ../") << "../../../../../../etc/passwd" << builtIn;
        QTest::newRow("absolute path") << "@/Aqua" << builtIn;
        QTest::newRow("sub-folder") << "sub/inner" << builtIn;
        QTest::newRow("link leading out") << "link" << builtIn;
        QTest::newRow("case differs") << "aqua" << builtIn;
    }
    void skinFile()
    {
        QFETCH(QString, skin);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString skins = dir.path() + "/Skins";
        QDir().mkpath(skins + "/sub");
        for (const QString &f :
             {skins + "/Aqua.qss", skins + "/Dark Blue.qss", skins + "/sub/inner.qss", dir.path() + "/outside.qss"}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("QWidget {}");
        }
        // The link itself sits in the skins folder; only its target lies outside, so the name
        // alone cannot tell.
        QVERIFY(QFile::link(dir.path() + "/outside.qss", skins + "/link.qss"));
        // The temporary path is known only at run time, hence the placeholder in the table.
        skin.replace("@", skins);
        expected.replace("@", skins);
        QCOMPARE(WindowPlace::skinFile(skin, skins), expected);
    }
};

// No GUI application is needed, as screens are passed in as plain rectangles.
QTEST_GUILESS_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
