/*
 * Checks the reader of the earlier version's Paradox tables and the import that brings them into
 * the current database. Tables are written to a temporary folder, then either read back value by
 * value or imported and looked up with SQL. Failures are tested as closely as successes: a damaged
 * or undecodable table has to be refused with a message naming it, and a failed import has to
 * leave the database as it was. Each test starts from fresh data, an emptied folder and a fixed
 * clock, on which some imported values depend.
 */
#include "backup/oldimport.h"
#include "backup/paradox.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/dberror.h"
#include "support/testsupport.h"

#include "backupfixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Fixture;

class TestOldImport : public QObject
{
    Q_OBJECT
private:
    // Opened by init and dropped by cleanup for each test, while the temporary folder below lives
    // as long as the class and is only emptied in between.
    std::unique_ptr<DataBase> m_db;
    QTemporaryDir m_dir;

    DataBase &db() { return *m_db; }
    QVariant one(const QString &sql, const QVariantList &b = {}) { return db().scalar(sql, b); }
    int count(const QString &table) { return one("Select Count(*) From " + table).toInt(); }
    // Everything the import could touch, as one text.
    QString snapshot()
    {
        QString s;
        // Rows are ordered by the first column, so two snapshots of unchanged tables give the same
        // text. Passwd is in the list although the import keeps it, so a change to the vault would
        // show as well.
        for (const char *t : {"Recs", "RecType", "TelType", "ContType", "ABook", "Cont", "Rirur", "IZakl", "FZakl",
                              "ILinks", "FLinks", "Passwd"}) {
            QSqlQuery q = db().exec(QStringLiteral("Select * From %1 Order By 1").arg(t));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    s += q.value(i).toString() + '|';
            s += '\n';
        }
        return s;
    }

private slots:
    void init()
    {
        // Today is 15 March 2026 for the import. The state of the notebook record of 1 March and
        // the birthday expected for «Сосед» both follow from it.
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        m_db = std::make_unique<DataBase>();
        m_db->setFile(Paths::databaseFile());
        m_db->connectDb();
        // Tables left by the previous test must go, or a test that expects one to be missing or
        // damaged could meet an older copy. The removal takes the folder itself too, so it is made
        // again.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        // Two rows with opposite fates: the vault entry has to survive an import, while the
        // notebook record is replaced by the imported ones.
        db().exec("Insert Into Passwd (Name, Login, Pass) Values ('Почта', 'me', 'секрет')");
        db().exec("Insert Into Recs (Data, RecText, IDVlad) Values ('2020-01-01', 'старая запись', '001')");
    }
    void cleanup()
    {
        // The connection goes before the next init installs fresh data over the file it holds
        // open.
        m_db.reset();
        Clock::reset();
    }

