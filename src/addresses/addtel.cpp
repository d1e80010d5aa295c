/*
 * Edits one row of ABook in a dialog, either a new one or the current one. prepare() fills the
 * fields and sets m_target, the IDRec being edited or -1 for a row not yet written; apply()
 * inserts or updates according to m_target, so prepare() has to run first. After a write ABook is
 * reopened at the row. tidyUp() removes nameless entries with their contacts and returns the list
 * to m_remembered, which an insert moves to the new row.
 */
#include "addresses/addtel.h"

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/names.h"
#include "store/recordid.h"
#include "ui/appcontext.h"
#include "ui/datebox.h"
#include "ui/dialogkit.h"
#include "ui/textlimit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

// Only builds the layout; values, translated lists and fonts are set in prepare(), because the
// same dialog object is opened many times.
AddTel::AddTel(QWidget *parent) : RecordEditor(parent)
{
    setObjectName("AddTel");
    setFixedSize(360, 380);

    m_group = new QComboBox(this);
    m_group->setObjectName("groupList");
    m_sex = new QComboBox(this);
    m_sex->setObjectName("sexList");
    m_date = new DateBox(this);
    m_date->setObjectName("dateBox");
    m_date->setToolTip(tr("Дата создаваемой записи"));
    m_name = new QLineEdit(this);
    m_name->setObjectName("nameBox");
    m_name->setMaxLength(kTextLimit);
    m_rem = new QPlainTextEdit(this);
    m_rem->setObjectName("remBox");
    m_rem->setTabChangesFocus(true);
    m_rem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QComboBox *c : {m_group, m_sex})
        DialogKit::popupOnSpace(c);

    auto label = [this](const QString &text, QWidget *buddy) { return DialogKit::label(text, buddy, this); };
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(label(tr("Группа"), m_group));
    lay->addWidget(m_group);
    lay->addWidget(label(tr("Пол"), m_sex));
    lay->addWidget(m_sex);
    lay->addWidget(label(tr("Дата"), m_date));
    lay->addWidget(m_date);
    lay->addWidget(new QLabel(tr("День рождения или дата занесения в базу "), this));
    lay->addWidget(label(tr("Ф.И.О. или Наименование"), m_name));
    lay->addWidget(m_name);
    auto *remRow = new QHBoxLayout;
    remRow->addWidget(label(tr("Описание, комментарий"), m_rem));
    // QPlainTextEdit has no maximum length of its own as QLineEdit does, so the limit on the
    // description is attached separately.
    remRow->addWidget(TextLimit::attach(m_rem, kTextLimit, this), 1);
    lay->addLayout(remRow);
    lay->addWidget(m_rem, 1);
    lay->addLayout(buttonRow());
}

void AddTel::showEvent(QShowEvent *e)
{
    DialogKit::centre(this);
    QDialog::showEvent(e);
}

// The key names the group to preselect; a new entry passes none.
void AddTel::fillGroups(const QString &key)
{
    DialogKit::fillNames(m_group, "ABookType", key);
}

void AddTel::prepare()
{
    Dataset &book = App::db()["ABook"];
    // Cleared and refilled at each opening, otherwise the items would pile up.
    m_sex->clear();
    m_sex->addItems(Names::shown(Names::sexes()));
    const QFont f = App::userFont();
    for (QWidget *w : std::initializer_list<QWidget *>{m_group, m_sex, m_date, m_name, m_rem})
        w->setFont(f);
    if (m_mode == Edit) {
        m_target = book.currentKey();
        // Remembered apart from the combo box, so apply() can keep the group even when the list no
        // longer offers it.
        m_targetGroup = book.field("IDVlad").toString();
        fillGroups(m_targetGroup);
        m_name->setText(book.field("Name").toString());
        m_rem->setPlainText(Names::shownValue(book.field("Rem").toString()));
        const int sex = book.field("IDSex").toInt();
        // Stored values run from 1 to 3, list positions from 0 to 2: a stored 2 selects index 1.
        // Anything outside the range, such as 0 from a NULL field, falls back to the first item.
        m_sex->setCurrentIndex(sex >= 1 && sex <= 3 ? sex - 1 : 0);
        m_date->setDate(Dates::fromStored(book.field("Birthday").toString()));
    } else {
        // A negative target makes the first apply() insert a row.
        m_target = -1;
        m_targetGroup.clear();
        fillGroups(QString());
        m_name->clear();
        m_rem->setPlainText(Names::shownValue(Names::absent())); // stored untranslated
        m_sex->setCurrentIndex(1);
        m_date->setDate(Clock::today());
    }
    m_group->setFocus();
}

