/*
 * Tests the RTF reports from the bottom up: text escaping, template filling from sources,
 * Reports::print over a fixture database, and then how other programs and processes deal with the
 * result. The usual path is to insert rows by SQL, reopen the dataset so that it sees them, print,
 * and compare the output read back as plain text. Around each test, init() and cleanup() set up
 * and drop the database, a fake platform that records the opened files, and a known RTF viewer.
 * Two tests start this same program again, for a real display and for a real program end.
 */
#include "passwords/passwordfield.h"
#include "passwords/vaultkey.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "reports/reports.h"
#include "reports/rtffiller.h"
#include "store/database.h"
#include "support/pagefixture.h"
#include "ui/settings.h"

#include "rtftext.h"
#include "rtfviewer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {
// A source over a fixed table of rows, for the filler alone.
class TableSource : public ReportSource
{
public:
    // The current row is what a tag outside a scan reads. Tests with such tags pass 0; those that
    // only scan leave it at -1.
    TableSource(QString name, QStringList fields, QList<QVariantList> rows, int current = -1)
        : m_name(std::move(name)), m_fields(std::move(fields)), m_rows(std::move(rows)), m_current(current)
    { }
    QString name() const override { return m_name; }
    int rowCount() const override { return m_rows.size(); }
    int currentRow() const override { return m_current; }
    bool hasField(const QString &f) const override { return m_fields.contains(f); }
    // There is no check here: an unknown field would index the row with -1, so hasField() has to
    // be asked first.
    QVariant value(int row, const QString &f) const override { return m_rows[row][m_fields.indexOf(f)]; }

private:
    QString m_name;
    QStringList m_fields;

public:
    // Public so that a test can swap the rows while the filler holds a pointer to this source, as
    // nestedScansFollowTheRecordEvent does from its record event.
    QList<QVariantList> m_rows;

private:
    int m_current;
};

// A file that cannot be opened reads as empty, so a comparison with expected content fails without
// an open check of its own.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class TestReports : public QObject
{
    Q_OBJECT
private:
    PageFixtureBase f;
    // Stands in for the desktop while it lives. Tests that need another platform, or the real one,
    // reset it first and create it again before they end.
    std::unique_ptr<FakePlatform> m_platform;

    DataBase &db() { return f.db(); }
    // Outputs lie beside their templates in the folder of the current language, so this path
    // changes with the langName setting.
    QString out(Reports::Kind k) { return Reports::templateFolder() + Reports::outputName(k); }
    // Gives the report as plain text, or a null string if print() refused, which then fails the
    // caller's contains() checks. The record of opened files is cleared first, so afterwards it
    // holds this report's alone.
    QString printed(Reports::Kind k, const QString &status = "Все записи")
    {
        m_platform->opened.clear();
        if (!Reports::print(k, db(), status))
            return QString();
        return rtfToText(readFile(out(k)));
    }
    // The key ties the two tables together: it is IDKey in ABook but IDVlad in Cont. Each
    // contact's text goes into Rem. The caller still has to reopen the datasets.
    void addEntry(const QString &key, const QString &name, const QStringList &contacts)
    {
        db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, Sex, Birthday) Values (?, ?, '001', ?, 'Мужчина', "
                  "'1980-05-04')",
                  {name, "опис " + name, key});
        for (const QString &c : contacts)
            db().exec("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values (?, '', '1', ?)", {key, c});
    }

