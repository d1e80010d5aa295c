// Both programs in each interface language: every window, dialog and page walked for what it
// shows (texts, tips, accessible names, titles, menu items, list items, column headers). In
// English no Cyrillic letter is left; in Russian the source texts are there. Each language runs
// in a child process of its own, as a start chooses the language once.
#include "app/helpwindow.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "backup/oldimport.h"
#include "crier/tray/rirurbox.h"
#include "crier/tray/tick.h"
#include "crier/tray/traycontroller.h"
#include "passwords/inputpass.h"
#include "passwords/protection.h"
#include "platform/clock.h"
#include "platform/icons.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/qttranslations.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/logoform.h"
#include "store/names.h"
#include "support/testsupport.h"
#include "ui/page.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

namespace {
// Serves as a flag and as a value: when set, the process is a child, and the text, "ru" or "en",
// is the language it has to use.
const char *const kChild = "QM_LANGUAGE_CHILD";
// Path of the file in which a child leaves its result. runChild sets it; the children of
// bothPrograms report by exit code alone.
const char *const kDump = "QM_LANGUAGE_DUMP";

// Every row of every table, one line each, in a fixed order.
QStringList dump(const DataBase &db)
{
    // A line is the table name and the row's values joined by '|', for example "RecType|1|001|Без
    // группы". Tables are ordered by name and rows by their first column, so that dumps of two
    // runs can be compared line by line.
    QStringList lines;
    QSqlQuery tables = db.exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                               "ORDER BY name");
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        QSqlQuery rows = db.exec("SELECT * FROM \"" + table + "\" ORDER BY 1");
        while (rows.next()) {
            QStringList values{table};
            for (int i = 0; i < rows.record().count(); ++i) {
                const QVariant v = rows.value(i);
                // Binary values are written in hexadecimal, as raw bytes could contain a line
                // break or be invalid UTF-8.
                values << (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                               : v.toString());
            }
            lines << values.join('|');
        }
    }
    return lines;
}

// A child's own output, read back by the parent.
QStringList runChild(const QString &function, const QString &language, const QProcessEnvironment &base,
                     QString *failure)
{
    // Removed with its content when the function returns, so the dump is read before that.
    QTemporaryDir out;
    QProcess child;
    // The caller's environment comes first; databaseBetweenLanguages uses it to point three
    // children at the same data folder.
    QProcessEnvironment env = base;
    env.insert(kChild, language);
    env.insert(kDump, out.filePath("dump.txt"));
    child.setProcessEnvironment(env);
    // With both streams merged, the text handed back on failure holds the test output and the
    // warnings in the order they came.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same executable with one test function named, so the child runs that function
    // and takes its kChild branch.
    child.start(QCoreApplication::applicationFilePath(), {function});
    // Waits up to 120000 ms, two minutes. A child that is still running then counts as failed and
    // is killed when the QProcess is destroyed.
    const bool finished = child.waitForFinished(120000);
    const QByteArray log = child.readAll();
    // A Qt Test program exits with the number of failed tests, so 0 means that they passed. A
    // crash is caught by the exit status. An empty list is the sign of failure for the callers,
    // with the reason in *failure.
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        *failure = QString::fromUtf8(log);
        return {};
    }
    QFile f(out.filePath("dump.txt"));
    if (!f.open(QIODevice::ReadOnly)) {
        *failure = "no dump: " + QString::fromUtf8(log);
        return {};
    }
    // Empty parts are dropped, so an empty dump gives an empty list and is treated as a failure
    // too.
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// One text together with the place it was found, which the failure message needs to lead to the
// widget.
struct Shown {
    QString where, text;
};

// Everything a widget and its children show in words.
class Walk
{
public:
    // Keeps repeated texts with their places, for the list of leftovers; seen holds the bare texts
    // for a quick exact lookup.
    QList<Shown> texts;
    QSet<QString> seen;

