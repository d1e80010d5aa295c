/*
 * Joins a masked line edit and a popup calendar into one date field. The line's text is the only
 * value kept: a date is written into it as short text and parsed back from it on each read. The
 * calendar starts at the typed date, and a picked day goes into the line before the popup hides
 * and the focus returns there.
 */
#include "ui/datebox.h"

#include "platform/clock.h"
#include "platform/qttranslations.h"
#include "store/dates.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

DateBox::DateBox(QWidget *parent) : QWidget(parent)
{
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("dateEdit");
    m_edit->setInputMask(Dates::shortMask());
    m_edit->installEventFilter(this);
    lay->addWidget(m_edit, 1);
    m_button = new QToolButton(this);
    m_button->setObjectName("calendarButton");
    m_button->setText("▾");
    m_button->setToolTip(tr("Календарь"));
    m_button->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(m_button);
    setFocusProxy(m_edit);

    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName("calendarPopup");
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto *pl = new QVBoxLayout(m_popup);
    pl->setContentsMargins(1, 1, 1, 1);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setObjectName("popupCalendar");
    m_calendar->setLocale(QtTranslations::locale());
    m_calendar->setFirstDayOfWeek(QtTranslations::locale().firstDayOfWeek());
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    pl->addWidget(m_calendar);

    connect(m_button, &QToolButton::clicked, this, &DateBox::openCalendar);
    connect(m_edit, &QLineEdit::returnPressed, this, &DateBox::returnPressed);
    auto pick = [this](const QDate &d) {
        setDate(d);
        closeCalendar();
    };
    // Should both signals come for one day, the second only sets the same date again, as
    // closeCalendar stops at a hidden popup.
    connect(m_calendar, &QCalendarWidget::clicked, this, pick);
    connect(m_calendar, &QCalendarWidget::activated, this, pick);
}

void DateBox::setDate(const QDate &d)
{
    m_edit->setText(d.isValid() ? Dates::shortText(d) : QString());
}

QDate DateBox::date() const
{
    return Dates::fromShortText(text());
}

bool DateBox::isBlank() const
{
    // With a mask, text() leaves out unfilled places but keeps the separators: an untouched box
    // gives ".." and ends up empty, while "3.." leaves "3".
    QString t = m_edit->text();
    t.remove('.').remove('/');
    return t.trimmed().isEmpty();
}

QString DateBox::text() const
{
    // Unlike QLineEdit::text(), this keeps the mask's blanks, so the digits of a half-typed date
    // stay in their places.
    return m_edit->displayText();
}
void DateBox::setText(const QString &text)
{
    m_edit->setText(text);
}

bool DateBox::calendarShown() const
{
    return m_popup->isVisible();
}

void DateBox::openCalendar()
{
    if (!isEnabled())
        return;
    const QDate d = date();
    // Today is only where the calendar starts when the line holds no valid date; the line stays as
    // it is until a day is picked.
    m_calendar->setSelectedDate(d.isValid() ? d : Clock::today());
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus();
}

void DateBox::closeCalendar()
{
    if (!m_popup->isVisible())
        return;
    m_popup->hide();
    m_edit->setFocus();
}

bool DateBox::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_edit && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            openCalendar();
            // Swallowed, so that the line does not also take the Space as typing.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void DateBox::changeEvent(QEvent *e)
{
    // Hidden directly, because closeCalendar would also move the focus to the line, which is
    // disabled now.
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        m_popup->hide();
    QWidget::changeEvent(e);
}
