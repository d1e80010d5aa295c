// Archives of the earlier version are bounded by what its table reader takes: an entry
// declared larger is refused before anything is unpacked, one that grows past what it
// declared is stopped, and the working folder keeps nothing of either.
#include "backup/oldimport.h"
#include "backup/paradox.h"
#include "backup/restore.h"
#include "backup/ziparchive.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include "backupfixture.h"

#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace Fixture;

namespace {
// Sets the unpacked size one entry declares, in its local header and in the central directory.
bool declareSize(const QString &path, const QString &entry, quint32 size)
{
    // The entry's data stays as it is and only the declared size changes, so the archive lies
    // about what it unpacks to. The file keeps its length and is written back in place.
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray b = f.readAll();
    const QByteArray name = entry.toUtf8();
    auto le16 = [&](qsizetype at) { return int(uchar(b[at])) | (int(uchar(b[at + 1])) << 8); };
    // Zip numbers are stored low byte first: 900, or 0x384, becomes 84 03 00 00.
    auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((size >> (8 * i)) & 0xff);
    };
    int patched = 0;
    // In a local header the name length is at 26, the size at 22 and the name at 30. Comparing the
    // name also passes over a signature that turns up by chance inside packed data.
    for (qsizetype at = b.indexOf("PK\x03\x04"); at >= 0; at = b.indexOf("PK\x03\x04", at + 4))
        if (b.mid(at + 30, le16(at + 26)) == name) {
            put(at + 22);
            ++patched;
        }
    // The central directory repeats the size, at other offsets: name length at 28, size at 24,
    // name at 46.
    for (qsizetype at = b.indexOf("PK\x01\x02"); at >= 0; at = b.indexOf("PK\x01\x02", at + 4))
        if (b.mid(at + 46, le16(at + 28)) == name) {
            put(at + 24);
            ++patched;
        }
    // Exactly one header of each sort must have been changed. A wrong entry name gives 0 and fails
    // the test here, not later with a misleading result.
    return patched == 2 && f.seek(0) && f.write(b) == b.size();
}

// The same bytes on each run and not one repeated value: they begin with 0, 31, 62, and byte 7 is
// 217 + 1 = 218.
QByteArray filler(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 31 + i / 7) & 0xff);
    return b;
}
}

class TestOldImportLimits : public QObject
{
    Q_OBJECT
    std::unique_ptr<DataBase> m_db;
    QString m_dir;

