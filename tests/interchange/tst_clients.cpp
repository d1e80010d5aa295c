// The real clients: calendars and cards that khal, khard and calcurse write are read in
// whole (compared with what python3-icalendar and python3-vobject read from them), our
// files go through khard, abook, khal and calcurse and come back with what they hold,
// and the sabre/vobject validator has nothing to say about anything we write. Each
// client runs on files and a configuration of the test's own.
#include "crier/rules.h"
#include "interchange/ical.h"
#include "interchange/vcard.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"

#include "exchangefiles.h"

#include <QDir>
#include <QDirIterator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

// Lists shown whole when they differ: the line that differs is found by eye.
#define COMPARE_LISTS(actual, expected)                                                                                \
    QVERIFY2((actual) == (expected),                                                                                   \
             qPrintable("\n" + (actual).join("\n") + "\n-- expected --\n" + (expected).join("\n")))

// Drives outside programs over files in a scratch folder and compares what comes back, as sorted
// lines of fields joined by "|" from items() or book(). A test either lets a client write files
// and imports them, or fills the database, exports it, sends the file through a client and imports
// the result into a fresh database. When its program is missing a test skips. The database is new
// for each test, but m_dir lives as long as the object, so files stay behind from one test to the
// next; folder names and the order of the slots therefore matter.
class TestClients : public QObject, private ExchangeFixture
{
    Q_OBJECT
    static bool have(const char *program) { return !QStandardPaths::findExecutable(program).isEmpty(); }
    // Each entry with everything the exchange carries: name, birthday, group, sex, note,
    // photo, and its contacts as kind=value in a fixed order.
    QStringList book(bool withPhoto = true, bool withSex = true)
    {
        // Seven fields in a fixed order: name, birthday, group, sex, note, photo, contacts. A
        // field left out by withPhoto or withSex stays as an empty one, so positions hold, and
        // roundTripThroughKhard can change fields 3, 5 and 6 by number.
        QStringList out;
        // The left join keeps entries that have no group. Group '001' is kept out of the join, so
        // it shows as an empty field, as it does for entry 202 of fillBook().
        for (QSqlQuery q = db().exec("Select a.IDKey, a.Name, a.Birthday, t.NameType, a.IDSex, a.Rem, hex(a.Foto) "
                                     "From ABook a Left Join TelType t On t.IDVlad = a.IDVlad And a.IDVlad <> '001'");
             q.next();) {
            // This is an inner join on the kind: a contact whose SKey matches no ContType row does
            // not appear in the line at all.
            QStringList cs;
            for (QSqlQuery c = db().exec("Select k.NameType || '=' || c.Rem From Cont c Join ContType k On "
                                         "k.IDVlad = c.SKey Where c.IDVlad = ?",
                                         {q.value(0)});
                 c.next();)
                cs << c.value(0).toString();
            // Rows come in no promised order, so the contacts are sorted to make the joined text
            // comparable. Sorting goes by the whole "kind=value" text, which matters when a test
            // renames a kind.
            cs.sort();
            // A photo is shown by its first 16 hex digits, the first eight bytes, which keeps a
            // differing line short enough to read.
            out << QStringList{q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), withSex ? q.value(4).toString() : QString(),
                               q.value(5).toString(), withPhoto ? q.value(6).toString().left(16) : QString(),
                               cs.join(';')}
                       .join('|');
        }
        out.sort();
        return out;
    }
    // Reads the files with readers.py, one run for each, and gives all their lines sorted
    // together. When a run gives a null text, because Python is missing or the script fails, the
    // whole result is empty, even if earlier files were read. Callers take an empty list as "no
    // reader here" and leave out that comparison.
    QStringList readers(const char *format, const QStringList &files)
    {
        QStringList all;
        for (const QString &f : files) {
            const QString out = run("python3", {QFINDTESTDATA("readers.py"), QString::fromLatin1(format), f});
            if (out.isNull())
                return {};
            all << out.split('\n', Qt::SkipEmptyParts);
        }
        // The lines come file by file, and client file names say nothing about content, so they
        // are sorted here to match the sorted lists of items().
        all.sort();
        return all;
    }
    // Looks through subfolders too, since a client chooses where under its folder it puts a file.
    // The directory iterator promises no order, hence the sort; a folder without a match gives an
    // empty list.
    static QStringList filesIn(const QString &dir, const QString &pattern)
    {
        QStringList out;
        QDirIterator it(dir, {pattern}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    }
    // Makes a calendar folder and a configuration under the given name and returns the
    // configuration's path. A test that counts or compares a whole calendar needs a name of its
    // own ("khal-back", "khal-year"), or it would also read events that an earlier test left in
    // the folder.
    QString khalConfig(const QString &name = "khal")
    {
        QDir().mkpath(path(name + "/cal"));
        // The date and time formats must fit the arguments the tests pass, such as "2026-05-09"
        // and "10:00". The zone is the one fixedZone() sets for this process, so local times mean
        // the same on both sides.
        writeAll(path(name + "/khal.conf"),
                 "[calendars]\n[[home]]\npath = " + path(name + "/cal").toUtf8()
                     + "\ntype = calendar\n[locale]\ntimeformat = %H:%M\n"
                       "dateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                       "datetimeformat = %Y-%m-%d %H:%M\n"
                       "longdatetimeformat = %Y-%m-%d %H:%M\n"
                       "default_timezone = Europe/Moscow\nlocal_timezone = Europe/Moscow\n");
        return path(name + "/khal.conf");
    }
    // Sets up three address books: "book" for the source cards, "back" for cards khard builds from
    // YAML, and "copies" for those it copies. Keeping them apart lets each way through khard be
    // imported by itself.
    QString khardConfig()
    {
        QDir().mkpath(path("khard/book"));
        QDir().mkpath(path("khard/back"));
        QDir().mkpath(path("khard/copies"));
        // Both editors are /bin/true, which ends at once, so khard cannot wait for somebody to
        // edit a card.
        writeAll(path("khard/khard.conf"),
                 "[addressbooks]\n[[book]]\npath = " + path("khard/book").toUtf8() + "\n[[back]]\npath = "
                     + path("khard/back").toUtf8() + "\n[[copies]]\npath = " + path("khard/copies").toUtf8()
                     + "\n[general]\neditor = /bin/true\nmerge_editor = /bin/true\n"
                       "default_action = list\n[vcard]\npreferred_version = 4.0\n");
        return path("khard/khard.conf");
    }
    static QByteArray picture() { return TestSupport::picture({16, 12}, QColor(20, 140, 90)); }
    // Fills two contrasting entries: 201 has a group, a photo and six contacts, while 202 has
    // neither group nor photo, a birthday on 29 February and a messenger.
    void fillBook()
    {
        db().exec("Insert Into TelType (IDVlad, NameType) Values ('g1', 'Врачи, клиники')");
        // The kinds get the keys k0 to k8 in the order of the list. Contacts find their kind by
        // name, not by this key, so the list can be reordered freely.
        int i = 0;
        for (const char *k : {"Мобильный", "Домашний", "Рабочий", "Факс", "E-mail", "Адрес эл. почты", "Почтовый адрес",
                              "Сайт", "Jabber"})
            db().exec("Insert Into ContType (IDVlad, NameType) Values (?, ?)",
                      {QStringLiteral("k%1").arg(i++), QString::fromUtf8(k)});
        // Inserts one entry and then its contacts. The sex is an index into the four texts below,
        // so it must be 0 to 3; both the text and the number are stored. An empty photo is stored
        // as null with size 0.
        auto add = [&](const QString &key, const QString &name, const QString &group, int sex, const QVariant &born,
                       const QByteArray &foto, const QList<QPair<const char *, QString>> &contacts) {
            static const char *sexes[] = {"", "Не требуется", "Мужчина", "Женщина"};
            db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) Values "
                      "(?, 'Отсутствует', ?, ?, ?, ?, ?, ?, ?)",
                      {name, group, key, foto.isEmpty() ? QVariant() : QVariant(foto), QString::fromUtf8(sexes[sex]),
                       born, foto.size(), sex});
            // Contact keys are the entry's key with a running number: the six of entry 201 are
            // 2010 to 2015.
            int n = 0;
            // The kind is looked up by its name. A name that is not in ContType would give a null
            // SKey, and book() would then leave the contact out, so a new kind must be added to
            // the list above first.
            for (const auto &c : contacts)
                db().exec("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values (?, (Select IDVlad From ContType "
                          "Where NameType = ?), ?, ?)",
                          {key, QString::fromUtf8(c.first), key + QString::number(n++), c.second});
        };
        add("201", "Иванова Ольга Петровна", "g1", 3, "1981-07-04", picture(),
            {{"Мобильный", "+7 900 123-45-67"},
             {"Домашний", "+7 495 000-00-00"},
             {"Факс", "+7 495 111-22-33"},
             {"E-mail", "olga@example.org"},
             {"Почтовый адрес", "ул. Ленина 2, Тула"},
             {"Сайт", "https://example.org/olga"}});
        // The year 1604 is how a birthday without a year is kept: khardWritesWhatWeRead gives
        // "--07-04" and expects 1604-07-04. It is a leap year, so 29 February is a valid date in
        // it.
        add("202", "Петров Пётр", "001", 2, "1604-02-29", {},
            {{"Рабочий", "+7 495 222-33-44"}, {"Адрес эл. почты", "petr@example.org"}, {"Jabber", "petr@jabber.ru"}});
    }
    // Stores two records, one with a time and one without, and one message of each of the five
    // kinds. The tests that use it compare complete lists or validate the whole export, so a line
    // added here is checked in all of them.
    void fillCalendar()
    {
        db().exec("Insert Into RecType (IDVlad, NameType) Values ('77', 'Дача, огород')");
        db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) Values "
                  "('2026-03-20', '09:30:00', 'Позвонить маме', 1, '77', 1, '202632093000'), "
                  "('2026-04-01', NULL, 'Без времени', 0, '001', 0, '2026410')");
        addMessage(CrierRules::OneTime, QDate(2026, 5, 9), QTime(10, 0), 0, 0, 0, "Разовое");
        addMessage(CrierRules::Daily, QDate(), QTime(7, 15), 0, 0, 0, "Каждый день");
        // Weekday 4 goes with a text that says "on Wednesdays", which fits a week counted from
        // Sunday as 1.
        addMessage(CrierRules::Weekly, QDate(), QTime(8, 0), 4, 0, 0, "По средам");
        // The 31st and 29 February are chosen because not every month or year has them, so a rule
        // that slid to a neighbouring day would show.
        addMessage(CrierRules::Monthly, QDate(), QTime(9, 5), 0, 31, 0, "Тридцать первого");
        addMessage(CrierRules::Yearly, QDate(), QTime(11, 45), 0, 29, 2, "Двадцать девятого февраля");
    }

