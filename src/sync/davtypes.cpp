#include "sync/davtypes.h"

#include <QCryptographicHash>

namespace {
QString asFolder(QString p)
{
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}
}

QString davHref(const QUrl &url)
{
    // Servers differ in what they encode ("@" or "%40"): one spelling for both sides to compare.
    const QString decoded = url.path(QUrl::FullyDecoded);
    return decoded.isEmpty() ? QStringLiteral("/")
                             : QString::fromLatin1(QUrl::toPercentEncoding(decoded, "/@:!$&'()*+,;="));
}

QUrl davItemUrl(const QUrl &collection, const QString &name, const QString &extension)
{
    // Letters, digits and a few marks pass; anything else of the name is encoded, and a name
    // too long for a path is replaced by its digest.
    QByteArray safe;
    const QByteArray utf8 = name.toUtf8();
    if (utf8.isEmpty() || utf8.size() > 200 || utf8 == "." || utf8 == "..")
        safe = QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toHex();
    else
        safe = utf8.toPercentEncoding("@-_.", "%");
    QUrl url = collection;
    url.setPath(asFolder(collection.path(QUrl::FullyEncoded)) + QString::fromLatin1(safe) + u'.' + extension,
                QUrl::TolerantMode);
    return url;
}
