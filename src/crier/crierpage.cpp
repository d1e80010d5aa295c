/*
 * Shows the reminder messages in a grid over the shared dataset `Mess` and wires up the commands
 * that act on it. Sorting and cancelling filters work the same way: close the dataset, give it a
 * new statement, reopen it, then bring the sort mark and the status text into line. The filter
 * dialog changes `Mess` itself and reports back through a signal, while adding and editing go to
 * the shared AddRecordMess window. Since the order lives in the SQL statement, the grid never
 * sorts its rows on its own.
 */
#include "crier/crierpage.h"

#include "crier/addrecordmess.h"
#include "crier/criertyday.h"
#include "crier/filtercrier.h"
#include "platform/icons.h"
#include "platform/messagebox.h"
#include "reports/reports.h"
#include "store/database.h"
#include "store/gridbinding.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using K = DatasetModel::Kind;

namespace {
// Ties a grid column to its field in Rirur. The field name is joined into the SQL text, since a
// column name cannot be bound as a value; the status words are kept untranslated and go through
// tr() when shown.
struct SortField {
    int column;
    const char *field;
    const char *status;
};
// Columns of the grid that sort, with the field and the words of the status text.
const SortField kSortFields[] = {{2, "TypeMess", QT_TRANSLATE_NOOP("CrierPage", "типу оповещения")},
                                 {3, "Data", QT_TRANSLATE_NOOP("CrierPage", "дате")},
                                 {4, "Times", QT_TRANSLATE_NOOP("CrierPage", "времени")},
                                 {5, "Message", QT_TRANSLATE_NOOP("CrierPage", "содержанию")}};
}

CrierPage::CrierPage(QWidget *parent) : Page(3, parent)
{
    setObjectName("CrierPage");
    Dataset &mess = App::db()["Mess"];
    // The positions in this list are the column numbers used by kSortFields and sortByColumn(), so
    // moving a column means changing them too. The kind is shown from MessType (column 2) but
    // sorted by TypeMess.
    auto *m = new DatasetModel(&mess,
                               {{"", "", 13},
                                {"TypeMess", "", 0, K::Integer},
                                {"MessType", tr(" Тип "), 92},
                                {"Data", tr(" Дата"), 88},
                                {"Times", tr(" Время"), 69, K::Time},
                                {"Message", tr(" Содержание"), 400}},
                               this);
    m_grid = addGrid("messGrid", m);
    body()->addWidget(m_grid, 1);
    new GridBinding(m_grid, &mess);
    // Sorting by the view stays off because the order comes from the query; the header must still
    // be clickable, or sectionClicked would not arrive.
    m_grid->setSortingEnabled(false);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &CrierPage::sortByColumn);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            editMessage();
    });

    QPushButton *close = nullptr;
    m_search = makeSearchPanel(tr(" Поиск сообщения "), &m_searchEdit, &close);
    body()->addWidget(m_search);
    connect(close, &QPushButton::clicked, this, &CrierPage::hideSearch);
    // The search follows the typing. An empty text or one that is not found leaves the current row
    // where it is, so clearing the field does not move the selection.
    connect(m_searchEdit, &QLineEdit::textChanged, this, [](const QString &t) {
        if (t.isEmpty())
            return;
        Dataset &ds = App::db()["Mess"];
        const int row = ds.locate("Message", t);
        if (row >= 0)
            ds.setCurrent(row);
    });

    const QColor c = colour();
    addToolAction(tr("Добавить сообщение (F1)"), Qt::Key_F1, Icons::get("list-add", "+", c), [this] { addMessage(); });
    QAction *edit = addToolAction(tr("Редактировать сообщение (F2)"), Qt::Key_F2, Icons::get("document-edit", "✎", c),
                                  [this] { editMessage(); });
    QAction *del = addToolAction(tr("Удалить сообщение (F3)"), Qt::Key_F3, Icons::get("edit-delete", "✕", c),
                                 [this] { deleteMessage(); });
    addToolAction(tr("Отбор сообщений на текущую дату (F10)"), Qt::Key_F10, Icons::get("go-jump-today", "Т", c),
                  [this] { showTodaysMessages(); });
    m_searchAction = addToolAction(tr("Поиск сообщения (F5)"), Qt::Key_F5, Icons::get("edit-find", "?", c),
                                   [this] { showSearch(); });
    addKeyAction(tr("Скрыть панель поиска (Ctrl+F5)"), QKeySequence(Qt::CTRL | Qt::Key_F5), [this] { hideSearch(); });
    addToolAction(tr("Установить фильтрацию сообщений (F8)"), Qt::Key_F8, Icons::get("view-filter", "F", c),
                  [this] { openFilter(); });
    addToolAction(tr("Отменить все фильтры (Ctrl+F8)"), QKeySequence(Qt::CTRL | Qt::Key_F8),
                  Icons::get("edit-clear", "∅", c), [this] { cancelFilters(); });
    // The report comes with the template reports.
    addToolAction(tr("Передать во внешнюю программу для печати и просмотра (F7)"), Qt::Key_F7,
                  Icons::get("document-print", "P", c),
                  command([this] { Reports::print(Reports::Kind::Crier, App::db(), statusText(), {m_grid}); }));
    addPrintCommands(
        [this](bool pdf) { Reports::output(Reports::Kind::Crier, pdf, App::db(), statusText(), this, {m_grid}); });
    setContextMenu(m_grid, {menuAction(tr("Изменить запись (F2)"), edit), menuAction(tr("Удалить запись (F3)"), del)});

    // Created once with the page and reused.
    AddRecordMess::instance();
    m_filter = new FilterCrier(this);
    // A filter brings its own order, so no column counts as sorted any more. The direction flag is
    // left as it was.
    connect(m_filter, &FilterCrier::statusChosen, this, [this](const QString &t) {
        m_sortColumn = -1;
        showSortMark();
        setPageStatus(t);
    });
    m_tyDay = new CrierTyDay(this);
}

