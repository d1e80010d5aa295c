/*
 * Shows the address entries in one grid, the current entry's card beside it and that entry's
 * contacts below the card. The grids read the shared ABook and Cont datasets of App::db(), so
 * commands act on a dataset's current record, not on a copy kept by the page. When ABook's current
 * record changes, entryChanged() reopens Cont for the new owner and refills the card. Commands
 * that write run SQL with the key of the current record and then reopen the dataset at that key,
 * while group selection and filter removal go through select(). Two columns are both called
 * IDVlad: in ABook it holds the entry's group key, in Cont the IDKey of the owning entry.
 */
#include "addresses/addressespage.h"

#include "addresses/addadress.h"
#include "addresses/addcont.h"
#include "addresses/addtel.h"
#include "addresses/birthdayfilter.h"
#include "addresses/filtertel.h"
#include "addresses/kinddialog.h"
#include "addresses/photo.h"
#include "crier/addrecordmess.h"
#include "platform/icons.h"
#include "platform/messagebox.h"
#include "platform/platform.h"
#include "reports/reports.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/gridbinding.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QAction>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// QT_TRANSLATE_NOOP only marks these texts for extraction; the lookup happens in tr() where they
// are used. The context given here must stay the class name, or tr() will not find the
// translations.
const char *const kEmptyView = QT_TRANSLATE_NOOP("AddressesPage", "Сформированный набор данных пуст!");
const char *const kAddressesStatus = QT_TRANSLATE_NOOP("AddressesPage", "Операции с записями адресов");
const char *const kContactsStatus = QT_TRANSLATE_NOOP("AddressesPage", "Операции с записями контактов");

// Looked up by name on each call, so the page keeps no Dataset reference of its own.
Dataset &book()
{
    return App::db()["ABook"];
}
Dataset &contacts()
{
    return App::db()["Cont"];
}

// A dataset that is closed stays closed: refreshing must not open a list nobody has opened yet.
void reopenIfOpen(const char *name)
{
    Dataset &ds = App::db()[name];
    if (ds.isOpen())
        ds.reopen();
}
}

