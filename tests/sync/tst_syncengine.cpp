#include "crier/rules.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "sync/syncengine.h"
#include "sync/syncstate.h"

#include "radicale.h"
#include "tinyserver.h"

#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

using Data = SyncTarget::Data;
Q_DECLARE_METATYPE(ConflictChoice)
Q_DECLARE_METATYPE(SyncTarget::Data)

namespace {

QByteArray picture()
{
    return TestSupport::picture({24, 16}, QColor(30, 120, 200));
}

// Items as another program on another device writes them.
QByteArray otherTodo(const QByteArray &uid, const QString &summary)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Device//EN\r\nBEGIN:VTODO\r\nUID:" + uid
        + "\r\nDTSTAMP:20270103T080000Z\r\nDUE:20270110T090000\r\nSUMMARY:" + summary.toUtf8()
        + "\r\nLOCATION:Дача\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}
QByteArray otherEvent(const QByteArray &uid, const QString &summary)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Device//EN\r\nBEGIN:VEVENT\r\nUID:" + uid
        + "\r\nDTSTAMP:20270103T080000Z\r\nDTSTART:20270111T100000\r\nSUMMARY:" + summary.toUtf8()
        + "\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0M\r\nDESCRIPTION:" + summary.toUtf8()
        + "\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}
QByteArray otherCard(const QByteArray &uid, const QString &name, const QByteArray &photo)
{
    QByteArray folded;
    const QByteArray b64 = photo.toBase64();
    for (qsizetype i = 0; i < b64.size(); i += 60)
        folded += (i ? "\r\n " : "") + b64.mid(i, 60);
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nFN:" + name.toUtf8() + "\r\nN:" + name.toUtf8()
        + ";;;;\r\nTEL;TYPE=CELL:+7 900 123-45-67\r\nNICKNAME:Не показываем\r\nPHOTO;ENCODING=b;TYPE=JPEG:" + folded
        + "\r\nEND:VCARD\r\n";
}

// The value of an item's first property of that name, its folded lines joined.
QString field(const QByteArray &item, const QByteArray &name)
{
    const QByteArray unfolded = QByteArray(item).replace("\r\n ", "").replace("\n ", "");
    for (const QByteArray &line : unfolded.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.startsWith(name + ':') || l.startsWith(name + ';'))
            return QString::fromUtf8(l.mid(l.indexOf(':') + 1));
    }
    return {};
}

// The request passed on to the server at that port as it came, and its answer whole.
QByteArray relayed(QByteArray request, quint16 port)
{
    const qsizetype end = request.indexOf("\r\n\r\n");
    QByteArrayList head = request.left(end).split('\n');
    head.removeIf([](const QByteArray &line) { return line.toLower().startsWith("connection:"); });
    head.append("Connection: close\r");
    request = head.join('\n') + request.mid(end);
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(10000))
        return {};
    s.write(request);
    QByteArray answer;
    while (s.waitForReadyRead(30000) || s.bytesAvailable())
        answer += s.readAll();
    return answer;
}

// A point of a sync at which it is cut off: the n-th progress step whose text has `when`.
struct CutPoint {
    QString when;
    int at = 0;
    bool operator()(const QString &what) { return what.contains(when) && --at == 0; }
};

DavAccount accountOf(const Radicale &server, const QString &password = QString::fromLatin1(Radicale::kPassword))
{
    return {server.url(), QString::fromLatin1(Radicale::kUser), password, {}};
}

const QStringList kCollections{QStringLiteral("/anna/notebook/"), QStringLiteral("/anna/messages/"),
                               QStringLiteral("/anna/addresses/")};

QList<SyncTarget> targetsAt(const QUrl &server)
{
    QList<SyncTarget> out;
    for (int i = 0; i < 3; ++i)
        out.append({Data(i), server.resolved(QUrl(kCollections[i]))});
    return out;
}

// The sync of the test's database in a process of its own, stopped dead at a point: the test
// binary again with "--sync-child" (see main).
int syncChild(const QStringList &args)
{
    DataBase db(QStringLiteral("child"));
    db.setFile(args.value(2));
    db.connectDb();
    const QUrl server(args.value(3));
    auto client = openDavTransport(
        {server, QString::fromLatin1(Radicale::kUser), QString::fromLatin1(Radicale::kPassword), {}});
    if (!client)
        return 2;
    CutPoint cut{args.value(4), args.value(5).toInt()};
    SyncEngine engine(db, *client);
    const SyncReport report = engine.run(targetsAt(server), [&](int, const QString &what) {
        if (!cut(what))
            return;
        std::fputs("at the point\n", stdout);
        std::fflush(stdout);
        for (;;)
            pause(); // until the test kills it
    });
    return report.ok ? 0 : 1;
}

}

class TestSyncEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<Radicale> m_server;
    std::unique_ptr<DavTransport> m_client;
    QList<SyncTarget> m_targets;
    // Set, the sync goes through a relay to the server (the test's own changes still go
    // straight): see relayThrough().
    std::unique_ptr<TinyServer> m_relay;
    std::unique_ptr<DavTransport> m_relayClient;
    int m_keys = 0;

    DataBase &db() { return *m_db; }

    SyncReport sync(const std::function<void(int, const QString &)> &progress = {},
                    const std::atomic_bool *cancel = nullptr)
    {
        SyncEngine engine(db(), m_relayClient ? *m_relayClient : *m_client);
        return engine.run(m_relay ? targetsAt(m_relay->url()) : m_targets, progress, cancel);
    }
    // The syncs after this go through a relay: each request gets what `answer` gives for it,
    // or, where that is nothing, the server's own answer.
    bool relayThrough(const TinyServer::Answer &answer)
    {
        const quint16 port = m_server->url().port();
        m_relay = std::make_unique<TinyServer>([port, answer](const QByteArray &request) {
            const QByteArray own = answer(request);
            return own.isEmpty() ? relayed(request, port) : own;
        });
        QString failed;
        m_relayClient = openDavTransport(
            {m_relay->url(), QString::fromLatin1(Radicale::kUser), QString::fromLatin1(Radicale::kPassword), {}},
            &failed);
        if (!m_relayClient)
            qWarning("%s", qPrintable(failed));
        return bool(m_relayClient);
    }

    // After a sync cut off: the next one completes, the notebook as `expected` on both sides.
    void expectCarriesOn(const QStringList &expected)
    {
        const SyncReport next = sync();
        QVERIFY2(next.ok, qPrintable(next.error.text));
        QVERIFY(next.conflicts.isEmpty());
        QCOMPARE(records(), expected);
        QCOMPARE(shownThere(SyncTarget::Notebook), expected);
        expectSettled();
    }
    // Synced with nothing left to do, and found so by a sync after it.
    void expectSettled()
    {
        const SyncReport again = sync();
        QVERIFY2(again.ok, qPrintable(again.error.text));
        QCOMPARE(again.uploaded + again.downloaded + again.deletedHere + again.deletedThere, 0);
        QVERIFY(again.conflicts.isEmpty());
        // Every row its own name, however fast the new ones came.
        for (const char *table : {"Recs", "ABook"})
            QVERIFY2(!db().exists(QStringLiteral("SELECT 1 FROM %1 GROUP BY IDKey HAVING count(*) > 1")
                                      .arg(QLatin1StringView(table))),
                     table);
    }

    // This side.
    void addRecord(const QString &text)
    {
        const QString key = QStringLiteral("2027011%1").arg(++m_keys, 5, 10, QLatin1Char('0'));
        db().exec(QStringLiteral("INSERT INTO Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                                 "VALUES ('2027-01-10', '09:00:00', ?, 1, '001', 0, ?)"),
                  {text, key});
    }
    void addMessage(const QString &text)
    {
        const CrierRules::Fields f = CrierRules::encode(CrierRules::OneTime, QDate(2027, 1, 12), QTime(8, 30), 0, 0, 0);
        db().exec(QStringLiteral("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, "
                                 "Year) VALUES (?, ?, ?, ?, 'Default', ?, ?, ?, ?, ?, -1)"),
                  {f.typeMess, f.data, f.times, text, f.num, f.mon, f.hour, f.min, f.day});
    }
    void addEntry(const QString &name, const QByteArray &photo)
    {
        const QString key = QStringLiteral("e%1").arg(++m_keys);
        db().exec(QStringLiteral("INSERT INTO ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) "
                                 "VALUES (?, 'Сосед', '001', ?, ?, 'Не требуется', '1980-05-04', ?, 1)"),
                  {name, key, photo, photo.size()});
    }
    QStringList column(const QString &sql)
    {
        QStringList out;
        for (QSqlQuery q = db().exec(sql); q.next();)
            out << q.value(0).toString();
        out.sort();
        return out;
    }
    // The records by their first lines, as the notebook lists them (another program's summary).
    QStringList records()
    {
        return column(QStringLiteral("SELECT CASE WHEN instr(RecText, char(10)) > 0 THEN substr(RecText, 1, "
                                     "instr(RecText, char(10)) - 1) ELSE RecText END FROM Recs"));
    }
    QStringList messages() { return column(QStringLiteral("SELECT Message FROM Rirur")); }
    QStringList entries() { return column(QStringLiteral("SELECT Name || ' ' || FotoSize FROM ABook")); }
    // Everything a cut-off sync must leave as it was: the rows and the state.
    QStringList snapshot()
    {
        QStringList out = records() + messages() + entries();
        if (db().exists(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'SyncItem'"))) {
            out += column(QStringLiteral("SELECT IDColl || Href || Uid || ETag || Hash || Deleted FROM SyncItem"));
            out += column(QStringLiteral("SELECT Url || SyncToken FROM SyncCollection WHERE SyncToken <> ''"));
        }
        return out;
    }

    // The server's side: item by address.
    QMap<QString, DavItem> itemsThere(Data data)
    {
        DavCollection c;
        c.url = m_targets[data].collection;
        c.kind = data == SyncTarget::Addresses ? DavCollection::AddressBook : DavCollection::Calendar;
        DavChanges listed;
        QMap<QString, DavItem> out;
        if (!m_client->listEntries(c.url, &listed))
            return out;
        QStringList hrefs;
        for (const DavEntry &e : std::as_const(listed.entries))
            hrefs << e.href;
        QList<DavItem> got;
        m_client->multiget(c, hrefs, &got);
        for (const DavItem &i : std::as_const(got))
            out.insert(i.href, i);
        return out;
    }
    // What the server's items show: their summaries (or names), sorted.
    QStringList shownThere(Data data)
    {
        QStringList out;
        for (const DavItem &i : itemsThere(data))
            out << field(i.data, data == SyncTarget::Addresses ? "FN" : "SUMMARY");
        out.sort();
        return out;
    }
    QStringList uidsThere(Data data)
    {
        QStringList out;
        for (const DavItem &i : itemsThere(data))
            out << field(i.data, "UID");
        return out;
    }
    bool putThere(Data data, const QByteArray &uid, const QByteArray &item)
    {
        return m_client->put(davItemUrl(m_targets[data].collection, QString::fromUtf8(uid), QStringLiteral("x")), item,
                             data == SyncTarget::Addresses ? "text/vcard" : "text/calendar", {});
    }
    // The other device edits or removes the item that shows `shown`.
    bool changeThere(Data data, const QString &shown, const QString &now)
    {
        const QByteArray name = data == SyncTarget::Addresses ? "FN" : "SUMMARY";
        for (const DavItem &i : itemsThere(data))
            if (field(i.data, name) == shown) {
                const QUrl url = m_client->resolve(m_targets[data].collection, i.href);
                if (now.isNull())
                    return m_client->remove(url, i.etag);
                // Line by line: items come out of the server's XML with bare line feeds.
                QByteArrayList lines = QByteArray(i.data).replace("\r\n", "\n").replace("\n ", "").split('\n');
                for (QByteArray &l : lines)
                    if (l == name + ':' + shown.toUtf8())
                        l = name + ':' + now.toUtf8();
                return m_client->put(url, lines.join("\r\n"),
                                     data == SyncTarget::Addresses ? "text/vcard" : "text/calendar", i.etag);
            }
        return false;
    }

private slots:
    void init()
    {
        if (!Radicale::available())
            QSKIP("radicale is not installed (scripts/deps.sh installs it)");
        TestSupport::resetUserFiles();
        m_db = std::make_unique<DataBase>(QStringLiteral("synctest"));
        m_db->setFile(TestSupport::installFreshData());
        m_db->connectDb();
        m_server = std::make_unique<Radicale>();
        const QString why = m_server->start();
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QString failed;
        m_client = openDavTransport(accountOf(*m_server), &failed);
        QVERIFY2(m_client, qPrintable(failed));
        m_targets = targetsAt(m_server->url());
        QVERIFY(m_client->makeCalendar(m_targets[0].collection, QStringLiteral("Блокнот"), {QStringLiteral("VTODO")}));
        QVERIFY(
            m_client->makeCalendar(m_targets[1].collection, QStringLiteral("Сообщения"), {QStringLiteral("VEVENT")}));
        QVERIFY(m_client->makeAddressBook(m_targets[2].collection, QStringLiteral("Адреса")));
    }
    void cleanup()
    {
        m_relayClient.reset();
        m_relay.reset();
        m_client.reset();
        m_server.reset();
        if (m_db)
            m_db->disconnectDb();
        m_db.reset();
    }

    // Each side's records, messages and addresses (with photos) reach the other, and a sync
    // after that finds nothing to do.
    void firstSyncBothWays()
    {
        const QByteArray photo = picture();
        addRecord(QStringLiteral("Позвонить маме"));
        addRecord(QStringLiteral("Купить билеты"));
        addMessage(QStringLiteral("Встреча в 9"));
        addEntry(QStringLiteral("Иванов Иван"), photo);
        QVERIFY(
            putThere(SyncTarget::Notebook, "other-todo-1", otherTodo("other-todo-1", QStringLiteral("Полить сад"))));
        QVERIFY(putThere(SyncTarget::Reminders, "other-event-1",
                         otherEvent("other-event-1", QStringLiteral("Забрать посылку"))));
        QVERIFY(putThere(SyncTarget::Addresses, "other-card-1",
                         otherCard("other-card-1", QStringLiteral("Петров Пётр"), photo)));

        const SyncReport report = sync();
        QVERIFY2(report.ok, qPrintable(report.error.text));
        QCOMPARE(report.uploaded, 4);
        QCOMPARE(report.downloaded, 3);
        QVERIFY(report.conflicts.isEmpty());
        QVERIFY2(report.skipped.isEmpty(), qPrintable(report.skipped.join(u'\n')));

        QCOMPARE(records(),
                 (QStringList{QStringLiteral("Купить билеты"), QStringLiteral("Позвонить маме"),
                              QStringLiteral("Полить сад")}));
        QVERIFY(db().exists(QStringLiteral("SELECT 1 FROM Recs WHERE RecText = 'Полить сад' || char(10) || 'Дача'")));
        QCOMPARE(messages(), (QStringList{QStringLiteral("Встреча в 9"), QStringLiteral("Забрать посылку")}));
        QCOMPARE(entries(),
                 (QStringList{QStringLiteral("Иванов Иван %1").arg(photo.size()),
                              QStringLiteral("Петров Пётр %1").arg(photo.size())}));
        QCOMPARE(shownThere(SyncTarget::Notebook),
                 (QStringList{QStringLiteral("Купить билеты"), QStringLiteral("Позвонить маме"),
                              QStringLiteral("Полить сад")}));
        QCOMPARE(shownThere(SyncTarget::Reminders),
                 (QStringList{QStringLiteral("Встреча в 9"), QStringLiteral("Забрать посылку")}));
        QCOMPARE(shownThere(SyncTarget::Addresses),
                 (QStringList{QStringLiteral("Иванов Иван"), QStringLiteral("Петров Пётр")}));
        for (const DavItem &card : itemsThere(SyncTarget::Addresses))
            QVERIFY2(!field(card.data, "PHOTO").isEmpty(), card.data.constData());
        expectSettled();
    }

    // A first sync with items on both sides, some of the server's at addresses of another
    // program's naming: each item of the server is asked for once, and each arrives once.
    void firstSyncAsksEachItemOnce()
    {
        QMap<QString, int> asked;
        QVERIFY(relayThrough([&asked](const QByteArray &request) {
            static const QRegularExpression href(QStringLiteral("<(?:\\w+:)?href>([^<]*)</"));
            if (request.startsWith("REPORT") && request.contains("multiget"))
                for (const QRegularExpressionMatch &m : href.globalMatch(QString::fromUtf8(request)))
                    ++asked[m.captured(1)];
            return QByteArray();
        }));
        addRecord(QStringLiteral("Здесь"));
        addEntry(QStringLiteral("Иванов Иван"), picture());
        for (int i = 0; i < 3; ++i) {
            const QByteArray uid = "other-" + QByteArray::number(i);
            QVERIFY(putThere(SyncTarget::Notebook, uid, otherTodo(uid, QStringLiteral("Там %1").arg(i))));
        }
        QVERIFY(putThere(SyncTarget::Addresses, "other-card",
                         otherCard("other-card", QStringLiteral("Петров Пётр"), picture())));

        const SyncReport report = sync();
        QVERIFY2(report.ok, qPrintable(report.error.text));
        QCOMPARE(report.downloaded, 4);
        QCOMPARE(report.uploaded, 2);
        QCOMPARE(asked.size(), 4);
        for (auto i = asked.cbegin(); i != asked.cend(); ++i)
            QVERIFY2(i.value() == 1, qPrintable(i.key()));
        QCOMPARE(records(),
                 (QStringList{QStringLiteral("Здесь"), QStringLiteral("Там 0"), QStringLiteral("Там 1"),
                              QStringLiteral("Там 2")}));
        QCOMPARE(entries().size(), 2);
        expectSettled();
    }

    // An edit, a deletion and a new item on each side, each carried to the other; from the
    // token's report of changes, or from the listing of every item where there are no tokens.
    void changesOnEachSide_data()
    {
        QTest::addColumn<bool>("tokens");
        QTest::newRow("sync tokens") << true;
        QTest::newRow("no sync tokens") << false;
    }
    void changesOnEachSide()
    {
        QFETCH(bool, tokens);
        int tokenReports = 0;
        // A server without sync tokens refuses their reports.
        if (!tokens)
            QVERIFY(relayThrough([&tokenReports](const QByteArray &request) {
                if (!request.startsWith("REPORT") || !request.contains("sync-collection"))
                    return QByteArray();
                ++tokenReports;
                return QByteArray("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            }));
        for (const char *t : {"Раз", "Два", "Три", "Четыре", "Пять"})
            addRecord(QString::fromUtf8(t));
        QVERIFY(sync().ok);
        db().exec(QStringLiteral("UPDATE Recs SET RecText = 'Раз и ещё' WHERE RecText = 'Раз'"));
        db().exec(QStringLiteral("DELETE FROM Recs WHERE RecText = 'Два'"));
        addRecord(QStringLiteral("Новая здесь"));
        QVERIFY(changeThere(SyncTarget::Notebook, QStringLiteral("Три"), QStringLiteral("Три там")));
        QVERIFY(changeThere(SyncTarget::Notebook, QStringLiteral("Четыре"), QString()));
        QVERIFY(putThere(SyncTarget::Notebook, "new-there", otherTodo("new-there", QStringLiteral("Новая там"))));

        const SyncReport report = sync();
        QVERIFY2(report.ok, qPrintable(report.error.text));
        QCOMPARE(report.uploaded, 2);
        QCOMPARE(report.deletedThere, 1);
        QCOMPARE(report.downloaded, 2);
        QCOMPARE(report.deletedHere, 1);
        QVERIFY(report.conflicts.isEmpty());
        const QStringList expected{QStringLiteral("Новая здесь"), QStringLiteral("Новая там"), QStringLiteral("Пять"),
                                   QStringLiteral("Раз и ещё"), QStringLiteral("Три там")};
        QCOMPARE(records(), expected);
        QCOMPARE(shownThere(SyncTarget::Notebook), expected);
        expectSettled();
        QCOMPARE(tokenReports > 0, !tokens);
        if (!tokens)
            QVERIFY(column(QStringLiteral("SELECT Url FROM SyncCollection WHERE SyncToken <> ''")).isEmpty());
    }

    // Both sides changed one item: reported with both versions, nothing changed until the user
    // answers; each answer leaves the expected rows and server items, and no conflict after.
    void conflictAnswers_data()
    {
        QTest::addColumn<Data>("data");
        QTest::addColumn<ConflictChoice>("choice");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("whileSending"); // changed there after the listing: the upload meets a 412
        const QStringList both{QStringLiteral("Моя правка"), QStringLiteral("Правка там")};
        const QStringList mine{QStringLiteral("Моя правка")};
        QTest::newRow("keep mine") << SyncTarget::Notebook << ConflictChoice::KeepMine << mine << false;
        QTest::newRow("take the server's")
            << SyncTarget::Notebook << ConflictChoice::TakeServer << QStringList{QStringLiteral("Правка там")} << false;
        QTest::newRow("keep both") << SyncTarget::Notebook << ConflictChoice::KeepBoth << both << false;
        QTest::newRow("keep both, changed there while sending")
            << SyncTarget::Notebook << ConflictChoice::KeepBoth << both << true;
        QTest::newRow("keep mine, changed there while sending")
            << SyncTarget::Notebook << ConflictChoice::KeepMine << mine << true;
        QTest::newRow("keep both, addresses") << SyncTarget::Addresses << ConflictChoice::KeepBoth << both << false;
    }
    void conflictAnswers()
    {
        QFETCH(Data, data);
        QFETCH(ConflictChoice, choice);
        QFETCH(QStringList, expected);
        QFETCH(bool, whileSending);
        const bool book = data == SyncTarget::Addresses;
        const auto shownHere = [&] { return book ? column(QStringLiteral("SELECT Name FROM ABook")) : records(); };
        for (const QString &text : {QStringLiteral("Исходная"), QStringLiteral("Другая")})
            book ? addEntry(text, picture()) : addRecord(text);
        QVERIFY(sync().ok);
        db().exec(book ? QStringLiteral("UPDATE ABook SET Name = 'Моя правка' WHERE Name = 'Исходная'")
                       : QStringLiteral("UPDATE Recs SET RecText = 'Моя правка' WHERE RecText = 'Исходная'"));
        bool changed = false;
        const auto changeIt
            = [&] { changed = changeThere(data, QStringLiteral("Исходная"), QStringLiteral("Правка там")); };
        if (!whileSending)
            changeIt();
        const SyncReport report = sync([&](int, const QString &what) {
            if (whileSending && what.contains(QStringLiteral("отправлено")))
                changeIt();
        });
        QVERIFY(changed);
        QVERIFY2(report.ok, qPrintable(report.error.text));
        QCOMPARE(report.conflicts.size(), 1);
        const SyncConflict c = report.conflicts.first();
        QCOMPARE(c.data, data);
        QVERIFY2(c.mine.contains(QStringLiteral("Моя правка")), qPrintable(c.mine));
        QVERIFY2(c.theirs.contains(QStringLiteral("Правка там")), qPrintable(c.theirs));
        QVERIFY(c.row != 0);
        QCOMPARE(shownHere(), (QStringList{QStringLiteral("Другая"), QStringLiteral("Моя правка")}));
        QCOMPARE(shownThere(data), (QStringList{QStringLiteral("Другая"), QStringLiteral("Правка там")}));
        QCOMPARE(sync().conflicts.size(), 1); // found again until answered

        SyncEngine engine(db(), *m_client);
        DavError error;
        QVERIFY2(engine.resolve(c, choice, &error), qPrintable(error.text));
        expected << QStringLiteral("Другая");
        expected.sort();
        QCOMPARE(shownHere(), expected);
        QCOMPARE(shownThere(data), expected);
        const QStringList uids = uidsThere(data);
        QCOMPARE(QSet<QString>(uids.cbegin(), uids.cend()).size(), uids.size());
        expectSettled();
        QCOMPARE(shownHere(), expected);
        QCOMPARE(shownThere(data), expected);
    }

    // A deletion on one side against an edit on the other: the edit wins on both sides.
    void editWinsOverDeletion_data()
    {
        QTest::addColumn<bool>("deletedHere");
        QTest::addColumn<bool>("whileSending"); // edited there after the listing: the deletion meets a 412
        QTest::newRow("deleted here, edited there") << true << false;
        QTest::newRow("deleted here, edited there while sending") << true << true;
        QTest::newRow("edited here, deleted there") << false << false;
    }
    void editWinsOverDeletion()
    {
        QFETCH(bool, deletedHere);
        QFETCH(bool, whileSending);
        addRecord(QStringLiteral("Исходная"));
        QVERIFY(sync().ok);
        bool changed = false;
        if (deletedHere) {
            db().exec(QStringLiteral("DELETE FROM Recs"));
            if (!whileSending)
                changed = changeThere(SyncTarget::Notebook, QStringLiteral("Исходная"), QStringLiteral("Правка"));
        } else {
            db().exec(QStringLiteral("UPDATE Recs SET RecText = 'Правка'"));
            changed = changeThere(SyncTarget::Notebook, QStringLiteral("Исходная"), QString());
        }
        const SyncReport report = sync([&](int, const QString &what) {
            if (whileSending && what.contains(QStringLiteral("удалено на сервере")))
                changed = changeThere(SyncTarget::Notebook, QStringLiteral("Исходная"), QStringLiteral("Правка"));
        });
        QVERIFY(changed);
        QVERIFY2(report.ok, qPrintable(report.error.text));
        QVERIFY(report.conflicts.isEmpty());
        QCOMPARE(records(), QStringList{QStringLiteral("Правка")});
        QCOMPARE(shownThere(SyncTarget::Notebook), QStringList{QStringLiteral("Правка")});
        expectSettled();
    }

    // A row edited here while the sync runs (by the window, on a connection of its own) is not
    // overwritten by the server's version fetched meanwhile: the next sync finds the conflict.
    void editedHereDuringSync()
    {
        addRecord(QStringLiteral("Исходная"));
        QVERIFY(sync().ok);
        QVERIFY(changeThere(SyncTarget::Notebook, QStringLiteral("Исходная"), QStringLiteral("Правка там")));
        addRecord(QStringLiteral("Новая")); // something to send, during which the window edits
        DataBase window(QStringLiteral("window"));
        window.setFile(db().file());
        window.connectDb();
        bool edited = false;
        const SyncReport report = sync([&](int, const QString &what) {
            if (edited || !what.contains(QStringLiteral("отправлено")))
                return;
            window.exec(QStringLiteral("UPDATE Recs SET RecText = 'Правка здесь' WHERE RecText = 'Исходная'"));
            edited = true;
        });
        window.disconnectDb();
        QVERIFY(edited);
        QVERIFY2(report.ok, qPrintable(report.error.text));
        QCOMPARE(records(), (QStringList{QStringLiteral("Новая"), QStringLiteral("Правка здесь")}));
        const SyncReport next = sync();
        QCOMPARE(next.conflicts.size(), 1);
        QVERIFY2(next.conflicts.first().mine.contains(QStringLiteral("Правка здесь")),
                 qPrintable(next.conflicts.first().mine));
        QVERIFY2(next.conflicts.first().theirs.contains(QStringLiteral("Правка там")),
                 qPrintable(next.conflicts.first().theirs));
    }

    // Cut off while sending or while receiving (the server gone, or the user cancelling): the
    // rows and the state are as before, and the next sync completes with nothing twice.
    void cutOffMidSync_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("there"); // items new there: more than one multiget part's worth
        // New here beside new there, the server's are fetched before anything is sent (to
        // match them by UID) and none is asked for again: none new here, they come while
        // receiving.
        QTest::addColumn<int>("here");
        QTest::newRow("server gone while sending") << QStringLiteral("отправлено") << false << 4 << 4;
        QTest::newRow("server gone while receiving") << QStringLiteral("получено") << false << 120 << 0;
        QTest::newRow("cancelled while receiving") << QStringLiteral("получено") << true << 4 << 4;
    }
    void cutOffMidSync()
    {
        QFETCH(QString, when);
        QFETCH(bool, cancel);
        QFETCH(int, there);
        QFETCH(int, here);
        addRecord(QStringLiteral("Старая"));
        QVERIFY(sync().ok);
        QStringList expected{QStringLiteral("Старая")};
        for (int i = 1; i <= here; ++i) {
            addRecord(QStringLiteral("Здесь %1").arg(i));
            expected << QStringLiteral("Здесь %1").arg(i);
        }
        for (int i = 1; i <= there; ++i) {
            const QByteArray uid = "there-" + QByteArray::number(i);
            QVERIFY(putThere(SyncTarget::Notebook, uid, otherTodo(uid, QStringLiteral("Там %1").arg(i))));
            expected << QStringLiteral("Там %1").arg(i);
        }
        expected.sort();
        const QStringList before = snapshot();

        std::atomic_bool stop{false};
        CutPoint cut{when, 3};
        const SyncReport report = sync(
            [&](int, const QString &what) {
                if (!cut(what))
                    return;
                if (cancel)
                    stop = true;
                else
                    m_server->stop();
            },
            &stop);
        if (cancel) {
            QVERIFY(report.cancelled);
        } else {
            QVERIFY(!report.ok);
            QVERIFY2(report.error.kind == DavError::Network, qPrintable(report.error.text));
            QVERIFY(!report.error.text.isEmpty());
            const QString why = m_server->restart();
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        QCOMPARE(snapshot(), before);
        expectCarriesOn(expected);
    }

    // Among the uploads one meets a 412 (changed there meanwhile) and a later one a server
    // error: the collection fails with none of it recorded; the next sync finds those that
    // reached the server by their UIDs, sends the rest, and reports the conflict, with nothing
    // twice on the server.
    void uploadsMeetConflictAndFailure()
    {
        addRecord(QStringLiteral("Исходная"));
        QVERIFY(sync().ok);
        db().exec(QStringLiteral("UPDATE Recs SET RecText = 'Моя правка' WHERE RecText = 'Исходная'"));
        QStringList expectedThere{QStringLiteral("Правка там")}, expectedHere{QStringLiteral("Моя правка")};
        constexpr int kNew = 12;
        for (int i = 1; i <= kNew; ++i) {
            addRecord(QStringLiteral("Новая %1").arg(i));
            expectedThere << QStringLiteral("Новая %1").arg(i);
            expectedHere << QStringLiteral("Новая %1").arg(i);
        }
        expectedThere.sort();
        expectedHere.sort();
        const QStringList before = snapshot();

        // The third new item the server is sent fails there; those before it reach it. Counted
        // by item: a request may come twice, the second time with the name and password.
        const quint16 port = m_server->url().port();
        QByteArray failing;
        bool failed = false;
        QSet<QByteArray> sent, made;
        int created = 0;
        QVERIFY(relayThrough([&](const QByteArray &request) -> QByteArray {
            if (!request.startsWith("PUT"))
                return {};
            const QByteArray item = request.left(request.indexOf('\r'));
            sent.insert(item);
            if (request.contains("If-None-Match: *"))
                made.insert(item);
            if (failing.isEmpty() && made.size() == 3)
                failing = item;
            if (item == failing && !std::exchange(failed, true))
                return "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            const QByteArray answer = relayed(request, port);
            created += answer.mid(answer.indexOf(' ') + 1, 4) == "201 ";
            return answer;
        }));
        bool changed = false;
        const SyncReport cut = sync([&](int, const QString &what) {
            if (!changed && what.contains(QStringLiteral("отправлено")))
                changed = changeThere(SyncTarget::Notebook, QStringLiteral("Исходная"), QStringLiteral("Правка там"));
        });
        QVERIFY(changed);
        QVERIFY(!failing.isEmpty());
        QVERIFY(!cut.ok);
        QCOMPARE(cut.error.kind, DavError::Server);
        QVERIFY2(cut.error.text.startsWith(QStringLiteral("Блокнот: ")), qPrintable(cut.error.text));
        QVERIFY2(cut.error.text.contains(QStringLiteral("(HTTP 500")), qPrintable(cut.error.text));
        // No upload is sent after the failure: the last ones never were.
        QVERIFY2(sent.size() < 1 + kNew, qPrintable(QString::number(sent.size())));
        const int reached = created;
        QCOMPARE(reached, 2);
        QCOMPARE(snapshot(), before);
        QCOMPARE(shownThere(SyncTarget::Notebook).size(), 1 + reached);

        const SyncReport next = sync();
        QVERIFY2(next.ok, qPrintable(next.error.text));
        QCOMPARE(next.uploaded, kNew - reached);
        QCOMPARE(next.downloaded, 0);
        QCOMPARE(next.conflicts.size(), 1);
        QVERIFY2(next.conflicts.first().mine.contains(QStringLiteral("Моя правка")),
                 qPrintable(next.conflicts.first().mine));
        QVERIFY2(next.conflicts.first().theirs.contains(QStringLiteral("Правка там")),
                 qPrintable(next.conflicts.first().theirs));
        QCOMPARE(records(), expectedHere);
        QCOMPARE(shownThere(SyncTarget::Notebook), expectedThere);
        const QStringList uids = uidsThere(SyncTarget::Notebook);
        QCOMPARE(QSet<QString>(uids.cbegin(), uids.cend()).size(), uids.size());

        SyncEngine engine(db(), *m_relayClient);
        DavError error;
        QVERIFY2(engine.resolve(next.conflicts.first(), ConflictChoice::KeepMine, &error), qPrintable(error.text));
        expectSettled();
        QCOMPARE(records(), expectedHere);
        QCOMPARE(shownThere(SyncTarget::Notebook), expectedHere);
    }

    // A cancel gives up the request in flight, however long the transport would wait for it (a
    // first report of a whole collection waits long): the sync ends as after a timeout, nothing
    // changed.
    void cancelDuringSilentReport()
    {
        TinyServer silent([](const QByteArray &) { return QByteArray(); });
        QString failed;
        auto client = openDavTransport(
            {silent.url(), QString::fromLatin1(Radicale::kUser), QString::fromLatin1(Radicale::kPassword), {}},
            &failed);
        QVERIFY2(client, qPrintable(failed));
        client->setTimeout(60000); // past the suite's own time limit, were it waited for
        addRecord(QStringLiteral("Здесь"));
        const QStringList before = snapshot();
        std::atomic_bool stop{false};
        QTimer::singleShot(200, [&] { stop = true; });
        SyncEngine engine(db(), *client);
        const SyncReport report = engine.run(targetsAt(silent.url()), {}, &stop);
        QVERIFY(!report.ok);
        QCOMPARE(int(report.error.kind), int(DavError::Timeout));
        QCOMPARE(snapshot(), before);
    }

    // The program killed dead mid-sync (sending, or receiving inside the transaction): as above.
    void killedMidSync_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("while sending") << QStringLiteral("отправлено");
        QTest::newRow("while receiving") << QStringLiteral("получено");
    }
    void killedMidSync()
    {
        QFETCH(QString, when);
        addRecord(QStringLiteral("Старая"));
        addEntry(QStringLiteral("Сидоров"), picture());
        QVERIFY(sync().ok);
        QStringList expected{QStringLiteral("Старая")};
        for (int i = 1; i <= 4; ++i) {
            addRecord(QStringLiteral("Здесь %1").arg(i));
            const QByteArray uid = "there-" + QByteArray::number(i);
            QVERIFY(putThere(SyncTarget::Notebook, uid, otherTodo(uid, QStringLiteral("Там %1").arg(i))));
            expected << QStringLiteral("Здесь %1").arg(i) << QStringLiteral("Там %1").arg(i);
        }
        expected.sort();
        const QStringList before = snapshot();

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--sync-child"), db().file(), m_server->url().toString(), when, QStringLiteral("3")});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        while (!out.contains("at the point") && child.state() == QProcess::Running)
            if (child.waitForReadyRead(60000))
                out += child.readAllStandardOutput();
        QVERIFY2(out.contains("at the point"), out.constData());
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(snapshot(), before);
        expectCarriesOn(expected);
        QCOMPARE(shownThere(SyncTarget::Addresses), QStringList{QStringLiteral("Сидоров")});
    }

    // The server's collection found empty while several of its items are rows here (all removed
    // on another device, or a careless client made it anew): nothing of it is done until the
    // user says; then the rows go, or are sent to it again. One item removed there is an
    // ordinary deletion.
    void emptiedCollection_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("delete here") << int(SyncTarget::DeleteHere);
        QTest::newRow("send again") << int(SyncTarget::SendAgain);
    }
    void emptiedCollection()
    {
        QFETCH(int, answer);
        addRecord(QStringLiteral("Первая"));
        addRecord(QStringLiteral("Вторая"));
        addMessage(QStringLiteral("Единственное"));
        QVERIFY(sync().ok);
        for (Data data : {SyncTarget::Notebook, SyncTarget::Reminders})
            for (const DavItem &i : itemsThere(data))
                QVERIFY(m_client->remove(m_client->resolve(m_targets[data].collection, i.href), i.etag));
        const auto notebookState = [this] {
            return column(QStringLiteral("SELECT i.Href || i.ETag FROM SyncItem i JOIN SyncCollection c ON c.IDColl = "
                                         "i.IDColl WHERE c.Url LIKE '%/notebook/'"))
                + column(QStringLiteral("SELECT SyncToken FROM SyncCollection WHERE Url LIKE '%/notebook/'"));
        };
        const QStringList before = notebookState();
        QCOMPARE(before.size(), 3);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const SyncReport r = sync();
            QVERIFY2(r.ok, qPrintable(r.error.text));
            QCOMPARE(r.emptied.size(), 1);
            QCOMPARE(r.emptied[0].data, SyncTarget::Notebook);
            QCOMPARE(r.emptied[0].rows, 2);
            QCOMPARE(r.deletedHere, attempt == 0 ? 1 : 0); // the message
            QCOMPARE(records(), QStringList({"Вторая", "Первая"}));
        }
        QVERIFY(messages().isEmpty());
        QCOMPARE(notebookState(), before); // held: its state and token as they were
        m_targets[SyncTarget::Notebook].emptied = SyncTarget::Emptied(answer);
        const SyncReport r = sync();
        QVERIFY2(r.ok, qPrintable(r.error.text));
        QVERIFY(r.emptied.isEmpty());
        if (answer == SyncTarget::DeleteHere) {
            QCOMPARE(r.deletedHere, 2);
            QVERIFY(records().isEmpty());
        } else {
            QCOMPARE(r.uploaded, 2);
            QCOMPARE(records(), QStringList({"Вторая", "Первая"}));
            QCOMPARE(shownThere(SyncTarget::Notebook), QStringList({"Вторая", "Первая"}));
        }
        m_targets[SyncTarget::Notebook].emptied = SyncTarget::Hold;
        expectSettled();
    }

    // A collection is of one part of the data: two parts in one are refused, and a collection
    // that held the notebook and is now chosen for the messages keeps the notebook's items.
    void collectionOfOnePart()
    {
        addRecord(QStringLiteral("Раз"));
        addRecord(QStringLiteral("Два"));
        QList<SyncTarget> both{m_targets[0], {SyncTarget::Reminders, m_targets[0].collection}};
        const QStringList before = snapshot();
        SyncEngine engine(db(), *m_client);
        const SyncReport refused = engine.run(both);
        QVERIFY(!refused.ok);
        QVERIFY2(refused.error.text.contains(QStringLiteral("Блокнот и Сообщения")), qPrintable(refused.error.text));
        QCOMPARE(snapshot(), before);

        QVERIFY(engine.run({m_targets[0]}).ok);
        QCOMPARE(shownThere(SyncTarget::Notebook), (QStringList{QStringLiteral("Два"), QStringLiteral("Раз")}));
        const SyncReport moved = engine.run({{SyncTarget::Reminders, m_targets[0].collection}});
        QVERIFY2(moved.ok, qPrintable(moved.error.text));
        QCOMPARE(moved.deletedThere, 0);
        QCOMPARE(shownThere(SyncTarget::Notebook), (QStringList{QStringLiteral("Два"), QStringLiteral("Раз")}));
    }

    // A wrong password is an authentication error, with nothing changed on either side.
    void wrongPassword()
    {
        addRecord(QStringLiteral("Запись"));
        const QStringList before = snapshot();
        QString failed;
        const auto wrong = openDavTransport(accountOf(*m_server, QStringLiteral("not-it")), &failed);
        QVERIFY2(wrong, qPrintable(failed));
        SyncEngine engine(db(), *wrong);
        const SyncReport report = engine.run(m_targets);
        QVERIFY(!report.ok);
        QCOMPARE(report.error.kind, DavError::Auth);
        QVERIFY2(report.error.text.contains(QStringLiteral("(HTTP 401")), qPrintable(report.error.text));
        QCOMPARE(snapshot(), before);
        QVERIFY(column(QStringLiteral("SELECT Href FROM SyncItem")).isEmpty());
        QVERIFY(itemsThere(SyncTarget::Notebook).isEmpty());
    }

    // A server answering what no server should: an error, and nothing changed here.
    void garbageFromServer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("more");
        QTest::addColumn<int>("kind");
        const QByteArray head = "HTTP/1.1 207 Multi-Status\r\nContent-Type: text/xml\r\n";
        const QByteArray notXml = "<<<not xml at all";
        QTest::newRow("not xml") << head + "Content-Length: " + QByteArray::number(notXml.size())
                + "\r\nConnection: close\r\n\r\n" + notXml
                                 << QByteArray() << int(DavError::BadResponse);
        QTest::newRow("endless body") << head + "Connection: close\r\n\r\n<multistatus xmlns=\"DAV:\">"
                                      << QByteArray(65536, 'x') << int(DavError::TooLarge);
    }
    void garbageFromServer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, more);
        QFETCH(int, kind);
        addRecord(QStringLiteral("Запись"));
        const QStringList before = snapshot();
        TinyServer tiny(answer, more);
        QString failed;
        const auto client = openDavTransport({tiny.url(), QStringLiteral("anna"), QStringLiteral("pw"), {}}, &failed);
        QVERIFY2(client, qPrintable(failed));
        client->setMaxResponseBytes(1024 * 1024);
        SyncEngine engine(db(), *client);
        const SyncReport report = engine.run(targetsAt(tiny.url()));
        QVERIFY(!report.ok);
        QCOMPARE(int(report.error.kind), kind);
        QVERIFY(!report.error.text.isEmpty());
        QCOMPARE(snapshot(), before);
        QVERIFY(column(QStringLiteral("SELECT Href FROM SyncItem")).isEmpty());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--sync-child") == 0)
        return syncChild(app.arguments());
    TestSyncEngine test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_syncengine.moc"
