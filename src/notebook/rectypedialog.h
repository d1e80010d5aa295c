#pragma once
#include <QDialog>

class QPushButton;
class QTableView;
class RecTypeModel;
class NameDelegate;

// The record groups editor "RecType": adds, renames and deletes the groups of notebook
// records. The service group "001" and groups that still hold records are protected.
class RecTypeDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kNameLimit = 30;

    explicit RecTypeDialog(QWidget *parent = nullptr);

    int exec() override;
    // Closing by any way but "Со&хранить" drops a group being added or renamed.
    void done(int r) override;

    void addGroup();
    void changeGroup();
    void saveGroup();
    void deleteGroup();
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
    QString currentKey() const;

    RecTypeModel *m_model;
    NameDelegate *m_delegate;
    QTableView *m_grid;
    QPushButton *m_add, *m_delete, *m_change, *m_save, *m_close;
};
