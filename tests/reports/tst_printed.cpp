/*
 * Writes the reports to PDF and reads them back with the poppler tools, so that text, page counts,
 * page sizes, images and rendered pixels are judged from the finished file. The fixture supplies a
 * fresh database for each test, the helpers fill it and reopen the data sets, and Reports does the
 * printing. Further tests cover when the printing libraries are loaded, cancelling, the questions
 * asked before a PDF is saved, and drawing in parts on several threads. The last one exercises the
 * bounded queue between the side that reads items and the side that draws them.
 */
#include "passwords/passwordfield.h"
#include "passwords/vaultkey.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/singleinstance.h"
#include "reports/printlayout.h"
#include "reports/reports.h"
#include "store/database.h"
#include "support/pagefixture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
// Gives the program's standard output, or an empty string when it cannot start, runs over 60
// seconds or ends with a code other than 0; callers see a failure as text that lacks what they
// look for.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF's pages as poppler reads it back, one line of the page per line.
QString pdfText(const QString &file, int page = 0)
{
    // Page 0 stands for the whole document; for another page the first and last page are set to
    // the same number. The closing "-" sends the text to standard output.
    QStringList args{"-layout", "-enc", "UTF-8"};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    return run("pdftotext", args << file << "-");
}

bool succeeds(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int pdfPages(const QString &file)
{
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {file}));
    // -1 can equal no expected page count, so an unreadable file fails the comparison.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSizeF pdfPageSize(const QString &file)
{
    const QRegularExpressionMatch m
        = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(run("pdfinfo", {file}));
    // A default QSizeF is -1 by -1, so an unreadable file passes neither the landscape nor the
    // portrait check, both of which are strict.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Every text found in order, each after the one before; the first one missing, or empty.
QString firstMissing(const QString &text, const QStringList &wanted)
{
    // The search goes on from the end of the last hit, so a text that stands in the file but too
    // early counts as missing, and a text wanted twice must occur twice.
    qsizetype at = 0;
    for (const QString &w : wanted) {
        const qsizetype i = text.indexOf(w, at);
        if (i < 0)
            return w;
        at = i + w.size();
    }
    return QString();
}

QByteArray jpegPhoto(QColor color)
{
    return TestSupport::picture({120, 160}, color);
}
}

// The reports laid out by the program: read back from the PDF as a reader would see them.
class TestPrinted : public QObject
{
    Q_OBJECT
    PageFixtureBase f;
    std::unique_ptr<FakePlatform> m_platform;
    // Lives as long as the test object, so files stay from one test to the next; a name used again
    // is written over.
    QTemporaryDir m_dir;

    DataBase &db() { return f.db(); }
    QString pdf(const QString &name) { return m_dir.filePath(name + ".pdf"); }

