/*
 * Carries out desktop services through Qt: opening addresses, finding and starting programs,
 * playing sounds and using the clipboard. Callers reach them through Platform::instance(), which
 * returns one static object unless setInstance() has put another in its place; the services are
 * virtual, so that other object can answer instead. The program lists at the end have the form
 * findProgram() takes.
 */
#include "platform/platform.h"

#include "platform/paths.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

namespace {
Platform g_real;
Platform *g_current = nullptr;
}

Platform &Platform::instance()
{
    return g_current ? *g_current : g_real;
}
void Platform::setInstance(Platform *p)
{
    // Only the pointer is kept: the object must live until it is replaced or nullptr is set.
    g_current = p;
}

bool Platform::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool Platform::startProgram(const QString &path, const QStringList &arguments, const QString &workingFolder)
{
    if (path.isEmpty())
        return false;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // The program outlives this QProcess and the caller; true says only that it started, not how
    // it ended.
    return process.startDetached();
}

QString Platform::findProgram(const QStringList &candidates)
{
    for (const QString &c : candidates) {
        // The first hit wins, so the order of the candidates is an order of preference.
        const QString found = QStandardPaths::findExecutable(c);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void Platform::playSound(const QString &wavFile)
{
    if (!QFileInfo::exists(wavFile))
        return;
    using Play = void (*)(const QString &);
    // Resolved once, at the first sound whose file exists. A failure is kept too, so the warning
    // appears once and later calls stay silent.
    static Play play = [] {
        QLibrary module(Paths::soundModule());
        auto f = reinterpret_cast<Play>(module.resolve("qm_play_sound"));
        if (!f)
            qWarning("Quillmere: sounds cannot play: %s", qPrintable(module.errorString()));
        return f; // the module stays loaded: QLibrary unloads only when asked
    }();
    if (play)
        play(wavFile);
}

void Platform::setClipboardText(const QString &text)
{
    if (auto *cb = QGuiApplication::clipboard())
        cb->setText(text);
}

void Platform::clipboardSecret(Secret what, const QString &secret)
{
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        return;
    static const QString hint = QStringLiteral("x-kde-passwordManagerHint");
    if (what == Secret::Put) {
        auto *data = new QMimeData;
        data->setText(secret);
        data->setData(hint, QByteArrayLiteral("secret"));
        // The clipboard takes ownership of data, so it is not deleted here.
        cb->setMimeData(data);
        return;
    }
    const QMimeData *held = cb->mimeData();
    // The hint is compared as well as the text: the same words copied from an ordinary document
    // carry no such mark and stay.
    if (held && held->hasText() && held->text() == secret && held->data(hint) == "secret")
        cb->clear();
}

namespace DesktopPrograms {
QStringList calculators()
{
    return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc", "qalculate-gtk", "calc.exe"};
}
QStringList textEditors()
{
    return {"gedit", "gnome-text-editor", "kate", "kwrite", "mousepad", "pluma", "xed", "leafpad", "notepad.exe"};
}
QStringList paintPrograms()
{
    return {"kolourpaint", "pinta", "gnome-paint", "mtpaint", "drawing", "gimp", "mspaint.exe"};
}
}
