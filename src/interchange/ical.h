#pragma once
#include <QString>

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
// VEVENT with a VALARM becomes a message when its recurrence is one of the five kinds;
// anything else is counted as skipped. Items whose UID was imported or exported before
// are not added again. Times of other zones are converted to local time. Everything is
// added in one transaction, or nothing.
namespace ICal {
struct Summary {
    int added = 0;
    int skipped = 0; // not representable (other recurrences, journals, ...)
    int present = 0; // already in the database (same UID)
};
using Progress = std::function<void(int percent)>;

// Both throw DbError with a Russian message; a file that does not parse names its line.
void exportFile(DataBase &db, const QString &path, const Progress &progress = {});
Summary importFile(DataBase &db, const QString &path, const Progress &progress = {});
}
