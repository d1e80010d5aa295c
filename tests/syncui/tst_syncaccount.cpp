/*
 * Works the account dialog and the conflict window the way a user does, with clicks, typed text
 * and Enter, and checks what reaches the settings file and the server. Most dialog tests talk to a
 * real Radicale server started for that one test. A check or save runs on after the click, so the
 * signal spies are set up before it and waited for afterwards. Message boxes go through a seam
 * that takes its answers from a queue and keeps a log, so an answer must be queued before the
 * question can come up.
 */
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "support/testsupport.h"
#include "sync/davtypes.h"

#include "privatebus.h"
#include "radicale.h"
#include "syncui/conflictdialog.h"
#include "syncui/syncconfig.h"
#include "syncui/syncdialog.h"
#include "syncui/syncpassword.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QtTest>

// Needed both for the data column and for reading the choice out of the recorded signal.
Q_DECLARE_METATYPE(ConflictChoice)

namespace {
// The raw bytes, read past the settings reader, so that line ends, comments and unknown sections
// can be compared exactly. A file that can't be opened gives an empty array.
QByteArray settingsBytes()
{
    QFile f(Paths::settingsFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fields go in by position: address, user, password, pinned fingerprint.
DavAccount accountOf(const Radicale &server, const QByteArray &pinned = {})
{
    return {server.url(), QString::fromLatin1(Radicale::kUser), QString::fromLatin1(Radicale::kPassword), pinned};
}

// Asks the server over a connection of its own, so the answer does not depend on what the dialog
// believes. A failed connection or search gives an empty list.
QList<DavCollection> collectionsOn(const Radicale &server, const QByteArray &pinned = {})
{
    std::unique_ptr<DavTransport> t = openDavTransport(accountOf(server, pinned));
    DavDiscovery d;
    if (!t || !t->discover(&d))
        return {};
    return d.collections;
}

// The first entry that contains the text, or -1. The callers compare the result with kNew: a
// higher index is a collection found on the server.
int indexOf(QComboBox *box, const QString &text)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).contains(text))
            return i;
    return -1;
}
}

class TestSyncAccount : public QObject
{
    Q_OBJECT
    PrivateBus m_bus; // no secret store answers: the password stays in memory

    // Fills in the three boxes without starting a search; another password can be passed to make
    // the login fail.
    void fill(SyncDialog &d, const Radicale &server, const QString &password = Radicale::kPassword)
    {
        d.serverBox()->setText(server.url().toString());
        d.userBox()->setText(Radicale::kUser);
        d.passwordBox()->setText(password);
    }

private slots:
    // The private bus has to run before anything speaks to the session bus, or the desktop's own
    // secret store could be asked.
    void initTestCase()
    {
        const QString why = m_bus.start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        TestSupport::enableSeams();
    }

    // Runs before every data row as well. The tests compare exact numbers of messages, so the log
    // must start empty, and a password remembered from the last test must not help the next one.
    void init()
    {
        TestSupport::installFreshData();
        Msg::Seam::clear();
        SyncPassword::forgetRun();
    }

