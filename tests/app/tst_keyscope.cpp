/*
 * Checks which widget must have the focus for a shortcut to act, by sending key events to one
 * window that all the tests share. The window is started in initTestCase, which also opens the
 * search panels and the calendar, because the data of keysActOnlyInTheGrid is gathered from the
 * widgets visible on the pages at that moment. Further tests cover leaving the grid with Tab,
 * switching pages with Ctrl keys and the Alt keys of the menu in both keyboard layouts. State left
 * by one test is seen by the next, so each one selects its page and focus again.
 */
#include "app/mainwindow.h"
#include "notebook/notebookpage.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "support/modal.h"
#include "support/testsupport.h"
#include "support/windowfixture.h"
#include "ui/page.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

// A page's keys belong to its grids: typed anywhere else on the page they do nothing.
class TestKeyScope : public QObject
{
    Q_OBJECT
    FakePlatform m_platform;
    // Started in initTestCase and stopped in cleanupTestCase; a test that needs a clean page has
    // to set it up itself.
    WindowFixture m_window;

    MainWindow *window() const { return m_window.window(); }
    // The page's own actions that have a shortcut. Callers rely on the shortcut not being empty,
    // as press() reads its first key.
    static QList<QAction *> keyActions(Page *p)
    {
        QList<QAction *> l;
        for (QAction *a : p->actions())
            if (!a->shortcut().isEmpty())
                l << a;
        return l;
    }
    // Keys may go to a child of the view, such as its viewport or a cell editor, so descendants
    // count as the grid as well.
    static bool inGrid(Page *p, QWidget *w)
    {
        for (QTableView *g : p->grids())
            if (w == g || g->isAncestorOf(w))
                return true;
        return false;
    }
    void focus(QWidget *w)
    {
        // Focus set in an inactive window takes effect only once that window is activated, so the
        // activation comes first.
        QApplication::setActiveWindow(window());
        w->setFocus();
    }
    static void press(QWidget *w, const QKeySequence &k)
    {
        // Sends the first key combination of the sequence; an empty sequence must not be passed.
        const QKeyCombination c = k[0];
        QTest::keyClick(w, c.key(), c.keyboardModifiers());
    }

private slots:
    void initTestCase()
    {
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        QVERIFY(m_window.start());
        QVERIFY(!window()->firstShowPending());
        // Pressed in a grid the keys act: open every search panel and the notebook's calendar.
        // The notebook last: leaving it hides its calendar.
        for (int n : {2, 3, 4, 5, 6, 1}) {
            Page *p = window()->page(n);
            window()->showPage(n);
            for (QAction *a : keyActions(p)) {
                // The panel commands are recognised by the first word of their text. Other
                // commands, disabled ones and pages without a grid are passed over.
                const bool panel = a->text().startsWith("Поиск") || a->text().startsWith("Календарь");
                if (!panel || !a->isEnabled() || p->grids().isEmpty())
                    continue;
                // Exactly one trigger is wanted: 0 means that the key did not arrive or was
                // ambiguous, 2 that two handlers took it.
                int fired = 0;
                auto c = connect(a, &QAction::triggered, this, [&] { ++fired; });
                focus(p->grids().first());
                press(p->grids().first(), a->shortcut());
                // The lambda refers to the loop's local counter, so the connection has to end
                // before the iteration does.
                disconnect(c);
                QVERIFY2(fired == 1, qPrintable(p->caption() + ": " + a->text()));
            }
        }
        // If these panels stayed closed, their fields would be missing from the rows built in
        // keysActOnlyInTheGrid_data, and the test would pass without trying them.
        auto *notebook = static_cast<NotebookPage *>(window()->page(1));
        QVERIFY(notebook->searchPanel()->isVisibleTo(notebook));
        QVERIFY(notebook->calendarPanel()->isVisibleTo(notebook));
    }
    void cleanupTestCase() { m_window.stop(); }

