#include "platform/paths.h"
#include "sync/davtypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

std::unique_ptr<DavTransport> openDavTransport(const DavAccount &account, QString *why)
{
    using Open = DavTransport *(*)(const DavAccount &);
    static std::once_flag once;
    static Open open = nullptr;
    static QString error;
    std::call_once(once, [] {
        // Beside the sound module, wherever the programs keep their modules.
        const QString file = QFileInfo(Paths::soundModule()).dir().filePath(QStringLiteral("qm_dav"));
        QLibrary module(file);
        open = reinterpret_cast<Open>(module.resolve("qm_dav_open"));
        if (!open) // the module stays loaded once resolved: QLibrary unloads only when asked
            error = QCoreApplication::translate("DavTransport", "Не удалось загрузить модуль синхронизации (%1): %2")
                        .arg(file, module.errorString());
    });
    if (!open) {
        if (why)
            *why = error;
        return nullptr;
    }
    return std::unique_ptr<DavTransport>(open(account));
}
