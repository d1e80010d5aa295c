/*
 * Lets the user pick one of seven selections of Recs and turns it into an SQL statement with bound
 * values, a status text and a sentence for an empty result. The radio buttons and setMode() keep
 * m_mode and the enabled parameter boxes in step. apply() checks the dates the mode needs, hands
 * the statement to the page's select() and then looks at the Recs dataset to see whether anything
 * was found. The dialog lives on between openings: exec() refreshes the groups and fonts, and
 * done() closes open pop-ups and has the page lay out its grids again.
 */
#include "notebook/filterrecs.h"

#include "notebook/notebookpage.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/dates.h"
#include "ui/appcontext.h"
#include "ui/datebox.h"
#include "ui/dialogkit.h"
#include "ui/settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace {
const char *const kEmpty = QT_TRANSLATE_NOOP("FilterRecs", "Сформированный набор данных пуст!");

// A blank or impossible date box yields no date at all, so a comparison with it finds
// nothing (an empty text would sort before every stored date and open the period).
QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(Dates::toStored(d)) : QVariant();
}
}

FilterRecs::FilterRecs(NotebookPage *page) : QDialog(page), m_page(page)
{
    setObjectName("FilterRecs");
    setWindowTitle(tr("Отбор записей"));

    struct R {
        const char *name, *caption, *hint;
    };
    // The entries must follow the order of Mode, because the loop index is cast to Mode and is
    // also the grid row. The parameter boxes below are placed by the same numbers: OnDate is 1, so
    // its date box stands in row 1, and the exec list of ByExec stands in row 4.
    const R radios[7] = {
        {"modeAll", QT_TRANSLATE_NOOP("FilterRecs", "Все записи"),
         QT_TRANSLATE_NOOP("FilterRecs", "Опция выбора  для просмотра всех записей блокнота")},
        {"modeDate", QT_TRANSLATE_NOOP("FilterRecs", "На дату"),
         QT_TRANSLATE_NOOP("FilterRecs", "Опция выбора записей на указанную дату")},
        {"modePeriod", QT_TRANSLATE_NOOP("FilterRecs", "В период"),
         QT_TRANSLATE_NOOP("FilterRecs", "Опция выбора просмотра записей в интервале дат")},
        {"modeGroup", QT_TRANSLATE_NOOP("FilterRecs", "По группе"),
         QT_TRANSLATE_NOOP("FilterRecs", "Опция выбора просмотра записей по их содержанию")},
        {"modeExec", QT_TRANSLATE_NOOP("FilterRecs", "По выполнению"), nullptr},
        {"modeOverdue", QT_TRANSLATE_NOOP("FilterRecs", "Просроченые"), nullptr},
        {"modeImportant", QT_TRANSLATE_NOOP("FilterRecs", "Важные"), nullptr},
    };
    auto *frame = new QGroupBox(tr(" Параметры отбора "), this);
    frame->setObjectName("parameters");
    auto *grid = new QGridLayout(frame);
    for (int i = 0; i < 7; ++i) {
        m_radios[i] = new QRadioButton(tr(radios[i].caption), frame);
        m_radios[i]->setObjectName(radios[i].name);
        if (radios[i].hint)
            m_radios[i]->setToolTip(tr(radios[i].hint));
        // eventFilter() catches the space bar on these buttons.
        m_radios[i]->installEventFilter(this);
        grid->addWidget(m_radios[i], i, 0);
        // toggled also comes from the button that is being switched off. Without the test on the
        // state, changing from All to Period could end with the mode of the button just left.
        connect(m_radios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                setMode(Mode(i));
        });
    }
    const QDate today = Clock::today();
    m_dateOn = new DateBox(frame);
    m_dateOn->setObjectName("dateOn");
    m_dateOn->setDate(today);
    grid->addWidget(m_dateOn, 1, 1);
    m_dateFrom = new DateBox(frame);
    m_dateFrom->setObjectName("dateFrom");
    m_dateFrom->setDate(today);
    m_dateTo = new DateBox(frame);
    m_dateTo->setObjectName("dateTo");
    m_dateTo->setDate(today);
    auto *period = new QHBoxLayout;
    auto *from = new QLabel(tr("с"), frame);
    from->setBuddy(m_dateFrom);
    auto *to = new QLabel(tr("по"), frame);
    to->setBuddy(m_dateTo);
    period->addWidget(from);
    period->addWidget(m_dateFrom, 1);
    period->addWidget(to);
    period->addWidget(m_dateTo, 1);
    grid->addLayout(period, 2, 1);
    m_groups = new QComboBox(frame);
    m_groups->setObjectName("groupList");
    grid->addWidget(m_groups, 3, 1);
    m_exec = new QComboBox(frame);
    m_exec->setObjectName("execList");
    m_exec->addItems({tr("Выполнено"), tr("Не выполнено")});
    m_exec->setCurrentIndex(0);
    grid->addWidget(m_exec, 4, 1);
    grid->setColumnStretch(1, 1);
    // Each parameter is named after its mode for screen readers.
    m_dateOn->lineEdit()->setAccessibleName(tr("На дату"));
    m_dateFrom->lineEdit()->setAccessibleName(tr("В период с"));
    m_dateTo->lineEdit()->setAccessibleName(tr("В период по"));
    m_groups->setAccessibleName(tr("По группе"));
    m_exec->setAccessibleName(tr("По выполнению"));

    std::tie(m_apply, m_cancel) = DialogKit::applyCancel(this);
    // Enter in the first period box opens the second box's calendar; it must not apply.
    m_apply->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(frame);
    lay->addLayout(DialogKit::buttonRow({m_apply, m_cancel}));

    connect(m_apply, &QPushButton::clicked, this, &FilterRecs::apply);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_dateFrom, &DateBox::returnPressed, m_dateTo, &DateBox::openCalendar);
    // Choosing a group only moves RecType's current row; the list is in its order.
    connect(m_groups, &QComboBox::activated, this, [](int i) { App::db()["RecType"].setCurrent(i); });

    // This has to follow the making of all parameter boxes, since setMode() enables or disables
    // each of them.
    m_radios[All]->setChecked(true);
    setMode(All);
}

