#pragma once
#include <QString>

class Protection;

// The protection file's changes together with the vault's (passwords/vaultseal.h) on the
// database of the run; without one, the file alone. Each shows its own error and returns
// false when nothing was changed.
namespace SealedProtection {
bool switchOn(Protection &protection, const QString &password);
bool switchOff(Protection &protection);
bool changePassword(Protection &protection, const QString &oldPassword, const QString &newPassword);
}
