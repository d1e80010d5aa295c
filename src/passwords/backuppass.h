#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

// The question for the password a vault was sealed under, when it is not this run's: a
// restored backup's ("Пароль резервной копии"), or a vault copied in by hand
// ("Пароль хранилища").
class BackupPass : public QDialog
{
    Q_OBJECT
public:
    // Current: the start-up password itself, before protection is switched off.
    enum class Of { Backup, Vault, Current };
    explicit BackupPass(Of of = Of::Backup, QWidget *parent = nullptr);
    QLineEdit *entry() const { return m_entry; }
    // Modal; false when closed without "Применить". The box is emptied afterwards.
    static bool ask(QWidget *parent, QString &answer, Of of = Of::Backup);

private:
    QLineEdit *m_entry;
};
