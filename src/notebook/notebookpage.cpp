/*
 * Shows the notebook records in a grid and carries out the commands of its toolbar, keys and menu.
 * The commands share one dataset, Recs: some change its current record in the table and reopen it,
 * others give it a new statement, mostly through select(), which also resets the sort arrow and
 * the status text. Commands that act on a record first ask needRows(). The dialogs, the search
 * panel and the calendar are made on first use, so other code reaches them through their
 * accessors, and m_pageFont holds the font for a panel or calendar made later. sortByColumn() has
 * its own statements and keeps its state in m_sortColumn and m_descending.
 */
#include "notebook/notebookpage.h"

#include "crier/addrecordmess.h"
#include "notebook/addrec.h"
#include "notebook/filterrecs.h"
#include "notebook/recscalendar.h"
#include "notebook/rectypedialog.h"
#include "platform/clock.h"
#include "platform/icons.h"
#include "platform/messagebox.h"
#include "reports/reports.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/gridbinding.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QAction>
#include <QBrush>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <climits>

using K = DatasetModel::Kind;

namespace {
const char *const kEmptyView = QT_TRANSLATE_NOOP("NotebookPage", "Сформированный набор данных пуст!");
// These numbers are the column positions in the model made in the constructor, and sortByColumn()
// counts its table from Group. A new column has to be entered in all three places.
enum Col { Marker, Top, Exec, Group, Date, Time, State, Text };

Dataset &recs()
{
    return App::db()["Recs"];
}

// A grid value that is not a whole number counts as 1.
int wholeOr1(const QVariant &v)
{
    // The range is tested before narrowing to int: 5000000000 gives 1 and not a cut-off number.
    // Other types go through their text, so "2" gives 2 and "abc" gives 1.
    if (v.typeId() == QMetaType::LongLong) { // as the engine gives a whole number
        const qlonglong n = v.toLongLong();
        return n >= INT_MIN && n <= INT_MAX ? int(n) : 1;
    }
    bool ok = false;
    const int n = v.toString().toInt(&ok);
    return ok ? n : 1;
}
}

