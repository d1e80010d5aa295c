/*
 * Checks that address book entries survive the trip to a vCard file and back, and that odd or
 * broken files are read predictably. Most import tests fill a database or write a file, run the
 * import and then query the tables. The round trips take a text snapshot with rows(), export,
 * switch to a fresh database, import and compare snapshots. Parser tests skip the database and
 * hand bytes straight to VCard::parse. The tests share the fixture's current database, which
 * init() renews before each run, so none depends on what another left behind.
 */
#include "backup/codepages.h"
#include "interchange/vcard.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/dberror.h"
#include "support/testsupport.h"

#include "exchangefiles.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Tests compare the results of separate calls byte for byte, so the same format has to give the
// same bytes each time.
QByteArray picture(const char *format)
{
    return TestSupport::picture({40, 30}, QColor(200, 40, 90), format);
}
}

class TestVCard : public QObject, private ExchangeFixture
{
    Q_OBJECT
private:
    // Adds one entry with its contacts. The key goes into ABook.IDKey and also into Cont.IDVlad,
    // which is how rows() finds the contacts again.
    void addEntry(const QString &key, const QString &name, const QString &rem, const QString &group, int sex,
                  const QVariant &birthday, const QByteArray &foto, const QList<QPair<QString, QString>> &contacts)
    {
        // sex indexes this array unchecked, so it must be 0 to 3. The text goes to Sex and the
        // number to IDSex: 2 stores "Мужчина" and 2.
        static const char *sexes[] = {"", "Не требуется", "Мужчина", "Женщина"};
        // An empty picture is bound as a null of byte array type, with FotoSize 0. SQLite's hex()
        // turns null into an empty string, so rows() shows such an entry with an empty photo
        // field.
        db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) Values (?, ?, ?, "
                  "?, ?, ?, ?, ?, ?)",
                  {name, rem, group, key, foto.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(foto),
                   QString::fromUtf8(sexes[sex]), birthday, foto.size(), sex});
        for (const auto &c : contacts) {
            // The kind has to be in ContType before the contact is added: rows() joins on SKey, so
            // a contact without a matching kind would silently drop out of the snapshot.
            const QString kind = db().scalar("Select IDVlad From ContType Where NameType = ?", {c.first}).toString();
            db().exec("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values (?, ?, ?, ?)",
                      {key, kind, key + c.second.left(3), c.second});
        }
    }
    // Three entries that between them cover the sexes 1 to 3, a set and a missing birthday, three
    // picture formats and an entry without contacts. Call it once per database, since its keys are
    // fixed.
    void fill()
    {
        db().exec("Insert Into TelType (IDVlad, NameType) Values ('g1', 'Друзья')");
        int i = 0;
        // The kinds get the keys k0 to k4 in this order. addEntry() looks them up by name, so they
        // must be in place before the first entry.
        for (const char *k : {"Телефон", "Мобильный", "E-mail", "Почтовый адрес", "Skype"})
            db().exec("Insert Into ContType (IDVlad, NameType) Values (?, ?)",
                      {QStringLiteral("k%1").arg(i++), QString::fromUtf8(k)});
        // The note holds a semicolon, a comma, a backslash and a line break, the characters that
        // vCard text has to escape. A slip in escaping or unescaping shows up as a changed note
        // after the round trip.
        addEntry("101", "Иванов Иван Иванович", "Сосед; друг, \\ коллега\nвторая строка", "g1", 2, "1980-05-04",
                 picture("JPEG"),
                 {{"Телефон", "+7 495 000-00-00"},
                  {"Мобильный", "+7 900 111"},
                  {"E-mail", "ivan@example.org"},
                  {"Почтовый адрес", "Москва, Тверская 1, кв. 5"},
                  {"Skype", "ivan.i"}});
        // "Отсутствует" is the placeholder for no note: the export writes no NOTE for it, and the
        // import puts it back where a card has none.
        addEntry("102", "Петрова Анна", "Отсутствует", "001", 3, QVariant(), picture("PNG"),
                 {{"E-mail", "anna@example.org"}});
        // The emoji takes four bytes in UTF-8 and two QChars in a QString, so this note catches
        // code that cuts text between the halves of one character.
        addEntry("103", "ООО Ромашка", "Поставщик 😀", "001", 1, "2001-02-03", picture("BMP"), {});
    }
    // Gives one line of text per entry, so that two databases can be compared as string lists.
    // Groups and kinds appear by name rather than by key, since an import may give them other
    // keys, and both queries are sorted so that insertion order doesn't matter.
    QStringList rows()
    {
        QStringList out;
        for (QSqlQuery q
             = db().exec("Select a.IDKey, a.Name, a.Rem, t.NameType, a.Sex, a.IDSex, a.Birthday, hex(a.Foto), a.IDKey "
                         "From ABook a Left Join TelType t On t.IDVlad = a.IDVlad Order By a.Name");
             q.next();) {
            QStringList v;
            // Columns 0 to 7 make up the line. Column 8 is IDKey once more and serves just as the
            // parameter of the contact query below.
            for (int i = 0; i < 8; ++i)
                v << q.value(i).toString();
            QStringList cs;
            for (QSqlQuery c = db().exec("Select k.NameType, c.Rem From Cont c Join ContType k On k.IDVlad = c.SKey "
                                         "Where c.IDVlad = ? Order By c.Rem",
                                         {q.value(8)});
                 c.next();)
                cs << c.value(0).toString() + "=" + c.value(1).toString();
            out << v.join('|') + " {" + cs.join(';') + "}";
        }
        return out;
    }