    void addRecords(int n)
    {
        // One transaction around the inserts, so that 3000 records are not committed one by one.
        db().exec("Begin");
        // Sixty records a day, a minute apart: i = 61 falls on 2026-03-02 at 00:01:00. Odd ones
        // are marked important. The number is padded to four digits so that a search for record 1
        // cannot hit record 10.
        for (int i = 0; i < n; ++i)
            db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values (?, ?, ?, 1, "
                      "'001', ?, ?)",
                      {QDate(2026, 3, 1).addDays(i / 60).toString(Qt::ISODate),
                       QTime(0, 0).addSecs(60 * (i % 60)).toString("HH:mm:ss"),
                       QStringLiteral("Запись номер %1 Ёжик").arg(i, 4, 10, QChar('0')), i % 2,
                       QString::number(1000 + i)});
        db().exec("Commit");
        // The inserts went past the data sets, which show the new rows after a reopen.
        db()["Recs"].reopen();
        db()["RecsB"].reopen();
    }
    void addEntry(const QString &key, const QString &name, const QStringList &contacts, const QByteArray &photo = {})
    {
        // An entry without a photo gets NULL and not an empty blob. The contacts are tied to it
        // through IDVlad, which holds the entry's key. The caller reopens the data sets once all
        // its entries are in.
        db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, Sex, Birthday, Foto) Values (?, ?, '001', ?, "
                  "'Мужчина', '1980-05-04', ?)",
                  {name, "описание " + name, key, photo.isEmpty() ? QVariant() : QVariant(photo)});
        for (const QString &c : contacts)
            db().exec("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values (?, '', '1', ?)", {key, c});
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is missing: run scripts/deps.sh (poppler-utils)");
        f.start();
        m_platform = std::make_unique<FakePlatform>();
    }
    void cleanup()
    {
        m_platform.reset();
        f.stop();
        // The key belongs to the process and not to the fixture, so one adopted by a test has to
        // be dropped here or the next test would start with a sealed vault.
        VaultKey::forget();
        // Drops choices a test queued but did not use, which would otherwise answer a later test's
        // file chooser.
        FileDialog::Seam::clear();
    }

    // 150 records: the title and 30 rows on the first landscape page, 33 on each next one,
    // so five pages; every page has its number and the header row.
    void notebookOnLandscapePagesWithHeaderAndNumbers()
    {
        addRecords(150);
        const QString file = pdf("notebook");
        QVERIFY(Reports::writePdf(Reports::Kind::Notebook, db(), "Все записи", file));
        QVERIFY(Msg::Seam::log().isEmpty());
        const QSizeF size = pdfPageSize(file);
        QVERIFY2(size.width() > size.height(), "the notebook is printed landscape");
        const int pages = pdfPages(file);
        QCOMPARE(pages, 5);
        // The caller passes just "Все записи"; the report adds the dash and the date itself.
        QStringList wanted{"Записи ежедневника", "Все записи – 15.03.2026"};
        for (int i = 0; i < 150; ++i)
            wanted << QStringLiteral("Запись номер %1 Ёжик").arg(i, 4, 10, QChar('0'));
        const QString all = pdfText(file);
        // Run over the text of the whole document, this proves that no record is lost or swapped
        // where one page ends and the next begins.
        QCOMPARE(firstMissing(all, wanted), QString());
        for (int p = 1; p <= pages; ++p) {
            const QString page = pdfText(file, p);
            QVERIFY2(
                QRegularExpression("Дата\\s+Время\\s+Группа\\s+Запись\\s+Состояние\\s+Важная").match(page).hasMatch(),
                qPrintable(QString("no header row on page %1").arg(p)));
            QVERIFY2(page.contains(QStringLiteral("Страница %1").arg(p)), qPrintable(page.right(200)));
            // Each record holds one Ёжик, so this counts rows: 30 + 3 × 33 + 21 = 150.
            QCOMPARE(page.count("Ёжик"), p == 1 ? 30 : p < 5 ? 33 : 21);
        }
        // Each row with its date, time, state and the important mark as a reader says it.
        QVERIFY(QRegularExpression("01\\.03\\.2026\\s+00:00:00\\s+.*Запись номер 0000 Ёжик\\s+В работе\\s+нет")
                    .match(all)
                    .hasMatch());
        // Record 1 is odd, so its TopRec is 1 and reads "да"; record 0 above reads "нет".
        QVERIFY(QRegularExpression("Запись номер 0001 Ёжик\\s+В работе\\s+да").match(all).hasMatch());
    }

    void everyReportReadsBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<int>("pages");
        // The entries are inserted as Ёлкин, Бубликов, Яшин but wanted in alphabetical order. By
        // code point Ё (U+0401) would come before Б (U+0411), so a plain comparison of characters
        // fails this row.
        QTest::newRow("address list") << int(Reports::Kind::AddressList)
                                      << QStringList{"Адреса и контакты", "Имя: Бубликов",    "Вид контакта",
                                                     "+7 900 000-00-02",  "Имя: Ёлкин",       "Пол: Мужчина",
                                                     "Дата: 04.05.1980",  "+7 900 000-00-01", "Имя: Яшин"}
                                      << 1;
        QTest::newRow("one address") << int(Reports::Kind::Address)
                                     << QStringList{"Адрес и его контакты", "Имя: Бубликов", "+7 900 000-00-02"} << 1;
        QTest::newRow("messages")
            << int(Reports::Kind::Crier)
            << QStringList{"Сообщения глашатая", "Вид",     "Сообщение",   "Ежедневное", "--/--",
                           "09:00:00",           "Зарядка", "Одноразовое", "16.03.2026", "Визит к врачу"}
            << 1;
        // The stored types web, prog and none have to appear as "Веб-ссылка", "Программа" and
        // "нет".
        QTest::newRow("vault") << int(Reports::Kind::Vault)
                               << QStringList{"Пароли",     "Тип связи", "Банк", "иванов",    "секрет-1", "Сайт банка",
                                              "Веб-ссылка", "Почта",     "пётр", "Программа", "Шкаф",     "нет"}
                               << 1;
    }
    void everyReportReadsBack()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, wanted);
        QFETCH(int, pages);
        addEntry("11", "Ёлкин", {"+7 900 000-00-01"});
        addEntry("12", "Бубликов", {"+7 900 000-00-02", "bublik@example.org"});
        addEntry("13", "Яшин", {});
        db().exec("Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) Values "
                  "(2, '--/--', '09:00:00', 'Зарядка', 'Default', -1, -1, 9, 0, -1, -1), "
                  "(1, '16.03.2026', '10:00:00', 'Визит к врачу', 'Default', -1, 3, 10, 0, 16, 2026)");
        db().exec("Insert Into Passwd (Name, NameLink, Login, Pass, Type, Path) Values "
                  "('Банк', 'Сайт банка', 'иванов', 'секрет-1', 'web', 'https://bank.example'), "
                  "('Почта', 'Клиент', 'пётр', 'секрет-2', 'prog', '/usr/bin/true'), "
                  "('Шкаф', 'Отсутствует', 'я', 'секрет-3', 'none', 'none')");
        for (const char *n : {"ABook", "ABookB", "Mess", "Pass"})
            db()[n].reopen();
        // Key 12 is Бубликов, the first entry by name and so also the one made current below; the
        // contacts and the current entry have to agree for the single-address report.
        db()["Cont"].setParam("IDKey", "12");
        db()["Cont"].reopen();
        // The current entry is the one the single-address report prints.
        db()["ABook"].setCurrent(db()["ABook"].rowOfKey(db()["ABook"].key(0)));
        // The row's name serves as the file name, so each row of the table gets a PDF of its own.
        const QString file = pdf(QTest::currentDataTag());
        QVERIFY(Reports::writePdf(Reports::Kind(kind), db(), "Все записи", file));
        QCOMPARE(pdfPages(file), pages);
        const QString text = pdfText(file);
        // On failure the first text not found is shown together with the whole page text, which
        // tells a wrong order from a text that is not there.
        QVERIFY2(firstMissing(text, wanted).isEmpty(), qPrintable(firstMissing(text, wanted) + "\n" + text));
        const QSizeF size = pdfPageSize(file);
        QVERIFY2(size.width() < size.height(), "portrait");
        if (kind == int(Reports::Kind::Address))
            QVERIFY(!text.contains("Ёлкин")); // the current entry only
    }

    // The day's list is printed also when it is empty, with its title and header row.
    void emptyDayListStillPrints()
    {
        db()["TyDay"].reopen();
        const QString file = pdf("day");
        // writePdf prints an empty set without complaint; the refusal of an empty set is seen with
        // Reports::output in saveAsPdfCommand.
        QVERIFY(Reports::writePdf(Reports::Kind::CrierDay, db(), "Сообщения на 15.03.2026", file));
        QCOMPARE(pdfPages(file), 1);
        QCOMPARE(firstMissing(pdfText(file), {"Сообщения на день", "Время", "Вид", "Сообщение", "Страница 1"}),
                 QString());
    }

    // A photo is drawn on its card; an entry without one has none.
    void photosOnTheAddressCards()
    {
        if (QStandardPaths::findExecutable("pdfimages").isEmpty())
            QSKIP("pdfimages is missing: run scripts/deps.sh (poppler-utils)");
        addEntry("21", "Антонов", {"a@example.org"}, jpegPhoto(Qt::red));
        addEntry("22", "Борисов", {"b@example.org"});
        // A photo without contacts, so that a card's picture does not depend on a contact table
        // following it.
        addEntry("23", "Власов", {}, jpegPhoto(Qt::blue));
        db()["ABook"].reopen();
        db()["ABookB"].reopen();
        const QString file = pdf("photos");
        QVERIFY(Reports::writePdf(Reports::Kind::AddressList, db(), "Все записи", file));
        const QStringList list = run("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(list.size() - 2, 2); // two heading lines, then one line per image
        // Each shown at 30 by 40 mm, scaled from 120 by 160 pixels to no more than it needs.
        QVERIFY2(list[2].contains(" 120   160 "), qPrintable(list[2]));
        // Pages rendered by poppler: the first card's photo is red where it is drawn.
        const QString png = m_dir.filePath("photos");
        // With -singlefile poppler renders one page and adds no page number, so the result is
        // exactly "photos.png".
        QVERIFY(succeeds("pdftoppm", {"-r", "50", "-png", "-singlefile", file, png}));
        QImage page(png + ".png");
        QVERIFY(!page.isNull());
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // The limits leave room for JPEG losses and blended edges; each pixel that passes
                // adds 1.
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        // 30 x 40 mm at 50 dpi is about 59 x 79 pixels.
        QVERIFY2(red > 59 * 79 * 8 / 10 && red < 59 * 79 * 12 / 10, qPrintable(QString::number(red)));
    }

    // The first page rendered offscreen matches the reference within a tolerance: the
    // layout (title, rules, columns, rows) stays where it was drawn.
    void firstPageMatchesTheReference()
    {
        addRecords(30);
        const QString file = pdf("reference");
        QVERIFY(Reports::writePdf(Reports::Kind::Notebook, db(), "Все записи", file));
        const QString png = m_dir.filePath("page");
        QVERIFY(succeeds("pdftoppm", {"-r", "24", "-gray", "-png", "-f", "1", "-l", "1", "-singlefile", file, png}));
        // Set this variable to a path to get a new reference image. QFile::copy does not replace
        // an existing file, so the path must be free; the comparison below still uses the present
        // reference.
        if (qEnvironmentVariableIsSet("QM_WRITE_REFERENCE"))
            QFile::copy(png + ".png", qEnvironmentVariable("QM_WRITE_REFERENCE"));
        QImage page(png + ".png");
        QImage ref(QFINDTESTDATA("data/notebook-page1.png"));
        QVERIFY(!page.isNull());
        QVERIFY(!ref.isNull());
        // Sizes are compared first because the loop below reads both images with the bounds of
        // one.
        QCOMPARE(page.size(), ref.size());
        page = page.convertToFormat(QImage::Format_Grayscale8);
        ref = ref.convertToFormat(QImage::Format_Grayscale8);
        qint64 diff = 0;
        int far = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const int d = std::abs(qGray(page.pixel(x, y)) - qGray(ref.pixel(x, y)));
                diff += d;
                // Counts the pixels that are more than 96 of 255 grey levels off.
                far += d > 96;
            }
        const double mean = double(diff) / (page.width() * page.height());
        // The two limits catch different changes: the mean notices a slight difference over the
        // whole page, the 1 % limit a small area that is badly wrong and would vanish in the mean.
        QVERIFY2(mean < 3.0 && far < page.width() * page.height() / 100,
                 qPrintable(QString("mean %1, pixels far off %2").arg(mean).arg(far)));
        // A different page is told apart by the same measure.
        QImage blank(ref.size(), QImage::Format_Grayscale8);
        blank.fill(255);
        qint64 blankDiff = 0;
        for (int y = 0; y < ref.height(); ++y)
            for (int x = 0; x < ref.width(); ++x)
                blankDiff += std::abs(qGray(blank.pixel(x, y)) - qGray(ref.pixel(x, y)));
        // A white page must exceed the same limit of 3.0; if the reference were almost blank, an
        // empty print would pass the test above.
        QVERIFY(double(blankDiff) / (ref.width() * ref.height()) > 3.0);
    }

    // Printed through the printing module's QPrinter to a PDF printer: the same pages.
    void printedThroughAPdfPrinter()
    {
        addRecords(60);
        const QString file = pdf("printer");
        QFile maps("/proc/self/maps");
        QVERIFY(maps.open(QIODevice::ReadOnly));
        // This holds for the whole test process, so no test that runs earlier may print through
        // QPrinter; writePdf does not load the library.
        QVERIFY2(!maps.readAll().contains("libQt6PrintSupport"), "loaded before the first print");
        maps.close();
        QVERIFY(Reports::printToPdfPrinter(Reports::Kind::Notebook, db(), "Все записи", file));
        // The file is opened anew after the print, so that the list of mapped libraries is a fresh
        // one.
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(maps.readAll().contains("libQt6PrintSupport"));
        QVERIFY(Msg::Seam::log().isEmpty());
        // 30 rows fit on the first page, and the other 30 stay below the 33 a following page
        // holds.
        QCOMPARE(pdfPages(file), 2);
        const QSizeF size = pdfPageSize(file);
        QVERIFY(size.width() > size.height());
        QStringList wanted;
        for (int i = 0; i < 60; ++i)
            wanted << QStringLiteral("Запись номер %1 Ёжик").arg(i, 4, 10, QChar('0'));
        QCOMPARE(firstMissing(pdfText(file), wanted), QString());
        QVERIFY(pdfText(file, 2).contains("Страница 2"));
    }

    // The program starts without the printing part: it is loaded at the first print.
    void printSupportNotLoadedAtStart()
    {
        const QString exe = Paths::programFolder() + "/Quillmere";
        if (!QFile::exists(exe))
            QSKIP("the program is not built beside the tests (run through ctest)");
        // The module has to exist, or finding it absent from the running program would prove
        // nothing.
        QVERIFY(QFile::exists(QFileInfo(Paths::soundModule()).path() + "/qm_print.so"));
        QProcess program;
        program.start(exe, {});
        QVERIFY(program.waitForStarted());
        // It holds its lock once it runs its start-up; its window shows soon after.
        const QString lock = SingleInstance::runtimeFolder() + "/{C68C1DD9-2CB0-4B2F-9A6A-29F4ADE5707D}.lock";
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);
        QTest::qWait(1000);
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Shows that the list was read from a program that has its windows library loaded, so the
        // absence checked next means something.
        QVERIFY(mapped.contains("libQt6Widgets"));
        QVERIFY2(!mapped.contains("libQt6PrintSupport") && !mapped.contains("qm_print"),
                 "the printing part was loaded at start");
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
    }

    // Cancelled from its progress window, the PDF is not written and the old file stays.
    void cancelledLeavesNoFile()
    {
        // At 30 rows and then 33 a page this makes 91 pages, work enough for the cancel to arrive
        // while the report is still being made.
        addRecords(3000);
        const QString file = pdf("cancelled");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The zero timer fires when writePdf lets events through, so its progress window must
        // already exist by then and is found among the top-level widgets.
        QTimer::singleShot(0, this, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<QProgressDialog *>(w))
                    p->cancel();
        });
        QVERIFY(!Reports::writePdf(Reports::Kind::Notebook, db(), "Все записи", file));
        // Cancelling is the user's own choice: the call returns false but shows no message.
        QVERIFY(Msg::Seam::log().isEmpty());
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old content is intact only if the target is neither emptied nor replaced before the
        // new document is complete.
        QCOMPARE(f.readAll(), QByteArray("old"));
    }

    // "Сохранить в PDF…" from a page: the empty check first, then the file chooser.
    void saveAsPdfCommand()
    {
        QVERIFY(!Reports::output(Reports::Kind::Notebook, true, db(), "Все записи", nullptr));
        QCOMPARE(Msg::Seam::log().size(), 1);
        QCOMPARE(Msg::Seam::log()[0].text, QString("Сформированный набор данных пуст!"));
        // The chooser was not shown: an empty set is refused before a file name is asked for.
        QCOMPARE(FileDialog::Seam::shownCount(), 0);
        addRecords(3);
        FileDialog::Seam::queue(m_dir.filePath("chosen")); // the extension is added
        QVERIFY(Reports::output(Reports::Kind::Notebook, true, db(), "Все записи", nullptr));
        QCOMPARE(pdfPages(m_dir.filePath("chosen.pdf")), 1);
        FileDialog::Seam::queue(QString()); // cancelled: nothing happens
        QVERIFY(!Reports::output(Reports::Kind::Notebook, true, db(), "Все записи", nullptr));
        // Still the one message about the empty set; neither the saved file nor the cancelled
        // chooser added another.
        QCOMPARE(Msg::Seam::log().size(), 1);
    }

    // The vault's printed form holds every password in the clear: while it is sealed that is
    // said first, and a No stops before the file is asked for.
    void sealedVaultAsksFirst()
    {
        VaultKey::adopt(*VaultKey::generate());
        // Stored after the key is adopted and through PasswordField, so the row holds the password
        // in the form it has in a sealed vault.
        db().exec("Insert Into Passwd (Name, Login, Pass, Type) Values ('Почта', 'me', ?, 'none')",
                  {PasswordField::write("секрет")});
        db()["Pass"].reopen();
        Msg::Seam::queue(Msg::Answer::No);
        QVERIFY(!Reports::output(Reports::Kind::Vault, true, db(), "Все записи", nullptr));
        QCOMPARE(FileDialog::Seam::shownCount(), 0);
        FileDialog::Seam::queue(pdf("vault"));
        // No answer is queued for this second question, so the test relies on the seam's own reply
        // letting the export go on.
        QVERIFY(Reports::output(Reports::Kind::Vault, true, db(), "Все записи", nullptr));
        // One question for each call: the Yes or No given once is not remembered.
        QCOMPARE(Msg::Seam::log().size(), 2);
        for (const Msg::Shown &m : Msg::Seam::log())
            QVERIFY(m.icon == Msg::Icon::Question && m.text.contains("все пароли в открытом виде"));
        QVERIFY(pdfText(pdf("vault")).contains("секрет"));
    }

    // Drawn in parts on several threads and joined, the document reads and renders page for
    // page as when drawn whole: page breaks, header rows and numbers across the parts' seams.
    void partsJoinedReadAsOneDocument_data()
    {
        QTest::addColumn<int>("pagesPerPart");
        QTest::addColumn<int>("threads");
        QTest::newRow("one page a part") << 1 << 3;
        QTest::newRow("three pages a part") << 3 << 2;
    }
    void partsJoinedReadAsOneDocument()
    {
        QFETCH(int, pagesPerPart);
        QFETCH(int, threads);
        // The items are built once and fed to both runs, so any difference between the two files
        // comes from how they were drawn.
        std::vector<PrintItem> items;
        auto table = [&](const QStringList &head, const QList<double> &widths) {
            PrintItem it;
            it.kind = PrintItem::Table;
            it.texts = head;
            it.widths = widths;
            items.push_back(it);
        };
        // The values follow the order of PrintItem's members, as in the cards below: kind, texts,
        // captions, widths, photo. A member added in between would shift them.
        auto row = [&](const QStringList &texts) { items.push_back(PrintItem{PrintItem::Row, texts, {}, {}, {}}); };
        auto endTable = [&] { items.push_back(PrintItem{PrintItem::EndTable, {}, {}, {}, {}}); };
        table({"Дата", "Запись", "Важная"}, {1, 6, 1});
        for (int i = 0; i < 120; ++i) {
            QString text = QStringLiteral("Строка %1 Ёжик").arg(i);
            // Rows of different heights make the page breaks depend on measuring: row 0 gets one
            // copy of the long text, row 7 two and row 14 three.
            if (i % 7 == 0)
                text += QString(" длинный текст, который переносится на другие строки").repeated(1 + i % 3);
            // Mixes both kinds of line end, \n and \r\n, within one cell.
            if (i % 25 == 0)
                text += "\nвторая строка\r\nтретья строка";
            row({"01.03.2026", text, i % 2 ? "да" : "нет"});
        }
        endTable();
        for (int c = 0; c < 12; ++c) {
            // Cards 0, 3, 6 and 9 have no photo, which leaves 8 of the 12 with one; the colour
            // changes with c, so no two photos are alike.
            items.push_back(PrintItem{PrintItem::Card,
                                      {QStringLiteral("Карточка %1").arg(c), "Друзья", "описание"},
                                      {"Имя", "Группа", "Описание"},
                                      {},
                                      c % 3 ? jpegPhoto(QColor(20 * c, 100, 200 - 10 * c)) : QByteArray()});
            table({"Вид контакта", "Контакт"}, {3000, 6600});
            // Cards 0, 4 and 8 get a contact table with a header and no rows.
            for (int k = 0; k < c % 4; ++k)
                row({"Телефон", QStringLiteral("+7 900 000-%1-%2").arg(c).arg(k)});
            endTable();
        }
        const PrintHeader header{"Проверка частей", "Все записи", "15.03.2026", false};
        auto write = [&](const QString &name, PdfOptions options) {
            QFile f(pdf(name));
            if (!f.open(QIODevice::WriteOnly))
                return QString();
            // Counted anew in each call, so both documents start from the first item.
            size_t at = 0;
            const PrintResult r = writeReportPdf(
                &f, header,
                [&](PrintItem &it) {
                    // false tells the writer that the items are at an end. The counter has no
                    // lock, so the writer may not call this from two threads at once.
                    if (at == items.size())
                        return false;
                    it = items[at++];
                    return true;
                },
                {}, options);
            // f closes when the lambda returns, so the file is complete before poppler opens it;
            // an empty name stands for a failed or cancelled run.
            return r.failed || r.cancelled ? QString() : f.fileName();
        };
        // A part of 1000 pages is larger than the document, so a single part on one thread draws
        // it all.
        const QString whole = write("whole", {1000, 1});
        const QString parts = write("parts", {pagesPerPart, threads});
        QVERIFY(!whole.isEmpty() && !parts.isEmpty());
        const int pages = pdfPages(whole);
        // With three pages a part, six pages are the least that make two full parts and so a seam
        // to look at.
        QVERIFY2(pages >= 6, qPrintable(QString::number(pages)));
        QCOMPARE(pdfPages(parts), pages);
        // Run directly and not through run(), because the error output is needed as well.
        QProcess check;
        check.start("pdftotext", {"-layout", "-enc", "UTF-8", parts, "-"});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.readAllStandardError(), QByteArray()); // poppler finds nothing to mend
        QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()), pdfText(whole));
        for (int p = 1; p <= pages; ++p)
            QVERIFY2(pdfText(parts, p).contains(QStringLiteral("Страница %1").arg(p)), qPrintable(QString::number(p)));
        for (const QString &f : {whole, parts})
            QVERIFY(succeeds("pdftoppm", {"-r", "20", "-gray", "-png", f, f}));
        for (int p = 1; p <= pages; ++p) {
            // poppler pads the page number to the width of the last one: "-1.png" in a document of
            // up to nine pages, "-01.png" from ten on.
            const QString n = QStringLiteral("-%1.png").arg(p, pages >= 10 ? 2 : 1, 10, QChar('0'));
            const QImage a(whole + n), b(parts + n);
            QVERIFY2(!a.isNull(), qPrintable(whole + n));
            // Equality is exact, with no tolerance. An image of the parts that could not be loaded
            // is null and so differs from a, which was just found valid.
            QVERIFY2(a == b, qPrintable(QString("page %1 differs").arg(p)));
        }
        const QStringList images = run("pdfimages", {"-list", parts}).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(images.size() - 2, 8); // the photos, each drawn once
    }

    // A layout drawn on a worker reads the same as one drawn here.
    void queueCarriesEveryItemInOrder()
    {
        // With room for 3 items and 100 to carry, the producer runs into the full queue unless the
        // reader keeps up, so both waiting and handing over are exercised.
        PrintQueue q(3);
        std::thread producer([&] {
            for (int i = 0; i < 100; ++i) {
                PrintItem it;
                it.texts = {QString::number(i)};
                q.push(std::move(it));
            }
            // Tells the reader that nothing more will come; without it the last pop would wait for
            // ever.
            q.finish();
        });
        PrintItem it;
        int n = 0;
        while (q.pop(it))
            QCOMPARE(it.texts.value(0), QString::number(n++));
        producer.join();
        // The comparison in the loop checks the order; this checks that the loop did not end
        // early.
        QCOMPARE(n, 100);
        // Stopped by the drawing side, the reader is not left waiting on a full queue.
        PrintQueue stopped(1);
        // Ten pushes into a queue for one item with nobody reading: the thread can end only if
        // stop() wakes a waiting push and lets the later ones return.
        std::thread full([&] {
            for (int i = 0; i < 10; ++i)
                stopped.push(PrintItem{});
        });
        // Has to come before the join, which would otherwise wait for a thread that is itself
        // waiting for room.
        stopped.stop();
        full.join();
        QVERIFY(!stopped.wantsMore());
    }
};

QTEST_MAIN(TestPrinted)
#include "tst_printed.moc"
