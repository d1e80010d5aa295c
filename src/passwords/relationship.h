#pragma once
#include <QDialog>

class DatasetModel;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTableView;

// The link of the current vault entry: to an internet link, to a program or document, or
// none. The entry keeps a copy of the item's name and path, not a reference to it.
class Relationship : public QDialog
{
    Q_OBJECT
public:
    enum Choice { Web, Program, Remove };
    struct Pick {
        QString kind; // "web" or "prog"; empty before the first pick of the run
        QString path;
    };
    explicit Relationship(QWidget *parent = nullptr);

    int exec() override;
    void done(int r) override;
    // "Применить"; false when the form was refused.
    bool apply();
    void choose(Choice c);
    Choice choice() const;
    // "..." beside a name box: the pick list over every internet link or every program.
    void showPickList(Choice c);
    // A double click in the shown pick list takes this row of it.
    void pick(int row);
    Pick lastPick() const { return m_lastPick; }

    QRadioButton *radio(Choice c) const { return m_radio[c]; }
    QLineEdit *webName() const { return m_webName; }
    QLineEdit *progName() const { return m_progName; }
    QPushButton *pickButton(Choice c) const { return c == Web ? m_webPick : m_progPick; }
    QWidget *pickPanel(Choice c) const;
    QTableView *pickGrid(Choice c) const { return c == Web ? m_webGrid : m_progGrid; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void prepare();
    void hidePickLists();
    // The path the chosen kind of link points to; empty when there is nothing to point to.
    QString targetOf(const QString &kind) const;
    QTableView *makePickGrid(const QString &dataset, QWidget *parent);

    Pick m_lastPick; // kept for the whole run
    bool m_pickedNow = false;
    qint64 m_target = -1;
    QString m_entryType, m_entryPath;
    int m_shownList = -1;

    QStackedLayout *m_stack;
    QRadioButton *m_radio[3];
    QLineEdit *m_webName;
    QLineEdit *m_progName;
    QPushButton *m_webPick;
    QPushButton *m_progPick;
    QPushButton *m_apply;
    QPushButton *m_cancel;
    QGroupBox *m_webPanel;
    QGroupBox *m_progPanel;
    QTableView *m_webGrid;
    QTableView *m_progGrid;
};
