#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

// The desktop services both programs use. Tests install a recording fake,
// so no browser, mail program or process is started by a test.
class Platform
{
public:
    virtual ~Platform() = default;
    // The shell's "open": web addresses, "mailto:" texts and local files.
    virtual bool openUrl(const QUrl &url);
    // Starts a program by path as a detached process: no shell, no argument splitting; each
    // argument is passed as it is. An empty folder keeps the current one.
    virtual bool startProgram(const QString &path, const QStringList &arguments = {},
                              const QString &workingFolder = {});
    // The first of the candidates found on PATH, or an empty text.
    virtual QString findProgram(const QStringList &candidates);
    // Asynchronous .wav playback; silent when there is no audio device or file.
    virtual void playSound(const QString &wavFile);
    virtual void setClipboardText(const QString &text);

    static Platform &instance();
    // Replaces the instance (tests); nullptr restores the real one. Not owned.
    static void setInstance(Platform *p);

    // A secret on the clipboard, marked for clipboard managers as one (the
    // "x-kde-passwordManagerHint" format holding "secret") so that none keeps a copy.
    // TakeBack empties the clipboard only while it still holds that secret as we put it:
    // whatever the user copied since stays.
    enum class Secret { Put, TakeBack };
    virtual void clipboardSecret(Secret what, const QString &secret);
};

// The desktop programs of the extra menu, each a short list of common names.
namespace DesktopPrograms {
QStringList calculators();
QStringList textEditors();
QStringList paintPrograms();
}
