#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <stdexcept>

class DataBase;

// vCard files (versions 2.1, 3.0 and 4.0), read and written by our own small codec.
// Files are untrusted: sizes are bounded. A card that does not parse is marked with the
// number of its line and skipped by the import; a file is refused only when it holds no
// card at all. A picture that cannot be decoded is left out of its card.
namespace VCard {
class ParseError : public std::runtime_error
{
public:
    ParseError(int line, const QString &why) : std::runtime_error(why.toStdString()), m_line(line), m_why(why) { }
    int line() const { return m_line; }
    QString why() const { return m_why; }

private:
    int m_line;
    QString m_why;
};

struct Property {
    QString name;                      // upper case, without a group prefix
    QString group;                     // the prefix ("ITEM1"), upper case
    QMap<QString, QStringList> params; // upper-case names; TYPE values upper case
    QString value;                     // text, unescaped and decoded
    QByteArray data;                   // binary values (PHOTO)
    QString mediaType;                 // of binary values, e.g. "image/jpeg"
    int line = 0;
    QString param(const QString &name) const { return params.value(name).value(0); }
    bool hasType(const QString &t) const { return params.value("TYPE").contains(t.toUpper()); }
};
struct Card {
    QString version;
    QList<Property> props;
    int line = 0;                   // of its BEGIN
    qsizetype begin = -1, end = -1; // its bytes in the file
    int badLine = 0;                // a card that could not be read: where and why
    QString bad;
    const Property *first(const QString &name) const;
    QList<const Property *> all(const QString &name) const;
};

constexpr qint64 kMaxFile = 512LL * 1024 * 1024; // a book of photos is large
QList<Card> parse(const QByteArray &data);       // throws ParseError
// The same, a large file's parts read on several threads at once: the same cards, or the
// same error.
QList<Card> parseInParallel(const QByteArray &data);

// Writing: a property with its parameters and a text value (escaped and folded).
QByteArray line(const QString &name, const QString &value, const QString &params = QString());
QString escape(const QString &text);
// The same on UTF-8 bytes: a logical line folded onto out, a text escaped onto out.
void appendFolded(QByteArray &out, QByteArrayView logicalLine);
void appendEscaped(QByteArray &out, QByteArrayView text);
QString unescape(const QString &text);
// Splits a value at the separator outside double quotes (components, parameter lists).
QStringList splitOutsideQuotes(const QString &s, QChar sep);
// The media type of picture bytes by their first bytes; empty when unknown.
QString mediaType(const QByteArray &bytes);

struct Summary {
    int added = 0;
    int present = 0;
    int skipped = 0; // cards that could not be read
    int errors = 0;
    int errorLine = 0; // the first of them
    QString error;
};
using Progress = std::function<void(int percent)>;
// The address book with every entry's contacts. version: "4.0" or "3.0".
void exportFile(DataBase &db, const QString &path, const QString &version = "4.0", const Progress &progress = {});
// Entries with their contacts, in one transaction; kinds are matched by name or made.
// Throws DbError with a Russian message.
// A folder is read as one file of all its *.vcf files. Stops, changing nothing, once
// cancel becomes true.
Summary importFile(DataBase &db, const QString &path, const Progress &progress = {},
                   const std::atomic_bool *cancel = nullptr);
// Splits a value at the separator where it is not escaped, and undoes the escapes.
QStringList splitEscaped(const QString &s, QChar sep);
}
