#include "ui/dialogkit.h"

#include "store/database.h"
#include "store/names.h"
#include "ui/appcontext.h"

#include <QComboBox>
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

void fillNames(QComboBox *list, const QString &dataset, const QString &key, bool orFirst)
{
    Dataset &names = App::db()[dataset];
    if (!names.isOpen())
        names.open();
    const int name = names.fieldIndex("NameType"), id = names.fieldIndex("IDVlad");
    list->clear();
    for (int i = 0; i < names.rowCount(); ++i)
        list->addItem(Names::shownValue(names.value(i, name).toString()), names.value(i, id).toString());
    const int at = key.isEmpty() ? -1 : list->findData(key);
    list->setCurrentIndex(at >= 0 || !orFirst ? at : (list->count() > 0 ? 0 : -1));
}
}
