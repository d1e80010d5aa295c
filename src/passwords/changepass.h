#pragma once
#include <QDialog>

class Protection;
class QLineEdit;

// "Смена пароля": replaces the start-up password's verifier after the old one is given.
class ChangePass : public QDialog
{
    Q_OBJECT
public:
    ChangePass(Protection &protection, QWidget *parent = nullptr);
    QLineEdit *oldEntry() const { return m_old; }
    QLineEdit *newEntry() const { return m_new; }
    QLineEdit *confirmEntry() const { return m_confirm; }
    void apply(); // "Применить"

protected:
    void showEvent(QShowEvent *e) override;

private:
    Protection &m_protection;
    QLineEdit *m_old;
    QLineEdit *m_new;
    QLineEdit *m_confirm;
};
