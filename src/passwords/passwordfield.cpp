/*
 * Passes vault passwords to and from VaultKey, which does the sealing and opening. A value that
 * cannot be opened reads as an empty string, so callers who must tell the two apart ask
 * VaultKey::reveal() themselves.
 */
#include "passwords/passwordfield.h"

#include "passwords/vaultkey.h"
#include "store/dataset.h"

namespace PasswordField {
QString read(const Dataset &pass, int row)
{
    return read(pass.value(row, QStringLiteral("Pass")));
}

QString read(const QVariant &stored)
{
    return VaultKey::reveal(stored).value_or(QString());
}

QVariant write(const QString &password)
{
    return VaultKey::store(password);
}

bool writable()
{
    return !VaultKey::isShut();
}
}
