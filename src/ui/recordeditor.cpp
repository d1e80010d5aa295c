/*
 * Frames a modal record form: exec() titles and prepares it, the buttons apply or reject, and
 * done() closes popups before the end and tidies after it.
 */
#include "ui/recordeditor.h"

#include "ui/dialogkit.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <tuple>

RecordEditor::RecordEditor(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Добавление записи"));
}

QHBoxLayout *RecordEditor::buttonRow()
{
    std::tie(m_apply, m_cancel) = DialogKit::applyCancel(this);
    // The result of apply() is ignored here, so closing after success is the subclass's task.
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    return DialogKit::buttonRow({m_apply, m_cancel});
}

int RecordEditor::exec()
{
    setWindowTitle(m_mode == Edit ? tr("Редактирование записи") : tr("Добавление записи"));
    prepare();
    return QDialog::exec();
}

void RecordEditor::done(int r)
{
    closePopups();
    QDialog::done(r);
    DialogKit::runOnce(m_tidying, [this] { tidyUp(); });
}
