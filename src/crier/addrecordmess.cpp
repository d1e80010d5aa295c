/*
 * Builds the reminder editor and turns its inputs into a row of Rirur. An opening method goes
 * through runIfSource(), which sets the mode, has prepare() reload the inputs from the defaults or
 * a source row, and then blocks in exec(). While the dialog is open, updateEnabled() keeps the
 * inputs in step with the chosen kind and sound, and eventFilter() reworks typing in the date and
 * time boxes. apply() reads the inputs back, inserts or updates by mode, and reopens `Mess` at the
 * written row. The dialog is reused, so state left from one opening, such as the edited key and
 * the typing marks, has to be reset in prepare().
 */
#include "crier/addrecordmess.h"

#include "crier/rules.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/names.h"
#include "ui/appcontext.h"
#include "ui/dialogkit.h"
#include "ui/settings.h"
#include "ui/textlimit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {
// Stored in Sound when the standard sound is chosen. prepare() compares against the same text, so
// changing it would make existing rows reopen as personal sounds.
const char *kStandard = "Default";

QComboBox *list(QWidget *parent, const char *name, const QString &accessible)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setAccessibleName(accessible);
    return c;
}

// Item 0 holds day 1, so readers add one to the index and writers subtract one. The list runs to
// 31 whatever the month.
void fillNumbers(QComboBox *c)
{
    for (int i = 1; i <= 31; ++i)
        c->addItem(QString::number(i));
}
}