NotebookPage::NotebookPage(QWidget *parent) : Page(1, parent)
{
    setObjectName("NotebookPage");
    // The order must match Col. TopRec and Exec have no title and no width: they are there so that
    // rowRole() can find their fields by column number.
    m_model = new DatasetModel(&recs(),
                               {{"", "", 13},
                                {"TopRec", "", 0, K::Integer},
                                {"Exec", "", 0, K::Integer},
                                {"RecType", tr("Группа"), 130},
                                {"Data", tr(" Дата"), 61, K::Date},
                                {"Times", tr(" Время"), 61, K::Time},
                                {"Control", tr(" Контроль"), 85},
                                {"RecText", tr(" Содержание записи"), 541}},
                               this);
    // The hook drops the column, so a colour applies to the whole row.
    m_model->setRoleHook([this](int row, int, int role) { return rowRole(row, role); });
    m_grid = addGrid("recsGrid", m_model);
    new GridBinding(m_grid, &recs());
    if (recs().current() >= 0) // a page made after the data module opened
        m_grid->selectRow(recs().current());
    QPalette pal = m_grid->palette();
    pal.setColor(QPalette::Highlight, QColor(166, 202, 240)); // sky blue
    pal.setColor(QPalette::HighlightedText, QColor(Qt::black));
    m_grid->setPalette(pal);
    m_grid->verticalHeader()->setDefaultSectionSize(20); // until the rows are fitted
    QHeaderView *header = m_grid->horizontalHeader();
    header->setMinimumSectionSize(8); // the row marker is 13 pixels wide
    // The text takes what the other columns leave: wider than the view, it would keep a
    // sideways scroll bar and a click on it would scroll the dates away.
    // The header forgets a column's mode when the rows are read anew. A stretched last
    // section would keep its designed width as its least.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(Text, QHeaderView::Stretch);
    connect(m_model, &QAbstractItemModel::modelReset, header,
            [header] { header->setSectionResizeMode(Text, QHeaderView::Stretch); });
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 shows no arrow, as the rows are not yet sorted by a clicked column.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, [this](int col) { sortByColumn(col); });
    connect(m_grid, &QTableView::doubleClicked, this, command(&NotebookPage::editRecord));

    m_calendarPanel = new QGroupBox(tr("Календарь"), this);
    m_calendarPanel->setObjectName("calendarPanel");
    m_calendarPanel->setFixedSize(200, 200);
    auto *cl = new QVBoxLayout(m_calendarPanel);
    cl->setContentsMargins(8, 4, 8, 8);
    m_calendarPanel->hide(); // its calendar is made when first asked for

    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(m_grid, 1);
    row->addWidget(m_calendarPanel, 0, Qt::AlignTop);
    body()->addLayout(row, 1); // below it the search panel, made when first asked for

    // The calendar marks days of the whole table; refresh it when records change.
    for (const char *n : {"Recs", "RecsB"})
        connect(&App::db()[n], &Dataset::reset, this, [this] {
            // The member is tested directly, because calendar() would create the widget just to
            // refresh it.
            if (m_calendar && m_calendar->isVisible())
                m_calendar->markShownMonth();
        });

    // Each button's own icon, drawn only where the theme lacks the command's.
    auto own = [this](const char *theme, const char *glyph) {
        // The returned function runs later, when an icon is wanted, so it copies the two pointers;
        // the parameters of the outer call are gone by then. The colour is asked for at that
        // moment too.
        return [this, theme, glyph] { return Icons::get(theme, glyph, colour()); };
    };
    addToolAction(tr("Редактор групп записей (F6)"), Qt::Key_F6, own("folder-new", "Г"),
                  command(&NotebookPage::editGroups));
    addToolAction(tr("Добавить запись (F1)"), Qt::Key_F1, own("list-add", "+"), command(&NotebookPage::addRecord));
    // The actions for edit, delete, done, group and reminder are kept, because the context menu at
    // the end of the constructor offers the same ones.
    QAction *edit = addToolAction(tr("Редактировать запись (F2)"), Qt::Key_F2, own("document-edit", "✎"),
                                  command(&NotebookPage::editRecord));
    QAction *del = addToolAction(tr("Удалить запись (F3)"), Qt::Key_F3, own("edit-delete", "✕"),
                                 command(&NotebookPage::deleteRecord));
    QAction *done = addToolAction(tr("Пометить запись как выполненную (F4)"), Qt::Key_F4, own("task-complete", "✓"),
                                  command(&NotebookPage::markDone));
    m_searchAction
        = addToolAction(tr("Поиск записи (F5)"), Qt::Key_F5, own("edit-find", "?"), command(&NotebookPage::showSearch));
    addToolAction(tr("Установить фильтрацию записей (F8)"), Qt::Key_F8, own("view-filter", "Ф"),
                  command(&NotebookPage::openFilter));
    addToolAction(tr("Отменить все фильтры (Ctrl+F8)"), QKeySequence(Qt::CTRL | Qt::Key_F8), own("edit-clear", "∅"),
                  command(&NotebookPage::cancelFilters));
    QAction *group = addToolAction(tr("Фильтр по активной группе (F9)"), Qt::Key_F9, own("", "G"),
                                   command(&NotebookPage::selectGroup));
    addToolAction(tr("Отбор записей на текущую дату (F10)"), Qt::Key_F10, own("go-jump-today", "Т"),
                  command(&NotebookPage::selectForToday));
    addToolAction(tr("Отобрать просроченные записи (F11)"), Qt::Key_F11, own("", "!"),
                  command(&NotebookPage::selectOverdue));
    addToolAction(tr("Отобрать важные записи (Ctrl+F11)"), QKeySequence(Qt::CTRL | Qt::Key_F11),
                  own("emblem-important", "★"), command(&NotebookPage::selectImportant));
    // Printing comes with the template reports.
    addToolAction(tr("Передать во внешнюю программу для печати и просмотра (F7)"), Qt::Key_F7,
                  own("document-print", "P"),
                  command([this] { Reports::print(Reports::Kind::Notebook, App::db(), statusText(), {m_grid}); }));
    addPrintCommands(
        [this](bool pdf) { Reports::output(Reports::Kind::Notebook, pdf, App::db(), statusText(), this, {m_grid}); });
    addToolAction(tr("Календарь (Ctrl+F9)"), QKeySequence(Qt::CTRL | Qt::Key_F9), own("view-calendar", "К"),
                  command(&NotebookPage::toggleCalendar));
    QAction *crier = addToolAction(tr("Передать  в глашатай"), QKeySequence(Qt::CTRL | Qt::Key_F10),
                                   own("appointment-new", "Г"), command(&NotebookPage::handToReminders));
    addKeyAction(tr("Скрыть панель поиска (Ctrl+F5)"), QKeySequence(Qt::CTRL | Qt::Key_F5),
                 command(&NotebookPage::hideSearch));
    setContextMenu(m_grid,
                   {menuAction(tr("Изменить запись (F2)"), edit), menuAction(tr("Удалить запись (F3)"), del),
                    menuAction(tr("Пометить выполненной (F4)"), done),
                    menuAction(tr("Фильтр по группе записи (F9)"), group),
                    menuAction(tr("Передать в Ririvira (Ctrl+F10)"), crier)});
}

