/*
 * Sets up and tears down the state a page test runs in, and drives the page with simulated keys,
 * clicks and typing. The order is start(), then show(), which records the page in m_shown; key(),
 * clickHeader() and search() go through that pointer without a check, so they need a page on show.
 * What a grid or a dataset holds is read from the model or the rows directly, not from painted
 * pixels.
 */
#include "support/pagefixture.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "ui/appcontext.h"
#include "ui/page.h"
#include "ui/settings.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

void PageFixtureBase::start(const std::function<void(DataBase &)> &beforeOpen)
{
    if (m_fixedClock)
        Clock::setFixed(QDateTime(today(), QTime(10, 30, 0)));
    // The settings object is shared, so defaults are put back here or a change made by an earlier
    // test would carry over.
    Settings::current() = AppSettings();
    TestSupport::enableSeams();
    TestSupport::installFreshData();
    m_db = std::make_unique<DataBase>();
    App::setDb(m_db.get());
    m_db->setFile(Paths::databaseFile());
    m_db->connectDb();
    if (beforeOpen)
        beforeOpen(*m_db);
    m_db->openAll();
}

void PageFixtureBase::stop()
{
    // A timer still waiting for a dialog goes first, so that its function cannot run during or
    // after the teardown. PageFixture::stop() has destroyed the page by then, so the page does not
    // outlive the database.
    cancelModal();
    m_db.reset();
    Clock::reset();
}

void PageFixtureBase::show(Page *page, QSize size)
{
    m_shown = page;
    page->resize(size);
    page->show();
    page->layoutGrids();
}

bool PageFixtureBase::key(int k, Qt::KeyboardModifiers mods, QWidget *target)
{
    QWidget *w = m_shown->window();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return false;
    // Offscreen, a closed dialog's window may stay the focus window.
    if (QApplication::activeWindow() != w)
        QApplication::setActiveWindow(w);
    if (QApplication::activeWindow() != w)
        return false;
    // The default target needs a page with at least one grid, because first() must not be called
    // on an empty list.
    if (!target)
        target = m_shown->grids().first();
    target->setFocus();
    QTest::keyClick(target, Qt::Key(k), mods);
    return true;
}

void PageFixtureBase::clickHeader(int column)
{
    // The click lands in the middle of the section, away from the edges where a drag resizes
    // columns: a section at 100 that is 80 wide is hit at x = 140.
    QHeaderView *h = m_shown->grids().first()->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}

void PageFixtureBase::doubleClick(QTableView *grid, int row, int column)
{
    // visualRect() is in viewport coordinates, so the events go to the viewport rather than to the
    // grid itself.
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void PageFixtureBase::type(QWidget *w, const QString &text)
{
    // The character travels as the event's text with no real key code, so it need not be one that
    // QTest can map to a key.
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

bool PageFixtureBase::search(const QString &text, QLineEdit *line)
{
    if (!key(Qt::Key_F5))
        return false;
    auto *panel = m_shown->findChild<QWidget *>("searchPanel");
    if (!panel || !panel->isVisible())
        return false;
    // Without a given line, the one F5 left the focus in is used. The cast gives null for another
    // kind of widget, and the check below refuses a line outside the panel.
    if (!line)
        line = qobject_cast<QLineEdit *>(m_shown->focusWidget());
    if (!line || !panel->isAncestorOf(line))
        return false;
    line->setFocus();
    type(line, text);
    return true;
}

void PageFixtureBase::searchLineKeyRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esc closes") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter to the grid") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter to the grid") << int(Qt::Key_Enter) << false;
    QTest::newRow("Down to the grid") << int(Qt::Key_Down) << false;
}

QStringList PageFixtureBase::shown(const QTableView *grid, int column, int role)
{
    // Rows come in the order of the grid's own model, and rows hidden only in the view are
    // included.
    QStringList l;
    const QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->data(m->index(r, column), role).toString();
    return l;
}

QStringList PageFixtureBase::values(const Dataset &ds, const QString &field)
{
    QStringList l;
    for (int i = 0; i < ds.rowCount(); ++i)
        l << ds.value(i, field).toString();
    return l;
}
