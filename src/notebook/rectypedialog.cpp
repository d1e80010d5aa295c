#include "notebook/rectypedialog.h"
#include "ui/appcontext.h"
#include "store/database.h"
#include "platform/messagebox.h"
#include "store/recordid.h"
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

// The groups of RecType, plus the edit buffer of the one row being added or renamed.
// Nothing reaches the table before "Со&хранить".
class RecTypeModel : public QAbstractTableModel
{
public:
    RecTypeModel(Dataset *ds, QObject *parent) : QAbstractTableModel(parent), m_ds(ds)
    {
        connect(ds, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
        connect(ds, &Dataset::reset, this, [this] {
            m_adding = false;
            m_editRow = -1;
            endResetModel();
        });
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_ds->rowCount() + (m_adding ? 1 : 0); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &idx, int role) const override
    {
        if (!idx.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        if (idx.column() == 0)
            return role == Qt::DisplayRole && idx.row() == m_editRow ? QStringLiteral("✎") : QVariant();
        if (idx.row() == m_editRow)
            return m_name;
        return m_ds->value(idx.row(), "NameType");
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 1 ? QStringLiteral("Название группы") : QString();
        return QAbstractTableModel::headerData(section, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex &idx) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(idx);
        if (idx.isValid() && idx.column() == 1 && idx.row() == m_editRow)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &idx, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || idx.column() != 1 || idx.row() != m_editRow)
            return false;
        m_name = value.toString().left(RecTypeDialog::kNameLimit);
        emit dataChanged(idx, idx);
        return true;
    }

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
    void startChange(int row)
    {
        m_editRow = row;
        m_name = m_ds->value(row, "NameType").toString();
        emit dataChanged(index(row, 0), index(row, 1));
    }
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
    bool m_adding = false;
    int m_editRow = -1;
    QString m_newKey;
    QString m_name;
};

// The name cell's editor takes at most 30 characters.
class NameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &o, const QModelIndex &idx) const override
    {
        auto *e = new QLineEdit(parent);
        e->setObjectName("nameEditor");
        e->setMaxLength(RecTypeDialog::kNameLimit);
        e->setFrame(false);
        m_editor = e;
        Q_UNUSED(o);
        Q_UNUSED(idx);
        return e;
    }
    void destroyEditor(QWidget *editor, const QModelIndex &idx) const override
    {
        if (editor == m_editor)
            m_editor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, idx);
    }
    QWidget *editor() const { return m_editor; }

private:
    mutable QPointer<QWidget> m_editor;
};

RecTypeDialog::RecTypeDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("RecType");
    setWindowTitle("Редактирование групп записей");
    setFixedSize(379, 277);

    m_model = new RecTypeModel(&App::db()["RecType"], this);
    m_delegate = new NameDelegate(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName("groupsGrid");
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

    m_add = new QPushButton("Добавить", this);
    m_add->setObjectName("addButton");
    m_delete = new QPushButton("У&далить  ", this);
    m_delete->setObjectName("deleteButton");
    m_change = new QPushButton("И&зменить", this);
    m_change->setObjectName("changeButton");
    m_save = new QPushButton("Со&хранить", this);
    m_save->setObjectName("saveButton");
    m_close = new QPushButton("З&акрыть", this);
    m_close->setObjectName("closeButton");

    auto *lay = new QHBoxLayout(this);
    lay->addWidget(m_grid, 1);
    auto *col = new QVBoxLayout;
    for (QPushButton *b : {m_add, m_delete, m_change, m_save, m_close}) {
        b->setAutoDefault(false);
        col->addWidget(b);
    }
    col->addStretch(1);
    lay->addLayout(col);

    connect(m_add, &QPushButton::clicked, this, &RecTypeDialog::addGroup);
    connect(m_delete, &QPushButton::clicked, this, &RecTypeDialog::deleteGroup);
    connect(m_change, &QPushButton::clicked, this, &RecTypeDialog::changeGroup);
    connect(m_save, &QPushButton::clicked, this, &RecTypeDialog::saveGroup);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    setEditing(false);
}

int RecTypeDialog::exec()
{
    Dataset &types = App::db()["RecType"];
    if (!types.isOpen())
        types.open();
    m_grid->setFont(App::userFont());
    setEditing(false);
    fitRows();
    if (!m_grid->currentIndex().isValid() && m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 1));
    m_grid->setFocus();
    return QDialog::exec();
}

