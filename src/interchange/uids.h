#pragma once
#include <QDateTime>
#include <QString>

class DataBase;

// Which items of an imported file are in the database already: UIDs remembered from
// earlier imports (table ImportedUid, made when first needed), and the UIDs this program
// writes for notebook records and address entries, whose identifier names the row.
class Uids
{
public:
    explicit Uids(DataBase &db) : m_db(db) {}
    // Makes the table when missing; call inside the import's transaction.
    void prepare();
    bool known(const QString &uid) const;
    void remember(const QString &uid, const QString &table);

private:
    DataBase &m_db;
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
