/*
 * Replaces the start-up password through a dialog of three masked fields. Each showing empties the
 * fields and takes the current user font. apply() then checks the old password, compares the new
 * one with its confirmation and hands both passwords to SealedProtection. A failed step leaves the
 * dialog open with the typed text in place; only a completed change closes it with accept().
 */
#include "passwords/changepass.h"

#include "passwords/protection.h"
#include "passwords/sealedprotection.h"
#include "platform/messagebox.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The reference is kept, so the Protection object must outlive the dialog. apply() takes only the
// file path from it.
ChangePass::ChangePass(Protection &protection, QWidget *parent) : QDialog(parent), m_protection(protection)
{
    setObjectName("ChangePass");
    setWindowTitle(tr("Смена пароля"));
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto entry = [&](const char *name, const QString &caption) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setEchoMode(QLineEdit::Password);
        auto *l = new QLabel(caption, this);
        l->setBuddy(e);
        form->addRow(l, e);
        return e;
    };
    m_old = entry("oldPassword", tr("Старый пароль"));
    m_new = entry("newPassword", tr("Новый пароль"));
    m_confirm = entry("confirmPassword", tr("Подтверждение пароля"));
    lay->addLayout(form);
    auto *apply = new QPushButton(tr("Применить"), this);
    apply->setObjectName("apply");
    // Enter in a field presses this button.
    apply->setDefault(true);
    lay->addWidget(apply, 0, Qt::AlignRight);
    connect(apply, &QPushButton::clicked, this, &ChangePass::apply);
    setMinimumWidth(320);
}

void ChangePass::showEvent(QShowEvent *e)
{
    // The same dialog object can be shown again, and what was typed last time must not reappear.
    m_old->clear();
    m_new->clear();
    m_confirm->clear();
    setFont(App::userFont());
    m_old->setFocus();
    QDialog::showEvent(e);
}

void ChangePass::apply()
{
    // Checked against the file as it is now, not the value read at start-up.
    Protection stored(m_protection.file());
    stored.reload();
    // The old password is judged first, so a wrong one is reported before any mismatch between the
    // new entries.
    if (!stored.matches(m_old->text())) {
        Msg::error(tr("Введён неверно старый пароль, попробуйте ввести правильно."));
        return;
    }
    if (m_new->text() != m_confirm->text()) {
        Msg::error(tr("Подтверждение пароля не соответствует новому паролю, попробуйте ввести правильно."));
        return;
    }
    // The vault's key is wrapped anew with the file; no entry is touched.
    if (!SealedProtection::changePassword(stored, m_old->text(), m_new->text()))
        return;
    if (Settings::current().info)
        Msg::info(tr("Пароль успешно изменён."));
    accept();
}
