/*
 * Shows folders on the left and the links of the current folder on the right, and lets the user
 * add, change, delete and open them. The same class serves internet links and files or programs:
 * m_kind picks the datasets, tables, dialogs and wording. When the current folder changes,
 * followFolder() binds its IDZAk to the link set and reopens it. Edits go to the tables by SQL,
 * after which the affected dataset is reopened so that the grids catch up.
 */
#include "links/linkspage.h"

#include "links/folderdialog.h"
#include "links/linkdialog.h"
#include "platform/icons.h"
#include "platform/messagebox.h"
#include "platform/startrule.h"
#include "store/database.h"
#include "store/gridbinding.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QAction>
#include <QBrush>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>

namespace {
// These texts are only marked for translation here and are looked up by tr() when shown. The
// context must match the class name, or tr() would not find them.
const char *const kEmptyView = QT_TRANSLATE_NOOP("FolderLinksPage", "Сформированный набор данных пуст!");
const char *const kSelectedBy = QT_TRANSLATE_NOOP("FolderLinksPage", "Записи отобраны по закладке: ");
// The order must match the columns given to the link model in the constructor, since linkRole()
// compares column numbers with it.
enum LinkCol { LinkId, LinkName, LinkPath };
}

FolderLinksPage::FolderLinksPage(Kind kind, QWidget *parent)
    : Page(kind == Kind::Internet ? 4 : 5, parent), m_kind(kind)
{
    const bool web = kind == Kind::Internet;
    setObjectName(web ? "LinksPage" : "ProgramsPage");
    Dataset &zak = folderSet();
    Dataset &lnk = linkSet();
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName("splitter");
    split->setChildrenCollapsible(false);
    // The identifier columns exist with zero width, as the folder and link keys.
    m_folders = addGrid("foldersGrid", new DatasetModel(&zak, {{"IDZAk", "", 0}, {"Name", tr(" Закладки"), 200}}, this),
                        split);
    auto *linkModel = new DatasetModel(&lnk, {{"IDLink", "", 0}, {"Name", tr(" Ссылки"), 300}, {"Path", "", 0}}, this);
    linkModel->setRoleHook([this](int row, int column, int role) { return linkRole(row, column, role); });
    m_links = addGrid("linksGrid", linkModel, split);
    split->addWidget(m_folders);
    split->addWidget(m_links);
    m_folders->setMinimumWidth(120);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({281, 600});
    body()->addWidget(split);
    new GridBinding(m_folders, &zak);
    new GridBinding(m_links, &lnk);
    connect(&zak, &Dataset::currentChanged, this, &FolderLinksPage::followFolder);
    // The answers in m_missing are kept by IDLink, and an edited link keeps its IDLink while its
    // path changes. Dropping them at a reset makes each path be checked anew.
    connect(&lnk, &Dataset::aboutToReset, this, [this] { m_missing.clear(); });
    // The folder set may have been opened before the connection above was made, so the first
    // binding of the links cannot wait for a signal.
    followFolder();
    if (zak.current() >= 0) // a page made after the data module opened
        m_folders->selectRow(zak.current());

    if (web) {
        m_folderDialog = new AddFLinks(this);
        m_linkDialog = new AddLinks(this);
    } else {
        m_folderDialog = new AddFFile(this);
        m_linkDialog = new AddFile(this);
    }

    const QColor c = colour();
    // F1 to F3 act in the folders list only; their shortcuts are set below.
    QAction *addF = addToolAction(tr("Добавить закладку (F1)"), {}, Icons::get("folder-new", "+", c),
                                  command(&FolderLinksPage::addFolder));
    QAction *editF = addToolAction(tr("Редактировать закладку (F2)"), {}, Icons::get("edit-rename", "✎", c),
                                   command(&FolderLinksPage::renameFolder));
    QAction *delF = addToolAction(tr("Удалить закладку (F3)"), {}, Icons::get("edit-delete", "✕", c),
                                  command(&FolderLinksPage::deleteFolder));
    QAction *addL = addToolAction(web ? tr("Добавить ссылку (Ctrl+F1)") : tr("Добавить ссылку(Ctrl+F1)"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F1), Icons::get("list-add", "+", c),
                                  command(&FolderLinksPage::addLink));
    QAction *editL = addToolAction(web ? tr("Редактировать ссылку (Ctrl+F2)") : tr("Редактировать ссылку (Ctrl+2)"),
                                   QKeySequence(Qt::CTRL | Qt::Key_F2), Icons::get("document-edit", "✎", c),
                                   command(&FolderLinksPage::editLink));
    QAction *delL = addToolAction(web ? tr("Удалить ссылку (CTRL+F3)") : tr("Удалить ссылку (Ctrl+F3)"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F3), Icons::get("list-remove", "−", c),
                                  command(&FolderLinksPage::deleteLink));
    QAction *go = addToolAction(
        web ? tr("Перейти по ссылке (Ctrl+Enter)") : tr("Открыть документ \\Запустить программу (Ctrl+Enter)"),
        QKeySequence(Qt::CTRL | Qt::Key_Return), Icons::get(web ? "go-jump" : "system-run", "▶", c),
        command(&FolderLinksPage::openLink));
    // Qt treats the main Return key and the keypad Enter as different keys. setShortcuts replaces
    // the single shortcut given above, so Return has to be listed again.
    go->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    const std::pair<Qt::Key, QAction *> folderKeys[] = {{Qt::Key_F1, addF}, {Qt::Key_F2, editF}, {Qt::Key_F3, delF}};
    for (const auto &[key, action] : folderKeys) {
        // WidgetShortcut limits the key to the moments when the folder grid itself has the focus.
        // It triggers the toolbar action, so key, button and menu run the same command.
        auto *sc = new QShortcut(QKeySequence(key), m_folders, nullptr, nullptr, Qt::WidgetShortcut);
        connect(sc, &QShortcut::activated, action, &QAction::trigger);
    }
    setContextMenu(m_folders,
                   {menuAction(tr("Редактировать закладку (F2)"), editF), menuAction(tr("Удалить закладку (F3)"), delF),
                    menuAction(tr("Добавить ссылку (Ctrl+F1)"), addL)});
    setContextMenu(m_links,
                   {menuAction(tr("Изменить ссылку (Ctrl+F2)"), editL),
                    menuAction(tr("Удалить ссылку (Ctrl+F3)"), delL),
                    menuAction(web ? tr("Перейти по ссылке (Ctrl+Enter)")
                                   : tr("Открыть документ\\Запустить программу (Ctrl+Enter)"),
                               go)});

    connect(m_folders, &QTableView::clicked, this, &FolderLinksPage::folderClicked);
    connect(m_folders, &QTableView::doubleClicked, this, &FolderLinksPage::renameFolder);
    connect(m_links, &QTableView::doubleClicked, this, &FolderLinksPage::openLink);
}

