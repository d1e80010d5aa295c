#pragma once
#include <QCalendarWidget>
#include <QSet>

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

protected:
    void showEvent(QShowEvent *e) override;

private:
    void applyMonthNames();
    QSet<QDate> m_marked;
};
