#pragma once
#include <QString>
#include <QVariant>

class Dataset;

// The password of a vault entry (Passwd.Pass) is read and written only through these
// two, so the form it is stored in is decided in one place.
namespace PasswordField {
// The password of a row of a dataset over Passwd.
QString read(const Dataset &pass, int row);
// The value bound for Pass in a statement that stores this password.
QVariant write(const QString &password);
}