// Builds the widgets first, then the connections, the dialogs and the actions. The order matters
// in places: the context menus reuse the actions created before them, and the entryChanged() call
// at the end writes to card widgets that must already exist.
AddressesPage::AddressesPage(QWidget *parent) : Page(2, parent)
{
    setObjectName("AddressesPage");
    // Only Ctrl (and Alt for F4) tells this page's keys apart: Shift held changes nothing.
    setShiftIgnored(true);
    DataBase &db = App::db();
    auto *am = new DatasetModel(&book(), {{"Name", tr(" Ф.И.О. или Наименование"), 300}}, this);
    m_addresses = addGrid("addressesGrid", am, this);
    auto *cm = new DatasetModel(&contacts(), {{"ContType", tr(" Вид контакта"), 150}, {"Rem", tr(" Содержание"), 300}},
                                this);
    m_contacts = addGrid("contactsGrid", cm, this);
    // Wrapping alone does not make rows taller; fitContacts() does that after each reset of the
    // contacts.
    m_contacts->setWordWrap(true);
    new GridBinding(m_addresses, &book());
    new GridBinding(m_contacts, &contacts());
    // Must be set before anything can call focusGrid() or hideSearch(), which both use m_active.
    m_active = m_addresses;

    // The card of the current entry: read-only here, changed through the entry editor.
    auto *card = new QGroupBox(this);
    card->setObjectName("card");
    auto *cardLay = new QVBoxLayout(card);
    m_cardName = new QLabel(card);
    m_cardName->setObjectName("cardName");
    m_cardName->setAlignment(Qt::AlignCenter);
    QFont bold = m_cardName->font();
    bold.setBold(true);
    m_cardName->setFont(bold);
    cardLay->addWidget(m_cardName);
    auto *cardRow = new QHBoxLayout;
    auto *form = new QFormLayout;
    // Makes one read-only line of the card; the object name is what tells these otherwise equal
    // boxes apart.
    auto field = [card](const char *name) {
        auto *e = new QLineEdit(card);
        e->setObjectName(name);
        e->setReadOnly(true);
        return e;
    };
    m_group = field("cardGroup");
    m_date = field("cardDate");
    m_sex = field("cardSex");
    m_rem = new QPlainTextEdit(card);
    m_rem->setObjectName("cardRem");
    m_rem->setReadOnly(true);
    m_rem->setTabChangesFocus(true);
    m_rem->setFixedHeight(60);
    form->addRow(tr("Группа"), m_group);
    form->addRow(tr("Дата "), m_date);
    form->addRow(tr("Пол"), m_sex);
    auto *remLabel = new QLabel(tr("Описание, комментарии"), card);
    remLabel->setBuddy(m_rem);
    form->addRow(remLabel);
    form->addRow(m_rem);
    cardRow->addLayout(form, 1);
    m_photo = new PhotoBox(card);
    m_photo->setObjectName("photoBox");
    m_photo->setFixedSize(144, 151);
    cardRow->addWidget(m_photo, 0, Qt::AlignTop);
    cardLay->addLayout(cardRow);

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(card, 0);
    right->addWidget(m_contacts, 1);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(m_addresses, 1);
    row->addLayout(right, 1);
    body()->addLayout(row, 1);

    m_searchPanel = makeSearchPanel(tr(" Поиск записи по Ф.И.О. или Наименованию  "), &m_search, &m_searchClose);
    body()->addWidget(m_searchPanel);
    connect(m_search, &QLineEdit::textChanged, this, &AddressesPage::searchChanged);
    connect(m_searchClose, &QPushButton::clicked, this, &AddressesPage::hideSearch);

    // This drives the whole right-hand side: moving through the addresses, or reopening them with
    // another current record, leads through entryChanged() to both the contacts and the card.
    connect(&book(), &Dataset::currentChanged, this, [this] { entryChanged(); });
    connect(&contacts(), &Dataset::reset, this, [this] { fitContacts(); });
    // A click both activates a list and announces it in the status text, as toContacts() and
    // toAddresses() do for the keys.
    connect(m_addresses, &QTableView::clicked, this, [this] { setActive(m_addresses, true); });
    connect(m_contacts, &QTableView::clicked, this, [this] { setActive(m_contacts, true); });
    connect(m_addresses, &QTableView::doubleClicked, this, [this] { editEntry(); });
    // With no contacts nothing happens here, whereas the Ctrl+F2 command would go on to
    // needContact() and its empty-view message.
    connect(m_contacts, &QTableView::doubleClicked, this, [this] {
        if (!contacts().isEmpty())
            editContact();
    });
    connect(m_photo, &PhotoBox::activated, this, command(&AddressesPage::changePhoto));

    // The dialogs are created once and reused, so what they show has to be refreshed for each
    // opening and not in their constructors.
    m_addTel = new AddTel(this);
    m_photoDialog = new AddAdress(this);
    m_addCont = new AddCont(this);
    m_groups = new KindDialog(KindDialog::addressGroups(), this);
    m_kinds = new KindDialog(KindDialog::contactKinds(), this);
    m_filter = new FilterTel(this);

    const QColor c = colour();
    addToolAction(tr("Редактор групп адресов (F6)"), Qt::Key_F6, Icons::get("folder-new", "Г", c),
                  command(&AddressesPage::editGroups));
    addToolAction(tr("Добавить запись (F1)"), Qt::Key_F1, Icons::get("list-add", "+", c),
                  command(&AddressesPage::addEntry));
    // Actions kept in a local variable are the ones the context menus below repeat; the others are
    // reached by toolbar or key alone.
    QAction *edit = addToolAction(tr("Редактировать запись (F2)"), Qt::Key_F2, Icons::get("document-edit", "✎", c),
                                  command(&AddressesPage::editEntry));
    QAction *del = addToolAction(tr("Удалить запись (F3)"), Qt::Key_F3, Icons::get("edit-delete", "✕", c),
                                 command(&AddressesPage::deleteEntry));
    m_searchAction = addToolAction(tr("Поиск записи (F5)"), Qt::Key_F5, Icons::get("edit-find", "?", c),
                                   command(&AddressesPage::showSearch));
    QAction *photo = addToolAction(tr("Изменить фотографию (F4)"), Qt::Key_F4, Icons::get("camera-photo", "Ф", c),
                                   command(&AddressesPage::changePhoto));
    QAction *delPhoto = addToolAction(tr("Удалить фотографию (Ctrl+F4)"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                                      Icons::get("edit-delete-remove", "ф", c), command(&AddressesPage::deletePhoto));
    addToolAction(tr("Передать активные  записи с их контактами во внешнюю программу (F7)"), Qt::Key_F7,
                  Icons::get("document-print", "P", c), command(&AddressesPage::printSelection));
    // The callback gets the choice of PDF as an argument and reads statusText() when it runs, so
    // the output carries the status of that moment and not of the page's construction.
    addPrintCommands([this](bool pdf) {
        Reports::output(Reports::Kind::AddressList, pdf, App::db(), statusText(), this, {m_addresses, m_contacts});
    });
    addToolAction(tr("Установить фильтрацию записей  (F8)"), Qt::Key_F8, Icons::get("view-filter", "Ф", c),
                  command(&AddressesPage::openFilter));
    addToolAction(tr("Отменить все фильтры (Ctrl+F8)"), QKeySequence(Qt::CTRL | Qt::Key_F8),
                  Icons::get("edit-clear", "∅", c), command(&AddressesPage::cancelFilters));
    QAction *group = addToolAction(tr("Все записи активной группы (F9)"), Qt::Key_F9, Icons::get("", "G", c),
                                   command(&AddressesPage::selectGroup));
    addToolAction(tr("Редактор вида контактов (Ctrl+F6)"), QKeySequence(Qt::CTRL | Qt::Key_F6),
                  Icons::get("folder-new", "В", c), command(&AddressesPage::editKinds));
    QAction *addC = addToolAction(tr("Добавить контакт (Ctrl+F1)"), QKeySequence(Qt::CTRL | Qt::Key_F1),
                                  Icons::get("contact-new", "+", c), command(&AddressesPage::addContact));
    QAction *editC = addToolAction(tr("Редактировать контакт (Ctrl+F2)"), QKeySequence(Qt::CTRL | Qt::Key_F2),
                                   Icons::get("document-edit", "✎", c), command(&AddressesPage::editContact));
    QAction *delC = addToolAction(tr("Удалить контакт (Ctrl+F3)"), QKeySequence(Qt::CTRL | Qt::Key_F3),
                                  Icons::get("edit-delete", "✕", c), command(&AddressesPage::deleteContact));
    QAction *printC = addToolAction(tr("Передать все записи контактов адреса во внешнюю программу (Ctrl+F7)"),
                                    QKeySequence(Qt::CTRL | Qt::Key_F7), Icons::get("document-print-preview", "P", c),
                                    command(&AddressesPage::printEntry));
    // Same output path as the list above, but with Kind::Address and a caption of its own to tell
    // the two sets of commands apart.
    addPrintCommands(
        [this](bool pdf) {
            Reports::output(Reports::Kind::Address, pdf, App::db(), statusText(), this, {m_addresses, m_contacts});
        },
        tr("адрес с контактами"));
    QAction *mail = addToolAction(tr("Написать письмо (Ctrl+F9)"), QKeySequence(Qt::CTRL | Qt::Key_F9),
                                  Icons::get("mail-message-new", "@", c), command(&AddressesPage::writeMail));
    QAction *crier = addToolAction(tr("Добавить сообщение в Ririvira  (Ctrl+10)"), QKeySequence(Qt::CTRL | Qt::Key_F10),
                                   Icons::get("appointment-new", "Г", c), command(&AddressesPage::handToReminders));
    addKeyAction(tr("Скрыть панель поиска (Ctrl+F5)"), QKeySequence(Qt::CTRL | Qt::Key_F5),
                 command(&AddressesPage::hideSearch));
    // Works only while the addresses list has the focus; from the search box or a card field F11
    // changes nothing. Ctrl+F11 below has the mirrored condition.
    addKeyAction(tr("Перейти к списку контактов (F11)"), Qt::Key_F11, [this] {
        if (m_addresses->hasFocus())
            toContacts();
    });
    addKeyAction(tr("Перейти к списку адресов (Ctrl+F11)"), QKeySequence(Qt::CTRL | Qt::Key_F11), [this] {
        if (m_contacts->hasFocus())
            toAddresses();
    });
    setContextMenu(m_addresses,
                   {menuAction(tr("Изменить адрес (F2)"), edit), menuAction(tr("Удалить адрес (F3)"), del),
                    menuAction(tr("Изменить фото (F4)"), photo), menuAction(tr("Удалить фото (Ctrl+F4)"), delPhoto),
                    menuAction(tr("Печать адреса с контактами (Ctrl+F7)"), printC),
                    menuAction(tr("Фильтр по группе адреса (F9)"), group),
                    menuAction(tr("Добавить контакт (Ctrl+F1)"), addC),
                    menuAction(tr("Передать в Ririvira (Ctrl+F10)"), crier)});
    setContextMenu(m_contacts,
                   {menuAction(tr("Изменить контакт (Ctrl+F2)"), editC),
                    menuAction(tr("Удалить контакт (Ctrl+F3)"), delC),
                    menuAction(tr("Написать письмо (Ctrl+F9"), mail)});
    // The empty key sequence leaves this command without a shortcut.
    addToolAction(BirthdayFilter::caption(), {}, Icons::get("view-calendar-birthday", "Д", c),
                  command(&AddressesPage::selectNearBirthdays));

    // An opening that happened before the connection to currentChanged was made went unnoticed, so
    // the card and contacts are filled by hand here.
    if (db.isConnected() && book().isOpen()) // a page made after the data module opened
        entryChanged();
}

// Reads the widgets, not the dataset, so "Birthday" comes back in display form and not as stored.
// Field names are case-sensitive, and an unknown one gives a null string.
QString AddressesPage::cardText(const QString &field) const
{
    if (field == "Group")
        return m_group->text();
    if (field == "Birthday")
        return m_date->text();
    if (field == "Sex")
        return m_sex->text();
    if (field == "Rem")
        return m_rem->toPlainText();
    return {};
}

// Returns to whichever list was last made active by click, key or search.
void AddressesPage::focusGrid()
{
    m_active->setFocus();
}

// Called without an announcement, so the status text is not replaced by the one for address
// operations.
void AddressesPage::enterGridFromSearch()
{
    // The search looks through the addresses: that list becomes the active one.
    setActive(m_addresses, false);
    Page::enterGridFromSearch();
}

// Row heights of wrapped text depend on the column widths, so they are measured after the base
// class has done its layout.
void AddressesPage::layoutGrids()
{
    Page::layoutGrids();
    fitContacts();
}

void AddressesPage::fitContacts()
{
    // Long values wrap; each contact's row grows to its text.
    m_contacts->resizeRowsToContents();
}

// The name label is not in the list, so this loop leaves its bold font alone. The rows are fitted
// last because their height depends on the font in use.
void AddressesPage::applyFont(const QFont &f)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_group, m_date, m_sex, m_rem, m_search})
        w->setFont(f);
    Page::applyFont(f);
    fitContacts();
}