void FilterRecs::setMode(Mode m)
{
    // The mode is stored before the button is checked, because setChecked() emits toggled and so
    // enters setMode() a second time. In that inner call the button is already checked, so the
    // nesting ends there: setMode(Period) runs the enabling lines twice with the same result.
    m_mode = m;
    if (!m_radios[m]->isChecked())
        m_radios[m]->setChecked(true);
    m_dateOn->setEnabled(m == OnDate);
    m_dateFrom->setEnabled(m == Period);
    m_dateTo->setEnabled(m == Period);
    m_groups->setEnabled(m == ByGroup);
    m_exec->setEnabled(m == ByExec);
}

void FilterRecs::fillGroups()
{
    // The key of the present choice is passed in, so that refilling the list can keep the user's
    // group selected.
    DialogKit::fillNames(m_groups, "RecType", m_groups->currentData().toString(), true);
}

int FilterRecs::exec()
{
    // Groups can be added or renamed between two openings, so the list is read anew each time.
    fillGroups();
    const QFont f = App::userFont();
    for (QWidget *w : std::initializer_list<QWidget *>{m_dateOn, m_dateFrom, m_dateTo, m_groups, m_exec})
        w->setFont(f);
    // Only the focus goes to the first button. The checked button and m_mode stay as the last
    // opening left them.
    m_radios[All]->setFocus();
    return QDialog::exec();
}

void FilterRecs::showEvent(QShowEvent *e)
{
    DialogKit::centre(this);
    QDialog::showEvent(e);
}

// A blank or impossible date is refused by name, with the focus in its box: it would
// otherwise find nothing and describe a period without its start.
bool FilterRecs::datesAreValid()
{
    // Only the boxes of the chosen mode are checked. A bad date left in a disabled box does not
    // block the other selections, and for those the list stays empty and the loop passes.
    QList<DateBox *> boxes;
    if (m_mode == OnDate)
        boxes = {m_dateOn};
    else if (m_mode == Period)
        boxes = {m_dateFrom, m_dateTo};
    for (DateBox *b : boxes) {
        if (b->date().isValid())
            continue;
        // The first bad box ends the check, so the user gets one message at a time.
        Msg::error(b->isBlank() ? tr("Все поля формы должны быть заполнены!")
                                : tr("«%1» — недопустимая дата!").arg(b->text()));
        b->lineEdit()->setFocus();
        return false;
    }
    return true;
}