// Writes the fields and leaves the dialog usable for another apply(). The choice between insert
// and update follows m_target and not the mode, since an added row becomes an ordinary target
// after its first save.
bool AddTel::apply()
{
    if (m_mode == Edit && m_target < 0)
        return false;
    DataBase &db = App::db();
    const QString name = m_name->text();
    // The placeholder is shown translated but stored in one fixed form, so an untouched text is
    // turned back before saving; a text the user has typed passes unchanged.
    QString rem = m_rem->toPlainText();
    if (rem == Names::shownValue(Names::absent()))
        rem = Names::absent();
    const QString birthday = Dates::toStored(m_date->date());
    // With nothing selected the index is -1 and becomes 0, giving IDSex 1. Index 2 gives 3, the
    // reverse of the mapping in prepare(). The number and the matching name are stored together
    // and must agree.
    const int sexIndex = qMax(0, m_sex->currentIndex());
    const int idSex = sexIndex + 1;
    const QString sex = Names::sexes().value(sexIndex);
    // The item's data holds the group key; its text is only the name shown.
    QString group = m_group->currentIndex() >= 0 ? m_group->currentData().toString() : QString();
    QString note;
    if (m_target < 0) {
        if (rem.isEmpty())
            rem = "Отсутствует"; // stored value, not translated
        if (group.isEmpty())
            group = "001";
        // IDKey is generated only here. The update below leaves it alone, because the contacts
        // refer to their entry by it.
        QSqlQuery q = db.exec("Insert Into ABook (Name, Rem, IDKey, Birthday, IDSex, Sex, FotoSize, IDVlad)\n"
                              "Values (?, ?, ?, ?, ?, ?, 0, ?)",
                              {name, rem, RecordId::make(), birthday, idSex, sex, group});
        // A second apply in the same opening changes this row instead of adding another.
        m_target = q.lastInsertId().toLongLong();
        // Makes tidyUp() return to the new entry instead of the one that was current before.
        m_remembered = m_target;
        note = tr("Запись успешно добавлена.");
    } else {
        // A group that is no longer listed stays as it was.
        if (group.isEmpty())
            group = m_targetGroup.isEmpty() ? QStringLiteral("001") : m_targetGroup;
        db.exec("Update ABook Set Name = ?, Rem = ?, Birthday = ?, IDSex = ?, Sex = ?, IDVlad = ?\n"
                "Where(IDRec = ?)",
                {name, rem, birthday, idSex, sex, group, m_target});
        // In Add mode a repeated save still reports an addition, though it updates the row
        // inserted earlier.
        note = m_mode == Edit ? tr("Запись успешно изменена.") : tr("Запись успешно добавлена.");
    }
    // Keeps the fallback in step with what was just written, for a further apply() in the same
    // opening.
    m_targetGroup = group;
    Dataset &book = db["ABook"];
    book.reopenAt(m_target);
    DialogKit::applied(this, note);
    return true;
}

void AddTel::closePopups()
{
    m_group->hidePopup();
    m_sex->hidePopup();
    m_date->closeCalendar();
}

// Works on the whole table, not only on the entry just edited, and does nothing without a
// connection.
void AddTel::tidyUp()
{
    DataBase &db = App::db();
    if (!db.isConnected())
        return;
    {
        // An entry left without a name goes, and its contacts with it.
        Transaction t(db);
        // Contacts go first: the subquery finds their owners in ABook, and once the next statement
        // has removed those rows it would find none.
        db.exec("Delete From Cont Where IDVlad In (Select IDKey From ABook Where(Name = ? Or Name Is Null))",
                {QStringLiteral("")});
        db.exec("Delete From ABook Where(Name = ? Or Name Is Null)", {QStringLiteral("")});
        t.commit();
    }
    if (db["ABookB"].isOpen())
        db["ABookB"].reopen();
    // Runs even if nothing was deleted, so the list also returns to the remembered entry after a
    // plain cancel.
    db["ABook"].reopenAt(m_remembered);
}
