#pragma once
#include <QList>
#include <QString>

#include <utility>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small pieces every editor dialog of the pages is made of.
namespace DialogKit {
// Puts the dialog in the middle of the screen it is about to show on.
void centre(QWidget *dialog);
// The row of buttons under a dialog's fields, pressed to its right edge.
QHBoxLayout *buttonRow(const QList<QWidget *> &buttons);
// "Применить" ("applyButton") and "Отменить" ("cancelButton"), made one after the other in
// `parent`; the caller lays them out and says what they do.
std::pair<QPushButton *, QPushButton *> applyCancel(QWidget *parent);
// After an apply that took: the note shown where the user wants notes, the dialog closed
// where the user wants that.
void applied(QDialog *dialog, const QString &note);
// The form of a dialog that asks for a password: the caption over a masked line ("password")
// and "Применить" ("apply", the default button) at the right, in the user's font, `width` wide.
// The caller says what the button does.
QPushButton *passwordForm(QDialog *dialog, QLabel *caption, QLineEdit *&entry, int width);
// Space opens the list's popup.
void popupOnSpace(QComboBox *list);
// A field's caption; its mnemonic moves the focus to the field.
QLabel *label(const QString &text, QWidget *buddy, QWidget *parent);
// Fills the list with the names (NameType) of a name list's dataset, each holding its key
// (IDVlad), and chooses the key; with no key, or one no longer there, nothing is chosen, or
// the first name when `orFirst`.
void fillNames(QComboBox *list, const QString &dataset, const QString &key, bool orFirst = false);

// Runs the work unless it is already running: work that closes the dialog it was called
// from (and so calls it again) runs once; an exception still clears the mark.
template <class Work>
void runOnce(bool &running, Work &&work)
{
    if (running)
        return;
    running = true;
    struct Clear {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{running};
    work();
}
}
