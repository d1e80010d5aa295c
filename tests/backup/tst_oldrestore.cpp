#include "backup/codepages.h"
#include "backup/restore.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/page.h"
#include "ui/settings.h"

#include "backupfixture.h"
#include "pxwriter.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

using namespace Fixture;

namespace {
const QString kQuestion = "Внимание! Данное действие удалит существующую базу данных  и заменит её содержимым файла "
                          "резервной копии. Продолжить?";
const QString kDone = "Восстановление  данных  успешно завершено.";
const QString kUnchanged = "Данные программы остались без изменений.";

QByteArray cp(const QString &s)
{
    return CodePages::encode(s, 1251);
}

QByteArray jpeg()
{
    QByteArray b("\xFF\xD8\xFF\xE0", 4);
    for (int i = 0; i < 700; ++i)
        b.append(char((i * 13 + 1) & 0xFF));
    return b;
}

// The twelve tables of a backup of the earlier version, one telling row where it matters.
bool writeOldTables(const QString &dir)
{
    const QList<PxField> groups{{"IDVlad", pxfAlpha, 17}, {"NameType", pxfAlpha, 60}};
    const QList<PxField> folders{{"IDZak", pxfAlpha, 17}, {"Name", pxfAlpha, 60}};
    const QList<PxField> links{
        {"IDZak", pxfAlpha, 17}, {"Name", pxfAlpha, 60}, {"Path", pxfAlpha, 200}, {"IDKey", pxfAlpha, 17}};
    auto f = [&](const char *n) { return dir + "/" + n; };
    return writeParadox(f("RecType.db"), groups, {{cp("10"), cp("Дом")}})
        && writeParadox(f("Recs.db"),
                        {{"Data", pxfDate, 4},
                         {"Times", pxfTime, 4},
                         {"RecText", pxfMemoBLOb, 30},
                         {"Del", pxfShort, 2},
                         {"IDVlad", pxfAlpha, 17},
                         {"IDKey", pxfAlpha, 17}},
                        {{QDate(2026, 7, 1), QTime(9, 30), cp("Забрать посылку на почте"), 1, cp("10"), cp("2026711")}},
                        1251, f("Recs.mb"))
        && writeParadox(f("TelType.db"), groups, {{cp("20"), cp("Соседи")}})
        && writeParadox(f("ContType.db"), groups, {{cp("30"), cp("Мобильный")}})
        && writeParadox(
               f("ABook.db"),
               {{"Name", pxfAlpha, 60},
                {"Sex", pxfAlpha, 10},
                {"BDay", pxfAlpha, 10},
                {"IDVlad", pxfAlpha, 17},
                {"Adress", pxfAlpha, 120},
                {"Foto", pxfGraphic, 10}},
               {{cp("Кузнецова"), cp("Женщина"), cp("12.08.1975"), cp("100"), cp("Казань, Баумана 5"), jpeg()}}, 1251,
               f("ABook.mb"))
        && writeParadox(
               f("Cont.db"),
               {{"IDVlad", pxfAlpha, 17}, {"Rem", pxfAlpha, 60}, {"SKey", pxfAlpha, 17}, {"IDKey", pxfAlpha, 17}},
               {{cp("100"), cp("+7 917 123-45-67"), cp("30"), cp("5001")}})
        && writeParadox(
               f("Tel.db"),
               {{"IDVlad", pxfAlpha, 17}, {"IDKey", pxfAlpha, 17}, {"Rem", pxfAlpha, 60}, {"NomTel", pxfAlpha, 30}},
               {{cp("20"), cp("200"), cp("Вахтёр"), cp("22-33-44")}})
        && writeParadox(f("Rirur.db"),
                        {{"TypeMess", pxfShort, 2},
                         {"Data", pxfAlpha, 40},
                         {"Times", pxfAlpha, 8},
                         {"Message", pxfMemoBLOb, 20},
                         {"Sound", pxfAlpha, 100}},
                        {{5, cp("3 - Мая"), cp("12:30"), cp("Поздравить маму"), QVariant()}}, 1251, f("Rirur.mb"))
        && writeParadox(f("IZakl.db"), folders, {}) && writeParadox(f("FZakl.db"), folders, {})
        && writeParadox(f("ILinks.db"), links, {}) && writeParadox(f("FLinks.db"), links, {});
}
}

// Archives of the earlier version restored through the Restore dialog.
class TestOldRestore : public QObject
{
    Q_OBJECT
    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<QWidget> m_main;
    QList<Page *> m_pages;
    QString m_dir;

    QStringList shown() const { return TestSupport::shownTexts(); }
    QVariant one(const QString &sql) { return m_db->scalar(sql); }

