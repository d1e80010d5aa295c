#pragma once
#include <QDialog>

class QLineEdit;

// "Пароль резервной копии": asked when a restored backup's vault is sealed under another
// start-up password than this run's.
class BackupPass : public QDialog
{
    Q_OBJECT
public:
    explicit BackupPass(QWidget *parent = nullptr);
    QLineEdit *entry() const { return m_entry; }
    // Modal; false when closed without "Применить". The box is emptied afterwards.
    static bool ask(QWidget *parent, QString &answer);

private:
    QLineEdit *m_entry;
};
