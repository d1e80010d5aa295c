#pragma once
#include "sync/syncengine.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Конфликты синхронизации": the items changed both here and on the server, each with both
// versions, and what to do with each. "Оставить обе" is the default, so Enter loses nothing.
class ConflictDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConflictDialog(QWidget *parent = nullptr);

    void setConflicts(const QList<SyncConflict> &conflicts);
    const QList<SyncConflict> &conflicts() const { return m_conflicts; }
    // The answer to that one was settled: it leaves the list, and the window closes after the last.
    void settled(int index);
    // While an answer is being settled no other is given.
    void setBusy(bool busy);

    QListWidget *list() const { return m_list; }
    QPushButton *button(ConflictChoice choice) const;

signals:
    void answered(int index, ConflictChoice choice);

private:
    void showCurrent();
    void fill();

    QList<SyncConflict> m_conflicts;
    QListWidget *m_list;
    QPlainTextEdit *m_mine, *m_theirs;
    QPushButton *m_keepMine, *m_takeServer, *m_keepBoth;
    bool m_busy = false;
};
