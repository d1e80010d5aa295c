#pragma once
#include "ui/recordeditor.h"

class QComboBox;
class QPlainTextEdit;

// The contact editor: adds a contact to the page's current entry or changes the current
// contact. Whenever it closes it removes contacts left without a value.
class AddCont : public RecordEditor
{
    Q_OBJECT
public:
    static constexpr int kValueLimit = 150;

    explicit AddCont(QWidget *parent = nullptr);

    void setRememberedContact(qint64 idCont) { m_remembered = idCont; }
    qint64 rememberedContact() const { return m_remembered; }

    bool apply() override;

    QComboBox *kindList() const { return m_kind; }
    QPlainTextEdit *valueBox() const { return m_value; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void prepare() override;
    void closePopups() override;
    void tidyUp() override;

    QString m_owner; // IDKey of the entry the contact belongs to
    QComboBox *m_kind;
    QPlainTextEdit *m_value;
};
