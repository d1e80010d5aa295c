#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "reports/reports.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

// "Печать…" opens the preview on the report's pages, from which the system's print dialog
// prints; closed, nothing is printed.
class TestPrintPreview : public QObject
{
    Q_OBJECT
    std::unique_ptr<DataBase> m_db;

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
    }
    void cleanup()
    {
        App::setDb(nullptr);
        m_db.reset();
        Clock::reset();
    }

    void printCommandOpensThePreview_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 10 << 1;
        QTest::newRow("two pages") << 60 << 2;
    }
    void printCommandOpensThePreview()
    {
        QFETCH(int, records);
        QFETCH(int, pages);
        for (int i = 0; i < records; ++i)
            m_db->exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values ('2026-03-15', "
                       "'09:00:00', ?, 1, '001', 0, ?)",
                       {QStringLiteral("Запись %1").arg(i), QString::number(100 + i)});
        (*m_db)["Recs"].reopen();
        (*m_db)["RecsB"].reopen();
        int shown = -1;
        bool landscape = false;
        // Looked at once it shows its pages (not while they are drawn), then closed.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QPrintPreviewDialog *>(w)) {
                    auto *view = d->findChild<QPrintPreviewWidget *>();
                    if (!d->isVisible() || !view || view->pageCount() == 0)
                        return;
                    shown = view->pageCount();
                    landscape = view->orientation() == QPageLayout::Landscape;
                    poll.stop();
                    d->reject();
                }
        });
        poll.start(50);
        QVERIFY(!Reports::output(Reports::Kind::Notebook, false, *m_db, "Все записи", nullptr));
        QCOMPARE(shown, pages);
        QVERIFY(landscape);
        QVERIFY(Msg::Seam::log().isEmpty());
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