private slots:
    // Qt Test calls this before each data row too, not just once per test function, so the rows of
    // one test can't see each other's entries.
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
        TestSupport::enableSeams();
        freshDatabase();
    }
    void cleanup() { m_db.reset(); }

    void roundTripKeepsEntriesContactsAndPhotos_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("4.0") << "4.0";
        QTest::newRow("3.0") << "3.0";
    }
    void roundTripKeepsEntriesContactsAndPhotos()
    {
        QFETCH(QString, version);
        fill();
        const QStringList before = rows();
        VCard::exportFile(db(), path("book.vcf"), version);
        // The new database holds none of the entries, so what rows() shows after the import came
        // from the file, including the group and kind names.
        freshDatabase();
        const VCard::Summary s = VCard::importFile(db(), path("book.vcf"));
        QCOMPARE(s.added, 3);
        QCOMPARE(rows(), before);
        // Again: nothing new.
        const VCard::Summary again = VCard::importFile(db(), path("book.vcf"));
        // The second import has to recognise the three cards by what the first one stored.
        // Counting them as present isn't enough, hence the snapshot is compared again.
        QCOMPARE(again.added, 0);
        QCOMPARE(again.present, 3);
        QCOMPARE(rows(), before);
    }

    void exportMapsKindsToProperties()
    {
        fill();
        VCard::exportFile(db(), path("book.vcf"));
        // The file is read back with the project's own parser, so this test checks what the
        // properties hold; anotherReaderAndWriterAgree() checks the format from outside.
        const QList<VCard::Card> cards = VCard::parse([&] {
            QFile f(path("book.vcf"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
        QCOMPARE(cards.size(), 3);
        const VCard::Card &ivan = cards[0];
        QCOMPARE(ivan.version, QString("4.0"));
        QCOMPARE(ivan.first("FN")->value, QString("Иванов Иван Иванович"));
        // The name is split at its spaces into family, given and additional name. Prefix and
        // suffix stay empty, but their semicolons are written, as N has five fixed places.
        QCOMPARE(ivan.first("N")->value, QString("Иванов;Иван;Иванович;;"));
        QCOMPARE(ivan.first("BDAY")->value, QString("19800504"));
        QCOMPARE(ivan.first("GENDER")->value, QString("M"));
        QCOMPARE(ivan.first("CATEGORIES")->value, QString("Друзья"));
        QCOMPARE(ivan.first("UID")->value, QString("ABook-101@quillmere"));
        QCOMPARE(ivan.all("TEL").size(), 2);
        QCOMPARE(ivan.all("TEL")[0]->params.value("TYPE"), QStringList{"VOICE"});
        QCOMPARE(ivan.all("TEL")[1]->params.value("TYPE"), QStringList{"CELL"});
        QCOMPARE(ivan.first("EMAIL")->value, QString("ivan@example.org"));
        // The whole address goes into the street, third of the seven places of ADR. Its commas are
        // escaped because a bare one would separate values, and the parser leaves the escapes in
        // so that the places can still be told apart.
        QCOMPARE(ivan.first("ADR")->value, QString(";;Москва\\, Тверская 1\\, кв. 5;;;;"));
        QCOMPARE(ivan.first("IMPP")->value, QString("skype:ivan.i"));
        QVERIFY(ivan.first("IMPP")->group.isEmpty()); // its type tells the kind: no label
        // Each of the five kinds that fill() uses has a standard property to go to, so the private
        // one must not appear.
        QVERIFY(!ivan.first("X-QUILLMERE-CONTACT"));
        QCOMPARE(ivan.first("PHOTO")->mediaType, QString("image/jpeg"));
        QCOMPARE(ivan.first("PHOTO")->data, picture("JPEG"));
        // In name order: the firm, without a sex, and then Petrova, whose note is the placeholder.
        QVERIFY(!cards[1].first("GENDER"));
        QCOMPARE(cards[1].first("KIND")->value, QString("org"));
        QCOMPARE(cards[1].first("ORG")->value, QString("ООО Ромашка"));
        // A firm has no name parts, yet N is still written with its five empty places.
        QCOMPARE(cards[1].first("N")->value, QString(";;;;"));
        QVERIFY(!cards[2].first("NOTE"));
        QVERIFY(cards[1].first("PHOTO") && cards[2].first("GENDER"));
        QCOMPARE(cards[1].first("PHOTO")->mediaType, QString("image/bmp"));
        QCOMPARE(cards[2].first("GENDER")->value, QString("F"));
    }

    // Two handwritten cards, one in 2.1 and one in 3.0 style, go through the import and are
    // checked by what ends up in the tables.
    void readsOlderVersions()
    {
        // toHex('=') puts the sign between the bytes but not before the first, so that one is
        // added by hand.
        const QByteArray name = "=" + CodePages::encode("Сидоров", 1251).toHex('=').toUpper();
        // The first card has no FN, so its name must come from N. Its TEL has bare types without
        // TYPE=, its NOTE goes on after a line ending in "=", and its photo is folded and closed
        // by a blank line. The second has a group prefix before EMAIL, an escaped comma in FN and
        // an empty region in ADR.
        QByteArray v21 = "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                         "N;CHARSET=windows-1251;ENCODING=QUOTED-PRINTABLE:"
            + name
            + ";=CF=E5=F2=F0\r\n"
              "TEL;HOME;VOICE:+7 111\r\n"
              "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=94=D0=BB=D0=B8=D0=BD=D0=BD=D0=B0=D1=8F =\r\n"
              "=D0=B7=D0=B0=D0=BC=D0=B5=D1=82=D0=BA=D0=B0\r\n"
              "PHOTO;ENCODING=BASE64;TYPE=PNG:"
            + picture("PNG").toBase64().left(40)
            + "\r\n"
              " "
            + picture("PNG").toBase64().mid(40)
            + "\r\n"
              "\r\n"
              "END:VCARD\r\n"
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Кузнецов\\, Пётр\r\nitem1.EMAIL;TYPE=INTERNET:p@x.ru\r\n"
              "ADR;TYPE=HOME:;;ул. Ленина 2;Тула;;300000;Россия\r\nBDAY:1975-12-31\r\nEND:VCARD\r\n";
        writeAll(path("old.vcf"), v21);
        db().exec("Delete From ContType"); // only this test's own kind, not the common ones of a new database
        db().exec("Insert Into ContType (IDVlad, NameType) Values ('t1', 'Телефон')");
        const VCard::Summary s = VCard::importFile(db(), path("old.vcf"));
        QCOMPARE(s.added, 2);
        const QStringList r = rows();
        QCOMPARE(r.size(), 2);
        // Neither card has a UID, so the IDKey at the start of the line isn't predictable and the
        // check begins at the separator after it. Note, group and sex are the defaults for
        // properties the card lacks.
        QVERIFY2(r[0].contains("|Кузнецов, Пётр|Отсутствует|Без группы|Не требуется|1|1975-12-31|"), qPrintable(r[0]));
        // The filled places of ADR are joined with a comma and a space. The empty ones leave no
        // trace, so there is no double comma between Тула and 300000.
        QVERIFY2(r[0].endsWith("{E-mail=p@x.ru;Домашний адрес=ул. Ленина 2, Тула, 300000, Россия}"), qPrintable(r[0]));
        QVERIFY2(r[1].contains("|Сидоров Петр|Длинная заметка|"), qPrintable(r[1]));
        // SQLite's hex() writes capital letters and toHex() small ones, hence toUpper().
        QVERIFY(r[1].contains(QString::fromLatin1(picture("PNG").toHex().toUpper())));
        QVERIFY(r[1].endsWith("{Домашний=+7 111}"));
        // The kinds the types name were made once each.
        QCOMPARE(db().scalar("Select Count(*) From ContType Where NameType = 'Домашний'").toInt(), 1);
        // Four kinds: Телефон from above, and Домашний, E-mail and Домашний адрес made by the
        // import.
        QCOMPARE(db().scalar("Select Count(*) From ContType").toInt(), 4);
    }

    // Photos come folded every way phones write them: the bytes must come out the same.
    void photoBase64WhateverItsLayout_data()
    {
        QTest::addColumn<QByteArray>("eol");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("fold");
        QTest::addColumn<int>("length"); // of the picture: every padding
        QTest::newRow("CRLF, 74, space") << QByteArray("\r\n") << 74 << QByteArray(" ") << 0;
        QTest::newRow("LF, 76, tab") << QByteArray("\n") << 76 << QByteArray("\t") << 1;
        QTest::newRow("LF, 1, space") << QByteArray("\n") << 1 << QByteArray(" ") << 2;
        // Unfolding takes away one space, so the second stays inside the base64 text and the
        // decoder has to pass over it.
        QTest::newRow("CRLF, 5, two spaces") << QByteArray("\r\n") << 5 << QByteArray("  ") << 0;
        // The width is larger than the whole base64 text, so the loop below makes a single piece
        // and no fold.
        QTest::newRow("one line") << QByteArray("\r\n") << 100000 << QByteArray(" ") << 1;
    }
    void photoBase64WhateverItsLayout()
    {
        QFETCH(QByteArray, eol);
        QFETCH(int, width);
        QFETCH(QByteArray, fold);
        QFETCH(int, length);
        QByteArray photo = picture("PNG");
        // A shortened PNG is no longer a whole picture; the parser must return its bytes all the
        // same, without looking at what they show.
        photo.chop(length); // three lengths in a row: no, one and two padding signs
        const QByteArray b64 = photo.toBase64();
        QByteArray folded;
        // The line end and fold go before each piece but the first. With width 1 each base64
        // letter gets a line of its own.
        for (qsizetype i = 0; i < b64.size(); i += width)
            folded += (i ? eol + fold : QByteArray()) + b64.mid(i, width);
        const QByteArray text = "BEGIN:VCARD" + eol + "VERSION:3.0" + eol + "FN:Фото" + eol
            + "PHOTO;ENCODING=b;TYPE=PNG:" + folded + eol + "END:VCARD" + eol;
        const QList<VCard::Card> cards = VCard::parse(text);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].first("PHOTO")->data, photo);
        QCOMPARE(cards[0].first("PHOTO")->data, QByteArray::fromBase64(b64));
        QCOMPARE(cards[0].first("FN")->value, QString("Фото"));
        // A letter outside the alphabet in the middle leaves the photo out, not the card.
        QByteArray bad = text;
        // The first colon after PHOTO ends its parameters, so +2 puts the asterisk right behind
        // the first base64 letter.
        bad.insert(bad.indexOf(":", bad.indexOf("PHOTO")) + 2, '*');
        const QList<VCard::Card> without = VCard::parse(bad);
        QCOMPARE(without.size(), 1);
        // 0 means the card was read without an error. PHOTO is still among its properties, just
        // with empty data.
        QCOMPARE(without[0].badLine, 0);
        QVERIFY(without[0].first("PHOTO")->data.isEmpty());
        QCOMPARE(without[0].first("FN")->value, QString("Фото"));
    }

    // A large file is read in parts on several threads: the same cards as in one go, and
    // for a broken one the same line and reason.
    void largeFileReadInParts_data()
    {
        QTest::addColumn<QByteArray>("breakage"); // what the end of the 21st card becomes
        QTest::newRow("sound") << QByteArray();
        QTest::newRow("card left open") << QByteArray("NOTE:open\r\n");
        QTest::newRow("bad name late") << QByteArray("Ф:x\r\nEND:VCARD\r\n");
    }
    void largeFileReadInParts()
    {
        QFETCH(QByteArray, breakage);
        // The fixed seed gives the same file on each run, so a failure can be repeated.
        QRandomGenerator rng(7);
        QByteArray file;
        for (int i = 0; i < 24; ++i) {
            // Adding i varies the padding: 716800 leaves 1 when divided by 3, so card 0 ends in
            // two padding signs, card 1 in one and card 2 in none. fillRange() writes whole 32-bit
            // numbers, so up to three bytes at the end stay zero.
            QByteArray photo(700 * 1024 + i, '\0');
            rng.fillRange(reinterpret_cast<quint32 *>(photo.data()), photo.size() / 4);
            QByteArray card = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Карточка " + QByteArray::number(i) + "\r\n";
            VCard::appendFolded(card, "PHOTO:data:image/jpeg;base64," + photo.toBase64());
            // The soft line break falls between the two letters of "Да", so the value is right
            // only if both lines are joined before decoding.
            card += "NOTE;ENCODING=QUOTED-PRINTABLE:=D0=94=\r\n=D0=B0\r\nEND:VCARD\r\n";
            // Index 20 is the 21st card. One breakage takes its END away, the other puts a bad
            // property name before it.
            if (!breakage.isEmpty() && i == 20)
                card.replace("END:VCARD\r\n", breakage);
            file += card;
        }
        // The shift binds tighter than the comparison, so this asks for more than 17 MiB. Each
        // photo is about 956 KB in base64, and 24 of them come to some 23 MB.
        QVERIFY(file.size() > 17 << 20);
        if (breakage.isEmpty()) {
            const QList<VCard::Card> one = VCard::parse(file), parts = VCard::parseInParallel(file);
            QCOMPARE(parts.size(), 24);
            QCOMPARE(parts.size(), one.size());
            for (int i = 0; i < one.size(); ++i) {
                QCOMPARE(parts[i].props.size(), one[i].props.size());
                for (int j = 0; j < one[i].props.size(); ++j) {
                    // Line numbers count from the start of the whole file, so a part that begins
                    // further down has to add the lines before it.
                    QCOMPARE(parts[i].props[j].line, one[i].props[j].line);
                    QCOMPARE(parts[i].props[j].value, one[i].props[j].value);
                    QCOMPARE(parts[i].props[j].data, one[i].props[j].data);
                }
            }
            QCOMPARE(parts[23].first("NOTE")->value, QString("Да"));
            return;
        }
        // The broken card is marked, alike in one go and in parts; the others are read.
        const QList<VCard::Card> one = VCard::parse(file), parts = VCard::parseInParallel(file);
        QCOMPARE(parts.size(), one.size());
        QList<int> bad;
        for (int i = 0; i < one.size(); ++i) {
            QCOMPARE(parts[i].badLine, one[i].badLine);
            QCOMPARE(parts[i].bad, one[i].bad);
            QCOMPARE(parts[i].begin, one[i].begin);
            if (one[i].badLine)
                bad << i;
        }
        // A card left open ends where the next BEGIN stands and doesn't swallow its neighbour. The
        // broken card keeps its place in the list, so there are still 24 and index 21 is still
        // card 21.
        QCOMPARE(bad, QList<int>{20});
        QCOMPARE(one.size(), 24);
        QCOMPARE(one[21].first("FN")->value, QString("Карточка 21"));
    }

    // Not run as a test although it stands among the slots, because Qt Test takes just those that
    // return void. Indexes that SQLite makes itself for keys and unique columns have no sql and
    // are left out.
    QStringList indexes()
    {
        QStringList out;
        for (QSqlQuery q = db().exec("Select name || ': ' || sql From sqlite_master Where type = 'index' And sql Is "
                                     "Not Null Order By name");
             q.next();)
            out << q.value(0).toString();
        return out;
    }

    // A large book goes in with the indexes put aside and made again: the same rows, the same indexes.
    void largeBookRoundTrip()
    {
        fill();
        const QByteArray jpeg = picture("JPEG");
        // One transaction for the whole loop; otherwise each insert would be committed by itself,
        // which is slow for thousands of rows. It is committed before the rows are read and
        // exported.
        Transaction tx(db());
        // The remainders mix the cases: every third entry is in g1, every second has a birthday
        // and every fiftieth a photo, which makes 104 photos. Keys from 500000 up keep clear of
        // the three from fill().
        for (int i = 0; i < 5200; ++i)
            addEntry(QString::number(500000 + i), QStringLiteral("Абонент %1 Номер").arg(i),
                     QStringLiteral("Заметка %1").arg(i % 7), i % 3 ? "001" : "g1", 1 + i % 3,
                     i % 2 ? QVariant() : QVariant("1990-01-02"), i % 50 ? QByteArray() : jpeg,
                     {{"Мобильный", QStringLiteral("+7 900 %1").arg(i)}});
        tx.commit();
        const QStringList before = rows();
        VCard::exportFile(db(), path("big.vcf"));
        freshDatabase();
        const QStringList fresh = indexes();
        // 5200 from the loop and the three from fill().
        QCOMPARE(VCard::importFile(db(), path("big.vcf")).added, 5203);
        QStringList after = indexes();
        // A new database has no Recs_IDKey, but one may be there after an import. It is dropped
        // from the list so that the comparison covers the indexes both should have.
        after.removeIf([](const QString &i) { return i.startsWith("Recs_IDKey: "); });
        QCOMPARE(after, fresh);
        QCOMPARE(rows(), before);
        // Indexed By makes SQLite refuse the query if it can't use that index, so this proves that
        // the index exists and finds the row, where a plain query could fall back to a scan.
        QCOMPARE(db().scalar("Select Name From ABook Indexed By ABook_IDKey Where IDKey = '500007'").toString(),
                 QString("Абонент 7 Номер"));
        // Counting through Cont_SKey must give as many rows as the table has; an index rebuilt
        // incompletely would give fewer.
        QCOMPARE(
            db().scalar("Select Count(*) From Cont Indexed By Cont_SKey Where SKey In (Select IDVlad From ContType)")
                .toInt(),
            db().scalar("Select Count(*) From Cont").toInt());
        QCOMPARE(VCard::importFile(db(), path("big.vcf")).present, 5203);
    }

    void notAnAddressBookChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("where");
        QTest::newRow("outside") << QByteArray("FN:a\r\n") << "строка 1";
        QTest::newRow("empty") << QByteArray() << "строка 1";
        QTest::newRow("calendar") << QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n") << "строка 1";
    }
    void notAnAddressBookChangesNothing()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, where);
        fill();
        const QStringList before = rows();
        writeAll(path("bad.vcf"), data);
        try {
            VCard::importFile(db(), path("bad.vcf"));
            // Reached only if the import returned without throwing. QFAIL leaves the test function
            // at once, so the comparison below isn't run then.
            QFAIL("a file without cards was imported");
        } catch (const DbError &e) {
            // The message promises that nothing was changed, and the snapshot below holds it to
            // that.
            QVERIFY2(e.text().contains(where) && e.text().endsWith("Ничего не изменено."), qPrintable(e.text()));
        }
        QCOMPARE(rows(), before);
    }

    // One card that cannot be read is skipped and counted with its line; the others come in.
    void brokenCardIsSkipped_data()
    {
        QTest::addColumn<QByteArray>("broken");
        QTest::addColumn<int>("line"); // in the file, whose first card takes lines 1-3
        QTest::newRow("no colon") << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN Иван\r\nEND:VCARD\r\n") << 6;
        QTest::newRow("not closed") << QByteArray("BEGIN:VCARD\r\nFN:a\r\n") << 4;
        QTest::newRow("bad name") << QByteArray("BEGIN:VCARD\r\nФН:a\r\nEND:VCARD\r\n") << 5;
        // The same bytes as "not closed", but here a sound card follows, so the next BEGIN and not
        // the end of the file shows that END is missing.
        QTest::newRow("no end before next") << QByteArray("BEGIN:VCARD\r\nFN:a\r\n") << 4;
    }
    void brokenCardIsSkipped()
    {
        QFETCH(QByteArray, broken);
        QFETCH(int, line);
        const QByteArray good = "BEGIN:VCARD\r\nFN:Первая\r\nEND:VCARD\r\n";
        // The row is recognised by its name, so renaming it above without changing this line would
        // add a second card and alter the case.
        const bool last = QByteArray(QTest::currentDataTag()) == "not closed";
        writeAll(path("some.vcf"), good + broken + (last ? QByteArray() : "BEGIN:VCARD\r\nFN:Вторая\r\nEND:VCARD\r\n"));
        const VCard::Summary s = VCard::importFile(db(), path("some.vcf"));
        QCOMPARE(s.added, last ? 1 : 2);
        QCOMPARE(s.skipped, 1);
        QCOMPARE(s.errors, 1);
        QCOMPARE(s.errorLine, line);
        QVERIFY(!s.error.isEmpty());
        // Both neighbours are looked up by name, which shows that the cards before and after the
        // broken one came in.
        QCOMPARE(db().scalar("Select Count(*) From ABook Where Name In ('Первая', 'Вторая')").toInt(), last ? 1 : 2);
    }

    void mediaTypesByTheirFirstBytes()
    {
        QCOMPARE(VCard::mediaType(picture("JPEG")), QString("image/jpeg"));
        QCOMPARE(VCard::mediaType(picture("PNG")), QString("image/png"));
        QCOMPARE(VCard::mediaType(picture("BMP")), QString("image/bmp"));
        // The length is given because the bytes contain zeros; without it the text would end at
        // the first one and be empty.
        QCOMPARE(VCard::mediaType(QByteArray("\x00\x00\x01\x00\x01\x00", 6)), QString("image/vnd.microsoft.icon"));
        QCOMPARE(VCard::mediaType("plain"), QString());
    }

    // Some mail programs write the photo as X-MS-CARDPICTURE: it is the photo where the card
    // has no PHOTO, and PHOTO wins where it has both.
    void photoWrittenAsCardPicture()
    {
        const QByteArray png = picture("PNG"), jpeg = picture("JPEG");
        // In the second card PHOTO comes after the other picture, so a reader that just kept the
        // first one it met would fail.
        const QByteArray book = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Только картинка\r\n"
                                "X-MS-CARDPICTURE;TYPE=PNG;ENCODING=BASE64:"
            + png.toBase64()
            + "\r\n\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nFN:Оба\r\nX-MS-CARDPICTURE;TYPE=PNG;ENCODING=BASE64:"
            + png.toBase64() + "\r\n\r\nPHOTO;TYPE=JPEG;ENCODING=BASE64:" + jpeg.toBase64() + "\r\n\r\nEND:VCARD\r\n";
        writeAll(path("pictures.vcf"), book);
        QCOMPARE(VCard::importFile(db(), path("pictures.vcf")).added, 2);
        // The stored bytes must equal those in the file, so the import may not convert or
        // recompress the picture.
        QCOMPARE(db().scalar("Select Foto From ABook Where Name = 'Только картинка'").toByteArray(), png);
        QCOMPARE(db().scalar("Select Foto From ABook Where Name = 'Оба'").toByteArray(), jpeg);
    }

    void anotherReaderAndWriterAgree()
    {
        fill();
        VCard::exportFile(db(), path("book.vcf"));
        const QString read = run("python3",
                                 {"-c",
                                  "import vobject,sys,base64\n"
                                  "cs=list(vobject.readComponents(open(sys.argv[1],encoding='utf-8').read()))\n"
                                  "print(len(cs), cs[0].fn.value, len(cs[0].tel_list), cs[0].email.value)\n",
                                  path("book.vcf")});
        // A null result is taken to mean that the Python module is missing, and the rest of the
        // test, the import included, is skipped with it.
        if (read.isNull())
            QSKIP("python3-vobject is missing (scripts/deps.sh installs it)");
        QCOMPARE(read.trimmed(), QString("3 Иванов Иван Иванович 2 ivan@example.org"));

        freshDatabase();
        writeAll(path("p.png"), picture("PNG"));
        // The first script has already shown that Python and the module work, so a null here is a
        // failure and no reason to skip. With -c the paths arrive as argv[1] and argv[2].
        QVERIFY(!run("python3",
                     {"-c",
                      "import vobject,sys\n"
                      "c=vobject.vCard();c.add('fn').value='Смирнова Ольга';"
                      "c.add('n').value=vobject.vcard.Name(family='Смирнова',given='Ольга');"
                      "t=c.add('tel');t.value='+7 222';t.type_param='CELL';"
                      "e=c.add('email');e.value='olga@example.org';"
                      "c.add('note').value='Заметка, с запятой; и точкой с запятой'\n"
                      "p=c.add('photo');p.encoding_param='b';p.type_param='PNG';p.value=open(sys.argv[2],'rb').read()\n"
                      "open(sys.argv[1],'w',encoding='utf-8').write(c.serialize())\n",
                      path("theirs.vcf"), path("p.png")})
                     .isNull());
        QCOMPARE(VCard::importFile(db(), path("theirs.vcf")).added, 1);
        const QStringList r = rows();
        QCOMPARE(r.size(), 1);
        QVERIFY2(r[0].contains("|Смирнова Ольга|Заметка, с запятой; и точкой с запятой|Без группы|"), qPrintable(r[0]));
        QVERIFY(r[0].contains(QString::fromLatin1(picture("PNG").toHex().toUpper())));
        // rows() sorts contacts by value, and "+" comes before "o", so the number is first
        // whatever their order in the file.
        QVERIFY2(r[0].endsWith("{Мобильный=+7 222;E-mail=olga@example.org}"), qPrintable(r[0]));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the file that moc makes from it has to be
// included after the class.
QTEST_MAIN(TestVCard)
#include "tst_vcard.moc"
