/*
 * Presses the report commands of the notebook page, the Rirur page and the day window as a user
 * would, and looks at what reaches the desktop. Each test starts from a fresh fixture with one
 * record and one message, and a FakePlatform collects the URLs that would have been opened. The
 * pages are really shown, because keyboard focus and its return after a command are part of what
 * is checked. Message boxes and file choosers are answered or logged through their seams, so no
 * one has to be present.
 */
#include "crier/crierpage.h"
#include "crier/criertyday.h"
#include "notebook/notebookpage.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "reports/reports.h"
#include "support/pagefixture.h"

#include "rtfviewer.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

// F7 on the notebook and Rirur pages and "Печать" of the day window fill their templates
// and hand the output to the desktop.
class TestPrintCommands : public QObject
{
    Q_OBJECT
    PageFixtureBase f;
    std::unique_ptr<FakePlatform> m_platform;
    // Folder and name are joined as they are, so the separator has to be part of one of them.
    QUrl output(Reports::Kind k) { return QUrl::fromLocalFile(Reports::templateFolder() + Reports::outputName(k)); }

private slots:
    void init()
    {
        f.start();
        m_platform = std::make_unique<FakePlatform>();
        onlyOwnRtfViewer();
        f.db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values ('2026-03-15', "
                    "'09:00:00', 'Запись', 0, '001', 0, '1')");
        // The rows go in by plain SQL, past the data sets, so the sets the pages show are reopened
        // below to pick them up.
        f.db().exec("Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                    "Values (2, '--/--', '09:00:00', 'Зарядка', 'Default', -1, -1, 9, 0, -1, -1)");
        for (const char *n : {"Recs", "RecsB", "Mess"})
            f.db()[n].reopen();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init, the fake platform before the fixture it was set
        // up on.
        m_platform.reset();
        f.stop();
    }

    void f7OnTheNotebookPage()
    {
        NotebookPage page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.activateWindow();
        // Focus checks hold only in an active window, so the test waits for activation before it
        // gives the grid the focus.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.grid()->setFocus();
        QVERIFY(page.grid()->hasFocus());
        QTest::keyClick(page.grid(), Qt::Key_F7);
        QCOMPARE(m_platform->opened, QList<QUrl>{output(Reports::Kind::Notebook)});
        QVERIFY(page.grid()->isEnabled());
        // The grid that had the keyboard focus has it again, and its keys work at once.
        QVERIFY(page.grid()->hasFocus());
        // The key goes to whatever has the focus and not to the grid by name, so a second opened
        // URL proves that the focus really came back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(m_platform->opened.size(), 2);
    }

    // "Печать…" and "Сохранить в PDF…" stand beside the report command on the toolbar; the
    // PDF one gives the focus back too.
    void printCommandsBesideTheReport()
    {
        NotebookPage page;
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QStringList hints;
        for (QAction *a : page.toolBar()->actions())
            hints << a->text();
        const qsizetype f7 = hints.indexOf("Передать во внешнюю программу для печати и просмотра (F7)");
        QVERIFY(f7 >= 0);
        QCOMPARE(hints.mid(f7 + 1, 2), (QStringList{"Печать…", "Сохранить в PDF…"}));
        // hints was filled in the order of the actions, so the index carries over: f7 + 1 is the
        // print command, f7 + 2 the PDF one.
        QAction *pdf = page.toolBar()->actions()[f7 + 2];
        QTemporaryDir dir;
        FileDialog::Seam::enable();
        // The answer is queued before the trigger, since the command asks for the file name while
        // trigger() is still running.
        FileDialog::Seam::queue(dir.filePath("notebook.pdf"));
        page.grid()->setFocus();
        pdf->trigger();
        FileDialog::Seam::clear();
        QVERIFY(Msg::Seam::log().isEmpty());
        QVERIFY(QFileInfo(dir.filePath("notebook.pdf")).size() > 0);
        QVERIFY(page.grid()->isEnabled());
        QVERIFY(page.grid()->hasFocus());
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
        // showTodaysMessages does not return while the window is open, so this zero timer is set
        // first and fires inside the window's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *print = page.tyDay()->findChild<QPushButton *>("printButton");
            QVERIFY(print && print->isEnabled());
            // Beside it, the printed form and its PDF.
            auto *printOut = page.tyDay()->findChild<QPushButton *>("printOutButton");
            auto *pdf = page.tyDay()->findChild<QPushButton *>("pdfButton");
            QVERIFY(printOut && pdf);
            QCOMPARE(printOut->text(), QString("Печать…"));
            QCOMPARE(pdf->text(), QString("Сохранить в PDF…"));
            print->click();
            // Closes the modal window; without it showTodaysMessages would never return and the
            // test would hang.
            page.tyDay()->reject();
        });
        page.showTodaysMessages();
        QCOMPARE(m_platform->opened, QList<QUrl>{output(Reports::Kind::CrierDay)});
        QVERIFY(Msg::Seam::log().isEmpty());
    }
};

QTEST_MAIN(TestPrintCommands)
#include "tst_printcommands.moc"
