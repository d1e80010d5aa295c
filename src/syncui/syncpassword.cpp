#include "syncui/syncpassword.h"

#include "backup/backupsettings.h"
#include "passwords/vaultkey.h"
#include "platform/inifile.h"
#include "platform/paths.h"

#include "syncui/keychain.h"
#include "syncui/syncconfig.h"

#include <mutex>

namespace {
const QString kService = QStringLiteral("Quillmere");

std::mutex guard;
// The account it belongs to, and the password.
std::optional<std::pair<QString, QString>> ofRun;

// One entry per account: the same user may have accounts on two servers.
QString entryOf(const SyncConfig &c)
{
    return c.user + QLatin1Char('@') + c.server.toString(QUrl::RemoveUserInfo);
}

// The sealed copy in [Sync], opened with the vault's key; nothing when there is none, the
// key is not open, or what is there is not sealed (never taken in the clear).
std::optional<QString> sealedCopy()
{
    const QString stored = IniFile(Paths::settingsFile()).readString("Sync", "password", QString());
    if (stored.isEmpty() || !VaultKey::isOpen())
        return std::nullopt;
    const std::optional<QString> plain = BackupSettings::decodePassword(stored);
    if (!plain || *plain == stored)
        return std::nullopt;
    return plain;
}

void writeSealed(const QString &sealed)
{
    IniFile ini(Paths::settingsFile());
    if (sealed.isEmpty())
        ini.remove("Sync", "password");
    else
        ini.writeString("Sync", "password", sealed);
    ini.sync();
}
}

namespace SyncPassword {
std::optional<QString> find(const SyncConfig &config)
{
    {
        std::lock_guard lock(guard);
        if (ofRun && ofRun->first == entryOf(config))
            return ofRun->second;
    }
    QString password;
    std::optional<QString> found;
    if (Keychain::read(kService, entryOf(config), &password) == Keychain::Done)
        found = password;
    else
        found = sealedCopy();
    if (found)
        remember(config, *found);
    return found;
}

Where keep(const SyncConfig &config, const QString &password)
{
    remember(config, password);
    if (Keychain::write(kService, entryOf(config), password) == Keychain::Done) {
        writeSealed({}); // a copy from a run without the store goes
        return Where::SecretStore;
    }
    if (VaultKey::isOpen()) {
        const QString sealed = BackupSettings::encodePassword(password);
        if (sealed != password) {
            writeSealed(sealed);
            return Where::Sealed;
        }
    }
    writeSealed({});
    return Where::Memory;
}

void remember(const SyncConfig &config, const QString &password)
{
    std::lock_guard lock(guard);
    ofRun = std::pair(entryOf(config), password);
}

void forgetRun()
{
    std::lock_guard lock(guard);
    ofRun.reset();
}
}
