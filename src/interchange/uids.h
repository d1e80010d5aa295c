#pragma once
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class DataBase;

// A statement prepared once and run for many rows (an import adds thousands).
class Prepared
{
public:
    Prepared(DataBase &db, const QString &sql);
    // Runs with the values bound in order; throws DbError.
    QSqlQuery &run(const QVariantList &values);
    bool any(const QVariantList &values); // a row exists

private:
    QSqlQuery m_q;
};

// Which items of an imported file are in the database already: UIDs remembered from
// earlier imports (table ImportedUid, made when first needed), and the UIDs this program
// writes for notebook records and address entries, whose identifier names the row.
class Uids
{
public:
    // Makes the table when missing: construct inside the import's transaction.
    explicit Uids(DataBase &db);
    bool known(const QString &uid);
    void remember(const QString &uid, const QString &table);

private:
    Prepared m_find, m_add, m_record, m_entry;
};

// Record identifiers for many rows made at once: one moment each, counting back from
// now, so they are distinct and never meet the identifiers the program makes later.
class RecordKeys
{
public:
    QString next();

private:
    QDateTime m_start;
    qint64 m_n = 0;
};
