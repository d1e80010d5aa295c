#include "passwords/backuppass.h"

#include "ui/appcontext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BackupPass::BackupPass(Of of, QWidget *parent) : QDialog(parent)
{
    setObjectName("BackupPass");
    const bool backup = of == Of::Backup;
    setWindowTitle(of == Of::Current ? tr("Отмена защиты паролем")
                       : backup      ? tr("Пароль резервной копии")
                                     : tr("Пароль хранилища"));
    auto *lay = new QVBoxLayout(this);
    auto *label = new QLabel(
        of == Of::Current ? tr("Пароли хранилища будут расшифрованы.\nВведите текущий пароль запуска программы")
            : backup      ? tr("Пароли хранилища в резервной копии зашифрованы другим паролем запуска программы.\n"
                                    "Введите пароль, действовавший при создании копии")
                          : tr("Пароли хранилища зашифрованы другим паролем запуска программы.\n"
                                    "Введите пароль, под которым они были зашифрованы"),
        this);
    label->setWordWrap(true);
    m_entry = new QLineEdit(this);
    m_entry->setObjectName("password");
    m_entry->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_entry);
    auto *apply = new QPushButton(tr("Применить"), this);
    apply->setObjectName("apply");
    apply->setDefault(true);
    lay->addWidget(label);
    lay->addWidget(m_entry);
    lay->addWidget(apply, 0, Qt::AlignRight);
    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    setFont(App::userFont());
    setFixedWidth(360);
}

bool BackupPass::ask(QWidget *parent, QString &answer, Of of)
{
    BackupPass dlg(of, parent);
    const bool given = dlg.exec() == QDialog::Accepted;
    if (given)
        answer = dlg.entry()->text();
    dlg.entry()->clear();
    return given;
}