// The weekday and month lists stay empty here; prepare() fills them, so it has to run before the
// dialog is shown or applied.
AddRecordMess::AddRecordMess(QWidget *parent) : QDialog(parent)
{
    setObjectName("AddRecordMess");
    setModal(true);
    setWindowTitle(tr("Добавление записи"));

    auto *top = new QVBoxLayout(this);
    auto *when = new QGridLayout;
    m_date = new QDateEdit(this);
    m_date->setObjectName("dateEdit");
    m_date->setDisplayFormat(Dates::shortFormat());
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(this);
    m_time->setObjectName("timeEdit");
    m_time->setDisplayFormat("HH:mm:ss");
    auto *dateLabel = new QLabel(tr("Дата"), this);
    dateLabel->setBuddy(m_date);
    auto *timeLabel = new QLabel(tr("Время"), this);
    timeLabel->setBuddy(m_time);
    when->addWidget(dateLabel, 0, 0);
    when->addWidget(m_date, 0, 1);
    when->addWidget(timeLabel, 0, 2);
    when->addWidget(m_time, 0, 3);
    when->setColumnStretch(4, 1);
    top->addLayout(when);

    auto *kindBox = new QGroupBox(tr("Тип сообщения"), this);
    kindBox->setObjectName("kindGroup");
    auto *kg = new QGridLayout(kindBox);
    m_kinds = new QButtonGroup(this);
    // The literals are only marked for translation here, in the class's context; tr() looks them
    // up in the loop below.
    const char *captions[5]
        = {QT_TRANSLATE_NOOP("AddRecordMess", "Одноразовое"), QT_TRANSLATE_NOOP("AddRecordMess", "Ежедневное"),
           QT_TRANSLATE_NOOP("AddRecordMess", "Еженедельное"), QT_TRANSLATE_NOOP("AddRecordMess", "Ежемесячное"),
           QT_TRANSLATE_NOOP("AddRecordMess", "Ежегодное")};
    // Button ids run from 1 to 5 and are compared directly with the CrierRules kinds, so the order
    // of the captions must follow those values.
    for (int i = 0; i < 5; ++i) {
        m_kindButtons[i] = new QRadioButton(tr(captions[i]), kindBox);
        m_kindButtons[i]->setObjectName(QStringLiteral("kind%1").arg(i + 1));
        m_kinds->addButton(m_kindButtons[i], i + 1);
        kg->addWidget(m_kindButtons[i], i, 0);
    }
    m_weekday = list(kindBox, "weekdayList", tr("День недели"));
    m_monthDay = list(kindBox, "monthDayList", tr("Число месяца"));
    m_yearDay = list(kindBox, "yearDayList", tr("Число"));
    m_month = list(kindBox, "monthList", tr("Месяц"));
    fillNumbers(m_monthDay);
    fillNumbers(m_yearDay);
    // Rows 2 to 4 put these lists beside the weekly, monthly and yearly buttons, which the loop
    // placed at the same row numbers.
    kg->addWidget(m_weekday, 2, 1);
    kg->addWidget(m_monthDay, 3, 1);
    kg->addWidget(m_yearDay, 4, 1);
    kg->addWidget(m_month, 4, 2);
    kg->setColumnStretch(3, 1);
    top->addWidget(kindBox);

    m_soundGroup = new QGroupBox(tr("Звук при оповещении"), this);
    m_soundGroup->setObjectName("soundGroup");
    auto *sg = new QGridLayout(m_soundGroup);
    m_soundStandard = new QRadioButton(tr("Стандартный"), m_soundGroup);
    m_soundStandard->setObjectName("soundStandard");
    m_soundPersonal = new QRadioButton(tr("Определённый персонально"), m_soundGroup);
    m_soundPersonal->setObjectName("soundPersonal");
    m_soundFile = new QLineEdit(m_soundGroup);
    m_soundFile->setObjectName("soundFile");
    m_soundFile->setMaxLength(255);
    m_soundFile->setAccessibleName(tr("Звуковой файл"));
    m_browse = new QPushButton("…", m_soundGroup);
    m_browse->setObjectName("soundBrowse");
    m_browse->setToolTip(tr("Выбрать звуковой файл"));
    m_browse->setAccessibleName(tr("Выбрать звуковой файл"));
    m_play = new QPushButton(tr("Воспроизвести звук"), m_soundGroup);
    m_play->setObjectName("playButton");
    sg->addWidget(m_soundStandard, 0, 0);
    sg->addWidget(m_soundPersonal, 0, 1);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_soundFile, 1);
    fileRow->addWidget(m_browse);
    sg->addLayout(fileRow, 1, 0, 1, 2);
    sg->addWidget(m_play, 2, 0, 1, 2, Qt::AlignLeft);
    top->addWidget(m_soundGroup);

    auto *textLabel = new QLabel(tr("Текст сообщения"), this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("messageText");
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of inserting a tab into the message.
    m_text->setTabChangesFocus(true);
    textLabel->setBuddy(m_text);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(textLabel);
    textRow->addWidget(TextLimit::attach(m_text, kTextLimit, this), 1);
    top->addLayout(textRow);
    top->addWidget(m_text, 1);

    std::tie(m_apply, m_cancel) = DialogKit::applyCancel(this);
    // Qt makes push buttons in a dialog auto-default, which would let Enter in an input press one
    // of them.
    for (QPushButton *b : {m_apply, m_cancel, m_play, m_browse})
        b->setAutoDefault(false);
    top->addLayout(DialogKit::buttonRow({m_apply, m_cancel}));
    resize(460, 470);

    // A change of kind reports twice, once for the button going off and once for the one going on;
    // acting on the second is enough. The connections come after all the widgets exist because
    // updateEnabled() touches many of them.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            updateEnabled();
    });
    // Fires on switching both to and from the personal sound, so the file inputs are disabled
    // again as well.
    connect(m_soundPersonal, &QRadioButton::toggled, this, &AddRecordMess::updateEnabled);
    connect(m_browse, &QPushButton::clicked, this, &AddRecordMess::chooseSoundFile);
    connect(m_play, &QPushButton::clicked, this, &AddRecordMess::playSound);
    connect(m_apply, &QPushButton::clicked, this, &AddRecordMess::apply);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget *w : std::initializer_list<QWidget *>{m_date, m_time, m_soundFile, m_kindButtons[2], m_kindButtons[3],
                                                       m_kindButtons[4], m_soundPersonal, m_yearDay})
        w->installEventFilter(this);
    // Key presses are handled on the box itself, but a mouse press lands on the line edit inside
    // it, so that needs the filter too.
    for (QDateTimeEdit *box : {static_cast<QDateTimeEdit *>(m_date), static_cast<QDateTimeEdit *>(m_time)})
        if (QLineEdit *line = box->findChild<QLineEdit *>())
            line->installEventFilter(this);
    m_kindButtons[0]->setChecked(true);
    m_soundStandard->setChecked(true);
    updateEnabled();
}

// QPointer turns null when the main window deletes the dialog, so a later call builds a new one
// instead of returning a dangling pointer.
AddRecordMess *AddRecordMess::instance()
{
    static QPointer<AddRecordMess> editor;
    if (!editor)
        editor = new AddRecordMess(App::mainWindow());
    return editor;
}

