#include "app/mainwindow.h"
#include "app/startup.h"
#include "notebook/notebookpage.h"
#include "platform/messagebox.h"
#include "support/testsupport.h"
#include "ui/page.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

// A page's keys belong to its grids: typed anywhere else on the page they do nothing.
class TestKeyScope : public QObject
{
    Q_OBJECT
    FakePlatform m_platform;
    std::unique_ptr<Startup> m_start;

    MainWindow *window() const { return m_start->window(); }
    static QList<QAction *> keyActions(Page *p)
    {
        QList<QAction *> l;
        for (QAction *a : p->actions())
            if (!a->shortcut().isEmpty())
                l << a;
        return l;
    }
    static bool inGrid(Page *p, QWidget *w)
    {
        for (QTableView *g : p->grids())
            if (w == g || g->isAncestorOf(w))
                return true;
        return false;
    }
    void focus(QWidget *w)
    {
        QApplication::setActiveWindow(window());
        w->setFocus();
    }
    static void press(QWidget *w, const QKeySequence &k)
    {
        const QKeyCombination c = k[0];
        QTest::keyClick(w, c.key(), c.keyboardModifiers());
    }

private slots:
    void initTestCase()
    {
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        m_start = std::make_unique<Startup>();
        QVERIFY(m_start->run(false));
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_VERIFY(!window()->firstShowPending());
        // Pressed in a grid the keys act: open every search panel and the notebook's calendar.
        // The notebook last: leaving it hides its calendar.
        for (int n : {2, 3, 4, 5, 6, 1}) {
            Page *p = window()->page(n);
            window()->showPage(n);
            for (QAction *a : keyActions(p)) {
                const bool panel = a->text().startsWith("Поиск") || a->text().startsWith("Календарь");
                if (!panel || !a->isEnabled() || p->grids().isEmpty())
                    continue;
                int fired = 0;
                auto c = connect(a, &QAction::triggered, this, [&] { ++fired; });
                focus(p->grids().first());
                press(p->grids().first(), a->shortcut());
                disconnect(c);
                QVERIFY2(fired == 1, qPrintable(p->caption() + ": " + a->text()));
            }
        }
        auto *notebook = static_cast<NotebookPage *>(window()->page(1));
        QVERIFY(notebook->searchPanel()->isVisibleTo(notebook));
        QVERIFY(notebook->calendarPanel()->isVisibleTo(notebook));
    }
    void cleanupTestCase() { m_start.reset(); }

    void keysActOnlyInTheGrid_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("widget");
        for (int n = 1; n <= 6; ++n) {
            Page *p = window()->page(n);
            window()->showPage(n);
            // The toolbar and its buttons take no focus by themselves; a click or a program may still give it.
            QList<QWidget *> widgets{p->toolBar()};
            for (QWidget *w : p->findChildren<QWidget *>())
                if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(p) && w->isEnabled() && !inGrid(p, w))
                    widgets << w;
            for (QWidget *w : widgets) {
                if (w->objectName().isEmpty())
                    w->setObjectName(QStringLiteral("%1_%2").arg(w->metaObject()->className()).arg(quintptr(w), 0, 16));
                QTest::addRow("%s / %s", qPrintable(p->objectName()), qPrintable(w->objectName()))
                    << n << w->objectName();
            }
        }
    }
    void keysActOnlyInTheGrid()
    {
        QFETCH(int, page);
        QFETCH(QString, widget);
        Page *p = window()->page(page);
        window()->showPage(page);
        QWidget *w = p->findChild<QWidget *>(widget);
        QVERIFY(w);
        int fired = 0;
        QStringList which;
        QList<QMetaObject::Connection> conns;
        for (QAction *a : keyActions(p))
            conns << connect(a, &QAction::triggered, this, [&, a] {
                ++fired;
                which << a->text();
            });
        QVERIFY(!keyActions(p).isEmpty());
        for (QAction *a : keyActions(p)) {
            focus(w);
            press(w, a->shortcut());
        }
        for (const auto &c : conns)
            disconnect(c);
        QVERIFY2(fired == 0, qPrintable(which.join(", ")));
        QVERIFY(Msg::Seam::log().isEmpty());
    }
};

QTEST_MAIN(TestKeyScope)
#include "tst_keyscope.moc"