    // Blank texts are dropped here, so the callers can pass a property without asking whether it
    // is set, and the final count covers real texts.
    void add(const QString &where, const QString &text)
    {
        if (text.trimmed().isEmpty())
            return;
        texts << Shown{where, text};
        seen << text;
    }
    // Goes down into submenus by calling itself, and the path grows with " > " and the text of the
    // parent item.
    void actions(const QString &where, const QList<QAction *> &list)
    {
        for (QAction *a : list) {
            add(where + " action", a->text());
            // An action without a tip of its own returns one made from its text, so an identical
            // tip would add nothing.
            if (a->toolTip() != a->text())
                add(where + " action tip", a->toolTip());
            add(where + " action status tip", a->statusTip());
            if (a->menu())
                actions(where + " > " + a->text(), a->menu()->actions());
        }
    }
    void model(const QString &where, const QAbstractItemModel *m)
    {
        // A view may have no model yet.
        if (!m)
            return;
        // Headers are read even if the table has no rows.
        for (int c = 0; c < m->columnCount(); ++c)
            add(where + " column header", m->headerData(c, Qt::Horizontal).toString());
        // The test's user data is in Latin letters: a Cyrillic letter is the program's own.
        for (int r = 0; r < qMin(m->rowCount(), 50); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                add(where + " cell", m->data(i).toString());
                add(where + " cell tip", m->data(i, Qt::ToolTipRole).toString());
            }
    }
    // Reads the widget and all its descendants, hidden ones included, since visibility is not
    // asked. A page that is not in front and a dialog owned by the window are therefore read too.
    void widget(QWidget *top)
    {
        QList<QWidget *> all = top->findChildren<QWidget *>();
        all.prepend(top);
        for (QWidget *w : all) {
            const QString where = QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName() + " in "
                + top->metaObject()->className();
            // A title is seen on a window only; for an embedded child the property would be text
            // that nobody sees.
            if (w->isWindow())
                add(where + " title", w->windowTitle());
            add(where + " tip", w->toolTip());
            add(where + " status tip", w->statusTip());
            add(where + " what's this", w->whatsThis());
            add(where + " accessible name", w->accessibleName());
            add(where + " accessible description", w->accessibleDescription());
            // The casts are separate tests, not a chain of else branches, so a widget that matches
            // several of them gives all its texts.
            if (auto *l = qobject_cast<QLabel *>(w))
                add(where + " text", l->text());
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                add(where + " text", b->text());
            if (auto *g = qobject_cast<QGroupBox *>(w))
                add(where + " title", g->title());
            // The placeholder is the program's own wording. The typed content is left out, as it
            // may be user data.
            if (auto *e = qobject_cast<QLineEdit *>(w))
                add(where + " placeholder", e->placeholderText());
            if (auto *e = qobject_cast<QPlainTextEdit *>(w))
                add(where + " placeholder", e->placeholderText());
            if (auto *b = qobject_cast<QTextBrowser *>(w))
                add(where + " document", b->toPlainText());
            if (auto *c = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < c->count(); ++i)
                    add(where + " item", c->itemText(i));
            if (auto *t = qobject_cast<QTabBar *>(w))
                for (int i = 0; i < t->count(); ++i) {
                    add(where + " tab", t->tabText(i));
                    add(where + " tab tip", t->tabToolTip(i));
                }
            // A table's header is an item view as well, so the same model can be read more than
            // once; the repeats do no harm.
            if (auto *v = qobject_cast<QAbstractItemView *>(w))
                model(where, v->model());
            if (auto *m = qobject_cast<QMenuBar *>(w))
                actions(where, m->actions());
            else
                actions(where, w->actions());
        }
    }
};

