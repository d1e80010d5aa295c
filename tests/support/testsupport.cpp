#include "support/testsupport.h"

#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/installer.h"

#include <QDir>
#include <QFile>

namespace TestSupport {
void resetUserFiles()
{
    QDir(Paths::dataFolder()).removeRecursively();
    QFile::remove(Paths::protectionFile());
}

QString installFreshData()
{
    resetUserFiles();
    Installer::ensureDataFolder(Paths::dataFolder());
    return Paths::databaseFile();
}

void enableSeams()
{
    Msg::Seam::enable(true);
    Msg::Seam::clear();
    FileDialog::Seam::enable(true);
    FileDialog::Seam::clear();
}

QStringList shownTexts()
{
    QStringList l;
    for (const Msg::Shown &s : Msg::Seam::log())
        l << s.text;
    return l;
}
}