void CrierPage::setPageStatus(const QString &text)
{
    setStatusText(text);
}

void CrierPage::addMessage()
{
    AddRecordMess::instance()->openAdd();
    layoutGrids();
}

void CrierPage::editMessage()
{
    AddRecordMess::instance()->openEdit();
    layoutGrids();
}

void CrierPage::deleteMessage()
{
    const AppSettings &s = Settings::current();
    Dataset &mess = App::db()["Mess"];
    // Without a current row there is no key to delete by; whether the user is told depends on the
    // `info` setting.
    if (mess.current() < 0) {
        if (s.info)
            Msg::info(tr("Сформированный набор данных пуст!"));
        return;
    }
    if (s.warn && !Msg::confirm(tr("Вы действительно хотите удалить выбранную запись?")))
        return;
    // The key has to be read while the dataset is still open on the row. Reopening without a new
    // statement then runs the last one again, so the filter and the order survive the deletion.
    App::db().exec("DELETE FROM Rirur WHERE IDRecord = ?", {mess.currentKey()});
    mess.close();
    mess.open();
    layoutGrids();
    if (s.info)
        Msg::info(tr("Запись успешно удалена."));
}

void CrierPage::showTodaysMessages()
{
    m_tyDay->showToday();
    layoutGrids();
}

void CrierPage::showSearch()
{
    if (m_search->isVisible())
        return;
    m_searchEdit->clear();
    // Only the status field shows the search: showing the page again shows the page's text.
    showSearchPanel(m_search, m_searchAction, m_searchEdit);
}

void CrierPage::hideSearch()
{
    // isHidden() looks at the panel's own state, whereas isVisible() is also false when the page
    // around it is not shown. An open panel can therefore be closed while another page is in
    // front.
    if (m_search->isHidden())
        return;
    // The page's own text, as whoever set it last left it (a restore included).
    hideSearchPanel(m_search, m_searchAction, m_grid);
}

void CrierPage::openFilter()
{
    m_filter->exec();
    layoutGrids();
    setStatusText(statusText());
}

// Goes back to the full list by date and time, the same statement that the filter's "Все
// сообщения" sets, and drops the mark of a sorted column.
void CrierPage::cancelFilters()
{
    Dataset &mess = App::db()["Mess"];
    mess.close();
    mess.setStatement("Select * from Rirur\nOrder By Data, Times");
    mess.open();
    m_sortColumn = -1;
    showSortMark();
    setPageStatus(tr("Все записи"));
    layoutGrids();
}

void CrierPage::sortByColumn(int column)
{
    const SortField *sf = nullptr;
    for (const SortField &f : kSortFields)
        if (f.column == column)
            sf = &f;
    // The header is put back to the column that really orders the rows, or to no mark at all.
    if (!sf) { // the marker column does not sort
        showSortMark();
        return;
    }
    // One flag serves all the columns and flips at every sorting click, also when the column
    // changes. It starts false, so the first click sorts descending and the next one, on whichever
    // sorting column, ascending.
    m_descending = !m_descending;
    Dataset &mess = App::db()["Mess"];
    mess.close();
    // The first 48 characters decide, and the whole text settles ties between longer messages.
    // SQLite can use an index on an expression only when the query writes the same expression, so
    // this one and the index must change together. Both terms take the same direction.
    if (sf->column == 5) { // the text in the reader's order, through the index on its beginning
        const char *dir = m_descending ? " DESC" : "";
        mess.setStatement(
            QStringLiteral("select * from Rirur ORDER BY substr(Message, 1, 48) COLLATE QMRU%1, Message COLLATE QMRU%1")
                .arg(dir));
    } else {
        mess.setStatement(QStringLiteral("select * from Rirur ORDER BY ") + sf->field
                          + (m_descending ? "\n DESC" : ""));
    }
    mess.open();
    m_sortColumn = column;
    showSortMark();
    setPageStatus(tr("Записи упорядочены по ") + tr(sf->status)
                  + (m_descending ? tr(" и по убыванию") : tr(" и по возрастанию")));
    layoutGrids();
}

// Column -1 means that no column orders the rows, and the mark is then hidden.
void CrierPage::showSortMark()
{
    QHeaderView *h = m_grid->horizontalHeader();
    h->setSortIndicatorShown(m_sortColumn >= 0);
    h->setSortIndicator(m_sortColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}
