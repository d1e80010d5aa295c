/*
 * Changes the start-up protection file and the sealed passwords of the attached database as one
 * operation. Every operation wraps its file write in a lambda: with a database attached, `step`
 * pairs it with a way to restore the old file bytes and VaultSeal is handed both, otherwise the
 * write runs at once. Both ways end in `report`, which turns the outcome into a bool and, on
 * failure, a message.
 */
#include "passwords/sealedprotection.h"

#include "passwords/backuppass.h"
#include "passwords/protection.h"
#include "passwords/vaultseal.h"
#include "platform/messagebox.h"

#include <QCoreApplication>

#include <memory>

namespace SealedProtection {
namespace {
bool report(const VaultSeal::Outcome &o, const Protection &p, const QString &dbText)
{
    // dbText is used for DbFailed alone, its %1 taking o.error, so the branches without a database
    // can pass an empty text.
    switch (o.result) {
    case VaultSeal::Result::Done: return true;
    case VaultSeal::Result::FileFailed:
        Msg::error(QCoreApplication::translate("SealedProtection", "Не удалось записать файл защиты ") + p.file());
        break;
    case VaultSeal::Result::DbFailed: Msg::error(dbText.arg(o.error)); break;
    }
    return false;
}

VaultSeal::FileStep step(Protection &p, std::function<bool()> write)
{
    // Read before VaultSeal is called, so putBack returns the file to its state before this
    // operation. The lambdas refer to the caller's protection and arguments, so a step must not
    // outlive the call it was made for.
    const QByteArray before = p.fileBytes();
    return {std::move(write), [&p, before] { p.putBack(before); }};
}
}

bool switchOn(Protection &protection, const QString &password)
{
    auto write = [&] { return protection.switchOn(password); };
    DataBase *db = VaultSeal::attached();
    if (!db)
        return report({write() ? VaultSeal::Result::Done : VaultSeal::Result::FileFailed, {}}, protection, {});
    return report(
        VaultSeal::switchOn(*db, password, step(protection, write)), protection,
        QCoreApplication::translate(
            "SealedProtection", "Не удалось зашифровать пароли хранилища: %1. Защита запуска программы не включена."));
}

bool switchOff(Protection &protection)
{
    QString current;
    if (!BackupPass::ask(nullptr, current, BackupPass::Of::Current))
        return false;
    const bool done = switchOff(protection, current);
    current.fill(QChar(0));
    return done;
}

bool switchOff(Protection &protection, const QString &currentPassword)
{
    // Checked against the file as it is now, as a change of the password is.
    Protection stored(protection.file());
    // A second object on the same file is reloaded, which leaves the state of the caller's
    // protection untouched.
    stored.reload();
    // With no password set in the file, any answer is accepted. The test comes before the vault is
    // touched because VaultSeal::switchOff is given no password.
    if (stored.passwordSet() && !stored.matches(currentPassword)) {
        Msg::error(QCoreApplication::translate("SealedProtection",
                                               "Введён неверно текущий пароль. Защита запуска программы не отменена."));
        return false;
    }
    auto write = [&] { return protection.switchOff(); };
    DataBase *db = VaultSeal::attached();
    if (!db)
        return report({write() ? VaultSeal::Result::Done : VaultSeal::Result::FileFailed, {}}, protection, {});
    return report(
        VaultSeal::switchOff(*db, step(protection, write)), protection,
        QCoreApplication::translate(
            "SealedProtection", "Не удалось расшифровать пароли хранилища: %1. Защита запуска программы не отменена."));
}

bool changePassword(Protection &protection, const QString &oldPassword, const QString &newPassword)
{
    auto write = [&] { return protection.storePassword(newPassword); };
    DataBase *db = VaultSeal::attached();
    if (!db)
        return report({write() ? VaultSeal::Result::Done : VaultSeal::Result::FileFailed, {}}, protection, {});
    return report(VaultSeal::changePassword(*db, oldPassword, newPassword, step(protection, write)), protection,
                  QCoreApplication::translate("SealedProtection",
                                              "Не удалось записать ключ хранилища паролей: %1. Пароль не изменён."));
}
}
