/*
 * Edits the link of the current vault entry in a dialog that is built once and refilled at each
 * opening. Three radio buttons choose the kind of link, and a stacked layout swaps the form for
 * one of two pick lists. A pick puts the name in the form and remembers the path, and applying
 * copies both into the entry's record. The list datasets are open only while their list is shown,
 * and every way back to the form closes them. The last pick outlives a closing, so it can serve
 * the next entry.
 */
#include "passwords/relationship.h"

#include "platform/messagebox.h"
#include "store/database.h"
#include "store/datasetmodel.h"
#include "store/gridbinding.h"
#include "ui/appcontext.h"
#include "ui/dialogkit.h"
#include "ui/settings.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

#include <tuple>

namespace {
// The same two names serve the grids, the event filter and the closing loop, so a list shown is
// also the one read and closed.
const char *const kWebList = "SvzI";
const char *const kProgList = "SvzP";
}

Relationship::Relationship(QWidget *parent) : QDialog(parent)
{
    setObjectName("Relationship");
    setWindowTitle(tr("Связь"));
    setMinimumSize(420, 230);

    auto *form = new QWidget(this);
    auto *group = new QGroupBox(tr(" Установление связей "), form);
    // Texts and object names follow the order of Choice, since the loop index is cast to it.
    const char *const texts[3] = {QT_TRANSLATE_NOOP("Relationship", "Установить связь с интернет страницей"),
                                  QT_TRANSLATE_NOOP("Relationship", "Установить связь с программой или документом"),
                                  QT_TRANSLATE_NOOP("Relationship", "Удалить связь")};
    const char *const names[3] = {"webRadio", "progRadio", "removeRadio"};
    for (int i = 0; i < 3; ++i) {
        m_radio[i] = new QRadioButton(tr(texts[i]), group);
        m_radio[i]->setObjectName(names[i]);
        // Only the button being switched on acts; the one it switches off also emits toggled, with
        // false.
        connect(m_radio[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                choose(Choice(i));
        });
    }
    auto nameBox = [group](const char *name, QRadioButton *label) {
        auto *e = new QLineEdit(group);
        e->setObjectName(name);
        e->setAccessibleName(label->text());
        return e;
    };
    m_webName = nameBox("webName", m_radio[Web]);
    m_progName = nameBox("progName", m_radio[Program]);
    auto pickButton = [group](const char *name) {
        auto *b = new QPushButton("...", group);
        b->setObjectName(name);
        b->setToolTip(tr("Выбор связи"));
        b->setAccessibleName(tr("Выбор связи"));
        b->setFixedWidth(32);
        return b;
    };
    m_webPick = pickButton("webPick");
    m_progPick = pickButton("progPick");
    auto *gl = new QGridLayout(group);
    gl->addWidget(m_radio[Web], 0, 0, 1, 2);
    gl->addWidget(m_webName, 1, 0);
    gl->addWidget(m_webPick, 1, 1);
    gl->addWidget(m_radio[Program], 2, 0, 1, 2);
    gl->addWidget(m_progName, 3, 0);
    gl->addWidget(m_progPick, 3, 1);
    gl->addWidget(m_radio[Remove], 4, 0, 1, 2);
    std::tie(m_apply, m_cancel) = DialogKit::applyCancel(form);
    auto *fl = new QVBoxLayout(form);
    fl->addWidget(group);
    fl->addLayout(DialogKit::buttonRow({m_apply, m_cancel}));

    // The pick lists cover the whole dialog while shown.
    m_webPanel = new QGroupBox(tr(" Выбор связи двойным кликом "), this);
    m_webPanel->setObjectName("webPickPanel");
    m_webGrid = makePickGrid(kWebList, m_webPanel);
    m_webGrid->setObjectName("webPickGrid");
    m_progPanel = new QGroupBox(tr("Выбор связи двойным кликом"), this);
    m_progPanel->setObjectName("progPickPanel");
    m_progGrid = makePickGrid(kProgList, m_progPanel);
    m_progGrid->setObjectName("progPickGrid");

    // The order fixes the indexes used elsewhere by number: 0 the form, 1 the web list, 2 the
    // program list.
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(form);
    m_stack->addWidget(m_webPanel);
    m_stack->addWidget(m_progPanel);

    // Has to come after the name boxes and pick buttons exist, because toggled runs choose, which
    // enables or disables them.
    m_radio[Web]->setChecked(true);
    choose(Web);
    connect(m_webPick, &QPushButton::clicked, this, [this] { showPickList(Web); });
    connect(m_progPick, &QPushButton::clicked, this, [this] { showPickList(Program); });
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The dataset is only bound here, not opened; showPickList does that when the list is needed.
QTableView *Relationship::makePickGrid(const QString &dataset, QWidget *parent)
{
    Dataset &ds = App::db()[dataset];
    auto *model = new DatasetModel(&ds, {{"Name", tr(" Наименование ссылки"), 300}}, parent);
    auto *grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    new GridBinding(grid, &ds);
    // A double click anywhere in the list, or Enter, takes its current row.
    grid->viewport()->installEventFilter(this);
    // Two filters are needed: mouse events arrive at the viewport, key presses at the grid that
    // has the focus.
    grid->installEventFilter(this);
    auto *lay = new QVBoxLayout(parent);
    lay->addWidget(grid);
    return grid;
}

QWidget *Relationship::pickPanel(Choice c) const
{
    return c == Web ? m_webPanel : m_progPanel;
}

bool Relationship::eventFilter(QObject *o, QEvent *e)
{
    const bool web = o == m_webGrid || o == m_webGrid->viewport();
    const bool prog = o == m_progGrid || o == m_progGrid->viewport();
    if (web || prog) {
        // A double click counts only from a viewport, where the rows are.
        bool take = e->type() == QEvent::MouseButtonDblClick && o != m_webGrid && o != m_progGrid;
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            take = k == Qt::Key_Return || k == Qt::Key_Enter;
        }
        // A list that is not the shown one is ignored. Returning true then consumes the event, so
        // an Enter that picks a row does not also travel on to the dialog.
        if (take && m_shownList == (web ? Web : Program)) {
            // The press before the double click has made the clicked row current.
            pick(App::db()[web ? kWebList : kProgList].current());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Web is the answer when neither of the other two is checked.
Relationship::Choice Relationship::choice() const
{
    if (m_radio[Program]->isChecked())
        return Program;
    return m_radio[Remove]->isChecked() ? Remove : Web;
}

// Checking the button emits toggled, which calls this once more; that inner call finds it checked
// and goes no deeper. With Remove, both name boxes and both pick buttons end up disabled.
void Relationship::choose(Choice c)
{
    if (!m_radio[c]->isChecked())
        m_radio[c]->setChecked(true); // toggles back into this with the box enabled
    m_webName->setEnabled(c == Web);
    m_webPick->setEnabled(c == Web);
    m_progName->setEnabled(c == Program);
    m_progPick->setEnabled(c == Program);
}

int Relationship::exec()
{
    prepare();
    return QDialog::exec();
}

// Runs before each showing, as the widgets still hold the previous entry's state. The key is saved
// so that apply writes to the entry the form was filled from. m_pickedNow is cleared, but
// m_lastPick is kept on purpose for targetOf.
void Relationship::prepare()
{
    const Dataset &pass = App::db()["Pass"];
    m_target = pass.currentKey();
    m_entryType = pass.field("Type").toString();
    m_entryPath = pass.field("Path").toString();
    m_pickedNow = false;
    const QString name = pass.field("NameLink").toString();
    // An unlinked entry starts with empty boxes, so its stored placeholder name never shows up as
    // a link's name.
    if (m_entryType == "none") {
        choose(Web);
        m_webName->clear();
        m_progName->clear();
    } else if (m_entryType == "web") {
        choose(Web);
        m_webName->setText(name);
        m_progName->clear();
    } else if (m_entryType == "prog") {
        choose(Program);
        m_progName->setText(name);
        m_webName->clear();
    }
    // Brings the enabled state in line with the checked button, also when the stored type matched
    // no branch and the earlier choice remained.
    choose(choice());
    hidePickLists();
}

void Relationship::showPickList(Choice c)
{
    if (c == Remove)
        return;
    // Closes whatever list was open, so at most one of the two datasets is open through this
    // dialog.
    hidePickLists();
    Dataset &ds = App::db()[c == Web ? kWebList : kProgList];
    ds.open();
    m_shownList = c;
    m_stack->setCurrentIndex(c == Web ? 1 : 2);
    pickGrid(c)->setFocus();
}

void Relationship::pick(int row)
{
    if (m_shownList < 0)
        return;
    const Choice c = Choice(m_shownList);
    const Dataset &ds = App::db()[c == Web ? kWebList : kProgList];
    // An empty list gives an empty name and path, which apply then refuses.
    (c == Web ? m_webName : m_progName)->setText(ds.value(row, "Name").toString());
    // Both values must be read before hidePickLists closes the dataset. One pick is remembered in
    // all, so a program picked after a web link replaces it.
    m_lastPick = {c == Web ? QStringLiteral("web") : QStringLiteral("prog"), ds.value(row, "Path").toString()};
    m_pickedNow = true;
    hidePickLists();
}

void Relationship::hidePickLists()
{
    m_stack->setCurrentIndex(0);
    m_shownList = -1;
    DataBase &db = App::db();
    for (const char *n : {kWebList, kProgList})
        if (db[n].isOpen())
            db[n].close();
}

// Accepting and rejecting both end here, so no list dataset stays open after the dialog closes.
void Relationship::done(int r)
{
    hidePickLists();
    QDialog::done(r);
}

// Example: an entry linked to web path A, after an earlier web pick B, keeps A until something is
// picked now. An unlinked entry gets B at once. If it is to be linked to a program while the last
// pick was a web link, the result is empty and apply refuses.
QString Relationship::targetOf(const QString &kind) const
{
    // A pick made now wins; without one, an entry already linked this way keeps its own
    // target (only its name changes), and an unlinked one takes the last pick of the run.
    if (m_lastPick.kind == kind && (m_pickedNow || m_entryType != kind))
        return m_lastPick.path;
    return m_entryType == kind ? m_entryPath : QString();
}

bool Relationship::apply()
{
    // The starting values are those of a removed link, so Remove needs no further input and skips
    // the check for empty fields.
    const Choice c = choice();
    // Stored values; the rules look a link up by its type.
    QString name = QStringLiteral("Отсутствует"), type = QStringLiteral("none"), path = QStringLiteral("none");
    if (c != Remove) {
        type = c == Web ? QStringLiteral("web") : QStringLiteral("prog");
        name = (c == Web ? m_webName : m_progName)->text();
        path = targetOf(type);
        // A link needs a name and something to point to.
        if (name.isEmpty() || path.isEmpty()) {
            // Refusal comes before the database is touched and leaves the dialog open with its
            // contents.
            Msg::error(tr("Все поля формы должны быть заполнены!"));
            return false;
        }
    }
    DataBase &db = App::db();
    // Values are bound to placeholders, so quotes in a name can't break the statement. The
    // reopening comes after it, to load the changed record and return to the same key.
    db.exec("Update Passwd Set NameLink = ?, Type = ?, Path = ? Where(IDRec = ?)", {name, type, path, m_target});
    db["Pass"].reopenAt(m_target);
    if (Settings::current().info)
        Msg::info(tr("Запись успешно изменена."));
    accept();
    return true;
}
