#pragma once
#include <QString>

class QLabel;
class QPlainTextEdit;
class QWidget;

// Text boxes held to their field's length. The count stays in sight as the user types;
// a paste that would run past the limit keeps what fits and says so in the count.
namespace TextLimit {
// A count label for the box (placed by the caller), kept up to date from now on.
QLabel *attach(QPlainTextEdit *edit, int limit, QWidget *labelParent);
// The count's text for a length.
QString countText(int length, int limit, bool cut);
}
