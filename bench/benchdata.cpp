/*
 * Fills a database with made-up notes, address entries, contacts and reminders, and times
 * callbacks against it. sizeFor turns the command line into a Size, which generate uses either to
 * keep a matching data folder or to wipe it, install a new one and hand its database to fill. The
 * text comes from random generators with fixed seeds, so equal sizes give equal wording, while
 * dates are counted from the current day. Timings are separate: measure collects samples in
 * milliseconds, measureTyping feeds it search texts, and print sets the results out as a table.
 */
#include "benchdata.h"

#include "platform/paths.h"
#include "store/installer.h"
#include "store/recordid.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace BenchData {
bool small(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--small")
            return true;
    return false;
}

bool huge(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--huge")
            return true;
    return false;
}

// The small set wins when both flags are true. The huge set changes only the record count, and
// with neither flag the defaults of Size stand.
Size sizeFor(bool isSmall, bool isHuge)
{
    Size s;
    if (isSmall) {
        s.records = 500;
        s.groups = 5;
        s.addresses = 50;
        s.messages = 50;
        s.photos = 10;
    } else if (isHuge) {
        s.records = 1000000;
    }
    return s;
}

Size sizeFor(int argc, char **argv)
{
    Size s = sizeFor(small(argc, argv), huge(argc, argv));
    // Runs after the presets, so an explicit count replaces theirs and leaves the other fields
    // alone; the last such argument wins. mid(10) skips "--records=": "--records=250" gives 250,
    // while "--records=abc" converts to 0 and is raised to 1.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--records="))
            s.records = qMax(1, QByteArray(argv[i]).mid(10).toInt());
    return s;
}

