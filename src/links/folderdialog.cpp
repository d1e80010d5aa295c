/*
 * Adds or renames a folder of a links page, writing to IZakl for internet links and FZakl for
 * files and programs. prepare() fills the name box, apply() writes the row, and tidyUp() rereads
 * the folder list. They share m_remembered, the IDRec that Edit updates and that the list returns
 * to.
 */
#include "links/folderdialog.h"

#include "links/linkspage.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/recordid.h"
#include "ui/appcontext.h"
#include "ui/dialogkit.h"
#include "ui/settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

FolderDialog::FolderDialog(FolderLinksPage *page) : RecordEditor(page), m_page(page)
{
    setFixedSize(330, 120);
    auto *caption = new QLabel(tr("Название закладки "), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName("nameEdit");
    m_name->setMaxLength(kNameLimit);
    caption->setBuddy(m_name);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(caption);
    lay->addWidget(m_name);
    lay->addStretch(1);
    lay->addLayout(buttonRow());
    applyButton()->setDefault(true);
}

AddFLinks::AddFLinks(FolderLinksPage *page) : FolderDialog(page)
{
    setObjectName("AddFLinks");
}
AddFFile::AddFFile(FolderLinksPage *page) : FolderDialog(page)
{
    setObjectName("AddFFile");
}

void FolderDialog::prepare()
{
    m_name->setFont(App::userFont());
    if (m_mode == Add) {
        m_name->clear();
        m_success = tr("Запись успешно добавлена.");
    } else {
        // The text comes from the current row but apply() updates by m_remembered, so both must
        // mean the same folder.
        m_name->setText(m_page->folderSet().field("Name").toString());
        m_success = tr("Запись успешно изменена.");
    }
    m_name->setFocus();
}

void FolderDialog::showEvent(QShowEvent *e)
{
    DialogKit::centre(this);
    QDialog::showEvent(e);
}

bool FolderDialog::apply()
{
    const QString name = m_name->text();
    if (name.isEmpty()) {
        Msg::error(tr("Все поля формы должны быть заполнены!"));
        return false;
    }
    const bool web = m_page->kind() == FolderLinksPage::Kind::Internet;
    DataBase &db = App::db();
    if (m_mode == Add) {
        // RecordId::make() fills IDZAk, the identifier that links refer to. A rename touches only
        // Name, so the links stay attached.
        QSqlQuery q = db.exec(web ? "Insert Into IZakl (IDZAk, Name) Values (?, ?)"
                                  : "Insert Into FZakl (IDZAk, Name) Values (?, ?)",
                              {RecordId::make(), name});
        // The new row replaces the remembered folder, so tidyUp() lands on it; without an insert
        // the earlier folder stays remembered.
        m_remembered = q.lastInsertId().toLongLong();
    } else {
        db.exec(web ? "Update IZakl Set Name = ? Where(IDRec = ?)" : "Update FZakl Set Name = ? Where(IDRec = ?)",
                {name, m_remembered});
    }
    const AppSettings &s = Settings::current();
    if (s.info)
        Msg::info(m_success);
    m_page->setStatusText(tr("Записи отобраны по закладке: ") + name);
    // With autoClose off the dialog stays open, and another apply in Add mode inserts another
    // folder.
    if (s.autoClose)
        accept();
    return true;
}

void FolderDialog::tidyUp()
{
    m_page->folderSet().reopenAt(m_remembered);
    m_page->fitFolderRows();
}
