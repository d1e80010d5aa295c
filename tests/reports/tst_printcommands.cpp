#include "crier/crierpage.h"
#include "crier/criertyday.h"
#include "notebook/notebookpage.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "reports/reports.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "rtfviewer.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

// F7 on the notebook and Rirur pages and "Печать" of the day window fill their templates
// and hand the output to the desktop.
class TestPrintCommands : public QObject
{
    Q_OBJECT
    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<FakePlatform> m_platform;
    QUrl output(Reports::Kind k) { return QUrl::fromLocalFile(Reports::templateFolder() + Reports::outputName(k)); }

private slots:
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        Settings::current() = AppSettings();
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        m_db = std::make_unique<DataBase>();
        App::setDb(m_db.get());
        m_db->setFile(Paths::databaseFile());
        m_db->openAll();
        m_platform = std::make_unique<FakePlatform>();
        qputenv("XDG_DATA_DIRS", "/nonexistent-qm-data"); // the machine's desktop entries play no part
        installRtfViewer();
        m_db->exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values ('2026-03-15', "
                   "'09:00:00', 'Запись', 0, '001', 0, '1')");
        m_db->exec("Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                   "Values (2, '--/--', '09:00:00', 'Зарядка', 'Default', -1, -1, 9, 0, -1, -1)");
        for (const char *n : {"Recs", "RecsB", "Mess"})
            (*m_db)[n].reopen();
    }
    void cleanup()
    {
        m_platform.reset();
        App::setDb(nullptr);
        m_db.reset();
        Clock::reset();
    }

    void f7OnTheNotebookPage()
    {
        NotebookPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.grid()->setFocus();
        QTest::keyClick(page.grid(), Qt::Key_F7);
        QCOMPARE(m_platform->opened, QList<QUrl>{output(Reports::Kind::Notebook)});
        QVERIFY(page.grid()->isEnabled());
    }

    void f7OnTheRirurPageAndTheDayWindowsButton()
    {
        CrierPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.grid()->setFocus();
        QTest::keyClick(page.grid(), Qt::Key_F7);
        QCOMPARE(m_platform->opened, QList<QUrl>{output(Reports::Kind::Crier)});

        // The day window runs modally: press its button while it is open.
        m_platform->opened.clear();
        QTimer::singleShot(0, this, [&] {
            auto *print = page.tyDay()->findChild<QPushButton *>("printButton");
            QVERIFY(print && print->isEnabled());
            print->click();
            page.tyDay()->reject();
        });
        page.showTodaysMessages();
        QCOMPARE(m_platform->opened, QList<QUrl>{output(Reports::Kind::CrierDay)});
        QVERIFY(Msg::Seam::log().isEmpty());
    }
};

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
