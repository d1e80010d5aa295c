#pragma once
// Files and outside programs for the exchange tests.
#include "crier/rules.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
inline void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
// A text with CR LF line ends, whatever it had.
inline QByteArray crlf(QByteArray text)
{
    return text.replace("\r\n", "\n").replace("\n", "\r\n");
}
// Items inside a calendar of their own, as a file holds them.
inline QByteArray calendar(const QByteArray &items)
{
    return crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//t//t//EN\n" + items + "END:VCALENDAR\n");
}
// Runs a program; its output, or a null text when it is missing or fails.
inline QString run(QString program, const QStringList &args, const QByteArray &input = {})
{
    // The system's Python, where Debian's modules are, whatever else is first on PATH.
    if (program == "python3" && QFile::exists("/usr/bin/python3"))
        program = "/usr/bin/python3";
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFile::exists(program))
        return QString();
    QProcess p;
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << program << p.readAllStandardError();
        return QString();
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    return out.isNull() ? QStringLiteral("") : out;
}

// A fresh data folder and database for each test, and a scratch folder for the files it writes.
struct ExchangeFixture {
    std::unique_ptr<DataBase> m_db;
    QTemporaryDir m_dir;
    DataBase &db() { return *m_db; }
    QString path(const QString &name) { return m_dir.path() + "/" + name; }

    void freshDatabase()
    {
        m_db.reset();
        TestSupport::resetUserFiles();
        TestSupport::installFreshData();
        m_db = std::make_unique<DataBase>();
        m_db->setFile(Paths::databaseFile());
        m_db->connectDb();
    }
    // A fixed zone, so times of other zones convert to known local times.
    static void fixedZone()
    {
        qputenv("TZ", "Europe/Moscow");
        tzset();
    }
    // Each test on a fresh database at a fixed moment.
    void beginTest()
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        TestSupport::enableSeams();
        freshDatabase();
    }
    void endTest()
    {
        m_db.reset();
        Clock::reset();
    }
    // A reminder message of that kind, as the program's editor stores it.
    void addMessage(int kind, const QDate &date, const QTime &time, int weekday, int mday, int month,
                    const QString &text)
    {
        const CrierRules::Fields f = CrierRules::encode(kind, date, time, weekday, mday, month);
        db().exec("Insert Into Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                  "Values (?, ?, ?, ?, 'Default', ?, ?, ?, ?, ?, -1)",
                  {f.typeMess, f.data, f.times, text, f.num, f.mon, f.hour, f.min, f.day});
    }
    // A text on one line, its line ends shown.
    static QString oneLine(QString s) { return s.replace("\r\n", "\n").replace("\n", "\\n"); }
    // The notebook and the messages as readers.py prints a file's items.
    QStringList items()
    {
        QStringList out;
        for (QSqlQuery q = db().exec("Select Data, Times, RecText From Recs"); q.next();)
            out << "R|" + q.value(0).toString() + "|" + q.value(1).toString() + "|" + oneLine(q.value(2).toString());
        for (QSqlQuery q = db().exec("Select TypeMess, Data, Hour, Min, Message From Rirur"); q.next();) {
            const QDate d = QDate::fromString(q.value(1).toString(), "dd.MM.yyyy");
            out << QString("M|%1|%2:%3|%4")
                       .arg(q.value(0).toInt() == CrierRules::OneTime ? d.toString(Qt::ISODate) : QString("*"))
                       .arg(q.value(2).toInt(), 2, 10, QChar('0'))
                       .arg(q.value(3).toInt(), 2, 10, QChar('0'))
                       .arg(oneLine(q.value(4).toString()));
        }
        out.sort();
        return out;
    }
};
