#pragma once
#include <QString>
#include <QVariant>

class Dataset;

// The password of a vault entry (Passwd.Pass) is read and written only through these
// two, so the form it is stored in is decided in one place: sealed under the vault's key
// while start-up protection is on (see passwords/vaultkey.h), the text itself otherwise.
namespace PasswordField {
// The password of a row of a dataset over Passwd; empty when it is sealed under a key
// that is not open.
QString read(const Dataset &pass, int row);
// The same for a stored value read by a statement.
QString read(const QVariant &stored);
// The value bound for Pass in a statement that stores this password.
QVariant write(const QString &password);
// False while the vault is sealed under a key this run could not open: a password written
// now could only be stored open.
bool writable();
}
