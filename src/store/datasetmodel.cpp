#include "store/datasetmodel.h"

#include "store/dates.h"
#include "store/names.h"

DatasetModel::DatasetModel(Dataset *ds, const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_ds(ds), m_columns(columns)
{
    connect(ds, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
    connect(ds, &Dataset::reset, this, [this] {
        m_fields.clear();
        endResetModel();
    });
}

int DatasetModel::fieldIndex(int column) const
{
    if (m_fields.size() != m_columns.size()) {
        m_fields.clear();
        bool resolved = true;
        for (const Column &c : m_columns) {
            const int f = c.field.isEmpty() ? -1 : m_ds->fieldIndex(c.field);
            resolved = resolved && (c.field.isEmpty() || f >= 0);
            m_fields << f;
        }
        if (!resolved) { // the dataset has not read its fields yet: ask again next time
            const int f = m_fields.value(column, -1);
            m_fields.clear();
            return f;
        }
    }
    return m_fields.value(column, -1);
}

int DatasetModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_ds->rowCount();
}
int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    QVariant v;
    bool read = false;
    return cell(index, role, v, read);
}

void DatasetModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    // A painted cell asks for most roles at once: its value is read once for all of them.
    QVariant v;
    bool read = false;
    for (QModelRoleData &d : roleDataSpan)
        d.setData(index.isValid() ? cell(index, d.role(), v, read) : QVariant());
}

QVariant DatasetModel::cell(const QModelIndex &index, int role, QVariant &v, bool &read) const
{
    if (m_hook) {
        const QVariant h = m_hook(index.row(), index.column(), role);
        if (h.isValid())
            return h;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    const Column &c = m_columns[index.column()];
    const int f = fieldIndex(index.column());
    if (f < 0)
        return {};
    if (!read) {
        v = m_ds->value(index.row(), f);
        read = true;
    }
    switch (c.kind) {
    case Kind::Date: {
        // A view shows a few thousand days at most: each is turned round once.
        const QString stored = v.toString();
        auto it = m_dates.constFind(stored);
        if (it == m_dates.constEnd()) {
            if (m_dates.size() >= 20000)
                m_dates.clear();
            it = m_dates.insert(stored, Dates::displayDate(stored));
        }
        return *it;
    }
    case Kind::Time: return v.toString().left(8);
    case Kind::Text: {
        // A cell shows one line: laying out a 2,000-letter note to elide it would cost more
        // than the whole rest of the grid. The tip and the editors keep the full text.
        constexpr int kShown = 300;
        if (role != Qt::EditRole && v.typeId() == QMetaType::QString) {
            const QString t = v.toString();
            if (role == Qt::DisplayRole && t.size() > kShown)
                return QString(t.left(kShown) + QChar(0x2026));
            // Stored names the rules look up are shown in the interface language.
            return Names::shownValue(t);
        }
        return v;
    }
    default: return v;
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].header;
    return QAbstractTableModel::headerData(section, o, role);
}

void DatasetModel::refreshAll()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