    // An empty path stands for an archive that could not be made. declareSize cannot open it and
    // returns false, so the test stops there.
    QString zipOf(const QList<ZipItem> &items)
    {
        const QString zip = m_dir + "/old.zip";
        return makeZip(zip, items) ? zip : QString();
    }
    QStringList workContents() const
    {
        return QDir(Paths::importFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private slots:
    void initTestCase() { Settings::current().autoClose = true; }
    void init()
    {
        m_db = openFreshData(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        populate(*m_db);
        m_dir = emptyArchiveFolder();
    }
    void cleanup()
    {
        m_db.reset();
        Clock::reset();
    }

    void boundOfAnEntry_data()
    {
        // The bound depends on the whole list of names, not on the entry asked about. A
        // database.abs at the top level, in any letter case, marks the current format and gives
        // -1. Without it each entry, verdb.dat included, gets the reader's bound.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("earlier version") << QStringList{"verdb.dat", "Recs.db", "Recs.mb"} << ParadoxTable::kMaxFile;
        QTest::newRow("current format") << QStringList{"verdb.dat", "database.abs"} << qint64(-1);
        QTest::newRow("current format, Windows letter case") << QStringList{"VERDB.DAT", "Database.ABS"} << qint64(-1);
        QTest::newRow("a database further down is no database")
            << QStringList{"verdb.dat", "x/database.abs"} << ParadoxTable::kMaxFile;
    }
    void boundOfAnEntry()
    {
        QFETCH(QStringList, names);
        QFETCH(qint64, limit);
        QCOMPARE(ParadoxTable::kMaxFile, qint64(512) << 20);
        for (const QString &n : names)
            QCOMPARE(OldImport::entryLimit(names, n), limit);
    }

    // Declared past the reader's bound: refused before the working folder is touched.
    void oversizedOldTableIsRefusedBeforeUnpacking()
    {
        const QString zip = zipOf({{"verdb.dat", "6.3.12\r\n"}, {"Recs.db", filler(4096)}, {"Rirur.db", filler(64)}});
        QVERIFY(!zip.isEmpty());
        // One byte over the bound, 536870913 declared for 4096 real bytes. Only the declaration
        // can cause the refusal.
        QVERIFY(declareSize(zip, "Recs.db", quint32(ParadoxTable::kMaxFile + 1)));
        QDir().mkpath(Paths::importFolder());
        // A file from before the extraction. It has to survive, since a refusal based on the
        // declared sizes comes before the folder is cleared or written to.
        QFile left(Paths::importFolder() + "/left.txt");
        QVERIFY(left.open(QIODevice::WriteOnly) && left.write("x") == 1);
        left.close();

        ZipArchive::ExtractOptions o;
        o.entryLimit = OldImport::entryLimit;
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, Paths::importFolder(), o);
        QCOMPARE(int(r.status), int(ZipArchive::Status::EntryTooLarge));
        QCOMPARE(r.entry, QString("Recs.db"));
        QCOMPARE(r.detail.toLongLong(), ParadoxTable::kMaxFile);
        QVERIFY(!r.touched);
        QCOMPARE(workContents(), QStringList{"left.txt"});
    }

    // One that declares little and unpacks more is stopped, and nothing of the archive stays.
    void entryGrowingPastItsBoundIsStopped_data()
    {
        // Both rows declare 900, which is under their bounds, so the check before unpacking lets
        // them through. The real 5000 bytes exceed the declared size and both bounds, and only
        // counting while unpacking reveals it.
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("bound");
        QTest::newRow("past what it declared, within the bound") << 900 << 4000;
        QTest::newRow("past the bound") << 900 << 1000;
    }
    void entryGrowingPastItsBoundIsStopped()
    {
        QFETCH(int, declared);
        QFETCH(int, bound);
        const QString zip = zipOf({{"verdb.dat", "6.3.12\r\n"}, {"Recs.db", filler(5000)}});
        QVERIFY(declareSize(zip, "Recs.db", quint32(declared)));
        ZipArchive::ExtractOptions o;
        o.entryLimit = [bound](const QStringList &, const QString &) { return qint64(bound); };
        const ZipArchive::ExtractResult r = ZipArchive::extract(zip, Paths::importFolder(), o);
        QVERIFY(r.status != ZipArchive::Status::Ok);
        QCOMPARE(r.entry, QString("Recs.db"));
        // verdb.dat comes first and is within the bound, yet it must not count as unpacked or stay
        // in the folder once a later entry fails.
        QCOMPARE(r.files, 0);
        QVERIFY(workContents().isEmpty());
    }

    void restoreRefusesTheOversizedOldArchive()
    {
        const QString zip = zipOf({{"verdb.dat", "6.3.12\r\n"}, {"Recs.db", filler(4096)}});
        // 600 MB, or 629145600, is over the 512 MB bound and still fits the 32-bit size field.
        QVERIFY(declareSize(zip, "Recs.db", quint32(600) << 20));
        const Dump before = dump(*m_db);
        Restore dlg(*m_db);
        dlg.show();
        // The answer has to be queued before the click, because the file dialog is asked for a
        // path while the click is being handled.
        FileDialog::Seam::queue(zip);
        dlg.findChild<QToolButton *>("choose")->click();
        dlg.findChild<QPushButton *>("run")->click();
        const QStringList shown = TestSupport::shownTexts();
        // The count is compared first, since a failed comparison leaves the test before the list
        // is indexed. The question is shown before the archive is refused.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], kQuestion);
        QVERIFY2(shown[1].startsWith("Восстановление данных невозможно! Файл «Recs.db» резервной копии больше 512 МБ"),
                 qPrintable(shown[1]));
        QVERIFY2(shown[1].endsWith(kUnchanged), qPrintable(shown[1]));
        QCOMPARE(dump(*m_db), before);
        QVERIFY(workContents().isEmpty());
        // The program carries on with this connection after a refusal, so its data sets have to be
        // open and not just unchanged.
        for (const QString &n : DataBase::openOrder())
            QVERIFY2(m_db->dataset(n)->isOpen(), qPrintable(n));
    }
};

QTEST_MAIN(TestOldImportLimits)
#include "tst_oldimport_limits.moc"
