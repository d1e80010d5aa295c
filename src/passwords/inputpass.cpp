/*
 * Asks for the start-up password and checks it against the Protection object it was given, which
 * must outlive the dialog. passwordForm() fills in m_entry and returns the button that runs
 * apply(), so apply() can use the field.
 */
#include "passwords/inputpass.h"

#include "passwords/protection.h"
#include "platform/messagebox.h"
#include "ui/dialogkit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

InputPass::InputPass(const Protection &protection, QWidget *parent) : QDialog(parent), m_protection(protection)
{
    setObjectName("InputPass");
    setWindowTitle(tr("Ввод пароля"));
    auto *label = new QLabel(tr("Введите пароль"), this);
    connect(DialogKit::passwordForm(this, label, m_entry, 280), &QPushButton::clicked, this, &InputPass::apply);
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
