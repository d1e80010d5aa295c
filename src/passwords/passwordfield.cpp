#include "passwords/passwordfield.h"
#include "store/dataset.h"

namespace PasswordField {
QString read(const Dataset &pass, int row) { return pass.value(row, QStringLiteral("Pass")).toString(); }

QVariant write(const QString &password) { return password; }
}
