/*
 * Finds out which data format an unpacked backup holds: read() takes the first line of its
 * verdb.dat, classify() turns that text into a kind by plain comparison, and forDisplay() makes
 * the same raw text fit to be shown.
 */
#include "backup/backupversion.h"

#include <QFile>

namespace BackupVersion {
QString read(const QString &folder)
{
    QFile f(folder + "/verdb.dat");
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("5.x");
    // An archive is outside input: a huge first line is never read whole.
    QByteArray head = f.read(kReadLimit);
    const qsizetype eol = head.indexOf('\n');
    if (eol >= 0)
        head.truncate(eol);
    QString line = QString::fromUtf8(head);
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    return line.trimmed();
}

Kind classify(const QString &version)
{
    if (version.startsWith('5'))
        return Kind::Outdated;
    if (version == "7.0.1")
        return Kind::Current;
    if (version == "6.3.12")
        return Kind::Earlier;
    return Kind::Unknown;
}

QString forDisplay(const QString &version)
{
    constexpr int kShown = 32;
    QString out;
    for (const QChar c : version) {
        if (out.size() >= kShown) {
            out += QChar(0x2026);
            break;
        }
        // Format characters such as direction overrides could reorder the message around them.
        // Surrogates are replaced one by one, since the loop sees single UTF-16 units.
        const bool control = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || c == QChar::ReplacementCharacter || c.isSurrogate();
        out += control ? QChar('?') : c;
    }
    return out;
}
}
