#include "platform/startrule.h"
#include "platform/platform.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace StartRule {
bool isLocalPath(const QString &text)
{
    const QString t = text.trimmed();
    return t.startsWith('/') || t.startsWith("~/") || t.startsWith("file:", Qt::CaseInsensitive)
        || QRegularExpression(R"(^[A-Za-z]:[\\/])").match(t).hasMatch();
}

QString webAddress(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression scheme(R"(^[A-Za-z][A-Za-z0-9+.\-]*:)");
    return scheme.match(t).hasMatch() ? t : QStringLiteral("http://") + t;
}

Outcome start(const QString &target)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return Outcome::Failed;
    Platform &p = Platform::instance();
    if (!isLocalPath(t))
        return p.openUrl(QUrl(webAddress(t))) ? Outcome::Opened : Outcome::Failed;
    const QString path = t.startsWith("file:", Qt::CaseInsensitive) ? QUrl(t).toLocalFile() : t;
    const QFileInfo fi(path);
    if (!fi.exists())
        return Outcome::Missing;
    if (fi.isFile() && fi.isExecutable() && fi.suffix().compare("desktop", Qt::CaseInsensitive) != 0)
        return p.startProgram(fi.absoluteFilePath()) ? Outcome::Started : Outcome::Failed;
    return p.openUrl(QUrl::fromLocalFile(fi.absoluteFilePath())) ? Outcome::Opened : Outcome::Failed;
}
}