void NotebookPage::makeSearch() const
{
    // Callers need not know whether the panel exists: a second call returns here, and the signals
    // are connected once.
    if (m_searchPanel)
        return;
    auto *self = const_cast<NotebookPage *>(this);
    m_searchPanel = self->makeSearchPanel(tr(" Поиск записи по содержанию "), &m_search, &m_searchClose);
    // applyFont() may have run before the panel existed. Its font was stored then and is applied
    // now.
    if (m_pageFont)
        m_search->setFont(*m_pageFont);
    self->body()->addWidget(m_searchPanel);
    // Made last, it comes last in the focus order, after the calendar as when made with the page.
    connect(m_search, &QLineEdit::textChanged, self, &NotebookPage::searchChanged);
    connect(m_searchClose, &QPushButton::clicked, self, &NotebookPage::hideSearch);
}

QWidget *NotebookPage::searchPanel() const
{
    // The comma makes the panel first and reads the member afterwards. The next two accessors
    // depend on the same order.
    return makeSearch(), m_searchPanel;
}
QLineEdit *NotebookPage::searchEdit() const
{
    return makeSearch(), m_search;
}
QPushButton *NotebookPage::searchCloseButton() const
{
    return makeSearch(), m_searchClose;
}

RecsCalendar *NotebookPage::calendar() const
{
    if (m_calendar)
        return m_calendar;
    // A month calendar is many widgets; most starts never show it.
    auto *self = const_cast<NotebookPage *>(this);
    m_calendar = new RecsCalendar(m_calendarPanel);
    m_calendar->setFixedSize(180, 180);
    if (m_pageFont)
        m_calendar->setFont(*m_pageFont);
    static_cast<QBoxLayout *>(m_calendarPanel->layout())->addWidget(m_calendar, 0, Qt::AlignCenter);
    QWidget::setTabOrder(m_grid, m_calendar); // where it stood when made with the page
    // A click selects the records of that day, while activating a day opens the editor for a new
    // record on it.
    connect(m_calendar, &QCalendarWidget::clicked, self, [self](const QDate &d) { self->selectDay(d); });
    connect(m_calendar, &QCalendarWidget::activated, self,
            [self] { self->addForDay(self->m_calendar->selectedDate()); });
    // Qt does not show a child that is added to an already visible parent, so it needs its own
    // show(). If the panel is still hidden, the calendar appears together with it.
    if (m_calendarPanel->isVisible())
        m_calendar->show();
    return m_calendar;
}

AddRec *NotebookPage::addRecDialog() const
{
    // The dialog is made once and kept, so what it remembers lasts from one opening to the next.
    if (!m_addRec)
        m_addRec = new AddRec(const_cast<NotebookPage *>(this));
    return m_addRec;
}

RecTypeDialog *NotebookPage::recTypeDialog() const
{
    if (!m_recType)
        m_recType = new RecTypeDialog(const_cast<NotebookPage *>(this));
    return m_recType;
}

FilterRecs *NotebookPage::filterDialog() const
{
    if (!m_filter)
        m_filter = new FilterRecs(const_cast<NotebookPage *>(this));
    return m_filter;
}

QWidget *NotebookPage::calendarPanel() const
{
    return m_calendarPanel;
}

QVariant NotebookPage::rowRole(int row, int role) const
{
    // Only the two colour roles are answered here, and only while the recColor setting is on.
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
        return {};
    const AppSettings &s = Settings::current();
    if (!s.recColor)
        return {};
    const Dataset &ds = *m_model->dataset();
    // Background and text colour are independent: a record with TopRec 1 and Exec 3 gets the
    // recVazn background and text in recPros. Exec 0 leaves the text colour alone, and TopRec 0
    // the background.
    if (role == Qt::BackgroundRole)
        return wholeOr1(ds.value(row, m_model->fieldIndex(Top))) == 1 ? QVariant(QBrush(AppSettings::colour(s.recVazn)))
                                                                      : QVariant();
    switch (wholeOr1(ds.value(row, m_model->fieldIndex(Exec)))) {
    case 1: return QBrush(AppSettings::colour(s.recRabot));
    case 2: return QBrush(AppSettings::colour(s.recVypl));
    case 3: return QBrush(AppSettings::colour(s.recPros));
    default: return {};
    }
}

