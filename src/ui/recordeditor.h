#pragma once
#include <QDialog>

class QHBoxLayout;
class QPushButton;

// An editor that adds a record or changes the current one: each opening makes the form ready
// for its mode, and whenever it closes it tidies what it left behind, once.
class RecordEditor : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Add = 1, Edit = 2 };

    // Set by the caller before exec().
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }

    int exec() override;
    // Opened in a mode from the row `from` (the row edited, or the one to come back to).
    int run(int mode, qint64 from)
    {
        m_remembered = from;
        m_mode = mode;
        return exec();
    }
    void done(int r) override;
    // "Применить"; false when the form was refused.
    virtual bool apply() = 0;

    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    explicit RecordEditor(QWidget *parent = nullptr);
    // "Применить" and "Отменить" under the fields; made after them, so Tab reaches them last.
    QHBoxLayout *buttonRow();
    // The form filled for the mode at each opening, the window's title already set.
    virtual void prepare() = 0;
    // The popups shut before the dialog closes.
    virtual void closePopups() { }
    // Run once the dialog has closed, however it closed.
    virtual void tidyUp() = 0;

    int m_mode = Add;
    qint64 m_remembered = -1;
    qint64 m_target = -1; // the row an apply writes to: the edited row, or the row just added

private:
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_tidying = false;
};
