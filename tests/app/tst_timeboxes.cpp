// The notebook's record editor and the message editor take a typed date and time alike:
// a click puts the cursor between two characters, and digits typed there overwrite the
// characters after it, skipping the separators.
#include "app/mainwindow.h"
#include "crier/addrecordmess.h"
#include "notebook/addrec.h"
#include "support/modal.h"
#include "support/testsupport.h"
#include "support/windowfixture.h"
#include "ui/datebox.h"
#include "ui/page.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTimeEdit>
#include <QtTest>

namespace {
// A click just right of the character boundary `at`, as a user aims between two characters.
void clickAt(QLineEdit *line, int at)
{
    // Walks right one pixel at a time until the line itself reports position `at` or a later one,
    // so font and margins need no figures here. For 0 it stops at the left edge.
    int x = 0;
    while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) < at)
        ++x;
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(x, line->height() / 2));
}
}

class TestTimeBoxes : public QObject
{
    Q_OBJECT
    FakePlatform m_platform;
    WindowFixture m_window;
    ModalRunner m_modal;

    // What the box shows after the click at `at` and the typed digits, in either editor.
    QString typedInto(bool crier, bool time, const QString &start, int at, const QString &typed)
    {
        // Filled by the handler while the dialog is open. The handler captures this and the
        // arguments by reference, so it must not run after this call returns.
        QString shown;
        m_modal.on([&](QDialog *d) {
            QLineEdit *line = nullptr;
            // The dialog's type picks the branch, not `crier`; whatever is not an AddRec is
            // handled as the message editor.
            if (auto *rec = qobject_cast<AddRec *>(d)) {
                if (time)
                    rec->timeBox()->setText(start);
                else
                    rec->dateBox()->setText(start);
                line = time ? rec->timeBox() : rec->dateBox()->lineEdit();
            } else {
                // The cast gives both arms one type, since QTimeEdit and QDateEdit are siblings
                // with no conversion between them.
                QDateTimeEdit *box = time ? static_cast<QDateTimeEdit *>(d->findChild<QTimeEdit *>("timeEdit"))
                                          : d->findChild<QDateEdit *>("dateEdit");
                if (time)
                    box->setTime(QTime::fromString(start, "HH:mm:ss"));
                else
                    box->setDate(QDate::fromString(start, "dd.MM.yyyy"));
                // QDateTimeEdit keeps its lineEdit() protected, so the inner editor is looked up
                // as a child.
                line = box->findChild<QLineEdit *>();
            }
            clickAt(line, at);
            // The inner line of a QDateTimeEdit passes focus to the box, so keys sent straight to
            // `line` would bypass the box's own key handling.
            QTest::keyClicks(QApplication::focusWidget(), typed); // as the keyboard delivers them
            shown = line->displayText();
            d->reject();
        });
        if (crier) {
            AddRecordMess::instance()->openAdd();
        } else {
            MainWindow *w = m_window.window();
            w->showPage(1);
            QTableView *grid = w->page(1)->grids().first();
            QApplication::setActiveWindow(w);
            grid->setFocus();
            // The grid must hold the focus on page 1 before F1 opens the record editor.
            QTest::keyClick(grid, Qt::Key_F1);
        }
        m_modal.cancel();
        return shown;
    }

private slots:
    void initTestCase()
    {
        // Seams and data come before the window starts, so that it opens on the fresh data.
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        QVERIFY(m_window.start());
        QVERIFY(!m_window.window()->firstShowPending());
    }
    void cleanupTestCase() { m_window.stop(); }

    void bothEditorsTakeDigitsAtTheClick_data()
    {
        QTest::addColumn<bool>("time");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minutes") << true << "08:15:00" << 3 << "37"
                                 << "08:37:00";
        QTest::newRow("hour's second digit") << true << "08:15:00" << 1 << "9"
                                             << "09:15:00";
        // Position 4 lies between 1 and 5: the 2 replaces the 5, the colon is skipped, and the 4
        // replaces the first 0 of the seconds.
        QTest::newRow("over the separator") << true << "08:15:00" << 4 << "24"
                                            << "08:12:40";
        QTest::newRow("from the start") << true << "08:15:00" << 0 << "1745"
                                        << "17:45:00";
        QTest::newRow("month") << false << "12.04.2011" << 3 << "05"
                               << "12.05.2011";
        QTest::newRow("year's end") << false << "12.04.2011" << 8 << "26"
                                    << "12.04.2026";
        // After the 3 the day reads 32, so the box has to bear an impossible date until the 1
        // arrives.
        QTest::newRow("a day past the old one") << false << "12.03.2011" << 0 << "31"
                                                << "31.03.2011";
        // The typed colon must use up no digit: 09 replaces 08, then 30 replaces 15.
        QTest::newRow("a separator typed over itself") << true << "08:15:00" << 0 << "09:30"
                                                       << "09:30:00";
        QTest::newRow("day and on") << false << "12.04.2011" << 0 << "0103"
                                    << "01.03.2011";
    }
    void bothEditorsTakeDigitsAtTheClick()
    {
        QFETCH(bool, time);
        QFETCH(QString, start);
        QFETCH(int, at);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // A mismatch here returns at once, leaving the message editor untried for that row.
        QCOMPARE(typedInto(false, time, start, at, typed), shown); // the notebook's rule
        QCOMPARE(typedInto(true, time, start, at, typed), shown);
    }
};

QTEST_MAIN(TestTimeBoxes)
#include "tst_timeboxes.moc"
