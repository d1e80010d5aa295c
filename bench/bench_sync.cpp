// Sync with a Radicale server on 127.0.0.1, the transport and the sync state without the
// rows: a first sync up (journal entries, messages, cards with photos), the same collections
// taken down by a second device, a sync with nothing changed, and ten changes on each side.
// "--records=N" sets the journal entries (messages are a tenth, cards half of them).
#include "store/database.h"
#include "store/installer.h"
#include "sync/davtypes.h"
#include "sync/syncstate.h"

#include "benchdata.h"
#include "radicale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {

QString escaped(QString text)
{
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u';', QStringLiteral("\\;"))
        .replace(u',', QStringLiteral("\\,"))
        .replace(u'\n', QStringLiteral("\\n"));
}

QByteArray journal(const QString &uid, const QString &text, const char *component)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quillmere//bench//RU\r\nBEGIN:%3\r\nUID:%1\r\n"
                          "DTSTAMP:20270103T080000Z\r\nDTSTART;VALUE=DATE:20270103\r\nSUMMARY:%2\r\nEND:%3\r\n"
                          "END:VCALENDAR\r\n")
        .arg(uid, escaped(text.left(60)), QLatin1StringView(component))
        .toUtf8();
}

QByteArray card(const QString &uid, int i, const QByteArray &photo)
{
    QByteArray v = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid.toUtf8() + "\r\nFN:Иванов Пётр " + QByteArray::number(i)
        + "\r\nN:Иванов;Пётр;;;\r\nTEL;TYPE=CELL:+7 900 " + QByteArray::number(1000000 + i) + "\r\nEMAIL:petr"
        + QByteArray::number(i) + "@example.ru\r\n";
    if (!photo.isEmpty()) {
        const QByteArray b64 = "PHOTO;ENCODING=b;TYPE=JPEG:" + photo.toBase64();
        for (qsizetype at = 0; at < b64.size(); at += 74)
            v += (at ? " " : "") + b64.mid(at, 74) + "\r\n";
    }
    return v + "END:VCARD\r\n";
}

// One device's items as the rows would give them: a digest of each, and the text of those
// made or edited on it (what came down goes to the rows, not kept here).
struct Side {
    QHash<QByteArray, QByteArray> hashes, made;
    void set(const QByteArray &uid, const QByteArray &data)
    {
        made[uid] = data;
        hashes[uid] = SyncState::hash(data);
    }
    QList<LocalItem> list() const
    {
        QList<LocalItem> out;
        for (auto it = hashes.cbegin(); it != hashes.cend(); ++it)
            out.append({it.key(), it.value()});
        return out;
    }
};

// Ends the run, through main, so the server is stopped.
[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// One collection's sync: what the server changed comes down, what changed here goes up, and
// the state is written in one transaction. Returns the steps taken.
int syncOnce(DavTransport &client, DataBase &db, SyncState &state, const DavCollection &coll, Side &side,
             const QString &extension, const QByteArray &type)
{
    SyncState::Collection c = state.collection(coll.url.toString(),
                                               coll.kind == DavCollection::Calendar ? QStringLiteral("calendar")
                                                                                    : QStringLiteral("addressbook"));
    DavChanges remote;
    if (!client.changes(coll, c.token, &remote))
        fail(client.lastError().text);
    const QList<SyncStep> steps = state.plan(c, side.list(), remote);
    QStringList down;
    int taken = 0;
    Transaction t(db);
    for (const SyncStep &s : steps) {
        switch (s.action) {
        case SyncAction::Download: down << s.href; break;
        case SyncAction::Upload:
        case SyncAction::UploadNew: {
            const QUrl url = s.href.isEmpty() ? davItemUrl(coll.url, QString::fromUtf8(s.uid), extension)
                                              : client.resolve(coll.url, s.href);
            QByteArray etag;
            const QByteArray data = side.made.value(s.uid);
            if (!client.put(url, data, type, s.action == SyncAction::Upload ? s.knownEtag : QByteArray(), &etag))
                fail(QString::fromUtf8(s.uid) + u' ' + client.lastError().text);
            state.record(c.id, davHref(url), s.uid, etag, SyncState::hash(data));
            ++taken;
            break;
        }
        default: break;
        }
    }
    const auto apply = [&](QList<DavItem> &part) {
        for (const DavItem &item : part) {
            const qsizetype at = item.data.indexOf("UID:") + 4;
            // Line ends come as the XML reader gives them (LF).
            const QByteArray uid = item.data.mid(at, item.data.indexOf('\n', at) - at).trimmed();
            side.made.remove(uid);
            side.hashes[uid] = SyncState::hash(item.data);
            state.record(c.id, item.href, uid, item.etag, SyncState::hash(item.data));
            ++taken;
        }
    };
    if (!down.isEmpty() && !client.multigetEach(coll, down, apply))
        fail(client.lastError().text);
    // Our own uploads come back in the next report with the tags recorded here: no steps.
    state.setToken(c.id, remote.token, {});
    t.commit();
    return taken;
}

}

