#pragma once
#include "links/folderdialog.h"
#include "links/linkdialog.h"
#include "links/linkspage.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "support/pagefixture.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using Kind = FolderLinksPage::Kind;
Q_DECLARE_METATYPE(FolderLinksPage::Kind)

// A links page of either kind over a fresh data folder (support/pagefixture.h), with the
// recording platform; the clock is the real one, as the new folders' keys come from it.
class LinksFixture : public PageFixture<FolderLinksPage>
{
public:
    LinksFixture() : PageFixture({900, 500}) { m_fixedClock = false; }
    void start()
    {
        PageFixture::start();
        m_platform = std::make_unique<FakePlatform>();
    }
    void stop()
    {
        PageFixture::stop();
        m_platform.reset();
    }

    FakePlatform &platform() { return *m_platform; }
    static QString folderTable(Kind k) { return k == Kind::Internet ? "IZakl" : "FZakl"; }
    static QString linkTable(Kind k) { return k == Kind::Internet ? "ILinks" : "FLinks"; }

    // Rows written behind the page's back; the page is made afterwards.
    qint64 addFolder(Kind k, const QString &id, const QString &name)
    {
        return db()
            .exec("Insert Into " + folderTable(k) + " (IDZAk, Name) Values (?, ?)", {id, name})
            .lastInsertId()
            .toLongLong();
    }
    qint64 addLink(Kind k, const QString &folder, const QString &name, const QString &path)
    {
        return db()
            .exec("Insert Into " + linkTable(k) + " (IDZak, Name, Path, IDKey) Values (?, ?, ?, ?)",
                  {folder, name, path, QStringLiteral("20260315103000")})
            .lastInsertId()
            .toLongLong();
    }
    void reopen(Kind k) { db()[k == Kind::Internet ? "IZak" : "FZak"].reopen(); }

    FolderLinksPage *showPage(Kind k)
    {
        reopen(k);
        return PageFixture::showPage(k);
    }

    using PageFixture::key;
    // A key pressed in one of the page's grids, the page being the active window.
    [[nodiscard]] bool key(QTableView *grid, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        return key(k, mods, grid);
    }
    [[nodiscard]] bool folderKey(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        return key(page()->folders(), k, mods);
    }
    [[nodiscard]] bool linkKey(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        return key(page()->links(), k, mods);
    }

    // A double click on a row's visible cell, as the grids receive it.
    static void doubleClick(QTableView *grid, int row) { PageFixture::doubleClick(grid, row, 1); }

    // The names a dataset shows, in its order.
    static QStringList names(const Dataset &ds) { return values(ds, "Name"); }

private:
    std::unique_ptr<FakePlatform> m_platform;
};
