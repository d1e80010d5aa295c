#pragma once
#include <QString>

// The desktop's secret store (a secret service on the session bus, or the desktop's wallet),
// opened at its first use. Each call waits for the store's answer on the caller's thread
// (an event loop of its own): call it off the window's thread.
namespace Keychain {
enum Result {
    Done,
    NotFound, // the store answered: it holds no such entry
    NoStore,  // no store answered, or it refused (locked, no module): keep the secret elsewhere
};
// The store's entries are named by a service and a key.
Result read(const QString &service, const QString &key, QString *password, QString *error = nullptr);
Result write(const QString &service, const QString &key, const QString &password, QString *error = nullptr);
Result remove(const QString &service, const QString &key, QString *error = nullptr);
// Why the module could not be opened; empty when it was.
QString moduleError();
}