// The datasets are called IZak and FZak, while the SQL statements write to the tables IZakl and
// FZakl.
Dataset &FolderLinksPage::folderSet() const
{
    return App::db()[m_kind == Kind::Internet ? "IZak" : "FZak"];
}
Dataset &FolderLinksPage::linkSet() const
{
    return App::db()[m_kind == Kind::Internet ? "ILinks" : "FLinks"];
}

void FolderLinksPage::followFolder()
{
    Dataset &zak = folderSet();
    Dataset &lnk = linkSet();
    // Links cannot stay open without their folder list, as there would be no folder to bind.
    if (!zak.isOpen()) {
        lnk.close();
        return;
    }
    // With no current row an empty value is bound, so the identifier of an earlier folder does not
    // linger in the parameter.
    const QVariant folder = zak.current() >= 0 ? zak.field("IDZAk") : QVariant();
    // A signal for the folder already shown costs no new query and leaves the current link alone.
    // It also means that this method does not refresh the links of an unchanged folder: the caller
    // must close the link set first or use reopenAt().
    if (lnk.isOpen() && lnk.param("IDZak") == folder)
        return;
    lnk.close();
    lnk.setParam("IDZak", folder);
    lnk.open();
}

void FolderLinksPage::datasetsReopened()
{
    followFolder();
}

QVariant FolderLinksPage::linkRole(int row, int column, int role) const
{
    // Only the name column is answered, as the other two have zero width.
    if (column != LinkName || (role != Qt::ForegroundRole && role != Qt::ToolTipRole))
        return {};
    const Dataset &lnk = linkSet();
    const QString path = lnk.value(row, "Path").toString();
    const qint64 key = lnk.key(row);
    // Views ask for roles again at every repaint, so the check of the path is made once per link
    // and remembered. The key is IDLink rather than the row number, which may belong to another
    // link after a reopen.
    auto it = m_missing.find(key);
    if (it == m_missing.end())
        it = m_missing.insert(key, StartRule::isMissing(path));
    // The path column is hidden, so the tooltip is where the list shows the path, with a second
    // line when the file is missing.
    if (role == Qt::ToolTipRole)
        return *it ? tr("%1\nФайл не найден").arg(path) : path;
    return *it ? QVariant(QBrush(palette().color(QPalette::Disabled, QPalette::Text))) : QVariant();
}

void FolderLinksPage::focusGrid()
{
    m_folders->setFocus();
}

void FolderLinksPage::fitFolderRows()
{
    // Row height follows the grid's font plus one pixel: a font 16 pixels high gives rows of 17.
    m_folders->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_folders->font()).height() + 1);
}

