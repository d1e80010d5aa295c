/*
 * Shows the messages and birthdays of the current day in a modal window. Each showing goes through
 * prepare(), which reopens the dataset `TyDay` for today's date, refits the grid to the user's
 * font and refills the birthday list; closing the window closes the dataset again. The messages
 * come through the grid's model, while the birthdays are read straight from the address book and
 * kept in a plain list, so a failure there does not stop the messages.
 */
#include "crier/criertyday.h"

#include "crier/birthdays.h"
#include "crier/filtercrier.h"
#include "crier/rules.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "reports/reports.h"
#include "store/database.h"
#include "store/datasetmodel.h"
#include "store/gridbinding.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using K = DatasetModel::Kind;

CrierTyDay::CrierTyDay(QWidget *parent) : QDialog(parent)
{
    setObjectName("CrierTyDay");
    setModal(true);
    Dataset &tyDay = App::db()["TyDay"];
    auto *model = new DatasetModel(&tyDay,
                                   {{"", "", 13},
                                    {"TypeMess", "", 0, K::Integer},
                                    {"MessType", tr("Тип "), 92},
                                    {"Times", tr(" Время"), 69, K::Time},
                                    {"Message", tr(" Содержание"), 400}},
                                   this);
    m_grid = new QTableView(this);
    m_grid->setObjectName("tyDayGrid");
    m_grid->setModel(model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // A width of 0 marks a column that the model carries but the user does not see.
    for (int i = 0; i < model->columns().size(); ++i) {
        if (model->columns()[i].width <= 0)
            m_grid->setColumnHidden(i, true);
        else
            m_grid->setColumnWidth(i, model->columns()[i].width);
    }
    new GridBinding(m_grid, &tyDay);

    m_birthdays = new QListWidget(this);
    m_birthdays->setObjectName("tyDayBirthdays");
    m_birthdays->setSelectionMode(QAbstractItemView::NoSelection);
    m_birthdays->setVisible(false);

    auto *top = new QVBoxLayout(this);
    top->addWidget(m_grid, 1);
    top->addWidget(m_birthdays);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (bool pdf : {false, true}) {
        auto *b = new QPushButton(pdf ? tr("Сохранить в PDF…") : tr("Печать…"), this);
        b->setObjectName(pdf ? "pdfButton" : "printOutButton");
        // In a dialog, buttons are auto-default unless told otherwise, and Enter could then start
        // a printout.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, pdf] {
            Reports::output(Reports::Kind::CrierDay, pdf, App::db(), windowTitle(), this, {m_grid});
        });
    }
    m_print = new QPushButton(tr("Печать"), this);
    m_print->setObjectName("printButton");
    m_close = new QPushButton(tr("Закрыть"), this);
    m_close->setObjectName("closeButton");
    for (QPushButton *b : {m_print, m_close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    resize(600, 360);

    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // The day's list is printed also when it is empty.
    connect(m_print, &QPushButton::clicked, this,
            [this] { Reports::print(Reports::Kind::CrierDay, App::db(), windowTitle(), {m_grid}); });
    // finished() comes after any way of ending the dialog, so `TyDay` is released both by the
    // button and by Escape.
    connect(this, &QDialog::finished, this, [] { App::db()["TyDay"].close(); });
}

// The order matters: the rows must be loaded and the font set before fitColumns(), which measures
// both.
void CrierTyDay::prepare()
{
    const QDate today = Clock::today();
    Dataset &tyDay = App::db()["TyDay"];
    const CrierRules::Statement st = CrierRules::dateSelection(today, Settings::current().ondel);
    tyDay.close();
    tyDay.setStatement(st.sql, st.binds);
    tyDay.open();
    m_grid->setFont(App::userFont());
    m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_grid->font()).height() + 4);
    fitColumns();
    setWindowTitle(FilterCrier::dateStatus(today));
    listBirthdays(today);
}

// The designed widths suit the default font; a larger one widens the kind and the time
// columns to their texts (the day's few rows are measured), never narrower than designed.
void CrierTyDay::fitColumns()
{
    const auto *model = static_cast<const DatasetModel *>(m_grid->model());
    QAbstractItemView *view = m_grid; // the table view hides its measure of a column's rows
    for (int i = 0; i < model->columns().size(); ++i) {
        const DatasetModel::Column &c = model->columns()[i];
        // Hidden columns must stay at 0, and the last one stretches by itself. For the others the
        // largest of three widths wins: designed 92, rows 120 and header 80 give 120.
        if (c.width <= 0 || i == model->columns().size() - 1) // the text takes the rest
            continue;
        m_grid->setColumnWidth(
            i, std::max({c.width, view->sizeHintForColumn(i), m_grid->horizontalHeader()->sectionSizeHint(i)}));
    }
}

// Asks for a range of one day. If the database fails, the error text becomes an item of the list,
// so the user sees it and showToday() does not call the day empty.
void CrierTyDay::listBirthdays(const QDate &today)
{
    m_birthdays->clear();
    try {
        for (const Birthdays::Entry &b : Birthdays::between(App::db(), today, today))
            m_birthdays->addItem(Birthdays::todayText(b));
    } catch (const DbError &e) {
        m_birthdays->addItem(e.text()); // the messages are listed all the same
    }
    m_birthdays->setFont(App::userFont());
    // At most five rows are shown at once, so seven birthdays give a list five rows high that
    // scrolls. With no items the row hint is -1, but it is multiplied by 0 and the list is hidden.
    // The font is set first because the row height depends on it.
    const int rows = qMin(m_birthdays->count(), 5);
    m_birthdays->setFixedHeight(rows * m_birthdays->sizeHintForRow(0) + 2 * m_birthdays->frameWidth() + 2);
    m_birthdays->setVisible(m_birthdays->count() > 0);
}

void CrierTyDay::showToday()
{
    // A second call must not go on to prepare() and exec(): it would reload the data under the
    // open window and start its modal loop again.
    if (isVisible()) { // already open (the tray menu stays reachable)
        raise();
        activateWindow();
        return;
    }
    prepare();
    // show() returns at once, so the window is already on the screen when the notice of an empty
    // day appears over it. exec() then keeps the window modal until it is closed.
    show();
    if (App::db()["TyDay"].isEmpty() && m_birthdays->count() == 0)
        Msg::info(tr("Записи на эту дату отсутствуют!"));
    exec();
}
