#pragma once
#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The contact editor: adds a contact to the page's current entry or changes the current
// contact. Whenever it closes it removes contacts left without a value.
class AddCont : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Add = 1, Edit = 2 };
    static constexpr int kValueLimit = 150;

    explicit AddCont(QWidget *parent = nullptr);

    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    void setRememberedContact(qint64 idCont) { m_remembered = idCont; }
    qint64 rememberedContact() const { return m_remembered; }

    int exec() override;
    void done(int r) override;
    bool apply();

    QComboBox *kindList() const { return m_kind; }
    QPlainTextEdit *valueBox() const { return m_value; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void prepare();
    void tidyUp();

    int m_mode = Add;
    qint64 m_remembered = -1;
    qint64 m_target = -1;
    QString m_owner; // IDKey of the entry the contact belongs to
    bool m_tidying = false;
    QComboBox *m_kind;
    QPlainTextEdit *m_value;
    QPushButton *m_apply, *m_cancel;
};
