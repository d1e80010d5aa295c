/*
 * Carries address book entries to vCard files and back. An import parses the whole input, then in
 * one transaction turns cards into Fields with read(), skips those already known, files the rest
 * through Filer and keeps the text of foreign cards with a digest of their rows. An export lets
 * Writer::entry() return that text while the digest still matches, or build the card anew and
 * merge it with the original. kindOut() and kindIn() translate contact kinds in opposite
 * directions, and the writer checks one against the other to see where a label is needed.
 */
#include "interchange/vcard.h"

#include "interchange/originals.h"
#include "interchange/textcodec.h"
#include "interchange/uids.h"
#include "interchange/vcarditem.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/dberror.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>

#include <cstdio>
#include <optional>
#include <sqlite3.h>

namespace VCard {
namespace {
// How a kind of contact goes out: its property, its TYPE and the scheme of a messenger's
// address, told by the kind's name; and how an incoming property names its kind.
struct KindOut {
    QByteArray property; // TEL, EMAIL, ADR, URL, IMPP, ORG, TITLE, NICKNAME, X-QUILLMERE-CONTACT
    QByteArray type;     // lower case, vCard 4.0 spelling; empty: none
    QByteArray scheme;   // of IMPP: "xmpp:"
};
// Matches the user's own kind names: not translated.
KindOut kindOut(const QString &name)
{
    // The first match wins, so the order of the tests is part of the rule: "Телеграм" starts with
    // "тел" and must meet the messengers before the phones, "Рабочий адрес" the addresses before
    // "рабоч", and "Рабочий факс" the fax before the work phone. Search words have to be in lower
    // case, as n is.
    const QString n = name.toLower();
    auto has = [&](std::initializer_list<const char *> words) {
        for (const char *w : words)
            if (n.contains(QString::fromUtf8(w)))
                return true;
        return false;
    };
    // E-mail first: "Адрес эл. почты" is an address of mail, not a postal one.
    if (has({"mail", "эл. почт", "эл.почт", "электронн", "почты"}))
        return {"EMAIL", {}, {}};
    static const struct {
        const char *word, *scheme;
    } messengers[] = {{"jabber", "xmpp:"}, {"xmpp", "xmpp:"},     {"skype", "skype:"},       {"icq", "icq:"},
                      {"telegram", "tg:"}, {"телеграм", "tg:"},   {"whatsapp", "whatsapp:"}, {"viber", "viber:"},
                      {"signal", "sgnl:"}, {"matrix", "matrix:"}, {"sip", "sip:"},           {"мессендж", "im:"},
                      {"messenger", "im:"}};
    for (const auto &m : messengers)
        if (n.contains(QString::fromUtf8(m.word)))
            return {"IMPP", {}, m.scheme};
    if (has({"адрес", "address"}))
        return {"ADR", has({"дом", "home"}) ? "home" : has({"раб", "work", "офис"}) ? "work" : QByteArray(), {}};
    if (has({"сайт", "url", "web", "www", "страниц", "homepage"}))
        return {"URL", {}, {}};
    if (has({"факс", "fax"}))
        return {"TEL", "fax", {}};
    if (has({"моб", "сот", "cell", "mobile"}))
        return {"TEL", "cell", {}};
    if (has({"пейдж", "pager"}))
        return {"TEL", "pager", {}};
    if (has({"домашн"}))
        return {"TEL", "home", {}};
    if (has({"рабоч", "служебн"}))
        return {"TEL", "work", {}};
    if (has({"тел", "phone"}))
        return {"TEL", has({"дом", "home"}) ? "home" : has({"раб", "work"}) ? "work" : "voice", {}};
    if (has({"организац", "компани", "фирма", "organization"}))
        return {"ORG", {}, {}};
    if (has({"должност", "title"}))
        return {"TITLE", {}, {}};
    if (has({"псевдоним", "прозвищ", "nickname"}))
        return {"NICKNAME", {}, {}};
    // kindIn() knows no name for this property, so a kind that ends here goes out with its name as
    // a label.
    return {"X-QUILLMERE-CONTACT", {}, {}};
}

// The kind an incoming contact gets when the card does not name ours: kind names are
// stored values, not translated.
QString kindIn(const Property &p)
{
    auto kind = [](const char *s) { return QString::fromUtf8(s); };
    // With several types the earlier test decides: WORK,CELL is "Мобильный" and HOME,FAX is
    // "Факс".
    if (p.name == "TEL") {
        if (p.hasType("FAX"))
            return kind("Факс");
        if (p.hasType("CELL") || p.hasType("MOBILE") || p.hasType("IPHONE"))
            return kind("Мобильный");
        if (p.hasType("PAGER"))
            return kind("Пейджер");
        if (p.hasType("HOME"))
            return kind("Домашний");
        if (p.hasType("WORK"))
            return kind("Рабочий");
        return kind("Телефон");
    }
    if (p.name == "EMAIL")
        return kind("E-mail");
    if (p.name == "ADR")
        return p.hasType("HOME") ? kind("Домашний адрес")
            : p.hasType("WORK")  ? kind("Рабочий адрес")
                                 : kind("Почтовый адрес");
    if (p.name == "URL")
        return kind("Сайт");
    if (p.name == "ORG")
        return kind("Организация");
    if (p.name == "TITLE")
        return kind("Должность");
    if (p.name == "NICKNAME")
        return kind("Псевдоним");
    if (p.name == "IMPP") {
        const QString v = p.value.trimmed().toLower();
        static const struct {
            const char *scheme, *kind;
        } schemes[] = {{"xmpp:", "Jabber"}, {"skype:", "Skype"},       {"icq:", "ICQ"},
                       {"tg:", "Telegram"}, {"whatsapp:", "WhatsApp"}, {"viber:", "Viber"},
                       {"sgnl:", "Signal"}, {"matrix:", "Matrix"},     {"sip:", "SIP"}};
        for (const auto &s : schemes)
            if (v.startsWith(QString::fromLatin1(s.scheme)))
                return QString::fromLatin1(s.kind);
        return kind("Мессенджер");
    }
    static const struct {
        const char *property, *kind;
    } old[] = {{"X-JABBER", "Jabber"}, {"X-SKYPE", "Skype"},       {"X-SKYPE-USERNAME", "Skype"},
               {"X-ICQ", "ICQ"},       {"X-TELEGRAM", "Telegram"}, {"X-AIM", "AIM"},
               {"X-MSN", "MSN"},       {"X-YAHOO", "Yahoo"}};
    for (const auto &o : old)
        if (p.name == QLatin1String(o.property))
            return QString::fromLatin1(o.kind);
    // An empty name tells read() that the property by itself is no contact.
    return {};
}

// The value of an incoming contact as the address book shows it.
QString contactValue(const Property &p)
{
    if (p.name == "ADR" || p.name == "ORG") {
        // Empty components vanish: ";;Main St 5;Riga;;1010;" becomes "Main St 5, Riga, 1010".
        QStringList parts;
        for (const QString &s : splitEscaped(p.value, ';'))
            if (const QString u = s.trimmed(); !u.isEmpty())
                parts << u;
        return parts.join(", ");
    }
    QString v = unescape(p.value).trimmed();
    if (p.name == "TEL" && v.startsWith("tel:", Qt::CaseInsensitive))
        v = v.mid(4);
    // "xmpp:user1" becomes "user1"; the writer puts the kind's scheme back. A web address is left
    // whole, or it would shrink to what follows "https:".
    if (p.name == "IMPP")
        if (const qsizetype colon = v.indexOf(':'); colon > 0 && !v.startsWith("http", Qt::CaseInsensitive))
            v = v.mid(colon + 1);
    if (p.name == "EMAIL" && v.startsWith("mailto:", Qt::CaseInsensitive))
        v = v.mid(7);
    return v;
}

// A name that is a firm's: a form of organisation or a name in quotes.
bool looksLikeOrganisation(const QString &name)
{
    static const QStringList forms{"ООО", "ОАО", "ЗАО",  "ПАО", "АО",  "ИП",  "НКО",
                                   "ГУП", "МУП", "ФГУП", "LLC", "Ltd", "Inc", "GmbH"};
    if (name.contains(QChar(0x00AB)) || name.contains('"'))
        return true;
    // Whole words are compared, without dots and commas and in any case: "Example, Inc." is split
    // into "Example," and "Inc.", and the second matches. Each word is a copy because remove()
    // changes it.
    for (QString w : name.split(' ', Qt::SkipEmptyParts))
        if (forms.contains(w.remove('.').remove(','), Qt::CaseInsensitive))
            return true;
    return false;
}

// The day of BDAY: "1980-05-04", "19800504", with a time after it, or without a year
// ("--0504", "--05-04"), which is kept in the year kNoYear.
QDate birthday(const QString &value)
{
    QString v = value.trimmed();
    // "--05-04" loses its dashes and becomes "0504", which follows kNoYear in a yyyyMMdd string.
    // Writer::entry() knows a day without a year by that same year.
    if (v.startsWith("--")) {
        v = v.mid(2).remove('-');
        return QDate::fromString(QString::number(kNoYear) + v.left(4), "yyyyMMdd");
    }
    // left() drops a time after the day: "19800504T1200" fails the first form and gives 4 May 1980
    // by the second. Text of neither form returns an invalid date.
    QDate d = QDate::fromString(v.left(10), "yyyy-MM-dd");
    if (!d.isValid())
        d = QDate::fromString(v.left(8), "yyyyMMdd");
    return d;
}

const QString kNoNote = QStringLiteral("Отсутствует"); // the placeholder the address book stores, not translated

}
}

