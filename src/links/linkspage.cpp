#include "links/linkspage.h"
#include "ui/appcontext.h"
#include "store/database.h"
#include "store/gridbinding.h"
#include "platform/icons.h"
#include <QAction>
#include <QSplitter>
#include <QTableView>

FolderLinksPage::FolderLinksPage(Kind kind, QWidget *parent)
    : Page(kind == Kind::Internet ? 4 : 5, kind == Kind::Internet ? "Ссылки Интернета" : "Программы и Документы",
           kind == Kind::Internet ? Icons::get("applications-internet", "@", QColor(0x6a, 0x4c, 0xb8))
                                  : Icons::get("applications-other", "П", QColor(0x8a, 0x5a, 0x2b)),
           parent)
{
    const bool web = kind == Kind::Internet;
    setObjectName(web ? "LinksPage" : "ProgramsPage");
    DataBase &db = App::db();
    Dataset &zak = db[web ? "IZak" : "FZak"];
    Dataset &lnk = db[web ? "ILinks" : "FLinks"];
    auto *split = new QSplitter(Qt::Horizontal, this);
    m_folders = addGrid("foldersGrid", new DatasetModel(&zak, {{"", "", 13}, {"Name", " Закладки", 200}}, this), split);
    m_links = addGrid("linksGrid", new DatasetModel(&lnk, {{"", "", 13}, {"Name", " Наименование", 220},
                                                           {"Path", web ? " Адрес" : " Путь", 300}}, this), split);
    split->addWidget(m_folders);
    split->addWidget(m_links);
    split->setStretchFactor(1, 3);
    body()->addWidget(split);
    new GridBinding(m_folders, &zak);
    new GridBinding(m_links, &lnk);

    const QColor c = web ? QColor(0x6a, 0x4c, 0xb8) : QColor(0x8a, 0x5a, 0x2b);
    addToolAction("Добавить закладку (F1)", Qt::Key_F1, Icons::get("folder-new", "+", c));
    QAction *editF = addToolAction("Редактировать закладку (F2)", Qt::Key_F2, Icons::get("document-edit", "✎", c));
    QAction *delF = addToolAction("Удалить закладку (F3)", Qt::Key_F3, Icons::get("edit-delete", "✕", c));
    QAction *addL = addToolAction(web ? "Добавить ссылку (Ctrl+F1)" : "Добавить ссылку(Ctrl+F1)",
                                  QKeySequence(Qt::CTRL | Qt::Key_F1), Icons::get("list-add", "+", c));
    QAction *editL = addToolAction(web ? "Редактировать ссылку (Ctrl+F2)" : "Редактировать ссылку (Ctrl+2)",
                                   QKeySequence(Qt::CTRL | Qt::Key_F2), Icons::get("", "✎", c));
    QAction *delL = addToolAction(web ? "Удалить ссылку (CTRL+F3)" : "Удалить ссылку (Ctrl+F3)",
                                  QKeySequence(Qt::CTRL | Qt::Key_F3), Icons::get("", "✕", c));
    QAction *go = addToolAction(web ? "Перейти по ссылке (Ctrl+Enter)" : "Открыть документ \\Запустить программу (Ctrl+Enter)",
                                QKeySequence(Qt::CTRL | Qt::Key_Return), Icons::get(web ? "go-jump" : "system-run", "▶", c));
    setContextMenu(m_folders, {menuAction("Редактировать закладку (F2)", editF), menuAction("Удалить закладку (F3)", delF),
                               menuAction("Добавить ссылку (Ctrl+F1)", addL)});
    setContextMenu(m_links, {menuAction("Изменить ссылку (Ctrl+F2)", editL), menuAction("Удалить ссылку (Ctrl+F3)", delL),
                             menuAction(web ? "Перейти по ссылке (Ctrl+Enter)" : "Открыть документ\\Запустить программу (Ctrl+Enter)", go)});
}
