#pragma once
#include <QString>

class Protection;

// The protection file's changes together with the vault's (passwords/vaultseal.h) on the
// database of the run; without one, the file alone. Each shows its own error and returns
// false when nothing was changed.
namespace SealedProtection {
bool switchOn(Protection &protection, const QString &password);
// Asks for the current start-up password first (every sealed password is opened): refused
// unless it matches the file as it is now.
bool switchOff(Protection &protection);
// The same with the answer given.
bool switchOff(Protection &protection, const QString &currentPassword);
bool changePassword(Protection &protection, const QString &oldPassword, const QString &newPassword);
}
