#pragma once
#include <QDialog>

class DateBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The record editor: adds a notebook record or changes the current one. Whenever it
// closes it tidies Recs (empty texts, overdue rule) and returns the grid to the
// remembered row.
class AddRec : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Add = 1, Edit = 2, AddForDate = 3 };
    static constexpr int kTextLimit = 255;

    explicit AddRec(QWidget *parent = nullptr);

    // Set by the caller before exec().
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    void presetDate(const QDate &d); // mode 3: the day the caller chose
    void setRememberedRow(qint64 idRec) { m_remembered = idRec; }
    qint64 rememberedRow() const { return m_remembered; }

    int exec() override;
    void done(int r) override;
    // "Применить"; false when the form was refused.
    bool apply();

    QComboBox *groupList() const { return m_group; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *timeBox() const { return m_time; }
    QPlainTextEdit *textBox() const { return m_text; }
    QCheckBox *execBox() const { return m_exec; }
    QCheckBox *topBox() const { return m_top; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void prepare();
    void fillGroups(const QString &key);
    void tidyUp();

    int m_mode = Add;
    qint64 m_remembered = -1;
    qint64 m_target = -1;  // the row an apply writes to: the edited row, or the row just added
    QString m_targetGroup; // its group when the list shows none
    bool m_tidying = false;

    QComboBox *m_group;
    DateBox *m_date;
    QLineEdit *m_time;
    QPlainTextEdit *m_text;
    QCheckBox *m_exec;
    QCheckBox *m_top;
    QPushButton *m_apply;
    QPushButton *m_cancel;
};