namespace VCardItem {
using namespace VCard;

// Readers take these by position (0 IDKey, 1 Name, 2 Rem, 3 IDVlad, 4 Foto, 5 IDSex, 6 Birthday),
// so a column may be added at the end but not moved.
const char *const kEntryColumns = "IDKey, Name, Rem, IDVlad, Foto, IDSex, Birthday, IDRec";

// The fingerprint by which the writer tells that an entry is unchanged since its original was
// kept. Filer::entry() computes it from the values it stores, the other overload from the row, so
// both must feed the same fields in the same order, contacts included. If the recipe changes,
// digests stored earlier stop matching and those cards are built anew.
QByteArray entryDigest(QByteArrayView name, QByteArrayView rem, QByteArrayView group, qint64 sex, QByteArrayView born,
                       QByteArrayView foto, const Contacts &contacts)
{
    Originals::Digest d;
    d.add(name).add(rem).add(group).add(sex).add(born).addLarge(foto);
    for (const auto &c : contacts)
        d.add(c.first).add(c.second);
    return d.hex();
}

QByteArray entryDigest(Rows &q, const Contacts &contacts)
{
    return entryDigest(q.text(1), q.text(2), q.text(3), q.integer(5), q.text(6), q.blob(4), contacts);
}

// Uids::ownKey() is the way back: "A7" becomes "ABook-A7@quillmere" here and "A7" again there.
// Writer::entry() spells the same form out piece by piece, so the three have to change together.
QByteArray entryUid(QByteArrayView key)
{
    return "ABook-" + key.toByteArray() + "@quillmere";
}

namespace {
// Each kind of contact once: its property with its parameters.
struct Kind {
    KindOut out;
    QByteArray name;  // the kind's own
    QByteArray head;  // "TEL;TYPE=cell"
    QByteArray label; // the kind's name, where the type does not tell it
};
// The properties the row speaks for, handed to Originals::merge() with the new lines. Old
// messenger names are among them because read() makes contacts of those, which go out again under
// the property of their kind.
const QSet<QByteArray> &ourProperties()
{
    static const QSet<QByteArray> ours{"VERSION",
                                       "UID",
                                       "FN",
                                       "N",
                                       "BDAY",
                                       "GENDER",
                                       "X-GENDER",
                                       "NOTE",
                                       "PHOTO",
                                       "X-MS-CARDPICTURE",
                                       "TEL",
                                       "EMAIL",
                                       "ADR",
                                       "URL",
                                       "IMPP",
                                       "ORG",
                                       "TITLE",
                                       "NICKNAME",
                                       "KIND",
                                       "CATEGORIES",
                                       "X-QUILLMERE-CONTACT",
                                       "X-JABBER",
                                       "X-SKYPE",
                                       "X-SKYPE-USERNAME",
                                       "X-ICQ",
                                       "X-TELEGRAM",
                                       "X-AIM",
                                       "X-MSN",
                                       "X-YAHOO",
                                       "REV",
                                       "PRODID",
                                       "LABEL"};
    return ours;
}
}

struct Writer::Impl {
    bool v4 = true;
    QByteArray format;
    QHash<QByteArray, QByteArray> groups;
    QHash<QByteArray, Kind> kinds;
    const Kind unknownKind{{"X-QUILLMERE-CONTACT", {}, {}}, {}, "X-QUILLMERE-CONTACT", {}};
    // The line being built and the card's lines so far. Calls of entry() share them, so one Writer
    // writes one card at a time.
    QByteArray l, mine;
};

Writer::Writer(DataBase &db, const QString &version) : d(std::make_unique<Impl>())
{
    // Any version other than "3.0" means 4.0.
    const bool v4 = d->v4 = version != "3.0";
    d->format = v4 ? "vcf 4.0" : "vcf 3.0";
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From TelType"); q.next();)
        d->groups.insert(q.value(0).toString().toUtf8(), q.value(1).toString().toUtf8());
    for (QSqlQuery q = db.exec("Select IDVlad, NameType From ContType"); q.next();) {
        const QString name = q.value(1).toString();
        Kind k{kindOut(name), name.toUtf8(), {}, {}};
        k.head = k.out.property;
        if (!k.out.type.isEmpty())
            k.head += ";TYPE=" + (v4 ? k.out.type : k.out.type.toUpper());
        if (k.out.property == "EMAIL" && !v4)
            k.head += ";TYPE=INTERNET";
        // The kind's own name only where the property and its type would not give it back,
        // as a label of the property's group (as Apple's programs name a kind of their
        // own): lines stay short for readers that do not unfold them.
        Property seen;
        // A trial reading of what would be written: "Мобильный" goes out as TYPE=cell and comes
        // back as "Мобильный", so no label; "Телеграм" goes out as tg: and comes back as
        // "Telegram", so it needs one. Types are raised to the upper case kindIn() asks for.
        seen.name = QString::fromLatin1(k.out.property);
        if (!k.out.type.isEmpty())
            seen.params["TYPE"] << QString::fromLatin1(k.out.type).toUpper();
        seen.value = QString::fromLatin1(k.out.scheme);
        if (kindIn(seen) != name)
            k.label = name.toUtf8();
        d->kinds.insert(q.value(0).toString().toUtf8(), k);
    }
}

Writer::~Writer() = default;

// q must stand on a row selected with kEntryColumns. An original whose digest still fits the row
// goes out as it came, if its format is the one asked for or anyVersion is set; otherwise the
// lines are built in mine and merged with the original, if there is one. The card is appended to
// out.
void Writer::entry(Rows &q, const Contacts &mineContacts, const Originals::Original *orig, QByteArray &out,
                   bool anyVersion)
{
    const bool v4 = d->v4;
    const QByteArray &format = d->format;
    const auto &groups = d->groups;
    const auto &kinds = d->kinds;
    const Kind &unknownKind = d->unknownKind;
    const QSet<QByteArray> &ours = ourProperties();
    QByteArray &l = d->l, &mine = d->mine;
    // Starts a new line and throws away the one in l, so appendFolded() has to come before the
    // next prop().
    auto prop = [&](QByteArrayView nameAndParams) {
        l.clear();
        l += nameAndParams;
        l += ':';
    };
    auto text = [&](QByteArrayView nameAndParams, QByteArrayView value) {
        prop(nameAndParams);
        appendEscaped(l, value);
        appendFolded(mine, l);
    };
    char date[16];
    const QByteArrayView key = q.text(0), name = q.text(1);
    if (orig && orig->digest == entryDigest(q, mineContacts) && (anyVersion || orig->format == format)) {
        out += anyVersion ? orig->text : Originals::crlf(orig->text); // as it came: not changed since
    } else {
        mine.clear();
        mine += v4 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n";
        prop("UID");
        if (orig) {
            l += orig->uid;
        } else {
            appendEscaped(l, "ABook-");
            appendEscaped(l, key);
            appendEscaped(l, "@quillmere");
        }
        appendFolded(mine, l);
        text("FN", name);
        // A firm as it came (KIND:org, as Apple's programs mark one), or by its name.
        const bool firm = looksLikeOrganisation(QString::fromUtf8(name))
            || (orig
                && (orig->text.contains("\nKIND:org") || orig->text.contains("\nKIND:ORG")
                    || orig->text.toUpper().contains("\nX-ABSHOWAS:COMPANY")));
        // Version 3.0 has no KIND, so the firm is marked the Apple way. With N empty and ORG
        // repeating FN, read() takes the card for a firm even without the mark.
        if (firm) {
            if (v4)
                mine += "KIND:org\r\n";
            else
                mine += "X-ABSHOWAS:COMPANY\r\n";
            mine += "N:;;;;\r\n";
            text("ORG", name);
        } else {
            // Family, given and the rest of the words, as the address book writes a name.
            QList<QByteArrayView> words;
            // Only sp > from makes a word, so a double space adds none: "a  b c d" gives a, b, c,
            // d and the line N:a;b;c d;;, its last two parts (prefix and suffix) blank. An empty
            // name passes once and gives no words.
            for (qsizetype from = 0; from <= name.size();) {
                qsizetype sp = name.indexOf(' ', from);
                if (sp < 0)
                    sp = name.size();
                if (sp > from)
                    words << name.sliced(from, sp - from);
                from = sp + 1;
            }
            prop("N");
            appendEscaped(l, words.value(0));
            l += ';';
            appendEscaped(l, words.value(1));
            l += ';';
            for (qsizetype i = 2; i < words.size(); ++i) {
                if (i > 2)
                    l += ' ';
                appendEscaped(l, words[i]);
            }
            l += ";;";
            appendFolded(mine, l);
        }
        const QDate born = storedDate(q.text(6));
        // 4 May 1980 is 19800504 in version 4.0 and 1980-05-04 in 3.0; without a year it is --0504
        // in 4.0. birthday() reads all three forms.
        if (born.isValid()) {
            // Version 3.0 has no day without a year: the year 1604 stands for none, as
            // Apple's programs write it.
            if (born.year() == kNoYear && v4)
                std::snprintf(date, sizeof date, "--%02d%02d", born.month(), born.day());
            else
                std::snprintf(date, sizeof date, v4 ? "%04d%02d%02d" : "%04d-%02d-%02d", born.year(), born.month(),
                              born.day());
            prop(born.year() == kNoYear && !v4 ? "BDAY;X-APPLE-OMIT-YEAR=1604" : "BDAY");
            l += date;
            appendFolded(mine, l);
        }
        // Only 2 and 3 name a sex; otherwise the card says nothing, and read() takes a missing
        // property for 1.
        const qint64 sex = q.integer(5);
        if (sex == 2 || sex == 3) {
            prop(v4 ? "GENDER" : "X-GENDER");
            l += sex == 2 ? 'M' : 'F';
            appendFolded(mine, l);
        }
        // The placeholder stands for no note; read() puts it back when a card has none.
        if (const QByteArrayView rem = q.text(2); !rem.isEmpty() && rem != kNoNote.toUtf8())
            text("NOTE", rem);
        // The group first, then the card's other categories as it came with them.
        QByteArrayList cats;
        // "001" is what Filer stores for an entry without a group, so it makes no category.
        const QByteArrayView group = q.text(3);
        if (group != "001")
            if (const auto g = groups.constFind(group.toByteArray()); g != groups.cend())
                cats << *g;
        // The original is parsed again for what the row does not hold: further categories and the
        // exact types of phones. One that fails to parse counts as none, so the card still goes
        // out.
        const QList<Card> was = [&] {
            try {
                return orig ? parse(orig->text) : QList<Card>();
            } catch (const ParseError &) {
                return QList<Card>();
            }
        }();
        {
            if (!was.isEmpty()) {
                // The original's first category is left to the row, which holds it as the group:
                // with CATEGORIES:Friends,Work and the group now "Family" the card gets
                // Family,Work. The flag lives outside both loops, so one value is dropped for the
                // whole card, not one for each line.
                bool first = true;
                for (const Property *c : was[0].all("CATEGORIES"))
                    for (const QString &name : splitEscaped(c->value, ',')) {
                        const QByteArray u = name.trimmed().toUtf8();
                        if (!first && !u.isEmpty() && !cats.contains(u))
                            cats << u;
                        first = false;
                    }
            }
        }
        if (!cats.isEmpty()) {
            prop("CATEGORIES");
            for (qsizetype i = 0; i < cats.size(); ++i) {
                if (i)
                    l += ',';
                appendEscaped(l, cats[i]);
            }
            appendFolded(mine, l);
        }
        // "image/jpeg" gives TYPE=JPEG in 3.0, the part after the slash, and stands whole in the
        // data: address of 4.0. With no type found, 3.0 leaves TYPE out and 4.0 names a general
        // binary one.
        if (const QByteArrayView foto = q.blob(4); !foto.isEmpty()) {
            const QByteArray bytes = foto.toByteArray();
            const QByteArray type = mediaType(bytes).toLatin1();
            if (v4) {
                prop("PHOTO");
                l += "data:";
                l += type.isEmpty() ? QByteArray("application/octet-stream") : type;
                l += ";base64,";
            } else {
                prop("PHOTO;ENCODING=b"
                     + (type.isEmpty() ? QByteArray() : ";TYPE=" + type.mid(type.indexOf('/') + 1).toUpper()));
            }
            l += bytes.toBase64();
            appendFolded(mine, l);
        }
        // A phone the card still has goes out with the types it came with (WORK,VOICE, not
        // just the WORK its kind says).
        auto headOf = [&](const Kind &kind, const QPair<QByteArray, QByteArray> &c) -> QByteArray {
            if (was.isEmpty() || kind.out.property != "TEL")
                return kind.head;
            const QString name = QString::fromUtf8(kind.name), value = QString::fromUtf8(c.second);
            for (const Property &p : was[0].props) {
                const QStringList types = p.params.value("TYPE");
                // Number and kind must both be as in the original: TEL;TYPE=WORK,VOICE under
                // "Рабочий" keeps both types, but once the entry says "Мобильный" the kind's own
                // head is used.
                if (p.name == "TEL" && types.size() > 1 && contactValue(p) == value && kindIn(p) == name) {
                    const QString t = types.join(',');
                    return "TEL;TYPE=" + (v4 ? t.toLower() : t).toUtf8();
                }
            }
            return kind.head;
        };
        int items = 0;
        for (const auto &c : mineContacts) {
            const auto k = kinds.constFind(c.first);
            const Kind &kind = k == kinds.cend() ? unknownKind : *k;
            // The firm's name has gone out as ORG already.
            if (kind.out.property == "ORG" && firm)
                continue;
            QByteArray group;
            if (!kind.label.isEmpty())
                group = "item" + QByteArray::number(++items) + '.';
            prop(group + headOf(kind, c));
            if (kind.out.property == "ADR") {
                // ADR has seven parts and the address book one text, so it goes whole into the
                // third, the street: two semicolons before it, four after. contactValue() drops
                // the empty parts on the way back.
                l += ";;";
                appendEscaped(l, c.second);
                l += ";;;;";
            } else if (kind.out.property == "IMPP") {
                l += kind.out.scheme;
                l += c.second;
            } else if (kind.out.property == "URL") {
                l += c.second;
            } else {
                appendEscaped(l, c.second);
            }
            appendFolded(mine, l);
            // Label and contact are tied by the same prefix, as in item1.TEL and item1.X-ABLabel;
            // read() joins them by it.
            if (!group.isEmpty()) {
                prop(group + "X-ABLabel");
                appendEscaped(l, kind.label);
                appendFolded(mine, l);
            }
        }
        if (orig) {
            out += Originals::merge(Originals::crlf(orig->text), ours, {}, mine);
        } else {
            out += "BEGIN:VCARD\r\n";
            out += mine;
            out += "END:VCARD\r\n";
        }
    }
}
}

