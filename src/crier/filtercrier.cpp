/*
 * Lets the user choose a kind of message or a date and turns the choice into the SQL statement of
 * the shared dataset `Mess`. prepare() resets the choices before each showing, updateEnabled()
 * keeps only the field of the chosen option usable, and apply() builds the statement, reopens the
 * dataset and sends out the matching status text. The Option values tie it together: they serve as
 * button ids, array indexes and grid rows alike.
 */
#include "crier/filtercrier.h"

#include "crier/addrecordmess.h"
#include "crier/rules.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/names.h"
#include "ui/appcontext.h"
#include "ui/dialogkit.h"
#include "ui/settings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

FilterCrier::FilterCrier(QWidget *parent) : QDialog(parent)
{
    setObjectName("FilterCrier");
    setModal(true);
    setWindowTitle(tr("Отбор записей"));
    auto *top = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("Параметры отбора"), this);
    box->setObjectName("optionsGroup");
    auto *g = new QGridLayout(box);
    m_options = new QButtonGroup(this);
    // Captions and object names must stand in the order of the Option enum, because the loop index
    // becomes the button's id and option() casts that id back.
    const char *captions[7]
        = {QT_TRANSLATE_NOOP("FilterCrier", "Все сообщения"), QT_TRANSLATE_NOOP("FilterCrier", "На дату"),
           QT_TRANSLATE_NOOP("FilterCrier", "Одноразовые"),   QT_TRANSLATE_NOOP("FilterCrier", "Ежедневные"),
           QT_TRANSLATE_NOOP("FilterCrier", "Еженедельные"),  QT_TRANSLATE_NOOP("FilterCrier", "Ежемесячные"),
           QT_TRANSLATE_NOOP("FilterCrier", "Ежегодные")};
    const char *names[7] = {"optAll", "optDate", "optOneTime", "optDaily", "optWeekly", "optMonthly", "optYearly"};
    for (int i = 0; i < 7; ++i) {
        m_buttons[i] = new QRadioButton(tr(captions[i]), box);
        m_buttons[i]->setObjectName(names[i]);
        m_options->addButton(m_buttons[i], i);
        g->addWidget(m_buttons[i], i, 0);
    }
    m_date = new QDateEdit(box);
    m_date->setObjectName("dateEdit");
    m_date->setDisplayFormat(Dates::shortFormat());
    m_date->setCalendarPopup(true);
    m_date->setAccessibleName(tr("Дата"));
    m_weekday = new QComboBox(box);
    m_weekday->setObjectName("weekdayList");
    m_weekday->setAccessibleName(tr("День недели"));
    m_day = new QComboBox(box);
    m_day->setObjectName("dayList");
    m_day->setAccessibleName(tr("Число месяца"));
    // The enum value is also the grid row, which puts each field beside its own button.
    g->addWidget(m_date, OnDate, 1);
    g->addWidget(m_weekday, Weekly, 1);
    g->addWidget(m_day, Monthly, 1);
    g->setColumnStretch(2, 1);
    top->addWidget(box);

    std::tie(m_apply, m_cancel) = DialogKit::applyCancel(this);
    for (QPushButton *b : {m_apply, m_cancel})
        b->setAutoDefault(false);
    top->addLayout(DialogKit::buttonRow({m_apply, m_cancel}));

    // A change of choice is signalled twice, for the button going off and for the one going on;
    // reacting to the second is enough.
    connect(m_options, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            updateEnabled();
    });
    connect(m_apply, &QPushButton::clicked, this, &FilterCrier::apply);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget *w : {static_cast<QWidget *>(m_buttons[OnDate]), static_cast<QWidget *>(m_buttons[Weekly]),
                       static_cast<QWidget *>(m_buttons[Monthly]), static_cast<QWidget *>(m_date)})
        w->installEventFilter(this);
    // Fills the lists and checks an option at once, so option() and apply() have something to work
    // on even before the first showing.
    prepare();
}

// Months count from 1 and the list from 0, so March is taken at index 2. value() returns an empty
// text for an index outside the list instead of failing.
QString FilterCrier::dateStatus(const QDate &d)
{
    return tr("Сообщения на ") + QString::number(d.day()) + tr("-е ")
        + Names::shownValue(Names::monthsGenitive().value(d.month() - 1)) + " " + QString::number(d.year())
        + tr(" года, ") + Names::weekdaysAccusative().value(CrierRules::weekdayNumber(d) - 1);
}

void FilterCrier::prepare()
{
    const QFont f = App::userFont();
    setFont(f);
    for (QWidget *w :
         {static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_weekday), static_cast<QWidget *>(m_day)})
        w->setFont(f);
    m_buttons[All]->setChecked(true);
    m_date->setDate(Clock::today());
    m_weekday->clear();
    m_weekday->addItem(tr("Все дни"));
    m_weekday->addItems(Names::shown(Names::weekdays()));
    m_day->clear();
    // The entry for any day takes index 0, so the index of every other entry equals its day: "5"
    // stands at index 5. apply() relies on this, and on the same layout of the weekday list.
    m_day->addItem(tr("Любое число"));
    for (int i = 1; i <= 31; ++i)
        m_day->addItem(QString::number(i));
    m_weekday->setCurrentIndex(0);
    m_day->setCurrentIndex(0);
    updateEnabled();
    m_buttons[All]->setFocus();
}

