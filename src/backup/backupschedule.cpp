/*
 * Decides when an automatic backup is due, which archives count and which are surplus, using
 * settings, file names and dates. The archive's name carries its state: list turns names back into
 * Archive records, and lastChecked and beyondKeep rely on its newest-first order. due compares the
 * last checked backup with the present day. The result of the last attempt is kept in a state file
 * of its own, which notice reads together with the folder to choose its warning.
 */
#include "backup/backupschedule.h"

#include "platform/inifile.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace BackupSchedule {
namespace {
const QString kSection = QStringLiteral("Backup");
// Used both to write the names and to parse them in list, whose pattern expects exactly these
// digits; change them together.
const QString kStamp = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

QString stateFile(const QString &dataFolder)
{
    return dataFolder + "/backup.state";
}

// Russian plural of "день".
QString days(qint64 n)
{
    // The last digit picks the form, except for 11 to 14: 21 gives "21 день" and 22 "22 дня", but
    // 12 has m10 = 2 and m100 = 12 and falls through to "12 дней".
    const qint64 m10 = n % 10, m100 = n % 100;
    if (m10 == 1 && m100 != 11)
        return QCoreApplication::translate("BackupSchedule", "%1 день").arg(n);
    if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14))
        return QCoreApplication::translate("BackupSchedule", "%1 дня").arg(n);
    return QCoreApplication::translate("BackupSchedule", "%1 дней").arg(n);
}
}

QString Config::effectiveFolder() const
{
    return folder.trimmed().isEmpty() ? defaultFolder() : folder.trimmed();
}

QString defaultFolder()
{
    return Paths::dataFolder() + "/Backups";
}

QString word(When w)
{
    switch (w) {
    case When::OnExit: return QStringLiteral("exit");
    case When::Daily: return QStringLiteral("daily");
    case When::Weekly: return QStringLiteral("weekly");
    case When::Never: return QStringLiteral("never");
    }
    return QStringLiteral("daily");
}

// Compares against word() itself, so the two directions cannot drift apart. Case and outer spaces
// are ignored; an unknown word means daily.
When fromWord(const QString &w)
{
    for (When v : {When::OnExit, When::Daily, When::Weekly, When::Never})
        if (w.trimmed().compare(word(v), Qt::CaseInsensitive) == 0)
            return v;
    return When::Daily;
}

Config load(const IniFile &ini)
{
    Config c;
    c.when = fromWord(ini.readString(kSection, "auto", word(c.when)));
    c.folder = ini.readString(kSection, "folder", QString());
    // A hand-edited 0 or negative number becomes 1, so beyondKeep spares at least the newest
    // checked backup.
    c.keep = qBound(1, ini.readInt(kSection, "keep", c.keep), 1000);
    return c;
}

void save(IniFile &ini, const Config &c)
{
    // A key is written once it is there or differs from its default: the file gains no
    // section for settings never changed.
    const Config d;
    // The test for an existing key matters when a setting returns to its default: the old value in
    // the file must be overwritten.
    if (ini.exists(kSection, "auto") || c.when != d.when)
        ini.writeString(kSection, "auto", word(c.when));
    if (ini.exists(kSection, "folder") || c.folder != d.folder)
        ini.writeString(kSection, "folder", c.folder);
    if (ini.exists(kSection, "keep") || c.keep != d.keep)
        ini.writeInt(kSection, "keep", c.keep);
}

QString checkedName(const QDateTime &made)
{
    return "auto-" + made.toString(kStamp) + ".zip";
}

QString uncheckedName(const QDateTime &made)
{
    return "auto-" + made.toString(kStamp) + ".unchecked.zip";
}

QString failedName(const QDateTime &made)
{
    return "failed-" + made.toString(kStamp) + ".zip";
}