// Emits the signal directly instead of calling setStatusText(), so the search caption is only
// announced and not set as the page's status.
void AddressesPage::pageShown()
{
    emit statusTextChanged(m_searchPanel->isVisible() ? tr("Поиск записей") : statusText());
}

void AddressesPage::datasetsReopened()
{
    entryChanged();
}

// Moves the contacts and the card to the current entry. It is reached from the dataset's signal,
// from datasetsReopened() and from the constructor, so it must stand being run repeatedly and with
// no connection.
void AddressesPage::entryChanged()
{
    DataBase &db = App::db();
    if (!db.isConnected())
        return;
    Dataset &cont = contacts();
    // With no current entry the owner is an invalid QVariant, which replaces the previous owner's
    // key in the parameter instead of leaving it there.
    const QVariant owner = book().current() >= 0 ? book().field("IDKey") : QVariant();
    // The dataset is closed before its parameter changes, and opened again only if ABook is open;
    // otherwise it is left closed.
    cont.close();
    cont.setParam("IDKey", owner);
    // While the data module closes everything (backup, restore, rebuild) the contacts stay closed.
    if (book().isOpen())
        cont.open();
    showCard();
}

// With no current record every field is blanked, so a list that has become empty does not keep
// showing the last entry.
void AddressesPage::showCard()
{
    const Dataset &b = book();
    if (b.current() < 0) {
        m_cardName->clear();
        for (QLineEdit *e : {m_group, m_date, m_sex})
            e->clear();
        m_rem->clear();
        m_photo->setPhoto({});
        return;
    }
    m_cardName->setText(b.field("Name").toString());
    m_group->setText(b.field("Group").toString());
    // Birthday is kept in a storage format; it is converted for display only, and AddTel converts
    // it separately for editing.
    m_date->setText(Dates::displayDate(b.field("Birthday").toString()));
    m_sex->setText(b.field("Sex").toString());
    m_rem->setPlainText(b.field("Rem").toString());
    // Only the current entry's picture is decoded.
    m_photo->setPhoto(b.field("Foto").toByteArray());
}