    void keysActOnlyInTheGrid_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("widget");
        // Qt Test calls a data function after initTestCase, so the window already exists and its
        // real widgets can supply the rows.
        for (int n = 1; n <= 6; ++n) {
            Page *p = window()->page(n);
            window()->showPage(n);
            // The toolbar and its buttons take no focus by themselves; a click or a program may still give it.
            QList<QWidget *> widgets{p->toolBar()};
            // isVisibleTo asks whether the widget would show when the page does, so it does not
            // depend on the page being on screen. Widgets inside a grid are left out, since there
            // the keys must act.
            for (QWidget *w : p->findChildren<QWidget *>())
                if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(p) && w->isEnabled() && !inGrid(p, w))
                    widgets << w;
            for (QWidget *w : widgets) {
                // A row carries a string and the test finds the widget by it, so a nameless widget
                // is given one from its class and its address in hexadecimal, for example
                // QLineEdit_55d0c8.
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
        // One connection per action, kept so that they can be cut before the locals captured by
        // the lambdas go away.
        QList<QMetaObject::Connection> conns;
        for (QAction *a : keyActions(p))
            conns << connect(a, &QAction::triggered, this, [&, a] {
                ++fired;
                which << a->text();
            });
        // Without this a page with no shortcuts would pass, as nothing could fire.
        QVERIFY(!keyActions(p).isEmpty());
        for (QAction *a : keyActions(p)) {
            // Set again for each key, because the key before may have moved the focus.
            focus(w);
            press(w, a->shortcut());
        }
        for (const auto &c : conns)
            disconnect(c);
        QVERIFY2(fired == 0, qPrintable(which.join(", ")));
        // A key could also answer with a message and trigger no action; the message log shows
        // that.
        QVERIFY(Msg::Seam::log().isEmpty());
    }