// With a calendar popup the date edit is drawn as a combo box, so the style is asked for the
// arrow's rectangle in those terms. The press is delivered synchronously, which lets the event
// live on the stack.
void AddRecordMess::dropDownCalendar(QDateEdit *edit)
{
    // The date edit opens its calendar from a press on its arrow only.
    QStyleOptionComboBox opt;
    opt.initFrom(edit);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    const QRect arrow = edit->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, edit);
    const QPointF p = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, p, edit->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
}

// checkedId() is -1 when no button is checked; that counts as kind 1.
int AddRecordMess::kind() const
{
    return qMax(1, m_kinds->checkedId());
}

// Out-of-range kinds are clamped: 0 checks the first button and 9 the fifth. The explicit refresh
// covers a button that was already checked, which sends no signal.
void AddRecordMess::setKind(int k)
{
    m_kindButtons[qBound(1, k, 5) - 1]->setChecked(true);
    updateEnabled();
}

// Needs a valid date and filled lists. For 15 March both day lists go to index 14 and the month
// list to index 2.
void AddRecordMess::setListsFrom(const QDate &d)
{
    m_weekday->setCurrentIndex(CrierRules::weekdayNumber(d) - 1);
    m_monthDay->setCurrentIndex(d.day() - 1);
    m_yearDay->setCurrentIndex(d.day() - 1);
    m_month->setCurrentIndex(d.month() - 1);
}

// Disabled inputs keep their values, and apply() still reads them. The time stays enabled because
// it applies to all five kinds.
void AddRecordMess::updateEnabled()
{
    const int k = kind();
    m_date->setEnabled(k == CrierRules::OneTime);
    m_weekday->setEnabled(k == CrierRules::Weekly);
    m_monthDay->setEnabled(k == CrierRules::Monthly);
    m_yearDay->setEnabled(k == CrierRules::Yearly);
    m_month->setEnabled(k == CrierRules::Yearly);
    // When prepare() has disabled the whole sound group, Qt keeps its children disabled even if
    // they are enabled here.
    m_soundFile->setEnabled(m_soundPersonal->isChecked());
    m_browse->setEnabled(m_soundPersonal->isChecked());
}

