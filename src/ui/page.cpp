/*
 * Builds the common frame of a main window page: a toolbar over a body layout, grids over dataset
 * models, commands with keys, and search panels. Key actions and grids are kept in two lists, and
 * a new member of either is bound to those already in the other, so they may be made in any order.
 * A key pressed in a grid fires a shortcut owned by that grid, which triggers the action and so
 * its handler. The event filter serves the other side: it watches the key actions and the search
 * lines.
 */
#include "ui/page.h"

#include "platform/icons.h"
#include "ui/linedelegate.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

// The number is clamped before it becomes an index: 0 is taken as page 1 (index 0), 9 as page 6
// (index 5). The reference stays good for the whole run because the table is static.
const PageKind &Page::kind(int number)
{
    // QT_TRANSLATE_NOOP only marks a caption for the translation tools; the table keeps the source
    // text. The lookup happens in captionOf(), which must use the same context.
    static const PageKind kinds[6] = {
        {QT_TRANSLATE_NOOP("MainWindow", "Ежедневник"),
         "x-office-calendar",
         "Е",
         qRgb(0x3a, 0x7b, 0xd5),
         {"RecType", "Control", "Recs", "RecsB"}},
        {QT_TRANSLATE_NOOP("MainWindow", "Адреса и Контакты"),
         "x-office-address-book",
         "А",
         qRgb(0x2e, 0x9e, 0x5b),
         {"ABookType", "ABook", "ABookB", "ContType", "Cont"}},
        {QT_TRANSLATE_NOOP("MainWindow", "Ririvira"),
         "appointment-soon",
         "R",
         qRgb(0xc2, 0x6a, 0x1b),
         {"MessType", "Mess", "TyDay"}},
        {QT_TRANSLATE_NOOP("MainWindow", "Ссылки Интернета"),
         "applications-internet",
         "@",
         qRgb(0x6a, 0x4c, 0xb8),
         {"IZak", "ILinks"}},
        {QT_TRANSLATE_NOOP("MainWindow", "Программы и Документы"),
         "applications-other",
         "П",
         qRgb(0x8a, 0x5a, 0x2b),
         {"FZak", "FLinks"}},
        {QT_TRANSLATE_NOOP("MainWindow", "Пароли"), "dialog-password", "*", qRgb(0x9b, 0x2d, 0x3f), {"Pass"}},
    };
    return kinds[qBound(1, number, 6) - 1];
}

QString Page::captionOf(int number)
{
    return QCoreApplication::translate("MainWindow", kind(number).caption);
}

namespace {
// The page's own icon, for a theme that lacks the page's.
std::function<QIcon()> ownIcon(int number)
{
    // Only the number is captured; the table is read and the icon drawn when the function is
    // called.
    return [number] {
        const PageKind &k = Page::kind(number);
        return Icons::get(k.icon, k.glyph, QColor::fromRgb(k.colour));
    };
}
}

QIcon Page::iconOf(int number)
{
    return Icons::themed(Icons::pageIconName(number), ownIcon(number));
}

Page::Page(int number, QWidget *parent)
    : QWidget(parent), m_number(number), m_caption(captionOf(number)), m_icon(iconOf(number))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName("toolbar");
    m_toolbar->setIconSize(QSize(22, 22));
    lay->addWidget(m_toolbar);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(2, 2, 2, 2);
    // Stretch 1 gives the body all the height the toolbar leaves.
    lay->addLayout(m_body, 1);
}

// The text is both kept and sent, because a search panel sends its own text without keeping it and
// the page's must be there to return to.
void Page::setStatusText(const QString &text)
{
    m_status = text;
    emit statusTextChanged(text);
}

QAction *Page::addToolAction(const QString &hint, const QKeySequence &key, const QIcon &icon,
                             std::function<void()> handler)
{
    // The icon is captured by reference, so this function must not be kept beyond the call.
    return addToolAction(
        hint, key, [&icon] { return icon; }, std::move(handler));
}

// The hint does four jobs: button text, tooltip, the name action() searches by, and the key to the
// theme's command icon. Rewording it therefore affects lookups too.
QAction *Page::addToolAction(const QString &hint, const QKeySequence &key, const std::function<QIcon()> &icon,
                             std::function<void()> handler)
{
    QAction *a = addKeyAction(hint, key, std::move(handler));
    // The theme's icon where it has one, so a command looks the same on every page.
    a->setIcon(Icons::themed(Icons::commandIconName(hint), icon));
    a->setToolTip(hint);
    m_toolbar->addAction(a);
    return a;
}

