#pragma once
#include <QDialog>

class DataBase;
class QCheckBox;
class QRadioButton;
class QWidget;

// The Tools menu's exchange with other programs: the notebook and the messages as an
// iCalendar file, the address book as vCards. Each asks for the file, shows its progress,
// reports what it did (or the error) and shows the pages' rows again after an import.
// Imports and exports run on a thread and a connection of their own, behind a progress
// dialog whose cancel leaves the database, or the file, as it was.
namespace Exchange {
void exportCalendar(DataBase &db, QWidget *parent);
void importCalendar(DataBase &db, QWidget *parent);
void exportAddresses(DataBase &db, QWidget *parent);
void importAddresses(DataBase &db, QWidget *parent);
}

// What a calendar export writes besides the messages: the notebook as to-dos or as
// all-day events (for programs that read events only), and the address book's birthdays.
class CalendarExportOptions : public QDialog
{
    Q_OBJECT
public:
    explicit CalendarExportOptions(QWidget *parent = nullptr);
    bool todosAsEvents() const;
    bool birthdays() const;

private:
    QRadioButton *m_todos, *m_events;
    QCheckBox *m_birthdays;
};