FilterCrier::Option FilterCrier::option() const
{
    // checkedId() is -1 when no button is checked, and this turns it into All.
    return Option(qMax(0, m_options->checkedId()));
}

void FilterCrier::updateEnabled()
{
    const Option o = option();
    m_date->setEnabled(o == OnDate);
    m_weekday->setEnabled(o == Weekly);
    m_day->setEnabled(o == Monthly);
}

void FilterCrier::apply()
{
    const Option o = option();
    const QString select = "Select * from Rirur\n";
    CrierRules::Statement st;
    QString status;
    // Only the weekly and monthly cases use this index; 0 stands for no restriction.
    const int k = o == Weekly ? m_weekday->currentIndex() : m_day->currentIndex();
    switch (o) {
    case All:
        st = {select + "Order By Data, Times", {}};
        status = tr("Все записи");
        break;
    case OnDate:
        st = CrierRules::dateSelection(m_date->date(), Settings::current().ondel);
        status = dateStatus(m_date->date());
        break;
    case OneTime:
        st = {select + "where(TypeMess = ?)\nOrder By Data, Times", {CrierRules::OneTime}};
        status = tr("Только одноразовые сообщения");
        break;
    case Daily:
        st = {select + "where(TypeMess = ?)\nOrder By Times", {CrierRules::Daily}};
        status = tr("Только ежедневные сообщения");
        break;
    case Weekly:
        // With index 0 the rows of all weekdays come grouped by `Day`; with the third weekday
        // chosen, k is 3 and only rows with `Day` = 3 remain.
        st = k == 0 ? CrierRules::Statement{select + "where(TypeMess = ?)\nOrder By Day, Times", {CrierRules::Weekly}}
                    : CrierRules::Statement{select + "where((`TypeMess` = ?) and (`Day` = ?))\nOrder By Day, Times",
                                            {CrierRules::Weekly, k}};
        status = tr("Еженедельные сообщения, ") + m_weekday->currentText();
        break;
    case Monthly:
        // Any day of the month has its own status text, as the ending "-е число" suits a number
        // only: day 5 gives "Ежемесячные сообщения, 5-е число".
        if (k == 0) {
            st = {select + "where(`TypeMess` = ?)\nOrder By Num, Times", {CrierRules::Monthly}};
            status = tr("Ежемесячные сообщения, Любое число");
        } else {
            st = {select + "where((`TypeMess` = ?) and (`Num` = ?))\nOrder By Num, Times", {CrierRules::Monthly, k}};
            status = tr("Ежемесячные сообщения, ") + m_day->currentText() + tr("-е число");
        }
        break;
    case Yearly:
        st = {select + "where(TypeMess = ?)\nOrder By Mon, Num, Times", {CrierRules::Yearly}};
        status = tr("Только ежегодные сообщения");
        break;
    }
    Dataset &mess = App::db()["Mess"];
    // The dataset is closed before its statement is replaced. The status goes out before the
    // notice of an empty result, so the page already carries the new text while the notice is
    // open.
    mess.close();
    mess.setStatement(st.sql, st.binds);
    mess.open();
    emit statusChosen(status);
    if (mess.isEmpty())
        Msg::info(o == OnDate ? tr("Записи на эту дату отсутствуют!") : tr("Записи этого типа отсутствуют."));
    // With `autoClose` off the dialog stays open and another selection can be tried; the one
    // already applied remains even if the dialog is then cancelled.
    if (Settings::current().autoClose)
        accept();
}

void FilterCrier::showEvent(QShowEvent *e)
{
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored, and must not throw away what the user has chosen.
    if (!e->spontaneous())
        prepare();
    QDialog::showEvent(e);
    m_buttons[All]->setFocus();
}

bool FilterCrier::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Space with Ctrl or Alt is passed on; Shift makes no difference.
        if (k->key() == Qt::Key_Space && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (o == m_date) {
                AddRecordMess::dropDownCalendar(m_date);
                return true;
            }
            const std::pair<QRadioButton *, QWidget *> moves[]
                = {{m_buttons[OnDate], m_date}, {m_buttons[Weekly], m_weekday}, {m_buttons[Monthly], m_day}};
            for (const auto &[button, target] : moves)
                if (o == button) {
                    // Checking the button comes first: it runs updateEnabled() through idToggled,
                    // and a field that is still disabled could not take the focus. Returning true
                    // keeps the button from handling the same key again.
                    button->setChecked(true);
                    target->setFocus();
                    return true;
                }
        }
    }
    return QDialog::eventFilter(o, e);
}
