#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Generators of large data folders and a small timing table for the benchmarks.
namespace BenchData {
struct Size {
    int records = 100000;  // notebook records
    int groups = 50;       // record groups
    int years = 20;        // spread of record dates, ending today
    int addresses = 10000; // address entries
    int contactsEach = 3;  // contacts per address entry
    int messages = 10000;  // reminder messages
    int photos = 2000;     // address entries with a photo
};
// The benchmarks take "--small" to run once on small data (CI keeps them working that way)
// and "--huge" for 1,000,000 notebook records (by hand only; QM_BENCH_KEEP=1 in the
// environment reuses the data folder an earlier run of the same size left).
bool small(int argc, char **argv);
bool huge(int argc, char **argv);
Size sizeFor(bool small, bool huge = false);
// The size the command line asks for: --small, --huge, or --records=N notebook records.
Size sizeFor(int argc, char **argv);
// A heavy user's note: 20 to 2,000 letters, Cyrillic with some Latin, many different
// beginnings and some long shared ones ("Позвонить Иванову Петру Сергеевичу …").
QString noteText(quint32 seed);
// Lays out the data folder of the current XDG_DATA_HOME with a database of that size.
void generate(const Size &size);
// Fills an existing database file.
void fill(const QString &databaseFile, const Size &size);

struct Result {
    QString name;
    double median = 0, min = 0, max = 0; // milliseconds
    QString target;
};
// Runs f n times and gives median, minimum and maximum in milliseconds.
Result measure(const QString &name, int n, const std::function<void()> &f, const QString &target = {});
// As above, with untimed work before each run (what an earlier run left going in the background).
Result measure(const QString &name, int n, const std::function<void()> &before, const std::function<void()> &f,
               const QString &target);
// Each word typed one key at a time: every beginning of it, the shortest first.
QStringList keystrokes(const QStringList &words);
// One search keystroke a run: the next text of `typed` (round and round, from the first) given to
// `type`, which puts it in the search line and paints what it changed.
Result measureTyping(const QString &name, int n, const QStringList &typed,
                     const std::function<void(const QString &)> &type, const QString &target = {});
void print(const std::vector<Result> &results);
// Resident memory of this process in megabytes.
double residentMb();
}
