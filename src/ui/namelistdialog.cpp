/*
 * Shows the names of a dataset in a two-column grid and lets one row at a time be added or
 * renamed, or an existing one deleted. The dataset supplies the stored rows, while the model lays
 * one edit row over them, so typed text stays in memory until saving writes it with SQL. Saving
 * pulls the text out of the open cell editor through the delegate, writes it, then reopens the
 * dataset, whose reset signal makes the model drop its edit row. The enabled state of the Save
 * button tells whether an edit is under way, and closing the dialog during one discards it.
 */
#include "ui/namelistdialog.h"

#include "platform/messagebox.h"
#include "store/database.h"
#include "store/names.h"
#include "store/recordid.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// The names of the dataset, plus the edit buffer of the one row being added or renamed.
class NameListModel : public QAbstractTableModel
{
public:
    NameListModel(Dataset *ds, const QString &header, int limit, QObject *parent)
        : QAbstractTableModel(parent), m_ds(ds), m_header(header), m_limit(limit)
    {
        // The model keeps no copy of the rows, so its own reset has to bracket the dataset's. The
        // edit row is dropped inside the bracket, since its number may mean another record
        // afterwards; saving relies on this and never calls cancel().
        connect(ds, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
        connect(ds, &Dataset::reset, this, [this] {
            m_adding = false;
            m_editRow = -1;
            endResetModel();
        });
    }
    int rowCount(const QModelIndex &p = {}) const override
    {
        // The row being added sits after the stored ones: with 5 records it is row 5 and the count
        // is 6.
        return p.isValid() ? 0 : m_ds->rowCount() + (m_adding ? 1 : 0);
    }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &idx, int role) const override
    {
        if (!idx.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        if (idx.column() == 0)
            return role == Qt::DisplayRole && idx.row() == m_editRow ? QStringLiteral("✎") : QVariant();
        // Answered before the dataset is asked, because a row being added has no record there.
        if (idx.row() == m_editRow)
            return m_name;
        const QVariant name = m_ds->value(idx.row(), "NameType");
        // A reference row ("Без группы") is shown in the interface language, edited as stored.
        return role == Qt::DisplayRole ? QVariant(Names::shownValue(name.toString())) : name;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 1 ? m_header : QString();
        return QAbstractTableModel::headerData(section, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex &idx) const override
    {
        // Only the name cell of the edit row is editable, so the grid's edit triggers cannot open
        // an editor on other rows, and can reopen one that was closed in mid-edit.
        Qt::ItemFlags f = QAbstractTableModel::flags(idx);
        if (idx.isValid() && idx.column() == 1 && idx.row() == m_editRow)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &idx, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || idx.column() != 1 || idx.row() != m_editRow)
            return false;
        m_name = value.toString().left(m_limit);
        emit dataChanged(idx, idx);
        return true;
    }

    // Appends an empty edit row; the key is held in memory until saving inserts it. The old name
    // must be cleared, as m_name outlives an edit and a leftover would be saved as the new name.
    void startAdd(const QString &key)
    {
        const int row = m_ds->rowCount();
        beginInsertRows({}, row, row);
        m_adding = true;
        m_newKey = key;
        m_name.clear();
        m_editRow = row;
        endInsertRows();
    }
    // Puts the edit buffer over a stored row, starting from the stored name and not the translated
    // one shown. Both cells are announced, since the mark in column 0 changes too.
    void startChange(int row)
    {
        m_editRow = row;
        m_name = m_ds->value(row, "NameType").toString();
        emit dataChanged(index(row, 0), index(row, 1));
    }
    // An added row is removed from the view, while a renamed one is repainted with its stored
    // name. The state changes between the begin and end calls so that rowCount() agrees with what
    // the view is told. With no edit under way it does nothing.
    void cancel()
    {
        if (m_adding) {
            beginRemoveRows({}, m_editRow, m_editRow);
            m_adding = false;
            m_editRow = -1;
            endRemoveRows();
        } else if (m_editRow >= 0) {
            const int row = m_editRow;
            m_editRow = -1;
            emit dataChanged(index(row, 0), index(row, 1));
        }
    }
    bool adding() const { return m_adding; }
    int editRow() const { return m_editRow; }
    QString newKey() const { return m_newKey; }
    QString name() const { return m_name; }

private:
    Dataset *m_ds;
    QString m_header;
    int m_limit;
    bool m_adding = false;
    int m_editRow = -1;
    QString m_newKey;
    QString m_name;
};

class NameListDelegate : public QStyledItemDelegate
{
public:
    NameListDelegate(int limit, QObject *parent) : QStyledItemDelegate(parent), m_limit(limit) { }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *e = new QLineEdit(parent);
        e->setObjectName("nameEditor");
        e->setMaxLength(m_limit);
        e->setFrame(false);
        // Remembered so that saving can reach the open editor; the guarded pointer becomes null if
        // the widget is deleted by another path.
        m_editor = e;
        return e;
    }
    void destroyEditor(QWidget *editor, const QModelIndex &idx) const override
    {
        // An older editor destroyed late must not clear the pointer to a newer one.
        if (editor == m_editor)
            m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, idx);
    }
    QWidget *editor() const { return m_editor; }

