#pragma once
#include "store/database.h"
#include "support/modal.h"
#include "support/testsupport.h"

#include <QDate>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class Page;
class QDialog;
class QLineEdit;
class QTableView;
class QWidget;

// A fresh data folder with the data module open, a fixed clock (15.03.2026 10:30:00), default
// settings, the message box and file chooser seams; a page of the main window on demand (PageFixture).
class PageFixtureBase
{
public:
    static QDate today() { return QDate(2026, 3, 15); }

    // `beforeOpen` changes the connected database before its datasets are opened.
    void start(const std::function<void(DataBase &)> &beforeOpen = {});
    void stop();

    DataBase &db() { return *m_db; }

    // A key pressed in a widget of the page (its first grid by default), the page being the active window.
    [[nodiscard]] bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget *target = nullptr);
    // A click on a column's caption in the page's first grid.
    void clickHeader(int column);
    // A double click on a cell of a grid, as the user makes it.
    static void doubleClick(QTableView *grid, int row, int column);

    // Typing any text, Cyrillic included, into a widget.
    static void type(QWidget *w, const QString &text);
    // The search panel opened with F5 and the text typed into one of its lines (the one that
    // takes the focus by default); false when the panel did not open.
    [[nodiscard]] bool search(const QString &text, QLineEdit *line = nullptr);
    // The rows of a test of the keys every search line takes: "key", and "closes" where the
    // key closes the panel rather than going to the grid.
    static void searchLineKeyRows();
    // What a grid shows in one column, row by row.
    static QStringList shown(const QTableView *grid, int column, int role = Qt::DisplayRole);
    // A field of every row of a dataset, in its order.
    static QStringList values(const Dataset &ds, const QString &field);

    // Runs f on the next modal dialog as soon as it is open (inside its exec()).
    void onModal(std::function<void(QDialog *)> f) { m_modal.on(std::move(f)); }
    void cancelModal() { m_modal.cancel(); }

    static QStringList texts() { return TestSupport::shownTexts(); }

protected:
    // The page laid out and shown at the given size.
    void show(Page *page, QSize size);
    Page *m_shown = nullptr;
    // Off where the keys of new rows, made from the clock, must differ.
    bool m_fixedClock = true;

private:
    std::unique_ptr<DataBase> m_db;
    ModalRunner m_modal;
};

template <class P>
class PageFixture : public PageFixtureBase
{
public:
    explicit PageFixture(QSize size = {1000, 600}) : m_size(size) { }

    template <class... A>
    P *showPage(A &&...args)
    {
        m_page = std::make_unique<P>(std::forward<A>(args)...);
        show(m_page.get(), m_size);
        return m_page.get();
    }
    P *page() { return m_page.get(); }

    void stop()
    {
        cancelModal();
        m_page.reset();
        m_shown = nullptr;
        PageFixtureBase::stop();
    }

private:
    QSize m_size;
    std::unique_ptr<P> m_page;
};
