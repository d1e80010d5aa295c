/*
 * Adds or edits one link, a name with an address or a file path, in the folder current on the
 * links page. LinkDialog does the filling, checking and writing, while AddLinks and AddFile lay
 * out the fields and decide how the path gets its text. The page's kind picks the table, ILinks or
 * FLinks. After a write the link set is reopened at the written row, so the page shows it straight
 * away.
 */
#include "links/linkdialog.h"

#include "links/linkspage.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/recordid.h"
#include "ui/appcontext.h"
#include "ui/dialogkit.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVBoxLayout>

LinkDialog::LinkDialog(FolderLinksPage *page, const QString &objectName) : RecordEditor(page), m_page(page)
{
    setObjectName(objectName);
    m_name = new QLineEdit(this);
    m_name->setObjectName("nameEdit");
    m_name->setMaxLength(kNameLimit);
    m_path = new QLineEdit(this);
    m_path->setObjectName("pathEdit");
    auto *lay = new QVBoxLayout(this);
    // The grid stays empty here: each subclass must place m_name and m_path in it along with its
    // own captions.
    m_grid = new QGridLayout;
    lay->addLayout(m_grid);
    lay->addStretch(1);
    lay->addLayout(buttonRow());
    applyButton()->setDefault(true);
}

bool LinkDialog::pathGiven() const
{
    return !m_path->text().isEmpty();
}

void LinkDialog::prepare()
{
    const QFont f = App::userFont();
    m_name->setFont(f);
    m_path->setFont(f);
    if (m_mode == Add) {
        m_name->clear();
        m_path->setText(newPath());
        m_success = tr("Запись успешно добавлена.");
    } else {
        const Dataset &lnk = m_page->linkSet();
        m_path->setText(lnk.field("Path").toString());
        m_name->setText(lnk.field("Name").toString());
        m_success = tr("Запись успешно изменена.");
    }
    // A new address is typed after its "http://"; a stored path shows its beginning.
    m_path->setCursorPosition(m_mode == Add ? int(m_path->text().size()) : 0);
    m_name->setFocus();
}

void LinkDialog::showEvent(QShowEvent *e)
{
    DialogKit::centre(this);
    QDialog::showEvent(e);
}

bool LinkDialog::apply()
{
    if (m_name->text().isEmpty() || !pathGiven()) {
        Msg::error(tr("Все поля формы должны быть заполнены!"));
        return false;
    }
    const bool web = m_page->kind() == FolderLinksPage::Kind::Internet;
    DataBase &db = App::db();
    Dataset &lnk = m_page->linkSet();
    // In Edit this is the IDLink to update. Add replaces it below with the new row's key, leaving
    // m_remembered as it was.
    qint64 key = m_remembered;
    if (m_mode == Add) {
        // A link belongs to its folder through IDZAk, not IDRec. The folder is read at the moment
        // of writing, so the folder set must have a current row; addLink() on the page refuses an
        // empty list.
        const QString folder = m_page->folderSet().field("IDZAk").toString();
        QSqlQuery q = db.exec(web ? "Insert Into ILinks (IDZak, Name, Path, IDKey) Values (?, ?, ?, ?)"
                                  : "Insert Into FLinks (IDZak, Name, Path, IDKey) Values (?, ?, ?, ?)",
                              {folder, m_name->text(), m_path->text(), RecordId::make()});
        key = q.lastInsertId().toLongLong();
    } else {
        db.exec(web ? "Update ILinks Set Path = ?, Name = ? Where(IDLink = ?)"
                    : "Update FLinks Set Path = ?, Name = ? Where(IDLink = ?)",
                {m_path->text(), m_name->text(), key});
    }
    // The reopen comes before the success text is passed on, so the list already holds the written
    // row by then.
    lnk.reopenAt(key);
    DialogKit::applied(this, m_success);
    return true;
}

AddLinks::AddLinks(FolderLinksPage *page) : LinkDialog(page, "AddLinks")
{
    setFixedSize(420, 160);
    auto *nameCaption = new QLabel(tr("Название ссылки"), this);
    nameCaption->setBuddy(m_name);
    auto *pathCaption = new QLabel(tr("Адрес сайта (писать с http://)"), this);
    pathCaption->setBuddy(m_path);
    grid()->addWidget(nameCaption, 0, 0);
    grid()->addWidget(m_name, 1, 0);
    grid()->addWidget(pathCaption, 2, 0);
    grid()->addWidget(m_path, 3, 0);
    // The pre-filled "http://" makes way for a scheme typed or pasted after it
    // ("http://https://…" keeps the "https://" the user wrote).
    connect(m_path, &QLineEdit::textEdited, this, [this](const QString &text) {
        static const QRegularExpression doubled(QStringLiteral("^http://(?=[A-Za-z][A-Za-z0-9+.-]*://)"));
        const QRegularExpressionMatch m = doubled.match(text);
        if (!m.hasMatch())
            return;
        const int cursor = m_path->cursorPosition() - int(m.capturedLength());
        m_path->setText(text.mid(m.capturedLength()));
        m_path->setCursorPosition(qMax(0, cursor));
    });
}

bool AddLinks::pathGiven() const
{
    // This literal must stay equal to the one newPath() returns, or an untouched box would pass as
    // an address.
    return !m_path->text().isEmpty() && m_path->text() != "http://";
}

AddFile::AddFile(FolderLinksPage *page) : LinkDialog(page, "AddFile")
{
    setFixedSize(460, 160);
    auto *nameCaption = new QLabel(tr("Название записи"), this);
    nameCaption->setBuddy(m_name);
    auto *pathCaption = new QLabel(tr("Путь к файлу"), this);
    pathCaption->setBuddy(m_path);
    // Only the chooser fills the path: it cannot be typed, and it looks greyed.
    m_path->setReadOnly(true);
    QPalette pal = m_path->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Window));
    pal.setColor(QPalette::Text, pal.color(QPalette::Disabled, QPalette::Text));
    m_path->setPalette(pal);
    m_choose = new QPushButton("...", this);
    m_choose->setObjectName("chooseButton");
    m_choose->setToolTip(tr("выбор файла"));
    m_choose->setAccessibleName(tr("выбор файла"));
    // Buttons in a dialog are auto-default unless told otherwise; without this, Enter with the
    // focus here would open the chooser instead of applying.
    m_choose->setAutoDefault(false);
    m_choose->setFixedWidth(28);
    auto *row = new QHBoxLayout;
    row->addWidget(m_path, 1);
    row->addWidget(m_choose);
    grid()->addWidget(nameCaption, 0, 0);
    grid()->addWidget(m_name, 0, 1);
    grid()->addWidget(pathCaption, 1, 0, 1, 2);
    grid()->addLayout(row, 2, 0, 1, 2);
    connect(m_choose, &QPushButton::clicked, this, &AddFile::chooseFile);
}

void AddFile::chooseFile()
{
    const QString current = m_path->text();
    // The chooser starts in the folder of the present path, "/home/u/docs" for
    // "/home/u/docs/a.txt", or in the home folder when there is none.
    const QString dir = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
    const QString file
        = FileDialog::openFile(this, tr("Выбор файла"), dir, tr("Файлы документов или исполняемые файлы (*)"));
    // An empty result leaves both the path and the name untouched.
    if (file.isEmpty())
        return;
    m_path->setText(QDir::toNativeSeparators(file));
    m_path->setCursorPosition(0);
    // The file name replaces whatever the name box held, so a name of the user's own has to be
    // typed after choosing.
    m_name->setText(QFileInfo(file).fileName());
}