// Sets the defaults first, lets the mode replace what its source row provides, then writes the
// result to the widgets. It reads m_mode, so the mode must be set beforehand.
void AddRecordMess::prepare()
{
    const AppSettings &s = Settings::current();
    // Clearing also drops the selection, so the lists must be refilled before any index is set
    // further down.
    m_weekday->clear();
    m_weekday->addItems(Names::shown(Names::weekdays()));
    m_month->clear();
    m_month->addItems(Names::shown(Names::monthsGenitive()));
    m_soundGroup->setEnabled(s.onsound);

    const QDate today = Clock::today();
    const QTime now = Clock::now().time();
    QDate date = today;
    QTime time = now;
    int k = CrierRules::OneTime;
    QString text, sound = kStandard;
    m_focus = m_date;
    // Only Edit replaces this with a real key.
    m_editId = -1;
    // Typing state from the previous opening would otherwise make typeOver() leave the first
    // digits to the box.
    m_typedIn = nullptr;

    switch (m_mode) {
    case Mode::Add: break;
    case Mode::FromNotebook: {
        const Dataset &recs = App::db()["Recs"];
        const QDate d = Dates::fromStored(recs.field("Data").toString());
        const QTime t = Dates::timeFromStored(recs.field("Times").toString());
        // An unreadable stored date or time falls back to the current one, so the boxes always get
        // valid values.
        date = d.isValid() ? d : today;
        time = t.isValid() ? t : now;
        text = recs.field("RecText").toString();
        break;
    }
    case Mode::FromAddress: {
        const Dataset &book = App::db()["ABook"];
        const QDate b = Dates::fromStored(book.field("Birthday").toString());
        date = b.isValid() ? b : today;
        // Only the day and month of the birthday matter for a yearly message; setListsFrom(date)
        // below carries them into the lists, so a birth date of 12 April selects day 12 and month
        // 4.
        k = CrierRules::Yearly;
        // Parts left empty are skipped, so no two separators stand side by side.
        QStringList parts;
        for (const char *f : {"Name", "Rem", "Group"}) {
            const QString v = book.field(f).toString();
            if (!v.isEmpty())
                parts << v;
        }
        text = tr("День рождения или юбилей у ") + parts.join(", ");
        break;
    }
    case Mode::Edit: {
        const Dataset &mess = App::db()["Mess"];
        // The key is taken once at opening, and apply() updates this row even if the dataset's
        // current row has moved since.
        m_editId = mess.currentKey();
        k = mess.field("TypeMess").toInt();
        // Done before setKind(), whose clamping would turn a stored 9 into a yearly message
        // instead of a one-time one.
        if (k < CrierRules::OneTime || k > CrierRules::Yearly)
            k = CrierRules::OneTime;
        const QTime t = Dates::timeFromStored(mess.field("Times").toString());
        time = t.isValid() ? t : now;
        text = mess.field("Message").toString();
        sound = mess.field("Sound").toString();
        m_focus = m_text;
        setKind(k);
        setListsFrom(today); // the lists the kind does not use stay on today
        switch (k) {
        case CrierRules::OneTime: {
            // A text that is no date of ours (older format) leaves today in the input.
            const QDate d = QDate::fromString(mess.field("Data").toString().trimmed(), "dd.MM.yyyy");
            if (d.isValid())
                date = d;
            break;
        }
        // Stored numbers are clamped before becoming an index: a Day of 0 selects the first
        // weekday, 9 the seventh.
        case CrierRules::Weekly: m_weekday->setCurrentIndex(qBound(1, mess.field("Day").toInt(), 7) - 1); break;
        case CrierRules::Monthly: m_monthDay->setCurrentIndex(qBound(1, mess.field("Num").toInt(), 31) - 1); break;
        case CrierRules::Yearly:
            m_yearDay->setCurrentIndex(qBound(1, mess.field("Num").toInt(), 31) - 1);
            m_month->setCurrentIndex(qBound(1, mess.field("Mon").toInt(), 12) - 1);
            break;
        default: break;
        }
        break;
    }
    }
    // Edit has already set the lists from its row; repeating it from the date would replace a
    // weekly message's weekday with today's.
    if (m_mode != Mode::Edit)
        setListsFrom(date);
    setWindowTitle(m_mode == Mode::Edit ? tr("Редактирование записи") : tr("Добавление записи"));
    m_date->setDate(date);
    // Drops the milliseconds that the current time carries, so 14:05:09.731 becomes 14:05:09.
    m_time->setTime(QTime(time.hour(), time.minute(), time.second()));
    m_text->setPlainText(text);
    m_text->moveCursor(QTextCursor::End); // editing goes on after the text
    setKind(k);
    // With the standard sound the field shows the file from the settings, which gives the play
    // button something to play and a starting value if the user switches to personal. apply() does
    // not store that path while standard is chosen.
    if (sound.isEmpty() || sound == kStandard) {
        m_soundStandard->setChecked(true);
        m_soundFile->setText(s.fsound);
    } else {
        m_soundPersonal->setChecked(true);
        m_soundFile->setText(sound);
    }
    updateEnabled();
}

// Returns true once the row is written, whether or not the dialog closes. On empty text or a
// database error it reports the problem and leaves the dialog open with its inputs intact. When
// autoClose is off, the mode stays as it was, so applying again in an adding mode inserts another
// row.
bool AddRecordMess::apply()
{
    const AppSettings &s = Settings::current();
    const QString text = m_text->toPlainText();
    if (text.isEmpty()) {
        Msg::error(tr("Все поля формы должны быть заполнены!"));
        return false;
    }
    const int k = kind();
    // Two lists can supply the day of the month: the yearly kind uses its own, the other kinds
    // pass the monthly one. Index 14 means day 15.
    const int monthDay = (k == CrierRules::Yearly ? m_yearDay : m_monthDay)->currentIndex() + 1;
    const CrierRules::Fields f = CrierRules::encode(k, m_date->date(), m_time->time(), m_weekday->currentIndex() + 1,
                                                    monthDay, m_month->currentIndex() + 1);
    const QString sound = m_soundStandard->isChecked() ? QString(kStandard) : m_soundFile->text();
    const bool adding = m_mode != Mode::Edit;
    DataBase &db = App::db();
    try {
        qint64 id = m_editId;
        if (adding) {
            // Values are bound in the order of the columns, so both must change together. Year is
            // the one literal, and the update below leaves it untouched. The new key has to be
            // read from this same query object.
            QSqlQuery q
                = db.exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1)",
                          {f.typeMess, f.data, f.times, text, sound, f.num, f.mon, f.hour, f.min, f.day});
            id = q.lastInsertId().toLongLong();
        } else {
            db.exec("UPDATE Rirur SET TypeMess = ?, Data = ?, Times = ?, Message = ?, Sound = ?, Num = ?, Mon = ?, "
                    "Hour = ?, Min = ?, Day = ? WHERE IDRecord = ?",
                    {f.typeMess, f.data, f.times, text, sound, f.num, f.mon, f.hour, f.min, f.day, id});
        }
        m_lastId = id;
        db["Mess"].reopenAt(id);
    } catch (const DbError &e) {
        Msg::error(e.text());
        return false;
    }
    if (s.info)
        Msg::info(adding ? tr("Запись успешно добавлена.") : tr("Запись успешно изменена."));
    // Ends the exec() that runIfSource() is waiting in.
    if (s.autoClose)
        accept();
    return true;
}

