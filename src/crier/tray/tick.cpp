#include "crier/tray/tick.h"

#include "crier/birthdays.h"
#include "crier/rules.h"
#include "crier/tray/notifier.h"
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
    bdays = qBound(0, ini.readInt("Rirur", "bdays", 3), 365);
    notify = qBound(0, ini.readInt("Rirur", "notify", Boxes), 2);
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

RirurTick::~RirurTick() = default;

void RirurTick::present(const QString &title, const QString &text, const std::function<int()> &box,
                        const std::function<void(int)> &answer)
{
    quint32 id = 0;
    if (m_settings.notify != RirurSettings::Boxes) {
        if (!m_notifier) {
            m_notifier = std::make_unique<DesktopNotifier>();
            connect(m_notifier.get(), &DesktopNotifier::actionInvoked, this, &RirurTick::notificationAnswered);
            connect(m_notifier.get(), &DesktopNotifier::closed, this, [this](quint32 closed) {
                if (closed != m_boxOf)
                    m_pending.remove(closed); // dismissed unanswered: as OK
            });
        }
        m_notifier->setIcon(m_notifyIcon);
        id = m_notifier->notify(title, text);
    }
    if (id != 0 && m_settings.notify == RirurSettings::Notifications) {
        m_pending.insert(id, answer);
        return;
    }
    // A box (no notification server answered, or both asked for): an answer given through the
    // notification answers the box.
    m_boxOf = id;
    const int minutes = box();
    m_boxOf = 0;
    if (id != 0)
        m_notifier->close(id);
    answer(minutes);
}

void RirurTick::notificationAnswered(quint32 id, const QString &key)
{
    const int minutes = key == QLatin1String(DesktopNotifier::kSnoozeKey) ? kNotifySnooze : 0;
    if (id != 0 && id == m_boxOf) {
        RirurBoxes::answerOpen(minutes);
        return;
    }
    const auto answer = m_pending.take(id);
    if (!answer)
        return;
    if (m_notifier)
        m_notifier->close(id);
    answer(minutes);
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
    s.later += m_newLater;
    s.save();
}

void RirurTick::laterText(const LaterText &t)
{
    (m_busy ? m_newLater : m_state.later).append(t);
    saveState();
}

void RirurTick::endOnPurpose()
{
    // The covered minute is kept: what falls due until the next start is caught up then,
    // within the catch-up days, as after a shutdown.
    saveState();
}

void RirurTick::raiseIfNewDue()
{
    const qint64 N = WallClock::minuteOf(Clock::now());
    if (N == m_raisedMinute)
        return;
    m_raisedMinute = N;
    bool due
        = std::any_of(m_state.snoozes.cbegin(), m_state.snoozes.cend(), [N](const Snooze &z) { return z.at == N; });
    if (!due) {
        DataBase db(QStringLiteral("RirurDBDue"));
        db.setFile(Paths::databaseFile());
        try {
            db.connectDb();
            const CrierRules::Statement st = CrierRules::dueStatement(WallClock::dateTimeOf(N));
            QSqlQuery q = db.exec(st.sql, st.binds);
            const int id = q.record().indexOf("IDRecord");
            while (!due && q.next())
                due = !(m_shownMinute == N && m_shownInMinute.contains(q.value(id).toLongLong()));
        } catch (const DbError &) {
            // The next full tick reports it.
        }
        db.disconnectDb();
    }
    if (due)
        RirurBoxes::raiseOpen();
}

void RirurTick::snooze(const Snooze &z)
{
    // Between ticks (a notification answered) it joins the state at once.
    (m_busy ? m_newSnoozes : m_state.snoozes).append(z);
    saveState(); // at once: the program may end before this tick does
}

