#pragma once
#include "platform/platform.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

// A platform that records what would have been opened, started, played or copied.
class FakePlatform : public Platform
{
public:
    FakePlatform() { Platform::setInstance(this); }
    ~FakePlatform() override { Platform::setInstance(nullptr); }
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    bool startProgram(const QString &path, const QStringList &args = {}, const QString &folder = {}) override
    {
        started << path;
        startedArgs << args;
        startedIn << folder;
        return true;
    }
    QString findProgram(const QStringList &candidates) override { return candidates.value(0); }
    void playSound(const QString &file) override { sounds << file; }
    void setClipboardText(const QString &text) override { clipboard = text; }

    QList<QUrl> opened;
    QStringList started;
    QList<QStringList> startedArgs;
    QStringList startedIn;
    QStringList sounds;
    QString clipboard;
};

namespace TestSupport {
// Removes the data folder, settings and protection files of the test's private XDG folders.
void resetUserFiles();
// Lays out a fresh data folder (database with schema and reference rows) and returns the database path.
QString installFreshData();
// Message box and file chooser seams on, logs cleared.
void enableSeams();
// The texts of every message box shown so far.
QStringList shownTexts();
// An image of one colour in that format (JPEG, PNG, BMP), as a photo is stored.
QByteArray picture(QSize size, QColor color, const char *format = "JPEG");
}
