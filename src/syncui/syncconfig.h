#pragma once
#include "sync/syncengine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

class IniFile;

// The account of the sync in setting.ini's [Sync]: where the server is, who we are there and
// which collection holds each of the notebook, the reminders and the addresses. Never the
// password (see SyncPassword).
struct SyncConfig {
    static constexpr int kDefaultEvery = 15;

    QUrl server;
    QString user;
    QUrl notebook, reminders, addresses; // empty: not synced
    int every = kDefaultEvery;           // minutes between automatic syncs; 0: only on demand and at start and exit
    QByteArray fingerprint;              // the certificate the user trusted, "AB:CD:..."

    static SyncConfig load(const IniFile &ini);
    void save(IniFile &ini) const;
    // Read from and written to the program's setting.ini.
    static SyncConfig load();
    bool save() const;

    // A server and at least one collection.
    bool configured() const;
    QList<SyncTarget> targets() const;
    DavAccount account(const QString &password) const;
};
