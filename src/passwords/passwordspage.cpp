/*
 * Shows the password vault as a grid and carries out its commands: adding, editing, deleting,
 * searching, sorting, copying, following links, printing and finding weak passwords. The grid, the
 * model and the commands work on one dataset, "Pass"; sorting and the weak filter close it, give
 * it another statement and open it again. Most commands first pass open() or openWithRows(), which
 * ask VaultLock for an open vault. When VaultLock reports a change, applyLock() swaps the grid for
 * the locked panel or back. Passwords reach the cells through passwordCell(), which applies the
 * mask setting.
 */
#include "passwords/passwordspage.h"

#include "passwords/addpass.h"
#include "passwords/passwordfield.h"
#include "passwords/relationship.h"
#include "passwords/secretclipboard.h"
#include "passwords/strength.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultlock.h"
#include "passwords/vaultseal.h"
#include "platform/icons.h"
#include "platform/messagebox.h"
#include "platform/startrule.h"
#include "reports/reports.h"
#include "store/database.h"
#include "store/gridbinding.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Cells of one line of plain text: drawn straight, without the text layout of the general
// delegate, so a grid of thousands of entries repaints quickly on every search keystroke.
class LineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        // Fills opt from the model, the text included, so a masked password arrives here already
        // as its mask.
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // With the text taken out, the style draws only the background, selection and focus; the
        // text is then drawn once, by hand, below.
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        if (text.isEmpty())
            return;
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(3, 0, -3, 0);
        p->save();
        p->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        // The pen is chosen by hand because the style no longer draws the text: highlighted on a
        // selected row, and from the disabled colours when the grid is disabled.
        p->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                    selected ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    opt.fontMetrics.elidedText(text, Qt::ElideRight, r.width()));
        p->restore();
    }
};

const char *const kEmptyView = QT_TRANSLATE_NOOP("PasswordsPage", "Сформированный набор данных пуст!");
// Returned by reference: closing the dataset or changing its statement through it affects the grid
// and the dialogs that work on the same data.
Dataset &pass()
{
    return App::db()["Pass"];
}
}