    void syncSectionAddedWithTheOthersKept()
    {
        // CRLF line ends, a comment and a section the program does not know: things that would be
        // lost if the file were written anew from parsed values.
        const QByteArray before
            = "[Setting]\r\ninfo=1\r\n; a comment\r\n[Backup]\r\nwhen=1\r\n[Later]\r\nunknown=kept\r\n";
        {
            QFile f(Paths::settingsFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        QCOMPARE(SyncConfig::load().every, 15); // none yet: the default
        SyncConfig c;
        c.server = QUrl("https://dav.example.org/dav/");
        c.user = "анна";
        c.notebook = QUrl("https://dav.example.org/dav/anna/notes/");
        // An address with percent-encoded letters, to show that it comes back from the file equal
        // to the one saved.
        c.addresses = QUrl("https://dav.example.org/dav/anna/%D0%B0%D0%B4%D1%80%D0%B5%D1%81%D0%B0/");
        // Zero differs from the default of 15, so reading it back proves it was stored and not
        // taken for a missing value.
        c.every = 0;
        c.fingerprint = "AB:CD:EF";
        QVERIFY(c.save());
        const QByteArray after = settingsBytes();
        QVERIFY2(after.startsWith(before), after.constData()); // the sections before, byte for byte
        // The section starts at or after the end of the old text; a missing section gives -1 and
        // fails here too.
        QVERIFY(after.indexOf("[Sync]") > before.size() - 1);
        QVERIFY(!after.contains("password"));
        const SyncConfig back = SyncConfig::load();
        QCOMPARE(back.server, c.server);
        QCOMPARE(back.user, c.user);
        QCOMPARE(back.notebook, c.notebook);
        QCOMPARE(back.reminders, QUrl());
        QCOMPARE(back.addresses, c.addresses);
        QCOMPARE(back.every, 0);
        QCOMPARE(back.fingerprint, c.fingerprint);
        // Notebook and addresses. Reminders were left without an address and do not count.
        QCOMPARE(back.targets().size(), 2);
        QVERIFY(back.configured());
    }

    void conflictWindowAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<ConflictChoice>("choice");
        QTest::newRow("mine") << "keepMine" << ConflictChoice::KeepMine;
        QTest::newRow("server") << "takeServer" << ConflictChoice::TakeServer;
        QTest::newRow("both") << "keepBoth" << ConflictChoice::KeepBoth;
        // An empty button name stands for pressing Enter in the list, which must give the same
        // answer as the default button.
        QTest::newRow("Enter") << QString() << ConflictChoice::KeepBoth;
    }
    void conflictWindowAnswers()
    {
        QFETCH(QString, button);
        QFETCH(ConflictChoice, choice);
        ConflictDialog d;
        SyncConflict first, second;
        first.row = 7;
        first.href = "/anna/notes/a.ics";
        first.mine = "Купить хлеб\n2027-01-03";
        first.theirs = "Купить хлеб и молоко\n2027-01-03";
        // The server's text stays empty for this one; the window must then say that the item was
        // deleted there.
        second.data = SyncTarget::Addresses;
        second.row = 9;
        second.mine = "Иванов";
        d.setConflicts({first, second});
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.windowTitle(), QString("Конфликты синхронизации"));
        QCOMPARE(d.list()->count(), 2);
        // Nothing has been selected yet, so the window shows the first conflict by itself.
        QCOMPARE(d.findChild<QPlainTextEdit *>("mine")->toPlainText(), first.mine);
        QCOMPARE(d.findChild<QPlainTextEdit *>("theirs")->toPlainText(), first.theirs);
        QVERIFY(d.button(ConflictChoice::KeepBoth)->isDefault());
        QVERIFY(!d.button(ConflictChoice::KeepMine)->isDefault() && !d.button(ConflictChoice::TakeServer)->isDefault());
        d.list()->setCurrentRow(1);
        QVERIFY(d.findChild<QPlainTextEdit *>("theirs")->toPlainText().contains("удалена на сервере"));
        QSignalSpy answered(&d, &ConflictDialog::answered);
        // The key goes to the list and not to a button, so it has to find its way to the default
        // one.
        if (button.isEmpty())
            QTest::keyClick(d.list(), Qt::Key_Return);
        else
            QTest::mouseClick(d.findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(answered.count(), 1);
        // The signal carries the place in the list, 1, and not the conflict's row, 9.
        QCOMPARE(answered[0][0].toInt(), 1);
        QCOMPARE(answered[0][1].value<ConflictChoice>(), choice);
        // The entry is taken out only once the answer is settled, and the window stays open while
        // another conflict is left.
        d.settled(1);
        QCOMPARE(d.list()->count(), 1);
        QVERIFY(d.isVisible());
        // With the second entry gone the first is still at 0.
        d.settled(0);
        QVERIFY(!d.isVisible()); // the last one settled
    }

    // "Проверить" lists what the server has; "new" makes collections there on "OK".
    void checkListsAndNewMakes()
    {
        Radicale server;
        if (const QString why = server.start(); !why.isEmpty())
            QFAIL(qPrintable("Radicale (scripts/deps.sh) did not start: " + why));
        {
            // Two collections are made before the dialog looks, so that the search has something
            // to find.
            std::unique_ptr<DavTransport> t = openDavTransport(accountOf(server));
            DavDiscovery d;
            QVERIFY(t && t->discover(&d));
            // Takes both events and tasks, which is why it must be offered for the notebook and
            // for the reminders below.
            QVERIFY(t->makeCalendar(d.calendarHome.resolved(QUrl("work/")), "Рабочий", {"VEVENT", "VTODO"}));
            QVERIFY(t->makeAddressBook(d.addressBookHome.resolved(QUrl("friends/")), "Друзья"));
        }
        SyncDialog d;
        d.show();
        fill(d, server);
        QSignalSpy checked(&d, &SyncDialog::checked);
        QTest::mouseClick(d.checkButton(), Qt::LeftButton);
        QVERIFY(d.working()); // the window answers while the search runs
        QTRY_COMPARE(checked.count(), 1);
        QVERIFY2(checked[0][0].toBool(), qPrintable(TestSupport::shownTexts().join('\n')));
        QComboBox *notebook = d.choice(SyncTarget::Notebook), *reminders = d.choice(SyncTarget::Reminders),
                  *addresses = d.choice(SyncTarget::Addresses);
        QVERIFY(indexOf(notebook, "Рабочий") > SyncDialog::kNew);
        QVERIFY(indexOf(reminders, "Рабочий") > SyncDialog::kNew);
        QVERIFY(indexOf(addresses, "Друзья") > SyncDialog::kNew);
        // The lists are kept apart by kind: no calendar among the address books and no address
        // book among the calendars.
        QCOMPARE(indexOf(addresses, "Рабочий"), -1);
        QCOMPARE(indexOf(notebook, "Друзья"), -1);

        // Choosing "new" and typing a name is all that is done here; the collection is made on the
        // server after OK.
        notebook->setCurrentIndex(SyncDialog::kNew);
        d.newName(SyncTarget::Notebook)->setText("Мой блокнот");
        reminders->setCurrentIndex(indexOf(reminders, "Рабочий"));
        addresses->setCurrentIndex(SyncDialog::kNew);
        d.newName(SyncTarget::Addresses)->setText("Мои адреса");
        d.everyBox()->setValue(30);
        QSignalSpy saved(&d, &SyncDialog::saved);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QTRY_COMPARE(saved.count(), 1);
        QVERIFY(!d.isVisible());
        QVERIFY(TestSupport::shownTexts().isEmpty());

        const SyncConfig c = SyncConfig::load();
        QCOMPARE(c.user, QString(Radicale::kUser));
        QCOMPARE(c.every, 30);
        QVERIFY(c.reminders.path().endsWith("/work/"));
        // With no secret store on this bus the password is kept in memory, and it must not end up
        // in the settings.
        QVERIFY(!settingsBytes().contains(Radicale::kPassword));
        // Keyed by path, to find the saved addresses among what the server really holds.
        QMap<QString, DavCollection> byPath;
        for (const DavCollection &col : collectionsOn(server))
            byPath.insert(col.url.path(), col);
        QVERIFY2(byPath.contains(c.notebook.path()), qPrintable(c.notebook.toString()));
        QCOMPARE(byPath[c.notebook.path()].displayName, QString("Мой блокнот"));
        QCOMPARE(byPath[c.notebook.path()].kind, DavCollection::Calendar);
        QVERIFY(byPath.contains(c.addresses.path()));
        QCOMPARE(byPath[c.addresses.path()].displayName, QString("Мои адреса"));
        QCOMPARE(byPath[c.addresses.path()].kind, DavCollection::AddressBook);
        // The two made beforehand and the two new ones. A fifth would mean that something was
        // created twice.
        QCOMPARE(byPath.size(), 4);

        // Opened again, the dialog shows what was chosen.
        d.load();
        QVERIFY(d.choice(SyncTarget::Notebook)->currentIndex() > SyncDialog::kNew);
        // The entry carries the collection's address as its data, so the right one is selected and
        // not just some existing one.
        QCOMPARE(d.choice(SyncTarget::Notebook)->currentData().toUrl(), c.notebook);
    }

    // A certificate nobody vouches for: its fingerprint asked about, pinned only when trusted.
    void untrustedCertificate_data()
    {
        QTest::addColumn<bool>("trust");
        QTest::newRow("trusted") << true;
        QTest::newRow("refused") << false;
    }
    void untrustedCertificate()
    {
        QFETCH(bool, trust);
        Radicale server;
        // True starts the server with TLS and a certificate of its own.
        if (const QString why = server.start(true); !why.isEmpty())
            QFAIL(qPrintable("Radicale with TLS did not start: " + why));
        // openssl prints a label, "=" and the fingerprint; only the part after the last "=" is
        // kept, in upper case as the dialog shows it.
        const QByteArray print
            = runTool("openssl", {"x509", "-in", server.certificateFile(), "-noout", "-fingerprint", "-sha256"})
                  .trimmed()
                  .split('=')
                  .last()
                  .toUpper();
        // SHA-256 gives 32 bytes, so 31 colons between them. An openssl that failed would print
        // nothing and stop the test here.
        QVERIFY(print.count(':') == 31);
        // Queued before the click, because the question comes up during the search.
        Msg::Seam::queue(trust ? Msg::Answer::Yes : Msg::Answer::No);
        SyncDialog d;
        d.show();
        fill(d, server);
        QSignalSpy checked(&d, &SyncDialog::checked);
        QTest::mouseClick(d.checkButton(), Qt::LeftButton);
        QTRY_COMPARE(checked.count(), 1);
        QCOMPARE(checked[0][0].toBool(), trust);
        const QList<Msg::Shown> shown = Msg::Seam::log();
        // Trusting takes the one question. Refusing makes the search fail, and that is told in a
        // second message, an error.
        QCOMPARE(shown.size(), trust ? 1 : 2);
        QCOMPARE(shown[0].buttons, Msg::Buttons::YesNo);
        QVERIFY2(shown[0].text.contains(QString::fromLatin1(print)), qPrintable(shown[0].text));
        if (!trust) {
            QCOMPARE(shown[1].icon, Msg::Icon::Error);
            // After a refusal there is nothing to save.
            return;
        }
        QSignalSpy saved(&d, &SyncDialog::saved);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QTRY_COMPARE(saved.count(), 1);
        // What is pinned is the fingerprint openssl worked out from the certificate file, not just
        // whatever the dialog showed.
        QCOMPARE(SyncConfig::load().fingerprint, print);
    }

    void wrongPasswordToldWithTheServersStatus()
    {
        Radicale server;
        if (const QString why = server.start(); !why.isEmpty())
            QFAIL(qPrintable("Radicale did not start: " + why));
        SyncDialog d;
        d.show();
        fill(d, server, "not-the-password");
        QSignalSpy checked(&d, &SyncDialog::checked);
        QTest::mouseClick(d.checkButton(), Qt::LeftButton);
        QTRY_COMPARE(checked.count(), 1);
        QVERIFY(!checked[0][0].toBool());
        const QStringList shown = TestSupport::shownTexts();
        QCOMPARE(shown.size(), 1);
        // The text must hold the server's status, 401, so that a wrong password can be told from a
        // server that is not there.
        QVERIFY2(shown[0].startsWith("Не удалось найти коллекции на сервере") && shown[0].contains("401"),
                 qPrintable(shown[0]));
    }

    // A server that takes the connection and never answers: "Прервать" gives the window back.
    void searchStopped()
    {
        QTcpServer silent;
        // Port 0 lets the system pick a free one. The system completes the connection by itself,
        // and nothing here ever reads or answers the request.
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        SyncDialog d;
        d.show();
        d.serverBox()->setText(QString("http://127.0.0.1:%1/").arg(silent.serverPort()));
        d.userBox()->setText("anna");
        d.passwordBox()->setText("pw");
        QSignalSpy checked(&d, &SyncDialog::checked);
        QTest::mouseClick(d.checkButton(), Qt::LeftButton);
        // While the search runs only stopping is possible; OK stays off so that a half-checked
        // account can't be saved.
        QVERIFY(d.working() && d.stopButton()->isEnabled() && !d.okButton()->isEnabled());
        QTRY_VERIFY(silent.hasPendingConnections() || silent.isListening());
        QTest::mouseClick(d.stopButton(), Qt::LeftButton);
        // Compared at once and not waited for: the click itself must end the search and report it
        // as failed.
        QCOMPARE(checked.count(), 1);
        QVERIFY(!checked[0][0].toBool());
        QVERIFY(!d.working() && d.checkButton()->isEnabled() && d.okButton()->isEnabled());
        // The user asked for the stop, so no error message may follow.
        QVERIFY(TestSupport::shownTexts().isEmpty());
    }
};

// QTEST_MAIN sets up the application object that the windows above need.
QTEST_MAIN(TestSyncAccount)
#include "tst_syncaccount.moc"