// Hand-made archives are listed too, with the file's time and all flags false. The flags come from
// the name alone; no archive is opened here.
QList<Archive> list(const QString &folder)
{
    static const QRegularExpression autoName("^(auto|failed)-(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)\\.zip$");
    QList<Archive> out;
    const QFileInfoList files = QDir(folder).entryInfoList({"*.zip"}, QDir::Files, QDir::NoSort);
    for (const QFileInfo &f : files) {
        if (f.fileName().endsWith(".unchecked.zip"))
            continue; // being written, or left by a killed one
        Archive a;
        a.path = f.absoluteFilePath();
        a.size = f.size();
        a.made = f.lastModified();
        const QRegularExpressionMatch m = autoName.match(f.fileName());
        if (m.hasMatch()) {
            const QDateTime t = QDateTime::fromString(m.captured(2), kStamp);
            // "auto-2027-13-40_08-00-00.zip" fits the pattern but is no date. It keeps the file's
            // time and stays non-automatic, so beyondKeep does not pick it.
            if (t.isValid()) {
                a.made = t;
                a.failed = m.captured(1) == "failed";
                a.automatic = !a.failed;
                a.checked = a.automatic;
            }
        }
        out << a;
    }
    // Equal times are settled by path, which keeps the order the same from call to call.
    std::sort(out.begin(), out.end(),
              [](const Archive &a, const Archive &b) { return a.made != b.made ? a.made > b.made : a.path > b.path; });
    return out;
}

// The first match is the newest. Hand-made and failed archives do not have checked set, so they do
// not postpone the next automatic backup.
QDateTime lastChecked(const QString &folder)
{
    for (const Archive &a : list(folder))
        if (a.checked)
            return a.made;
    return {};
}

// Counts calendar days, not hours: after a backup on 3 January at 23:50, a daily one is due on 4
// January at 00:10. A weekly one made on the 1st is due from the 8th. Without a valid last time,
// both are due at the next start.
bool due(When when, const QDateTime &last, const QDateTime &now, bool atExit)
{
    switch (when) {
    case When::Never: return false;
    case When::OnExit: return atExit;
    case When::Daily: return !atExit && (!last.isValid() || last.date() < now.date());
    case When::Weekly: return !atExit && (!last.isValid() || last.date().daysTo(now.date()) >= 7);
    }
    return false;
}

QStringList beyondKeep(const QList<Archive> &archives, int keep)
{
    QStringList gone;
    int kept = 0;
    // kept grows only for checked automatic archives, as && stops before ++kept for others. With
    // keep = 2 and four of them, the counts 3 and 4 put the two oldest on the list.
    for (const Archive &a : archives) // newest first
        if (a.automatic && a.checked && ++kept > keep)
            gone << a.path;
    return gone;
}

// All three keys are written each time, so a success also replaces the error of an earlier
// failure.
void recordAttempt(const QString &dataFolder, const LastAttempt &a)
{
    IniFile ini(stateFile(dataFolder));
    ini.writeString("Last", "at", a.at.toString(Qt::ISODate));
    ini.writeBool("Last", "ok", a.ok);
    ini.writeString("Last", "error", a.error);
    ini.sync();
    Paths::makePrivate(stateFile(dataFolder));
}

LastAttempt lastAttempt(const QString &dataFolder)
{
    LastAttempt a;
    // No state file means no attempt yet: at stays invalid and ok true, which notice does not take
    // for a failure.
    if (!QFileInfo::exists(stateFile(dataFolder)))
        return a;
    const IniFile ini(stateFile(dataFolder));
    a.at = QDateTime::fromString(ini.readString("Last", "at", QString()), Qt::ISODate);
    a.ok = ini.readBool("Last", "ok", true);
    a.error = ini.readString("Last", "error", QString());
    return a;
}

QString notice(const Config &c, const QString &dataFolder, const QDateTime &now)
{
    if (c.when == When::Never)
        return {};
    const LastAttempt a = lastAttempt(dataFolder);
    // A recorded failure comes before the age check, since its reason says more than a count of
    // days.
    if (a.at.isValid() && !a.ok)
        return QCoreApplication::translate("BackupSchedule", "Последняя автоматическая резервная копия не создана: %1")
            .arg(a.error);
    const QDateTime last = lastChecked(c.effectiveFolder());
    // Daily allows a day missed (the program was not started), weekly a week, at exit a week.
    const int allowed = c.when == When::Daily ? 2 : 8;
    if (!last.isValid()) // nothing yet: the first one is still to come
        return {};
    // Daily, with the last backup on 3 January: on the 4th n = 1 and nothing is said, on the 5th n
    // = 2 reaches the limit and gives "2 дня".
    const qint64 n = last.date().daysTo(now.date());
    if (n < allowed)
        return {};
    return QCoreApplication::translate("BackupSchedule", "Резервная копия не создавалась %1").arg(days(n));
}
}