bool FolderLinksPage::needRows(bool links)
{
    // With links false only the folder list must have rows; with true both lists must.
    if (!folderSet().isEmpty() && (!links || !linkSet().isEmpty()))
        return true;
    // The info setting governs only the message. The result is false either way, so callers stop
    // even when nothing is shown.
    if (Settings::current().info)
        Msg::error(tr(kEmptyView));
    return false;
}

void FolderLinksPage::folderClicked()
{
    Dataset &zak = folderSet();
    if (zak.isEmpty())
        return;
    // Only the status text is set here; the links themselves change through currentChanged and
    // followFolder().
    setStatusText(tr(kSelectedBy) + zak.field("Name").toString());
}

void FolderLinksPage::addFolder()
{
    Dataset &zak = folderSet();
    // Cancelling leaves the folder that was current.
    m_folderDialog->run(FolderDialog::Add, zak.currentKey());
}

void FolderLinksPage::renameFolder()
{
    if (!needRows(false))
        return;
    m_folderDialog->run(FolderDialog::Edit, folderSet().currentKey());
}

void FolderLinksPage::deleteFolder()
{
    if (!needRows(false))
        return;
    const AppSettings &s = Settings::current();
    if (s.warn && !Msg::confirm(tr("Вы действительно хотите удалить выбранную закладку и все связанные с нею ссылки?")))
        return;
    const bool web = m_kind == Kind::Internet;
    DataBase &db = App::db();
    Dataset &zak = folderSet();
    // Both identifiers are read before anything is deleted, while the row is still current: IDRec
    // finds the folder's own row, IDZAk finds its links.
    const qint64 key = zak.currentKey();
    const QString folder = zak.field("IDZAk").toString();
    {
        // The links and their folder go together or not at all.
        Transaction t(db);
        db.exec(web ? "Delete From ILinks Where(IDZak = ?)" : "Delete From FLinks Where(IDZak = ?)", {folder});
        db.exec(web ? "Delete From IZakl Where(IDRec = ?)" : "Delete From FZakl Where(IDRec = ?)", {key});
        t.commit();
    }
    // Closing first keeps the deleted links from staying on show and rules out the early return in
    // followFolder(). If reopenAt() below already moves the links through currentChanged, the
    // explicit call after it finds them in place and does nothing.
    linkSet().close();
    zak.reopenAt(key);
    followFolder();
    if (s.info)
        Msg::info(tr("Запись успешно удалена."));
    setStatusText(tr("Все записи"));
}

void FolderLinksPage::addLink()
{
    // needRows(true) would not do here, since a folder without links is just where a first link is
    // added. A folder is required because the dialog stores its IDZAk with the link.
    if (folderSet().isEmpty()) {
        if (Settings::current().info)
            Msg::error(tr("Список закладок пуст! Для создания ссылки необходимо создать закладку которой будет "
                          "принадлежать создаваемая ссылка. "));
        return;
    }
    m_linkDialog->run(LinkDialog::Add, linkSet().currentKey());
}

void FolderLinksPage::editLink()
{
    if (!needRows(true))
        return;
    m_linkDialog->run(LinkDialog::Edit, linkSet().currentKey());
}

void FolderLinksPage::deleteLink()
{
    if (!needRows(true))
        return;
    const AppSettings &s = Settings::current();
    if (s.warn && !Msg::confirm(tr("Вы действительно хотите удалить выбранную запись?")))
        return;
    Dataset &lnk = linkSet();
    const qint64 key = lnk.currentKey();
    App::db().exec(m_kind == Kind::Internet ? "Delete From ILinks Where(IDLink = ?)"
                                            : "Delete From FLinks Where(IDLink = ?)",
                   {key});
    // followFolder() would return early because the folder has not changed, so the link set is
    // reopened directly.
    lnk.reopenAt(key);
    if (s.info)
        Msg::info(tr("Запись успешно удалена."));
}

void FolderLinksPage::openLink()
{
    if (!needRows(true))
        return;
    const QString path = linkSet().field("Path").toString();
    // The kind decides how the path is used: as an address to open or as a file to start. Of the
    // outcomes, only Missing is dealt with here.
    const StartRule::Outcome r = m_kind == Kind::Internet ? StartRule::openAddress(path) : StartRule::start(path);
    if (r == StartRule::Outcome::Missing) {
        // The link is kept: the file may come back (a medium plugged in again).
        m_missing.insert(linkSet().currentKey(), true);
        // Changing m_missing tells the model nothing, so the repaint is asked for by hand. It
        // greys the name at once, even if the file was still there at the earlier check.
        m_links->viewport()->update();
        Msg::error(StartRule::missingText(path));
    }
}
