// The vault moved to and from KeePassXC, through its own command line: every title, user
// name, password and URL arrives, Cyrillic included, and comes back.
#include "passwords/keepass.h"
#include "passwords/passwordfield.h"
#include "passwords/protection.h"
#include "passwords/sealedprotection.h"
#include "passwords/vaultexchange.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultlock.h"
#include "passwords/vaultseal.h"
#include "platform/filedialog.h"

#include "tst_vaultfixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
using KeePass::Entry;
// `path` depends on `type`: an address for "web", a local file path for "prog", and empty for
// "none".
struct Seed {
    QString name, login, password, type, path;
};
const QList<Seed> kSeeds{
    {"Почта на Яндексе", "иван.петров", "Зелёный-Слон-4471", "web", "https://mail.yandex.ru/"},
    {"Банк, личный кабинет", "ivan", "пароль с \"кавычками\", запятой", "none", ""},
    {"Госуслуги", "+7 900 000-00-00", "Ёжик_в_тумане#19", "web", "https://www.gosuslugi.ru/"},
    {"Программа учёта", "admin", "tr0ub4dor&3xyz!", "prog", "/home/ivan/Документы/учёт.ods"},
};
// Cyrillic and spaces, so that the database password itself also depends on the prompts being
// answered in UTF-8.
const QString kDbPassword = QStringLiteral("пароль базы KeePassXC");

// The fields compared after a trip through KeePassXC. Group and notes are left out, so a
// difference in those two doesn't fail the comparison.
QStringList key(const Entry &e)
{
    return {e.title, e.username, e.password, e.url};
}
}

class TestVaultKeePass : public QObject
{
    Q_OBJECT
    VaultFixture f;
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_cli;

    // keepassxc-cli with a home of the test's own; `input` answers its password prompts.
    QString cli(const QStringList &args, const QString &input, bool *ok = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Home and configuration point into the temporary folder, so a run neither reads nor
        // changes the settings of the user's own KeePassXC. The offscreen platform lets the tool
        // start without a display.
        env.insert("HOME", m_tmp->path());
        env.insert("XDG_CONFIG_HOME", m_tmp->path() + "/config");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(m_cli, args);
        // The prompts' answers are all written up front, one per line, and then the channel is
        // closed. A prompt with no answer left meets the end of input instead of waiting for more.
        p.write(input.toUtf8());
        p.closeWriteChannel();
        const bool done = p.waitForFinished(60000);
        // Success needs all three: finished within the minute, not crashed, and exit code 0. A
        // caller that passes no `ok` gets whatever was printed, with no sign of failure.
        if (ok)
            *ok = done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (ok && !*ok)
            qWarning() << args << p.readAllStandardError();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString path(const QString &name) const { return m_tmp->path() + "/" + name; }
    QList<Entry> expected() const
    {
        QList<Entry> out;
        for (const Seed &s : kSeeds)
            out << Entry{{},
                         s.name,
                         s.login,
                         s.password,
                         s.type == "web"        ? s.path
                             : s.type == "prog" ? QUrl::fromLocalFile(s.path).toString()
                                                : QString(),
                         {}};
        return out;
    }
    void seedVault()
    {
        // The link name differs from the entry's name on purpose ("Госуслуги (связь)"), so a
        // mix-up of the two would show. Only the "none" seed gets the name that stands for no
        // link.
        for (const Seed &s : kSeeds)
            f.addEntry(s.name, s.login, s.password, s.type, s.type == "none" ? "Отсутствует" : s.name + " (связь)",
                       s.path);
        f.pass().reopen();
    }
    // Switches protection on and leaves the key open, so that the test can go on reading and
    // writing passwords. Passwords already in the vault are part of the change: the export test
    // seeds first and protects after, while the import test protects an empty vault.
    void protect()
    {
        Protection p(Paths::protectionFile());
        p.prepare();
        QVERIFY(SealedProtection::switchOn(p, "старт"));
        QVERIFY(VaultKey::isOpen());
    }
    // The vault as entries, the way a comparison reads them: title, login, password, link.
    QList<QStringList> vault()
    {
        QList<QStringList> out;
        // Ordered by key, that is, in the order the entries were added. PasswordField::read()
        // gives the password as text for sealed and open rows alike, so one comparison serves
        // both. NameLink isn't read here, and tests that care about it ask for it themselves.
        QSqlQuery q = f.db().exec("Select Name, Login, Pass, Type, Path From Passwd Order By IDRec");
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), PasswordField::read(q.value(2)),
                               q.value(3).toString(), q.value(4).toString()};
        return out;
    }

