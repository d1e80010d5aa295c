/*
 * Adds a contact to the current address entry or edits an existing one. prepare fills the form and
 * fixes the owner and target row, apply checks the input and then inserts or updates, and tidyUp
 * removes contacts without a value and restores the position in the list. The key in m_target, not
 * the mode, decides between insert and update, while m_remembered carries the saved row from apply
 * to tidyUp.
 */
#include "addresses/addcont.h"

#include "platform/messagebox.h"
#include "store/database.h"
#include "store/recordid.h"
#include "ui/appcontext.h"
#include "ui/dialogkit.h"
#include "ui/textlimit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

AddCont::AddCont(QWidget *parent) : RecordEditor(parent)
{
    setObjectName("AddCont");
    setFixedSize(330, 230);
    m_kind = new QComboBox(this);
    m_kind->setObjectName("kindList");
    DialogKit::popupOnSpace(m_kind);
    m_value = new QPlainTextEdit(this);
    m_value->setObjectName("valueBox");
    // Tab moves on to the next control instead of typing a tab character into the value.
    m_value->setTabChangesFocus(true);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(DialogKit::label(tr("Вид контакта"), m_kind, this));
    lay->addWidget(m_kind);
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(DialogKit::label(tr("Значение "), m_value, this));
    valueRow->addWidget(TextLimit::attach(m_value, kValueLimit, this), 1);
    lay->addLayout(valueRow);
    lay->addWidget(m_value, 1);
    lay->addLayout(buttonRow());
}

void AddCont::showEvent(QShowEvent *e)
{
    DialogKit::centre(this);
    QDialog::showEvent(e);
}

void AddCont::prepare()
{
    DataBase &db = App::db();
    Dataset &cont = db["Cont"];
    DialogKit::fillNames(m_kind, "ContType", m_mode == Edit ? cont.field("SKey").toString() : QString());
    // The owner is read once at opening; a new contact is linked to this entry even if the address
    // list moves before apply.
    m_owner = db["ABook"].field("IDKey").toString();
    const QFont f = App::userFont();
    m_kind->setFont(f);
    m_value->setFont(f);
    if (m_mode == Edit) {
        m_target = cont.currentKey();
        m_value->setPlainText(cont.field("Rem").toString());
    } else {
        // A negative target marks a contact not yet stored and sends apply to its insert branch.
        m_target = -1;
        m_value->clear();
    }
    m_kind->setFocus();
}

bool AddCont::apply()
{
    const QString value = m_value->toPlainText();
    if (value.isEmpty()) {
        Msg::error(tr("Все поля формы должны быть заполнены!"));
        return false;
    }
    // A contact without a kind would show an empty kind and be lost to every kind's report.
    if (m_kind->currentIndex() < 0 || m_kind->currentData().toString().isEmpty()) {
        Msg::error(tr("Выберите вид контакта!"));
        m_kind->setFocus();
        return false;
    }
    // Without this check, an edit that has no row would fall into the insert branch below and
    // create a new contact.
    if (m_mode == Edit && m_target < 0)
        return false;
    DataBase &db = App::db();
    const QVariant kind = m_kind->currentData();
    QString note;
    if (m_target < 0) {
        QSqlQuery q = db.exec("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values (?, ?, ?, ?)",
                              {m_owner, kind, RecordId::make(), value});
        // A second apply in the same opening changes this contact instead of adding another.
        m_target = q.lastInsertId().toLongLong();
        note = tr("Запись успешно добавлена.");
    } else {
        db.exec("Update Cont Set Rem = ?, SKey = ? Where(IDCont = ?)", {value, kind, m_target});
        // The mode is still not Edit when a new contact is applied again, so the user keeps seeing
        // the "added" message although the row is updated.
        note = m_mode == Edit ? tr("Запись успешно изменена.") : tr("Запись успешно добавлена.");
    }
    m_remembered = m_target;
    db["Cont"].reopenAt(m_target);
    DialogKit::applied(this, note);
    return true;
}

void AddCont::closePopups()
{
    m_kind->hidePopup();
}

// The delete covers the whole table, not only the contacts of one address entry, and includes rows
// whose Rem is null.
void AddCont::tidyUp()
{
    DataBase &db = App::db();
    if (!db.isConnected())
        return;
    db.exec("Delete From Cont Where(Rem = ? Or Rem Is Null)", {QStringLiteral("")});
    Dataset &cont = db["Cont"];
    cont.reopen();
    // Looked up by key after reopening, because deleted rows shift the positions. If the
    // remembered contact is gone, the first row becomes current.
    const int row = cont.rowOfKey(m_remembered);
    cont.setCurrent(row >= 0 ? row : 0);
}