void NotebookPage::layoutGrids()
{
    m_grid->setColumnWidth(Marker, 13);
    // The designed widths suit a narrow 8-point font; with a wider one the date, time and
    // state columns grow so that their texts are never cut.
    const QFontMetrics fm(m_grid->font());
    // The designed width is the least, and 12 pixels are added to the sample for the cell's
    // margins. With a designed width of 61, a sample 40 pixels wide keeps 61 and one of 58 pixels
    // gives 70.
    auto fit = [&](int col, int designed, const QString &sample) {
        m_grid->setColumnWidth(col, qMax(designed, fm.horizontalAdvance(sample) + 12));
    };
    fit(Date, 61, "00.00.0000");
    fit(Time, 61, "00:00:00");
    // The names are compared by their width in pixels and not by their number of letters, as the
    // font may be proportional. If Control has no rows, the sample stays empty and the column
    // keeps 85.
    QString longest;
    const Dataset &control = App::db()["Control"];
    for (int r = 0; r < control.rowCount(); ++r) {
        const QString n = control.value(r, "Name").toString();
        if (fm.horizontalAdvance(n) > fm.horizontalAdvance(longest))
            longest = n;
    }
    fit(State, 85, longest);
    // sortByColumn() also looks at this hidden state and does not sort by a hidden group column.
    m_grid->setColumnHidden(Group, !Settings::current().ongroup);
    if (Settings::current().ongroup)
        m_grid->setColumnWidth(Group, 130);
    Page::layoutGrids();
}

void NotebookPage::applyFont(const QFont &f)
{
    // Kept for the calendar and the search panel, which may not exist yet and take it when they
    // are made.
    m_pageFont = f;
    if (m_calendar)
        m_calendar->setFont(f);
    if (m_search)
        m_search->setFont(f);
    Page::applyFont(f);
}

void NotebookPage::pageShown()
{
    // m_calendarOn is the user's choice and outlasts a change of page. pageHidden() hides the
    // panel without clearing it, so the panel comes back here.
    if (m_calendarOn)
        calendar();
    m_calendarPanel->setVisible(m_calendarOn);
}
void NotebookPage::pageHidden()
{
    m_calendarPanel->hide();
}

void NotebookPage::datasetsReopened()
{
    if (m_calendar && m_calendar->isVisible())
        m_calendar->markShownMonth();
}

void NotebookPage::select(const QString &sql, const QVariantList &binds, const QString &status)
{
    // The way shared by the filters, the day selections and the filter dialog. The dataset is
    // closed while its statement is exchanged, and callers may test recs().isEmpty() right after
    // the call because the new rows are open by then.
    Dataset &ds = recs();
    ds.close();
    ds.setStatement(sql, binds);
    ds.open();
    // The view is no longer in the order of a clicked column.
    m_sortColumn = -1;
    // Setting the arrow from code does not emit sectionClicked, so this does not start another
    // sort. m_descending is left alone, and the next click on a column turns it round from its
    // last value.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setStatusText(status);
}

void NotebookPage::selectToday()
{
    // Unlike selectForToday(), this neither asks needRows() nor reports an empty day, and it
    // orders by time alone.
    select("Select * From Recs\nWhere Data = ?\nOrder By Times", {Dates::toStored(Clock::today())},
           tr("Записи отобраны на текущую дату"));
}

bool NotebookPage::needRows(bool messageTitle)
{
    if (!recs().isEmpty())
        return true;
    // The info setting silences only the message. The caller gets false either way and must stop.
    if (Settings::current().info) {
        if (messageTitle)
            Msg::errorMessage(tr(kEmptyView));
        else
            Msg::error(tr(kEmptyView));
    }
    return false;
}

void NotebookPage::addRecord()
{
    // With rows in view, the present one is remembered, so that AddRec::tidyUp() can return to it
    // if nothing is added. A successful add replaces it with the new record's key.
    AddRec *d = addRecDialog();
    if (!recs().isEmpty())
        d->setRememberedRow(recs().currentKey());
    d->setMode(AddRec::Add);
    d->exec();
}