    void readerReadsWhatAnotherWriterWrote()
    {
        const QString file = m_dir.path() + "/T.db";
        const QByteArray big = OldTables::photo(20000);
        // The file comes from a writer that shares no code with the reader, so a misreading cannot
        // cancel itself out. The first row has ordinary and negative values, the second has edge
        // values and long blobs, and the third is left empty in each field.
        QVERIFY(writeParadox(
            file,
            {{"Name", pxfAlpha, 20},
             {"D", pxfDate, 4},
             {"T", pxfTime, 4},
             {"S", pxfShort, 2},
             {"L", pxfLong, 4},
             {"N", pxfNumber, 8},
             {"B", pxfLogical, 1},
             {"M", pxfMemoBLOb, 14},
             {"G", pxfGraphic, 10}},
            {{QByteArray("\xC8\xE2\xE0\xED"), QDate(2001, 3, 4), QTime(9, 30, 15), -7, -100000, -2.5, true,
              cp("коротко"), OldTables::photo(300)},
             {QVariant(), QDate(1, 1, 1), QTime(0, 0), 32000, 7, 1e6, false, cp(QString(300, QChar(0x0416))), big},
             {}},
            1251, m_dir.path() + "/T.mb"));
        const ParadoxTable t = ParadoxTable::read(file);
        QCOMPARE(t.codePage(), 1251);
        QCOMPARE(t.rowCount(), 3);
        QCOMPARE(t.fields().size(), 9);
        QCOMPARE(t.fields()[8].type, quint8(ParadoxTable::Graphic));
        // The field was written as "Name": names are looked up without regard to letter case.
        QCOMPARE(t.value(0, "name").toString(), QString("Иван"));
        QCOMPARE(t.value(0, "D").toDate(), QDate(2001, 3, 4));
        QCOMPARE(t.value(0, "T").toTime(), QTime(9, 30, 15));
        QCOMPARE(t.value(0, "S").toInt(), -7);
        QCOMPARE(t.value(0, "L").toInt(), -100000);
        QCOMPARE(t.value(0, "N").toDouble(), -2.5);
        QCOMPARE(t.value(0, "B").toBool(), true);
        QCOMPARE(t.value(0, "M").toString(), QString("коротко"));
        QCOMPARE(t.value(0, "G").toByteArray(), OldTables::photo(300));
        // A field without a value comes back as null, not as an empty text, so the import can tell
        // the two apart.
        QVERIFY(t.value(1, "Name").isNull());
        QCOMPARE(t.value(1, "D").toDate(), QDate(1, 1, 1));
        QCOMPARE(t.value(1, "S").toInt(), 32000);
        QCOMPARE(t.value(1, "B").toBool(), false);
        QCOMPARE(t.value(1, "M").toString(), QString(300, QChar(0x0416)));
        QCOMPARE(t.value(1, "G").toByteArray(), big);
        for (int i = 0; i < 9; ++i)
            QVERIFY(t.value(2, i).isNull());
        // Asking for a field the table does not have gives null and does not throw.
        QVERIFY(t.value(0, "absent").isNull());
    }

    void readerDecodesTheDosCodePage()
    {
        const QString file = m_dir.path() + "/Dos.db";
        // The same name as in the 1251 table, in other bytes: its first letter is 0x88 here and
        // 0xC8 there. Only the page in the header tells the reader which it is.
        QVERIFY(writeParadox(file, {{"Name", pxfAlpha, 20}}, {{QByteArray("\x88\xA2\xA0\xAD \xF1\xA6")}}, 866));
        const ParadoxTable t = ParadoxTable::read(file);
        QCOMPARE(t.codePage(), 866);
        QCOMPARE(t.value(0, "Name").toString(), QString("Иван ёж"));
    }

