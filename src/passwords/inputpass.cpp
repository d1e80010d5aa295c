#include "passwords/inputpass.h"

#include "passwords/protection.h"
#include "platform/messagebox.h"
#include "ui/appcontext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

InputPass::InputPass(const Protection &protection, QWidget *parent) : QDialog(parent), m_protection(protection)
{
    setObjectName("InputPass");
    setWindowTitle(tr("Ввод пароля"));
    auto *lay = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Введите пароль"), this);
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
    connect(apply, &QPushButton::clicked, this, &InputPass::apply);
    setFont(App::userFont());
    setFixedWidth(280);
}

void InputPass::apply()
{
    if (m_protection.matches(m_entry->text())) {
        accept();
        return;
    }
    // Shown whatever the info setting says; the typed text stays for another try.
    Msg::error(tr("Неверный пароль! Попробуйте ввести правильно."));
}