namespace VCard {
void exportFile(DataBase &db, const QString &path, const QString &version, const Progress &progress)
{
    // Rows are read and cards written as UTF-8 bytes into one buffer that goes to the file
    // every megabyte: a book of photos is never held whole, nor turned into QStrings.
    VCardItem::Writer writer(db, version);
    QHash<QByteArray, VCardItem::Contacts> contacts; // entry key -> (kind, value)
    {
        // The sequence matters: entryDigest() takes contacts in order, and another order would
        // make unchanged entries look edited. Values are copied because the views end with their
        // row.
        Rows c(db, "Select IDVlad, SKey, Rem From Cont Order By IDCont");
        while (c.next())
            contacts[c.text(0).toByteArray()] << qMakePair(c.text(1).toByteArray(), c.text(2).toByteArray());
    }
    const QHash<QByteArray, Originals::Original> originals = Originals::load(db, "ABook");
    const int total = qMax(1, db.scalar("Select Count(*) From ABook").toInt());
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a throw on the
    // way leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw DbError(
            QCoreApplication::translate("VCard", "Не удалось записать файл %1: %2").arg(path, f.errorString()));
    auto write = [&](const QByteArray &bytes) {
        if (f.write(bytes) != bytes.size())
            throw DbError(
                QCoreApplication::translate("VCard", "Не удалось записать файл %1: %2").arg(path, f.errorString()));
    };
    QByteArray out;
    out.reserve(2 << 20);
    int n = 0;
    const VCardItem::Contacts none;
    Rows q(db, (QByteArray("Select ") + VCardItem::kEntryColumns + " From ABook Order By Name").constData());
    while (q.next()) {
        const QByteArray key = q.text(0).toByteArray();
        const auto c = contacts.constFind(key);
        const Originals::Original *orig = nullptr;
        if (!key.isEmpty())
            if (auto o = originals.constFind(key); o != originals.cend())
                orig = &*o;
        writer.entry(q, c == contacts.cend() ? none : *c, orig, out);
        if (out.size() > (1 << 20)) {
            write(out);
            out.clear();
        }
        if (progress && ++n % 500 == 0)
            progress(n * 100 / total);
    }
    // The rest that did not fill a megabyte. Errors of the last flush show only in commit(), so
    // its result is checked too.
    write(out);
    if (!f.commit())
        throw DbError(
            QCoreApplication::translate("VCard", "Не удалось записать файл %1: %2").arg(path, f.errorString()));
    if (progress)
        progress(100);
}

}