// A cancelled dialog returns an empty path and leaves the field as it was. The cut at 255 matches
// the field's maximum length.
void AddRecordMess::chooseSoundFile()
{
    const QString f = FileDialog::openFile(this, tr("Звук при оповещении"), Paths::defaultSoundFile(),
                                           tr("Поддерживаемые файлы (*.wav)"));
    if (!f.isEmpty())
        m_soundFile->setText(f.left(255));
}

// Plays the path in the field whichever sound button is checked.
void AddRecordMess::playSound()
{
    Platform::instance().playSound(m_soundFile->text());
}

// A null dataset means the mode needs no source row; a negative current() counts as an empty
// source. The notice appears only when the info setting is on, otherwise the refusal is silent.
// True means the dialog was opened, even if the user then cancelled it.
bool AddRecordMess::runIfSource(Mode m, const char *dataset, bool refuseAsError)
{
    if (dataset && App::db()[dataset].current() < 0) {
        if (Settings::current().info) {
            if (refuseAsError)
                Msg::error(tr("Сформированный набор данных пуст!"));
            else
                Msg::info(tr("Сформированный набор данных пуст!"));
        }
        return false;
    }
    // prepare() reads the mode, and showEvent() uses the focus target prepare() chose, so these
    // three steps must keep their order.
    m_mode = m;
    prepare();
    exec();
    return true;
}

bool AddRecordMess::openAdd()
{
    return runIfSource(Mode::Add, nullptr, false);
}
bool AddRecordMess::openEdit()
{
    return runIfSource(Mode::Edit, "Mess", false);
}
// An empty source is reported as an error here and for the address book, but as plain information
// for openEdit().
bool AddRecordMess::openFromNotebookRecord()
{
    return runIfSource(Mode::FromNotebook, "Recs", true);
}
bool AddRecordMess::openFromAddress()
{
    return runIfSource(Mode::FromAddress, "ABook", true);
}

// Runs on every showing, so a reused dialog starts at the input prepare() chose and not where the
// last session ended. Before the first prepare() there is no target and Qt decides.
void AddRecordMess::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_focus)
        m_focus->setFocus();
}

