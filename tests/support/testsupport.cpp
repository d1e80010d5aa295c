/*
 * Brings the test's files and dialog seams to a known state and reads back what the message boxes
 * said. A fresh installation deletes the data folder before laying it out again, so no rows of an
 * earlier test remain.
 */
#include "support/testsupport.h"

#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/installer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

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
    // Clearing the log here makes shownTexts() start from nothing for each test that calls this.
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

QByteArray picture(QSize size, QColor color, const char *format)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return b;
}
}