namespace VCardItem {
// Works on the card alone, without the database: the group and contact kinds stay names until
// Filer turns them into keys.
Fields read(const Card &c)
{
    Fields f;
    const Property *uidP = c.first("UID");
    f.uid = uidP ? unescape(uidP->value).trimmed().toUtf8() : QByteArray();
    const Property *kindP = c.first("KIND");
    if (!kindP)
        kindP = c.first("X-ABSHOWAS");
    const QString cardKind = kindP ? unescape(kindP->value).trimmed().toLower() : QString();
    const Property *orgP = c.first("ORG");
    const QString org = orgP ? contactValue(*orgP) : QString();
    QString name;
    if (const Property *fn = c.first("FN"))
        name = unescape(fn->value).trimmed();
    QString personal;
    if (const Property *np = c.first("N")) {
        QStringList parts;
        for (const QString &s : splitEscaped(np->value, ';'))
            parts << s.trimmed();
        // Family, given and additional names, as the address book writes a name.
        personal = QStringList{parts.value(0), parts.value(1), parts.value(2)}.join(' ').simplified();
    }
    // Without a mark a card is a firm's only if N is blank and FN is missing or the same as ORG.
    // FN "Shop" with ORG "Shop;Sales" is not: contactValue() makes "Shop, Sales" of the latter,
    // and it becomes a contact.
    const bool firm = cardKind == "org" || cardKind == "organization" || cardKind == "company"
        || (personal.isEmpty() && !org.isEmpty() && (name.isEmpty() || name == org));
    if (name.isEmpty())
        name = firm ? org : personal;
    if (name.isEmpty())
        name = org;
    QString born;
    if (const Property *b = c.first("BDAY"))
        born = Dates::toStored(birthday(b->value));
    const Property *g = c.first("GENDER");
    if (!g)
        g = c.first("X-GENDER");
    // A 4.0 GENDER may carry text after the letter: "M;text" gives M and so 2. Other letters and a
    // missing property give 1.
    const QString gender = g ? g->value.trimmed().left(1).toUpper() : QString();
    const int sex = gender == "M" ? 2 : gender == "F" ? 3 : 1;
    QString rem;
    if (const Property *note = c.first("NOTE"))
        rem = unescape(note->value);
    rem.replace("\r\n", "\n");
    if (rem.isEmpty())
        rem = kNoNote;
    f.name = name;
    f.born = born;
    f.sex = sex;
    f.rem = rem;
    f.firm = firm;
    for (const Property *cat : c.all("CATEGORIES")) {
        // An entry has one group: the first value of the first CATEGORIES line that does not begin
        // with a blank one. Further categories live only in the kept original, where
        // Writer::entry() looks for them.
        const QString first = splitEscaped(cat->value, ',').value(0).trimmed();
        if (!first.isEmpty()) {
            f.group = first;
            break;
        }
    }
    if (const Property *ph = c.first("PHOTO"))
        f.foto = ph->data;
    // Only a card with no PHOTO line at all falls back to this property; a PHOTO without data
    // leaves the entry without a picture.
    if (f.foto.isEmpty() && !c.first("PHOTO"))
        if (const Property *ph = c.first("X-MS-CARDPICTURE"))
            f.foto = ph->data;
    // Labels of groups ("item1.X-ABLabel:Жена"): the kind of the group's contact.
    QHash<QString, QString> labels;
    // A pass of its own, since a label may stand after the contact it names.
    for (const Property &p : c.props)
        if (p.name == "X-ABLABEL" && !p.group.isEmpty()) {
            QString l = unescape(p.value).trimmed();
            if (l.startsWith("_$!<") && l.endsWith(">!$_"))
                l.clear(); // Apple's own names of the kinds TYPE tells already
            labels.insert(p.group, l);
        }
    for (const Property &p : c.props) {
        // The kind is sought in our own parameter, then in the group's label, then by kindIn(). An
        // empty label, such as a cleared one of Apple's, falls through to the types.
        QString kind = p.param("X-QUILLMERE-KIND");
        if (kind.isEmpty() && !p.group.isEmpty() && p.name != "X-ABLABEL")
            kind = labels.value(p.group);
        if (p.name == "ORG" && firm)
            continue;
        if (p.name == "X-QUILLMERE-CONTACT" && kind.isEmpty())
            continue;
        if (kind.isEmpty())
            kind = kindIn(p);
        if (kind.isEmpty())
            continue;
        const QString value = contactValue(p);
        if (!value.isEmpty())
            f.contacts << qMakePair(kind, value);
    }
    return f;
}

struct Filer::Impl {
    // addEntry and setEntry have the same columns as parameters 1 to 9, so entry() binds either
    // with the same code; the tenth of setEntry picks the row.
    explicit Impl(DataBase &db)
        : db(db), keys(db, "ABook", "Select 1 From ABook Where IDKey = ?"),
          groupKeys(db, "TelType", "Select 1 From TelType Where IDVlad = ?"),
          kindKeys(db, "ContType", "Select 1 From ContType Where IDVlad = ?"),
          addEntry(db,
                   "Insert Into ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) "
                   "Values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          setEntry(db,
                   "Update ABook Set Name = ?, Rem = ?, IDVlad = ?, IDKey = ?, Foto = ?, Sex = ?, Birthday = ?, "
                   "FotoSize = ?, IDSex = ? Where IDRec = ?"),
          addContact(db, "Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values (?, ?, ?, ?)"),
          dropContacts(db, "Delete From Cont Where IDVlad = ?"), keyOf(db, "Select 1 From ABook Where IDKey = ?")
    {
        for (QSqlQuery q = db.exec("Select IDVlad, NameType From TelType"); q.next();)
            groups.insert(q.value(1).toString(), q.value(0).toString());
        for (QSqlQuery q = db.exec("Select IDVlad, NameType From ContType"); q.next();)
            kinds.insert(q.value(1).toString(), q.value(0).toString());
    }
    // The key of a group or kind by its name, made when new.
    QString keyOf_(QHash<QString, QString> &names, RecordKeys &free, const char *table, const QString &name)
    {
        // Names must match exactly, case included. The map is filled after the insert, so a failed
        // one leaves no key in it that the table lacks.
        if (!names.contains(name)) {
            const QString k = free.next();
            db.exec(QStringLiteral("Insert Into %1 (IDVlad, NameType) Values (?, ?)").arg(QLatin1String(table)),
                    {k, name});
            names.insert(name, k);
        }
        return names.value(name);
    }
    DataBase &db;
    // A contact's identifier names nothing else and is given once in the process: no lookup.
    RecordKeys keys, groupKeys, kindKeys, contactKeys;
    QHash<QString, QString> groups, kinds; // name -> key
    Statement addEntry, setEntry, addContact, dropContacts, keyOf;
};

Filer::Filer(DataBase &db) : d(std::make_unique<Impl>(db)) { }

Filer::~Filer() = default;

// Adds an entry, or rewrites the row whose IDRec is replace when that is not 0. keyFree is the
// caller's word that the key is unused and saves a lookup; an empty or taken key is exchanged for
// a new one, so callers go by the returned key. A key that stays is reported to RecordKeys, or
// next() might hand it out later.
Originals::Filed Filer::entry(const Fields &f, QByteArray key, qint64 replace, bool keyFree, bool digest)
{
    // Index 0 is blank so that the numbers 1 to 3 serve as indexes; qBound() brings others into
    // range, so 0 gets the word of 1.
    static const char *sexNames[] = {"", "Не требуется", "Мужчина", "Женщина"};
    const QString group
        = f.group.isEmpty() ? QStringLiteral("001") : d->keyOf_(d->groups, d->groupKeys, "TelType", f.group);
    if (replace) {
        // The row's own identifier beats the key passed in, as its contacts hang on it. The old
        // contacts are deleted here and those of f written below.
        const QString was = d->db.scalar("Select IDKey From ABook Where IDRec = ?", {replace}).toString();
        if (!was.isEmpty())
            key = was.toUtf8();
        d->dropContacts.text(1, key).run();
    }
    // The identifier names the entry in its UID: never two rows of one.
    if (key.isEmpty() || (!replace && !keyFree && d->keyOf.text(1, key).any()))
        key = d->keys.next().toUtf8();
    else
        d->keys.took(key);
    Statement &st = replace ? d->setEntry : d->addEntry;
    st.string(1, f.name)
        .string(2, f.rem)
        .string(3, group)
        .text(4, key)
        .blob(5, f.foto)
        .string(6, QString::fromUtf8(sexNames[qBound(1, f.sex, 3)]))
        .integer(8, f.foto.size())
        .integer(9, f.sex);
    // Left unbound when there is no birthday: run() and any() clear the bindings after use, so the
    // column gets NULL, not the last entry's day.
    if (!f.born.isEmpty())
        st.string(7, f.born);
    Originals::Filed out;
    out.id = Originals::insertOrUpdate(d->db, st, 10, replace);
    out.key = key;
    Contacts added;
    for (const auto &c : f.contacts) {
        // k and v have to outlive run(), because text() binds them without a copy.
        const QByteArray k = d->keyOf_(d->kinds, d->kindKeys, "ContType", c.first).toUtf8(), v = c.second.toUtf8();
        d->addContact.text(1, key).text(2, k).string(3, d->contactKeys.next()).text(4, v).run();
        added << qMakePair(k, v);
    }
    // Group and kinds go in as keys, not names, because that is what the export reads from the
    // rows.
    if (digest)
        out.digest
            = entryDigest(f.name.toUtf8(), f.rem.toUtf8(), group.toUtf8(), f.sex, f.born.toUtf8(), f.foto, added);
    return out;
}
}

