#include "crier/tray/tick.h"

#include "crier/rules.h"
#include "crier/tray/rirurbox.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/qttranslations.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>

const char *const RirurTick::kTitle = QT_TRANSLATE_NOOP("RirurTick", "Сообщение глашатая");

RirurSettings::RirurSettings() : fsound(Paths::defaultSoundFile()) { }

void RirurSettings::read(const QString &iniFile)
{
    const IniFile ini(iniFile);
    onstart = ini.readBool("Rirur", "onstart", true);
    conexit = ini.readBool("Rirur", "conexit", false);
    onsound = ini.readBool("Rirur", "onsound", true);
    ontip = ini.readBool("Rirur", "ontip", true);
    catchup = qMax(0, ini.readInt("Rirur", "catchup", 3));
    fsound = ini.readString("Rirur", "fsound", fsound);
}

RirurTick::RirurTick(QObject *parent) : QObject(parent)
{
    readSettings();
    // Without a usable state file the program starts now: the minute of its start is the
    // first one covered.
    if (!m_state.load() || m_state.covered < 0)
        m_state.covered = WallClock::minuteOf(Clock::now()) - 1;
}

void RirurTick::readSettings()
{
    m_settings.read(Paths::settingsFile());
}

namespace {
// One message as a tick shows it: a due occurrence (the latest, when a gap held several)
// or a snooze that came due.
struct Entry {
    qint64 id = 0;
    QString text, sound, times;
    CrierRules::Schedule when;
    qint64 due = 0;  // the occurrence: its day names the prefix
    qint64 show = 0; // the minute it was to be shown
    int count = 1;
    bool listed = false;

    // Any change the main program makes to the row drops a snooze of it.
    QString sum() const
    {
        const QString all = QStringList{QString::number(when.kind),
                                        when.data,
                                        times,
                                        text,
                                        sound,
                                        QString::number(when.hour),
                                        QString::number(when.min),
                                        QString::number(when.day),
                                        QString::number(when.num),
                                        QString::number(when.mon)}
                                .join(QChar(0x1f));
        return QString::fromLatin1(QCryptographicHash::hash(all.toUtf8(), QCryptographicHash::Sha256).toHex().left(24));
    }
};

// Reads the rows of one query; the field positions are looked up once.
class EntryReader
{
public:
    explicit EntryReader(const QSqlQuery &q)
    {
        const QSqlRecord r = q.record();
        for (const char *field :
             {"IDRecord", "TypeMess", "Message", "Sound", "Times", "Data", "Hour", "Min", "Day", "Num", "Mon"})
            m_at << r.indexOf(field);
    }
    Entry read(const QSqlQuery &q) const
    {
        Entry e;
        e.id = q.value(m_at[0]).toLongLong();
        e.when.kind = q.value(m_at[1]).toInt();
        e.text = q.value(m_at[2]).toString();
        e.sound = q.value(m_at[3]).toString();
        e.times = q.value(m_at[4]).toString();
        e.when.data = q.value(m_at[5]).toString();
        e.when.hour = q.value(m_at[6]).toInt();
        e.when.min = q.value(m_at[7]).toInt();
        e.when.day = q.value(m_at[8]).toInt();
        e.when.num = q.value(m_at[9]).toInt();
        e.when.mon = q.value(m_at[10]).toInt();
        return e;
    }

private:
    QList<int> m_at;
};

// "пропущено 2 раза", "пропущено 5 раз", "пропущено 21 раз": one text with plural forms. The
// source language has no translation loaded to pick its forms, so they are picked here.
QString missedCount(int n)
{
    if (QtTranslations::current() == QtTranslations::Language::Russian) {
        const int last = n % 10, lastTwo = n % 100;
        const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
        return QStringLiteral(" (пропущено %1 %2)").arg(n).arg(few ? QStringLiteral("раза") : QStringLiteral("раз"));
    }
    return QCoreApplication::translate("RirurTick", " (пропущено %n раз)", nullptr, n);
}

struct BusyGuard {
    bool &flag;
    explicit BusyGuard(bool &f) : flag(f) { flag = true; }
    ~BusyGuard() { flag = false; }
};
}

