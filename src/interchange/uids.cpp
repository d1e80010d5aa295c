#include "interchange/uids.h"
#include "platform/clock.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/recordid.h"
#include <QSqlError>
#include <QRegularExpression>

Prepared::Prepared(DataBase &db, const QString &sql) : m_q(db.sql())
{
    if (!m_q.prepare(sql))
        throw DbError(m_q.lastError().text());
}

QSqlQuery &Prepared::run(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        m_q.bindValue(i, values[i]);
    if (!m_q.exec())
        throw DbError(m_q.lastError().text());
    return m_q;
}

bool Prepared::any(const QVariantList &values)
{
    const bool found = run(values).next();
    m_q.finish();
    return found;
}

static DataBase &withTable(DataBase &db)
{
    db.exec("Create Table If Not Exists ImportedUid (Uid TEXT PRIMARY KEY, TableName TEXT)");
    // Looking a record up by its identifier for every item of a file needs an index.
    db.exec("Create Index If Not Exists Recs_IDKey On Recs(IDKey)");
    return db;
}

Uids::Uids(DataBase &db)
    : m_find(withTable(db), "Select 1 From ImportedUid Where Uid = ?"),
      m_add(db, "Insert Or Ignore Into ImportedUid (Uid, TableName) Values (?, ?)"),
      m_record(db, "Select 1 From Recs Where IDKey = ?"),
      m_entry(db, "Select 1 From ABook Where IDKey = ?")
{
}

namespace {
// The row identifier in a UID this program wrote, or an empty text.
QString ownKey(const QString &uid, QString *table)
{
    static const QRegularExpression ours("^(Recs|ABook)-(.+)@quillmere$");
    const auto m = ours.match(uid);
    if (!m.hasMatch() || m.captured(2).startsWith("id"))
        return QString();
    *table = m.captured(1);
    return m.captured(2);
}
}

bool Uids::known(const QString &uid)
{
    QString table;
    const QString key = ownKey(uid, &table);
    if (!key.isEmpty())
        return (table == "Recs" ? m_record : m_entry).any({key});
    return m_find.any({uid});
}

void Uids::remember(const QString &uid, const QString &table)
{
    // Own UIDs are found again through the row's identifier, kept from the UID.
    QString own;
    if (!uid.isEmpty() && ownKey(uid, &own).isEmpty())
        m_add.run({uid, table});
}

QString RecordKeys::next()
{
    if (!m_start.isValid())
        m_start = Clock::now();
    return RecordId::make(m_start.addMSecs(-(m_n++)));
}
