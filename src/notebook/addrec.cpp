/*
 * Builds the form for one notebook record and writes it to the Recs table as an insert or an
 * update. prepare() fills the fields from the current record of the Recs dataset or sets them up
 * for a new one, apply() checks and stores them, and tidyUp() cleans the table and brings the grid
 * back to a row. prepare() and apply() share m_target: a negative value means that no row exists
 * yet, and after an insert it holds the new row's key. m_remembered is the key of the row that
 * tidyUp() returns to, so an insert has to update it as well.
 */
#include "notebook/addrec.h"

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/recordid.h"
#include "ui/appcontext.h"
#include "ui/datebox.h"
#include "ui/dialogkit.h"
#include "ui/textlimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

AddRec::AddRec(QWidget *parent) : RecordEditor(parent)
{
    setObjectName("AddRec");
    setFixedSize(325, 279);

    m_group = new QComboBox(this);
    m_group->setObjectName("groupList");
    m_date = new DateBox(this);
    m_date->setObjectName("dateBox");
    m_time = new QLineEdit(this);
    m_time->setObjectName("timeBox");
    // Each 9 demands a digit, and the character after the semicolon makes a space the sign for an
    // unfilled place. The mask does not limit the values, so 99:99:99 can be typed and is refused
    // in apply().
    m_time->setInputMask("99:99:99; ");
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("textBox");
    m_text->setTabChangesFocus(true);
    m_exec = new QCheckBox(tr("Контролировать выполнение"), this);
    m_exec->setObjectName("execBox");
    m_top = new QCheckBox(tr("Пометить как важную"), this);
    m_top->setObjectName("topBox");

    auto label = [this](const QString &text, QWidget *buddy) { return DialogKit::label(text, buddy, this); };
    auto *lay = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    top->addWidget(label(tr("Группа"), m_group), 0, 0);
    top->addWidget(m_group, 1, 0, 1, 3);
    top->addWidget(label(tr("Дата"), m_date), 2, 0);
    top->addWidget(m_date, 3, 0);
    top->addWidget(label(tr("Время"), m_time), 2, 1);
    top->addWidget(m_time, 3, 1);
    top->setColumnStretch(2, 1);
    lay->addLayout(top);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(label(tr("Содержание записи"), m_text));
    textRow->addWidget(TextLimit::attach(m_text, kTextLimit, this), 1);
    lay->addLayout(textRow);
    lay->addWidget(m_text, 1);
    lay->addWidget(m_exec);
    lay->addWidget(m_top);
    lay->addLayout(buttonRow());
}

void AddRec::presetDate(const QDate &d)
{
    m_date->setDate(d);
}

void AddRec::fillGroups(const QString &key)
{
    DialogKit::fillNames(m_group, "RecType", key);
}

void AddRec::prepare()
{
    Dataset &recs = App::db()["Recs"];
    if (m_mode == Edit) {
        // The key is kept here because apply() must update this record even if the dataset's
        // current row has changed by then.
        m_target = recs.currentKey();
        m_targetGroup = recs.field("IDVlad").toString();
        fillGroups(m_targetGroup);
        m_text->setPlainText(recs.field("RecText").toString());
        m_date->setDate(Dates::fromStored(recs.field("Data").toString()));
        m_time->setText(recs.field("Times").toString().left(8));
        m_exec->setChecked(recs.field("Exec").toInt() > 0);
        m_top->setChecked(recs.field("TopRec").toInt() > 0);
    } else {
        // No row yet: the first successful apply() inserts one.
        m_target = -1;
        m_targetGroup.clear();
        fillGroups(QString());
        m_text->clear();
        m_time->setText(Dates::timeText(Clock::now().time()));
        // In mode AddForDate the box keeps the day that presetDate() put there.
        if (m_mode == Add)
            m_date->setDate(Clock::today());
        m_exec->setChecked(false);
        m_top->setChecked(false);
    }
    m_group->setFocus();
}

bool AddRec::apply()
{
    const QString text = m_text->toPlainText();
    if (m_date->isBlank() || text.isEmpty()) {
        Msg::error(tr("Все поля формы должны быть заполнены!"));
        return false;
    }
    const QDate date = m_date->date();
    if (!date.isValid()) {
        Msg::error(tr("«%1» — недопустимая дата!").arg(m_date->text()));
        return false;
    }
    // text() leaves out the unfilled places of the mask, so a half-typed time does not match
    // HH:mm:ss and comes out invalid. The message uses displayText(), which shows the box as the
    // user sees it.
    const QTime time = QTime::fromString(m_time->text(), "HH:mm:ss");
    if (!time.isValid()) {
        Msg::error(tr("«%1» — недопустимое время!").arg(m_time->displayText()));
        return false;
    }
    // An edit without a target has to stop here, because a negative m_target would lead to the
    // insert below.
    if (m_mode == Edit && m_target < 0)
        return false;

    const int exec = m_exec->isChecked() ? 1 : 0;
    const int top = m_top->isChecked() ? 1 : 0;
    QString group = m_group->currentIndex() >= 0 ? m_group->currentData().toString() : QString();
    DataBase &db = App::db();
    QString note;
    if (m_target < 0) {
        if (group.isEmpty())
            group = "001";
        QSqlQuery q
            = db.exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey)\n"
                      "Values (?, ?, ?, ?, ?, ?, ?)",
                      {Dates::toStored(date), Dates::timeToStored(time), text, exec, group, top, RecordId::make()});
        // A second apply in the same opening changes this row instead of adding another.
        m_target = q.lastInsertId().toLongLong();
        // tidyUp() then returns to the new record instead of the row that was current before.
        m_remembered = m_target;
        note = tr("Запись успешно добавлена.");
    } else {
        // A group that is no longer listed stays as it was.
        if (group.isEmpty())
            group = m_targetGroup;
        db.exec("Update Recs Set Data = ?, Times = ?, RecText = ?, `Exec` = ?, TopRec = ?, IDVlad = ?\n"
                "Where(IDRec = ?)",
                {Dates::toStored(date), Dates::timeToStored(time), text, exec, top, group, m_target});
        note = tr("Запись успешно изменена.");
    }
    // A later apply() in the same opening falls back on the group just stored if the list has no
    // choice.
    m_targetGroup = group;
    Dataset &recs = db["Recs"];
    recs.reopen();
    // The new or changed record may lie outside the rows now selected, for example when its date
    // does not fit a date filter. The row is then negative and the current row is left as it is.
    const int row = recs.rowOfKey(m_target);
    if (row >= 0)
        recs.setCurrent(row);

    DialogKit::applied(this, note);
    return true;
}

void AddRec::tidyUp()
{
    DataBase &db = App::db();
    if (!db.isConnected())
        return;
    // The delete and the overdue rule come before the reopenings, so that the datasets read the
    // table in its final state.
    db.exec("Delete From Recs Where(RecText = ? Or RecText Is Null)", {QStringLiteral("")});
    db.runOverdueRule();
    m_group->hidePopup();
    if (db["RecsB"].isOpen())
        db["RecsB"].reopen();
    db["Recs"].reopenAt(m_remembered);
}
