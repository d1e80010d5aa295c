// The desktop's secret store through QtKeychain, in a module of its own (qm_keychain beside
// the programs) so that no start of the program loads it or what it pulls in.
#include "syncui/keychain.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {
// Each job answers by a signal: its own loop waits for it on the caller's thread.
Keychain::Result finish(QKeychain::Job &job, QString *error)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError)
        return Keychain::Done;
    if (error)
        *error = job.errorString();
    return job.error() == QKeychain::EntryNotFound ? Keychain::NotFound : Keychain::NoStore;
}
}

extern "C" Q_DECL_EXPORT Keychain::Result qm_keychain_read(const QString &service, const QString &key,
                                                           QString *password, QString *error)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(key);
    const Keychain::Result r = finish(job, error);
    if (r == Keychain::Done)
        *password = job.textData();
    return r;
}

extern "C" Q_DECL_EXPORT Keychain::Result qm_keychain_write(const QString &service, const QString &key,
                                                            const QString &password, QString *error)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(key);
    job.setTextData(password);
    return finish(job, error);
}

extern "C" Q_DECL_EXPORT Keychain::Result qm_keychain_remove(const QString &service, const QString &key, QString *error)
{
    QKeychain::DeletePasswordJob job(service);
    job.setKey(key);
    return finish(job, error);
}