namespace VCard {
// Nothing is written until all input is read and parsed, and the writes share one transaction
// committed at the end; a failure or a cancel noticed on the way throws DbError before that. A
// known card is counted as present and its row left alone.
Summary importFile(DataBase &db, const QString &path, const Progress &progress, const std::atomic_bool *cancel)
{
    QStringList paths;
    if (QFileInfo(path).isDir()) {
        QDirIterator it(path, {"*.vcf", "*.VCF", "*.vcard"}, QDir::Files);
        while (it.hasNext())
            paths << it.next();
        paths.sort();
        if (paths.isEmpty())
            throw DbError(QCoreApplication::translate("VCard", "В папке %1 нет файлов vCard (*.vcf).").arg(path));
    } else {
        paths << path;
    }
    QByteArray data;
    for (const QString &p : std::as_const(paths)) {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(
                QCoreApplication::translate("VCard", "Не удалось открыть файл %1: %2").arg(p, f.errorString()));
        // The limit holds for all files together, as they end up in one buffer.
        if (f.size() + data.size() > kMaxFile)
            throw DbError(QCoreApplication::translate("VCard", "Файл %1 слишком велик для импорта.").arg(p));
        QByteArray one = f.readAll();
        if (one.startsWith("\xEF\xBB\xBF"))
            one.remove(0, 3);
        // Without a line end the last line of one file would run into BEGIN:VCARD of the next.
        if (!one.endsWith('\n'))
            one += "\r\n";
        data += one;
    }
    auto canceled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    QList<Card> cards;
    try {
        cards = parseInParallel(data);
    } catch (const ParseError &e) {
        throw DbError(
            QCoreApplication::translate("VCard", "Файл %1 не является файлом vCard: строка %2, %3. Ничего не изменено.")
                .arg(path)
                .arg(e.line())
                .arg(e.why()));
    }
    auto stopped = [&] {
        return DbError(
            QCoreApplication::translate("VCard", "Импорт адресов из %1 прерван. Ничего не изменено.").arg(path));
    };
    if (canceled())
        throw stopped();
    Summary sum;
    BigCache cache(db);
    Transaction tx(db);
    // Made inside the transaction, as it may create its table, and before the first card is filed,
    // as it notes which tables are empty.
    Uids uids(db);
    std::optional<Originals::Store> originals;
    qsizetype contactLines = 0;
    for (const Card &c : std::as_const(cards))
        for (const Property &p : c.props)
            contactLines += p.name == "TEL" || p.name == "EMAIL" || p.name == "ADR" || p.name == "X-QUILLMERE-CONTACT";
    // Identifiers are looked up in the table only when it had rows before (see Uids).
    const bool hadEntries = db.exists("Select 1 From ABook Limit 1");
    DeferredIndexes entryIndexes(db, "ABook", cards.size(),
                                 hadEntries ? QList<QByteArray>{"ABook_IDKey"} : QList<QByteArray>{});
    DeferredIndexes contactIndexes(db, "Cont", contactLines);
    VCardItem::Filer filer(db);
    // Cards without a UID are known again by their name, birthday and note.
    Statement sameEntry(db, "Select 1 From ABook Where Name = ? And Birthday Is ? And Rem Is ?");
    QSet<QString> seen;
    int n = 0;
    for (const Card &c : cards) {
        if (progress && ++n % 500 == 0)
            progress(n * 100 / int(cards.size()));
        if (n % 256 == 0 && canceled())
            throw stopped();
        // A bad card does not stop the import; it is counted, and the line and reason of the first
        // one are kept for the report.
        if (c.badLine) {
            ++sum.skipped;
            if (++sum.errors == 1) {
                sum.errorLine = c.badLine;
                sum.error = c.bad;
            }
            continue;
        }
        const VCardItem::Fields fields = VCardItem::read(c);
        const QByteArray &uid = fields.uid;
        // Catches a UID that occurs twice in the input as well, since remember() follows each
        // added card.
        if (!uid.isEmpty() && uids.known(uid)) {
            ++sum.present;
            continue;
        }
        if (uid.isEmpty()) {
            // The separator keeps "ab" + "c" apart from "a" + "bc". The set covers this import,
            // and the table is asked only if it had rows. There "Is ?" matches NULL with NULL, so
            // an empty birthday is passed as a null QString, which string() binds as NULL.
            const QString same = fields.name + '\x1f' + fields.born + '\x1f' + fields.rem;
            if (seen.contains(same)
                || (hadEntries
                    && sameEntry.string(1, fields.name)
                           .string(2, fields.born.isEmpty() ? QString() : fields.born)
                           .string(3, fields.rem)
                           .any())) {
                ++sum.present;
                continue;
            }
            seen.insert(same);
        }
        // A card without a UID is kept under the UID this program gives its entry.
        const bool foreign = Uids::ownKey(uid, "ABook").isEmpty();
        // A UID of ours brings its identifier back, "A7" from "ABook-A7@quillmere"; a foreign one
        // passes an empty key and gets a new one. known() has just found no row with that key,
        // hence keyFree. The digest is worked out only where an original may be kept.
        const Originals::Filed filed = filer.entry(fields, Uids::ownKey(uid, "ABook").toByteArray(), 0, true, foreign);
        const QByteArray &key = filed.key;
        uids.remember(uid, "ABook", key);
        if (foreign && c.begin >= 0 && c.end > c.begin) {
            // raw points into data, which must stay unchanged until the loop ends.
            const QByteArrayView raw = QByteArrayView(data).sliced(c.begin, c.end - c.begin);
            // Kept only as UTF-8: a card in an old code page is written anew from the row.
            if (TextCodec::isUtf8(raw)) {
                if (!originals)
                    originals.emplace(db);
                // A card without VERSION counts as 2.1. The writer's own formats are 3.0 and 4.0,
                // so such an original goes out untouched only with anyVersion.
                const QString ver = c.version.isEmpty() ? QStringLiteral("2.1") : c.version;
                originals->keep(uid.isEmpty() ? VCardItem::entryUid(key) : uid, "ABook", key, ("vcf " + ver).toUtf8(),
                                Originals::withCrLf(raw), filed.digest);
            }
        }
        ++sum.added;
    }
    // The last look at the flag: restoring the indexes and the commit are not broken off by it.
    if (canceled())
        throw stopped();
    entryIndexes.restore();
    contactIndexes.restore();
    tx.commit();
    if (progress)
        progress(100);
    return sum;
}
}