    void readerCodePages_data()
    {
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("written"); // the page of the bytes; 0: UTF-8
        QTest::addColumn<int>("read");    // the page read in; 0: refused
        // With no page declared, the bytes decide: the same header gives 1251 for one row and 866
        // for the other. The Latin tags 437 and 1252 are read as their Cyrillic counterparts, yet
        // 850 is refused although its bytes are the same as in the 437 row.
        const QList<std::tuple<const char *, int, int, int>> cases{
            {"no page, Windows bytes", 0, 1251, 1251},
            {"no page, DOS bytes", 0, 866, 866},
            {"DOS Latin tag over DOS bytes", 437, 866, 866},
            {"Windows Latin tag over Windows bytes", 1252, 1251, 1251},
            {"UTF-16", 1200, 1251, 0},
            {"UTF-8", 65001, 0, 0},
            {"Western DOS", 850, 866, 0},
        };
        for (const auto &[name, declared, written, read] : cases)
            QTest::newRow(name) << declared << written << read;
    }
    void readerCodePages()
    {
        QFETCH(int, declared);
        QFETCH(int, written);
        QFETCH(int, read);
        const QString name = QStringLiteral("Щёголев Пётр, ул. Чернышевского"), memo = QStringLiteral("съешь же ещё");
        auto bytes = [&](const QString &s) { return written ? cp(s, written) : s.toUtf8(); };
        const QString file = m_dir.path() + "/Page.db";
        // A declared page of 0 is written as 866 first and cleared below. The Windows row without
        // a page thus comes back as 1251 from its bytes, not from what the writer was told.
        QVERIFY(writeParadox(file, {{"Name", pxfAlpha, 60}, {"M", pxfMemoBLOb, 11}},
                             {{bytes(name), bytes(memo)}, {bytes("Ярослав"), QVariant()}}, declared ? declared : 866,
                             m_dir.path() + "/Page.mb"));
        if (declared == 0) { // pxlib writes no table without a page: the header's page cleared by hand
            // The file object lives only in this block, so its closing puts the two bytes on disk
            // before the reader opens the table.
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(0x6A) && f.write(QByteArray(2, '\0')) == 2);
        }
        if (read == 0) {
            try {
                ParadoxTable::read(file);
                QFAIL("read in a page it does not have");
            } catch (const ParadoxError &e) {
                // The message has to carry both the file and the page number, so that the user can
                // tell which table was refused and why.
                QVERIFY2(e.text().contains("Page.db") && e.text().contains(QString::number(declared)),
                         qPrintable(e.text()));
            }
            return;
        }
        const ParadoxTable t = ParadoxTable::read(file);
        QCOMPARE(t.codePage(), read);
        QCOMPARE(t.value(0, "Name").toString(), name);
        QCOMPARE(t.value(0, "M").toString(), memo);
        QCOMPARE(t.value(1, "Name").toString(), QString("Ярослав"));
    }

    // The system's words come after a Russian reason, never alone.
    void missingTableIsToldInRussian()
    {
        try {
            ParadoxTable::read(m_dir.path() + "/Tel.db");
            QFAIL("a missing table was read");
        } catch (const ParadoxError &e) {
            const QString t = e.text();
            QVERIFY2(t.startsWith("Не удалось открыть таблицу Tel.db прежней версии: такого файла нет в резервной "
                                  "копии ("),
                     qPrintable(t));
            QVERIFY2(t.endsWith(")") && t.size() > 80, qPrintable(t));
        }
    }

    void yearlyMessageWithoutMonthIsKept()
    {
        OldTables old = OldTables::sample();
        // The month is missing after the dash. From "7 - ежегодно" and "08:05" come Num 7, Hour 8
        // and Min 5. Mon stays at -1, the mark of an unset part, and Data keeps the text as it
        // was.
        old.rirur << QVariantList{5, cp("7 - ежегодно"), cp("08:05"), cp("Без месяца"), QVariant()};
        QVERIFY(old.write(m_dir.path()));
        OldImport::run(db(), m_dir.path());
        // The five messages of the sample and the one added here, so the row is neither dropped
        // nor a reason to stop.
        QCOMPARE(count("Rirur"), 6);
        QCOMPARE(one("Select Num || ' ' || Mon || ' ' || Hour || ' ' || Min || ' ' || Day || ' ' || Data From Rirur "
                     "Where Message = 'Без месяца'")
                     .toString(),
                 QString("7 -1 8 5 -1 7 - ежегодно"));
        // The rows after it are imported as well.
        QCOMPARE(count("FLinks"), 1);
    }

    void readerRefusesDamagedFiles()
    {
        const QString file = m_dir.path() + "/T.db";
        QList<QVariantList> rows;
        // The memos grow from 1 byte to 199 * 40 + 1 = 7961 bytes, so the blob file holds values
        // of very different lengths and each row has one.
        for (int i = 0; i < 200; ++i)
            rows << QVariantList{cp(QStringLiteral("Строка %1").arg(i)), QByteArray(i * 40 + 1, 'x')};
        QVERIFY(
            writeParadox(file, {{"Name", pxfAlpha, 30}, {"M", pxfMemoBLOb, 14}}, rows, 1251, m_dir.path() + "/T.mb"));
        QFile f(file), g(m_dir.path() + "/T.mb");
        QVERIFY(f.open(QIODevice::ReadOnly) && g.open(QIODevice::ReadOnly));
        // From here on the damage is done in memory and handed to parse. The intact pair is read
        // first, so a later refusal can only come from the change made.
        const QByteArray db = f.readAll(), mb = g.readAll();
        QCOMPARE(ParadoxTable::parse(db, mb, "T.db").rowCount(), 200);

        // True only for a ParadoxError that names the table. A table that is read gives false, and
        // another kind of exception would leave the lambda and fail the test.
        auto refused = [](const QByteArray &d, const QByteArray &m) {
            try {
                ParadoxTable::parse(d, m, "T.db");
            } catch (const ParadoxError &e) {
                return e.text().contains("T.db");
            }
            return false;
        };
        // Cut short anywhere in the header or the data, or the blob file cut.
        for (int len : {0, 10, 0x57, 0x100, 0x7FF, 0x800, 0x900, int(db.size()) - 1})
            QVERIFY2(refused(db.left(len), mb), qPrintable(QString::number(len)));
        // The table itself is intact in these two cases. What is missing are the blobs its memo
        // fields point to.
        QVERIFY(refused(db, mb.left(mb.size() / 2)));
        QVERIFY(refused(db, QByteArray()));
        // A block pointing to itself, a record size that does not add up, an absurd count.
        QByteArray loop = db;
        // The two bytes, low one first, make block 1 its own successor. A walk along the chain
        // would never end unless the reader notices.
        loop[0x800] = 1;
        loop[0x801] = 0;
        QVERIFY(refused(loop, mb));
        QByteArray rec = db;
        rec[0] = char(rec[0] + 1);
        QVERIFY(refused(rec, mb));
        QByteArray many = db;
        // Low byte first this gives 0x7FFF, or 32767, far more than the block can hold.
        many[0x804] = char(0xFF);
        many[0x805] = 0x7F;
        QVERIFY(refused(many, mb));

        // Random damage is either read or refused, never a crash or an endless walk.
        QRandomGenerator rng(12345);
        // Each round damages fresh copies in four places, so the damage does not pile up. The seed
        // is fixed, which makes a failing round repeatable.
        for (int i = 0; i < 400; ++i) {
            QByteArray d = db, m = mb;
            for (int k = 0; k < 4; ++k) {
                // bounded(3) gives 0, 1 or 2, so about two hits in three go to the table and one
                // to the blob file.
                QByteArray &x = rng.bounded(3) ? d : m;
                x[rng.bounded(int(x.size()))] = char(rng.bounded(256));
            }
            try {
                ParadoxTable::parse(d, m, "T.db");
            } catch (const ParadoxError &) { }
        }
    }

    void importMapsEveryTable()
    {
        OldTables old = OldTables::sample();
        QVERIFY(old.write(m_dir.path()));
        QList<int> progress;
        OldImport::run(db(), m_dir.path(), [&](int p) { progress << p; });
        QCOMPARE(progress.first(), 0);
        QVERIFY(progress.contains(33));
        QCOMPARE(progress.last(), 100);

        // Notebook: the old Del mark is the control state; in work before today is overdue.
        QCOMPARE(count("Recs"), 3);
        // The record is dated 1 March and today is 15 March, so it is stored as overdue, state 3.
        QCOMPARE(one("Select `Exec` From Recs Where IDKey = '2026311'").toInt(), 3);
        QCOMPARE(one("Select `Exec` From Recs Where IDKey = '2026411'").toInt(), 1);
        QCOMPARE(one("Select `Exec` From Recs Where IDKey = '2026211'").toInt(), 2);
        // In SQL one NULL makes the whole joined text NULL. The comparison therefore also proves
        // that none of these columns was left unset, here and in the joined queries below.
        QCOMPARE(one("Select Data || ' ' || Times || ' ' || RecText || ' ' || IDVlad || ' ' || TopRec From Recs Where "
                     "IDKey = '2026311'")
                     .toString(),
                 QString("2026-03-01 09:30:00 Позвонить маме 10 0"));
        QCOMPARE(one("Select Count(*) From RecType").toInt(), 1);
        QCOMPARE(one("Select NameType From RecType").toString(), QString("Работа"));

        // Address book: the old book and the phone book, each entry with its contact.
        QCOMPARE(one("Select IDSex From ABook Where Name = 'Иванов'").toInt(), 2);
        QCOMPARE(one("Select IDSex From ABook Where Name = 'Петрова'").toInt(), 3);
        QCOMPARE(one("Select IDSex From ABook Where Name = 'Сидоров'").toInt(), 3);
        QCOMPARE(one("Select Rem || ' ' || IDVlad || ' ' || IDKey || ' ' || Birthday || ' ' || FotoSize From ABook "
                     "Where Name = 'Иванов'")
                     .toString(),
                 QString("Отсутствует 001 100 1980-05-04 0"));
        QCOMPARE(one("Select Foto From ABook Where Name = 'Иванов'").toByteArray(), OldTables::photo(5000));
        QCOMPARE(one("Select Foto From ABook Where Name = 'Сидоров'").toByteArray(), OldTables::photo(300));
        QVERIFY(one("Select Foto From ABook Where Name = 'Петрова'").isNull());
        QCOMPARE(one("Select Rem From Cont Where SKey = '001' And IDVlad = '100'").toString(),
                 QString("Москва, Тверская 1"));
        // An entry of the phone book. Its birthday is the day the clock is fixed to, and its
        // number becomes the single contact checked below, of kind 002, «Телефон (импорт)».
        QCOMPARE(one("Select Sex || ' ' || IDSex || ' ' || IDVlad || ' ' || IDKey || ' ' || Birthday From ABook Where "
                     "Name = 'Сосед'")
                     .toString(),
                 QString("Не требуется 1 20 200 2026-03-15"));
        QCOMPARE(one("Select Count(*) From Cont Where IDVlad = '200'").toInt(), 1);
        QCOMPARE(one("Select SKey || ' ' || Rem From Cont Where IDVlad = '200'").toString(), QString("002 22-33-44"));
        QCOMPARE(one("Select IDKey From Cont Where Rem = '+7 900 000'").toString(), QString("5001"));
        QVERIFY(!one("Select IDKey From Cont Where Rem = 'b@x.ru'").toString().isEmpty());
        // Count(Distinct) skips NULL, so equal numbers mean that each contact has a key and that
        // no two share one.
        QCOMPARE(one("Select Count(Distinct IDKey) From Cont").toInt(), count("Cont"));
        QCOMPARE(
            one("Select group_concat(IDVlad || '=' || NameType, ';') From (Select * From ContType Order By IDVlad)")
                .toString(),
            QString("001=Почтовый адрес;002=Телефон (импорт);30=Мобильный"));
        QCOMPARE(one("Select NameType From TelType").toString(), QString("Друзья"));

        // Messages: the schedule fields from the old text form.
        auto sched = [&](int kind) {
            // One line per kind of message, with -1 for each part of the schedule that the kind
            // does not use.
            return one("Select Num || ' ' || Mon || ' ' || Hour || ' ' || Min || ' ' || Day || ' ' || Year || ' ' || "
                       "Times "
                       "From Rirur Where TypeMess = ?",
                       {kind})
                .toString();
        };
        // A one-time message keeps its date in Data only, so Num and Mon stay at -1. The weekly
        // one has 4 in Day, the monthly one 15 in Num, and the yearly one 3 in Num with 5 in Mon.
        QCOMPARE(sched(1), QString("-1 -1 14 7 -1 -1 14:07:00"));
        QCOMPARE(sched(2), QString("-1 -1 9 0 -1 -1 09:00:00"));
        QCOMPARE(sched(3), QString("-1 -1 10 15 4 -1 10:15:00"));
        QCOMPARE(sched(4), QString("15 -1 11 0 -1 -1 11:00:00"));
        QCOMPARE(sched(5), QString("3 5 12 30 -1 -1 12:30:00"));
        QCOMPARE(one("Select Data || ' ' || Message || ' ' || Sound From Rirur Where TypeMess = 1").toString(),
                 QString("05.03.2026 Разовое Default"));

        // Links and programs; the vault is kept.
        QCOMPARE(count("ILinks"), 1);
        QVERIFY(!one("Select IDKey From ILinks").toString().isEmpty());
        QCOMPARE(one("Select Path || ' ' || IDKey From FLinks").toString(), QString("/home/u/отчёт.odt 77"));
        QCOMPARE(one("Select Name From IZakl").toString(), QString("Новости"));
        QCOMPARE(one("Select Name From FZakl").toString(), QString("Офис"));
        QCOMPARE(one("Select Pass From Passwd Where Name = 'Почта'").toString(), QString("секрет"));
    }

    void unconvertibleValueChangesNothing_data()
    {
        // The number picks the damage in the test below. Record numbers in the messages count from
        // 1, so abook[1] is reported as record 2 and rirur[2] as record 3.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("birthday")
            << 0 << "Таблица ABook.db прежней версии, запись 2: «31.02.1990» в поле BDay не является датой";
        QTest::newRow("message time")
            << 1 << "Таблица Rirur.db прежней версии, запись 3: «25:00» в поле Times не является временем";
        QTest::newRow("monthly without number")
            << 2 << "Таблица Rirur.db прежней версии, запись 4: «число» в поле Data не содержит числа перед «-»";
        QTest::newRow("weekly no day name")
            << 3 << "Таблица Rirur.db прежней версии, запись 3: «Средa» в поле Data не является названием дня недели";
        QTest::newRow("missing table") << 4 << "Не удалось открыть таблицу Tel.db";
        QTest::newRow("damaged table") << 5 << "Таблица Cont.db прежней версии повреждена";
        QTest::newRow("table in a page not read")
            << 6 << "Таблица Cont.db прежней версии записана в кодовой странице 65001";
    }
    void unconvertibleValueChangesNothing()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        OldTables old = OldTables::sample();
        // Cases 4 and 5 fall to the default because they spoil a file, which can be done only once
        // the tables are written.
        switch (which) {
        case 0: old.abook[1][2] = cp("31.02.1990"); break;
        case 1: old.rirur[2][2] = cp("25:00"); break;
        case 2: old.rirur[3][1] = cp("число"); break;
        case 3: old.rirur[2][1] = cp("Средa"); break; // a Latin "a" at the end
        case 6: old.contPage = 65001; break;
        default: break;
        }
        QVERIFY(old.write(m_dir.path()));
        if (which == 4)
            QFile::remove(m_dir.path() + "/Tel.db");
        // Cut a little way into the data, at one of the lengths readerRefusesDamagedFiles tries
        // too.
        if (which == 5)
            QFile::resize(m_dir.path() + "/Cont.db", 0x900);
        const QString before = snapshot();
        try {
            OldImport::run(db(), m_dir.path());
            QFAIL("the import went through");
        } catch (const DbError &e) {
            // Failures of the reader, cases 4 to 6, have to arrive as a DbError just like the
            // import's own. The message begins with the cause and ends by telling the user that
            // the data is unchanged.
            QVERIFY2(e.text().startsWith(message), qPrintable(e.text()));
            QVERIFY(e.text().endsWith("Данные программы остались без изменений."));
        }
        // The promise in the message is checked here: rows deleted or added before the failure
        // must have been rolled back.
        QCOMPARE(snapshot(), before);
    }
};

QTEST_MAIN(TestOldImport)
#include "tst_oldimport.moc"