// The list holds the print action first and the PDF one second. With `what` as "X" the first hint
// reads "Печать… (X)", which keeps the actions of two reports apart for action(). Each handler
// keeps its own copy of `run`.
QList<QAction *> Page::addPrintCommands(const std::function<void(bool pdf)> &run, const QString &what)
{
    const QString tail = what.isEmpty() ? QString() : " (" + what + ")";
    QList<QAction *> made;
    for (bool pdf : {false, true}) {
        const QString hint = (pdf ? tr("Сохранить в PDF…") : tr("Печать…")) + tail;
        const QString icon = pdf ? QStringLiteral("document-save-as") : QStringLiteral("document-print");
        made << addToolAction(
            hint, {}, [icon, pdf] { return Icons::get(icon, pdf ? "PDF" : "P", Qt::darkGray); },
            [run, pdf] { run(pdf); });
    }
    return made;
}

// The layout waits until `f` returns, so when a command opens a modal dialog the grids are fitted
// after it closes. The function holds the page's pointer and must not be called once the page is
// gone.
std::function<void()> Page::command(std::function<void()> f)
{
    return [this, f = std::move(f)] {
        f();
        layoutGrids();
    };
}

QAction *Page::addKeyAction(const QString &name, const QKeySequence &key, std::function<void()> handler)
{
    auto *a = new QAction(name, this);
    if (!key.isEmpty()) {
        // The action shows its key but never takes it itself (its toolbar may hold the
        // focus after a click); the grids' own shortcuts press it.
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        a->installEventFilter(this);
        // Only an action that has a key at this moment enters the list; one given its first key
        // later gets no shortcut in the grids.
        m_keyActions << a;
        for (QTableView *g : std::as_const(m_grids))
            bindKey(g, a);
    }
    // Disabling comes after the binding above, yet reaches the grids' shortcuts, since bindKey()
    // listens to the action's changed signal.
    if (handler)
        connect(a, &QAction::triggered, this, [h = std::move(handler)] { h(); });
    else
        a->setEnabled(false);
    // This puts the action among the page's own actions, where action() finds it even without a
    // toolbar button.
    addAction(a);
    return a;
}