PasswordsPage::PasswordsPage(QWidget *parent) : Page(6, parent)
{
    setObjectName("PasswordsPage");
    // The order of the columns has to agree with the constants Marker, Name and Password, by which
    // passwordCell() is chosen and sortByColumn() finds its field.
    m_model = new DatasetModel(&pass(),
                               {{"", "", 13},
                                {"Name", tr(" Название"), 200},
                                {"NameLink", tr(" Связь"), 200},
                                {"Login", tr(" Логин"), 150},
                                {"Pass", tr(" Пароль"), 150}},
                               this);
    // Only the password column is answered here; an empty QVariant leaves a cell to the model's
    // own handling.
    m_model->setRoleHook([this](int row, int col, int role) -> QVariant {
        return col == Password ? passwordCell(row, role) : QVariant();
    });
    m_grid = addGrid("passGrid", m_model);
    m_grid->setItemDelegate(new LineDelegate(m_grid));
    new GridBinding(m_grid, &pass());
    if (pass().current() >= 0) // a page made after the data module opened
        m_grid->selectRow(pass().current());
    QHeaderView *header = m_grid->horizontalHeader();
    header->setMinimumSectionSize(8);
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(Marker, QHeaderView::Fixed);
    m_grid->setColumnWidth(Marker, 13);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 means no arrow: no column has been clicked yet.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, [this](int col) { sortByColumn(col); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { followLink(); });

    m_searchPanel = makeSearchPanel(
        tr(" Поиск записей"), {{tr("По названию"), &m_nameSearch}, {tr("По логину"), &m_loginSearch}}, &m_searchClose);
    m_nameSearch->setObjectName("nameSearch");
    m_loginSearch->setObjectName("loginSearch");
    // Each box searches alone.
    connect(m_nameSearch, &QLineEdit::textChanged, this, [this](const QString &t) { search("Name", t); });
    connect(m_loginSearch, &QLineEdit::textChanged, this, [this](const QString &t) { search("Login", t); });
    connect(m_searchClose, &QPushButton::clicked, this, &PasswordsPage::hideSearch);

    // Shares the page body with the grid; applyLock() shows one and hides the other.
    m_lockedPanel = new QWidget(this);
    m_lockedPanel->setObjectName("lockedPanel");
    auto *ll = new QVBoxLayout(m_lockedPanel);
    auto *lockedText = new QLabel(tr("Хранилище заблокировано"), m_lockedPanel);
    lockedText->setObjectName("lockedText");
    lockedText->setAlignment(Qt::AlignCenter);
    m_unlockButton = new QPushButton(tr("Разблокировать..."), m_lockedPanel);
    m_unlockButton->setObjectName("unlockButton");
    m_unlockButton->setToolTip(tr("Открыть хранилище паролем запуска программы"));
    ll->addStretch(1);
    ll->addWidget(lockedText);
    ll->addWidget(m_unlockButton, 0, Qt::AlignCenter);
    ll->addStretch(2);
    m_lockedPanel->hide();
    connect(m_unlockButton, &QPushButton::clicked, this, [this] { VaultLock::instance().unlock(this); });
    connect(&VaultLock::instance(), &VaultLock::lockedChanged, this, &PasswordsPage::applyLock);

    body()->addWidget(m_grid, 1);
    body()->addWidget(m_lockedPanel, 1);
    body()->addWidget(m_searchPanel);

    m_addPass = new AddPass(this);
    m_relationship = new Relationship(this);
    m_clipboard = new SecretClipboard(this);
    // The dialog copies through the page's own clipboard object, so takeBack() on locking or at
    // the program's end covers passwords copied there as well.
    m_addPass->setClipboard(m_clipboard);

    const QColor c = colour();
    addToolAction(tr("Добавить запись (F1)"), Qt::Key_F1, Icons::get("list-add", "+", c),
                  command(&PasswordsPage::addEntry));
    QAction *edit = addToolAction(tr("Редактировать запись (F2)"), Qt::Key_F2, Icons::get("document-edit", "✎", c),
                                  command(&PasswordsPage::editEntry));
    QAction *del = addToolAction(tr("Удалить запись (F3)"), Qt::Key_F3, Icons::get("edit-delete", "✕", c),
                                 command(&PasswordsPage::deleteEntry));
    m_searchAction = addToolAction(tr("Поиск записи (F5)"), Qt::Key_F5, Icons::get("edit-find", "?", c),
                                   command(&PasswordsPage::showSearch));
    addToolAction(tr("Печать записей  (F7)"), Qt::Key_F7, Icons::get("document-print", "P", c),
                  command(&PasswordsPage::print));
    addPrintCommands([this](bool pdf) {
        // The note about an open vault belongs to the screen, so it is cut from the status before
        // that goes into the report.
        Reports::output(Reports::Kind::Vault, pdf, App::db(), statusText().remove(openNote()), this, {m_grid});
    });
    QAction *copy = addToolAction(tr("Копировать пароль в буфер обмена (F6)"), Qt::Key_F6,
                                  Icons::get("edit-copy", "К", c), command(&PasswordsPage::copyPassword));
    QAction *links = addToolAction(tr("Связи (F8)"), Qt::Key_F8, Icons::get("insert-link", "∞", c),
                                   command(&PasswordsPage::editLink));
    QAction *go
        = addToolAction(tr("Перейти по установленной связи (Ctrl+Enter)"), QKeySequence(Qt::CTRL | Qt::Key_Return),
                        Icons::get("go-jump", "▶", c), command(&PasswordsPage::followLink));
    m_weakAction = addToolAction(tr("Слабые и повторяющиеся пароли"), QKeySequence(Qt::CTRL | Qt::Key_F7),
                                 Icons::get("security-low", "!", c), command([this] { filterWeak(!m_weakOn); }));
    m_weakAction->setCheckable(true);
    // Enter of the number pad is a key of its own.
    addKeyAction(tr("Перейти по связи (Ctrl+Enter цифровой клавиатуры)"), QKeySequence(Qt::CTRL | Qt::Key_Enter),
                 command(&PasswordsPage::followLink));
    addKeyAction(tr("Скрыть панель поиска (Ctrl+F5)"), QKeySequence(Qt::CTRL | Qt::Key_F5),
                 command(&PasswordsPage::hideSearch));
    setContextMenu(m_grid,
                   {menuAction(tr("Изменить запись (F2)"), edit), menuAction(tr("Удалить запись (F3)"), del),
                    menuAction(tr("Копировать пароль в буфер обмена (F6)"), copy),
                    menuAction(tr("Установить\\Удалить связь (F8)"), links),
                    menuAction(tr("Перейти по связи (Ctrl+Enter)"), go)});
}

