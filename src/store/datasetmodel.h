#pragma once
#include "store/dataset.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

// A grid's view of a dataset: a list of columns, each a field with a header and width.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Kind { Text, Date, Time, Integer };
    struct Column {
        QString field;
        QString header;
        int width = 80;
        Kind kind = Kind::Text;
    };
    // Extra roles per cell (colours, fonts); return an invalid QVariant to keep the default.
    using RoleHook = std::function<QVariant(int row, int column, int role)>;

    DatasetModel(Dataset *ds, const QList<Column> &columns, QObject *parent = nullptr);
    Dataset *dataset() const { return m_ds; }
    const QList<Column> &columns() const { return m_columns; }
    int columnOf(const QString &field) const;
    // The dataset field shown in a column (Dataset::value(row, position)); -1 for none.
    int fieldIndex(int column) const;
    void setRoleHook(RoleHook hook) { m_hook = std::move(hook); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // Repaints every cell (after a settings change of colours).
    void refreshAll();

private:
    // One role of a cell; v holds the cell's value once read (read tells).
    QVariant cell(const QModelIndex &index, int role, QVariant &v, bool &read) const;

    Dataset *m_ds;
    QList<Column> m_columns;
    RoleHook m_hook;
    // Field positions of the columns, resolved when the dataset's rows are reset.
    mutable QVector<int> m_fields;
    mutable QHash<QString, QString> m_dates; // stored date -> shown date
};