void RecTypeDialog::showEvent(QShowEvent *e)
{
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

bool RecTypeDialog::editing() const { return m_save->isEnabled(); }

void RecTypeDialog::setEditing(bool on)
{
    m_add->setEnabled(!on);
    m_delete->setEnabled(!on);
    m_change->setEnabled(!on);
    m_close->setEnabled(!on);
    m_save->setEnabled(on);
}

void RecTypeDialog::fitRows() { m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_grid->font()).height() + 4); }

QString RecTypeDialog::currentKey() const
{
    const int row = m_grid->currentIndex().row();
    return row >= 0 ? App::db()["RecType"].value(row, "IDVlad").toString() : QString();
}

void RecTypeDialog::reopenAt(qint64 key)
{
    Dataset &types = App::db()["RecType"];
    types.reopenAt(key);
    if (types.current() >= 0)
        m_grid->setCurrentIndex(m_model->index(types.current(), 1));
}

void RecTypeDialog::addGroup()
{
    m_grid->setFocus();
    setEditing(true);
    m_model->startAdd(RecordId::make());
    const QModelIndex idx = m_model->index(m_model->editRow(), 1);
    m_grid->setCurrentIndex(idx);
    m_grid->edit(idx);
}

void RecTypeDialog::changeGroup()
{
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    if (currentKey() == "001") {
        Msg::error("Это название нельзя редактировать, так как это служебная группа, объединяющая записи не "
                   "входящие ни в одну группу.");
        return;
    }
    setEditing(true);
    m_model->startChange(row);
    m_grid->setFocus();
    const QModelIndex idx = m_model->index(row, 1);
    m_grid->setCurrentIndex(idx);
    m_grid->edit(idx);
}

void RecTypeDialog::saveGroup()
{
    if (!editing())
        return;
    // Leaving the cell stores what was typed.
    if (QWidget *ed = m_delegate->editor()) {
        emit m_delegate->commitData(ed);
        emit m_delegate->closeEditor(ed, QAbstractItemDelegate::NoHint);
    }
    // A group without a name would show blank in every group list.
    if (m_model->name().trimmed().isEmpty()) {
        Msg::error("Введите название группы!");
        const QModelIndex idx = m_model->index(m_model->editRow(), 1);
        m_grid->setFocus();
        m_grid->setCurrentIndex(idx);
        m_grid->edit(idx);
        return;
    }
    DataBase &db = App::db();
    Dataset &types = db["RecType"];
    qint64 key = -1;
    if (m_model->adding()) {
        QSqlQuery q = db.exec("Insert Into RecType (IDVlad, NameType) Values (?, ?)", {m_model->newKey(), m_model->name()});
        key = q.lastInsertId().toLongLong();
    } else if (m_model->editRow() >= 0) {
        key = types.key(m_model->editRow());
        db.exec("Update RecType Set NameType = ? Where(IDTelType = ?)", {m_model->name(), key});
    }
    setEditing(false);
    reopenAt(key);
    fitRows();
    if (Settings::current().info)
        Msg::info("Запись успешно сохранена.");
}

void RecTypeDialog::deleteGroup()
{
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    const QString group = currentKey();
    if (group == "001") {
        Msg::error("Это название нельзя удалять, так как это служебная группа, объединяющая все записи не "
                   "входящие ни в одну группу.");
        return;
    }
    DataBase &db = App::db();
    if (db.exists("Select * From Recs\nWhere(IDVlad = ?)", {group})) {
        Msg::error("Невозможно удалить указанную группу, так как она содержит связанные с нею записи . "
                   "Необходимо сначала удалить эти записи или переместить их в другую группу.");
        return;
    }
    if (Settings::current().warn && !Msg::confirm("Вы действительно хотите удалить выбранную запись?"))
        return;
    const qint64 key = db["RecType"].key(row);
    db.exec("Delete From RecType Where(IDTelType = ?)", {key});
    reopenAt(key);
    fitRows();
    if (Settings::current().info)
        Msg::info("Запись успешно удалена.");
}

void RecTypeDialog::done(int r)
{
    if (editing()) {
        if (QWidget *ed = m_delegate->editor())
            emit m_delegate->closeEditor(ed, QAbstractItemDelegate::RevertModelCache);
        m_model->cancel();
        setEditing(false);
    }
    QDialog::done(r);
}
