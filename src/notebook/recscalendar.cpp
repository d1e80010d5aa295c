/*
 * Adds highlighted record days, short translated month names and a delayed single click to Qt's
 * calendar. Showing the widget or turning its page rewrites the month names and, while it is
 * visible, queries Recs again for the days to highlight. A mouse click waits in m_clicked until
 * m_click runs out and only then leaves as clicked; a double click stops the timer and Enter skips
 * it. Qt's inner view and month button are found by object name, and their steps are passed over
 * when the lookup finds nothing.
 */
#include "notebook/recscalendar.h"

#include "platform/clock.h"
#include "platform/qttranslations.h"
#include "store/database.h"
#include "store/dates.h"
#include "ui/appcontext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTextCharFormat>
#include <QToolButton>

namespace {
// Index 0 is January. The macro only marks the texts for translation; applyMonthNames() looks them
// up with tr() in the same context.
const char *const kMonths[12] = {QT_TRANSLATE_NOOP("RecsCalendar", "янв"), QT_TRANSLATE_NOOP("RecsCalendar", "фев"),
                                 QT_TRANSLATE_NOOP("RecsCalendar", "мар"), QT_TRANSLATE_NOOP("RecsCalendar", "апр"),
                                 QT_TRANSLATE_NOOP("RecsCalendar", "май"), QT_TRANSLATE_NOOP("RecsCalendar", "июн"),
                                 QT_TRANSLATE_NOOP("RecsCalendar", "июл"), QT_TRANSLATE_NOOP("RecsCalendar", "авг"),
                                 QT_TRANSLATE_NOOP("RecsCalendar", "сен"), QT_TRANSLATE_NOOP("RecsCalendar", "окт"),
                                 QT_TRANSLATE_NOOP("RecsCalendar", "ноя"), QT_TRANSLATE_NOOP("RecsCalendar", "дек")};

// The locale writes weekday names in lower case ("пн"); the header shows "Пн" .. "Вс".
// Day cells are left to the calendar's own delegate.
class HeaderCase : public QStyledItemDelegate
{
public:
    // The replaced delegate is borrowed: neither this class nor setItemDelegate() deletes it.
    HeaderCase(QAbstractItemDelegate *own, QObject *parent) : QStyledItemDelegate(parent), m_own(own) { }
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &idx) const override
    {
        bool number = false;
        const QString t = idx.data(Qt::DisplayRole).toString();
        t.toInt(&number);
        // Text that reads as a number, such as "17", is a day and goes to the calendar's delegate;
        // "пн" fails toInt() and is drawn below.
        if (number || t.isEmpty() || !m_own) {
            if (m_own)
                m_own->paint(p, opt, idx);
            return;
        }
        QStyleOptionViewItem o(opt);
        initStyleOption(&o, idx);
        // Has to follow initStyleOption(), which fills o.text from the model and would overwrite
        // the capital.
        o.text = t.left(1).toUpper() + t.mid(1);
        const QWidget *w = o.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    }
    QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &idx) const override
    {
        return m_own ? m_own->sizeHint(opt, idx) : QStyledItemDelegate::sizeHint(opt, idx);
    }

private:
    QAbstractItemDelegate *m_own;
};
}

RecsCalendar::RecsCalendar(QWidget *parent) : QCalendarWidget(parent)
{
    setObjectName("recsCalendar");
    setLocale(QtTranslations::locale());
    setFirstDayOfWeek(QtTranslations::locale().firstDayOfWeek());
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(false);
    // The program's today, not the machine's.
    setSelectedDate(Clock::today());
    if (auto *view = findChild<QAbstractItemView *>("qt_calendar_calendarview"))
        view->setItemDelegate(new HeaderCase(view->itemDelegate(), view));
    applyMonthNames();
    // A click chooses its day (`clicked`) once no second click follows; a double click only
    // opens (`activated`), and Enter chooses the selected day from the keyboard.
    m_click.setSingleShot(true);
    connect(&m_click, &QTimer::timeout, this, [this] { emit clicked(m_clicked); });
    connect(this, &QCalendarWidget::activated, &m_click, &QTimer::stop);
    if (auto *view = findChild<QAbstractItemView *>("qt_calendar_calendarview")) {
        // The disconnect returns true only if Qt's direct forwarding was there to remove. With
        // both connections in place one click would be announced twice.
        if (disconnect(view, SIGNAL(clicked(QDate)), this, SIGNAL(clicked(QDate))))
            connect(view, SIGNAL(clicked(QDate)), this, SLOT(viewClicked(QDate)));
        view->installEventFilter(this);
        // The six weeks fill the view row by row; a little room below keeps the last one
        // off the frame.
        if (layout())
            layout()->setContentsMargins(0, 0, 0, 3);
    }
    // A page turned while hidden costs no query: showEvent() reads the marks afresh when the
    // calendar appears.
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] {
        applyMonthNames();
        if (isVisible())
            markShownMonth();
    });
}

void RecsCalendar::applyMonthNames()
{
    auto *button = findChild<QToolButton *>("qt_calendar_monthbutton");
    if (!button)
        return;
    // monthShown() counts from 1, the array from 0: March is 3 and takes kMonths[2], "мар".
    button->setText(tr(kMonths[monthShown() - 1]));
    if (QMenu *menu = button->menu()) {
        const QList<QAction *> items = menu->actions();
        for (int i = 0; i < items.size() && i < 12; ++i)
            items[i]->setText(tr(kMonths[i]));
    }
}

void RecsCalendar::showEvent(QShowEvent *e)
{
    QCalendarWidget::showEvent(e);
    applyMonthNames();
    markShownMonth();
}

void RecsCalendar::markShownMonth()
{
    DataBase &db = App::db();
    // A null date clears the formats of all days. This comes before the connection check, so a
    // closed database leaves no old marks behind.
    setDateTextFormat(QDate(), QTextCharFormat());
    m_marked.clear();
    if (!db.isConnected())
        return;
    // The grid shows six weeks around the month: take a week on either side.
    const QDate first(yearShown(), monthShown(), 1);
    // March 2024 gives 23 February to 15 April, wide enough for all 42 cells of the grid.
    const QDate from = first.addDays(-7), to = first.addMonths(1).addDays(14);
    QSqlQuery q = db.exec("Select Distinct Data From Recs Where (Data >= ?) And (Data <= ?)",
                          {Dates::toStored(from), Dates::toStored(to)});
    QTextCharFormat mark;
    mark.setFontWeight(QFont::Bold);
    mark.setBackground(QColor(255, 226, 150));
    while (q.next()) {
        const QDate d = Dates::fromStored(q.value(0).toString());
        if (d.isValid() && !m_marked.contains(d)) {
            m_marked.insert(d);
            setDateTextFormat(d, mark);
        }
    }
}

void RecsCalendar::viewClicked(const QDate &d)
{
    m_clicked = d;
    // Starting a running timer restarts it, so of two quick clicks on different days only the
    // later is announced.
    m_click.start(QApplication::doubleClickInterval());
}

bool RecsCalendar::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // Without the stop, a pending mouse click would emit clicked a second time. Returning
            // true keeps the key from the view, which would answer Enter with its own activation.
            m_click.stop();
            emit clicked(selectedDate());
            return true;
        }
    }
    return QCalendarWidget::eventFilter(o, e);
}
