/*
 * Asks for a start-up password in a small modal form whose title and text depend on which password
 * is wanted. Callers use ask(), which runs the dialog and hands back what was typed; the password
 * itself is not checked here.
 */
#include "passwords/backuppass.h"

#include "ui/dialogkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

BackupPass::BackupPass(Of of, QWidget *parent) : QDialog(parent)
{
    setObjectName("BackupPass");
    const bool backup = of == Of::Backup;
    setWindowTitle(of == Of::Current ? tr("Отмена защиты паролем")
                       : backup      ? tr("Пароль резервной копии")
                                     : tr("Пароль хранилища"));
    auto *label = new QLabel(
        of == Of::Current ? tr("Пароли хранилища будут расшифрованы.\nВведите текущий пароль запуска программы")
            : backup      ? tr("Пароли хранилища в резервной копии зашифрованы другим паролем запуска программы.\n"
                                    "Введите пароль, действовавший при создании копии")
                          : tr("Пароли хранилища зашифрованы другим паролем запуска программы.\n"
                                    "Введите пароль, под которым они были зашифрованы"),
        this);
    label->setWordWrap(true);
    // passwordForm() is given m_entry to fill in and returns the button that accepts the dialog.
    connect(DialogKit::passwordForm(this, label, m_entry, 360), &QPushButton::clicked, this, &QDialog::accept);
}

bool BackupPass::ask(QWidget *parent, QString &answer, Of of)
{
    BackupPass dlg(of, parent);
    const bool given = dlg.exec() == QDialog::Accepted;
    // On cancel the caller's string keeps its former value, so the return value has to be looked
    // at first.
    if (given)
        answer = dlg.entry()->text();
    // Emptied on both outcomes, and only after the text has been copied out.
    dlg.entry()->clear();
    return given;
}