QWidget *PasswordsPage::searchPanel() const
{
    return m_searchPanel;
}

// Answers the roles that carry the cell's text, so that none of them gives the password away while
// the mask is on. Colours, fonts and other roles get an empty QVariant and stay with the model.
QVariant PasswordsPage::passwordCell(int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
    case Qt::AccessibleDescriptionRole: break;
    default: return {};
    }
    if (Settings::current().v_pass)
        // Screen readers hear the same mask as the eye sees; the length is not told either.
        return role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole ? QVariant(QString())
                                                                                : QVariant(mask());
    if (role == Qt::AccessibleDescriptionRole)
        return QString();
    // The password is opened at each request and not kept by the page. One that cannot be opened
    // shows as an empty cell.
    return PasswordField::read(*m_model->dataset(), row);
}

// passwordCell() looks at the setting each time it is asked, so making the model refresh its cells
// is enough to put the mask on or off.
void PasswordsPage::applyMask()
{
    m_model->refreshAll();
}

void PasswordsPage::applyFont(const QFont &f)
{
    m_nameSearch->setFont(f);
    m_loginSearch->setFont(f);
    Page::applyFont(f);
}

// Returns false for an empty dataset whatever the settings are; the info setting only decides
// whether the user is told.
bool PasswordsPage::needRows()
{
    if (!pass().isEmpty())
        return true;
    if (Settings::current().info)
        Msg::error(tr(kEmptyView));
    return false;
}

// Needs an open vault but no rows, unlike the commands that act on the current entry.
void PasswordsPage::addEntry()
{
    if (!open())
        return;
    m_addPass->setMode(AddPass::Add);
    m_addPass->exec();
}

void PasswordsPage::editEntry()
{
    if (!openWithRows())
        return;
    m_addPass->setMode(AddPass::Edit);
    m_addPass->exec();
}

void PasswordsPage::deleteEntry()
{
    if (!openWithRows())
        return;
    const AppSettings &s = Settings::current();
    if (s.warn && !Msg::confirm(tr("Вы действительно хотите удалить выбранную запись?")))
        return;
    // The key is read while the row still exists. It is used both for the deletion and for
    // reopening the dataset near the same place.
    const qint64 key = pass().currentKey();
    App::db().exec("Delete From Passwd Where(IDRec = ?)", {key});
    pass().reopenAt(key);
    if (s.info)
        Msg::info(tr("Запись успешно удалена."));
}

void PasswordsPage::showSearch()
{
    if (!open())
        return;
    showSearchPanel(m_searchPanel, m_searchAction, m_nameSearch);
}

void PasswordsPage::hideSearch()
{
    hideSearchPanel(m_searchPanel, m_searchAction, m_grid);
}

void PasswordsPage::search(const QString &field, const QString &text)
{
    findFirst(pass(), field, text);
}

void PasswordsPage::copyPassword()
{
    if (!openWithRows())
        return;
    // Asked of VaultKey directly, because PasswordField::read() turns an unreadable password into
    // an empty string, and that would be copied and reported as a success.
    const std::optional<QString> password = VaultKey::reveal(pass().value(pass().current(), QStringLiteral("Pass")));
    if (!password) {
        Msg::error(tr("Пароль этой записи не может быть прочитан: он повреждён или зашифрован ключом другого "
                      "хранилища. Восстановите хранилище из резервной копии."));
        return;
    }
    m_clipboard->copy(*password);
    if (Settings::current().info)
        Msg::info(tr("Пароль успешно скопирован в буфер обмена."));
}

void PasswordsPage::editLink()
{
    if (!openWithRows())
        return;
    m_relationship->exec();
}

void PasswordsPage::followLink()
{
    if (!openWithRows())
        return;
    // Three kinds of link are known: none, prog and web. A value other than these ends the command
    // without a message.
    const QString type = pass().field("Type").toString();
    if (type == "none") {
        if (Settings::current().info)
            Msg::error(tr("Данная запись не содержит связи."));
        return;
    }
    const QString path = pass().field("Path").toString();
    StartRule::Outcome done;
    if (type == "prog")
        done = StartRule::start(path);
    else if (type == "web")
        // An internet link is only ever opened, never started as a program.
        done = StartRule::openAddress(path);
    else
        return;
    if (done == StartRule::Outcome::Missing)
        Msg::error(StartRule::missingText(path));
}