// Only records which list is active; moving the keyboard focus is left to the caller. The
// announcement is optional because a switch made from the search should not change the status.
void AddressesPage::setActive(QTableView *grid, bool announce)
{
    m_active = grid;
    if (announce)
        setStatusText(tr(grid == m_contacts ? kContactsStatus : kAddressesStatus));
}

void AddressesPage::toContacts()
{
    m_contacts->setFocus();
    setActive(m_contacts, true);
}

void AddressesPage::toAddresses()
{
    m_addresses->setFocus();
    setActive(m_addresses, true);
}

// The dataset is closed before its statement is replaced. The binds fill the question marks in
// order, so their number must match the statement: none for the full list, one for a group.
void AddressesPage::select(const QString &sql, const QVariantList &binds, const QString &status)
{
    Dataset &ds = book();
    ds.close();
    ds.setStatement(sql, binds);
    ds.open();
    setStatusText(status);
}

// Guards the commands that need a current entry; the caller must return on false. The message
// depends on the info setting, the refusal does not, so with messages off the command simply does
// nothing.
bool AddressesPage::needEntry()
{
    if (book().current() >= 0)
        return true;
    if (Settings::current().info)
        Msg::error(tr(kEmptyView));
    return false;
}

// Asks for a current entry as well as a current contact, since a contact is meaningful only under
// its owner.
bool AddressesPage::needContact()
{
    if (book().current() >= 0 && contacts().current() >= 0)
        return true;
    if (Settings::current().info)
        Msg::error(tr(kEmptyView));
    return false;
}