int run(int argc, char **argv);

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_sync: %s\n", e.what());
        return 1;
    }
}

int run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    int records = small ? 40 : 2000;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--records="))
            records = QByteArray(argv[i] + 10).toInt();
    const int messages = records / 10, cards = records / 2;

    if (!Radicale::available()) {
        std::printf("bench_sync: skipped: radicale is not installed (scripts/deps.sh installs it)\n");
        return 0;
    }
    Radicale server;
    if (const QString why = server.start(); !why.isEmpty())
        fail(why);
    const DavAccount account{
        server.url(), QString::fromLatin1(Radicale::kUser), QString::fromLatin1(Radicale::kPassword), {}};
    QString why;
    auto here = openDavTransport(account, &why);
    auto there = openDavTransport(account, &why);
    if (!here || !there)
        fail(why);
    const QUrl home = server.url().resolved(QUrl(QStringLiteral("/anna/")));
    if (!here->makeCalendar(home.resolved(QUrl(QStringLiteral("notebook/"))), QStringLiteral("Записная книжка"),
                            {QStringLiteral("VJOURNAL")})
        || !here->makeCalendar(home.resolved(QUrl(QStringLiteral("messages/"))), QStringLiteral("Напоминания"),
                               {QStringLiteral("VTODO")})
        || !here->makeAddressBook(home.resolved(QUrl(QStringLiteral("addresses/"))), QStringLiteral("Адреса")))
        fail(here->lastError().text);
    QList<DavCollection> colls;
    if (!here->listCollections(home, &colls))
        fail(here->lastError().text);
    std::sort(colls.begin(), colls.end(),
              [](const DavCollection &a, const DavCollection &b) { return a.url.path() < b.url.path(); });
    // addresses, messages, notebook
    const QByteArray types[]
        = {"text/vcard; charset=utf-8", "text/calendar; charset=utf-8", "text/calendar; charset=utf-8"};
    const QString extensions[] = {QStringLiteral("vcf"), QStringLiteral("ics"), QStringLiteral("ics")};

    Side local[3], remote[3];
    QByteArray photo(50 * 1024, '\0');
    QRandomGenerator rng(3);
    for (char &c : photo)
        c = char(rng.bounded(256));
    for (int i = 0; i < cards; ++i) {
        const QString uid = QStringLiteral("abook-%1@quillmere").arg(i);
        local[0].set(uid.toUtf8(), card(uid, i, i % 5 == 0 ? photo : QByteArray()));
    }
    for (int i = 0; i < messages; ++i) {
        const QString uid = QStringLiteral("mess-%1@quillmere").arg(i);
        local[1].set(uid.toUtf8(), journal(uid, BenchData::noteText(i), "VTODO"));
    }
    for (int i = 0; i < records; ++i) {
        const QString uid = QStringLiteral("recs-%1@quillmere").arg(i);
        local[2].set(uid.toUtf8(), journal(uid, BenchData::noteText(i), "VJOURNAL"));
    }

    QTemporaryDir dir;
    // Each device with a data folder of its own, as the program lays one out.
    const auto database = [&](const QString &name) {
        const QString folder = dir.filePath(name);
        if (!Installer::ensureDataFolder(folder))
            fail(QStringLiteral("no data folder in ") + folder);
        auto db = std::make_unique<DataBase>(name);
        db->setFile(folder + QStringLiteral("/Data/database.abs"));
        db->connectDb();
        return db;
    };
    auto hereDb = database(QStringLiteral("here")), thereDb = database(QStringLiteral("there"));
    SyncState hereState(*hereDb), thereState(*thereDb);
    std::vector<BenchData::Result> results;
    const auto once = [](const QString &name, double ms, const QString &target) {
        BenchData::Result r;
        r.name = name;
        r.median = r.min = r.max = ms;
        r.target = target;
        return r;
    };

    QElapsedTimer t;
    t.start();
    int sent = 0;
    for (int k = 0; k < 3; ++k)
        sent += syncOnce(*here, *hereDb, hereState, colls[k], local[k], extensions[k], types[k]);
    results.push_back(once(QStringLiteral("first sync up: %1 records, %2 messages, %3 cards (a fifth with photos)")
                               .arg(records)
                               .arg(messages)
                               .arg(cards),
                           t.nsecsElapsed() / 1e6, QStringLiteral("beside vdirsyncer (not measured here)")));
    if (sent != records + messages + cards)
        fail(QStringLiteral("sent %1 items").arg(sent));

    const double before = BenchData::residentMb();
    t.restart();
    int received = 0;
    for (int k = 0; k < 3; ++k)
        received += syncOnce(*there, *thereDb, thereState, colls[k], remote[k], extensions[k], types[k]);
    results.push_back(once(QStringLiteral("first sync down on a second device"), t.nsecsElapsed() / 1e6,
                           QStringLiteral("beside vdirsyncer (not measured here)")));
    const double added = BenchData::residentMb() - before;
    if (received != sent)
        fail(QStringLiteral("received %1 of %2 items").arg(received).arg(sent));

    results.push_back(BenchData::measure(
        QStringLiteral("sync with nothing changed (three collections)"), small ? 2 : 5,
        [&] {
            for (int k = 0; k < 3; ++k)
                if (syncOnce(*here, *hereDb, hereState, colls[k], local[k], extensions[k], types[k]) != 0)
                    fail(QStringLiteral("a sync with nothing changed took steps"));
        },
        QStringLiteral("<= 300 ms")));

    int round = 0;
    results.push_back(BenchData::measure(
        QStringLiteral("ten changes on each side (notebook)"), small ? 2 : 5,
        [&] {
            // Outside the timing: the second device edits ten records and sends them, and ten
            // others are edited here.
            ++round;
            for (int i = 0; i < 10; ++i) {
                const QByteArray uid = QStringLiteral("recs-%1@quillmere").arg(i).toUtf8();
                remote[2].set(uid,
                              journal(QString::fromUtf8(uid), QStringLiteral("Там, правка %1").arg(round), "VJOURNAL"));
                const QByteArray mine = QStringLiteral("recs-%1@quillmere").arg(i + 10).toUtf8();
                local[2].set(
                    mine, journal(QString::fromUtf8(mine), QStringLiteral("Здесь, правка %1").arg(round), "VJOURNAL"));
            }
            if (syncOnce(*there, *thereDb, thereState, colls[2], remote[2], extensions[2], types[2]) < 10)
                fail(QStringLiteral("the second device did not send its ten changes"));
        },
        [&] {
            if (syncOnce(*here, *hereDb, hereState, colls[2], local[2], extensions[2], types[2]) != 20)
                fail(QStringLiteral("ten changes each side did not take twenty steps"));
        },
        QStringLiteral("<= 1000 ms")));
    BenchData::print(results);
    std::printf("resident memory added by the first sync down: %.1f MB (target <= 50 MB)\n", added);
    return 0;
}
