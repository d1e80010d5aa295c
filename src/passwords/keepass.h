#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class DataBase;

// The vault moved to and from other password managers: the KeePass 2 XML format and the
// CSV columns "Group","Title","Username","Password","URL","Notes". Without widgets.
namespace KeePass {
struct Entry {
    QString group, title, username, password, url, notes;
    bool operator==(const Entry &o) const = default;
};

QByteArray toXml(const QList<Entry> &entries);
// Every entry of every group (an entry's history left out); nothing with the reason when the
// file is not of the format.
std::optional<QList<Entry>> fromXml(const QByteArray &xml, QString *error = nullptr);
QByteArray toCsv(const QList<Entry> &entries);
// By the header's column names, in any order and with any others beside them (another
// program's export); nothing with the reason when the title or password column is missing.
std::optional<QList<Entry>> fromCsv(const QByteArray &csv, QString *error = nullptr);

// The vault's entries with their opened passwords; a link goes out as the URL (an internet
// address, or a file as a file: URL). False with the reason when a password cannot be read.
std::optional<QList<Entry>> vaultEntries(DataBase &db, QString *error = nullptr);

struct Imported {
    int added = 0, skipped = 0;
    QString error; // nothing was added when set
};
// Adds the entries in one transaction, each password stored as the vault stores it; an
// entry the same in every field as one there already (or earlier in the file) is skipped.
// A URL (or notes that are only a web address or a file) comes back as a link: to the
// internet link or program with that address when there is one, otherwise to the address
// itself.
Imported importEntries(DataBase &db, const QList<Entry> &entries);

// Written for the owner alone (the file holds passwords in the clear), replacing the file
// whole or not at all.
bool writeOwnerOnly(const QString &file, const QByteArray &bytes, QString *error = nullptr);
}
