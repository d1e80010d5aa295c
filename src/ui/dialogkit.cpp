/*
 * Builds the parts that dialogs share and applies the user's settings to them: the font, whether a
 * note is shown and whether a dialog closes after an apply. New widgets belong to the parent or
 * dialog passed in, and no button is connected here. Name lists are filled from the program's
 * database, so App::setDb must have been called before fillNames.
 */
#include "ui/dialogkit.h"

#include "platform/messagebox.h"
#include "store/database.h"
#include "store/names.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Takes Space whatever modifiers are held. The watched object is cast to QComboBox unchecked, so
// install it on nothing else.
class PopupOnSpace : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
            static_cast<QComboBox *>(o)->showPopup();
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};
}

namespace DialogKit {
void applied(QDialog *dialog, const QString &note)
{
    const AppSettings &s = Settings::current();
    if (s.info)
        Msg::info(note);
    if (s.autoClose)
        dialog->accept();
}

QPushButton *passwordForm(QDialog *dialog, QLabel *caption, QLineEdit *&entry, int width)
{
    auto *lay = new QVBoxLayout(dialog);
    entry = new QLineEdit(dialog);
    entry->setObjectName("password");
    entry->setEchoMode(QLineEdit::Password);
    caption->setBuddy(entry);
    auto *apply = new QPushButton(QCoreApplication::translate("DialogKit", "Применить"), dialog);
    apply->setObjectName("apply");
    apply->setDefault(true);
    lay->addWidget(caption);
    lay->addWidget(entry);
    lay->addWidget(apply, 0, Qt::AlignRight);
    dialog->setFont(App::userFont());
    dialog->setFixedWidth(width);
    return apply;
}

void popupOnSpace(QComboBox *list)
{
    // The list is the filter's parent, so both go together.
    list->installEventFilter(new PopupOnSpace(list));
}

void centre(QWidget *dialog)
{
    // The dialog needs its final size by now: on a 1920x1080 area starting at 0,0, a 400x300 one
    // moves to 959-199, 539-149, which is 760,390.
    if (QScreen *s = dialog->screen())
        dialog->move(s->availableGeometry().center() - dialog->rect().center());
}

QHBoxLayout *buttonRow(const QList<QWidget *> &buttons)
{
    // Made without a parent: it has no owner until the caller adds it to a layout.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *b : buttons)
        row->addWidget(b);
    return row;
}

std::pair<QPushButton *, QPushButton *> applyCancel(QWidget *parent)
{
    auto *apply = new QPushButton(QCoreApplication::translate("DialogKit", "Применить"), parent);
    apply->setObjectName("applyButton");
    auto *cancel = new QPushButton(QCoreApplication::translate("DialogKit", "Отменить"), parent);
    cancel->setObjectName("cancelButton");
    return {apply, cancel};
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
    // A dataset opened here stays open afterwards.
    if (!names.isOpen())
        names.open();
    const int name = names.fieldIndex("NameType"), id = names.fieldIndex("IDVlad");
    list->clear();
    for (int i = 0; i < names.rowCount(); ++i)
        list->addItem(Names::shownValue(names.value(i, name).toString()), names.value(i, id).toString());
    const int at = key.isEmpty() ? -1 : list->findData(key);
    // For key "7" missing among three names, `at` is -1: the choice is 0 with `orFirst`, else -1.
    // An empty list gives -1 either way.
    list->setCurrentIndex(at >= 0 || !orFirst ? at : (list->count() > 0 ? 0 : -1));
}
}
