#pragma once
#include "passwords/secretlineedit.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SecretClipboard;

class StrengthMeter;

// The vault entry editor: adds an entry or changes the current one, with the password
// generator.
class AddPass : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Add = 1, Edit = 2 };
    explicit AddPass(QWidget *parent = nullptr);

    // Set by the page before exec().
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }

    int exec() override;
    void reject() override;
    // Where the password box's copies go (marked as secret, taken back after 30 s).
    void setClipboard(SecretClipboard *clipboard) { m_clipboard = clipboard; }
    // "Применить"; false when the form was refused.
    bool apply();
    // "Генерировать"; false when the length is not a whole number.
    bool generate();

    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *loginBox() const { return m_login; }
    QLineEdit *passBox() const { return m_pass; }
    QCheckBox *smallBox() const { return m_small; }
    QCheckBox *capitalBox() const { return m_capital; }
    QCheckBox *digitBox() const { return m_digit; }
    QComboBox *lengthBox() const { return m_length; }
    QPushButton *generateButton() const { return m_generate; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *lockedNote() const { return m_lockedNote; }
    StrengthMeter *strengthMeter() const { return m_strength; }

private:
    void prepare();
    // The vault locked while the editor is open: nothing typed is dropped without asking.
    void vaultLocked(bool locked);
    bool edited() const;

    int m_mode = Add;
    qint64 m_target = -1; // the edited entry
    QString m_note;       // what a successful apply says

    QLineEdit *m_name;
    QLineEdit *m_login;
    SecretLineEdit *m_pass;
    QLabel *m_lockedNote;
    StrengthMeter *m_strength;
    SecretClipboard *m_clipboard = nullptr;
    QCheckBox *m_small;
    QCheckBox *m_capital;
    QCheckBox *m_digit;
    QComboBox *m_length;
    QPushButton *m_generate;
    QPushButton *m_apply;
    QPushButton *m_cancel;
};
