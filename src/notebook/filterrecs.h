#pragma once
#include <QDialog>

class DateBox;
class NotebookPage;
class QComboBox;
class QPushButton;
class QRadioButton;

// The record filter "Отбор записей": one of seven selections of Recs with its parameter.
// Created once; keeps its mode, dates and list choices from one opening to the next.
class FilterRecs : public QDialog
{
    Q_OBJECT
public:
    enum Mode { All, OnDate, Period, ByGroup, ByExec, Overdue, Important };

    explicit FilterRecs(NotebookPage *page);

    int exec() override;
    void done(int r) override;
    // "Применить".
    void apply();

    Mode mode() const { return m_mode; }
    void setMode(Mode m);

    QRadioButton *radio(Mode m) const { return m_radios[m]; }
    DateBox *dateOn() const { return m_dateOn; }
    DateBox *dateFrom() const { return m_dateFrom; }
    DateBox *dateTo() const { return m_dateTo; }
    QComboBox *groupList() const { return m_groups; }
    QComboBox *execList() const { return m_exec; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void fillGroups();
    bool datesAreValid();

    NotebookPage *m_page;
    Mode m_mode = All;
    QRadioButton *m_radios[7];
    DateBox *m_dateOn, *m_dateFrom, *m_dateTo;
    QComboBox *m_groups, *m_exec;
    QPushButton *m_apply, *m_cancel;
};