private slots:
    void initTestCase()
    {
        // Zone and locale are set once, before any client starts, because child processes inherit
        // this environment. The UTF-8 locale is needed for the Cyrillic arguments and for the
        // output, which run() decodes as UTF-8.
        fixedZone();
        qputenv("LANG", "C.UTF-8");
        qputenv("LC_ALL", "C.UTF-8");
    }
    // Qt calls this before each test and before each row of a data-driven one, so rows share no
    // database. The clock stands at 2026-03-15 10:30 unless a test sets it again.
    void init() { beginTest(); }
    // Qt also calls this after a failed or skipped test, so the database is closed and a clock set
    // by a test does not reach the next one.
    void cleanup() { endTest(); }

    void khalWritesWhatWeRead()
    {
        if (!have("khal"))
            QSKIP("khal is missing (scripts/deps.sh installs it)");
        const QString conf = khalConfig();
        // An appointment with an alarm becomes a message at the time of the alarm: 10:00 less one
        // hour is 09:00. Title, place and description arrive as three lines of one text, which
        // oneLine() shows joined by "\n".
        QVERIFY(!run("khal",
                     {"-c", conf, "new", "-a", "home", "--location", "Кабинет 5", "--alarms", "1h", "2026-05-09",
                      "10:00", "11:00", "Приём у врача", "::", "Взять полис"})
                     .isNull());
        // An all-day event without an alarm comes in as a record of the notebook, with its day and
        // an empty time.
        QVERIFY(!run("khal", {"-c", conf, "new", "-a", "home", "2026-05-12", "Субботник"}).isNull());
        // A repeating event becomes a repeating message, which items() prints with "*" for the
        // date. 08:00 less 15 minutes gives 07:45.
        QVERIFY(!run("khal",
                     {"-c", conf, "new", "-a", "home", "-r", "weekly", "--alarms", "15m", "2026-03-18", "08:00",
                      "08:30", "Планёрка"})
                     .isNull());
        const QStringList files = filesIn(path("khal/cal"), "*.ics");
        QCOMPARE(files.size(), 3);
        // The importer is given the folder here, not a single file, and its summary adds up all
        // three files.
        const ICal::Summary s = ICal::importFile(db(), path("khal/cal"));
        QCOMPARE(s.added, 3);
        QCOMPARE(s.errors, 0);
        // Written in sorted order, as items() returns it: "M" before "R", and "*" before a digit.
        const QStringList expected{"M|*|07:45|Планёрка", "M|2026-05-09|09:00|Приём у врача\\nКабинет 5\\nВзять полис",
                                   "R|2026-05-12||Субботник"};
        QCOMPARE(items(), expected);
        const QStringList theirs = readers("ics", files);
        if (!theirs.isEmpty())
            QCOMPARE(theirs, expected);
        // A second import of the same folder must find all three items already there and add none.
        QCOMPARE(ICal::importFile(db(), path("khal/cal")).added, 0);
    }

    void calcurseWritesWhatWeRead()
    {
        if (!have("calcurse"))
            QSKIP("calcurse is missing (scripts/deps.sh installs it)");
        QDir().mkpath(path("calcurse"));
        // calcurse's own format puts the month first: an appointment, an all-day event marked [1],
        // and an appointment repeated weekly by {1W}. The to-dos below start with their priority
        // in brackets.
        writeAll(path("calcurse/apts"),
                 "05/09/2026 @ 10:00 -> 05/09/2026 @ 11:00 !Приём у врача\n"
                 "05/10/2026 [1] День рождения мамы\n"
                 "03/18/2026 @ 08:00 -> 03/18/2026 @ 08:30 {1W} !Планёрка\n");
        writeAll(path("calcurse/todo"), "[3] Купить хлеб\n[0] Позвонить\n");
        // Exports to standard output, which run() returns; the text is written to a file because
        // the importer takes a path.
        const QString out = run("calcurse", {"-D", path("calcurse"), "-x"});
        QVERIFY(!out.isNull());
        writeAll(path("calcurse.ics"), out.toUtf8());
        // No alarm was written in the appointments above, yet the messages are expected at 09:55
        // and 07:55: calcurse exports each with one 300 seconds before the start.
        const ICal::Summary s = ICal::importFile(db(), path("calcurse.ics"));
        QCOMPARE(s.errors, 0);
        // Its to-dos have no date: this program puts them on the day of the import.
        const QStringList expected{"M|*|07:55|Планёрка", "M|2026-05-09|09:55|Приём у врача",
                                   "R|2026-03-15||Купить хлеб", "R|2026-03-15||Позвонить",
                                   "R|2026-05-10||День рождения мамы"};
        QCOMPARE(items(), expected);
        QCOMPARE(s.added, 5);
        QCOMPARE(db().scalar("Select Count(*) From Recs Where TopRec = 1").toInt(), 1); // priority 3 of 9
        // python3-icalendar refuses calcurse's "-P300S" (no T): it reads the file with the
        // duration as RFC 5545 writes it.
        writeAll(path("calcurse-rfc.ics"), out.toUtf8().replace("TRIGGER:-P300S", "TRIGGER:-PT300S"));
        QStringList theirs = readers("ics", {path("calcurse-rfc.ics")});
        if (!theirs.isEmpty()) {
            // The reader prints an undated to-do as "R|||text", while the importer puts it on the
            // fixed day of the test, so that day is filled in before comparing.
            theirs.replaceInStrings(QRegularExpression("^R\\|\\|\\|"), "R|2026-03-15||");
            // The order changes with the date: "R|||" sorts after "R|2026-05-10" because "|" comes
            // after the digits, but "R|2026-03-15" belongs before it.
            theirs.sort();
            QCOMPARE(theirs, expected);
        }
        // No UIDs: the second time the items are known by what they say.
        QCOMPARE(ICal::importFile(db(), path("calcurse.ics")).added, 0);
    }

    void khardWritesWhatWeRead()
    {
        if (!have("khard"))
            QSKIP("khard is missing (scripts/deps.sh installs it)");
        const QString conf = khardConfig();
        // Covers what is easily lost on the way: a birthday without a year, a category with a
        // comma in its name, two categories at once, and an address in separate parts.
        writeAll(path("new.yaml"),
                 "First name: Ольга\nLast name: Иванова\nBirthday: --07-04\nPhone:\n"
                 "  cell: +7 900 123-45-67\n  fax: +7 495 111-22-33\n  home: +7 495 000-00-00\n"
                 "Email:\n  work: olga@example.org\nAddress:\n  home:\n    Street: ул. Ленина 2\n"
                 "    City: Тула\nCategories:\n  - Врачи, клиники\n  - Семья\n"
                 "Webpage: https://example.org/olga\nNote: Заметка\n");
        QVERIFY(!run("khard", {"-c", conf, "new", "-a", "book", "-i", path("new.yaml")}).isNull());
        const QStringList files = filesIn(path("khard/book"), "*.vcf");
        // Needs khard/book to hold nothing else. roundTripThroughKhard puts two more cards into
        // the same folder, so this test has to stay ahead of it; Qt runs the slots in the order
        // they are declared.
        QCOMPARE(files.size(), 1);
        const VCard::Summary s = VCard::importFile(db(), path("khard/book"));
        QCOMPARE(s.added, 1);
        // Of the two categories the first becomes the group, comma included. A card that names no
        // sex gets 1, street and city are joined by ", ", and the empty field is the missing
        // photo.
        QCOMPARE(book(),
                 QStringList{"Ольга Иванова|1604-07-04|Врачи, клиники|1|Заметка||E-mail=olga@example.org;"
                             "Домашний адрес=ул. Ленина 2, Тула;Домашний=+7 495 000-00-00;Мобильный=+7 900 "
                             "123-45-67;Сайт=https://example.org/olga;Факс=+7 495 111-22-33"});
        // The outside reader gives contact values without their kinds and leaves the address out,
        // so its line is compared with a text of its own and not with book().
        const QStringList theirs = readers("vcf", files);
        if (!theirs.isEmpty())
            QCOMPARE(theirs,
                     QStringList{"Ольга Иванова|1604-07-04|Врачи, клиники|+7 495 000-00-00;+7 495 "
                                 "111-22-33;+7 900 123-45-67;https://example.org/olga;olga@example.org"});
    }

    // Everything we write, as the sabre/vobject validator reads it: not one message.
    void validatorHasNothingToSay_data()
    {
        // One text steers the whole test: a start of "ics" chooses the calendar, an end of
        // "events" its second form, and anything else is passed to the card export as the version.
        QTest::addColumn<QString>("kind");
        QTest::newRow("calendar, to-dos") << "ics";
        QTest::newRow("calendar, all-day events and birthdays") << "ics events";
        QTest::newRow("vCard 4.0") << "4.0";
        QTest::newRow("vCard 3.0") << "3.0";
    }
    void validatorHasNothingToSay()
    {
        QFETCH(QString, kind);
        if (!have("php") || !QFile::exists("/usr/share/php/Sabre/VObject/autoload.php"))
            QSKIP("php-sabre-vobject is missing (scripts/deps.sh installs it)");
        fillBook();
        fillCalendar();
        // An item of another program, edited since: its lines merged with ours.
        writeAll(path("theirs.ics"),
                 "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VTODO\r\n"
                 "UID:other-1\r\nDTSTAMP:20200101T000000Z\r\nDUE:20260401T080000\r\n"
                 "SUMMARY:Чужое\r\nX-OTHER:1\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        ICal::importFile(db(), path("theirs.ics"));
        // The text is changed directly in the table after the import, so the export has to join a
        // new summary with lines such as X-OTHER that came with the item.
        db().exec("Update Recs Set RecText = 'Чужое, изменено' Where RecText = 'Чужое'");
        // The first three characters make the suffix: both calendar rows write ours.ics, and "4.0"
        // writes ours.4_0. Rows run one after another, and each writes its file before reading it.
        const QString file = path("ours." + kind.left(3).replace('.', '_'));
        if (kind.startsWith("ics")) {
            ICal::ExportOptions o;
            o.todosAsEvents = o.birthdays = kind.endsWith("events");
            ICal::exportFile(db(), file, {}, o);
        } else {
            VCard::exportFile(db(), file, kind);
        }
        const QString out = run("php", {QFINDTESTDATA("validate.php"), file});
        // A null text means php was missing or ended with an error, which must not pass for
        // silence; an empty text is the result wanted.
        QVERIFY(!out.isNull());
        QVERIFY2(out.trimmed().isEmpty(), qPrintable(out));
    }

    // Our cards read by khard, written again by khard from its own reading (its YAML and
    // its copy of a card), come back with what they hold.
    void roundTripThroughKhard()
    {
        if (!have("khard"))
            QSKIP("khard is missing (scripts/deps.sh installs it)");
        fillBook();
        // Taken before the export, because the database is thrown away twice below and this list
        // is then the only record of what the cards held.
        const QStringList before = book();
        const QString conf = khardConfig();
        // 3.0: khard's copy of a 4.0 card loses its photo (it splits the data address at its comma).
        VCard::exportFile(db(), path("ours.vcf"), "3.0");
        // khard keeps a card a file.
        const QList<VCard::Card> cards = VCard::parse(readAll(path("ours.vcf")));
        // The offsets begin and end of each parsed card are applied to these bytes, so they must
        // be the same bytes that were parsed; the file is not written in between.
        QByteArray all = readAll(path("ours.vcf"));
        QStringList uids;
        for (const VCard::Card &c : cards) {
            // The UID names the card's file and selects it in the khard commands below, so each
            // exported card has to carry one.
            uids << c.first("UID")->value;
            writeAll(path("khard/book/" + uids.last() + ".vcf"), all.mid(c.begin, c.end - c.begin));
        }
        QDir().mkpath(path("khard/yaml"));
        for (const QString &uid : std::as_const(uids)) {
            // Each card takes two ways: shown as YAML and built anew from it into "back", and
            // copied as a card into "copies".
            const QString yaml = run("khard", {"-c", conf, "show", "--format", "yaml", "uid:" + uid});
            QVERIFY(!yaml.isNull());
            writeAll(path("khard/" + uid + ".yaml"), yaml.toUtf8());
            QVERIFY(!run("khard", {"-c", conf, "new", "-a", "back", "-i", path("khard/" + uid + ".yaml")}).isNull());
            QVERIFY(!run("khard", {"-c", conf, "copy", "-a", "book", "-A", "copies", "uid:" + uid}).isNull());
        }
        // Its copies hold everything.
        freshDatabase();
        // The empty database makes the count meaningful: with the original entries still in place,
        // the import could recognise them and add nothing.
        QCOMPARE(VCard::importFile(db(), path("khard/copies")).added, 2);
        COMPARE_LISTS(book(), before);
        // What it writes from its own form: everything but the photo and the sex, which the
        // form has no place for.
        freshDatabase();
        const VCard::Summary s = VCard::importFile(db(), path("khard/back"));
        QCOMPARE(s.errors, 0);
        QCOMPARE(s.added, 2);
        // Its form gives an address without a kind the kind "home", and has no place for a messenger.
        QStringList expected;
        // Turns each original line into what khard's form can hold. Field 3 is the sex, 5 the
        // photo and 6 the contacts; the others must come back unchanged.
        for (const QString &b : before) {
            QStringList f = b.split('|');
            f[3] = f[5] = QString();
            // The pattern also takes the semicolon after the messenger. Were it the last contact,
            // the semicolon before it would remain, and the split below drops the empty part that
            // leaves.
            f[6].replace("Почтовый адрес=", "Домашний адрес=").remove(QRegularExpression("Jabber=[^;]*;?"));
            QStringList cs = f[6].split(';', Qt::SkipEmptyParts);
            // The new name changes the order: "Домашний адрес=" sorts before "Домашний=", since a
            // space comes before "=", while "Почтовый адрес=" stood after both.
            cs.sort();
            f[6] = cs.join(';');
            expected << f.join('|');
        }
        COMPARE_LISTS(book(false, false), expected);
    }

    // Through abook's own format and back: names, phones by type, e-mail, address, site, birthday.
    void roundTripThroughAbook()
    {
        if (!have("abook"))
            QSKIP("abook is missing (scripts/deps.sh installs it)");
        fillBook();
        VCard::exportFile(db(), path("ours.vcf"), "3.0");
        // Two conversions with abook's own file between them, so the card that comes back can hold
        // only what that file kept.
        QVERIFY(!run("abook",
                     {"--convert", "--informat", "vcard", "--infile", path("ours.vcf"), "--outformat", "abook",
                      "--outfile", path("ab.abook")})
                     .isNull());
        QVERIFY(!run("abook",
                     {"--convert", "--informat", "abook", "--infile", path("ab.abook"), "--outformat", "vcard",
                      "--outfile", path("ab.vcf")})
                     .isNull());
        freshDatabase();
        QCOMPARE(VCard::importFile(db(), path("ab.vcf")).added, 2);
        // abook keeps one phone of each type, and no groups, sexes, photos or messengers; it
        // passes over grouped lines, so a contact whose kind its type does not tell (written
        // with a label of its group) stays behind.
        COMPARE_LISTS(book(false, false),
                      (QStringList{"Иванова Ольга Петровна|1981-07-04|||Отсутствует||E-mail=olga@example.org;"
                                   "Домашний=+7 495 000-00-00;Мобильный=+7 900 123-45-67;Почтовый адрес=ул. Ленина 2, "
                                   "Тула;Сайт=https://example.org/olga;Факс=+7 495 111-22-33",
                                   "Петров Пётр|1604-02-29|||Отсутствует||Рабочий=+7 495 222-33-44"}));
    }

    // Our calendar imported into khal and calcurse and exported by them comes back the same.
    void roundTripThroughKhalAndCalcurse()
    {
        fillCalendar();
        ICal::ExportOptions events;
        events.todosAsEvents = true; // khal reads events only
        // Two exports of the same data: khal and calcurse are both given the one with to-dos as
        // events, and ours.ics is the plain form.
        ICal::exportFile(db(), path("ours-events.ics"), {}, events);
        ICal::exportFile(db(), path("ours.ics"));
        const QStringList before = items();
        // Becomes true once either client has made the trip. One client is enough for the test to
        // count; it skips when neither is installed.
        bool checked = false;
        if (have("khal")) {
            const QString conf = khalConfig("khal-back");
            // With --batch khal imports without asking about each event, which it could not do
            // here, as run() closes its input.
            QVERIFY(!run("khal", {"-c", conf, "import", "--batch", "-a", "home", path("ours-events.ics")}).isNull());
            freshDatabase();
            const ICal::Summary s = ICal::importFile(db(), path("khal-back/cal"));
            QCOMPARE(s.errors, 0);
            // The records came as all-day events: their day, without a time.
            QStringList expected = before;
            // Empties the time field of the records and leaves messages alone:
            // "R|2026-03-20|09:30:00|text" becomes "R|2026-03-20||text".
            expected.replaceInStrings(QRegularExpression("^(R\\|[^|]*)\\|[^|]*\\|"), "\\1||");
            COMPARE_LISTS(items(), expected);
            checked = true;
        }
        if (have("calcurse")) {
            QDir().mkpath(path("cc"));
            QVERIFY(!run("calcurse", {"-D", path("cc"), "-q", "-i", path("ours-events.ics")}).isNull());
            const QString out = run("calcurse", {"-D", path("cc"), "-x"});
            QVERIFY(!out.isNull());
            writeAll(path("cc.ics"), out.toUtf8());
            freshDatabase();
            const ICal::Summary s = ICal::importFile(db(), path("cc.ics"));
            QCOMPARE(s.errors, 0);
            // calcurse gives each appointment it writes an alarm of its own, five minutes
            // before: the messages come five minutes early.
            QStringList expected;
            // Records lose their time as above. In a message the third field moves back 300
            // seconds: "M|2026-05-09|10:00|text" becomes "M|2026-05-09|09:55|text". QTime wraps at
            // midnight without touching the date, so this works for messages at 00:05 or later;
            // the earliest here is at 07:15.
            for (QString i : before) {
                if (i.startsWith("R|"))
                    i.replace(QRegularExpression("^(R\\|[^|]*)\\|[^|]*\\|"), "\\1||");
                else
                    i = i.section('|', 0, 1) + '|'
                        + QTime::fromString(i.section('|', 2, 2), "HH:mm").addSecs(-300).toString("HH:mm") + '|'
                        + i.section('|', 3);
                expected << i;
            }
            expected.sort();
            COMPARE_LISTS(items(), expected);
            checked = true;
        }
        if (!checked)
            QSKIP("khal and calcurse are missing (scripts/deps.sh installs them)");
    }

    // A year of messages of every kind, exported: the days each falls on, as calcurse,
    // khal and python3-vobject (dateutil) expand its rule, are the days this program shows
    // it on. The year holds a 29 February and months of 28 to 31 days.
    void yearOfOccurrencesAgrees()
    {
        // Both ends count, which makes 366 days with 29 February 2028 among them.
        const QDate first(2027, 3, 15), last(2028, 3, 14);
        addMessage(CrierRules::OneTime, QDate(2027, 5, 9), QTime(10, 0), 0, 0, 0, "Разовое");
        addMessage(CrierRules::Daily, QDate(), QTime(7, 15), 0, 0, 0, "Каждый день");
        for (int d = 1; d <= 7; ++d)
            addMessage(CrierRules::Weekly, QDate(), QTime(8, 0), d, 0, 0, QString("День недели %1").arg(d));
        for (int d : {1, 15, 29, 30, 31})
            addMessage(CrierRules::Monthly, QDate(), QTime(9, 5), 0, d, 0, QString("Числа %1").arg(d));
        for (auto [d, m] : {std::pair{29, 2}, {28, 2}, {31, 12}, {1, 1}, {3, 5}})
            addMessage(CrierRules::Yearly, QDate(), QTime(11, 45), 0, d, m, QString("Ежегодно %1.%2").arg(d).arg(m));
        // This program's days: its own rule, day by day.
        QMap<QString, int> ours;
        for (QSqlQuery q = db().exec("Select TypeMess, Data, Hour, Min, Day, Num, Mon, Message From Rirur");
             q.next();) {
            const CrierRules::Schedule s{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                                         q.value(3).toInt(), q.value(4).toInt(),    q.value(5).toInt(),
                                         q.value(6).toInt()};
            // The text is the key, so each message needs a text of its own. Each must also fall on
            // at least one day, because counted() has no entry for a title it never met and the
            // maps would differ.
            ours[q.value(7).toString()] = CrierRules::occurrences(s, first, QTime(0, 0), last, QTime(23, 59)).count;
        }
        ICal::exportFile(db(), path("year.ics"));
        int total = 0;
        for (int n : std::as_const(ours))
            total += n;
        // One single message, 366 daily, 366 for the seven weekdays together, 12 each for the 1st,
        // the 15th and the 29th (February 2028 has one), 11 for the 30th, 7 for the 31st and one
        // for each of the five yearly ones: 792. This checks the program's own count before any
        // reader is compared with it.
        QCOMPARE(total, 1 + 366 + 366 + 12 + 12 + 12 + 11 + 7 + 5);
        // Each reader's count of each message's days in the year.
        auto counted = [](const QStringList &titles) {
            QMap<QString, int> out;
            for (const QString &t : titles)
                if (!t.trimmed().isEmpty())
                    ++out[t.trimmed()];
            return out;
        };
        bool checked = false;
        // Prints an event's title once for each day it falls on; an event without a rule gives its
        // own start. The end is 23:59, not midnight, so that messages on the last day count.
        const QString vo = run("python3",
                               {"-c",
                                "import vobject,sys,datetime\n"
                                "c=vobject.readOne(open(sys.argv[1],encoding='utf-8').read())\n"
                                "a,b=datetime.datetime(2027,3,15),datetime.datetime(2028,3,14,23,59)\n"
                                "for e in c.vevent_list:\n"
                                "  r=e.getrruleset(addRDate=True)\n"
                                "  for d in r.between(a,b,inc=True) if r else [e.dtstart.value]:\n"
                                "    if a<=d<=b: print(e.summary.value)\n",
                                path("year.ics")});
        if (!vo.isNull()) {
            QCOMPARE(counted(vo.split('\n')), ours);
            checked = true;
        }
        if (have("calcurse")) {
            QDir().mkpath(path("cc-year"));
            QVERIFY(!run("calcurse", {"-D", path("cc-year"), "-q", "-i", path("year.ics")}).isNull());
            // Asks for the same 366 days, with the title alone on a line for single and repeating
            // appointments alike. Headings are told apart by their final colon, so no message text
            // in this test may end with one.
            const QString out = run("calcurse",
                                    {"-D", path("cc-year"), "-Q", "--filter-type", "cal", "--from", "03/15/2027",
                                     "--days", "366", "--format-apt", "%m\n", "--format-recur-apt", "%m\n"});
            QVERIFY(!out.isNull());
            QStringList titles = out.split('\n');
            titles.removeIf([](const QString &l) { return l.endsWith(':'); }); // the days' headings
            QCOMPARE(counted(titles), ours);
            checked = true;
        }
        if (have("khal")) {
            const QString conf = khalConfig("khal-year");
            QVERIFY(!run("khal", {"-c", conf, "import", "--batch", "-a", "home", path("year.ics")}).isNull());
            // The empty day format leaves at most blank lines for the days, and counted() passes
            // over those. The dates are the first and last day of the year above.
            const QString out = run(
                "khal", {"-c", conf, "list", "--format", "{title}", "--day-format", "", "2027-03-15", "2028-03-14"});
            QVERIFY(!out.isNull());
            QCOMPARE(counted(out.split('\n')), ours);
            checked = true;
        }
        if (!checked)
            QSKIP("python3-vobject, calcurse and khal are missing (scripts/deps.sh installs them)");
        qInfo("%d occurrences of %d messages in a year, the same in every reader", total, int(ours.size()));
    }

    // Every exported event starts on an occurrence of its own rule, whatever day the export
    // is made on: the start is checked against the rule by python3-dateutil and by calcurse.
    void exportedEventsStartOnTheirRule_data()
    {
        QTest::addColumn<QDate>("today");
        // The days are picked for where a start is hard to find: the end of a long month before a
        // short one, a leap day, and the last day of a year.
        QTest::newRow("mid-March") << QDate(2026, 3, 15);
        QTest::newRow("31 January of a common year") << QDate(2027, 1, 31);
        QTest::newRow("29 February") << QDate(2028, 2, 29);
        QTest::newRow("31 December") << QDate(2026, 12, 31);
    }
    void exportedEventsStartOnTheirRule()
    {
        QFETCH(QDate, today);
        // Replaces the moment set by beginTest(). At 23:59 no message time lies later in the day,
        // so the export has to deal with times of today that have passed.
        Clock::setFixed(QDateTime(today, QTime(23, 59)));
        int n = 0;
        // The counter gives each message its text and a varying time, and ends as the number of
        // messages, which the script's answer is compared with.
        auto message = [&](int kind, int weekday, int mday, int month) {
            addMessage(kind, today, QTime(n % 24, n % 60), weekday, mday, month, QString("m%1").arg(n));
            ++n;
        };
        message(CrierRules::Daily, 0, 0, 0);
        for (int d = 1; d <= 7; ++d)
            message(CrierRules::Weekly, d, 0, 0);
        for (int d = 1; d <= 31; ++d)
            message(CrierRules::Monthly, 0, d, 0);
        // Counting the days of 2028, a leap year, brings in 29 February. That makes 366 yearly
        // messages, and with 1 daily, 7 weekly and 31 monthly ones 405 in all.
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= QDate(2028, m, 1).daysInMonth(); ++d)
                message(CrierRules::Yearly, 0, d, m);
        ICal::exportFile(db(), path("rules.ics"));
        // Prints a line for each event whose rule does not give the start as its first occurrence,
        // then the number of events with a rule. A start on 29 February for a rule on the 31st,
        // for example, would have 31 March as its first occurrence and be printed.
        const QString bad = run("python3",
                                {"-c",
                                 "import icalendar,sys\n"
                                 "from dateutil.rrule import rrulestr\n"
                                 "c=icalendar.Calendar.from_ical(open(sys.argv[1],'rb').read())\n"
                                 "n=0\n"
                                 "for e in c.walk('VEVENT'):\n"
                                 "  if not e.get('rrule'): continue\n"
                                 "  n+=1\n"
                                 "  s=e.decoded('dtstart')\n"
                                 "  r=rrulestr(e['rrule'].to_ical().decode(),dtstart=s)\n"
                                 "  if r[0]!=s: print(e['summary'],s,e['rrule'].to_ical().decode())\n"
                                 "print(n)\n",
                                 path("rules.ics")});
        // One comparison covers two checks: a printed event makes the text longer than the number,
        // and an event exported without a rule makes the number too small.
        if (!bad.isNull())
            QCOMPARE(bad.trimmed(), QString::number(n));
        if (have("calcurse")) {
            QDir().mkpath(path("cc-rules"));
            // Run without -q, unlike the other imports, because the report is what gets searched
            // for refused items.
            const QString out = run("calcurse", {"-D", path("cc-rules"), "-i", path("rules.ics")});
            QVERIFY2(!out.isNull(), "calcurse refused some of the events");
            QVERIFY2(!out.contains("could not be imported"), qPrintable(out));
        }
        if (bad.isNull() && !have("calcurse"))
            QSKIP("python3-icalendar and calcurse are missing (scripts/deps.sh installs them)");
    }
};

// The class is declared in this source file and not in a header, so the code moc generates for its
// Q_OBJECT has to be included here, after the class.
QTEST_MAIN(TestClients)
#include "tst_clients.moc"
