/*
 * Forwards each call to a module loaded at the first use, so the program itself does not link to
 * the secret store. When loading fails, each call answers NoStore with the saved reason.
 */
#include "syncui/keychain.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

namespace {
using Read = Keychain::Result (*)(const QString &, const QString &, QString *, QString *);
using Write = Keychain::Result (*)(const QString &, const QString &, const QString &, QString *);
using Remove = Keychain::Result (*)(const QString &, const QString &, QString *);

struct Module {
    Read read = nullptr;
    Write write = nullptr;
    Remove remove = nullptr;
    QString error;
};

// Loading is tried once per process, and a failure is remembered. QLibrary does not unload when
// `lib` goes out of scope, so the pointers stay valid.
const Module &module()
{
    static Module m;
    static std::once_flag once;
    std::call_once(once, [] {
        // Beside the sound and sync modules, wherever the programs keep their modules.
        const QString file = QFileInfo(Paths::soundModule()).dir().filePath(QStringLiteral("qm_keychain"));
        QLibrary lib(file);
        // The cast checks nothing: these types must match the exported functions of the module.
        m.read = reinterpret_cast<Read>(lib.resolve("qm_keychain_read"));
        m.write = reinterpret_cast<Write>(lib.resolve("qm_keychain_write"));
        m.remove = reinterpret_cast<Remove>(lib.resolve("qm_keychain_remove"));
        if (!m.read || !m.write || !m.remove) {
            // A null `read` marks the whole module as unusable, so the callers test that one
            // pointer for all three.
            m.read = nullptr;
            m.error = QCoreApplication::translate("Keychain", "Не удалось загрузить модуль хранилища паролей (%1): %2")
                          .arg(file, lib.errorString());
        }
    });
    return m;
}

Keychain::Result missing(QString *error)
{
    if (error)
        *error = module().error;
    return Keychain::NoStore;
}
}

namespace Keychain {
Result read(const QString &service, const QString &key, QString *password, QString *error)
{
    return module().read ? module().read(service, key, password, error) : missing(error);
}

Result write(const QString &service, const QString &key, const QString &password, QString *error)
{
    return module().read ? module().write(service, key, password, error) : missing(error);
}

Result remove(const QString &service, const QString &key, QString *error)
{
    return module().read ? module().remove(service, key, error) : missing(error);
}

QString moduleError()
{
    return module().error;
}
}
