/*
 * Runs the vault page for tests over a temporary database, with a fake platform that records what
 * happens to secrets on the clipboard. Tests put rows in with plain SQL, so the page's dataset
 * sees them only after pass().reopen(). Results can then be read straight from the Passwd table or
 * through the page's model, which tells apart what is stored and what is shown.
 */
#pragma once
#include "passwords/passwordspage.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "support/pagefixture.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <memory>

// A platform whose clipboard is a text and a mark, as a clipboard manager would see it.
class VaultPlatform : public FakePlatform
{
public:
    void clipboardSecret(Secret what, const QString &secret) override
    {
        // A secret is taken back only while the clipboard still holds that same text with its
        // mark. Once userCopies() has dropped the mark, even an identical text stays, and
        // takenBack doesn't grow.
        if (what == Secret::Put) {
            clipboard = secret;
            marked = true;
            ++puts;
        } else if (marked && clipboard == secret) {
            clipboard.clear();
            marked = false;
            ++takenBack;
        }
    }
    // The user copies a text in another program.
    void userCopies(const QString &text)
    {
        clipboard = text;
        marked = false;
    }
    bool marked = false;
    int puts = 0, takenBack = 0;
};

// The vault page over a fresh data folder (support/pagefixture.h) and the recording platform,
// with its entries.
class VaultFixture : public PageFixture<PasswordsPage>
{
public:
    VaultFixture() : PageFixture({900, 500}) { }
    void start()
    {
        // The platform exists before the base fixture starts and goes only after the base has
        // stopped, so the page never runs without it.
        m_platform = std::make_unique<VaultPlatform>();
        PageFixture::start();
    }
    void stop()
    {
        PageFixture::stop();
        m_platform.reset();
    }

    Dataset &pass() { return db()["Pass"]; }
    VaultPlatform &platform() { return *m_platform; }

    qint64 addEntry(const QString &name, const QString &login, const QString &password, const QString &type = "none",
                    const QString &nameLink = "Отсутствует", const QString &path = "")
    {
        QSqlQuery q
            = db().exec("Insert Into Passwd (Name, NameLink, Login, Pass, Type, Path) Values (?, ?, ?, ?, ?, ?)",
                        {name, nameLink, login, password, type, path});
        return q.lastInsertId().toLongLong();
    }
    // An internet link ("ILinks") or a program or document ("FLinks") in some folder.
    qint64 addItem(const QString &table, const QString &name, const QString &path, const QString &folder = "77")
    {
        QSqlQuery q = db().exec("Insert Into " + table + " (IDZak, Name, Path, IDKey) Values (?, ?, ?, ?)",
                                {folder, name, path, QStringLiteral("20260315103000")});
        return q.lastInsertId().toLongLong();
    }
    QVariant column(qint64 idRec, const QString &field)
    {
        // A column name can't be bound as a parameter, so it is pasted into the statement; only
        // the key is bound.
        return db().scalar("Select " + field + " From Passwd Where IDRec = ?", {idRec});
    }
    int entryCount() { return db().scalar("Select Count(*) From Passwd").toInt(); }
    // Max() over an empty table is NULL, which reads as 0.
    qint64 newest() { return db().scalar("Select Max(IDRec) From Passwd").toLongLong(); }
    QStringList shownNames() { return values(pass(), "Name"); }
    QString cell(int row, int column, int role = Qt::DisplayRole)
    {
        return page()->model()->data(page()->model()->index(row, column), role).toString();
    }

private:
    std::unique_ptr<VaultPlatform> m_platform;
};