    // The tables, optionally damaged by cutting one of them, zipped with "6.3.12" beside them.
    QString oldArchive(const QString &cut = {})
    {
        const QString folder = m_dir + "/old";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (!writeOldTables(folder))
            return {};
        if (!cut.isEmpty())
            QFile::resize(folder + "/" + cut, 0x900);
        QList<ZipItem> items{{"verdb.dat", "6.3.12\r\n"}};
        for (const QString &n : QDir(folder).entryList(QDir::Files)) {
            QFile f(folder + "/" + n);
            if (!f.open(QIODevice::ReadOnly))
                return {};
            items << ZipItem{n, f.readAll()};
        }
        const QString zip = m_dir + "/old.zip";
        return makeZip(zip, items) ? zip : QString();
    }
    void restoreFrom(Restore &dlg, const QString &zip)
    {
        dlg.show();
        FileDialog::Seam::queue(zip);
        dlg.findChild<QToolButton *>("choose")->click();
        dlg.findChild<QPushButton *>("run")->click();
    }
    void verifyAfter()
    {
        for (const QString &n : DataBase::openOrder())
            QVERIFY2(m_db->dataset(n)->isOpen(), qPrintable(n));
        QVERIFY(
            QDir(Paths::importFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

private slots:
    void initTestCase() { Settings::current().autoClose = true; }
    void init()
    {
        TestSupport::installFreshData();
        TestSupport::enableSeams();
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        m_db = std::make_unique<DataBase>();
        App::setDb(m_db.get());
        m_db->setFile(Paths::databaseFile());
        m_db->openAll();
        m_dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/archives";
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        m_main = std::make_unique<QWidget>();
        m_pages.clear();
        for (int i = 1; i <= 6; ++i) {
            m_pages << new Page(i, m_main.get());
            m_pages.last()->setStatusText("Выборка");
        }
        App::setMainWindow(m_main.get());
        populate(*m_db);
    }
    void cleanup()
    {
        App::setMainWindow(nullptr);
        m_main.reset();
        m_db.reset();
        Clock::reset();
    }

    void oldArchiveIsImported()
    {
        const QString zip = oldArchive();
        QVERIFY(!zip.isEmpty());
        const QList<QVariantList> vault = dump(*m_db)["Passwd"];
        QVERIFY(!vault.isEmpty());
        Restore dlg(*m_db);
        QSignalSpy restored(&dlg, &Restore::restored);
        restoreFrom(dlg, zip);

        QCOMPARE(shown(), QStringList({kQuestion, kDone}));
        QCOMPARE(restored.count(), 1);
        QVERIFY(!dlg.isVisible());
        verifyAfter();
        for (Page *p : m_pages)
            QCOMPARE(p->statusText(), QString(p->number() <= 3 ? "Все записи" : "Выборка"));

        QCOMPARE(one("Select Count(*) From Recs").toInt(), 1);
        QCOMPARE(
            one("Select Data || ' ' || Times || ' ' || RecText || ' ' || `Exec` || ' ' || IDKey From Recs").toString(),
            QString("2026-07-01 09:30:00 Забрать посылку на почте 1 2026711"));
        QCOMPARE(one("Select IDSex || ' ' || Birthday || ' ' || IDKey From ABook Where Name = 'Кузнецова'").toString(),
                 QString("3 1975-08-12 100"));
        QCOMPARE(one("Select Foto From ABook Where Name = 'Кузнецова'").toByteArray(), jpeg());
        QCOMPARE(one("Select IDKey From Cont Where Rem = '+7 917 123-45-67' And IDVlad = '100'").toString(),
                 QString("5001"));
        QCOMPARE(one("Select Rem From Cont Where SKey = '001' And IDVlad = '100'").toString(),
                 QString("Казань, Баумана 5"));
        QCOMPARE(one("Select Rem From Cont Where SKey = '002' And IDVlad = '200'").toString(), QString("22-33-44"));
        QCOMPARE(one("Select Message || ' ' || Num || ' ' || Mon || ' ' || Hour || ' ' || Min || ' ' || Day From Rirur "
                     "Where TypeMess = 5")
                     .toString(),
                 QString("Поздравить маму 3 5 12 30 -1"));
        QCOMPARE(one("Select Count(*) From Rirur").toInt(), 1);
        // The vault is not part of an old backup: what was there stays.
        QCOMPARE(dump(*m_db)["Passwd"], vault);
    }

    void damagedOldTableChangesNothing()
    {
        const QString zip = oldArchive("Cont.db");
        QVERIFY(!zip.isEmpty());
        const Dump before = dump(*m_db);
        Restore dlg(*m_db);
        QSignalSpy restored(&dlg, &Restore::restored);
        restoreFrom(dlg, zip);

        QCOMPARE(shown().size(), 2);
        QCOMPARE(shown()[0], kQuestion);
        QCOMPARE(Msg::Seam::log()[1].title, QString("Ошибочное действие"));
        QVERIFY2(shown()[1].startsWith("Таблица Cont.db прежней версии повреждена"), qPrintable(shown()[1]));
        QVERIFY(shown()[1].endsWith(kUnchanged));
        QCOMPARE(dump(*m_db), before);
        QCOMPARE(restored.count(), 0);
        QVERIFY(dlg.isVisible());
        verifyAfter();
        for (Page *p : m_pages)
            QCOMPARE(p->statusText(), QString("Выборка"));
    }
};

QTEST_MAIN(TestOldRestore)
#include "tst_oldrestore.moc"
