#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <stdexcept>

class ParadoxError : public std::runtime_error
{
public:
    explicit ParadoxError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) { }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A table of the earlier version's backups: a Paradox ".db" file with its ".mb" blob file.
// Every file is untrusted: each size, offset and count is checked against the file before
// it is used, so a truncated, oversized or malformed file is refused with a ParadoxError
// and never read past its end or walked in a loop.
//
// Values: alpha and memo fields as text decoded from the table's code page, date as QDate,
// time as QTime, timestamp as QDateTime, short, long and autoincrement as int, number and
// money as double, logical as bool, blob, graphic, OLE and bytes fields as QByteArray; an
// empty field as a null QVariant.
class ParadoxTable
{
public:
    enum Type : quint8 {
        Alpha = 0x01,
        Date = 0x02,
        Short = 0x03,
        Long = 0x04,
        Currency = 0x05,
        Number = 0x06,
        Logical = 0x09,
        Memo = 0x0C,
        Blob = 0x0D,
        FmtMemo = 0x0E,
        Ole = 0x0F,
        Graphic = 0x10,
        Time = 0x14,
        Timestamp = 0x15,
        AutoInc = 0x16,
        Bcd = 0x17,
        Bytes = 0x18,
    };
    struct Field {
        QString name;
        quint8 type = 0;
        int size = 0;
    };

    // Reads "<name>.db" and, when the table has blob fields, "<name>.mb" beside it.
    static ParadoxTable read(const QString &dbFile);
    // The same from the files' contents (mb may be empty when no value lives there).
    static ParadoxTable parse(const QByteArray &db, const QByteArray &mb, const QString &name = QString());

    QString name() const { return m_name; }
    int codePage() const { return m_codePage; }
    const QList<Field> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when absent
    int rowCount() const { return m_rows.size(); }
    QVariant value(int row, int field) const { return m_rows[row][field]; }
    // A field the table lacks reads as null.
    QVariant value(int row, const QString &field) const;

    static constexpr qint64 kMaxFile = 512LL * 1024 * 1024;

private:
    QString m_name;
    int m_codePage = 0;
    QList<Field> m_fields;
    QVector<QVector<QVariant>> m_rows;
};