void RirurTick::saveState()
{
    RirurState s = m_state;
    s.snoozes += m_newSnoozes;
    s.save();
}

void RirurTick::endOnPurpose()
{
    m_state.covered = -1;
    saveState();
}

void RirurTick::snooze(const Snooze &z)
{
    m_newSnoozes.append(z);
    saveState(); // at once: the program may end before this tick does
}

RirurTick::Result RirurTick::run()
{
    if (m_busy)
        return Result::Skipped;
    readSettings();
    if (!m_settings.onstart) {
        endOnPurpose();
        emit endRequested();
        return Result::Ended;
    }
    const QDateTime now = Clock::now();
    const qint64 N = WallClock::minuteOf(now);
    const qint64 nowSecond = WallClock::secondOf(now);
    // Nothing covered (ended on purpose and kept running), or minutes covered more than a
    // day ahead (the clock was wrong and has been put right): start now.
    if (m_state.covered < 0 || m_state.covered > N + 1440)
        m_state.covered = N - 1;
    if (!m_displayOn) {
        // Messages switched off are not wanted later either.
        m_state.covered = qMax(m_state.covered, N);
        saveState();
        return Result::Off;
    }
    const BusyGuard guard(m_busy);

    // Every minute since the last one covered, back to the catch-up limit; the current
    // minute again when this run covered it already (the second tick of a minute).
    const qint64 limit = m_settings.catchup > 0 ? qint64(qMin(m_settings.catchup, 366)) * 1440 : 2;
    qint64 from = m_state.covered + 1;
    if (m_state.covered == N && m_shownMinute == N)
        from = N;
    from = qMax(from, N - limit);
    if (m_shownMinute != N) {
        m_shownMinute = N;
        m_shownInMinute.clear();
    }

    // The rows are read and the connection closed before the first box: a box waits for
    // the user, and an open read would hold the file for as long.
    QList<Entry> found, snoozed;
    QString error;
    {
        DataBase db(QStringLiteral("RirurDB"));
        db.setFile(Paths::databaseFile());
        try {
            db.connectDb();
            // The ordinary tick asks for its one minute; a gap is read at once, and the rules
            // say when in it each message was due.
            if (from == N) {
                const CrierRules::Statement st = CrierRules::dueStatement(WallClock::dateTimeOf(N));
                ++m_queries;
                QSqlQuery q = db.exec(st.sql, st.binds);
                const EntryReader reader(q);
                while (q.next()) {
                    Entry e = reader.read(q);
                    e.due = e.show = N;
                    found.append(std::move(e));
                }
            } else if (from < N) {
                const QDate firstDay = WallClock::dateOf(from), lastDay = WallClock::dateOf(N);
                const QTime firstTime = WallClock::timeOf(from), lastTime = WallClock::timeOf(N);
                const CrierRules::Statement st = CrierRules::fallingBetween(firstDay, lastDay);
                ++m_queries;
                QSqlQuery q = db.exec(st.sql, st.binds);
                const EntryReader reader(q);
                while (q.next()) {
                    Entry e = reader.read(q);
                    const CrierRules::Occurrences o
                        = CrierRules::occurrences(e.when, firstDay, firstTime, lastDay, lastTime);
                    if (o.count == 0)
                        continue;
                    e.due = e.show = o.latest.toJulianDay() * 1440 + e.when.hour * 60 + e.when.min;
                    e.count = o.count;
                    found.append(std::move(e));
                }
            }
            // Snoozes that came due, if their rows are still what they were; read in batches
            // (a snoozed window may hold thousands).
            QList<Snooze> due;
            for (const Snooze &z : std::as_const(m_state.snoozes))
                if (z.at <= N && z.at >= N - limit)
                    due.append(z);
            QHash<qint64, Entry> rows;
            for (qsizetype i = 0; i < due.size(); i += 500) {
                QVariantList binds;
                for (qsizetype j = i; j < qMin(due.size(), i + 500); ++j)
                    binds << due[j].id;
                ++m_queries;
                QSqlQuery q = db.exec(QStringLiteral("Select * from crier where `IDRecord` in (%1)")
                                          .arg(QStringList(binds.size(), QStringLiteral("?")).join(',')),
                                      binds);
                const EntryReader reader(q);
                while (q.next()) {
                    Entry e = reader.read(q);
                    rows.insert(e.id, e);
                }
            }
            for (const Snooze &z : std::as_const(due)) {
                const auto row = rows.constFind(z.id);
                if (row == rows.cend() || row->sum() != z.sum)
                    continue; // deleted or changed meanwhile
                Entry e = *row;
                e.due = z.due;
                e.show = z.at;
                e.count = z.count;
                e.listed = z.listed;
                snoozed.append(e);
            }
        } catch (const DbError &e) {
            error = e.text();
        }
        db.disconnectDb();
    }
    if (!error.isEmpty()) {
        Msg::error(error);
        return Result::Failed;
    }

    QList<Entry> entries;
    QSet<qint64> ids;
    for (const Entry &e : std::as_const(found)) {
        if (e.show == N && m_shownInMinute.contains(e.id))
            continue;
        ids.insert(e.id);
        entries.append(e);
    }
    for (const Entry &e : std::as_const(snoozed))
        if (!ids.contains(e.id)) // due anyway: shown once
            entries.append(e);

    QList<Entry> missed, boxes;
    for (const Entry &e : std::as_const(entries)) {
        const bool late = e.listed || nowSecond - e.show * 60 > kLateSeconds;
        (m_settings.catchup > 0 && late ? missed : boxes).append(e);
    }
    std::stable_sort(missed.begin(), missed.end(), [](const Entry &a, const Entry &b) { return a.due < b.due; });
    std::stable_sort(boxes.begin(), boxes.end(), [](const Entry &a, const Entry &b) { return a.show < b.show; });
    for (const Entry &e : std::as_const(entries))
        if (e.show == N)
            m_shownInMinute.insert(e.id);

    // An empty sound is what the editor shows as the standard one.
    auto soundOf = [this](const Entry &e) {
        return e.sound.isEmpty() || e.sound == QLatin1String("Default") ? m_settings.fsound : e.sound;
    };
    auto textOf = [this](const Entry &e) {
        return m_settings.ontip ? CrierRules::kindPrefix(e.when.kind, WallClock::dateOf(e.due)) + e.text : e.text;
    };
    auto snoozeAt = [](int minutes) { return WallClock::minuteOf(Clock::now()) + minutes; };

    if (!missed.isEmpty()) {
        QStringList lines;
        for (const Entry &e : std::as_const(missed))
            lines << CrierRules::dateText(WallClock::dateOf(e.due))
                    + QString::asprintf(" %02d:%02d", int(e.due % 1440 / 60), int(e.due % 60)) + QStringLiteral(" — ")
                    + textOf(e) + (e.count > 1 ? missedCount(e.count) : QString());
        if (m_settings.onsound)
            Platform::instance().playSound(soundOf(missed.first()));
        if (const int minutes = RirurBoxes::missed(lines)) {
            const qint64 when = snoozeAt(minutes);
            for (const Entry &e : std::as_const(missed))
                snooze({e.id, e.due, when, e.count, true, e.sum()});
        }
    }
    for (const Entry &e : std::as_const(boxes)) {
        if (m_settings.onsound)
            Platform::instance().playSound(soundOf(e));
        if (const int minutes = RirurBoxes::message(textOf(e)))
            snooze({e.id, e.due, snoozeAt(minutes), e.count, false, e.sum()});
    }

    m_state.covered = qMax(m_state.covered, N);
    m_state.snoozes.erase(
        std::remove_if(m_state.snoozes.begin(), m_state.snoozes.end(), [N](const Snooze &z) { return z.at <= N; }),
        m_state.snoozes.end());
    m_state.snoozes += m_newSnoozes;
    m_newSnoozes.clear();
    m_state.save();
    return Result::Done;
}
