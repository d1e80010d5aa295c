/*
 * Acts as another device on the same server: vdirsyncer copies collections between the server and
 * folders in a temporary directory, and khal and khard work on those folders. setUp() writes the
 * configurations and fills m_env, the environment the tools run in, so it has to come before the
 * other calls that start a tool. Changes cross between the folders and the server in sync(), so a
 * test calls it after a local edit, and again before looking for a remote one.
 */
#include "seconddevice.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtDebug>

namespace {

// Missing parent folders are made first, and a write that takes fewer bytes than given counts as a
// failure.
bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A value in the quotes of vdirsyncer's configuration.
QByteArray quoted(const QString &s)
{
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before a quote would be doubled as well. For example, a"b becomes "a\"b".
    QString out = s;
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return '"' + out.toUtf8() + '"';
}

// The names work and home give ["work", "home"], and an empty list gives [].
QByteArray nameList(const QStringList &names)
{
    QByteArrayList q;
    for (const QString &n : names)
        q << quoted(n);
    return '[' + q.join(", ") + ']';
}

}

// Gives the tools not found on the search path, separated by commas, and an empty string when all
// three are there.
QString SecondDevice::missing()
{
    QStringList out;
    for (const char *tool : {"vdirsyncer", "khal", "khard"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            out << QString::fromLatin1(tool);
    return out.join(QStringLiteral(", "));
}

QString SecondDevice::setUp(const QUrl &home, const QString &user, const QString &password,
                            const QStringList &calendars, const QStringList &addressBooks)
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    const QString config = m_dir.filePath(QStringLiteral("config")), data = m_dir.filePath(QStringLiteral("data"));
    // HOME and the XDG folders point into the temporary directory, so the tools use neither the
    // configuration nor the data of the person running the tests. The fixed locale keeps their
    // messages in one language.
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("HOME"), m_dir.path());
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
    m_env.insert(QStringLiteral("VDIRSYNCER_CONFIG"), config + QStringLiteral("/vdirsyncer/config"));
    m_env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    m_env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // A time zone already set for the test run is kept. The same value goes into khal's
    // configuration below, so both agree on local times.
    if (!m_env.contains(QStringLiteral("TZ")))
        m_env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Moscow"));

    // The folders are there before the first discovery, so vdirsyncer asks nothing.
    for (const QString &c : calendars + addressBooks)
        QDir().mkpath(folder(c));
    const QByteArray server = quoted(home.toString());
    QByteArray v = "[general]\nstatus_path = " + quoted(data + QStringLiteral("/vdirsyncer/status/")) + "\n";
    // Writes one pair and its two storages, named after it: calendars gets calendars_local and
    // calendars_remote. Side a is the local folder and b the server, so "b wins" settles a
    // conflict in the server's favour without a question. The local path is the parent of the
    // collections, and each collection's folder below it is the one folder() returns.
    const auto pair = [&](const char *name, const char *type, const char *ext, const QStringList &collections) {
        if (collections.isEmpty())
            return;
        const QByteArray n(name);
        v += "\n[pair " + n + "]\na = \"" + n + "_local\"\nb = \"" + n + "_remote\"\ncollections = "
            + nameList(collections) + "\nconflict_resolution = \"b wins\"\n" + "\n[storage " + n
            + "_local]\ntype = \"filesystem\"\npath = " + quoted(m_dir.filePath(QStringLiteral("vdir/")))
            + "\nfileext = \"" + ext + "\"\n" + "\n[storage " + n + "_remote]\ntype = \"" + type + "\"\nurl = " + server
            + "\nusername = " + quoted(user) + "\npassword = " + quoted(password) + "\n";
    };
    pair("calendars", "caldav", ".ics", calendars);
    pair("books", "carddav", ".vcf", addressBooks);
    if (!writeFile(m_env.value(QStringLiteral("VDIRSYNCER_CONFIG")), v))
        return QStringLiteral("cannot write the vdirsyncer configuration");

    QByteArray k = "[calendars]\n";
    for (const QString &c : calendars)
        k += "[[" + c.toUtf8() + "]]\npath = " + folder(c).toUtf8() + "\ntype = calendar\n";
    // Fixed formats let a test pass and expect times such as 2026-03-15 10:30 whatever the locale.
    k += "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
         "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
         "default_timezone = "
        + m_env.value(QStringLiteral("TZ")).toUtf8()
        + "\nlocal_timezone = " + m_env.value(QStringLiteral("TZ")).toUtf8() + "\n";
    if (!calendars.isEmpty() && !writeFile(config + QStringLiteral("/khal/config"), k))
        return QStringLiteral("cannot write the khal configuration");

    QByteArray b = "[addressbooks]\n";
    for (const QString &c : addressBooks)
        b += "[[" + c.toUtf8() + "]]\npath = " + folder(c).toUtf8() + "\n";
    // An editor that ends at once keeps khard from waiting for a person.
    b += "[general]\neditor = /bin/true\nmerge_editor = /bin/true\ndefault_action = list\n"
         "[vcard]\npreferred_version = 3.0\n";
    if (!addressBooks.isEmpty() && !writeFile(config + QStringLiteral("/khard/khard.conf"), b))
        return QStringLiteral("cannot write the khard configuration");

    // Discovery has to precede the first sync. The check is isNull() because run() returns null on
    // failure but an empty, non-null string when a tool succeeds without output.
    if (vdirsyncer({QStringLiteral("discover")}).isNull())
        return QStringLiteral("vdirsyncer discover failed");
    return {};
}

QString SecondDevice::sync(const QStringList &only)
{
    QProcess p;
    p.setProcessEnvironment(m_env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With no names given, vdirsyncer syncs all pairs; a name such as calendars or calendars/work
    // limits it. Closing the input right after makes a prompt meet end of file instead of waiting
    // out the ten minutes.
    p.start(QStringLiteral("vdirsyncer"), QStringList{QStringLiteral("sync")} + only);
    p.closeWriteChannel();
    if (!p.waitForFinished(600000))
        return QStringLiteral("vdirsyncer sync did not end");
    const QString out = QString::fromUtf8(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return out.isEmpty() ? QStringLiteral("vdirsyncer sync failed") : out;
    return {};
}

QString SecondDevice::run(const QString &program, const QStringList &args, const QByteArray &input) const
{
    QProcess p;
    p.setProcessEnvironment(m_env);
    p.start(program, args);
    // The input is buffered while the process starts, and the channel closes once it is written,
    // so a tool that reads to the end of its input can go on.
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning().noquote() << program << args.join(u' ') << QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // A silent success would otherwise be a null string, which callers take for a failure.
    return out.isNull() ? QStringLiteral("") : out;
}

QString SecondDevice::khal(const QStringList &args, const QByteArray &input) const
{
    return run(QStringLiteral("khal"), args, input);
}

QString SecondDevice::khard(const QStringList &args, const QByteArray &input) const
{
    return run(QStringLiteral("khard"), args, input);
}

QString SecondDevice::vdirsyncer(const QStringList &args, const QByteArray &input) const
{
    return run(QStringLiteral("vdirsyncer"), args, input);
}

QString SecondDevice::folder(const QString &collection) const
{
    return m_dir.filePath(QStringLiteral("vdir/") + collection);
}

QStringList SecondDevice::files(const QString &collection) const
{
    QStringList out;
    QDirIterator it(folder(collection), QDir::Files);
    while (it.hasNext())
        out << it.next();
    // The iterator promises no order, so sorting makes the list the same from run to run.
    out.sort();
    return out;
}
