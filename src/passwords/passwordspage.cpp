#include "passwords/passwordspage.h"
#include "ui/appcontext.h"
#include "store/database.h"
#include "store/gridbinding.h"
#include "platform/icons.h"
#include "ui/settings.h"
#include <QAction>
#include <QTableView>

PasswordsPage::PasswordsPage(QWidget *parent)
    : Page(6, "Пароли", Icons::get("dialog-password", "*", QColor(0x9b, 0x2d, 0x3f)), parent)
{
    setObjectName("PasswordsPage");
    Dataset &pass = App::db()["Pass"];
    m_model = new DatasetModel(&pass, {{"", "", 13}, {"Name", " Наименование", 200}, {"Login", " Логин", 150},
                                       {"Pass", " Пароль", 150}, {"NameLink", " Связь", 200}}, this);
    m_model->setRoleHook([this](int, int col, int role) -> QVariant {
        if (col == 3 && role == Qt::DisplayRole && Settings::current().v_pass)
            return QStringLiteral("********");
        return {};
    });
    m_grid = addGrid("passGrid", m_model);
    body()->addWidget(m_grid);
    new GridBinding(m_grid, &pass);
    const QColor c(0x9b, 0x2d, 0x3f);
    addToolAction("Добавить запись (F1)", Qt::Key_F1, Icons::get("list-add", "+", c));
    QAction *edit = addToolAction("Редактировать запись (F2)", Qt::Key_F2, Icons::get("document-edit", "✎", c));
    QAction *del = addToolAction("Удалить запись (F3)", Qt::Key_F3, Icons::get("edit-delete", "✕", c));
    addToolAction("Поиск записи (F5)", Qt::Key_F5, Icons::get("edit-find", "?", c));
    addToolAction("Печать записей  (F7)", Qt::Key_F7, Icons::get("document-print", "P", c));
    QAction *copy = addToolAction("Копировать пароль в буфер обмена (F6)", Qt::Key_F6, Icons::get("edit-copy", "⎘", c));
    QAction *links = addToolAction("Связи (F8)", Qt::Key_F8, Icons::get("insert-link", "∞", c));
    QAction *go = addToolAction("Перейти по установленной связи (Ctrl+Enter)", QKeySequence(Qt::CTRL | Qt::Key_Return), Icons::get("go-jump", "▶", c));
    setContextMenu(m_grid, {menuAction("Изменить запись (F2)", edit), menuAction("Удалить запись (F3)", del),
                            menuAction("Копировать пароль в буфер обмена (F6)", copy),
                            menuAction("Установить\\Удалить связь (F8)", links), menuAction("Перейти по связи (Ctrl+Enter)", go)});
}

void PasswordsPage::applyMask() { m_model->refreshAll(); }