RirurTick::Result RirurTick::run()
{
    if (m_busy) {
        raiseIfNewDue();
        return Result::Skipped;
    }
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
    QList<Birthdays::Entry> bornMissed, bornToday, bornAhead;
    const QDate today = WallClock::dateOf(N);
    const bool birthdaysDue = m_settings.bdays > 0 && m_state.birthdaysDay < today.toJulianDay();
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
            // Birthdays once a day: the first tick of a day, or of a start, shows the day's and
            // those the given days ahead; days Rirur did not run are caught up in one go.
            if (birthdaysDue) {
                QDate first = today;
                if (m_state.birthdaysDay >= 0)
                    first = qMax(QDate::fromJulianDay(m_state.birthdaysDay + 1),
                                 today.addDays(-qMin(m_settings.catchup, 366)));
                const int ahead = m_settings.bdays;
                ++m_queries;
                for (const Birthdays::Entry &b : Birthdays::between(db, first, today.addDays(ahead))) {
                    if (b.day < today)
                        bornMissed.append(b);
                    else if (b.day == today)
                        bornToday.append(b);
                    else if (b.day >= first.addDays(ahead)) // its day of notice was one of those looked at
                        bornAhead.append(b);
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
    if (birthdaysDue)
        m_state.birthdaysDay = today.toJulianDay();
    QStringList bornLines;
    for (const Birthdays::Entry &b : std::as_const(bornToday))
        bornLines << Birthdays::todayText(b);
    for (const Birthdays::Entry &b : std::as_const(bornAhead))
        bornLines << Birthdays::aheadText(b, int(today.daysTo(b.day)));
    QStringList laterTexts;
    for (const LaterText &t : std::as_const(m_state.later))
        if (t.at <= N && t.at >= N - limit)
            laterTexts << t.text;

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

    if (!missed.isEmpty() || !bornMissed.isEmpty()) {
        QStringList lines, bornPast;
        for (const Entry &e : std::as_const(missed))
            lines << CrierRules::dateText(WallClock::dateOf(e.due))
                    + QString::asprintf(" %02d:%02d", int(e.due % 1440 / 60), int(e.due % 60)) + QStringLiteral(" — ")
                    + textOf(e) + (e.count > 1 ? missedCount(e.count) : QString());
        for (const Birthdays::Entry &b : std::as_const(bornMissed))
            bornPast << CrierRules::dateText(b.day) + QStringLiteral(" — ")
                    + QCoreApplication::translate("Birthdays", "День рождения: %1").arg(Birthdays::who(b));
        lines += bornPast;
        if (m_settings.onsound)
            Platform::instance().playSound(missed.isEmpty() ? m_settings.fsound : soundOf(missed.first()));
        present(
            QString::fromUtf8(RirurBoxes::kMissedTitle), lines.join('\n'),
            [&lines] { return RirurBoxes::missed(lines); },
            [this, missed, bornPast, snoozeAt](int minutes) {
                if (!minutes)
                    return;
                const qint64 when = snoozeAt(minutes);
                for (const Entry &e : missed)
                    snooze({e.id, e.due, when, e.count, true, e.sum()});
                if (!bornPast.isEmpty())
                    laterText({when, bornPast.join('\n')});
            });
    }
    // Birthdays, and birthday boxes put off, each in one box.
    if (!bornLines.isEmpty())
        laterTexts.prepend(bornLines.join('\n'));
    for (const QString &text : std::as_const(laterTexts)) {
        if (m_settings.onsound)
            Platform::instance().playSound(m_settings.fsound);
        present(
            QString::fromUtf8(kTitle), text, [&text] { return RirurBoxes::message(text); },
            [this, text, snoozeAt](int minutes) {
                if (minutes)
                    laterText({snoozeAt(minutes), text});
            });
    }
    for (const Entry &e : std::as_const(boxes)) {
        if (m_settings.onsound)
            Platform::instance().playSound(soundOf(e));
        const QString text = textOf(e);
        present(
            QString::fromUtf8(kTitle), text, [&text] { return RirurBoxes::message(text); },
            [this, e, snoozeAt](int minutes) {
                if (minutes)
                    snooze({e.id, e.due, snoozeAt(minutes), e.count, false, e.sum()});
            });
    }

    m_state.covered = qMax(m_state.covered, N);
    m_state.snoozes.erase(
        std::remove_if(m_state.snoozes.begin(), m_state.snoozes.end(), [N](const Snooze &z) { return z.at <= N; }),
        m_state.snoozes.end());
    m_state.snoozes += m_newSnoozes;
    m_newSnoozes.clear();
    m_state.later.erase(
        std::remove_if(m_state.later.begin(), m_state.later.end(), [N](const LaterText &t) { return t.at <= N; }),
        m_state.later.end());
    m_state.later += m_newLater;
    m_newLater.clear();
    m_state.save();
    return Result::Done;
}
