#pragma once
#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

// A date typed as dd.MM.yyyy through a mask (blank shows "  .  .    "), with a calendar
// that drops down from its button or on Space.
class DateBox : public QWidget
{
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    void setDate(const QDate &d); // an invalid date empties the box
    QDate date() const;           // invalid when blank, incomplete or impossible (31.02)
    bool isBlank() const;         // nothing typed: only the mask shows
    QString text() const;         // as shown, e.g. "31.02.2026"
    void setText(const QString &text);

    QLineEdit *lineEdit() const { return m_edit; }
    QCalendarWidget *calendar() const { return m_calendar; }
    bool calendarShown() const;
    void openCalendar();
    void closeCalendar();

signals:
    void returnPressed();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
    QFrame *m_popup;
    QCalendarWidget *m_calendar;
};
