#pragma once
#include "store/datasetmodel.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

#include <functional>
#include <type_traits>

class QAction;
class QMenu;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
#include <QVBoxLayout>

// What a page is before it is built: the caption and icon its tab shows, and the datasets
// only that page shows, in the opening order.
struct PageKind {
    const char *caption; // translated in the context "MainWindow", whose tabs show it
    const char *icon;
    const char *glyph;
    QRgb colour;
    QStringList datasets;
};

// One page of the main window: a toolbar, its grids, a status text.
class Page : public QWidget
{
    Q_OBJECT
public:
    // The caption and icon are the page's kind's.
    explicit Page(int number, QWidget *parent = nullptr);
    // Pages 1 to 6, a number out of range taken as the nearest.
    static const PageKind &kind(int number);
    static QString captionOf(int number);
    // The theme's icon by what the page is, else its own, made only when needed (a name the
    // theme lacks searches every theme).
    static QIcon iconOf(int number);

    int number() const { return m_number; }
    QString caption() const { return m_caption; }
    QIcon icon() const { return m_icon; }
    // The colour the page's own drawn icons take, its buttons' included.
    QColor colour() const { return QColor::fromRgb(kind(m_number).colour); }

    QString statusText() const { return m_status; }
    void setStatusText(const QString &text);

    QToolBar *toolBar() const { return m_toolbar; }
    // A toolbar button whose text is its hint, with its key acting while one of the page's grids has the focus.
    // Without a handler the action stays visible but disabled until its window is built.
    QAction *addToolAction(const QString &hint, const QKeySequence &key, const QIcon &icon,
                           std::function<void()> handler = {});
    // The same, the button's own icon made only where the theme lacks the command's.
    QAction *addToolAction(const QString &hint, const QKeySequence &key, const std::function<QIcon()> &icon,
                           std::function<void()> handler = {});
    // A page's command for its keys, toolbar and menus: the member run, then the grids laid out
    // again, since what it changed may want other row heights and column widths.
    template <class P>
    std::function<void()> command(void (P::*f)())
    {
        static_assert(std::is_base_of_v<Page, P>);
        return command([this, f] { (static_cast<P *>(this)->*f)(); });
    }
    std::function<void()> command(std::function<void()> f);
    // A key of the page with no toolbar button.
    QAction *addKeyAction(const QString &name, const QKeySequence &key, std::function<void()> handler = {});
    QAction *action(const QString &hint) const;
    // "Печать…" and "Сохранить в PDF…" on the toolbar beside a report command (the context
    // menus stay as they are); `run` gets true for the PDF. `what` names the report where a page has two.
    QList<QAction *> addPrintCommands(const std::function<void(bool pdf)> &run, const QString &what = {});
    // The page's keys act with Shift held as without it (set before the grids are made).
    void setShiftIgnored(bool on) { m_shiftIgnored = on; }

    // A grid over a dataset with the given columns, with its context menu items.
    QTableView *addGrid(const QString &objectName, DatasetModel *model, QWidget *parent = nullptr);
    void setContextMenu(QTableView *grid, const QList<QAction *> &items);
    QAction *menuAction(const QString &text, QAction *sameAs);
    QList<QTableView *> grids() const { return m_grids; }

    // A hidden search panel: a line for the text and "Закрыть"; the caller places it, and
    // follows the line's typing and the button.
    QGroupBox *makeSearchPanel(const QString &title, QLineEdit **edit, QPushButton **close);
    // The same with a line of its own for each field searched, each after its caption.
    struct SearchLine {
        QString caption;
        QLineEdit **edit;
    };
    QGroupBox *makeSearchPanel(const QString &title, const QList<SearchLine> &lines, QPushButton **close);
    // A search line's typing: the first row whose field begins with the text, in any letter
    // case, becomes current; with none found the current row stays.
    static void findFirst(Dataset &ds, const QString &field, const QString &text);
    // The panel shown: the toolbar action that shows it disabled, the status field saying the
    // search is on (the page's status text stays as it was), the focus in the line.
    void showSearchPanel(QGroupBox *panel, QAction *action, QLineEdit *edit);
    // The panel hidden: the action enabled again, the page's status text back, the focus to `back`.
    void hideSearchPanel(QGroupBox *panel, QAction *action, QWidget *back);

    virtual void focusGrid();
    // Enter or Down in a search panel's line: the focus to the searched grid, on the row found.
    virtual void enterGridFromSearch();
    // Row heights fitted to their contents plus 4 pixels.
    virtual void layoutGrids();
    virtual void applyFont(const QFont &f);
    virtual void pageShown() { }
    virtual void pageHidden() { }
    // After every dataset was reopened (start, optimisation, restore).
    virtual void datasetsReopened() { }

    QVBoxLayout *body() const { return m_body; }

signals:
    void statusTextChanged(const QString &text);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void bindKey(QTableView *grid, QAction *a);
    QList<QKeySequence> keysOf(const QAction *a) const;

    int m_number;
    QString m_caption;
    QIcon m_icon;
    QString m_status = tr("Все записи");
    QToolBar *m_toolbar;
    QVBoxLayout *m_body;
    QList<QTableView *> m_grids;
    QList<QAction *> m_keyActions;
    QHash<QLineEdit *, QPushButton *> m_searchCloses;
    bool m_shiftIgnored = false; // each search line and its "Закрыть"
};
