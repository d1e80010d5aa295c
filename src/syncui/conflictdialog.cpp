/*
 * Shows the conflicts, one selected at a time, and passes the user's choice on without settling
 * anything itself. fill() makes one list row per conflict in the same order, so a row number is
 * also an index into m_conflicts. A button emits answered() with that index; the receiver can
 * block further answers with setBusy() and reports back through settled(), which drops the entry
 * and moves the selection on.
 */
#include "syncui/conflictdialog.h"

#include "ui/dialogkit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A free function has no tr(), so the context is named by hand to keep these texts with the
// dialog's own.
QString dataName(SyncTarget::Data data)
{
    switch (data) {
    case SyncTarget::Notebook: return QCoreApplication::translate("ConflictDialog", "Блокнот");
    case SyncTarget::Reminders: return QCoreApplication::translate("ConflictDialog", "Сообщения");
    default: return QCoreApplication::translate("ConflictDialog", "Адреса");
    }
}

// At most 80 characters: 81 become the first 79 and an ellipsis, 80 stay whole. Text starting with
// a line break gives an empty result, for which fill() shows the address.
QString firstLine(const QString &text)
{
    const QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return line.size() > 80 ? line.left(79) + QChar(0x2026) : line;
}
}

ConflictDialog::ConflictDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("syncConflicts");
    setWindowTitle(tr("Конфликты синхронизации"));
    auto *lay = new QVBoxLayout(this);
    auto *note = new QLabel(tr("Эти записи изменены и здесь, и на сервере. Выберите, какую версию оставить."), this);
    note->setWordWrap(true);
    lay->addWidget(note);
    m_list = new QListWidget(this);
    m_list->setObjectName("conflictList");
    lay->addWidget(m_list, 1);

    auto *grid = new QGridLayout;
    m_mine = new QPlainTextEdit(this);
    m_mine->setObjectName("mine");
    m_theirs = new QPlainTextEdit(this);
    m_theirs->setObjectName("theirs");
    for (QPlainTextEdit *e : {m_mine, m_theirs}) {
        e->setReadOnly(true);
        e->setTabChangesFocus(true);
    }
    grid->addWidget(DialogKit::label(tr("&Моя версия:"), m_mine, this), 0, 0);
    grid->addWidget(DialogKit::label(tr("Версия на &сервере:"), m_theirs, this), 0, 1);
    grid->addWidget(m_mine, 1, 0);
    grid->addWidget(m_theirs, 1, 1);
    lay->addLayout(grid, 2);

    m_keepMine = new QPushButton(tr("Оставить мою"), this);
    m_keepMine->setObjectName("keepMine");
    m_takeServer = new QPushButton(tr("Взять с сервера"), this);
    m_takeServer->setObjectName("takeServer");
    m_keepBoth = new QPushButton(tr("Оставить обе"), this);
    m_keepBoth->setObjectName("keepBoth");
    auto *later = new QPushButton(tr("Закрыть"), this);
    later->setObjectName("close");
    // Buttons in a dialog are auto-default from the start, and a focused one would take Enter for
    // itself. With this off, Enter goes to "Оставить обе" even while one of these has the focus.
    for (QPushButton *b : {m_keepMine, m_takeServer, later})
        b->setAutoDefault(false);
    m_keepBoth->setDefault(true);
    lay->addLayout(DialogKit::buttonRow({m_keepMine, m_takeServer, m_keepBoth, later}));

    const std::pair<QPushButton *, ConflictChoice> choices[] = {{m_keepMine, ConflictChoice::KeepMine},
                                                                {m_takeServer, ConflictChoice::TakeServer},
                                                                {m_keepBoth, ConflictChoice::KeepBoth}};
    // The conflict stays in the list after the signal; it is settled() that removes it.
    for (const auto &[b, choice] : choices)
        connect(b, &QPushButton::clicked, this, [this, choice = choice] {
            const int row = m_list->currentRow();
            if (!m_busy && row >= 0)
                emit answered(row, choice);
        });
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &ConflictDialog::showCurrent);
    resize(720, 480);
}

QPushButton *ConflictDialog::button(ConflictChoice choice) const
{
    switch (choice) {
    case ConflictChoice::KeepMine: return m_keepMine;
    case ConflictChoice::TakeServer: return m_takeServer;
    default: return m_keepBoth;
    }
}

void ConflictDialog::setConflicts(const QList<SyncConflict> &conflicts)
{
    m_conflicts = conflicts;
    fill();
}

void ConflictDialog::fill()
{
    m_list->clear();
    for (const SyncConflict &c : std::as_const(m_conflicts)) {
        const QString what = firstLine(c.mine.isEmpty() ? c.theirs : c.mine);
        m_list->addItem(dataName(c.data) + QStringLiteral(": ") + (what.isEmpty() ? c.href : what));
    }
    if (!m_conflicts.isEmpty())
        m_list->setCurrentRow(0);
    // Called directly too, because an empty list selects no row and the texts and buttons must
    // still be reset.
    showCurrent();
}

void ConflictDialog::showCurrent()
{
    const int row = m_list->currentRow();
    // The row is -1 with nothing selected, and row changes can arrive while fill() rebuilds the
    // list, hence the check of both bounds.
    const bool any = row >= 0 && row < m_conflicts.size();
    const SyncConflict c = any ? m_conflicts.at(row) : SyncConflict();
    // A deletion here is told by the zero key, one on the server by the empty text.
    m_mine->setPlainText(!any ? QString() : c.row == 0 ? tr("(удалена здесь)") : c.mine);
    m_theirs->setPlainText(!any ? QString() : c.theirs.isEmpty() ? tr("(удалена на сервере)") : c.theirs);
    for (QPushButton *b : {m_keepMine, m_takeServer, m_keepBoth})
        b->setEnabled(any && !m_busy);
}

// The selection stays at the same place, now the next conflict, or falls back to the last: with
// three conflicts, settling index 2 leaves two and selects qMin(2, 1) = 1. The busy state is left
// as it is.
void ConflictDialog::settled(int index)
{
    if (index < 0 || index >= m_conflicts.size())
        return;
    m_conflicts.removeAt(index);
    fill();
    if (m_conflicts.isEmpty())
        accept();
    else
        m_list->setCurrentRow(qMin(index, int(m_conflicts.size()) - 1));
}

// Going through showCurrent() enables the buttons again only when a conflict is selected.
void ConflictDialog::setBusy(bool busy)
{
    m_busy = busy;
    showCurrent();
}
