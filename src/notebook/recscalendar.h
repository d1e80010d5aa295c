#pragma once
#include <QCalendarWidget>
#include <QSet>
#include <QTimer>

// The Notebook's month calendar: marks every day of the shown weeks on which a record falls.
class RecsCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit RecsCalendar(QWidget *parent = nullptr);
    // Reads the record dates of the weeks on show (one indexed range query) and marks them.
    void markShownMonth();
    bool isMarked(const QDate &d) const { return m_marked.contains(d); }
    int markedCount() const { return int(m_marked.size()); }
    // A click waits out the double-click time before it counts as choosing its day.
    bool choicePending() const { return m_click.isActive(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

    void showEvent(QShowEvent *e) override;

private slots:
    void viewClicked(const QDate &d);

private:
    void applyMonthNames();
    QSet<QDate> m_marked;
    QTimer m_click;
    QDate m_clicked;
};