bool Page::eventFilter(QObject *o, QEvent *e)
{
    // An object that is not an action casts to null, which the list never holds, so its events
    // pass on.
    if (e->type() == QEvent::Shortcut && m_keyActions.contains(qobject_cast<QAction *>(o)))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto *line = qobject_cast<QLineEdit *>(o);
        // A line outside the hash yields null, and its keys go on untouched.
        if (QPushButton *close = line ? m_searchCloses.value(line) : nullptr) {
            const auto *k = static_cast<QKeyEvent *>(e);
            // Enter on the keypad arrives with the keypad modifier and would fail the comparison
            // below if it stayed. Keys with Ctrl, Shift or Alt held are left to the line.
            const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
            if (mods == Qt::NoModifier) {
                switch (k->key()) {
                // Esc clicks the button instead of hiding the panel here, so whatever the page
                // connected to the button runs as well.
                case Qt::Key_Escape: close->click(); return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Down: enterGridFromSearch(); return true;
                default: break;
                }
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

// The shortcut is a child of the grid and goes with it. Each connection has the action or the
// shortcut as its receiver, so neither is called after the other is deleted.
void Page::bindKey(QTableView *grid, QAction *a)
{
    // Keys act only while the grid itself has the focus: typed into a search box, a
    // calendar or an in-place editor they are that widget's own.
    auto *s = new QShortcut(grid);
    s->setContext(Qt::WidgetShortcut);
    s->setKeys(keysOf(a));
    s->setEnabled(a->isEnabled());
    connect(s, &QShortcut::activated, a, [a] {
        if (a->isEnabled())
            a->trigger();
    });
    // A page may give the action more keys later (Enter of the keypad beside Return).
    connect(a, &QAction::changed, s, [this, a, s] {
        // The changed signal also comes for a new icon, text or enabled state, so the keys are
        // compared first and registered again only when they differ.
        const QList<QKeySequence> keys = keysOf(a);
        if (s->keys() != keys)
            s->setKeys(keys);
        s->setEnabled(a->isEnabled());
    });
}

// With Shift ignored, F5 becomes F5 and Shift+F5, and Ctrl+N gains Ctrl+Shift+N. Keys that already
// contain Shift and sequences of several strokes get no twin. The flag is read when a shortcut is
// bound or its action changes, not at the key press.
QList<QKeySequence> Page::keysOf(const QAction *a) const
{
    QList<QKeySequence> keys = a->shortcuts();
    if (!m_shiftIgnored)
        return keys;
    for (const QKeySequence &k : a->shortcuts())
        if (k.count() == 1 && !(k[0].keyboardModifiers() & Qt::ShiftModifier))
            keys << QKeySequence(QKeyCombination(k[0].keyboardModifiers() | Qt::ShiftModifier, k[0].key()));
    return keys;
}

// The text must match exactly, and the first action added wins. Actions from menuAction() are not
// found, as they are never added to the page.
QAction *Page::action(const QString &hint) const
{
    for (QAction *a : actions())
        if (a->text() == hint)
            return a;
    return nullptr;
}

// The grid belongs to `parent`, or to the page when none is given; the view does not own the
// model. Putting the grid into a layout is left to the caller. The first grid added is the one
// that takes the focus in focusGrid() and enterGridFromSearch().
QTableView *Page::addGrid(const QString &objectName, DatasetModel *model, QWidget *parent)
{
    auto *grid = new LineGrid(parent ? parent : this);
    grid->setObjectName(objectName);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(false);
    grid->setWordWrap(false);
    // Tab leaves the grid for the page's next widget (rows are chosen with the arrows), and
    // Ctrl+Tab reaches the main window's page switching.
    grid->setTabKeyNavigation(false);
    // A view does not own its delegate, so the grid is made its parent.
    grid->setItemDelegate(new LineDelegate(grid));
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fitting a column to its contents looks at the rows on show and a few more, not at a
    // thousand rows of long texts (the horizontal header's precision governs columns).
    grid->horizontalHeader()->setResizeContentsPrecision(100);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    // The menu is built from the grid's own actions, which setContextMenu() adds.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : std::as_const(m_keyActions))
        bindKey(grid, a);
    // An empty grid has nothing to scroll sideways to: only its header would move.
    auto sideways = [grid, model] {
        grid->setHorizontalScrollBarPolicy(model->rowCount() > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    };
    connect(model, &QAbstractItemModel::modelReset, grid, sideways);
    connect(model, &QAbstractItemModel::rowsInserted, grid, sideways);
    connect(model, &QAbstractItemModel::rowsRemoved, grid, sideways);
    connect(model, &QAbstractItemModel::layoutChanged, grid, sideways);
    // Rows already in the model send no signal, so the first state is set by hand.
    sideways();
    const auto &cols = model->columns();
    for (int i = 0; i < cols.size(); ++i) {
        // A width of 0 or less hides the column. Any other is the starting width, which
        // layoutGrids() treats as a minimum.
        if (cols[i].width <= 0)
            grid->setColumnHidden(i, true);
        else
            grid->setColumnWidth(i, cols[i].width);
    }
    m_grids << grid;
    return grid;
}

void Page::setContextMenu(QTableView *grid, const QList<QAction *> &items)
{
    for (QAction *a : items)
        grid->addAction(a);
}

// Makes a menu item with its own text that presses `sameAs` and follows its enabled state. With a
// null `sameAs` it starts disabled and does nothing.
QAction *Page::menuAction(const QString &text, QAction *sameAs)
{
    auto *a = new QAction(text, this);
    a->setEnabled(sameAs && sameAs->isEnabled());
    if (sameAs) {
        connect(a, &QAction::triggered, sameAs, &QAction::trigger);
        connect(sameAs, &QAction::changed, a, [a, sameAs] { a->setEnabled(sameAs->isEnabled()); });
    }
    return a;
}

void Page::focusGrid()
{
    if (!m_grids.isEmpty())
        m_grids.first()->setFocus();
}

void Page::enterGridFromSearch()
{
    if (m_grids.isEmpty())
        return;
    QTableView *g = m_grids.first();
    g->setFocus();
    // The row found may lie outside the view; a grid with no current row has nothing to scroll to.
    if (g->currentIndex().isValid())
        g->scrollTo(g->currentIndex());
}

void Page::layoutGrids()
{
    for (QTableView *g : m_grids) {
        // One height serves all rows: a font 16 pixels high gives rows of 20.
        g->verticalHeader()->setDefaultSectionSize(QFontMetrics(g->font()).height() + 4);
        // A column is never narrower than its caption and the texts on show; the last one
        // stretches over the rest anyway.
        QHeaderView *h = g->horizontalHeader();
        // Finds the visible column standing furthest right, which after a move need not have the
        // highest number: with columns shown as 0, 2, 1 the result is 1. It stays -1 when every
        // column is hidden.
        int last = -1;
        for (int c = 0; c < h->count(); ++c)
            if (!g->isColumnHidden(c) && (last < 0 || h->visualIndex(c) > h->visualIndex(last)))
                last = c;
        for (int c = 0; c < h->count(); ++c) {
            // Marker columns (no caption) keep their designed width.
            if (g->isColumnHidden(c) || c == last
                || g->model()->headerData(c, Qt::Horizontal).toString().trimmed().isEmpty())
                continue;
            // Columns only grow here: at 80, contents of 120 widen it to 120, while contents of 50
            // put it back to 80.
            const int had = g->columnWidth(c);
            g->resizeColumnToContents(c); // the caption and the rows on show
            if (g->columnWidth(c) < had)
                g->setColumnWidth(c, had);
        }
    }
}

// The fonts go first, because row heights and column widths are measured with them.
void Page::applyFont(const QFont &f)
{
    for (QTableView *g : m_grids)
        g->setFont(f);
    layoutGrids();
}

QGroupBox *Page::makeSearchPanel(const QString &title, QLineEdit **edit, QPushButton **close)
{
    // The caption is empty, so no label is made; the title serves as the line's accessible name
    // instead.
    QGroupBox *panel = makeSearchPanel(title, {{QString(), edit}}, close);
    (*edit)->setObjectName("searchEdit");
    (*edit)->setAccessibleName(title.trimmed());
    return panel;
}

QGroupBox *Page::makeSearchPanel(const QString &title, const QList<SearchLine> &lines, QPushButton **close)
{
    auto *panel = new QGroupBox(title, this);
    panel->setObjectName("searchPanel");
    panel->setFixedHeight(45);
    auto *lay = new QHBoxLayout(panel);
    lay->setContentsMargins(6, 2, 6, 2);
    QList<QLineEdit *> made;
    for (const SearchLine &l : lines) {
        auto *e = new QLineEdit(panel);
        if (!l.caption.isEmpty()) {
            auto *caption = new QLabel(l.caption, panel);
            caption->setBuddy(e);
            lay->addWidget(caption);
        }
        lay->addWidget(e, 1);
        *l.edit = e;
        // The close button does not exist yet, so the lines are kept for wiring after it is made.
        made << e;
    }
    // Made after the lines, so Tab reaches it last.
    *close = new QPushButton(tr("Закрыть"), panel);
    (*close)->setObjectName("searchClose");
    (*close)->setToolTip(tr("Скрыть панель поиска (Ctrl+F5)"));
    lay->addWidget(*close);
    // Esc closes the panel; Enter and Down go to the grid, on the row found.
    for (QLineEdit *e : std::as_const(made)) {
        e->installEventFilter(this);
        m_searchCloses.insert(e, *close);
    }
    // A child hidden explicitly stays hidden when the page is shown.
    panel->hide();
    return panel;
}

void Page::findFirst(Dataset &ds, const QString &field, const QString &text)
{
    const int row = ds.locate(field, text, true, true);
    // Row 0 is a valid find; only a negative result means none.
    if (row >= 0)
        ds.setCurrent(row);
}

void Page::showSearchPanel(QGroupBox *panel, QAction *action, QLineEdit *edit)
{
    panel->show();
    // This also switches off the action's shortcuts in the grids while the panel is open.
    action->setEnabled(false);
    // The signal is sent directly because setStatusText() would overwrite the text
    // hideSearchPanel() brings back.
    emit statusTextChanged(tr("Поиск записей"));
    edit->setFocus();
}

// Only `panel` may be null; `action` and `back` are used unchecked.
void Page::hideSearchPanel(QGroupBox *panel, QAction *action, QWidget *back)
{
    if (panel) // a panel never made is hidden already
        panel->hide();
    action->setEnabled(true);
    emit statusTextChanged(statusText());
    back->setFocus();
}