// Returns true when the key has been dealt with, including when it is simply dropped. Take
// 14:05:09 with the cursor at the start: typing 2 gives 24, which is no hour, so the rest of the
// field is zeroed to 20:05:09; typing 3 next gives 23:05:09. Typing 7 instead fails as 74 and as
// 70, so nothing changes.
bool AddRecordMess::typeOver(QDateTimeEdit *box, QChar c)
{
    // With the cursor put between two characters (a click), digits overwrite what follows
    // as in the notebook's masked boxes; a selected field is typed over as the box does.
    // Digits the box is taking into a field it selected go on there.
    QLineEdit *line = box->findChild<QLineEdit *>();
    if (!line || line->hasSelectedText() || m_typedIn == box)
        return false;
    QString text = line->text();
    int at = line->cursorPosition();
    if (!c.isDigit()) {
        if (at < text.size() && text[at] == c) // a separator typed over itself
            line->setCursorPosition(at + 1);
        return true; // only digits go into the fields
    }
    // A digit typed in front of a separator goes into the next field: in 14:05:09 with the cursor
    // after 14, it replaces the 0 of 05. Past the last digit it is dropped.
    while (at < text.size() && !text[at].isDigit())
        ++at;
    if (at >= text.size())
        return true;
    text[at] = c;
    const bool isTime = box == m_time;
    // The whole text is tested, not just the field, so a day that does not exist in the shown
    // month is refused too.
    auto valid = [&](const QString &t) {
        return isTime ? QTime::fromString(t, box->displayFormat()).isValid()
                      : QDate::fromString(t, box->displayFormat()).isValid();
    };
    // "3" typed over the day of "12.04" would be day 32: the field's later digits start
    // again from 0, so that the next digit completes it ("31").
    if (!valid(text))
        for (int i = at + 1; i < text.size() && text[i].isDigit(); ++i)
            text[i] = '0';
    if (!valid(text))
        return true;
    if (isTime)
        box->setTime(QTime::fromString(text, box->displayFormat()));
    else
        box->setDate(QDate::fromString(text, box->displayFormat()));
    // Setting the value rewrites the line, so the cursor is placed afterwards. A selection left
    // behind would make the next digit skip this method and go to the box.
    line->deselect();
    line->setCursorPosition(at + 1);
    return true;
}

// Returning true swallows the key. The order matters: overwriting at the cursor is tried first,
// then the handling of selected fields, and only then the shortcuts for Space and Enter. Space is
// kept out of the first two because it opens the calendar.
bool AddRecordMess::eventFilter(QObject *o, QEvent *e)
{
    // A click puts the cursor anew: what is typed next overwrites from there.
    if (e->type() == QEvent::MouseButtonPress
        && (o == m_date->findChild<QLineEdit *>() || o == m_time->findChild<QLineEdit *>()))
        m_typedIn = nullptr;
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    if ((o == m_date || o == m_time) && !k->text().isEmpty() && k->text()[0].isPrint() && k->text()[0] != ' '
        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        && typeOver(static_cast<QDateTimeEdit *>(o), k->text()[0]))
        return true;
    if ((o == m_date || o == m_time) && !k->text().isEmpty() && k->text()[0].isPrint() && k->text()[0] != ' ') {
        // Typing over a selection wider than one field starts again at the first field,
        // as in a plain text box; the box on its own would keep the old hour or day.
        auto *box = static_cast<QDateTimeEdit *>(o);
        QLineEdit *line = box->findChild<QLineEdit *>();
        // With all of 14:05:09 selected, the selection differs from the current field's text, so
        // the first field is selected and a typed 2 begins the hour.
        if (line && line->hasSelectedText() && line->selectedText() != box->sectionText(box->currentSection()))
            box->setSelectedSection(box->sectionAt(0));
        // A field the digits filled moves on by itself: the separator typed after it
        // must not skip the next field as well.
        const bool digit = k->text()[0].isDigit();
        // Typing 1 and 4 into a selected hour moves the box on to the minutes, while the
        // remembered field is still the hour; the colon typed next is therefore dropped once.
        if (!digit && m_typedIn == box && box->currentSectionIndex() != m_typedSection) {
            m_typedIn = nullptr;
            return true;
        }
        // The filter runs before the box handles the key, so this records the field as it was
        // before the digit. A non-digit ends the run of typing.
        m_typedIn = digit ? box : nullptr;
        m_typedSection = box->currentSectionIndex();
    }
    // Combinations with Ctrl or Alt must not trigger the Space and Enter shortcuts below.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QDialog::eventFilter(o, e);
    if (k->key() == Qt::Key_Space) {
        if (o == m_date) {
            dropDownCalendar(m_date);
            return true;
        }
        if (o == m_soundFile) {
            chooseSoundFile();
            return true;
        }
        const std::pair<QRadioButton *, QWidget *> moves[] = {{m_kindButtons[2], m_weekday},
                                                              {m_kindButtons[3], m_monthDay},
                                                              {m_kindButtons[4], m_yearDay},
                                                              {m_soundPersonal, m_soundFile}};
        for (const auto &[button, target] : moves)
            if (o == button) {
                // Checking the button enables its input through updateEnabled(), and a disabled
                // widget cannot take focus, so this has to come first.
                button->setChecked(true);
                target->setFocus();
                return true;
            }
    }
    // Enter moves from the day to the month of a yearly message instead of reaching the dialog.
    if (o == m_yearDay && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        m_month->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
