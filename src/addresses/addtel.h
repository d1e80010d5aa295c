#pragma once
#include <QDialog>

class DateBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The entry editor: adds an address entry or changes the current one (group, sex, date,
// name, description). Whenever it closes it removes entries left without a name, with
// their contacts, and returns the page to the remembered entry.
class AddTel : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Add = 1, Edit = 2 };
    static constexpr int kTextLimit = 250;

    explicit AddTel(QWidget *parent = nullptr);

    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    void setRememberedRow(qint64 idRec) { m_remembered = idRec; }
    qint64 rememberedRow() const { return m_remembered; }

    int exec() override;
    void done(int r) override;
    bool apply();

    QComboBox *groupList() const { return m_group; }
    QComboBox *sexList() const { return m_sex; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *nameBox() const { return m_name; }
    QPlainTextEdit *remBox() const { return m_rem; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void prepare();
    void fillGroups(const QString &key);
    void tidyUp();

    int m_mode = Add;
    qint64 m_remembered = -1;
    qint64 m_target = -1; // the row an apply writes to: the edited row, or the row just added
    QString m_targetGroup;
    bool m_tidying = false;

    QComboBox *m_group;
    QComboBox *m_sex;
    DateBox *m_date;
    QLineEdit *m_name;
    QPlainTextEdit *m_rem;
    QPushButton *m_apply;
    QPushButton *m_cancel;
};
