#include "platform/startrule.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <optional>

namespace StartRule {
namespace {
Outcome openLocal(const QString &path)
{
    return Platform::instance().openUrl(QUrl::fromLocalFile(path)) ? Outcome::Opened : Outcome::Failed;
}

Outcome openWeb(const QString &text)
{
    const QUrl url(webAddress(text), QUrl::TolerantMode);
    if (!url.isValid())
        return Outcome::Failed;
    return Platform::instance().openUrl(url) ? Outcome::Opened : Outcome::Failed;
}

// What every target goes through first: a blank one fails, a web address is opened, a local
// file that is gone is missing. Nothing yet for a local file that is there: path names it.
std::optional<Outcome> webOrMissing(const QString &target, QString &path)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return Outcome::Failed;
    if (!isLocalPath(t))
        return openWeb(t);
    path = localPath(t);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return Outcome::Missing;
    return std::nullopt;
}
}

bool isLocalPath(const QString &text)
{
    const QString t = text.trimmed();
    // A host name never begins with "-": such a text is a file name, never an option.
    static const QRegularExpression local(R"(^(/|~$|~/|\.\.?/|-|\\\\|[A-Za-z]:[\\/]|file:))",
                                          QRegularExpression::CaseInsensitiveOption);
    return local.match(t).hasMatch();
}

QString localPath(const QString &text)
{
    QString t = text.trimmed();
    if (t.startsWith("file:", Qt::CaseInsensitive))
        t = QUrl(t).toLocalFile();
    else if (t == "~")
        t = QDir::homePath();
    else if (t.startsWith("~/"))
        t = QDir::homePath() + t.mid(1);
    if (t.isEmpty())
        return {};
    return QDir::cleanPath(QDir::current().absoluteFilePath(t));
}

bool isMissing(const QString &text)
{
    if (!isLocalPath(text))
        return false;
    const QString path = localPath(text);
    return path.isEmpty() || !QFileInfo::exists(path);
}

QString missingText(const QString &path)
{
    return QCoreApplication::translate("StartRule", "Файл «%1» не найден. Возможно, он был перемещён или удалён.")
        .arg(path.trimmed());
}

QString webAddress(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith("//"))
        return QStringLiteral("http:") + t;
    static const QRegularExpression scheme(R"(^[A-Za-z][A-Za-z0-9+.\-]*:)");
    // "example.org:8080/x" is a host with a port, not a scheme.
    static const QRegularExpression hostPort(R"(^[^:/?#]+:\d+([/?#]|$))");
    if (scheme.match(t).hasMatch() && !hostPort.match(t).hasMatch())
        return t;
    return QStringLiteral("http://") + t;
}

Outcome start(const QString &target)
{
    QString path;
    if (const std::optional<Outcome> o = webOrMissing(target, path))
        return *o;
    const QFileInfo fi(path);
    Platform &p = Platform::instance();
    // The path is always absolute here, so it can never be read as an option.
    if (fi.isFile() && fi.suffix().compare("desktop", Qt::CaseInsensitive) == 0) {
        const QString launcher = p.findProgram({"gio"});
        if (launcher.isEmpty())
            return Outcome::Failed;
        return p.startProgram(launcher, {"launch", path}, fi.absolutePath()) ? Outcome::Started : Outcome::Failed;
    }
    // A document that merely carries the execute bit (files on FAT or NTFS media) cannot be
    // run; the desktop then opens it as the document it is.
    if (fi.isFile() && fi.isExecutable() && p.startProgram(path, {}, fi.absolutePath()))
        return Outcome::Started;
    return openLocal(path);
}

Outcome openAddress(const QString &address)
{
    QString path;
    if (const std::optional<Outcome> o = webOrMissing(address, path))
        return *o;
    return openLocal(path);
}
}
