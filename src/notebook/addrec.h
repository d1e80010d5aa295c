#pragma once
#include "ui/recordeditor.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The record editor: adds a notebook record or changes the current one. Whenever it
// closes it tidies Recs (empty texts, overdue rule) and returns the grid to the
// remembered row.
class AddRec : public RecordEditor
{
    Q_OBJECT
public:
    enum Mode { Add = 1, Edit = 2, AddForDate = 3 };
    static constexpr int kTextLimit = 255;

    explicit AddRec(QWidget *parent = nullptr);

    void presetDate(const QDate &d); // mode 3: the day the caller chose
    void setRememberedRow(qint64 idRec) { m_remembered = idRec; }
    qint64 rememberedRow() const { return m_remembered; }

    bool apply() override;

    QComboBox *groupList() const { return m_group; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *timeBox() const { return m_time; }
    QPlainTextEdit *textBox() const { return m_text; }
    QCheckBox *execBox() const { return m_exec; }
    QCheckBox *topBox() const { return m_top; }

private:
    void prepare() override;
    void fillGroups(const QString &key);
    void tidyUp() override;

    QString m_targetGroup; // its group when the list shows none

    QComboBox *m_group;
    DateBox *m_date;
    QLineEdit *m_time;
    QPlainTextEdit *m_text;
    QCheckBox *m_exec;
    QCheckBox *m_top;
};