void PasswordsPage::sortByColumn(int column)
{
    struct S {
        const char *field, *status;
    };
    // Indexed by column - Name, so the entries must stay in the order of the grid's columns. The
    // range check below keeps the index from 0 to 3.
    static const S sorts[] = {{"Name", QT_TRANSLATE_NOOP("PasswordsPage", "Записи упорядочены по названию ")},
                              {"NameLink", QT_TRANSLATE_NOOP("PasswordsPage", "Записи упорядочены по связи ")},
                              {"Login", QT_TRANSLATE_NOOP("PasswordsPage", "Записи упорядочены по логину ")},
                              {"Pass", QT_TRANSLATE_NOOP("PasswordsPage", "Записи упорядочены по паролю ")}};
    QHeaderView *header = m_grid->horizontalHeader();
    if (column < Name || column > Password) {
        // Not a data column: the arrow stays where the last sort put it.
        header->setSortIndicator(m_sortColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        return;
    }
    if (!open()) {
        // Qt has already moved the arrow to the clicked column, so it is put back when the vault
        // stays closed and no sorting takes place.
        header->setSortIndicator(m_sortColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        return;
    }
    const S &s = sorts[column - Name];
    // The direction turns at each sort, whichever column was clicked, not only on a second click
    // of the same one.
    m_descending = !m_descending;
    // The new statement selects all entries, so the weak filter ends with it and its button must
    // not stay pressed.
    m_weakOn = false;
    m_weakAction->setChecked(false);
    Dataset &ds = pass();
    ds.close();
    // Sealed passwords are sorted by their opened text.
    QString field = QString::fromLatin1(s.field);
    if (column == Password) {
        // Has to come before the statement below is opened, which calls qm_vault_open. Sorting by
        // the stored column would order sealed values by their sealed form.
        VaultSeal::prepareSort(App::db());
        field = QStringLiteral("qm_vault_open(Pass)");
    }
    // A column name cannot be bound as a parameter, so it is put into the text; it comes only from
    // the table above or the fixed expression. A descending sort by login gives ORDER BY Login
    // COLLATE QMRU DESC.
    ds.setStatement(
        QStringLiteral("select * from Passwd ORDER BY %1 COLLATE QMRU%2").arg(field, m_descending ? " DESC" : ""));
    ds.open();
    m_sortColumn = column;
    header->setSortIndicator(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    setStatusText(tr(s.status) + (m_descending ? tr(" и по убыванию") : tr(" и по возрастанию")));
}

void PasswordsPage::filterWeak(bool on)
{
    // Clicking a checkable action flips its mark before this runs. The mark is first set back to
    // the real state, so that an early return below leaves it right, and it changes only once the
    // filter has.
    m_weakAction->setChecked(m_weakOn);
    if (on && !open())
        return;
    Dataset &ds = pass();
    if (!on) {
        ds.close();
        // Back to all entries by name. The sort column and arrow are reset with it, as the order
        // no longer comes from a clicked header.
        ds.setStatement(QStringLiteral("Select* From Passwd\nOrder By Name COLLATE QMRU"));
        ds.open();
        m_weakOn = false;
        m_weakAction->setChecked(false);
        m_sortColumn = -1;
        m_descending = false;
        m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        setStatusText(tr("Все записи"));
        return;
    }
    QString why;
    // Asked before a password is opened, so nothing is decrypted when no judgement can be made.
    if (!Strength::available(&why)) {
        Msg::error(tr("Надёжность паролей оценить нельзя: %1.").arg(why));
        return;
    }
    // Opened here, in memory, and dropped as soon as they are judged.
    QList<std::pair<qint64, QString>> entries;
    {
        QSqlQuery q = App::db().exec(QStringLiteral("Select IDRec, Pass From Passwd"));
        // Entries whose password cannot be opened are left out, so they are neither judged nor
        // counted in the total shown at the end.
        while (q.next())
            if (const std::optional<QString> p = VaultKey::reveal(q.value(1)))
                entries.append({q.value(0).toLongLong(), *p});
    }
    // Taken now because the list is emptied before the status text needs the number.
    const qsizetype total = entries.size();
    const QList<qint64> weak = Strength::weakOrRepeated(entries);
    // Clearing the list alone would release the memory with the characters still in it, so they
    // are overwritten first.
    for (auto &e : entries)
        e.second.fill(QChar(0));
    entries.clear();
    // The identifiers travel as one bound JSON text, which json_each turns back into rows: [3,17]
    // selects entries 3 and 17. The statement stays the same however many there are, and an empty
    // array gives an empty grid.
    QJsonArray ids;
    for (qint64 id : weak)
        ids.append(id);
    ds.close();
    ds.setStatement(QStringLiteral("Select* From Passwd Where IDRec In (Select value From json_each(?))\n"
                                   "Order By Name COLLATE QMRU"),
                    {QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact))});
    ds.open();
    m_weakOn = true;
    m_weakAction->setChecked(true);
    m_sortColumn = -1;
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setStatusText(tr("Слабые и повторяющиеся пароли: %1 из %2").arg(weak.size()).arg(total));
}

void PasswordsPage::print()
{
    if (!open())
        return;
    QString status = statusText();
    // The note is appended to the end of the status in showEvent() and is cut off here, so the
    // printed heading holds only the description of the rows.
    if (status.endsWith(openNote()))
        status.chop(openNote().size());
    Reports::print(Reports::Kind::Vault, App::db(), status, {m_grid});
}

void PasswordsPage::showEvent(QShowEvent *e)
{
    // Said once a run, at the first showing: by then the start-up prompt has opened the vault.
    if (!m_noteShown) {
        m_noteShown = true;
        // Neither open nor shut means the vault is not sealed under a key and its passwords are
        // stored as plain text; the status line then says so.
        if (!VaultKey::isOpen() && !VaultKey::isShut())
            setStatusText(statusText() + openNote());
        // While the vault is locked its passwords cannot be checked, so only the panel is put up;
        // applyLock() looks for unreadable entries itself after unlocking. Otherwise the check
        // waits for the event loop, so that its message box does not hold up the showing of the
        // page.
        if (VaultKey::isLocked())
            applyLock(true);
        else
            QTimer::singleShot(0, this, &PasswordsPage::tellUnreadable);
    }
    Page::showEvent(e);
}

bool PasswordsPage::open()
{
    return VaultLock::instance().ensureOpen(this);
}

bool PasswordsPage::openWithRows()
{
    // The order matters: applyLock() closes the dataset while the vault is locked, so the rows can
    // be judged only once open() has succeeded.
    return open() && needRows();
}

void PasswordsPage::applyLock(bool locked)
{
    if (locked == m_lockedPanel->isVisible())
        return;
    Dataset &ds = pass();
    if (locked) {
        // Nothing opened stays behind: the clipboard, the search, the rows.
        m_clipboard->takeBack();
        hideSearch();
        // Saved before the text is replaced below, and put back on unlocking.
        m_statusBeforeLock = statusText();
        m_grid->hide();
        // Closing the dataset, not just hiding the grid, lets go of the rows it held.
        ds.close();
        m_lockedPanel->show();
        setStatusText(tr("Хранилище заблокировано"));
        m_unlockButton->setFocus();
    } else {
        m_lockedPanel->hide();
        // No new statement is set, so the dataset comes back with its last one and an earlier sort
        // or weak filter still applies.
        ds.open();
        m_grid->show();
        setStatusText(m_statusBeforeLock);
        layoutGrids();
        m_grid->setFocus();
        tellUnreadable();
    }
}

QString PasswordsPage::unreadableNote() const
{
    // No note while locked: without the key, sealed entries could not be told from damaged ones.
    if (VaultKey::isLocked())
        return {};
    const QList<qint64> ids = VaultSeal::unreadable(App::db());
    if (ids.isEmpty())
        return {};
    QStringList names;
    // Names at most ten entries, which bounds both the message and the number of queries, while
    // the total counts them all: with 12 unreadable entries, 10 names are listed and the total
    // says 12.
    for (qint64 id : ids.mid(0, 10))
        names << App::db().scalar("Select Name From Passwd Where IDRec = ?", {id}).toString();
    return tr("Хранилище паролей не может быть прочитано полностью: пароли записей «%1» (всего %2) повреждены или "
              "зашифрованы ключом другого хранилища и не показываются. Восстановите хранилище из резервной копии.")
        .arg(names.join(QStringLiteral("», «")))
        .arg(ids.size());
}

// Shown whatever the info setting says, since it reports lost data; with nothing unreadable the
// note is empty and no box appears.
void PasswordsPage::tellUnreadable()
{
    const QString note = unreadableNote();
    if (!note.isEmpty())
        Msg::error(note);
}

// Takes a copied password back so that it does not stay on the clipboard after the program has
// ended.
void PasswordsPage::programEnding()
{
    m_clipboard->takeBack();
}
