#pragma once
#include <QString>

#include <atomic>
#include <functional>

class DataBase;

// The notebook and the reminder messages as an iCalendar file (RFC 5545), through libical.
//
// Export: each notebook record is a VTODO (due at its date and time, in floating local
// time; the group as CATEGORIES; "В работе" NEEDS-ACTION, "Выполнено" COMPLETED, an
// overdue record NEEDS-ACTION with the overdue state's name among its categories; the
// important mark as PRIORITY 1), each message a VEVENT with a displaying VALARM and its
// kind as the recurrence. UIDs are made from the rows' identifiers, so they stay the same.
//
// Import: VTODOs and VEVENTs without recurrence or alarm become notebook records, a
// VEVENT with a VALARM becomes a message at its start moved by the alarm's offset when
// its recurrence is one of the five kinds; anything else is counted as skipped. The text
// is SUMMARY, LOCATION and DESCRIPTION, one a line. Items whose UID was imported or
// exported before are not added again, nor items without a UID that say what a row
// says already. Times of other zones are converted to local time. A file is refused
// only when it is no calendar; an item that breaks the structure or a bound is skipped
// and counted. Each item from another program keeps its text (see Originals), so an
// export writes it back as it came, or with its other lines kept when it was edited.
// Everything is added in one transaction, or nothing. A folder is read as one file of
// all its *.ics files.
namespace ICal {
struct Summary {
    int added = 0;
    int skipped = 0;   // not representable (other recurrences, journals, ...)
    int present = 0;   // already in the database (same UID)
    int errors = 0;    // of the skipped, those that could not be read
    QString errorFile; // the first of them: where and why
    int errorLine = 0;
    QString error;
};
struct ExportOptions {
    bool todosAsEvents = false; // the notebook as all-day events, for clients that read events only
    bool birthdays = false;     // the address book's birthdays as yearly all-day events
};
using Progress = std::function<void(int percent)>;

// Both throw DbError with a Russian message; a file that does not parse names its line.
// An import stops, changing nothing, once cancel becomes true.
void exportFile(DataBase &db, const QString &path, const Progress &progress = {}, const ExportOptions &options = {});
Summary importFile(DataBase &db, const QString &path, const Progress &progress = {},
                   const std::atomic_bool *cancel = nullptr);
}