// Has no needEntry() guard, because the first entry must be possible in an empty list; -1 then
// stands for the missing current key.
void AddressesPage::addEntry()
{
    m_addTel->run(AddTel::Add, book().current() >= 0 ? book().currentKey() : -1);
}

void AddressesPage::editEntry()
{
    if (!needEntry())
        return;
    m_addTel->run(AddTel::Edit, book().currentKey());
}

void AddressesPage::deleteEntry()
{
    if (!needEntry())
        return;
    // The warn setting decides whether to ask, the info setting whether to report success; they
    // are independent.
    const AppSettings &s = Settings::current();
    if (s.warn && !Msg::confirm(tr("Вы действительно хотите удалить выбранную запись и все связанные с нею контакты?")))
        return;
    DataBase &db = App::db();
    // Both keys are read before anything is deleted: IDRec identifies the row itself, IDKey is
    // what its contacts refer to. Once the row is gone and the dataset reopened, the current
    // record is a different one.
    const qint64 key = book().currentKey();
    const QString idKey = book().field("IDKey").toString();
    {
        // Both deletes are committed together, so contacts are not left behind without their
        // entry. The block ends the transaction before the datasets are reopened.
        Transaction t(db);
        db.exec("Delete From ABook Where(IDRec = ?)", {key});
        db.exec("Delete From Cont Where(IDVlad = ?)", {idKey});
        t.commit();
    }
    book().reopenAt(key);
    // ABookB is a second dataset that also has to lose the deleted entry, but it is refreshed only
    // if in use.
    reopenIfOpen("ABookB");
    if (s.info)
        Msg::info(tr("Запись успешно удалена."));
}

