// The database file as a user meets its faults: an empty file is never taken for a new
// database, and the engine's failures are told in Russian with the file, what to do, and the
// engine's own words after them.
#include "app/startup.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/qttranslations.h"
#include "store/database.h"
#include "store/dberror.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>

class TestStoreFaults : public QObject
{
    Q_OBJECT
    bool m_qtRussian = false;

    static QStringList asideFiles()
    {
        return QDir(Paths::dataSubFolder()).entryList({"database.abs.empty-*"}, QDir::Files);
    }

private slots:
    void initTestCase()
    {
        // Qt's own phrases come in Russian then, as in the program.
        m_qtRussian = QtTranslations::install(QtTranslations::Language::Russian);
    }
    void init()
    {
        TestSupport::installFreshData();
        TestSupport::enableSeams();
    }

    void emptyDatabaseIsRefusedAtStart()
    {
        const QString file = Paths::databaseFile();
        QVERIFY(QFile::resize(file, 0));
        {
            Startup s;
            QVERIFY(!s.run(false));
        }
        QStringList shown = TestSupport::shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("Файл базы данных " + QDir::toNativeSeparators(file) + " пуст (0 байт)"),
                 qPrintable(shown[0]));
        QVERIFY2(shown[0].contains("резервной копии"), qPrintable(shown[0]));
        // Set aside as it was, under a name the message gives; no new database in its place.
        QCOMPARE(asideFiles().size(), 1);
        const QString aside = Paths::dataSubFolder() + "/" + asideFiles().first();
        QCOMPARE(QFileInfo(aside).size(), 0);
        QVERIFY2(shown[0].contains(QDir::toNativeSeparators(aside)), qPrintable(shown[0]));
        QVERIFY(!QFile::exists(file));

        // The next start finds no file and says how to bring it back; it makes none either.
        Msg::Seam::clear();
        {
            Startup s;
            QVERIFY(!s.run(false));
        }
        shown = TestSupport::shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("Файл базы данных " + file + " не найден"), qPrintable(shown[0]));
        QVERIFY2(shown[0].contains("резервной копии"), qPrintable(shown[0]));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(asideFiles().size(), 1);
    }

    // Rirur and every other connection refuse it as well, and leave it empty.
    void emptyFileIsNoDatabaseForAnyConnection()
    {
        const QString file = Paths::dataSubFolder() + "/empty.abs";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        DataBase db("empty");
        db.setFile(file);
        try {
            db.connectDb();
            QFAIL("an empty file was opened");
        } catch (const DbError &e) {
            QVERIFY2(e.text().startsWith("Файл базы данных " + file + " пуст (0 байт)"), qPrintable(e.text()));
        }
        QVERIFY(!db.isConnected());
        QCOMPARE(QFileInfo(file).size(), 0);
        QVERIFY(!QFile::exists(file + "-wal"));
    }

    void engineFailureNamesTheFileAndWhatToDo_data()
    {
        QTest::addColumn<QString>("setup"); // makes the next write fail
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QString>("engine");
        QTest::newRow("read-only") << "PRAGMA query_only = 1"
                                   << "Нет права записи в базу данных %1: разрешите запись"
                                   << "(attempt to write a readonly database)";
        QTest::newRow("disk full") << "PRAGMA max_page_count = 1"
                                   << "Не хватает места на диске для базы данных %1: освободите место"
                                   << "(database or disk is full)";
    }
    void engineFailureNamesTheFileAndWhatToDo()
    {
        QFETCH(QString, setup);
        QFETCH(QString, advice);
        QFETCH(QString, engine);
        DataBase db;
        db.setFile(Paths::databaseFile());
        db.connectDb();
        if (setup.contains("max_page_count")) {
            const int pages = db.scalar("PRAGMA page_count").toInt();
            setup = QStringLiteral("PRAGMA max_page_count = %1").arg(pages);
        }
        QCOMPARE(sqlite3_exec(db.handle(), setup.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        const QString big(4096, QChar(0x0416));
        for (const char *write : {"INSERT INTO Recs (Data, RecText, IDVlad) VALUES ('2026-01-01', ?, '001')",
                                  "INSERT INTO Passwd (Name, Login, Pass) VALUES (?, 'l', 'p')"}) {
            try {
                for (int i = 0; i < 50; ++i)
                    db.exec(QString::fromLatin1(write), {big});
                QFAIL("the write went through");
            } catch (const DbError &e) {
                const QString t = e.text();
                QVERIFY2(t.startsWith(advice.arg(Paths::databaseFile())), qPrintable(t));
                QVERIFY2(t.contains(engine), qPrintable(t));
                // Neither Qt's phrase after the engine's text, in English or in Russian.
                QVERIFY2(!t.contains("Unable to") && !t.contains("Невозможно"), qPrintable(t));
            }
        }
        if (!m_qtRussian)
            qInfo("Qt's Russian translation is not installed: its phrases were checked in English only");
    }

    void driverPhraseInEitherLanguageIsDropped_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::newRow("English") << "attempt to write a readonly database Unable to fetch row";
        QTest::newRow("Russian") << "attempt to write a readonly database Невозможно получить строку";
        QTest::newRow("Russian, statement") << "attempt to write a readonly database Невозможно выполнить выражение";
    }
    void driverPhraseInEitherLanguageIsDropped()
    {
        if (!m_qtRussian)
            QSKIP("Qt's Russian translation (qt6-translations-l10n) is not installed");
        QFETCH(QString, raw);
        QCOMPARE(DbError::explain(raw),
                 QString("База данных открыта только для чтения (attempt to write a readonly "
                         "database)"));
    }
};

QTEST_MAIN(TestStoreFaults)
#include "tst_storefaults.moc"
