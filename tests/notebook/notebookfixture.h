/*
 * Gives the notebook tests helpers that insert rows with plain SQL and read them back. addGroup()
 * and addRecord() write past the open datasets, and reopenAll() makes those read the tables again,
 * so a test usually inserts, reopens and then shows the page. column() and recordCount() query the
 * database itself, while shownKeys() walks the Recs dataset, so the two sides can be checked
 * separately.
 */
#pragma once
#include "notebook/notebookpage.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "support/pagefixture.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

// The Notebook page over a fresh data folder (support/pagefixture.h), with its records.
class NotebookFixture : public PageFixture<NotebookPage>
{
public:
    Dataset &recs() { return db()["Recs"]; }

    QString addGroup(const QString &key, const QString &name)
    {
        db().exec("Insert Into RecType (IDVlad, NameType) Values (?, ?)", {key, name});
        return key;
    }
    // Returns the new IDRec. The defaults give a record at 09:00 in the service group, neither
    // controlled nor important.
    qint64 addRecord(const QDate &d, const QString &text, const QVariant &exec = 0, const QString &group = "001",
                     const QVariant &top = 0, const QString &time = "09:00:00")
    {
        QSqlQuery q = db().exec("Insert Into Recs (Data, Times, RecText, `Exec`, IDVlad, TopRec, IDKey) "
                                "Values (?, ?, ?, ?, ?, ?, ?)",
                                {d.toString("yyyy-MM-dd"), time, text, exec, group, top, QStringLiteral("1")});
        return q.lastInsertId().toLongLong();
    }
    // Every dataset again, as after changes made behind the page's back.
    void reopenAll()
    {
        for (const char *n : {"RecType", "Recs", "RecsB"})
            db()[n].reopen();
    }
    // The field name is joined into the SQL because a column name cannot be bound, so pass literal
    // names only.
    QVariant column(qint64 idRec, const QString &field)
    {
        return db().scalar("Select " + field + " From Recs Where IDRec = ?", {idRec});
    }
    int recordCount() { return db().scalar("Select Count(*) From Recs").toInt(); }

    // Keeps the dataset's row order, so comparing the list checks sorting as well as content.
    QList<qint64> shownKeys()
    {
        QList<qint64> l;
        for (int i = 0; i < recs().rowCount(); ++i)
            l << recs().key(i);
        return l;
    }
};
