/*
 * Keeps the state between runs as a small JSON file and converts between local date-times and
 * plain minute counts. In memory the moments are such counts, which compare and subtract as
 * integers; in the file they are readable text to the minute. load() and save() must agree on the
 * key names and on minuteText()'s format, since a moment that does not parse becomes -1 and its
 * entry is dropped.
 */
#include "crier/tray/rirurstate.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace WallClock {
// Seconds are dropped. 1 January 2024 is Julian day 2460311, so 08:30 that day gives 2460311 *
// 1440 + 510 = 3542848350.
qint64 minuteOf(const QDateTime &t)
{
    const QTime tm = t.time();
    return t.date().toJulianDay() * 1440 + tm.hour() * 60 + tm.minute();
}
qint64 secondOf(const QDateTime &t)
{
    return t.date().toJulianDay() * 86400 + t.time().msecsSinceStartOfDay() / 1000;
}
QDate dateOf(qint64 minute)
{
    return QDate::fromJulianDay(minute / 1440);
}
QTime timeOf(qint64 minute)
{
    // The remainder of a day, 510, gives hour 510 / 60 = 8; the minute can come straight from the
    // total because 1440 is a multiple of 60.
    return QTime(int(minute % 1440) / 60, int(minute % 60));
}
QDateTime dateTimeOf(qint64 minute)
{
    return QDateTime(dateOf(minute), timeOf(minute));
}
}

namespace {
const QString kMinuteFormat = QStringLiteral("yyyy-MM-ddTHH:mm");

QString minuteText(qint64 m)
{
    return WallClock::dateTimeOf(m).toString(kMinuteFormat);
}

// -1 for anything that is not a minute written by minuteText().
qint64 minuteFrom(const QJsonValue &v)
{
    const QDateTime t = QDateTime::fromString(v.toString(), kMinuteFormat);
    return t.isValid() ? WallClock::minuteOf(t) : -1;
}
}

QString RirurState::file()
{
#ifdef Q_OS_UNIX
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path would depend on the directory the program was started in.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Quillmere Pro/rirur.state");
#else
    // Beside the data folder, not in it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Rirur/rirur.state");
#endif
}

// The old contents are cleared first, so a failure leaves nothing of them. False can also mean
// that only covered was absent or unreadable; the lists are filled all the same.
bool RirurState::load(const QString &path)
{
    *this = RirurState();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Reads at most 16 MiB; a longer file is cut off, fails to parse and counts as unreadable.
    const QJsonDocument doc = QJsonDocument::fromJson(f.read(16 << 20));
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    covered = minuteFrom(o.value("covered"));
    for (const QJsonValue &v : o.value("snoozed").toArray()) {
        const QJsonObject s = v.toObject();
        Snooze z;
        z.id = s.value("id").toInteger(-1);
        z.due = minuteFrom(s.value("due"));
        z.at = minuteFrom(s.value("at"));
        z.count = qMax(1, s.value("count").toInt(1));
        z.listed = s.value("listed").toBool();
        z.sum = s.value("sum").toString();
        // A bad entry is dropped alone and the rest are kept.
        if (z.id > 0 && z.due >= 0 && z.at >= 0 && !z.sum.isEmpty())
            snoozes.append(z);
    }
    birthdaysDay = o.value("birthdays").toInteger(-1);
    for (const QJsonValue &v : o.value("later").toArray()) {
        const QJsonObject l = v.toObject();
        const LaterText t{minuteFrom(l.value("at")), l.value("text").toString()};
        if (t.at >= 0 && !t.text.isEmpty())
            later.append(t);
    }
    return covered >= 0;
}

bool RirurState::save(const QString &path) const
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return false;
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QJsonArray list;
    for (const Snooze &z : snoozes)
        list.append(QJsonObject{{"id", z.id},
                                {"due", minuteText(z.due)},
                                {"at", minuteText(z.at)},
                                {"count", z.count},
                                {"listed", z.listed},
                                {"sum", z.sum}});
    QJsonObject o{{"snoozed", list}};
    // Left out when nothing is covered; load() turns the missing key back into -1.
    if (covered >= 0)
        o.insert("covered", minuteText(covered));
    if (birthdaysDay >= 0)
        o.insert("birthdays", birthdaysDay);
    QJsonArray texts;
    for (const LaterText &t : later)
        texts.append(QJsonObject{{"at", minuteText(t.at)}, {"text", t.text}});
    if (!texts.isEmpty())
        o.insert("later", texts);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Set before the content is written, so the temporary file that commit() renames into place
    // already has these permissions.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    // Fails if an earlier write failed, which is why write()'s own result is not looked at.
    return f.commit();
}
