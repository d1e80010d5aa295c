#pragma once
#include <QDialog>

class KindModel;
class KindNameDelegate;
class QPushButton;
class QTableView;

// An editor of a list of names keyed by record identifiers: the address groups (TelType)
// and the contact kinds (ContType). Adds, renames and deletes; a name being added or
// renamed reaches the table on "Сохранить" only. Protected rows are refused.
class KindDialog : public QDialog
{
    Q_OBJECT
public:
    struct Config {
        QString objectName, title, header;
        QString dataset;   // "ABookType" or "ContType"
        QString table;     // "TelType" or "ContType"
        QString rowKey;    // auto number: "IDTelType" or "IDContType"
        int nameLimit = 30;
        QString serviceKey;                     // a row that is never renamed or deleted ("" for none)
        QString serviceRename, serviceDelete;   // its refusals
        QString usedBy;                         // statement finding a row that uses the key
        QString inUse;                          // the refusal for a key in use
    };
    static Config addressGroups();
    static Config contactKinds();

    KindDialog(const Config &config, QWidget *parent = nullptr);

    int exec() override;
    // Closing by any way but "Сохранить" drops a name being added or renamed.
    void done(int r) override;

    void addKind();
    void changeKind();
    void saveKind();
    void deleteKind();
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
    QString currentKey() const;

    Config m_config;
    KindModel *m_model;
    KindNameDelegate *m_delegate;
    QTableView *m_grid;
    QPushButton *m_add, *m_delete, *m_change, *m_save, *m_close;
};
