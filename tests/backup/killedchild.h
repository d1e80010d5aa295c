#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <cstdio>

// Work run in a child run of the test program ("--child …") that stops for good where it is
// told to, says so, and is killed there, as a crash or a power cut would end it.
namespace KilledChild {
// In the child: "AT <where>" to the parent, then waits to be killed.
[[noreturn]] inline void stopHere(const QString &where)
{
    std::printf("AT %s\n", qPrintable(where));
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

// In the parent: the child started with these arguments after "--child" and killed once it has
// stopped; the line it said ("AT …"), or what went wrong.
inline QByteArray killWhenStopped(const QStringList &args)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + args);
    if (!p.waitForStarted())
        return "not started";
    QByteArray said;
    while (!said.contains('\n') && p.state() == QProcess::Running)
        if (p.waitForReadyRead(60000))
            said += p.readAllStandardOutput();
    p.kill();
    if (!p.waitForFinished())
        return "not ended: " + said;
    return said;
}
}