void FilterRecs::apply()
{
    if (!datesAreValid())
        return;
    // The modes without a sentence of their own (All, ByExec, Overdue and Important) keep this
    // general text for an empty result.
    QString sql, status, empty = tr(kEmpty);
    QVariantList binds;
    switch (m_mode) {
    case All:
        sql = "Select * From Recs\nOrder By IDVlad, Data, Times";
        status = tr("Все записи");
        break;
    case OnDate: {
        const QDate d = m_dateOn->date();
        sql = "Select * From Recs\nWhere(Data=?)\nOrder By IDVlad, Times";
        binds = {dateValue(d)};
        status = tr("Записи отобраны на дату: ") + Dates::shortText(d);
        empty = tr("Записи на эту дату отсутствуют!");
        break;
    }
    case Period: {
        const QDate a = m_dateFrom->date(), b = m_dateTo->date();
        // Both ends belong to the period: the same day in both boxes selects that one day. A start
        // later than the end is not refused and finds nothing.
        sql = "Select * From Recs\nwhere((Data>=?)AND(Data<=?))\nOrder By IDVlad, Data, Times";
        binds = {dateValue(a), dateValue(b)};
        status = tr("Записи отфильтрованы в период с ") + Dates::shortText(a) + tr(" по ") + Dates::shortText(b);
        empty = tr("Записи в указанный период  отсутствуют!");
        break;
    }
    case ByGroup: {
        const QString name = m_groups->currentText();
        sql = "Select * From Recs\nwhere(IDVlad = ?)\nOrder By Data, Times";
        // The group's key is bound, while its visible name serves only the status and the message.
        // With nothing chosen, currentData() is an invalid variant, which is bound as NULL and
        // equals no group.
        binds = {m_groups->currentData()};
        status = tr("Записи отобраны по группе: ") + name;
        empty = tr("Записей, принадлежащих группе \"") + name + tr("\", не обнаружено!");
        break;
    }
    case ByExec: {
        const QString c = m_exec->currentText();
        sql = "Select * From Recs\nwhere( `Exec` = ?)\nOrder By Data, Times";
        // The choice is recognised by its translated text, so this string must stay the same as
        // the one added to the list in the constructor. Done is 2 and not done is 1. Overdue
        // records have 3 and are therefore not found under "Не выполнено"; they have their own
        // mode.
        binds = {c == tr("Выполнено") ? 2 : 1};
        status = tr("Записи отфильтрованы по контролю выполнения: ") + c;
        break;
    }
    case Overdue:
        sql = "Select * From Recs\nwhere(`Exec` = ?)\nOrder By Data, Times";
        binds = {3};
        status = tr("Записи отобраны по контролю выполнения: Просроченные");
        break;
    case Important:
        sql = "Select * From Recs\nwhere( `TopRec` = ?)\nOrder By Data, Times";
        binds = {1};
        status = tr("Отобраны записи помеченные важными ");
        break;
    }
    // select() reopens Recs with the new statement, so the isEmpty() test below speaks of the new
    // rows.
    m_page->select(sql, binds, status);
    const AppSettings &s = Settings::current();
    if (s.info && App::db()["Recs"].isEmpty())
        Msg::info(empty);
    // Without autoClose the dialog stays open and another selection can be applied straight away.
    if (s.autoClose)
        accept();
}

bool FilterRecs::eventFilter(QObject *o, QEvent *e)
{
    // A plain space on a button with a parameter selects the mode and goes on to the parameter: a
    // calendar opens or a list gets the focus. Space with a modifier, and space on the three
    // buttons without a parameter, take the usual way through QDialog.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space
        && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
        for (Mode m : {OnDate, Period, ByGroup, ByExec}) {
            if (o != m_radios[m])
                continue;
            // The mode must be set first, because it enables the box that is opened or focused
            // next. The button no longer sees this key press, so setMode() also does the checking
            // of the button.
            setMode(m);
            switch (m) {
            case OnDate: m_dateOn->openCalendar(); break;
            case Period: m_dateFrom->openCalendar(); break;
            case ByGroup: m_groups->setFocus(); break;
            default: m_exec->setFocus(); break;
            }
            // The event counts as handled. Passed on, the key press would reach the radio button
            // as well.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void FilterRecs::done(int r)
{
    // accept() and reject() both end in done(), so pop-ups are closed here for either way out.
    m_groups->hidePopup();
    m_exec->hidePopup();
    for (DateBox *d : {m_dateOn, m_dateFrom, m_dateTo})
        d->closeCalendar();
    QDialog::done(r);
    // The grids are laid out again after a cancel too, as an earlier "Применить" may already have
    // changed the rows.
    m_page->layoutGrids();
}
