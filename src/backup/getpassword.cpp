#include "backup/getpassword.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GetPassword::GetPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName("GetPassword");
    setWindowTitle(tr("Ввод пароля"));
    auto *lay = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Данная резервная копия защишена паролем, введите пароль:"), this);
    m_box = new QLineEdit(this);
    m_box->setObjectName("password");
    m_box->setEchoMode(QLineEdit::Password);
    label->setBuddy(m_box);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    lay->addWidget(label);
    lay->addWidget(m_box);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    lay->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setModal(true);
}

bool GetPassword::ask(QString &password)
{
    m_box->selectAll();
    m_box->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    password = m_box->text();
    return true;
}
