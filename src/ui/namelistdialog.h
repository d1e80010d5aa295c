#pragma once
#include <QCoreApplication>
#include <QDialog>
#include <QStringList>

class NameListModel;
class NameListDelegate;
class QPushButton;
class QTableView;

// An editor of a list of names keyed by record identifiers (NameType, IDVlad): the notebook's
// record groups, the address groups, the contact kinds. Adds, renames and deletes; a name
// being added or renamed reaches the table on saving only. Protected rows are refused.
class NameListDialog : public QDialog
{
    Q_OBJECT
public:
    struct Config {
        QString objectName, title, header;
        QString gridName;
        QString dataset; // the dataset shown, e.g. "ABookType"
        QString table;   // the table written, e.g. "TelType"
        QString rowKey;  // its auto number, e.g. "IDTelType"
        int nameLimit = 30;
        QString serviceKey;                   // a row that is never renamed or deleted ("" for none)
        QString serviceRename, serviceDelete; // its refusals
        QString usedBy;                       // statement finding a row that uses the key
        QString inUse;                        // the refusal for a key in use
        QString emptyName;                    // the refusal of an empty name; "" keeps the old name (adds nothing)
        QString emptyView;                    // the refusal to change or delete with no row; "" does nothing
        // Captions and tooltips of Add, Delete, Change, Save, Close.
        QStringList captions{QCoreApplication::translate("NameListDialog", "Добавить"),
                             QCoreApplication::translate("NameListDialog", "Удалить  "),
                             QCoreApplication::translate("NameListDialog", "Изменить"),
                             QCoreApplication::translate("NameListDialog", "Сохранить"),
                             QCoreApplication::translate("NameListDialog", "Закрыть")};
        QStringList tips{QCoreApplication::translate("NameListDialog", "Добавить группу"),
                         QCoreApplication::translate("NameListDialog", "Удалить группу"),
                         QCoreApplication::translate("NameListDialog", "Редактировать наименование группы"),
                         QCoreApplication::translate("NameListDialog", "Сохранить изменения")};
    };
    // A list of groups: its group "001" gathers the records of no group and is never renamed
    // or deleted, and a group that holds records (found by `usedBy`) is not deleted either.
    static Config groups(const QString &usedBy);

    NameListDialog(const Config &config, QWidget *parent = nullptr);

    int exec() override;
    // Closing by any way but "Сохранить" drops a name being added or renamed.
    void done(int r) override;

    void addName();
    void changeName();
    void saveName();
    void deleteName();
    bool editing() const;

    QTableView *grid() const { return m_grid; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *changeButton() const { return m_change; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void setEditing(bool on);
    void fitRows();
    void reopenAt(qint64 key);
    int currentRow() const;
    // The current row to rename or delete; -1 once the refusal is said: no row, or the
    // service row (refused with `serviceRefusal`).
    int rowToTouch(const QString &serviceRefusal) const;
    QString currentKey() const;

    Config m_config;
    NameListModel *m_model;
    NameListDelegate *m_delegate;
    QTableView *m_grid;
    QPushButton *m_add, *m_delete, *m_change, *m_save, *m_close;
};
