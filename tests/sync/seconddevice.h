#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

// A second device that is not ours: vdirsyncer keeping folders of the server's collections,
// khal reading the calendar folders and khard the address book folders. Each runs with a
// home, configuration and caches of the device's own in a temporary folder.
class SecondDevice
{
public:
    // Empty when vdirsyncer, khal and khard are all there, else which is missing.
    static QString missing();

    // Syncs `calendars` and `addressBooks` (collection names under the user's home on the
    // server, e.g. "notebook") to folders of those names, and lets vdirsyncer find them.
    // Empty when done, else why not.
    QString setUp(const QUrl &home, const QString &user, const QString &password, const QStringList &calendars,
                  const QStringList &addressBooks);
    // vdirsyncer sync (of every collection, or of the pairs' collections named "pair/name");
    // empty when it succeeded, else what it said.
    QString sync(const QStringList &only = {});
    // Runs the tool; its standard output, or a null text when it failed (its errors are warned).
    QString khal(const QStringList &args, const QByteArray &input = {}) const;
    QString khard(const QStringList &args, const QByteArray &input = {}) const;
    QString vdirsyncer(const QStringList &args, const QByteArray &input = {}) const;

    QString folder(const QString &collection) const;
    // The items in a collection's folder, sorted.
    QStringList files(const QString &collection) const;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    const QProcessEnvironment &environment() const { return m_env; }

private:
    QString run(const QString &program, const QStringList &args, const QByteArray &input) const;

    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};