void AddressesPage::changePhoto()
{
    if (!needEntry())
        return;
    // The dialog is told which row it works on before exec() blocks, so the key is taken from the
    // entry current at this moment.
    m_photoDialog->setRememberedRow(book().currentKey());
    m_photoDialog->exec();
}

void AddressesPage::deletePhoto()
{
    if (!needEntry())
        return;
    // Checked before the question, so the user is not asked to confirm the removal of a picture
    // that is not there. NULL and empty data both count as no photo.
    if (book().field("Foto").toByteArray().isEmpty()) {
        if (Settings::current().info)
            Msg::error(tr("Эта запись не содержит графического изображения. "));
        return;
    }
    // Asked whatever the confirmation setting says: a photo cannot be brought back.
    if (!Msg::confirm(tr("Вы действительно хотите удалить фотографию учётной записи?")))
        return;
    const qint64 key = book().currentKey();
    // The picture and its recorded size are cleared in one statement so that they cannot disagree;
    // a new entry from AddTel also starts with FotoSize 0.
    App::db().exec("Update ABook Set Foto = NULL, FotoSize = 0 Where(IDRec = ?)", {key});
    book().reopenAt(key);
}

void AddressesPage::showSearch()
{
    showSearchPanel(m_searchPanel, m_searchAction, m_search);
}

// Passes m_active and not the address grid, so a user who was working in the contacts is not tied
// to the addresses.
void AddressesPage::hideSearch()
{
    hideSearchPanel(m_searchPanel, m_searchAction, m_active);
}

// Connected to textChanged, so it runs at each keystroke and also when the text is set or cleared
// by code.
void AddressesPage::searchChanged(const QString &text)
{
    findFirst(book(), "Name", text);
}

// The datasets are reopened after the dialog closes whatever was done in it, since its result is
// not examined.
void AddressesPage::editGroups()
{
    m_groups->exec();
    // Group names are looked up when a dataset opens.
    for (const char *n : {"ABookType", "ABook", "ABookB"})
        reopenIfOpen(n);
}

// Counterpart of editGroups() for contact kinds: the list of kinds and the contacts that show them
// are refreshed, the addresses are not affected.
void AddressesPage::editKinds()
{
    m_kinds->exec();
    for (const char *n : {"ContType", "Cont"})
        reopenIfOpen(n);
}

void AddressesPage::openFilter()
{
    m_filter->exec();
}

// Drops any condition by selecting the whole table. The connection must provide the QMRU
// collation, which selectGroup() names too, so the order stays the same with and without the group
// condition.
void AddressesPage::cancelFilters()
{
    select("Select * From ABook\nOrder By Name COLLATE QMRU", {}, tr("Все записи"));
}

