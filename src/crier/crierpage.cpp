#include "crierpage.h"
#include "appcontext.h"
#include "database.h"
#include "gridbinding.h"
#include "icons.h"
#include <QAction>
#include <QTableView>

using K = DatasetModel::Kind;

CrierPage::CrierPage(QWidget *parent)
    : Page(3, "Ririvira", Icons::get("appointment-soon", "R", QColor(0xc2, 0x6a, 0x1b)), parent)
{
    setObjectName("CrierPage");
    Dataset &mess = App::db()["Mess"];
    auto *m = new DatasetModel(&mess, {{"", "", 13}, {"TypeMess", "", 0, K::Integer}, {"MessType", " Тип ", 92},
                                       {"Data", " Дата", 88}, {"Times", " Время", 69, K::Time}, {"Message", " Содержание", 400}},
                               this);
    m_grid = addGrid("messGrid", m);
    body()->addWidget(m_grid);
    new GridBinding(m_grid, &mess);
    const QColor c(0xc2, 0x6a, 0x1b);
    addToolAction("Добавить сообщение (F1)", Qt::Key_F1, Icons::get("list-add", "+", c));
    QAction *edit = addToolAction("Редактировать сообщение (F2)", Qt::Key_F2, Icons::get("document-edit", "✎", c));
    QAction *del = addToolAction("Удалить сообщение (F3)", Qt::Key_F3, Icons::get("edit-delete", "✕", c));
    addToolAction("Отбор сообщений на текущую дату (F10)", Qt::Key_F10, Icons::get("go-jump-today", "Т", c));
    addToolAction("Поиск сообщения (F5)", Qt::Key_F5, Icons::get("edit-find", "?", c));
    addToolAction("Установить фильтрацию сообщений (F8)", Qt::Key_F8, Icons::get("view-filter", "F", c));
    addToolAction("Отменить все фильтры (Ctrl+F8)", QKeySequence(Qt::CTRL | Qt::Key_F8), Icons::get("edit-clear", "∅", c));
    addToolAction("Передать во внешнюю программу для печати и просмотра (F7)", Qt::Key_F7, Icons::get("document-print", "P", c));
    setContextMenu(m_grid, {menuAction("Изменить запись (F2)", edit), menuAction("Удалить запись (F3)", del)});
}