    void tabLeavesTheGridAndShiftTabComesBack()
    {
        // The notebook's grid has several columns: Tab used to walk through its cells.
        m_window.startup().db()->exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                                      "Values ('2026-03-01', '09:00:00', 'запись', 0, '001', 0, '1')");
        (*m_window.startup().db())["Recs"].reopen();
        window()->showPage(1);
        Page *p = window()->page(1);
        QTableView *grid = p->grids().first();
        focus(grid);
        // The record inserted above makes row 0 exist; in an empty table this index would be
        // invalid. Column 4 leaves the grid with cells that Tab could walk to.
        grid->setCurrentIndex(grid->model()->index(0, 4));
        QTest::keyClick(grid, Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY2(next && next != grid && p->isAncestorOf(next), next ? next->metaObject()->className() : "none");
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
        QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), grid);
    }

    void ctrlKeysSwitchPages_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 1 << 2;
        // The pages form a ring: forward from 6 comes 1, and backward from 1 comes 6.
        QTest::newRow("Ctrl+Tab goes round") << int(Qt::Key_Tab) << ctrl << 6 << 1;
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << ctrlShift << 3 << 2;
        QTest::newRow("Ctrl+Shift+Tab goes round") << int(Qt::Key_Backtab) << ctrlShift << 1 << 6;
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << ctrl << 4 << 5;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << ctrl << 2 << 1;
    }
    void ctrlKeysSwitchPages()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, from);
        QFETCH(int, to);
        window()->showPage(from);
        Page *p = window()->page(from);
        QTableView *grid = p->grids().first();
        focus(grid);
        QTest::keyClick(grid, Qt::Key(key), Qt::KeyboardModifiers(mods));
        // keyClick delivers the event before it returns, so the page has changed by now and no
        // waiting is needed.
        QCOMPARE(window()->activePage(), to);
        // The new page's grid takes the keys.
        QVERIFY(inGrid(window()->page(to), QApplication::focusWidget()));
    }

    void menuKeysActInBothLayouts_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("latin");
        QTest::addColumn<int>("russian");
        // The Russian letter and the Latin one on the same key.
        QTest::newRow("Alt+л") << "Е&жедневник (Alt+л)" << int(Qt::Key_K) << 0x41B;
        // Qt gives a Cyrillic letter key the code of its capital: 0x414 is Д, though the caption
        // shows the small letter.
        QTest::newRow("Alt+д") << "А&дреса и Контакты (Alt+д)" << int(Qt::Key_L) << 0x414;
        QTest::newRow("Alt+ш") << "Гла&шатай (Alt+ш)" << int(Qt::Key_I) << 0x428;
        QTest::newRow("Alt+c") << "С&сылки Интернета  (Alt+c)" << int(Qt::Key_C) << 0x421;
        QTest::newRow("Alt+р") << "П&рограммы и Документы (Alt+р)" << int(Qt::Key_H) << 0x420;
        QTest::newRow("Alt+и") << "Парол&и (Alt+и)" << int(Qt::Key_B) << 0x418;
        // The pair goes by the place on the keyboard, not by the look of the letter: the key that
        // types e in Latin types У (0x423) in Russian.
        QTest::newRow("Alt+e") << "Р&езервное копирование (Alt+e)" << int(Qt::Key_E) << 0x423;
        QTest::newRow("Alt+o") << "В&осстановление данных (Alt+o)" << int(Qt::Key_O) << 0x429;
        QTest::newRow("Alt+т") << "Оп&тимизация базы данных (Alt+т)" << int(Qt::Key_N) << 0x422;
        QTest::newRow("Alt+й") << "Настро&йки программы (Alt+й)" << int(Qt::Key_Q) << 0x419;
        QTest::newRow("Alt+г") << "О про&грамме (Alt+г)" << int(Qt::Key_U) << 0x413;
        QTest::newRow("Alt+П") << "&Помощь (Alt+П)" << int(Qt::Key_G) << 0x41F;
        QTest::newRow("Alt+ц") << "Домашняя страни&ца (Alt+ц)" << int(Qt::Key_W) << 0x426;
        // Б shares its key with the comma, so the Latin half of the pair is not a letter here.
        QTest::newRow("Alt+б") << "Форум поддержки (Alt+б)" << int(Qt::Key_Comma) << 0x411;
    }
    void menuKeysActInBothLayouts()
    {
        QFETCH(QString, caption);
        QFETCH(int, latin);
        QFETCH(int, russian);
        QAction *item = window()->menuItem(caption);
        QVERIFY(item);
        for (int key : {latin, russian}) {
            // The first round may have switched the page or moved the focus, so the second starts
            // from page 1 and its grid again.
            window()->showPage(1);
            QTableView *grid = window()->page(1)->grids().first();
            focus(grid);
            int fired = 0;
            auto c = connect(item, &QAction::triggered, this, [&] { ++fired; });
            // A dialog the item opens is closed at once; a window it shows is hidden again.
            ModalRunner modal;
            // Has to be set before the key is sent: a dialog run modally keeps the key event from
            // returning until it is closed.
            modal.on([](QDialog *d) { d->reject(); });
            // As the keyboard reports a letter of either layout.
            QTest::sendKeyEvent(QTest::Click, grid, Qt::Key(key), QString(QChar(key)).toLower(), Qt::AltModifier);
            disconnect(c);
            QCOMPARE(fired, 1);
            // A window left open could take the activation from the main one and with it the next
            // key. Menus are not touched.
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top != window() && top->isVisible() && !qobject_cast<QMenu *>(top))
                    top->hide();
        }
    }

    void aMenuItemHiddenKeepsItsKeyQuiet()
    {
        // "Смена пароля" is shown only while a start-up password is set.
        QAction *item = window()->menuItem("Смена парол&я  (Alt+я)");
        QVERIFY(item);
        QVERIFY(!item->isVisible());
        int fired = 0;
        auto c = connect(item, &QAction::triggered, this, [&] { ++fired; });
        QTableView *grid = window()->page(1)->grids().first();
        window()->showPage(1);
        focus(grid);
        // Я and Z are on the same key, so this is the Latin form of Alt+я.
        QTest::keyClick(grid, Qt::Key_Z, Qt::AltModifier);
        disconnect(c);
        QCOMPARE(fired, 0);
    }
};

QTEST_MAIN(TestKeyScope)
#include "tst_keyscope.moc"