void NotebookPage::editRecord()
{
    if (!needRows())
        return;
    addRecDialog()->run(AddRec::Edit, recs().currentKey());
}

void NotebookPage::addForDay(const QDate &d)
{
    // AddRec::prepare() does not touch the date box in mode AddForDate, so the day set here is the
    // one the user sees. This call also makes the dialog if needed, which is why m_addRec can be
    // used directly afterwards.
    addRecDialog()->presetDate(d);
    m_addRec->setMode(AddRec::AddForDate);
    m_addRec->exec();
    layoutGrids();
}

void NotebookPage::deleteRecord()
{
    if (!needRows())
        return;
    const AppSettings &s = Settings::current();
    if (s.warn && !Msg::warning(tr("Вы действительно хотите удалить выбранную запись?")))
        return;
    DataBase &db = App::db();
    // The key is read before the delete, while the record is still the current one.
    const qint64 key = recs().currentKey();
    db.exec("Delete From Recs Where(IDRec = ?)", {key});
    recs().reopenAt(key);
    // RecsB reads the same records, so it is refreshed too, but a dataset that is closed stays
    // closed.
    if (db["RecsB"].isOpen())
        db["RecsB"].reopen();
    if (s.info)
        Msg::info(tr("Запись успешно удалена."));
}

void NotebookPage::markDone()
{
    if (!needRows())
        return;
    const AppSettings &s = Settings::current();
    // Exec 2 means done. Such a record is not written again, and with info switched off the
    // command ends without a word.
    if (recs().field("Exec").toInt() == 2) {
        if (s.info)
            Msg::error(tr("Запись уже помечена как выполненная! "));
        return;
    }
    if (s.warn && !Msg::confirm(tr("Вы действительно хотите выбранную запись пометить как выполненную?")))
        return;
    const qint64 key = recs().currentKey();
    // Any other state becomes 2, an overdue 3 just as a 1.
    App::db().exec("Update Recs SET `Exec` = ? where(IDRec = ?)", {2, key});
    recs().reopenAt(key);
    if (s.info)
        Msg::info(tr("Запись успешно помечена как выполненная."));
}

void NotebookPage::showSearch()
{
    makeSearch();
    showSearchPanel(m_searchPanel, m_searchAction, m_search);
}

void NotebookPage::hideSearch()
{
    hideSearchPanel(m_searchPanel, m_searchAction, m_grid);
}

void NotebookPage::searchChanged(const QString &text)
{
    findFirst(recs(), "RecText", text);
}

void NotebookPage::editGroups()
{
    recTypeDialog()->exec();
    // Group names are looked up when a dataset opens.
    DataBase &db = App::db();
    // Closed datasets are passed over, as reopening would open them; they look the names up at
    // their next opening.
    for (const char *n : {"Recs", "RecsB"})
        if (db[n].isOpen())
            db[n].reopen();
}

void NotebookPage::openFilter()
{
    filterDialog()->exec();
}

void NotebookPage::cancelFilters()
{
    // Here all records are ordered by date across the groups, whereas "Все записи" in the filter
    // dialog orders them by group first.
    select("Select * From Recs\nOrder By  Data, Times", {}, tr("Все записи"));
}

void NotebookPage::selectGroup()
{
    if (!needRows())
        return;
    // The group must be read before select(), which replaces the rows and with them the current
    // record.
    const QString group = recs().field("IDVlad").toString();
    select("Select * From Recs\nwhere(IDVlad = ?)\nOrder By Data, Times", {group}, QString());
    // The status is set only now, because the group's name is taken from the new view. Its first
    // row will do, since all rows there belong to the same group.
    setStatusText(tr("Записи отобраны по группе: ") + recs().value(0, "RecType").toString());
}

void NotebookPage::toggleCalendar()
{
    m_calendarOn = !m_calendarOn;
    // The calendar is made before its panel is shown, so that the panel never appears empty.
    if (m_calendarOn)
        calendar();
    m_calendarPanel->setVisible(m_calendarOn);
}

void NotebookPage::selectDate(const QDate &d)
{
    select("Select * From Recs\nWhere(Data=?)\nOrder By IDVlad, Times", {Dates::toStored(d)},
           tr("Записи отобраны на дату: ") + Dates::shortText(d));
}

