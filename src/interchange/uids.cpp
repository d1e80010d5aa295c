#include "interchange/uids.h"
#include "platform/clock.h"
#include "store/database.h"
#include "store/recordid.h"
#include <QRegularExpression>

void Uids::prepare()
{
    m_db.exec("Create Table If Not Exists ImportedUid (Uid TEXT PRIMARY KEY, TableName TEXT)");
}

bool Uids::known(const QString &uid) const
{
    if (m_db.exists("Select 1 From ImportedUid Where Uid = ?", {uid}))
        return true;
    static const QRegularExpression ours("^(Recs|ABook)-(.+)@quillmere$");
    const auto m = ours.match(uid);
    if (!m.hasMatch())
        return false;
    return m.captured(1) == "Recs" ? m_db.exists("Select 1 From Recs Where IDKey = ?", {m.captured(2)})
                                   : m_db.exists("Select 1 From ABook Where IDKey = ?", {m.captured(2)});
}

void Uids::remember(const QString &uid, const QString &table)
{
    if (!uid.isEmpty())
        m_db.exec("Insert Or Ignore Into ImportedUid (Uid, TableName) Values (?, ?)", {uid, table});
}

QString RecordKeys::next()
{
    if (!m_start.isValid())
        m_start = Clock::now();
    return RecordId::make(m_start.addMSecs(-(m_n++)));
}
