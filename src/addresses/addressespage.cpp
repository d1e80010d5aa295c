#include "addresses/addressespage.h"
#include "ui/appcontext.h"
#include "store/database.h"
#include "store/gridbinding.h"
#include "platform/icons.h"
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QSplitter>
#include <QTableView>

using K = DatasetModel::Kind;

AddressesPage::AddressesPage(QWidget *parent)
    : Page(2, "Адреса и Контакты", Icons::get("x-office-address-book", "А", QColor(0x2e, 0x9e, 0x5b)), parent)
{
    setObjectName("AddressesPage");
    DataBase &db = App::db();
    auto *split = new QSplitter(Qt::Vertical, this);
    auto *am = new DatasetModel(&db["ABook"], {{"", "", 13}, {"Name", " Наименование", 300}, {"Group", " Группа", 150},
                                               {"Birthday", " Дата", 80, K::Date}, {"Rem", " Примечание", 250}}, this);
    m_addresses = addGrid("addressesGrid", am, split);
    auto *cm = new DatasetModel(&db["Cont"], {{"", "", 13}, {"ContType", " Вид контакта", 150}, {"Rem", " Контакт", 400}}, this);
    m_contacts = addGrid("contactsGrid", cm, split);
    split->addWidget(m_addresses);
    split->addWidget(m_contacts);
    body()->addWidget(split);
    new GridBinding(m_addresses, &db["ABook"]);
    new GridBinding(m_contacts, &db["Cont"]);
    m_lastFocused = m_addresses;
    for (QTableView *g : {m_addresses, m_contacts})
        connect(qApp, &QApplication::focusChanged, g, [this, g](QWidget *, QWidget *now) {
            if (now == g)
                m_lastFocused = g;
        });

    const QColor c(0x2e, 0x9e, 0x5b);
    addToolAction("Редактор групп адресов (F6)", Qt::Key_F6, Icons::get("folder-new", "Г", c));
    addToolAction("Добавить запись (F1)", Qt::Key_F1, Icons::get("list-add", "+", c));
    QAction *edit = addToolAction("Редактировать запись (F2)", Qt::Key_F2, Icons::get("document-edit", "✎", c));
    QAction *del = addToolAction("Удалить запись (F3)", Qt::Key_F3, Icons::get("edit-delete", "✕", c));
    addToolAction("Поиск записи (F5)", Qt::Key_F5, Icons::get("edit-find", "?", c));
    QAction *photo = addToolAction("Изменить фотографию (F4)", Qt::Key_F4, Icons::get("camera-photo", "Ф", c));
    QAction *delPhoto = addToolAction("Удалить фотографию (Ctrl+F4)", QKeySequence(Qt::CTRL | Qt::Key_F4), Icons::get("", "ф", c));
    addToolAction("Передать активные  записи с их контактами во внешнюю программу (F7)", Qt::Key_F7, Icons::get("document-print", "P", c));
    addToolAction("Установить фильтрацию записей  (F8)", Qt::Key_F8, Icons::get("view-filter", "F", c));
    addToolAction("Отменить все фильтры (Ctrl+F8)", QKeySequence(Qt::CTRL | Qt::Key_F8), Icons::get("edit-clear", "∅", c));
    QAction *group = addToolAction("Все записи активной группы (F9)", Qt::Key_F9, Icons::get("", "G", c));
    addToolAction("Редактор вида контактов (Ctrl+F6)", QKeySequence(Qt::CTRL | Qt::Key_F6), Icons::get("", "В", c));
    QAction *addC = addToolAction("Добавить контакт (Ctrl+F1)", QKeySequence(Qt::CTRL | Qt::Key_F1), Icons::get("contact-new", "+", c));
    QAction *editC = addToolAction("Редактировать контакт (Ctrl+F2)", QKeySequence(Qt::CTRL | Qt::Key_F2), Icons::get("", "✎", c));
    QAction *delC = addToolAction("Удалить контакт (Ctrl+F3)", QKeySequence(Qt::CTRL | Qt::Key_F3), Icons::get("", "✕", c));
    QAction *printC = addToolAction("Передать все записи контактов адреса во внешнюю программу (Ctrl+F7)", QKeySequence(Qt::CTRL | Qt::Key_F7), Icons::get("", "P", c));
    QAction *mail = addToolAction("Написать письмо (Ctrl+F9)", QKeySequence(Qt::CTRL | Qt::Key_F9), Icons::get("mail-message-new", "@", c));
    QAction *crier = addToolAction("Добавить сообщение в Ririvira  (Ctrl+10)", QKeySequence(Qt::CTRL | Qt::Key_F10), Icons::get("appointment-new", "Г", c));
    setContextMenu(m_addresses, {menuAction("Изменить адрес (F2)", edit), menuAction("Удалить адрес (F3)", del),
                                 menuAction("Изменить фото (F4)", photo), menuAction("Удалить фото (Ctrl+F4)", delPhoto),
                                 menuAction("Печать адреса с контактами (Ctrl+F7)", printC),
                                 menuAction("Фильтр по группе адреса (F9)", group),
                                 menuAction("Добавить контакт (Ctrl+F1)", addC),
                                 menuAction("Передать в Ririvira (Ctrl+F10)", crier)});
    setContextMenu(m_contacts, {menuAction("Изменить контакт (Ctrl+F2)", editC), menuAction("Удалить контакт (Ctrl+F3)", delC),
                                menuAction("Написать письмо (Ctrl+F9", mail)});
}

void AddressesPage::focusGrid() { m_lastFocused->setFocus(); }