bool cyrillic(const QString &s)
{
    // Covers U+0400 to U+04FF, where the Russian letters lie, Ё (U+0401) and ё (U+0451) included.
    // Being static, the pattern is compiled once.
    static const QRegularExpression letter(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return s.contains(letter);
}

// Looks a text up as the interface does, by context and source. If there is no translation Qt
// returns the source, so a missing English text comes back in Russian and is noticed.
QString translated(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}
}

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void bothPrograms_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Russian") << "ru";
        QTest::newRow("English") << "en";
    }
    void bothPrograms()
    {
        QFETCH(QString, language);
        // The same function runs in parent and child. The child walks the programs if the row is
        // its own; the parent starts the child and judges it by its exit code.
        if (qEnvironmentVariableIsSet(kChild)) {
            if (qEnvironmentVariable(kChild) == language)
                walkBoth(QtTranslations::fromName(language));
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChild, language);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Qt Test accepts "function:row", here "bothPrograms:Russian", so the child runs a single
        // row.
        child.start(QCoreApplication::applicationFilePath(), {"bothPrograms:" + QString(QTest::currentDataTag())});
        const bool finished = child.waitForFinished(120000);
        const QByteArray out = child.readAll();
        QVERIFY2(finished, out.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
    }

    // A database made in Russian opened in English and again in Russian: every row kept as
    // stored, and the start's rule (a controlled record past its day becomes overdue) applied
    // the same in each language.
    void databaseBetweenLanguages()
    {
        // In a child this does one start and writes the dump; what follows is the parent, which
        // runs three of them and compares.
        if (qEnvironmentVariableIsSet(kChild))
            return openInLanguage();
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The data and config folders are moved into the temporary home. As the three children
        // share it, the second opens the database that the first made, and the user's own files
        // are not used.
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        QString failure;
        const QStringList made = runChild("databaseBetweenLanguages", "ru", env, &failure);
        QVERIFY2(!made.isEmpty(), qPrintable(failure));
        const QStringList english = runChild("databaseBetweenLanguages", "en", env, &failure);
        QVERIFY2(!english.isEmpty(), qPrintable(failure));
        const QStringList back = runChild("databaseBetweenLanguages", "ru", env, &failure);
        QVERIFY2(!back.isEmpty(), qPrintable(failure));

        // What each start added: its two records, one of them overdue by the rule.
        const QString yesterday = Dates::toStored(Clock::today().addDays(-1));
        const QString tomorrow = Dates::toStored(Clock::today().addDays(1));
        // Takes the lines of the earlier dump out of the later one; what is left was added by that
        // start. removeOne takes a single copy, so a row stored twice has to be found twice.
        for (const auto &[before, after] : {std::pair{made, english}, std::pair{english, back}}) {
            QStringList a = after;
            for (const QString &l : before)
                QVERIFY2(a.removeOne(l), qPrintable("changed or lost: " + l));
            QCOMPARE(a.size(), 2);
            // The record was written with 1 and must come back with 3, the number that belongs to
            // "Просрочено" in the Control table. Tomorrow's record has to keep its 1.
            QVERIFY2(a[0].startsWith("Recs|") && a[0].contains("|" + yesterday + "|") && a[0].contains("|3|001|"),
                     qPrintable(a[0]));
            QVERIFY2(a[1].startsWith("Recs|") && a[1].contains("|" + tomorrow + "|") && a[1].contains("|1|001|"),
                     qPrintable(a[1]));
        }
        // The reference rows and the stored names, as made in Russian.
        for (const char *row : {"RecType|1|001|Без группы", "TelType|1|001|Без группы", "Control|3|Просрочено",
                                "MessType|3|Еженедельное"})
            QVERIFY2(back.contains(QString::fromUtf8(row)), row);
        // Only the first start inserts these values, so each is expected in one line: none would
        // mean that a stored name was translated or lost, two that a row was doubled.
        for (const char *stored : {"|Отсутствует|", "|Мужчина|", "|Понедельник|"})
            QCOMPARE(back.filter(QString::fromUtf8(stored)).size(), 1);
    }

    // A failed restore or import of the earlier version's data ends by saying the data were
    // left unchanged, in English as in Russian.
    void unchangedSentence()
    {
        // The parent runs this branch once, in English. In Russian the sentence is the source text
        // itself.
        if (qEnvironmentVariableIsSet(kChild)) {
            QVERIFY(QtTranslations::install(QtTranslations::Language::English));
            // The source begins with a space because it is appended to another sentence; it is
            // trimmed here so that the endings can be compared.
            const QString unchanged = translated("Restore", " Данные программы остались без изменений.").trimmed();
            QVERIFY2(!unchanged.isEmpty() && !cyrillic(unchanged), qPrintable(unchanged));
            // The two contexts are translated separately and could drift apart, so the same
            // sentence is required in both and at the end of the longer message.
            QCOMPARE(translated("OldImport", " Данные программы остались без изменений.").trimmed(), unchanged);
            QVERIFY(translated("OldImport",
                               "Таблица %1 прежней версии, запись %2: %3. Данные программы остались без изменений.")
                        .endsWith(unchanged));
            TestSupport::installFreshData();
            DataBase db("LanguageImport");
            db.setFile(Paths::databaseFile());
            db.connectDb();
            QTemporaryDir empty;
            // An empty folder has nothing to import, so run() has to throw DbError. If it
            // returned, QFAIL would end the test.
            try {
                OldImport::run(db, empty.path());
                QFAIL("an empty folder was imported");
            } catch (const DbError &e) {
                QVERIFY2(e.text().endsWith(unchanged), qPrintable(e.text()));
            }
            // Written last: a failed check above returns early and leaves no file, so "ok" reaches
            // the parent only when the checks have passed.
            QFile out(qEnvironmentVariable(kDump));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("ok");
            return;
        }
        QString failure;
        const QStringList result
            = runChild("unchangedSentence", "en", QProcessEnvironment::systemEnvironment(), &failure);
        QVERIFY2(result == QStringList{"ok"}, qPrintable(failure));
    }

    // The reading of [Language] LangName at start: "ru" or anything else, which reads as English.
    void languageAtStart_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<int>("language");
        const int ru = int(QtTranslations::Language::Russian), en = int(QtTranslations::Language::English);
        QTest::newRow("ru") << "[Language]\nLangName=ru\n" << ru;
        QTest::newRow("en") << "[Language]\nLangName=en\n" << en;
        QTest::newRow("other name") << "[Language]\nLangName=de\n" << en;
        // The comparison is by case: "RU" is not "ru" and reads as English.
        QTest::newRow("capitals") << "[Language]\nLangName=RU\n" << en;
        QTest::newRow("empty name") << "[Language]\nLangName=\n" << en;
        // Without a name the number decides: 1049 gives Russian, while 1033 in the next row gives
        // English.
        QTest::newRow("no name, Russian id") << "[Language]\nLangID=1049\n" << ru;
        QTest::newRow("no name, other id") << "[Language]\nLangID=1033\n" << en;
        // A name wins over the number, even if the two disagree.
        QTest::newRow("name before id") << "[Language]\nLangID=1049\nLangName=en\n" << en;
    }
    void languageAtStart()
    {
        QFETCH(QString, ini);
        QFETCH(int, language);
        QTemporaryDir dir;
        const QString path = dir.filePath("setting.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        // Closing writes the buffered text to disk; atStart reads the file by its path and could
        // otherwise find it empty.
        f.close();
        QCOMPARE(int(QtTranslations::atStart(path)), language);
    }

    // Stored values are shown in the language and read back as stored; dates are shown and
    // typed in the language's short form. Last: it leaves the English interface installed.
    void shownAsTheLanguageSays_data()
    {
        // There is no column for Russian, since in that language the stored value is shown as it
        // is.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("english");
        QTest::newRow("weekday") << "Среда"
                                 << "Wednesday";
        QTest::newRow("sex") << "Женщина"
                             << "Female";
        QTest::newRow("state") << "Просрочено"
                               << "Overdue";
        QTest::newRow("service group") << "Без группы"
                                       << "No group";
        QTest::newRow("no remark") << "Отсутствует"
                                   << "None";
        // Not a fixed name but a pattern with a number in it, and the number moves: "5-го числа"
        // becomes "Day 5".
        QTest::newRow("day of the month") << "5-го числа"
                                          << "Day 5";
        QTest::newRow("day of the year") << "21-е Марта"
                                         << "March 21";
        // Text that is not one of the program's names passes through unchanged, even in English.
        QTest::newRow("user's text") << "Позвонить"
                                     << "Позвонить";
        // Has the shape of a day and month, but the month is not a real one, so the whole value
        // stays as stored instead of being half translated.
        QTest::newRow("a month unknown") << "5-е Мартобря"
                                         << "5-е Мартобря";
    }
    void shownAsTheLanguageSays()
    {
        QFETCH(QString, stored);
        QFETCH(QString, english);
        // Both languages are installed in turn in one process, so a row also shows that the second
        // installation replaces the first.
        QVERIFY(QtTranslations::install(QtTranslations::Language::Russian));
        QCOMPARE(Names::shownValue(stored), stored);
        QCOMPARE(Dates::shortText(QDate(2026, 4, 12)), QString("12.04.2026"));
        QVERIFY(QtTranslations::install(QtTranslations::Language::English));
        QCOMPARE(Names::shownValue(stored), english);
        // 12 April is written with the month first in English, so the same date gives 04/12/2026
        // here and 12.04.2026 above.
        QCOMPARE(Dates::shortText(QDate(2026, 4, 12)), QString("04/12/2026"));
        QCOMPARE(Dates::fromShortText("04/12/2026"), QDate(2026, 4, 12));
        // The Russian form is refused in English, not read with day and month exchanged.
        QVERIFY(!Dates::fromShortText("12.04.2026").isValid());
        // A list shows the translated copy in the stored order: the index picks the stored value.
        const QStringList shown = Names::shown(Names::weekdays());
        QCOMPARE(shown.size(), 7);
        // The list starts with Sunday, which puts Wednesday at index 3.
        QCOMPARE(shown.value(3), QString("Wednesday"));
        // The way back goes by position: "Wednesday" is found at 3, and item 3 of the stored list
        // is "Среда". Sorting the shown copy would break this.
        QCOMPARE(Names::weekdays().value(shown.indexOf("Wednesday")), QString("Среда"));
    }

    // The missed count has the plural forms of English (Russian picks its three in code).
    void missedCountInEnglish()
    {
        QVERIFY(QtTranslations::install(QtTranslations::Language::English));
        // %n is replaced by the number, which also selects the singular or the plural form.
        auto missed = [](int n) { return QCoreApplication::translate("RirurTick", " (пропущено %n раз)", nullptr, n); };
        QCOMPARE(missed(1), QString(" (missed 1 time)"));
        QCOMPARE(missed(2), QString(" (missed 2 times)"));
        // 21 takes the plural in English, though in Russian numbers ending in 1, except 11, go
        // with the singular.
        QCOMPARE(missed(21), QString(" (missed 21 times)"));
    }

private:
    // One start in the language on the shared data folder, after adding a record past its
    // day and one ahead (both controlled); the first start makes the folder and its data.
    void openInLanguage()
    {
        QVERIFY(QtTranslations::install(QtTranslations::fromName(qEnvironmentVariable(kChild))));
        TestSupport::enableSeams();
        FakePlatform platform;
        {
            // Asked before the fresh data is installed, because that creates the file and the
            // answer would then be the same in every run.
            const bool first = !QFile::exists(Paths::databaseFile());
            if (first)
                TestSupport::installFreshData();
            // A connection with a name of its own, in a block of its own: it writes the records
            // and is gone before Startup opens the same file.
            DataBase db("LanguageWriter");
            db.setFile(Paths::databaseFile());
            db.connectDb();
            const QString yesterday = Dates::toStored(Clock::today().addDays(-1));
            const QString tomorrow = Dates::toStored(Clock::today().addDays(1));
            // Gives "Call ru" or "Call en", Latin letters in both cases. The first and the third
            // start use the same text.
            const QString text = "Call " + qEnvironmentVariable(kChild);
            db.exec(
                "INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, IDKey) VALUES (?, '10:00:00', ?, 1, '001', ?)",
                {yesterday, text + " (late)", text + yesterday});
            db.exec(
                "INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, IDKey) VALUES (?, '10:00:00', ?, 1, '001', ?)",
                {tomorrow, text, text + tomorrow});
            // Done on the first start alone: the later dumps must show these rows as they were
            // stored then, and a repeated insert would double them.
            if (first) {
                db.exec("INSERT INTO ABook (Name, Rem, IDVlad, IDKey, Sex, IDSex) "
                        "VALUES ('Smith', 'Отсутствует', '001', 'k1', 'Мужчина', 2)");
                db.exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) "
                        "VALUES (3, 'Понедельник', '09:00:00', 'Standup', 'Default', 0, 0, 9, 0, 2, -1)");
            }
            db.closeAll();
        }
        Startup start;
        QVERIFY(start.run(false));
        start.window()->show();
        // Runs the event loop until the work put off to the first show is done; the dump must not
        // be taken before it.
        QTRY_VERIFY(!start.window()->firstShowPending());
        // Visiting the pages brings in whatever showing them may write, so a stored value changed
        // on display would appear in the dump.
        for (int n = 1; n <= 6; ++n)
            start.window()->showPage(n);
        QFile out(qEnvironmentVariable(kDump));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(dump(*start.db()).join('\n').toUtf8());
    }

    void walkBoth(QtTranslations::Language language)
    {
        // Most checks run in both languages, and this flag turns the expectation round where the
        // two differ.
        const bool english = language == QtTranslations::Language::English;
        // Comes before the first widget is made, as widgets take their texts while they are built.
        QVERIFY(QtTranslations::install(language));
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        {
            // User data in Latin letters, with the stored names the rules look up beside it.
            DataBase db("LanguageWalkWriter");
            db.setFile(Paths::databaseFile());
            db.connectDb();
            const QString today = Dates::toStored(Clock::today());
            db.exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, IDKey) "
                    "VALUES (?, '10:00:00', 'Call Smith', 1, '001', 'r1')",
                    {today});
            // The name is in Latin letters, but the remark and the sex are stored in Russian, as
            // the program keeps them. The walk can then show whether the grid translates them.
            db.exec("INSERT INTO ABook (Name, Rem, IDVlad, IDKey, Sex, IDSex) "
                    "VALUES ('Smith', 'Отсутствует', '001', 'a1', 'Женщина', 3)");
            // Three kinds of reminder, for the three shapes of a stored day: a weekday, a day of
            // the month and a day with its month. They are looked for again near the end of the
            // walk.
            db.exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) VALUES "
                    "(3, 'Понедельник', '09:00:00', 'Standup', 'Default', 0, 0, 9, 0, 2, -1), "
                    "(4, '5-го числа', '09:00:00', 'Rent', 'Default', 5, 0, 9, 0, 0, -1), "
                    "(5, '21-е Марта', '09:00:00', 'Birthday', 'Default', 21, 3, 9, 0, 0, -1)");
            db.exec("INSERT INTO Passwd (Name, NameLink, Login, Pass, Type, Path) "
                    "VALUES ('Mail', 'Отсутствует', 'smith', 'secret', 'none', 'none')");
            // Ends the writer's connection before the program opens the database.
            db.closeAll();
        }
        FakePlatform platform;
        Walk walk;

        {
            // The password prompt and the splash are read without being shown. The block destroys
            // them before the start makes its own windows.
            Protection protection(Paths::protectionFile());
            InputPass prompt(protection);
            walk.widget(&prompt);
            Logoform splash;
            walk.widget(&splash);
        }
        Startup start;
        QVERIFY(start.run(false));
        MainWindow *w = start.window();
        w->show();
        QTRY_VERIFY(!w->firstShowPending());
        w->settingDialog(); // the dialogs are made
        for (int n = 1; n <= 6; ++n) {
            w->showPage(n);
            // The whole window is read again on each page, since a page may fill its grid or
            // change shared parts when it comes to the front.
            walk.widget(w);
        }
        walk.widget(w->helpWindow());
        walk.actions("tray menu", w->trayMenu()->actions());

        // Every window a page's command opens, walked and closed as it comes up.
        QStringList opened;
        QTimer closer;
        // A command that opens a modal dialog does not return from trigger() until the dialog
        // closes. The timer still fires inside the dialog's own event loop, reads the window and
        // closes it, and so lets the loop below go on.
        connect(&closer, &QTimer::timeout, this, [&] {
            QWidget *m = QApplication::activeModalWidget();
            // On most ticks no modal window is up, and there is nothing to do.
            if (!m)
                return;
            walk.widget(m);
            opened << QString::fromLatin1(m->metaObject()->className());
            // reject() ends a dialog as a cancel would, so the command does not go on to store
            // anything; another kind of modal window is simply closed.
            if (auto *d = qobject_cast<QDialog *>(m))
                d->reject();
            else
                m->close();
        });
        closer.start(5);
        for (int n = 1; n <= 6; ++n) {
            w->showPage(n);
            for (QAction *a : w->page(n)->actions()) {
                // Printing hands the page to a report program; the rest stays in the program.
                if (!a->isEnabled() || a->shortcut() == QKeySequence(Qt::Key_F7))
                    continue;
                a->trigger();
                // Lets windows that were opened without blocking, and other queued work, come up
                // before the next command.
                QCoreApplication::processEvents();
            }
        }
        // Reaches the dialogs that no page command opened, for example those of the main menu.
        // They are shown without exec(), so the loop does not block, and a dialog already seen is
        // read a second time.
        for (QDialog *d : w->findChildren<QDialog *>()) {
            d->show();
            QCoreApplication::processEvents();
            walk.widget(d);
            opened << QString::fromLatin1(d->metaObject()->className());
            d->hide();
        }
        closer.stop();
        // Guards the walk itself: a dialog that was not reached would leave its texts unread, and
        // the language checks below would pass without it. The names are those of the classes, as
        // recorded in opened.
        for (const char *dialog :
             {"AddRec",        "FilterRecs",  "RecTypeDialog", "AddTel",   "AddCont",    "FilterTel", "KindDialog",
              "AddRecordMess", "FilterCrier", "CrierTyDay",    "AddLinks", "AddFile",    "AddPass",   "Relationship",
              "Setting",       "Backup",      "Restore",       "Repair",   "ChangePass", "InfoPage",  "HelpWindow"})
            QVERIFY2(opened.contains(dialog), qPrintable(dialog + (": not opened; opened " + opened.join(", "))));

        // Rirur: its tray menu and tip, its message box.
        RirurTick tick;
        // The second program's tray objects are made in this process, as they need nothing but the
        // tick.
        TrayController tray(&tick);
        walk.actions("Rirur menu", tray.trayIcon()->contextMenu()->actions());
        walk.add("Rirur tip", tray.trayIcon()->toolTip());
        RirurBox box(translated("RirurBoxes", RirurBoxes::kMissedTitle), "Meeting", RirurBox::Kind::List);
        walk.widget(&box);
        // Messages given while the commands ran are read from the log, both title and text.
        for (const Msg::Shown &m : Msg::Seam::log()) {
            walk.add("message box title", m.title);
            walk.add("message box", m.text);
        }
        // A lower bound that shows the walk has read the interface; a broken walk would find no
        // Cyrillic either and pass.
        QVERIFY(walk.texts.size() > 300);

        if (english) {
            // Collects the leftovers first and fails once, so one run lists the places that still
            // need a translation.
            QStringList left;
            for (const Shown &s : std::as_const(walk.texts))
                if (cyrillic(s.text))
                    left << s.where + ": " + s.text;
            left.removeDuplicates();
            QVERIFY2(left.isEmpty(), qPrintable("Cyrillic in the English interface:\n" + left.join('\n')));
            // The letters drawn on icons are not widget texts, so the walk cannot meet them and
            // they are asked for directly.
            for (const char *glyph : {"Е", "Г", "П", "Ф", "К"})
                QVERIFY(!cyrillic(Icons::shownGlyph(QString::fromUtf8(glyph))));
        }
        // The texts of the interface, in the language: the Russian source or its translation.
        const std::pair<const char *, const char *> expected[] = {{"MainWindow", "Ежедневник"},
                                                                  {"MainWindow", "Адреса и Контакты"},
                                                                  {"MainWindow", "Пароли"},
                                                                  {"MainWindow", "Р&езервное копирование (Alt+e)"},
                                                                  {"Setting", "Настройки программы"},
                                                                  {"Setting", "Язык интерфейса"},
                                                                  {"Setting", "Основные"},
                                                                  {"HelpWindow", "Помощь"},
                                                                  {"NotebookPage", "Добавить запись (F1)"}};
        for (const auto &[context, source] : expected) {
            const QString text = translated(context, source);
            // True when exactly one side holds: in English the text must differ from the source,
            // in Russian it must equal it. A missing translation gives true != true and fails.
            QVERIFY2(english != (text == QString::fromUtf8(source)), qPrintable(text));
            // Compares the whole text, so the mnemonic sign and the key in brackets have to match
            // as well.
            QVERIFY2(walk.seen.contains(text), qPrintable(text + " is not shown"));
        }
        // The stored names in the grids, as the language shows them.
        for (const char *stored :
             {"В работе", "Без группы", "Еженедельное", "Понедельник", "5-го числа", "21-е Марта", "Отсутствует"}) {
            // These come from the inserted rows and the reference tables, so finding them in seen
            // shows that the grids pass stored values through shownValue.
            const QString shown = Names::shownValue(QString::fromUtf8(stored));
            QVERIFY2(english != (shown == QString::fromUtf8(stored)), qPrintable(shown));
            QVERIFY2(walk.seen.contains(shown), qPrintable(shown + " is not shown"));
        }
        // The guide in the language.
        const QString guide = w->helpWindow()->browser()->toPlainText();
        // The guide is one long document, so a heading is looked for inside it instead of an exact
        // match.
        QVERIFY(guide.contains(english ? "Backup and restore" : "Резервное копирование и восстановление"));
        // Toolbar icons by the command, not by its wording.
        QCOMPARE(Icons::commandIconName(translated("NotebookPage", "Добавить запись (F1)")), QString("list-add"));
        // In the English run the hint is an English text, yet the name must be the one the Russian
        // hint gives.
        QCOMPARE(Icons::commandIconName(translated("NotebookPage", "Поиск записи (F5)")), QString("edit-find"));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
