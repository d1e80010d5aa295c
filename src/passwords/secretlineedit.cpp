/*
 * Keeps selected text away from the toolkit's own copy paths by overriding the events that lead to
 * them. Keys and menu actions for copy and cut end in `copySelected`, which passes the text to the
 * callback. Whatever still reaches the primary selection is cleared by `guardSelection`, run after
 * other keys and on each selection change of the clipboard.
 */
#include "passwords/secretlineedit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

SecretLineEdit::SecretLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setDragEnabled(false);
    if (QClipboard *cb = QGuiApplication::clipboard())
        connect(cb, &QClipboard::selectionChanged, this, &SecretLineEdit::guardSelection);
}

void SecretLineEdit::mouseReleaseEvent(QMouseEvent *e)
{
    // The toolkit's line edit exports the selection on this release; only the middle button's
    // paste into the box is kept.
    QClipboard *cb = QGuiApplication::clipboard();
    if (e->button() == Qt::LeftButton && cb && cb->supportsSelection()) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void SecretLineEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)) {
        copySelected(e->matches(QKeySequence::Cut));
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
    guardSelection();
}

void SecretLineEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // The menu runs its own event loop, in which it may be destroyed; the QPointer is then null
    // and the delete below does nothing.
    QPointer<QMenu> menu = createStandardContextMenu();
    for (QAction *a : menu->actions()) {
        const QString name = a->objectName();
        if (name == QLatin1String("edit-copy") || name == QLatin1String("edit-cut")) {
            // Drops the action's link to the line edit's own slot; otherwise the plain copy would
            // run as well.
            a->disconnect(this);
            const bool cut = name == QLatin1String("edit-cut");
            connect(a, &QAction::triggered, this, [this, cut] { copySelected(cut); });
        }
    }
    menu->exec(e->globalPos());
    delete menu;
}

void SecretLineEdit::copySelected(bool cut)
{
    if (!hasSelectedText())
        return;
    const QString part = selectedText();
    if (m_onCopy)
        m_onCopy(part);
    // On a read-only box a cut acts as a copy.
    if (cut && !isReadOnly())
        del();
}

void SecretLineEdit::guardSelection()
{
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb || !cb->supportsSelection() || !cb->ownsSelection() || text().isEmpty())
        return;
    // The selection may be just a part of the text, hence contains() and not equality.
    const QString held = cb->text(QClipboard::Selection);
    if (!held.isEmpty() && text().contains(held))
        cb->clear(QClipboard::Selection);
}
