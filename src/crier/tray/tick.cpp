#include "crier/tray/tick.h"
#include "platform/clock.h"
#include "store/database.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "crier/rules.h"
#include <QSqlQuery>
#include <QVariant>

const char *const RirurTick::kTitle = "Сообщение глашатая";

RirurSettings::RirurSettings() : fsound(Paths::defaultSoundFile()) {}

void RirurSettings::read(const QString &iniFile)
{
    const IniFile ini(iniFile);
    onstart = ini.readBool("Rirur", "onstart", true);
    conexit = ini.readBool("Rirur", "conexit", false);
    onsound = ini.readBool("Rirur", "onsound", true);
    ontip = ini.readBool("Rirur", "ontip", true);
    fsound = ini.readString("Rirur", "fsound", fsound);
}

RirurTick::RirurTick(QObject *parent) : QObject(parent) { readSettings(); }

void RirurTick::readSettings() { m_settings.read(Paths::settingsFile()); }

namespace {
struct DueMessage {
    qint64 id;
    int kind;
    QString text;
    QString sound;
};

struct BusyGuard {
    bool &flag;
    explicit BusyGuard(bool &f) : flag(f) { flag = true; }
    ~BusyGuard() { flag = false; }
};
}

RirurTick::Result RirurTick::run()
{
    if (m_busy)
        return Result::Skipped;
    readSettings();
    if (!m_settings.onstart) {
        emit endRequested();
        return Result::Ended;
    }
    if (!m_displayOn)
        return Result::Off;
    const BusyGuard guard(m_busy);

    const QDateTime now = Clock::now();
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (minute != m_shownMinute) {
        m_shownMinute = minute;
        m_shownInMinute.clear();
    }

    // The rows are read and the connection closed before the first box: a box waits for
    // the user, and an open read would hold the file for as long.
    QList<DueMessage> due;
    QString error;
    {
        DataBase db(QStringLiteral("RirurDB"));
        db.setFile(Paths::databaseFile());
        try {
            db.connectDb();
            const CrierRules::Statement st = CrierRules::dueStatement(now);
            ++m_queries;
            QSqlQuery q = db.exec(st.sql, st.binds);
            while (q.next())
                due.append({q.value("IDRecord").toLongLong(), q.value("TypeMess").toInt(), q.value("Message").toString(),
                            q.value("Sound").toString()});
        } catch (const DbError &e) {
            error = e.text();
            due.clear();
        }
        db.disconnectDb();
    }
    if (!error.isEmpty()) {
        Msg::error(error);
        return Result::Failed;
    }

    for (const DueMessage &m : std::as_const(due)) {
        if (m_shownInMinute.contains(m.id))
            continue;
        m_shownInMinute.insert(m.id);
        // An empty sound is what the editor shows as the standard one.
        const QString sound = m.sound.isEmpty() || m.sound == QLatin1String("Default") ? m_settings.fsound : m.sound;
        if (m_settings.onsound)
            Platform::instance().playSound(sound);
        const QString text = m_settings.ontip ? CrierRules::kindPrefix(m.kind, now.date()) + m.text : m.text;
        Msg::show(QString::fromUtf8(kTitle), text, Msg::Icon::Information, Msg::Buttons::Ok);
    }
    return Result::Done;
}
