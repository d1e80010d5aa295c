#include "app/warmup.h"

#include "store/collation.h"

#include <QDBusConnection>
#include <QFile>
#include <QLibraryInfo>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

namespace {
// Plugins the first window loads before it is shown: the menu bar reads a picture of the
// style's, which makes Qt load every picture format to ask each whether it reads it; the
// data module's driver. Mapped here (the system loads each file once), Qt only finds them.
QList<QByteArray> earlyPlugins()
{
    const QString root = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    QList<QByteArray> files;
    for (const char *name : {"/imageformats/libqgif.so", "/imageformats/libqico.so", "/imageformats/libqjpeg.so",
                             "/imageformats/libqsvg.so", "/sqldrivers/libqsqlite.so"})
        files << QFile::encodeName(root + QLatin1String(name));
    return files;
}
}

WarmUp::WarmUp(Work work)
{
    const QList<QByteArray> plugins = work == Work::FontsAndLetters ? earlyPlugins() : QList<QByteArray>();
    m_thread = std::thread([work, plugins] {
        if (work == Work::SessionBus) {
            QDBusConnection::sessionBus();
            return;
        }
        FcInit();
        Collation::compareUtf8("a", 1, "b", 1);
        // Never closed: Qt opens the same files and keeps them.
        for (const QByteArray &file : plugins)
            dlopen(file.constData(), RTLD_LAZY | RTLD_LOCAL);
    });
}

WarmUp::~WarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
