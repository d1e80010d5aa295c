#pragma once

class DataBase;
class QWidget;

// The Tools menu's exchange with other programs: the notebook and the messages as an
// iCalendar file, the address book as vCards. Each asks for the file, shows its progress,
// reports what it did (or the error) and shows the pages' rows again after an import.
namespace Exchange {
void exportCalendar(DataBase &db, QWidget *parent);
void importCalendar(DataBase &db, QWidget *parent);
void exportAddresses(DataBase &db, QWidget *parent);
void importAddresses(DataBase &db, QWidget *parent);
}
