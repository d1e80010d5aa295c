// Rirur on a database of 10,000 messages and 10,000 addresses with birthdays: an ordinary tick,
// the first tick of a day (with the birthdays), the first tick after three days off, the due
// query alone, and the resident memory of an idle Rirur beside an empty Qt
// program with a tray icon.
#include "crier/birthdays.h"
#include "crier/rules.h"
#include "crier/tray/rirurbox.h"
#include "crier/tray/rirurstate.h"
#include "crier/tray/tick.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "store/database.h"

#include "benchdata.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace {
// Stands in for the real platform during the ticks: a sound is counted and not played. The
// instance lives in main and is handed over by address.
class SilentPlatform : public Platform
{
public:
    void playSound(const QString &) override { ++sounds; }
    int sounds = 0;
};

// Starts the program, lets it settle and gives its resident memory (0 when it ended).
double idleResidentMb(const QString &program, const QProcessEnvironment &env, int settleMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    if (!p.waitForStarted())
        return 0;
    QThread::msleep(settleMs);
    const double mb = p.state() == QProcess::Running ? BenchData::residentMbOf(p.processId()) : 0;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
    return mb;
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    const BenchData::Size size = BenchData::sizeFor(small);
    BenchData::generate(size);
    SilentPlatform platform;
    Platform::setInstance(&platform);
    Msg::Seam::enable(true);
    const int runs = small ? 3 : 101;

    // The minute with the most due messages today: the ordinary ticks start there.
    QDateTime start(QDate::currentDate(), QTime(12, 0));
    {
        DataBase db("BenchTrayProbe");
        db.setFile(Paths::databaseFile());
        db.connectDb();
        int best = -1;
        for (int m = 0; m < 24 * 60; m += 7) {
            const QDateTime t(start.date(), QTime(m / 60, m % 60));
            const CrierRules::Statement st = CrierRules::dueStatement(t);
            QSqlQuery q = db.exec(st.sql, st.binds);
            int n = 0;
            while (q.next())
                ++n;
            if (n > best) {
                best = n;
                start = t;
            }
        }
    }

    std::vector<BenchData::Result> results;
    // Ordinary ticks: one every 59 seconds from the busiest minute on, as the timer runs.
    QFile::remove(RirurState::file());
    Clock::setFixed(start);
    int shown = 0;
    {
        RirurTick tick;
        int k = 0;
        results.push_back(BenchData::measure(
            "ordinary tick (settings, connect, query, boxes, state)", runs,
            [&] {
                Clock::setFixed(start.addSecs(59 * k++));
                Msg::Seam::clear();
                tick.run();
                shown += Msg::Seam::log().size();
            },
            "<= 10 ms"));
    }
    const double perTick = double(shown) / runs;

    // The first tick of a day also looks at the address book's birthdays (that day's and those
    // [Rirur] bdays ahead): the minute before midnight is ticked first, untimed.
    int birthdayLines = 0;
    {
        QFile::remove(RirurState::file());
        RirurTick tick;
        int k = 0;
        results.push_back(BenchData::measure(
            QStringLiteral("first tick of a day, with the birthdays of %1 addresses").arg(size.addresses), runs,
            [&] {
                const QDate day = start.date().addDays(k++);
                Clock::setFixed(QDateTime(day, QTime(23, 59, 10)));
                tick.run();
                Clock::setFixed(QDateTime(day.addDays(1), QTime(0, 0, 10)));
                Msg::Seam::clear();
            },
            [&] {
                tick.run();
                for (const Msg::Shown &b : Msg::Seam::log())
                    if (b.text.contains(QStringLiteral("день рождения")))
                        birthdayLines += int(b.text.count('\n')) + 1;
            },
            "<= 10 ms"));
    }

    // Rirur starts after three days off: the first tick catches them all up in one window.
    int missed = 0, day = 0;
    QStringList lastWindow;
    results.push_back(BenchData::measure(
        "first tick after three days off (catchup 3)", runs,
        [&] {
            const QDateTime now = start.addDays(day++);
            RirurState off;
            off.covered = WallClock::minuteOf(now.addDays(-3));
            off.save();
            Clock::setFixed(now);
            Msg::Seam::clear();
            RirurTick tick;
            tick.run();
            for (const Msg::Shown &b : Msg::Seam::log())
                if (b.title == QString::fromUtf8(RirurBoxes::kMissedTitle)) {
                    lastWindow = b.text.split('\n');
                    missed += lastWindow.size();
                }
        },
        "<= 50 ms"));
    const double perCatchUp = double(missed) / runs;
    results.push_back(BenchData::measure("window of those missed messages laid out", small ? 3 : 21, [&] {
        RirurBox box(QString::fromUtf8(RirurBoxes::kMissedTitle), lastWindow.join('\n'), RirurBox::Kind::List);
    }));

    {
        DataBase db("BenchTrayQuery");
        db.setFile(Paths::databaseFile());
        db.connectDb();
        int d = 0;
        results.push_back(BenchData::measure(
            "due query on an open connection", runs * 5,
            [&] {
                const CrierRules::Statement st = CrierRules::dueStatement(start.addDays(d++));
                QSqlQuery q = db.exec(st.sql, st.binds);
                while (q.next())
                    q.value("Message");
            },
            "<= 2 ms"));
    }
    {
        DataBase db("BenchTrayBirthdays");
        db.setFile(Paths::databaseFile());
        db.connectDb();
        int d = 0;
        results.push_back(BenchData::measure(
            "birthdays of four days on an open connection", runs,
            [&] {
                const QDate day = start.date().addDays(d++);
                Birthdays::between(db, day, day.addDays(3));
            },
            "<= 5 ms"));
    }
    Clock::reset();
    BenchData::print(results);
    std::printf("%d messages, %.1f shown per ordinary tick, %.0f listed per catch-up window, %d sounds started\n",
                size.messages, perTick, perCatchUp, platform.sounds);
    std::printf("%d addresses with birthdays, %.1f birthdays told per first tick of a day\n", size.addresses,
                double(birthdayLines) / runs);

    // Memory: both programs on the same display; a virtual X server when there is one. Idle
    // means nothing to show: Rirur looks at once at start, so the messages due in the minutes
    // of its start are taken out (a box and the sound would be measured otherwise).
    {
        DataBase db("BenchTrayIdle");
        db.setFile(Paths::databaseFile());
        db.connectDb();
        const QDateTime now = QDateTime::currentDateTime();
        for (int m = -1; m <= 2; ++m) {
            const CrierRules::Statement st = CrierRules::dueStatement(now.addSecs(60 * m));
            QStringList ids;
            for (QSqlQuery q = db.exec(st.sql, st.binds); q.next();)
                ids << q.value("IDRecord").toString();
            if (!ids.isEmpty())
                db.exec(QStringLiteral("DELETE FROM Rirur WHERE IDRecord IN (%1)").arg(ids.join(',')));
        }
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess xvfb;
    const QString xvfbPath = QStandardPaths::findExecutable("Xvfb");
    QString where = "offscreen";
    if (!xvfbPath.isEmpty()) {
        xvfb.start(xvfbPath, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (xvfb.waitForStarted() && xvfb.waitForReadyRead(20000)) {
            const QString display = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
            env.insert("DISPLAY", display);
            env.insert("QT_QPA_PLATFORM", "xcb");
            where = "Xvfb " + display;
        }
    }
    const int settle = small ? 1000 : 3000;
    const double empty = idleResidentMb(QStringLiteral(QM_TRAY_EMPTY_PATH), env, settle);
    const double rirur = idleResidentMb(QStringLiteral(QM_RIRUR_PATH), env, settle);
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    std::printf("resident memory (%s): empty Qt program with a tray icon %.1f MB, idle Rirur %.1f MB, ratio %.2f "
                "(target <= 1.5)\n",
                qPrintable(where), empty, rirur, empty > 0 ? rirur / empty : 0.0);
    std::fflush(stdout);
    return empty > 0 && rirur > 0 ? 0 : 1;
}
