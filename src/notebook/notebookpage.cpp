#include "notebookpage.h"
#include "appcontext.h"
#include "clock.h"
#include "database.h"
#include "dates.h"
#include "gridbinding.h"
#include "icons.h"
#include "settings.h"
#include <QAction>
#include <QTableView>

using K = DatasetModel::Kind;

NotebookPage::NotebookPage(QWidget *parent)
    : Page(1, "Ежедневник", Icons::get("x-office-calendar", "Е", QColor(0x3a, 0x7b, 0xd5)), parent)
{
    setObjectName("NotebookPage");
    Dataset &recs = App::db()["Recs"];
    m_model = new DatasetModel(&recs,
                               {{"", "", 13},
                                {"TopRec", "", 0, K::Integer},
                                {"Exec", "", 0, K::Integer},
                                {"RecType", "Группа", 130},
                                {"Data", " Дата", 61, K::Date},
                                {"Times", " Время", 61, K::Time},
                                {"Control", " Контроль", 85},
                                {"RecText", " Содержание записи", 541}},
                               this);
    m_grid = addGrid("recsGrid", m_model);
    body()->addWidget(m_grid);
    new GridBinding(m_grid, &recs);

    const QColor c(0x3a, 0x7b, 0xd5);
    addToolAction("Редактор групп записей (F6)", Qt::Key_F6, Icons::get("folder-new", "Г", c));
    QAction *add = addToolAction("Добавить запись (F1)", Qt::Key_F1, Icons::get("list-add", "+", c));
    QAction *edit = addToolAction("Редактировать запись (F2)", Qt::Key_F2, Icons::get("document-edit", "✎", c));
    QAction *del = addToolAction("Удалить запись (F3)", Qt::Key_F3, Icons::get("edit-delete", "✕", c));
    QAction *done = addToolAction("Пометить запись как выполненную (F4)", Qt::Key_F4, Icons::get("task-complete", "✓", c));
    addToolAction("Поиск записи (F5)", Qt::Key_F5, Icons::get("edit-find", "?", c));
    addToolAction("Установить фильтрацию записей (F8)", Qt::Key_F8, Icons::get("view-filter", "Ф", c));
    addToolAction("Отменить все фильтры (Ctrl+F8)", QKeySequence(Qt::CTRL | Qt::Key_F8), Icons::get("edit-clear", "∅", c));
    QAction *group = addToolAction("Фильтр по активной группе (F9)", Qt::Key_F9, Icons::get("", "G", c));
    addToolAction("Отбор записей на текущую дату (F10)", Qt::Key_F10, Icons::get("go-jump-today", "Т", c));
    addToolAction("Отобрать просроченные записи (F11)", Qt::Key_F11, Icons::get("", "!", c));
    addToolAction("Отобрать важные записи (Ctrl+F11)", QKeySequence(Qt::CTRL | Qt::Key_F11), Icons::get("emblem-important", "★", c));
    addToolAction("Передать во внешнюю программу для печати и просмотра (F7)", Qt::Key_F7, Icons::get("document-print", "P", c));
    addToolAction("Календарь (Ctrl+F9)", QKeySequence(Qt::CTRL | Qt::Key_F9), Icons::get("view-calendar", "К", c));
    QAction *crier = addToolAction("Передать  в глашатай", QKeySequence(Qt::CTRL | Qt::Key_F10), Icons::get("appointment-new", "Г", c));
    Q_UNUSED(add);
    setContextMenu(m_grid, {menuAction("Изменить запись (F2)", edit), menuAction("Удалить запись (F3)", del),
                            menuAction("Пометить выполненной (F4)", done),
                            menuAction("Фильтр по группе записи (F9)", group),
                            menuAction("Передать в Ririvira (Ctrl+F10)", crier)});
}

void NotebookPage::layoutGrids()
{
    m_grid->setColumnWidth(0, 13);
    m_grid->setColumnHidden(3, !Settings::current().ongroup);
    if (Settings::current().ongroup)
        m_grid->setColumnWidth(3, 130);
    Page::layoutGrids();
}

void NotebookPage::selectToday()
{
    Dataset &recs = App::db()["Recs"];
    recs.close();
    recs.setStatement("Select * From Recs\nWhere Data = ?\nOrder By Times", {Dates::toStored(Clock::today())});
    recs.open();
    setStatusText("Записи отобраны на текущую дату");
}