// With QM_BENCH_KEEP=1 (by hand only) a data folder an earlier run left with as many
// notebook records is used again: a million records take minutes to write.
static bool reusable(const Size &size)
{
    // Only the presence of the variable is tested, not its value.
    if (!qEnvironmentVariableIsSet("QM_BENCH_KEEP") || !QFile::exists(Paths::databaseFile()))
        return false;
    sqlite3 *db = nullptr;
    bool same = false;
    // Read-only mode without the create flag keeps this check from making or changing a database.
    if (sqlite3_open_v2(QFile::encodeName(Paths::databaseFile()).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM Recs", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            same = sqlite3_column_int64(st, 0) == size.records;
        sqlite3_finalize(st);
    }
    // The statement is finalized first because sqlite3_close refuses a connection that still has
    // one. The close also stands outside the success branch, since SQLite usually hands back a
    // handle even when opening fails.
    sqlite3_close(db);
    return same;
}

void generate(const Size &size)
{
    if (reusable(size))
        return;
    // Everything in the data folder is deleted, so XDG_DATA_HOME must point at a disposable place
    // before this is called. The installer then has to run before fill, which inserts rows but
    // creates no tables.
    QDir(Paths::dataFolder()).removeRecursively();
    Installer::ensureDataFolder(Paths::dataFolder());
    fill(Paths::databaseFile(), size);
}

static const char *kWords[] = {"встреча",  "позвонить", "купить", "отчёт",    "проект",  "Иванов", "письмо", "договор",
                               "оплатить", "заказ",     "план",   "обсудить", "Meeting", "review", "draft",  "врач"};

// Word stems and endings make thousands of distinct words, as real notes have.
static const char *kStems[]
    = {"докум",   "совещ",     "бухгалт", "поставщ",   "клиент",     "счёт",      "отпуск",   "ремонт",   "машин",
       "квартир", "бан",       "налог",   "школ",      "детск",      "праздник",  "подар",    "лекарств", "аптек",
       "магаз",   "продукт",   "рабоч",   "презентац", "командиров", "билет",     "гостиниц", "дач",      "огород",
       "книг",    "библиотек", "юрист",   "нотариус",  "справк",     "паспорт",   "почт",     "посылк",   "страхов",
       "пенси",   "зарплат",   "кредит",  "вклад",     "ёлк",        "ёмкост",    "жёлт",     "звон",     "истор",
       "журнал",  "ежегодн",   "январ",   "февра",     "мар",        "апрел",     "ма",       "июн",      "июл",
       "август",  "сентябр",   "октябр",  "ноябр",     "декабр",     "утр",       "вечер",    "обед",     "сосед",
       "родител", "брат",      "сестр",   "тёщ",       "коллег",     "начальник", "директор", "отдел",    "склад",
       "сервер",  "сайт",      "прогр",   "обновлен",  "резервн",    "копи",      "пароль",   "учёт"};
static const char *kEndings[]
    = {"", "а", "у", "ом", "ы", "ов", "ами", "ах", "е", "и", "ой", "ую", "ый", "ая", "ие", "ения"};
static const char *kLatin[]
    = {"Meeting", "review",   "draft", "deadline", "email", "backup", "release", "budget", "invoice", "sprint",
       "roadmap", "feedback", "call",  "Skype",    "Zoom",  "PDF",    "Excel",   "Q3",     "KPI",     "OK"};
static const char *kNames[] = {"Иванову",  "Петрову", "Сидорову",  "Смирновой", "Кузнецову", "Поповой",   "Соколову",
                               "Лебедеву", "Козлову", "Новиковой", "Морозову",  "Волкову",   "Алексееву", "Фёдорову"};
static const char *kFirst[] = {"Петру", "Анне", "Ивану", "Марии", "Сергею", "Елене", "Алексею", "Ольге", "Дмитрию"};
static const char *kPatr[] = {"Сергеевичу", "Ивановне", "Петровичу", "Алексеевне", "Николаевичу", "Дмитриевне"};
static const char *kStarts[] = {"Позвонить", "Встреча с",    "Купить",    "Не забыть",   "Отправить",
                                "Оплатить",  "Записаться к", "Напомнить", "Подготовить", "Проверить"};

// N is deduced from the array, so a table can grow without a count to update. Growing one does
// change the texts that existing seeds produce.
template <int N>
static const char *pick(QRandomGenerator &r, const char *const (&a)[N])
{
    return a[r.bounded(N)];
}

// About one word in ten is Latin; the others join a stem to an ending, and the empty ending leaves
// the stem bare.
static QString word(QRandomGenerator &r)
{
    if (r.bounded(10) == 0)
        return QString::fromUtf8(pick(r, kLatin));
    return QString::fromUtf8(pick(r, kStems)) + QString::fromUtf8(pick(r, kEndings));
}

// Has its own generator, so a text depends on its seed alone and not on how many draws fill has
// made.
QString noteText(quint32 seed)
{
    QRandomGenerator r(seed);
    QString s;
    // Out of 100 values, 0 to 2 give the long contract opening, 3 to 11 the shorter shared one, 12
    // to 29 a single starting phrase, and the remaining 70 begin directly with random words.
    const int kind = r.bounded(100);
    if (kind < 3) // longer than the 48 letters a text sorts on
        s = QStringLiteral("Позвонить %1 %2 %3 по поводу договора поставки № %4 ")
                .arg(QString::fromUtf8(pick(r, kNames)), QString::fromUtf8(pick(r, kFirst)),
                     QString::fromUtf8(pick(r, kPatr)))
                .arg(r.bounded(20));
    else if (kind < 12) // a long beginning many notes share
        s = QStringLiteral("Позвонить %1 %2 %3 по поводу ")
                .arg(QString::fromUtf8(pick(r, kNames)), QString::fromUtf8(pick(r, kFirst)),
                     QString::fromUtf8(pick(r, kPatr)));
    else if (kind < 30)
        s = QString::fromUtf8(pick(r, kStarts)) + ' ';
    // Mostly short notes, some long ones.
    const int band = r.bounded(100);
    // Half the notes get 20 to 119 letters, 35 in 100 get 120 to 599, and 15 in 100 get 600 to
    // 2000. The bound is 1401 because bounded excludes its upper limit.
    const int length = band < 50 ? 20 + r.bounded(100) : band < 85 ? 120 + r.bounded(480) : 600 + r.bounded(1401);
    while (s.size() < length) {
        s += word(r);
        // The comma is drawn only when the full stop was not, so roughly 11% of words end in a
        // full stop, 13% in a comma and 76% in a plain space.
        s += r.bounded(9) == 0 ? QStringLiteral(". ") : r.bounded(7) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    // The text usually overshoots and is cut, even inside a word. An opening can be cut too: with
    // length 20, "Позвонить Иванову Петру…" becomes "Позвонить Иванову Пе". Trimming may then take
    // the result slightly below the drawn length.
    s.truncate(length);
    s = s.trimmed();
    // Indexing is valid because the length is at least 20 and the text starts with a letter, so
    // trimming cannot empty it.
    s[0] = s[0].toUpper();
    return s;
}

// words must be at least 1, because the first letter is raised to upper case without a check for
// an empty string.
static QString phrase(QRandomGenerator &r, int words)
{
    QString s;
    for (int i = 0; i < words; ++i) {
        if (i)
            s += ' ';
        s += QString::fromUtf8(kWords[r.bounded(int(sizeof kWords / sizeof *kWords))]);
    }
    s[0] = s[0].toUpper();
    return s;
}

// Expects the tables to exist already. All rows go into one transaction; committing each insert
// separately would make large sizes far slower.
void fill(const QString &file, const Size &size)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    // The journal mode comes before BEGIN because SQLite cannot switch to or from WAL inside a
    // transaction.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; BEGIN;", nullptr, nullptr, nullptr);
    // One generator serves all tables in turn, so adding or removing a draw shifts every later
    // value taken from it.
    QRandomGenerator r(20261220);
    auto prep = [&](const char *sql) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    };
    auto text = [](sqlite3_stmt *st, int i, const QString &s) {
        const QByteArray b = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; b is destroyed when the lambda
        // returns, before the statement is stepped.
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    QStringList groups;
    sqlite3_stmt *g = prep("INSERT INTO RecType (IDVlad, NameType) VALUES (?, ?)");
    for (int i = 0; i < size.groups; ++i) {
        // Each table numbers its keys from a different base, so generated keys of groups, records,
        // addresses and contacts do not coincide at the preset sizes.
        const QString key = QString::number(2000000000LL + i);
        groups << key;
        text(g, 1, key);
        text(g, 2, QStringLiteral("Группа %1").arg(i + 1, 2, 10, QChar('0')));
        sqlite3_step(g);
        // A reset makes the statement ready for the next row but keeps its old bindings, which is
        // why each pass binds every parameter again.
        sqlite3_reset(g);
    }
    sqlite3_finalize(g);
    // Joins the list after the inserts, so no row is written for it here, yet records can be given
    // it. With 50 groups, each record picks from 51 keys.
    groups << "001";
    const QDate today = QDate::currentDate();
    const int span = size.years * 365;
    sqlite3_stmt *rec
        = prep("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES (?,?,?,?,?,?,?)");
    for (int i = 0; i < size.records; ++i) {
        // The 30 days push part of the range into the future. With 20 years the span is 7300, so
        // dates run from 30 days ahead (draw 0) to 7269 days back (draw 7299).
        const QDate d = today.addDays(-r.bounded(span) + 30);
        text(rec, 1, d.toString("yyyy-MM-dd"));
        text(rec, 2, QTime(r.bounded(24), r.bounded(60), r.bounded(60)).toString("HH:mm:ss"));
        // The unsigned product wraps at 32 bits, and the odd multiplier keeps seeds distinct for
        // different i. Record 0 gets seed 17, record 1 gets 2654435778, and record 2 wraps to
        // 1013904243.
        text(rec, 3, noteText(quint32(i) * 2654435761u + 17));
        sqlite3_bind_int(rec, 4, r.bounded(4));
        text(rec, 5, groups[r.bounded(int(groups.size()))]);
        sqlite3_bind_int(rec, 6, r.bounded(10) == 0 ? 1 : 0);
        text(rec, 7, QString::number(1000000000000LL + i));
        sqlite3_step(rec);
        sqlite3_reset(rec);
    }
    sqlite3_finalize(rec);
    sqlite3_stmt *ab = prep("INSERT INTO ABook (Name, Rem, IDVlad, IDKey, Sex, Birthday, FotoSize, IDSex, Foto) VALUES "
                            "(?,?,?,?,?,?,?,1,?)");
    sqlite3_stmt *ct = prep("INSERT INTO Cont (IDVlad, SKey, IDKey, Rem) VALUES (?,?,?,?)");
    for (int i = 0; i < size.addresses; ++i) {
        const QString key = QString::number(3000000000000LL + i);
        // The index at the end keeps names distinct even when two random phrases are equal.
        text(ab, 1, phrase(r, 2) + QStringLiteral(" %1").arg(i));
        text(ab, 2, phrase(r, 4));
        text(ab, 3, "001");
        text(ab, 4, key);
        text(ab, 5, "Не требуется");
        text(ab, 6, today.addDays(-r.bounded(20000)).toString("yyyy-MM-dd"));
        // A photo of 20 to 60 KB for the first entries: the file weighs what a real one does.
        QByteArray photo;
        if (i < size.photos) {
            photo.fill('\0', 20000 + r.bounded(40000)); // a length not divisible by four keeps zeros at its end
            r.fillRange(reinterpret_cast<quint32 *>(photo.data()), photo.size() / 4);
            // Must follow the random fill, which would otherwise overwrite these bytes. They are
            // the JPEG signature; what follows is noise.
            photo.replace(0, 3, QByteArray("\xFF\xD8\xFF"));
        }
        sqlite3_bind_int(ab, 7, int(photo.size()));
        // An explicit null is needed because the reset keeps the previous entry's photo bound.
        if (photo.isEmpty())
            sqlite3_bind_null(ab, 8);
        else
            sqlite3_bind_blob(ab, 8, photo.constData(), int(photo.size()), SQLITE_TRANSIENT);
        sqlite3_step(ab);
        sqlite3_reset(ab);
        for (int c = 0; c < size.contactsEach; ++c) {
            text(ct, 1, key);
            text(ct, 2, "001");
            // Leaves room for ten contacts per entry before keys would collide: entry 2, contact 1
            // gets 4000000000021.
            text(ct, 3, QString::number(4000000000000LL + i * 10 + c));
            text(ct, 4, QStringLiteral("+7 900 %1-%2").arg(r.bounded(1000)).arg(r.bounded(10000)));
            sqlite3_step(ct);
            sqlite3_reset(ct);
        }
    }
    sqlite3_finalize(ab);
    sqlite3_finalize(ct);
    sqlite3_stmt *ms = prep("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                            "VALUES (?,?,?,?, 'Default', ?,?,?,?,?, -1)");
    for (int i = 0; i < size.messages; ++i) {
        const int kind = 1 + r.bounded(5);
        const int h = r.bounded(24), m = r.bounded(60);
        const QDate d = today.addDays(r.bounded(400) - 200);
        // Fields that a kind does not use stay -1. Kind 1 carries its date only in the text, kind
        // 2 keeps all the defaults, kind 3 sets day, kind 4 sets num, and kind 5 sets num and mon.
        int day = -1, num = -1, mon = -1;
        QString data = "--/--";
        if (kind == 1)
            data = d.toString("dd.MM.yyyy");
        if (kind == 3) {
            day = 1 + r.bounded(7);
            data = "День";
        }
        if (kind == 4) {
            num = 1 + r.bounded(31);
            data = QStringLiteral("%1-го числа").arg(num);
        }
        if (kind == 5) {
            // Stops at 28 so that the day exists in whichever month is drawn next; kind 4 has no
            // month and goes up to 31.
            num = 1 + r.bounded(28);
            mon = 1 + r.bounded(12);
            data = QStringLiteral("%1-е").arg(num);
        }
        sqlite3_bind_int(ms, 1, kind);
        text(ms, 2, data);
        text(ms, 3, QTime(h, m).toString("HH:mm:ss"));
        // Cuts the note to a limit of 20 to 249 letters; a note already shorter than its limit
        // stays whole.
        text(ms, 4, noteText(quint32(i) * 40503u + 991).left(20 + r.bounded(230)));
        sqlite3_bind_int(ms, 5, num);
        sqlite3_bind_int(ms, 6, mon);
        sqlite3_bind_int(ms, 7, h);
        sqlite3_bind_int(ms, 8, m);
        sqlite3_bind_int(ms, 9, day);
        sqlite3_step(ms);
        sqlite3_reset(ms);
    }
    sqlite3_finalize(ms);
    // The checkpoint has to follow COMMIT, as it cannot run inside the write transaction. TRUNCATE
    // moves the pages into the main file and empties the log, so measurements do not start with a
    // huge WAL.
    sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

Result measure(const QString &name, int n, const std::function<void()> &f, const QString &target)
{
    return measure(name, n, {}, f, target);
}

// n must be at least 1, since the median, minimum and maximum are read from the samples without an
// emptiness check.
Result measure(const QString &name, int n, const std::function<void()> &before, const std::function<void()> &f,
               const QString &target)
{
    std::vector<double> t;
    for (int i = 0; i < n; ++i) {
        if (before)
            before();
        // Created after before() has returned, which keeps the preparation out of the sample.
        QElapsedTimer e;
        e.start();
        f();
        t.push_back(e.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    Result r;
    r.name = name;
    // The middle of the sorted samples. For an even n it is the upper of the two middle ones, not
    // their mean: with 4 runs it is the third smallest.
    r.median = t[t.size() / 2];
    r.min = t.front();
    r.max = t.back();
    r.target = target;
    return r;
}

// "дом" gives "д", "до", "дом"; an empty word adds nothing.
QStringList keystrokes(const QStringList &words)
{
    QStringList typed;
    for (const QString &word : words)
        for (int n = 1; n <= word.size(); ++n)
            typed << word.left(n);
    return typed;
}

Result measureTyping(const QString &name, int n, const QStringList &typed,
                     const std::function<void(const QString &)> &type, const QString &target)
{
    // Captured by reference, which is sound because measure finishes all its runs before
    // returning. typed must not be empty, as its size is the divisor. Three texts and five runs
    // use indexes 0, 1, 2, 0, 1.
    int k = 0;
    return measure(
        name, n, [&] { type(typed[k++ % typed.size()]); }, target);
}

void print(const std::vector<Result> &results)
{
    std::printf("%-44s %10s %10s %10s  %s\n", "measure", "median ms", "min ms", "max ms", "target");
    // Padded as text, not bytes, so Cyrillic names keep the columns straight.
    for (const Result &r : results)
        std::printf("%s %10.2f %10.2f %10.2f  %s\n", r.name.leftJustified(44).toUtf8().constData(), r.median, r.min,
                    r.max, r.target.toUtf8().constData());
    std::fflush(stdout);
}

// The second field of statm is the resident size in pages, counted here as 4096 bytes each: 25600
// pages give 100 MB. Returns 0 when the file cannot be opened, as on systems without /proc.
double residentMb()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 / (1024 * 1024) : 0;
}
}
