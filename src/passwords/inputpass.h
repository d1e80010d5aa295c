#pragma once
#include <QDialog>

class Protection;
class QLineEdit;

// "Ввод пароля": asked at the first show while a start-up password is stored. It is
// accepted only with a matching entry; closing it any other way ends the program.
class InputPass : public QDialog
{
    Q_OBJECT
public:
    InputPass(const Protection &protection, QWidget *parent = nullptr);
    QLineEdit *entry() const { return m_entry; }
    void apply(); // "Применить"

private:
    const Protection &m_protection;
    QLineEdit *m_entry;
};