private slots:
    // Empty when the tool isn't installed; the tests that need it then skip, and the others still
    // run.
    void initTestCase() { m_cli = QStandardPaths::findExecutable("keepassxc-cli"); }
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        f.startWithSeal();
        // The lock is one instance shared by the whole run, so it is pointed at this test's
        // database once that is open. The message log and the queued file names are shared too,
        // and are emptied so that nothing left by an earlier test is read here.
        VaultLock::instance().attach(&f.db(), Paths::protectionFile());
        Msg::Seam::clear();
        FileDialog::Seam::clear();
    }
    void cleanup()
    {
        // The lock lets go of the database before stop() takes it away; in the other order it
        // would keep a pointer to an object that is gone.
        VaultLock::instance().attach(nullptr, QString());
        f.stop();
    }

    void ourXmlExportOpensInKeePassXC_data()
    {
        // Both rows expect the same file: sealing changes how passwords are stored, not what is
        // exported.
        QTest::addColumn<bool>("sealed");
        QTest::newRow("sealed vault") << true;
        QTest::newRow("open vault") << false;
    }
    void ourXmlExportOpensInKeePassXC()
    {
        QFETCH(bool, sealed);
        seedVault();
        if (sealed)
            protect();
        const QString file = path("хранилище.xml");
        // Answers the file dialog that the export is about to open, so it must be queued before
        // the call.
        FileDialog::Seam::queue(file);
        QVERIFY(VaultExchange::exportVault(f.db()));
        // Warned before the chooser, and told again after.
        const QList<Msg::Shown> shown = Msg::Seam::log();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].text.startsWith("Файл будет содержать все пароли хранилища в открытом виде"));
        QVERIFY(shown[1].text.startsWith("Записей выгружено: 4 в файл "));
        // The file holds passwords in clear text, so its owner may read and write it while the
        // group and others get nothing. The mask keeps only the group and other bits, and the
        // result must be empty.
        const QFileDevice::Permissions perms = QFileInfo(file).permissions();
        QVERIFY((perms & QFileDevice::ReadOwner) && (perms & QFileDevice::WriteOwner));
        QCOMPARE(
            perms
                & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            QFileDevice::Permissions());
        // The skip comes after the checks of the warnings, the count and the permissions, so those
        // run even on a machine without the tool.
        if (m_cli.isEmpty())
            QSKIP("keepassxc-cli is not installed (scripts/deps.sh installs keepassxc)");
        bool ok = false;
        // Creating a database asks for the new password twice, to set and to repeat it, hence two
        // lines of input; the later commands only open it and need one. "-t 100" asks for a
        // decryption time of 100 ms, which keeps the key derivation short.
        cli({"import", "-p", "-t", "100", file, path("new.kdbx")}, kDbPassword + "\n" + kDbPassword + "\n", &ok);
        QVERIFY(ok);
        const QString csv = cli({"export", "-f", "csv", path("new.kdbx")}, kDbPassword + "\n", &ok);
        QVERIFY(ok);
        const std::optional<QList<Entry>> back = KeePass::fromCsv(csv.toUtf8());
        QVERIFY(back);
        QList<QStringList> got, want;
        for (const Entry &e : *back)
            got << key(e);
        for (const Entry &e : expected())
            want << key(e);
        // Compared without sorting, so the entries must also come back in the order they were
        // exported.
        QCOMPARE(got, want);
        // And one entry as `show` tells it, password included.
        const QString shownEntry = cli({"show", "-s", path("new.kdbx"), "Почта на Яндексе"}, kDbPassword + "\n", &ok);
        QVERIFY(ok);
        QVERIFY2(shownEntry.contains("Password: Зелёный-Слон-4471"), qPrintable(shownEntry));
        QVERIFY(shownEntry.contains("UserName: иван.петров"));
    }

    void aKeePassXCDatabaseComesIn_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("csv") << "csv";
        QTest::newRow("xml") << "xml";
    }
    void aKeePassXCDatabaseComesIn()
    {
        QFETCH(QString, format);
        if (m_cli.isEmpty())
            QSKIP("keepassxc-cli is not installed (scripts/deps.sh installs keepassxc)");
        protect();
        // A link target the vault knows: the URL comes back as that link.
        f.addItem("ILinks", "Почтовый ящик", "https://mail.example.ru/");
        bool ok = false;
        const QString db = path("их.kdbx");
        cli({"db-create", "-p", "-t", "100", db}, kDbPassword + "\n" + kDbPassword + "\n", &ok);
        QVERIFY(ok);
        struct Made {
            QString title, user, url;
        };
        // Three kinds of URL: one that matches the item added above, none at all, and one the
        // vault doesn't know. They should arrive as "web", "none" and "web".
        const QList<Made> made{{"Почта", "анна", "https://mail.example.ru/"},
                               {"Форум «Рыбалка»", "рыбак_01", ""},
                               {"Интернет-банк", "anna.s", "https://bank.example.ru/login"}};
        for (const Made &m : made) {
            // "-g -L 24" has the tool generate a password of 24 characters, and "-l -U -n -s" mix
            // in lower case, upper case, digits and special characters. The same "-s" given to
            // `show` below means something else: print protected values.
            QStringList args{"add", "-g", "-L", "24", "-l", "-U", "-n", "-s", "-u", m.user};
            if (!m.url.isEmpty())
                args << "--url" << m.url;
            cli(args << db << m.title, kDbPassword + "\n", &ok);
            QVERIFY(ok);
        }
        const QString exported = cli({"export", "-f", format, db}, kDbPassword + "\n", &ok);
        QVERIFY(ok);
        const QString file = path("их." + format);
        {
            // The inner block closes the file, and so flushes it, before the import opens it by
            // name.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(exported.toUtf8());
        }
        // The passwords KeePassXC generated, as it tells them.
        QStringList generated;
        for (const Made &m : made) {
            const QString one = cli({"show", "-s", "-a", "Password", db, m.title}, kDbPassword + "\n", &ok);
            QVERIFY(ok);
            // `show` ends its output with a newline, which trimmed() removes. The size check then
            // proves that the text is the password alone, with no prompt or label mixed in.
            generated << one.trimmed();
            QCOMPARE(generated.last().size(), 24);
        }
        FileDialog::Seam::queue(file);
        QVERIFY(VaultExchange::importVault(f.db()));
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Добавлено записей: 3; пропущено (такие уже есть): 0."});
        const QList<QStringList> v = vault();
        QCOMPARE(v.size(), 3);
        QList<QStringList> want;
        for (int i = 0; i < made.size(); ++i)
            want << QStringList{made[i].title, made[i].user, generated[i], made[i].url.isEmpty() ? "none" : "web",
                                made[i].url};
        // Both lists are sorted, so this test doesn't depend on the order in which KeePassXC
        // exports its entries.
        std::sort(want.begin(), want.end());
        QList<QStringList> got = v;
        std::sort(got.begin(), got.end());
        QCOMPARE(got, want);
        // Sealed like any other entry; the known address is linked by its name.
        QCOMPARE(f.db().scalar("Select Count(*) From Passwd Where typeof(Pass) = 'blob'").toInt(), 3);
        QCOMPARE(f.db().scalar("Select NameLink From Passwd Where Name = 'Почта'").toString(),
                 QString("Почтовый ящик"));
        // The same file again: every entry skipped, nothing added.
        Msg::Seam::clear();
        FileDialog::Seam::queue(file);
        QVERIFY(VaultExchange::importVault(f.db()));
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Добавлено записей: 0; пропущено (такие уже есть): 3."});
        QCOMPARE(f.entryCount(), 3);
    }

    // Out and back in through our own files: nothing changes, nothing is added twice.
    void roundTripThroughOurOwnFiles_data()
    {
        // The format reaches the export and the import only as the ending of the file name.
        QTest::addColumn<QString>("format");
        QTest::newRow("xml") << "xml";
        QTest::newRow("csv") << "csv";
    }
    void roundTripThroughOurOwnFiles()
    {
        QFETCH(QString, format);
        seedVault();
        const QList<QStringList> before = vault();
        const QString file = path("моё." + format);
        FileDialog::Seam::queue(file);
        QVERIFY(VaultExchange::exportVault(f.db()));
        // One of the four seeds is removed, so the import should add 1 entry and recognise the
        // other 3 as already there.
        f.db().exec("Delete From Passwd Where Name = ?", {kSeeds[0].name});
        Msg::Seam::clear();
        FileDialog::Seam::queue(file);
        QVERIFY(VaultExchange::importVault(f.db()));
        QCOMPARE(TestSupport::shownTexts(), QStringList{"Добавлено записей: 1; пропущено (такие уже есть): 3."});
        // The entry that comes back is a new row with a new key, so its place in the list may
        // change. That is why the test compares the sizes and then looks for the entry itself,
        // instead of comparing the lists whole.
        QList<QStringList> after = vault();
        QCOMPARE(after.size(), before.size());
        QVERIFY(
            after.contains(QStringList{kSeeds[0].name, kSeeds[0].login, kSeeds[0].password, "web", kSeeds[0].path}));
    }

    // A URL, or notes that are only an address or a file, come back as links; a known
    // target by its own name.
    void linksComeBackWhereTheyMatch_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("link"); // type, name, path
        QTest::newRow("a known internet link") << "https://mail.example.ru/"
                                               << "" << QStringList{"web", "Почтовый ящик", "https://mail.example.ru/"};
        QTest::newRow("an unknown address")
            << "https://new.example.ru/a?b=1"
            << "" << QStringList{"web", "https://new.example.ru/a?b=1", "https://new.example.ru/a?b=1"};
        // The file URL has to be turned back into "/opt/учёт/run" before it can match the FLinks
        // item the test adds. The test creates no such file on disk: the match is with the stored
        // path.
        QTest::newRow("a known program as a file URL")
            << QUrl::fromLocalFile("/opt/учёт/run").toString() << "" << QStringList{"prog", "Учёт", "/opt/учёт/run"};
        // The spaces around the address must be trimmed off, both for recognising it and in the
        // stored name and path.
        QTest::newRow("an address in the notes")
            << ""
            << "  https://notes.example.ru/  "
            << QStringList{"web", "https://notes.example.ru/", "https://notes.example.ru/"};
        QTest::newRow("a file in the notes") << ""
                                             << "/opt/учёт/run" << QStringList{"prog", "Учёт", "/opt/учёт/run"};
        // Notes that hold ordinary words give no link, and the entry looks like one added without
        // a link.
        QTest::newRow("notes of words") << ""
                                        << "пин-код от домофона 1234" << QStringList{"none", "Отсутствует", ""};
    }
    void linksComeBackWhereTheyMatch()
    {
        QFETCH(QString, url);
        QFETCH(QString, notes);
        QFETCH(QStringList, link);
        f.addItem("ILinks", "Почтовый ящик", "https://mail.example.ru/");
        f.addItem("FLinks", "Учёт", "/opt/учёт/run");
        // Goes straight to importEntries(), with no file or dialog between, so only the matching
        // of links is tested. One entry is added, so newest() is that entry.
        const KeePass::Imported r = KeePass::importEntries(f.db(), {{{}, "Запись", "u", "p", url, notes}});
        QCOMPARE(r.added, 1);
        QCOMPARE((QStringList{f.column(f.newest(), "Type").toString(), f.column(f.newest(), "NameLink").toString(),
                              f.column(f.newest(), "Path").toString()}),
                 link);
    }

    // One transaction: a failure partway adds nothing.
    void aFailedImportAddsNothing()
    {
        seedVault();
        // The trigger refuses the second of three entries, when "новая 1" has already been
        // inserted. Only a rollback of the whole import brings the count back to the 4 seeds;
        // without it there would be 5 or more.
        f.db().exec("Create Trigger refuse Before Insert On Passwd When NEW.Name = 'сбой' "
                    "Begin Select Raise(Abort, 'отказ базы'); End");
        const QList<Entry> entries{
            {{}, "новая 1", "a", "p1", {}, {}}, {{}, "сбой", "b", "p2", {}, {}}, {{}, "новая 3", "c", "p3", {}, {}}};
        const KeePass::Imported r = KeePass::importEntries(f.db(), entries);
        QVERIFY(r.error.contains("отказ базы"));
        // The count must be 0 too, although one insert went through before the failure.
        QCOMPARE(r.added, 0);
        QCOMPARE(f.entryCount(), kSeeds.size());
    }

    void csvIsReadByItsHeader_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("first"); // group, title, user, password, url, notes
        // The leading "Root" is dropped from the group, so "Root/Почта" gives "Почта". Inside
        // quotes a comma and a line break belong to the value, and a doubled quote stands for one:
        // "a,b""c" reads as a,b"c.
        QTest::newRow("ours") << QByteArray("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\"\n"
                                            "\"Root/Почта\",\"Я\",\"u\",\"a,b\"\"c\",\"https://x\",\"две\nстроки\"\n")
                              << QStringList{"Почта", "Я", "u", "a,b\"c", "https://x", "две\nстроки"};
        // The byte order mark must be removed before the header is matched, or the first column
        // wouldn't be called "Title". Columns are found by name, so the order is free, "User Name"
        // with a space is accepted, "Extra" is ignored, and the absent group, URL and notes come
        // out empty.
        QTest::newRow("other order, CRLF, BOM") << QByteArray("\xEF\xBB\xBF"
                                                              "Title,Password,User Name,Extra\r\nВход,секрет,,x\r\n")
                                                << QStringList{"", "Вход", "", "секрет", "", ""};
        // The columns after "Notes" are ignored, and a group of just "Root" becomes an empty one.
        QTest::newRow("KeePassXC's columns")
            << QByteArray("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\",\"Icon\",\"Last "
                          "Modified\",\"Created\"\n\"Root\",\"T\",\"U\",\"P\",\"\",\"\",\"\",\"0\",\"2027\",\"2027\"\n")
            << QStringList{"", "T", "U", "P", "", ""};
    }
    void csvIsReadByItsHeader()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, first);
        const std::optional<QList<Entry>> e = KeePass::fromCsv(csv);
        QVERIFY(e);
        QCOMPARE(e->size(), 1);
        const Entry &x = e->first();
        QCOMPARE((QStringList{x.group, x.title, x.username, x.password, x.url, x.notes}), first);
    }

    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The header has no "Password" column, so the whole file is refused rather than read as
        // entries with empty passwords.
        QTest::newRow("csv without a password column") << "csv" << QByteArray("Title,Login\nx,y\n") << "\"Password\"";
        QTest::newRow("xml cut short") << "xml" << QByteArray("<?xml version=\"1.0\"?><KeePassFile><Root><Group>")
                                       << "KeePass XML";
        // This XML is well formed, but its password is marked as protected. It must be refused,
        // since taking the value as it stands would store the encoded text as the password.
        QTest::newRow("xml with protected values")
            << "xml"
            << QByteArray("<KeePassFile><Root><Group><Entry><String><Key>Password</Key><Value "
                          "Protected=\"True\">AAAA</Value></String></Entry></Group></Root></KeePassFile>")
            << "зашифрованы";
    }
    void unreadableFilesAreRefused()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        seedVault();
        const QString file = path("плохой." + format);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closed here so that the bytes are on disk when the import opens the same file.
        out.close();
        FileDialog::Seam::queue(file);
        QVERIFY(!VaultExchange::importVault(f.db()));
        // Exactly one message, which names both the file, with the platform's own separators, and
        // the reason. The vault must hold the same number of entries afterwards.
        QCOMPARE(TestSupport::shownTexts().size(), 1);
        QVERIFY2(TestSupport::shownTexts()[0].contains(QDir::toNativeSeparators(file))
                     && TestSupport::shownTexts()[0].contains(reason),
                 qPrintable(TestSupport::shownTexts()[0]));
        QCOMPARE(f.entryCount(), kSeeds.size());
    }

    void xmlHistoryAndGroups()
    {
        // The outermost group is the database itself: "Верх" sits directly in it and gets an empty
        // group, while "Внутри" gets "Работа". The <History> of "Внутри" holds an older copy of
        // the same entry, which must neither count as a third entry nor replace the password
        // "нынешний" with "прежний".
        const QByteArray xml
            = "<KeePassFile><Root><Group><Name>База</Name>"
              "<Entry><String><Key>Title</Key><Value>Верх</Value></String>"
              "<String><Key>Password</Key><Value>1</Value></String></Entry>"
              "<Group><Name>Работа</Name><Entry><String><Key>Title</Key><Value>Внутри</Value></String>"
              "<String><Key>Password</Key><Value>нынешний</Value></String>"
              "<History><Entry><String><Key>Title</Key><Value>Внутри</Value></String>"
              "<String><Key>Password</Key><Value>прежний</Value></String></Entry></History></Entry></Group>"
              "</Group></Root></KeePassFile>";
        const std::optional<QList<Entry>> e = KeePass::fromXml(xml);
        QVERIFY(e);
        QCOMPARE(e->size(), 2);
        QCOMPARE((*e)[0].group, QString());
        QCOMPARE((*e)[1].group, QString("Работа"));
        QCOMPARE((*e)[1].password, QString("нынешний"));
    }
};

// The test class with Q_OBJECT is declared in this .cpp file, so the moc output has to be included
// below it for the class to link.
QTEST_MAIN(TestVaultKeePass)
#include "tst_vaultkeepass.moc"
