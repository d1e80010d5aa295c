#include "ui/dialogkit.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace DialogKit {
void centre(QWidget *dialog)
{
    if (QScreen *s = dialog->screen())
        dialog->move(s->availableGeometry().center() - dialog->rect().center());
}

QHBoxLayout *buttonRow(const QList<QWidget *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *b : buttons)
        row->addWidget(b);
    return row;
}

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}
}