// Narrows the list to the group of the current entry and keeps that entry current. For an entry
// whose IDVlad is "001" the bound value is "001", and only rows with that group key remain.
void AddressesPage::selectGroup()
{
    if (!needEntry())
        return;
    // Key and group are copied first, because select() closes the dataset they come from.
    const qint64 key = book().currentKey();
    const QString group = book().field("IDVlad").toString();
    select("Select * From ABook\nwhere(IDVlad = ?)\nOrder By Name COLLATE QMRU", {group}, QString());
    // Reopening may leave another record current, so the entry is found again by key. A row of -1
    // means it is no longer in the result, and the position is left as it is.
    const int row = book().rowOfKey(key);
    if (row >= 0)
        book().setCurrent(row);
    // Set after select(), which was given no status text of its own, because the group's name is
    // read from the record that is current now.
    setStatusText(tr("Записи отобраны по группе: ") + book().field("Group").toString());
}

// Only an entry is required, not a contact: the list of contacts may well be empty when the first
// one is added.
void AddressesPage::addContact()
{
    if (!needEntry())
        return;
    m_addCont->run(AddCont::Add, contacts().currentKey());
}

void AddressesPage::editContact()
{
    if (!needContact())
        return;
    m_addCont->run(AddCont::Edit, contacts().currentKey());
}

// Removes a single contact by its IDCont; unlike deleteEntry() it needs one statement and so no
// explicit transaction.
void AddressesPage::deleteContact()
{
    if (!needContact())
        return;
    const AppSettings &s = Settings::current();
    if (s.warn && !Msg::confirm(tr("Вы действительно хотите удалить выбранную запись?")))
        return;
    const qint64 key = contacts().currentKey();
    App::db().exec("Delete From Cont Where(IDCont = ?)", {key});
    contacts().reopenAt(key);
    if (s.info)
        Msg::info(tr("Запись успешно удалена."));
}

// Checks in turn for an entry, a contact and an e-mail value, so the message names the first thing
// that is missing. The first two messages follow the info setting; the third is shown regardless,
// as the user has picked a contact that cannot be used.
void AddressesPage::writeMail()
{
    const bool info = Settings::current().info;
    if (book().current() < 0) {
        if (info)
            Msg::error(tr("Список адресов пуст! Для добавления нового контакта необходимо сначала создать адресную "
                          "запись, с которой будет связан создаваемый контакт. "));
        return;
    }
    if (contacts().current() < 0) {
        if (info)
            Msg::error(tr("Список контактов пуст! Для создания письменного сообщения необходимо выбрать конкретную "
                          "запись, являющуюся e-mail контактом. "));
        return;
    }
    const QString value = contacts().field("Rem").toString();
    // Looks for an @ in the value and not at the contact's kind, so an address stored under any
    // kind is accepted.
    if (!value.contains('@')) {
        Msg::error(tr("Для создания письменного сообщения необходимо выбрать запись, являющуюся e-mail контактом. "));
        return;
    }
    // The value is only ever the address of a mailto: link handed to the desktop.
    QUrl url;
    url.setScheme("mailto");
    // DecodedMode takes the value literally: a percent sign is not read as an escape, and a
    // question mark stays in the path instead of starting a query with further mail fields.
    url.setPath(value, QUrl::DecodedMode);
    Platform::instance().openUrl(url);
}

// Hands over the list as currently selected; printEntry() differs only in the report kind, and
// both pass the two grids.
void AddressesPage::printSelection()
{
    Reports::print(Reports::Kind::AddressList, App::db(), statusText(), {m_addresses, m_contacts});
}

void AddressesPage::printEntry()
{
    Reports::print(Reports::Kind::Address, App::db(), statusText(), {m_addresses, m_contacts});
}

// Uses the single shared reminder editor, not a dialog owned by this page.
void AddressesPage::handToReminders()
{
    // The editor refuses an empty view itself.
    AddRecordMess::instance()->openFromAddress();
}