private slots:
    void init()
    {
        f.start();
        m_platform = std::make_unique<FakePlatform>();
        // A report is opened only if some desktop entry handles RTF, so the tests must not depend
        // on what the machine has installed.
        onlyOwnRtfViewer();
    }
    // Runs after a failed check too. The vault key belongs to the process, not to the fixture, so
    // a test that stopped halfway would otherwise leave the next one with a sealed vault.
    void cleanup()
    {
        m_platform.reset();
        f.stop();
        VaultKey::forget();
    }

    void escapesUserTextAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("braces and object") << "}{\\object" << QByteArray("\\}\\{\\\\object");
        QTest::newRow("par word") << "a\\par b" << QByteArray("a\\\\par b");
        QTest::newRow("lone brace") << "{" << QByteArray("\\{");
        QTest::newRow("cyrillic") << "Ёж" << QByteArray("{\\uc0\\u1025\\u1078}");
        QTest::newRow("above 32767") << QString(QChar(0xFF01)) << QByteArray("{\\uc0\\u-255}");
        // A character beyond 16 bits goes out as its two surrogates: 0xD83D gives 55357 - 65536 =
        // -10179 and 0xDE00 gives 56832 - 65536 = -8704.
        QTest::newRow("emoji pair") << QString::fromUtf8("😀") << QByteArray("{\\uc0\\u-10179\\u-8704}");
        QTest::newRow("line and tab") << "a\nb\tc" << QByteArray("a\\line b\\tab c");
        QTest::newRow("control dropped") << QString("a") + QChar(1) + "b" << QByteArray("ab");
        // After \uN a letter, a digit or a space would run on into the number: a space ends it.
        QTest::newRow("letters after cyrillic") << "Ёa1 b" << QByteArray("{\\uc0\\u1025 a1 b}");
        QTest::newRow("digit after cyrillic") << "Ё2" << QByteArray("{\\uc0\\u1025 2}");
        // Two spaces are right here: a reader swallows the first as the end of the control word,
        // and the second is the text's own.
        QTest::newRow("space after cyrillic") << "Ё ж" << QByteArray("{\\uc0\\u1025  \\u1078}");
        // A question mark cannot continue the number, so no space is added; one added here would
        // be swallowed, but only after a control word.
        QTest::newRow("mark after cyrillic") << "Что?-" << QByteArray("{\\uc0\\u1063\\u1090\\u1086?-}");
        // What counts is the next character written, not the next one in the text: with the
        // control dropped, the letter a stands right behind the number.
        QTest::newRow("dropped control between") << QString("Ё") + QChar(1) + "a" << QByteArray("{\\uc0\\u1025 a}");
        // An escaped brace begins with a backslash, which ends the number by itself.
        QTest::newRow("brace after cyrillic") << "ж}{" << QByteArray("{\\uc0\\u1078\\}\\{}");
    }
    void escapesUserTextAsText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QCOMPARE(RtfFiller::escape(text), rtf);
        // Read back, the document holds the very text (new lines and tabs aside), whatever
        // fallback count the document sets around it.
        if (!text.contains('\n') && !text.contains(QChar(1))) {
            QCOMPARE(rtfToText("{\\rtf1 " + rtf + "}"), text);
            // The letters С (1057) and т (1090) enclose the value to show whether it disturbs its
            // neighbours.
            QCOMPARE(rtfToText("{\\rtf1\\uc0 \\u1057" + rtf + "\\u1090}"), "С" + text + "т");
            QCOMPARE(rtfToText("{\\rtf1\\uc2 \\u1057??" + rtf + "\\u1090??}"), "С" + text + "т");
            QCOMPARE(rtfToText("{\\rtf1 {\\uc1 \\u1057?" + rtf + "}\\u1090?}"), "С" + text + "т");
        }
    }

    void utf8TextIsEscapedAsItsUtf16_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("hostile") << "}{\\object \\par {";
        QTest::newRow("cyrillic and latin") << "Позвонить Ивану 2 раза: OK, ёлка Ё";
        // Four bytes in UTF-8 but two units in UTF-16, so a single sequence has to come out as two
        // numbers.
        QTest::newRow("beyond the plane") << QString::fromUtf8("😀 a 𝄞");
        QTest::newRow("three bytes") << QString::fromUtf8("€ ∑ ＡＢ \uFFFD");
        QTest::newRow("controls") << QString("a\nb\tc") + QChar(1) + QChar(0x7f) + "d\r";
        QTest::newRow("empty") << QString();
    }
    // escape() is the reference: what it gives for a text in UTF-16, RtfOut::utf8() must give for
    // the same text in UTF-8, or the two encoders would drift apart.
    void utf8TextIsEscapedAsItsUtf16()
    {
        QFETCH(QString, text);
        // Made without a device, it keeps what is written until take().
        RtfOut out;
        const QByteArray utf8 = text.toUtf8();
        out.utf8(utf8.constData(), utf8.size());
        QCOMPARE(out.take(), RtfFiller::escape(text));
    }

    // Each byte that belongs to no valid sequence becomes U+FFFD, written as 65533 - 65536 = -3.
    // The bytes after it are read afresh, so a brace or backslash there is still escaped.
    void brokenUtf8StaysText_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("stray byte before a brace") << QByteArray("a\xff{b") << QByteArray("a{\\uc0\\u-3\\{b}");
        QTest::newRow("cut sequence at the end") << QByteArray("\xd0") << QByteArray("{\\uc0\\u-3}");
        // The literal is split because \xd0a would be read as one longer hexadecimal escape. The
        // first two bytes are a whole ж; the lone third one is cut short by the letter.
        QTest::newRow("cut cyrillic before a letter") << QByteArray("\xd0\xb6\xd0"
                                                                    "a")
                                                      << QByteArray("{\\uc0\\u1078\\u-3 a}");
        // Two bytes of a three-byte sequence give two replacements. Taking the backslash as the
        // third byte would lose it from the text.
        QTest::newRow("cut sequence before a backslash")
            << QByteArray("\xe2\x82\\") << QByteArray("{\\uc0\\u-3\\u-3\\\\}");
        // These two bytes would decode to a slash in a longer form than needed, which UTF-8
        // forbids, so both are replaced rather than decoded.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray("{\\uc0\\u-3\\u-3}");
        // Decoded by the bit pattern alone this would be 0xD800, half of a surrogate pair, which
        // is not valid in UTF-8: three bytes, three replacements.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("{\\uc0\\u-3\\u-3\\u-3}");
    }
    void brokenUtf8StaysText()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, rtf);
        RtfOut out;
        out.utf8(utf8.constData(), utf8.size());
        QCOMPARE(out.take(), rtf);
    }

    void outputGoesToTheDeviceInPieces()
    {
        // More than one buffer's worth, with values split across the seams.
        QBuffer device;
        QVERIFY(device.open(QIODevice::WriteOnly));
        QByteArray expected;
        {
            RtfOut out(&device);
            const QString text = QString("Запись {%1} ").repeated(1000);
            for (int i = 0; i < 700; ++i) {
                // arg() replaces all thousand occurrences of %1 at once, so each value is long and
                // differs from its neighbours, and a piece lost or written twice changes the
                // result.
                const QString t = text.arg(i);
                out.text(t);
                out.raw("\\cell ");
                expected += RtfFiller::escape(t) + "\\cell ";
            }
            // The last piece need not fill the buffer, so it has to be pushed out before the
            // device is compared.
            out.flush();
        }
        // Checks the test's own premise. The shift binds before the comparison, so this asks for
        // more than 8388608 bytes; 700 values of about 45 thousand bytes each come to over 30
        // million.
        QVERIFY(expected.size() > 8 << 20);
        // Sizes are compared first, so that a lost piece shows as two numbers; the contents are
        // then only tested for equality.
        QCOMPARE(device.data().size(), expected.size());
        QVERIFY(device.data() == expected);
    }

    void aFailedWriteIsReported_data()
    {
        QTest::addColumn<int>("acceptedPieces");
        QTest::newRow("first piece") << 0;
        QTest::newRow("a later piece") << 1;
    }
    void aFailedWriteIsReported()
    {
        // A device that takes some pieces, then fails as a full disk would.
        struct Full : QIODevice {
            int left = 0;
            qint64 readData(char *, qint64) override { return -1; }
            qint64 writeData(const char *, qint64 n) override
            {
                // The count is tested before it is lowered: with 1, the first write is accepted
                // and the second finds 0 and fails.
                if (left-- > 0)
                    return n;
                setErrorString("Нет места на устройстве");
                // -1 is how a QIODevice tells of a failed write; the text set just before is what
                // the exception has to carry.
                return -1;
            }
        } device;
        QFETCH(int, acceptedPieces);
        device.left = acceptedPieces;
        QVERIFY(device.open(QIODevice::WriteOnly));
        bool thrown = false;
        try {
            RtfOut out(&device);
            const QString text = QString("Запись {текст} ").repeated(4000);
            // Nearly 60 million bytes in all, far beyond one piece, so the row that lets the first
            // piece through also reaches the failing write.
            for (int i = 0; i < 200; ++i)
                out.text(text);
            out.flush();
        } catch (const ReportError &e) {
            thrown = true;
            QCOMPARE(e.text(), QString("Нет места на устройстве"));
        }
        QVERIFY(thrown);
    }

    void aSourceFailingMidwayLeavesTheFilesAsTheyWere()
    {
        // A source that fails on its third row, as the engine may while rows are read.
        struct Failing : TableSource {
            using TableSource::TableSource;
            QVariant value(int row, const QString &f) const override
            {
                // By now two rows have been read without trouble, so filling is well under way
                // when the exception comes.
                if (row == 2)
                    throw std::runtime_error("disk I/O error");
                return TableSource::value(row, f);
            }
        } s("S", {"T"}, {{"один"}, {"два"}, {"три"}});
        QTemporaryDir dir;
        QFile templ(dir.filePath("t.rtf"));
        QVERIFY(templ.open(QIODevice::WriteOnly));
        templ.write("{\\rtf1 [[scan S]][[S.T]]\\par [[endscan]]}");
        templ.close();
        QFile previous(dir.filePath("out.rtf"));
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("{\\rtf1 old}");
        previous.close();
        RtfFiller f;
        f.setTemplateFile(templ.fileName());
        f.setOutputFile(previous.fileName());
        // The source's own exception comes through as it is, not turned into a ReportError.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.run({&s}));
        // The old output is kept byte for byte, so a new one may take its place only once it is
        // complete. The listing below also shows that no half-written file stays in the folder.
        QCOMPARE(readFile(previous.fileName()), QByteArray("{\\rtf1 old}"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.rtf", "t.rtf"}));
    }

    void directReadWritesWhatTheDatasetGives()
    {
        db().exec("Insert Into RecType (IDVlad, NameType) Values ('007', 'Дела {дома}')");
        // The rows hold values that two ways of reading could easily treat differently: a day that
        // does not exist, dates in other forms, NULLs, numbers where text is usual, a word as a
        // flag, and a group key with no group behind it.
        db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values "
                  "('2026-03-01', '09:00:00', 'Первое }{\\object\\par 😀 ёж', 1, '007', 1, '1'), "
                  "('2026-02-30', NULL, NULL, 9, 'нет', 0, '2'), "
                  "('01.02.2026', '10:00:00', '', NULL, NULL, NULL, '3'), "
                  "(NULL, '11:00:00', 'Tab\there\nnew line', 3, '001', 2, '4'), "
                  "('0000-01-01', 5, 'x', 0, '001', 'да', '5'), "
                  "('2026-1-01', '12:00:00', 1.5, 2, '001', 1, '6')");
        db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values "
                  "('2026-05-05', '13:00:00', 'исчезнет', 1, '001', 0, '7')");
        Dataset &recs = db()["Recs"];
        recs.reopen();
        // A row deleted after the dataset read its keys reads as empty on both ways.
        db().exec("Delete From Recs Where RecText = 'исчезнет'");
        // Six rows plus the deleted one: the row list is fixed when the dataset is reopened, so a
        // later deletion does not shorten it.
        QCOMPARE(recs.rowCount(), 7);
        // The tag Recs.exec is in lower case while the column is Exec, so both ways of reading
        // have to find a field whatever its case.
        const QByteArray templ
            = "[[scan Recs]][[Recs.IDRec]]|[[Recs.Data]]|[[Recs.Times]]|[[Recs.RecType]]|[[Recs.RecText]]|"
              "[[Recs.Control]]|[[Recs.TopRec]]|[[Recs.exec]]|[[Recs.IDVlad]]\\row\n[[endscan]]";
        const QStringList dates{"Data"}, flags{"TopRec"};
        RtfFiller f;
        DatasetSource plain(recs, dates, flags);
        // The result read through the dataset alone is the reference for the direct reads below.
        const QByteArray expected = f.fill(templ, {&plain});
        // These checks keep the comparison from passing on an empty or rowless document. They also
        // fix two rules: a real date is turned into day.month.year, and 2026-02-30, which is no
        // day, stays as stored.
        QVERIFY(expected.contains("\\u1044\\u1077\\u1083\\u1072  \\{")); // the group's name
        QVERIFY(expected.contains("01.03.2026"));
        QVERIFY(expected.contains("2026-02-30"));
        QVERIFY(expected.contains("True"));
        const QList<Dataset::Lookup> lookups = recs.lookups();
        QCOMPARE(lookups.size(), 2);
        // Runs with none, the first and then both lookups read directly; the document has to be
        // the same each time.
        for (int given = 0; given <= lookups.size(); ++given) {
            DatasetSource direct(recs, dates, flags);
            // Lookups not given are read through the dataset.
            direct.readDirect(db().handle(), lookups.mid(0, given));
            QCOMPARE(f.fill(templ, {&direct}), expected);
        }
    }

    void notebookReportWritesWhatTheDatasetGives()
    {
        // The printed report against the shipped template filled through the dataset alone:
        // the lookups read straight from the engine are the data module's.
        db().exec("Insert Into RecType (IDVlad, NameType) Values ('007', 'Дела {дома}')");
        db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values "
                  "('2026-03-01', '09:00:00', 'Первое }{\\object 😀', 1, '007', 1, '1'), "
                  "('2026-02-30', NULL, NULL, 9, 'нет', 0, '2'), "
                  "('2026-03-02', '10:00:00', 'Третье', 3, '001', 2, '3')");
        db()["Recs"].reopen();
        QVERIFY(Reports::print(Reports::Kind::Notebook, db(), "Все записи"));
        // print() supplies the title and the status line by itself; a filler used alone needs them
        // from a source of their own.
        ReportInfoSource info("Записи ежедневника", "Все записи");
        DatasetSource plain(db()["Recs"], {"Data", "Birthday"}, {"TopRec"});
        RtfFiller f;
        const QByteArray expected = f.fill(
            readFile(Reports::templateFolder() + Reports::templateName(Reports::Kind::Notebook)), {&info, &plain});
        QVERIFY(expected.contains("\\u1044\\u1077\\u1083\\u1072  \\{"));
        // Compared as raw bytes and not as plain text, so a difference in escaping or spacing
        // counts as well.
        QCOMPARE(readFile(out(Reports::Kind::Notebook)), expected);
    }

    // A control word runs on through letters and then digits, so a value set right behind one
    // could change its meaning. A space ends the word and is not shown by a reader.
    void valuesNeverLengthenTheTemplatesControlWords_data()
    {
        QTest::addColumn<QByteArray>("templ");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("after a word") << QByteArray("\\b[[S.T]]") << QByteArray("\\b old");
        // Without the space, 18 followed by the value 0 would be read as 180.
        QTest::newRow("after a word with a number") << QByteArray("\\fs18[[S.N]]") << QByteArray("\\fs18 0");
        QTest::newRow("after a negative number") << QByteArray("\\li-5[[S.N]]") << QByteArray("\\li-5 0");
        QTest::newRow("after a word and its sign") << QByteArray("\\li-[[S.N]]") << QByteArray("\\li- 0");
        QTest::newRow("already ended") << QByteArray("\\b [[S.T]]") << QByteArray("\\b old");
        // The first two backslashes stand for one shown backslash, so b is plain text here and an
        // added space would be visible.
        QTest::newRow("after an escaped backslash") << QByteArray("\\\\b[[S.T]]") << QByteArray("\\\\bold");
        // A control symbol is a single character and needs no end, so a space after it would be
        // shown.
        QTest::newRow("after a symbol") << QByteArray("\\~[[S.T]]") << QByteArray("\\~old");
        // The scan tag writes nothing itself, so the filler has to remember across it that a
        // control word is still open.
        QTest::newRow("across a scan") << QByteArray("\\b[[scan S]][[S.N]][[endscan]]") << QByteArray("\\b 0");
    }
    void valuesNeverLengthenTheTemplatesControlWords()
    {
        QFETCH(QByteArray, templ);
        QFETCH(QByteArray, rtf);
        TableSource s("S", {"T", "N"}, {{"old", 0}}, 0);
        RtfFiller f;
        QCOMPARE(f.fill(templ, {&s}), rtf);
    }

    void nestedScansFollowTheRecordEvent()
    {
        // The outer row with key 2 has no children, which would show rows of the first parent left
        // over in the inner scan.
        TableSource outer("A", {"Key", "Name"}, {{1, "один"}, {2, "два"}, {3, "три"}});
        TableSource inner("B", {"Text"}, {});
        const QHash<int, QList<QVariantList>> children{{1, {{"x"}, {"y"}}}, {2, {}}, {3, {{"z"}}}};
        QList<QPair<int, int>> events;
        RtfFiller f;
        f.setRecordEvent([&](int scan, int row) {
            events << qMakePair(scan, row);
            // Scans are numbered from 1 in template order, so 1 is A. The event comes before the
            // row's inner scan is run, which is what makes it the place to load the children.
            if (scan == 1)
                inner.m_rows = children.value(outer.value(row, "Key").toInt());
        });
        const QByteArray doc
            = f.fill("{\\rtf1 [[scan A]][[A.Name]]:[[scan B]]<[[B.Text]]>[[endscan]];[[endscan]]}", {&outer, &inner});
        QCOMPARE(rtfToText(doc), QString("один:<x><y>;два:;три:<z>;"));
        // Three outer rows and 2 + 0 + 1 inner ones. The second event is B's first row, so an
        // inner scan runs within its parent's row and not after all the parents.
        QCOMPARE(events.size(), 6);
        QCOMPARE(events.first(), qMakePair(1, 0));
        QCOMPARE(events[1], qMakePair(2, 0));
    }

    void formatsDatesAndBooleans()
    {
        TableSource s("S", {"D", "B", "N"}, {{QDate(2026, 2, 3), true, QVariant()}}, 0);
        RtfFiller f;
        // The null value leaves nothing behind, so only the template's own space stands before the
        // full stop.
        QCOMPARE(f.fill("[[S.D]] [[S.B]] [[S.N]].", {&s}), QByteArray("03.02.2026 True ."));
        s.m_rows = {{QDate(2026, 2, 3), false, 5}};
        QCOMPARE(f.fill("[[S.B]][[S.N]]", {&s}), QByteArray("False5"));
    }

    void refusesBrokenTemplates_data()
    {
        QTest::addColumn<QByteArray>("templ");
        QTest::newRow("unclosed scan") << QByteArray("[[scan S]]x");
        QTest::newRow("stray end") << QByteArray("x[[endscan]]");
        QTest::newRow("unknown source") << QByteArray("[[Q.D]]");
        QTest::newRow("unknown field") << QByteArray("[[S.Nope]]");
        QTest::newRow("unclosed tag") << QByteArray("[[S.D");
        QTest::newRow("no field") << QByteArray("[[S]]");
    }
    void refusesBrokenTemplates()
    {
        QFETCH(QByteArray, templ);
        // The source has a valid field and a current row, so only the template can cause the
        // error.
        TableSource s("S", {"D"}, {{1}}, 0);
        RtfFiller f;
        QVERIFY_THROWS_EXCEPTION(ReportError, f.fill(templ, {&s}));
    }

    void shippedTemplatesAreInstalledAndNeverReplaced()
    {
        const QString ru = Paths::templateRoot() + "/ru/";
        for (const char *n : {"recs.rtf", "cont.rtf", "abook.rtf", "crier.rtf", "crierTyDay.rtf", "pass.rtf"}) {
            QVERIFY2(QFile::exists(ru + n), n);
            QVERIFY(QFile::exists(Paths::templateRoot() + "/en/" + n));
        }
        // One template is deleted and another edited, so one call shows both sides: the absent
        // file is put back, and the present one is kept whatever it holds.
        QFile::remove(ru + "crier.rtf");
        QFile edited(ru + "recs.rtf");
        QVERIFY(edited.open(QIODevice::WriteOnly));
        edited.write("{\\rtf1 mine}");
        edited.close();
        Reports::installMissingTemplates(Paths::templateRoot());
        QVERIFY(QFile::exists(ru + "crier.rtf"));
        QCOMPARE(readFile(ru + "recs.rtf"), QByteArray("{\\rtf1 mine}"));
    }

    void notebookReportListsTheShownRowsInOrder()
    {
        // Inserted out of date order, so the order checked below has to come from the dataset and
        // not from the insertion.
        db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values "
                  "('2026-03-02', '08:00:00', 'Второе', 1, '001', 1, '2'), "
                  "('2026-03-01', '09:00:00', 'Первое }{\\object', 0, '001', 0, '1'), "
                  "('2026-04-01', '10:00:00', 'Третье 😀', 2, '001', 0, '3')");
        db()["Recs"].reopen();
        const QVariant mapped = db().scalar("PRAGMA mmap_size");
        const QString text = printed(Reports::Kind::Notebook, "Все записи");
        // The rows were read in a transaction and a memory map of the report's own: the
        // connection is left as it was, free for the next change.
        QCOMPARE(db().scalar("PRAGMA mmap_size"), mapped);
        db().begin();
        // Changes no value but still needs the right to write, which a read left open by the
        // report could block.
        db().exec("Update Recs Set TopRec = TopRec");
        db().commit();
        QVERIFY(text.contains("Записи ежедневника"));
        QVERIFY(text.contains("Все записи"));
        QVERIFY(text.contains("15.03.2026"));
        const int a = text.indexOf("01.03.2026 | 09:00:00"), b = text.indexOf("02.03.2026 | 08:00:00"),
                  c = text.indexOf("01.04.2026 | 10:00:00");
        // indexOf() gives -1 for text not found, and the chain then fails too, so this checks
        // presence as well as order.
        QVERIFY(a > 0 && a < b && b < c);
        // The stored numbers come out as words: an Exec of 0 as the first phrase and a TopRec of 0
        // as False. Below, 1 gives the other phrase and True.
        QVERIFY(text.contains("Первое }{\\object | Не контролируется | False"));
        QVERIFY(text.contains(QString::fromUtf8("Третье 😀")));
        QVERIFY(text.contains("Второе | В работе | True"));
        QCOMPARE(m_platform->opened, QList<QUrl>{QUrl::fromLocalFile(out(Reports::Kind::Notebook))});

        // A filter that shows nothing still prints (the table is not empty), without rows.
        db()["Recs"].setStatement("Select * From Recs Where Data = ?", {"1999-01-01"});
        db()["Recs"].open();
        const QString none = printed(Reports::Kind::Notebook);
        QVERIFY(!none.isEmpty());
        QVERIFY(!none.contains("Первое"));
        QVERIFY(TestSupport::shownTexts().isEmpty());
    }

    void emptyChecksFollowTheirDataset_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("errorBox");
        QTest::newRow("notebook") << int(Reports::Kind::Notebook) << true;
        QTest::newRow("address list") << int(Reports::Kind::AddressList) << true;
        QTest::newRow("address") << int(Reports::Kind::Address) << true;
        QTest::newRow("crier") << int(Reports::Kind::Crier) << false;
        QTest::newRow("vault") << int(Reports::Kind::Vault) << true;
    }
    // Prints twice with no rows, first with messages on and then with the info setting off. The
    // text is the same for all these kinds; only the crier's title is that of a plain message
    // rather than an error.
    void emptyChecksFollowTheirDataset()
    {
        QFETCH(int, kind);
        QFETCH(bool, errorBox);
        const auto k = Reports::Kind(kind);
        QVERIFY(!Reports::print(k, db(), "Все записи"));
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log().first().text, QString("Сформированный набор данных пуст!"));
        QCOMPARE(Msg::Seam::log().first().title, QString(errorBox ? "Ошибочное действие" : "Сообщение"));
        QVERIFY(!QFile::exists(out(k)));
        QVERIFY(m_platform->opened.isEmpty());
        // With info off nothing is said, and still nothing is written.
        Msg::Seam::clear();
        Settings::current().info = false;
        QVERIFY(!Reports::print(k, db(), "Все записи"));
        QVERIFY(Msg::Seam::log().isEmpty());
        QVERIFY(!QFile::exists(out(k)));
    }

    void dayReportRunsOnAnEmptyList()
    {
        // The condition is false for every row, so the dataset is open but empty. Unlike the kinds
        // above, this one is printed all the same, with its heading.
        db()["TyDay"].setStatement("Select * From Rirur Where 0");
        db()["TyDay"].open();
        const QString text = printed(Reports::Kind::CrierDay);
        QVERIFY(text.contains("Сообщения на день"));
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    void addressListGivesEveryEntryItsOwnContacts()
    {
        // The entry in the middle has no contacts, so contacts carried over from the one before
        // would show in its part of the text.
        addEntry("10", "Алексеев", {"+7 900 111", "a@example.org"});
        addEntry("20", "Борисов", {});
        addEntry("30", "Васильев", {"+7 900 333"});
        db()["ABook"].reopen();
        const QString text = printed(Reports::Kind::AddressList);
        const int a = text.indexOf("Алексеев"), b = text.indexOf("Борисов"), c = text.indexOf("Васильев");
        QVERIFY(a > 0 && a < b && b < c);
        // Cuts the text at the names, so each part holds one entry with its contacts; that is why
        // the order is checked first.
        const QString first = text.mid(a, b - a), second = text.mid(b, c - b), third = text.mid(c);
        QVERIFY(first.contains("+7 900 111") && first.contains("a@example.org"));
        QVERIFY(!second.contains("+7 900"));
        QVERIFY(third.contains("+7 900 333") && !third.contains("111"));
        QVERIFY(first.contains("04.05.1980"));
    }

    void addressReportPrintsTheCurrentEntry()
    {
        addEntry("10", "Алексеев", {"+7 900 111"});
        addEntry("20", "Борисов", {"+7 900 222"});
        Dataset &book = db()["ABook"];
        book.reopen();
        // Rows count from 0, so this is the second entry, Борисов.
        book.setCurrent(1);
        // The report for one entry prints Cont as it stands, so the dataset has to be set to the
        // same entry first. The address list needs no such step.
        db()["Cont"].setParam("IDKey", "20");
        db()["Cont"].reopen();
        const QString text = printed(Reports::Kind::Address);
        QVERIFY(text.contains("Борисов"));
        QVERIFY(!text.contains("Алексеев"));
        QVERIFY(text.contains("+7 900 222"));
        QVERIFY(!text.contains("+7 900 111"));
    }

    void englishTemplatesWithLangNameEn()
    {
        // The language setting picks the template folder, and with it the folder the output goes
        // to, as the two path checks below show.
        Settings::current().langName = "en";
        db().exec("Insert Into Passwd (Name, Login, Pass) Values ('Почта', 'me', 'секрет')");
        db()["Pass"].reopen();
        const QString text = printed(Reports::Kind::Vault);
        QVERIFY(text.contains("Passwords"));
        QVERIFY(text.contains("Почта | me | секрет"));
        QVERIFY(QFile::exists(Paths::templateRoot() + "/en/outpass.rtf"));
        QVERIFY(!QFile::exists(Paths::templateRoot() + "/ru/outpass.rtf"));
        // What it writes is the owner's alone: the vault's passwords are in it.
        QCOMPARE(QFile::permissions(Paths::templateRoot() + "/en/outpass.rtf") & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void failuresAreReportedAndTouchNothingElse()
    {
        db().exec("Insert Into Rirur (TypeMess, Data, Times, Message) Values (2, '--/--', '09:00:00', 'Встать')");
        db()["Mess"].reopen();
        // Passed to print() as a widget to look after during the work; it has to be enabled again
        // after each kind of failure.
        QWidget grid;
        // The output's name is taken by a folder: it cannot be written.
        QVERIFY(QDir().mkpath(out(Reports::Kind::Crier)));
        // Taken after the folder is made and listing files only, so any file the failed attempt
        // leaves behind shows as a difference.
        const QStringList before = QDir(Reports::templateFolder()).entryList(QDir::Files);
        QVERIFY(!Reports::print(Reports::Kind::Crier, db(), "Все записи", {&grid}));
        QCOMPARE(Msg::Seam::log().size(), 1);
        QVERIFY(Msg::Seam::log().first().text.startsWith("Не удалось записать файл отчёта"));
        QCOMPARE(QDir(Reports::templateFolder()).entryList(QDir::Files), before);
        QVERIFY(grid.isEnabled());
        QVERIFY(m_platform->opened.isEmpty());

        // A missing template, then a desktop with no program for RTF files.
        QDir().rmdir(out(Reports::Kind::Crier));
        QFile::remove(Reports::templateFolder() + "crier.rtf");
        Msg::Seam::clear();
        QVERIFY(!Reports::print(Reports::Kind::Crier, db(), "Все записи", {&grid}));
        QVERIFY(Msg::Seam::log().first().text.startsWith("Не удалось открыть шаблон отчёта"));
        QVERIFY(!QFile::exists(out(Reports::Kind::Crier)));
        // Puts the template back, so that the next attempt gets as far as opening the result.
        Reports::installMissingTemplates(Paths::templateRoot());

        // A viewer is registered here but opening fails, which has to give the same message as
        // finding no viewer at all.
        struct NoViewer : FakePlatform {
            bool openUrl(const QUrl &) override { return false; }
        };
        m_platform.reset();
        NoViewer none;
        Msg::Seam::clear();
        QVERIFY(!Reports::print(Reports::Kind::Crier, db(), "Все записи", {&grid}));
        QVERIFY(Msg::Seam::log().first().text.contains("не найдена программа для просмотра документов RTF"));
        QVERIFY(grid.isEnabled());
        m_platform = std::make_unique<FakePlatform>();
    }

    void officeSuiteReadsEveryReport()
    {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            QSKIP("LibreOffice is not installed (scripts/deps.sh installs it)");
        db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values "
                  "('2026-03-01', '09:00:00', 'Позвонить }{\\object маме', 1, '001', 0, '1')");
        db()["Recs"].reopen();
        addEntry("10", "Алексеев", {"+7 900 111"});
        addEntry("20", "Борисов", {});
        db()["ABook"].reopen();
        db()["Cont"].setParam("IDKey", "10");
        db()["Cont"].reopen();
        db().exec(
            "Insert Into Rirur (TypeMess, Data, Times, Message) Values (2, '--/--', '09:00:00', 'Встать {\\par}')");
        db()["Mess"].reopen();
        db()["TyDay"].reopen();
        db().exec("Insert Into Passwd (Name, Login, Pass) Values ('Почта', 'me', 'секрет')");
        db()["Pass"].reopen();
        // Several texts hold braces and control words. Had they gone out unescaped, the office
        // program would take them as markup and they would be absent from its text.
        const QList<QPair<Reports::Kind, QString>> expected{{Reports::Kind::Notebook, "Позвонить }{\\object маме"},
                                                            {Reports::Kind::Address, "+7 900 111"},
                                                            {Reports::Kind::AddressList, "Борисов"},
                                                            {Reports::Kind::Crier, "Встать {\\par}"},
                                                            {Reports::Kind::CrierDay, "Встать {\\par}"},
                                                            {Reports::Kind::Vault, "секрет"}};
        QTemporaryDir conv;
        QStringList files;
        for (const auto &e : expected) {
            QVERIFY(Reports::print(e.first, db(), "Все записи"));
            files << out(e.first);
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // A profile of its own keeps this run apart from the user's settings and from an instance
        // already open. All the files go through one start of the program.
        p.start(soffice,
                QStringList{"-env:UserInstallation=file://" + conv.path() + "/profile", "--headless", "--convert-to",
                            "txt:Text (encoded):UTF8", "--outdir", conv.path()}
                    + files);
        QVERIFY(p.waitForFinished(180000));
        for (const auto &e : expected) {
            // The converter keeps the base name and changes the extension, so outpass.rtf is
            // looked for as outpass.txt.
            const QString txt
                = QString::fromUtf8(readFile(conv.path() + "/" + QFileInfo(out(e.first)).completeBaseName() + ".txt"));
            QVERIFY2(txt.contains(e.second), qPrintable(QFileInfo(out(e.first)).fileName() + ": " + txt.left(400)));
        }
    }

    // With nothing on the desktop that opens RTF, the report says so instead of nothing: the
    // desktop's opener (here an xdg-open that finds no program, as xdg-open does then) would
    // start and fail unseen.
    void noRtfViewerIsSaid()
    {
        // The desktop's opener is the platform's: under X (the offscreen one opens nothing),
        // so this function runs again in a copy of this program under Xvfb.
        if (!qEnvironmentVariableIsSet("QM_UNDER_XVFB")) {
            if (QStandardPaths::findExecutable("xvfb-run").isEmpty())
                QSKIP("xvfb-run is missing: run scripts/deps.sh (xvfb)");
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QM_UNDER_XVFB", "1");
            env.insert("QT_QPA_PLATFORM", "xcb");
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            // -a picks a free display number. The function's name as an argument makes the copy
            // run this test alone.
            child.start("xvfb-run", {"-a", QCoreApplication::applicationFilePath(), "noRtfViewerIsSaid"});
            QVERIFY(child.waitForFinished(60000));
            const QByteArray said = child.readAll();
            // Three passes are this function and QtTest's own initTestCase and cleanupTestCase. A
            // skip in the copy would exit with 0 as well, so the totals are checked too.
            QVERIFY2(child.exitCode() == 0 && said.contains("Totals: 3 passed, 0 failed"), said.constData());
            return;
        }
        QTemporaryDir bin;
        const QString called = bin.filePath("called");
        QFile opener(bin.filePath("xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // Writes its arguments to a file and ends with 3, the code xdg-open gives when it finds no
        // program.
        opener.write(QString("#!/bin/sh\necho \"$@\" >> '%1'\nexit 3\n").arg(called).toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // Put first, so this script is found before the system's own xdg-open.
        qputenv("PATH", bin.path().toUtf8() + ":" + path);
        // installRtfViewer() returns the path of the entry it writes; removing that file leaves no
        // viewer to be found.
        QVERIFY(QFile::remove(installRtfViewer()));
        m_platform.reset(); // the desktop's own opener
        db().exec("Insert Into Rirur (TypeMess, Data, Times, Message) Values (2, '--/--', '09:00:00', 'Встать')");
        db()["Mess"].reopen();
        const bool done = Reports::print(Reports::Kind::Crier, db(), "Все записи");
        // Results are kept and the surroundings put back before the first check, because a failed
        // check leaves the function at once.
        const QList<Msg::Shown> shown = Msg::Seam::log();
        // A program for RTF put in place later: the desktop's opener is asked at the next report.
        installRtfViewer();
        Msg::Seam::clear();
        const bool later = Reports::print(Reports::Kind::Crier, db(), "Все записи");
        qputenv("PATH", path);
        m_platform = std::make_unique<FakePlatform>();
        QVERIFY(!done);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, Msg::Icon::Error);
        QCOMPARE(shown[0].text,
                 "Не удалось открыть файл " + QDir::toNativeSeparators(out(Reports::Kind::Crier))
                     + ": не найдена программа для просмотра документов RTF.");
        QVERIFY(QFile::exists(out(Reports::Kind::Crier))); // written all the same, for another program
        // True although the script ends with 3: print() does not learn how the opener fared, so
        // the lack of a viewer has to be noticed beforehand.
        QVERIFY(later);
        // The opener may still be running when print() returns, so its file is waited for.
        QTRY_VERIFY(QFile::exists(called));
        QFile f(called);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Exactly one address is recorded, so the first report stopped before it asked the opener.
        QCOMPARE(f.readAll().trimmed(), QUrl::fromLocalFile(out(Reports::Kind::Crier)).toEncoded());
    }

    // A desktop entry names the types it opens; only RTF counts.
    void rtfViewerFoundByItsDesktopEntry()
    {
        QVERIFY(Reports::rtfViewerKnown());
        QFile entry(installRtfViewer());
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // Written over the entry found a moment ago. The answer has to change within the same
        // process, so it cannot be kept from the first call.
        entry.write("[Desktop Entry]\nType=Application\nName=Text\nExec=true %f\nMimeType=text/plain;\n");
        entry.close();
        QVERIFY(!Reports::rtfViewerKnown());
        // In a system folder of the list, too.
        QTemporaryDir system;
        // The entry lies one folder deeper, so subfolders have to be searched too.
        QVERIFY(QDir().mkpath(system.filePath("applications/office")));
        QFile other(system.filePath("applications/office/writer.desktop"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[Desktop Entry]\nType=Application\nName=W\nExec=w %U\nMimeType=text/rtf;application/msword;\n");
        other.close();
        // The first folder in the list does not exist and has to be passed over without ending the
        // search.
        qputenv("XDG_DATA_DIRS", "/nonexistent-qm-data:" + system.path().toUtf8());
        QVERIFY(Reports::rtfViewerKnown());
    }

    // While the vault is sealed its report goes to the runtime folder in memory, after a
    // confirmation that says it holds the passwords in the clear.
    void sealedVaultReportStaysInMemory_data()
    {
        QTest::addColumn<bool>("sealed");
        QTest::addColumn<bool>("agreed");
        QTest::newRow("open vault") << false << true;
        QTest::newRow("sealed, agreed") << true << true;
        // There is no row for an open vault refused, since no question is asked for it.
        QTest::newRow("sealed, refused") << true << false;
    }
    void sealedVaultReportStaysInMemory()
    {
        QFETCH(bool, sealed);
        QFETCH(bool, agreed);
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        if (sealed)
            VaultKey::adopt(*VaultKey::generate());
        db().exec("Insert Into Passwd (Name, Login, Pass) Values ('Почта', 'me', ?)", {PasswordField::write("секрет")});
        QCOMPARE(VaultKey::isSealed(db().scalar("Select Pass From Passwd")), sealed);
        db()["Pass"].reopen();
        if (!agreed)
            Msg::Seam::queue(Msg::Answer::No);
        const bool done = Reports::print(Reports::Kind::Vault, db(), "Все записи");
        VaultKey::forget();
        QCOMPARE(done, agreed);
        const QString inMemory = runtime.path() + "/Quillmere Pro/outpass.rtf";
        if (!sealed) {
            QVERIFY(Msg::Seam::log().isEmpty());
            QVERIFY(QFile::exists(out(Reports::Kind::Vault)));
            QVERIFY(!QFile::exists(inMemory));
            return;
        }
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].icon, Msg::Icon::Question);
        QVERIFY(Msg::Seam::log()[0].text.contains("все пароли в открытом виде"));
        QVERIFY(Msg::Seam::log()[0].text.contains(inMemory));
        // Holds for both answers: the sealed vault's passwords may not reach the template folder
        // in the clear.
        QVERIFY(!QFile::exists(out(Reports::Kind::Vault)));
        QCOMPARE(QFile::exists(inMemory), agreed);
        if (agreed) {
            QCOMPARE(m_platform->opened, QList<QUrl>{QUrl::fromLocalFile(inMemory)});
            QVERIFY(rtfToText(readFile(inMemory)).contains("Почта | me | секрет"));
            // The folder itself is closed to group and others, so they cannot reach the file
            // inside through it.
            QCOMPARE(QFile::permissions(runtime.path() + "/Quillmere Pro")
                         & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                     QFile::Permissions());
        }
    }

    // Without a runtime folder the sealed vault's report is refused, nothing written.
    void sealedVaultWithoutRuntimeFolder()
    {
        qputenv("XDG_RUNTIME_DIR", "/nonexistent-qm-runtime");
        VaultKey::adopt(*VaultKey::generate());
        db().exec("Insert Into Passwd (Name, Login, Pass) Values ('Почта', 'me', ?)", {PasswordField::write("секрет")});
        db()["Pass"].reopen();
        QVERIFY(!Reports::print(Reports::Kind::Vault, db(), "Все записи"));
        VaultKey::forget();
        // One message only, so the confirmation is not asked before the refusal, and it names the
        // variable that has to be set.
        QCOMPARE(Msg::Seam::log().size(), 1);
        QVERIFY(Msg::Seam::log()[0].text.contains("XDG_RUNTIME_DIR"));
        QVERIFY(!QFile::exists(out(Reports::Kind::Vault)));
    }

    // The file in memory is removed when the program ends (a run of this test program).
    void sealedVaultReportRemovedAtTheEnd()
    {
        QTemporaryDir runtime;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set for the child alone, while the folder belongs to this process and outlives the
        // child; its removal cannot be what makes the file disappear.
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--sealed-vault-child"});
        QVERIFY(child.waitForFinished(60000));
        const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QCOMPARE(child.exitCode(), 0);
        // Proves that the file existed while the child ran. Without this, the last check would
        // also pass if nothing had been written.
        QCOMPARE(said, "written " + runtime.path() + "/Quillmere Pro/outpass.rtf");
        QVERIFY(!QFile::exists(runtime.path() + "/Quillmere Pro/outpass.rtf"));
    }
};

// The child run of sealedVaultReportRemovedAtTheEnd: writes the sealed vault's report and
// ends as the program does.
static int sealedVaultChild(int argc, char **argv)
{
    // Lives until the function returns, so the report is made and the fixture stopped while the
    // application still exists.
    QApplication app(argc, argv);
    PageFixtureBase f;
    f.start();
    DataBase &db = f.db();
    onlyOwnRtfViewer();
    FakePlatform platform;
    VaultKey::adopt(*VaultKey::generate());
    db.exec("Insert Into Passwd (Name, Login, Pass) Values ('Почта', 'me', ?)", {PasswordField::write("секрет")});
    db["Pass"].reopen();
    // The fake platform records the file instead of opening it. Any count but one means the report
    // did not get that far, and the exit code tells the parent.
    if (!Reports::print(Reports::Kind::Vault, db, "Все записи") || platform.opened.size() != 1)
        return 1;
    const QString file = platform.opened[0].toLocalFile();
    if (QFile::exists(file))
        std::printf("written %s\n", qPrintable(file));
    f.stop();
    // An ordinary return through main(), so destructors and exit handlers get their turn, which
    // the parent's check of the removed file relies on.
    return 0;
}

int main(int argc, char **argv)
{
    // Handled before QtTest sees the arguments, since it would refuse an option it does not know.
    if (argc > 1 && QByteArray(argv[1]) == "--sealed-vault-child")
        return sealedVaultChild(argc, argv);
    QApplication app(argc, argv);
    TestReports t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_reports.moc"
