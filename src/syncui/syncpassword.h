#pragma once
#include <QString>

#include <optional>

struct SyncConfig;

// Where the password of the sync account is kept: the desktop's secret store; where none
// answers, sealed in [Sync] with the vault's data key while a start-up password is set;
// otherwise nowhere but in memory, asked once per run. Never in the clear in a file.
namespace SyncPassword {
enum class Where { SecretStore, Sealed, Memory };

// The account's password: the one of this run, else the secret store's, else the sealed one.
// Nothing when none is kept. The secret store is asked on the caller's thread, where it may
// wait for its answer: call it off the window's thread.
std::optional<QString> find(const SyncConfig &config);
// Keeps the password for the account (in memory for the run as well) and says where it went.
// Off the window's thread, as find().
Where keep(const SyncConfig &config, const QString &password);
// For this run only (typed when nothing was kept).
void remember(const SyncConfig &config, const QString &password);
// Forgets the one of this run (a wrong password, or tests).
void forgetRun();
}
