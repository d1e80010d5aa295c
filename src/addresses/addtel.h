#pragma once
#include "ui/recordeditor.h"

class DateBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// The entry editor: adds an address entry or changes the current one (group, sex, date,
// name, description). Whenever it closes it removes entries left without a name, with
// their contacts, and returns the page to the remembered entry.
class AddTel : public RecordEditor
{
    Q_OBJECT
public:
    static constexpr int kTextLimit = 250;

    explicit AddTel(QWidget *parent = nullptr);

    void setRememberedRow(qint64 idRec) { m_remembered = idRec; }
    qint64 rememberedRow() const { return m_remembered; }

    bool apply() override;

    QComboBox *groupList() const { return m_group; }
    QComboBox *sexList() const { return m_sex; }
    DateBox *dateBox() const { return m_date; }
    QLineEdit *nameBox() const { return m_name; }
    QPlainTextEdit *remBox() const { return m_rem; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void prepare() override;
    void fillGroups(const QString &key);
    void closePopups() override;
    void tidyUp() override;

    QString m_targetGroup;

    QComboBox *m_group;
    QComboBox *m_sex;
    DateBox *m_date;
    QLineEdit *m_name;
    QPlainTextEdit *m_rem;
};
