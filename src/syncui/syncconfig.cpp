/*
 * Maps the sync settings to one section of the settings file and hands them to the engine as
 * targets and an account. load() and save() must use the same keys. The password is not stored
 * here: account() takes it from the caller.
 */
#include "syncui/syncconfig.h"

#include "platform/inifile.h"
#include "platform/paths.h"

namespace {
const QString kSection = QStringLiteral("Sync");

// Strict parsing turns malformed text into an invalid address, which targets() then leaves out.
QUrl readUrl(const IniFile &ini, const char *key)
{
    const QString text = ini.readString(kSection, QLatin1String(key), QString()).trimmed();
    return text.isEmpty() ? QUrl() : QUrl(text, QUrl::StrictMode);
}

// An invalid or unset address is written as empty text, which readUrl() turns back into an empty
// one.
void writeUrl(IniFile &ini, const char *key, const QUrl &url)
{
    ini.writeString(kSection, QLatin1String(key), url.isValid() ? url.toString(QUrl::FullyEncoded) : QString());
}
}

SyncConfig SyncConfig::load(const IniFile &ini)
{
    SyncConfig c;
    c.server = readUrl(ini, "server");
    c.user = ini.readString(kSection, QStringLiteral("user"), QString());
    c.notebook = readUrl(ini, "notebook");
    c.reminders = readUrl(ini, "reminders");
    c.addresses = readUrl(ini, "addresses");
    // Negative values become 0, here and in save().
    c.every = qMax(0, ini.readInt(kSection, QStringLiteral("every"), kDefaultEvery));
    c.fingerprint = ini.readString(kSection, QStringLiteral("fingerprint"), QString()).trimmed().toLatin1();
    return c;
}

void SyncConfig::save(IniFile &ini) const
{
    writeUrl(ini, "server", server);
    ini.writeString(kSection, QStringLiteral("user"), user);
    writeUrl(ini, "notebook", notebook);
    writeUrl(ini, "reminders", reminders);
    writeUrl(ini, "addresses", addresses);
    ini.writeInt(kSection, QStringLiteral("every"), qMax(0, every));
    ini.writeString(kSection, QStringLiteral("fingerprint"), QString::fromLatin1(fingerprint));
}

SyncConfig SyncConfig::load()
{
    return load(IniFile(Paths::settingsFile()));
}

bool SyncConfig::save() const
{
    IniFile ini(Paths::settingsFile());
    save(ini);
    return ini.sync();
}

bool SyncConfig::configured() const
{
    // The host is checked apart: text without a scheme can parse as a valid address that has none.
    return server.isValid() && !server.host().isEmpty() && !targets().isEmpty();
}

QList<SyncTarget> SyncConfig::targets() const
{
    QList<SyncTarget> out;
    const std::pair<SyncTarget::Data, QUrl> all[]
        = {{SyncTarget::Notebook, notebook}, {SyncTarget::Reminders, reminders}, {SyncTarget::Addresses, addresses}};
    for (const auto &[data, url] : all)
        if (url.isValid() && !url.isEmpty())
            out << SyncTarget{data, url};
    return out;
}

DavAccount SyncConfig::account(const QString &password) const
{
    DavAccount a;
    a.server = server;
    a.user = user;
    a.password = password;
    a.pinnedFingerprint = fingerprint;
    return a;
}