private:
    int m_limit;
    mutable QPointer<QWidget> m_editor;
};

// Fills in just the rules for groups; the caller still has to set the dataset, table, row key and
// titles.
NameListDialog::Config NameListDialog::groups(const QString &usedBy)
{
    Config c;
    c.serviceKey = "001";
    c.serviceRename = tr("Это название нельзя редактировать, так как это служебная группа, объединяющая записи не "
                         "входящие ни в одну группу.");
    c.serviceDelete = tr("Это название нельзя удалять, так как это служебная группа, объединяющая все записи не "
                         "входящие ни в одну группу.");
    c.usedBy = usedBy;
    c.inUse = tr("Невозможно удалить указанную группу, так как она содержит связанные с нею записи . "
                 "Необходимо сначала удалить эти записи или переместить их в другую группу.");
    return c;
}

NameListDialog::NameListDialog(const Config &config, QWidget *parent) : QDialog(parent), m_config(config)
{
    setObjectName(config.objectName);
    setWindowTitle(config.title);
    setFixedSize(379, 277);

    m_model = new NameListModel(&App::db()[config.dataset], config.header, config.nameLimit, this);
    m_delegate = new NameListDelegate(config.nameLimit, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(config.gridName);
    m_grid->setModel(m_model);
    m_grid->setItemDelegateForColumn(1, m_delegate);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setMinimumSectionSize(8);
    m_grid->setColumnWidth(0, 14);

    const QStringList names{"addButton", "deleteButton", "changeButton", "saveButton", "closeButton"};
    // The names, these pointers, the captions and the tips share one order and must be changed
    // together. A list may be shorter: value(4) on the four default tips gives an empty string, so
    // Close gets no tooltip.
    QPushButton **buttons[] = {&m_add, &m_delete, &m_change, &m_save, &m_close};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(config.captions.value(i), this);
        b->setObjectName(names[i]);
        if (!config.tips.value(i).isEmpty())
            b->setToolTip(config.tips.value(i));
        *buttons[i] = b;
    }

    auto *lay = new QHBoxLayout(this);
    lay->addWidget(m_grid, 1);
    auto *col = new QVBoxLayout;
    for (QPushButton *b : {m_add, m_delete, m_change, m_save, m_close}) {
        // A dialog's buttons are auto-default otherwise, and Enter pressed in the grid could click
        // one.
        b->setAutoDefault(false);
        col->addWidget(b);
    }
    col->addStretch(1);
    lay->addLayout(col);

    connect(m_add, &QPushButton::clicked, this, &NameListDialog::addName);
    connect(m_delete, &QPushButton::clicked, this, &NameListDialog::deleteName);
    connect(m_change, &QPushButton::clicked, this, &NameListDialog::changeName);
    connect(m_save, &QPushButton::clicked, this, &NameListDialog::saveName);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    setEditing(false);
}

// The dataset is opened on first use, and the font is set before the rows are fitted to it. The
// first name becomes current only if the grid has no current cell yet.
int NameListDialog::exec()
{
    Dataset &ds = App::db()[m_config.dataset];
    if (!ds.isOpen())
        ds.open();
    m_grid->setFont(App::userFont());
    setEditing(false);
    fitRows();
    if (!m_grid->currentIndex().isValid() && m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 1));
    m_grid->setFocus();
    return QDialog::exec();
}

void NameListDialog::showEvent(QShowEvent *e)
{
    // Centres on the free part of the screen: if that is 1920 by 1080 at the origin, the centre
    // (959, 539) less the dialog's own (189, 138) puts it at (770, 401).
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

bool NameListDialog::editing() const
{
    return m_save->isEnabled();
}

// Save is enabled exactly when the other four are not, which is what editing() reads. Escape still
// closes the dialog during an edit and goes through done().
void NameListDialog::setEditing(bool on)
{
    m_add->setEnabled(!on);
    m_delete->setEnabled(!on);
    m_change->setEnabled(!on);
    m_close->setEnabled(!on);
    m_save->setEnabled(on);
}

void NameListDialog::fitRows()
{
    // Four pixels over the font's height, so a 16 pixel font gives rows of 20.
    m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_grid->font()).height() + 4);
}

int NameListDialog::currentRow() const
{
    const int row = m_grid->currentIndex().row();
    // Checked against the dataset and not the model, so a row still being added counts as no row.
    return row >= 0 && row < App::db()[m_config.dataset].rowCount() ? row : -1;
}

QString NameListDialog::currentKey() const
{
    const int row = currentRow();
    return row >= 0 ? App::db()[m_config.dataset].value(row, "IDVlad").toString() : QString();
}

void NameListDialog::reopenAt(qint64 key)
{
    Dataset &ds = App::db()[m_config.dataset];
    ds.reopenAt(key);
    // With no current record in the dataset the grid's selection is left alone.
    if (ds.current() >= 0)
        m_grid->setCurrentIndex(m_model->index(ds.current(), 1));
}