void NotebookPage::selectForToday()
{
    // The test concerns the view as it stands before the new selection; the one after selectDate()
    // concerns the day's records.
    if (!needRows())
        return;
    selectDate(Clock::today());
    if (Settings::current().info && recs().isEmpty())
        Msg::info(tr("Записи на эту дату отсутствуют!"));
}

void NotebookPage::selectDay(const QDate &d)
{
    selectDate(d);
    layoutGrids();
    // The question does not depend on the info setting, because its answer decides whether the
    // editor opens for the chosen day.
    if (recs().isEmpty()
        && Msg::confirm(tr("Записи на дату ") + Dates::shortText(d)
                        + tr(" отсутствуют. Создать новую запись на эту дату?")))
        addForDay(d);
}

void NotebookPage::selectOverdue()
{
    if (!needRows())
        return;
    // Exec 3 marks an overdue record, the same value that the filter dialog uses for its overdue
    // mode.
    select("Select * From Recs\nwhere(`Exec` = ?)\nOrder By Data, Times", {3},
           tr("Записи отобраны по контролю выполнения: Просроченные"));
    if (Settings::current().info && recs().isEmpty())
        Msg::info(tr(kEmptyView));
}

void NotebookPage::selectImportant()
{
    if (!needRows(true))
        return;
    select("Select * From Recs\nwhere( `TopRec` = ?)\nOrder By Data, Times", {1},
           tr("Отобраны записи помеченные важными "));
    if (Settings::current().info && recs().isEmpty())
        Msg::info(tr(kEmptyView));
}

void NotebookPage::sortByColumn(int column)
{
    struct S {
        const char *field, *status;
    };
    // One entry for each column from Group to Text, in the order of Col, as the index is column -
    // Group. State is 6 and Group is 3, so a click on State takes entry 3 and sorts by Exec, not
    // by the Control text shown in the column.
    static const S sorts[]
        = {{"IDVlad", QT_TRANSLATE_NOOP("NotebookPage", "Записи упорядочены по группе")},
           {"Data", QT_TRANSLATE_NOOP("NotebookPage", "Записи упорядочены по дате")},
           {"Times", QT_TRANSLATE_NOOP("NotebookPage", "Записи упорядочены по времени")},
           {"Exec", QT_TRANSLATE_NOOP("NotebookPage", "Записи упорядочены по состоянию контроля выполнения")},
           {"RecText", QT_TRANSLATE_NOOP("NotebookPage", "Записи упорядочены по содержанию")}};
    QHeaderView *header = m_grid->horizontalHeader();
    // The range is tested first, so isColumnHidden() is asked only about data columns. The header
    // moves its arrow by itself when a section is clicked, which is why it has to be put back
    // here.
    if (column < Group || column > Text || m_grid->isColumnHidden(column)) {
        // Not a data column: the arrow stays where the last sort put it.
        header->setSortIndicator(m_sortColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        return;
    }
    const S &s = sorts[column - Group];
    // The direction turns round on each accepted click, also when the column is a different one.
    // After a sort in ascending order, the next click on any data column sorts in descending
    // order.
    m_descending = !m_descending;
    Dataset &ds = recs();
    // The sort statements have no Where, so a sort shows the whole table and replaces any filter
    // in force. The dataset is closed during the exchange, as in select().
    ds.close();
    const char *dir = m_descending ? " DESC" : "";
    // One arg() call fills both %1 places, so both parts run in the same direction. The first 48
    // characters decide, and the full text settles the order of records that begin alike.
    if (column == Text) // in the reader's order, through the index on the text's beginning
        ds.setStatement(
            QStringLiteral("select * from Recs ORDER BY substr(RecText, 1, 48) COLLATE QMRU%1, RecText COLLATE QMRU%1")
                .arg(dir));
    else
        ds.setStatement(QStringLiteral("select * from Recs ORDER BY %1%2").arg(s.field, dir));
    ds.open();
    // Kept for the branch above that puts the arrow back after a click on a column that cannot be
    // sorted.
    m_sortColumn = column;
    header->setSortIndicator(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    layoutGrids();
    setStatusText(tr(s.status) + (m_descending ? tr(" и по убыванию") : tr(" и по возрастанию")));
}

void NotebookPage::handToReminders()
{
    // The editor refuses an empty view itself.
    AddRecordMess::instance()->openFromNotebookRecord();
}
