#pragma once
// Files and outside programs for the exchange tests.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtTest>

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
