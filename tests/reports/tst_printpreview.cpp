/*
 * Prints a notebook of a known length and looks at the preview from inside the blocking call. Each
 * data row sets how many entries go into Recs and how many pages they should fill; a polling timer
 * then finds the dialog, notes its page count and orientation, and rejects it so that
 * Reports::output can return.
 */
#include "platform/messagebox.h"
#include "reports/reports.h"
#include "support/pagefixture.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QtTest>

// "Печать…" opens the preview on the report's pages, from which the system's print dialog
// prints; closed, nothing is printed.
class TestPrintPreview : public QObject
{
    Q_OBJECT
    PageFixtureBase f;

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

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
            f.db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values ('2026-03-15', "
                        "'09:00:00', ?, 1, '001', 0, ?)",
                        {QStringLiteral("Запись %1").arg(i), QString::number(100 + i)});
        // The rows went in by plain SQL, so the datasets have to read the table again before the
        // report sees them.
        f.db()["Recs"].reopen();
        f.db()["RecsB"].reopen();
        // Stays -1 if no preview turns up, so the page comparison fails instead of passing by
        // chance.
        int shown = -1;
        bool landscape = false;
        // Looked at once it shows its pages (not while they are drawn), then closed.
        QTimer poll;
        // Reports::output returns only after the dialog closes, so code after the call would come
        // too late to look at it.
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
        // A rejected preview counts as not printed, hence false, and the empty log below shows
        // that this is no error either.
        QVERIFY(!Reports::output(Reports::Kind::Notebook, false, f.db(), "Все записи", nullptr));
        QCOMPARE(shown, pages);
        QVERIFY(landscape);
        QVERIFY(Msg::Seam::log().isEmpty());
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