void NameListDialog::addName()
{
    m_grid->setFocus();
    setEditing(true);
    // The row must exist before its index is taken, and be the edit row before edit(), which
    // refuses a cell that is not editable.
    m_model->startAdd(RecordId::make());
    const QModelIndex idx = m_model->index(m_model->editRow(), 1);
    m_grid->setCurrentIndex(idx);
    m_grid->edit(idx);
}

int NameListDialog::rowToTouch(const QString &serviceRefusal) const
{
    const int row = currentRow();
    if (row < 0) {
        if (!m_config.emptyView.isEmpty())
            Msg::error(m_config.emptyView);
        return -1;
    }
    // An empty service key protects nothing, so it is tested first; otherwise a row with an empty
    // key would be refused.
    if (!m_config.serviceKey.isEmpty() && currentKey() == m_config.serviceKey) {
        Msg::error(serviceRefusal);
        return -1;
    }
    return row;
}

void NameListDialog::changeName()
{
    const int row = rowToTouch(m_config.serviceRename);
    if (row < 0)
        return;
    setEditing(true);
    // Makes the row editable, so it has to come before edit() below.
    m_model->startChange(row);
    m_grid->setFocus();
    const QModelIndex idx = m_model->index(row, 1);
    m_grid->setCurrentIndex(idx);
    m_grid->edit(idx);
}

void NameListDialog::saveName()
{
    if (!editing())
        return;
    // Leaving the cell stores what was typed.
    if (QWidget *ed = m_delegate->editor()) {
        // The commit makes the view pass the text to setData(), which fills the model's buffer, so
        // it must come before the editor is closed and before name() is read.
        emit m_delegate->commitData(ed);
        emit m_delegate->closeEditor(ed, QAbstractItemDelegate::NoHint);
    }
    // A list that names every row shows a blank where the name was left empty.
    if (!m_config.emptyName.isEmpty() && m_model->name().trimmed().isEmpty()) {
        // The edit stays open after the refusal: the buttons and the edit row are untouched, and
        // the cell is opened again.
        Msg::error(m_config.emptyName);
        const QModelIndex idx = m_model->index(m_model->editRow(), 1);
        m_grid->setFocus();
        m_grid->setCurrentIndex(idx);
        m_grid->edit(idx);
        return;
    }
    DataBase &db = App::db();
    Dataset &ds = db[m_config.dataset];
    // The record to return to when nothing is written; an insert or update below replaces it.
    qint64 key = ds.currentKey();
    // Otherwise a name never typed adds nothing, and a name cleared keeps the old one.
    if (!m_model->name().isEmpty()) {
        if (m_model->adding()) {
            // Table and column names cannot be bound as parameters, so they are put into the text
            // from the configuration; the typed name is always bound.
            QSqlQuery q = db.exec(QStringLiteral("Insert Into %1 (IDVlad, NameType) Values (?, ?)").arg(m_config.table),
                                  {m_model->newKey(), m_model->name()});
            // The new record's auto number, by which the reopened list finds it.
            key = q.lastInsertId().toLongLong();
        } else if (m_model->editRow() >= 0) {
            // Read before the reopening, which resets the edit row.
            key = ds.key(m_model->editRow());
            db.exec(QStringLiteral("Update %1 Set NameType = ? Where(%2 = ?)").arg(m_config.table, m_config.rowKey),
                    {m_model->name(), key});
        }
    }
    setEditing(false);
    reopenAt(key);
    fitRows();
    if (Settings::current().info)
        Msg::info(tr("Запись успешно сохранена."));
}

void NameListDialog::deleteName()
{
    const int row = rowToTouch(m_config.serviceDelete);
    if (row < 0)
        return;
    // Two keys are at work: other tables refer to the record by this identifier, while the row
    // itself is deleted by its auto number.
    const QString kind = currentKey();
    DataBase &db = App::db();
    // Use is checked before the question, so nobody confirms a deletion that is then refused.
    if (db.exists(m_config.usedBy, {kind})) {
        Msg::error(m_config.inUse);
        return;
    }
    // With warnings switched off the row is deleted without asking.
    if (Settings::current().warn && !Msg::confirm(tr("Вы действительно хотите удалить выбранную запись?")))
        return;
    const qint64 key = db[m_config.dataset].key(row);
    db.exec(QStringLiteral("Delete From %1 Where(%2 = ?)").arg(m_config.table, m_config.rowKey), {key});
    reopenAt(key);
    fitRows();
    if (Settings::current().info)
        Msg::info(tr("Запись успешно удалена."));
}

void NameListDialog::done(int r)
{
    if (editing()) {
        // The editor is closed without a commit, so its text never reaches the model, and before
        // cancel() takes away the row it stands on. After a completed save editing() is false and
        // this is skipped.
        if (QWidget *ed = m_delegate->editor())
            emit m_delegate->closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
        m_model->cancel();
        setEditing(false);
    }
    QDialog::done(r);
}
