/*
 * Builds the modal password prompt once and lets ask() show it repeatedly, handing back the typed
 * text only when it is accepted.
 */
#include "backup/getpassword.h"

#include "ui/dialogkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

GetPassword::GetPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName("GetPassword");
    setWindowTitle(tr("Ввод пароля"));
    auto *label = new QLabel(tr("Данная резервная копия защишена паролем, введите пароль:"), this);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName("ok");
    DialogKit::maskedEntry(this, label, m_box, ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setModal(true);
}

bool GetPassword::ask(QString &password)
{
    // The text of the previous call is still in the box; selecting it lets the next typing replace
    // it.
    m_box->selectAll();
    m_box->setFocus();
    if (exec() != QDialog::Accepted)
        return false;
    password = m_box->text();
    return true;
}
