#pragma once
#include <QString>

class QWidget;

// File choosers of every window, with a test seam like the message box helper's.
namespace FileDialog {
QString openFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
// Does not ask about replacing an existing file: the caller does.
QString saveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
// The same with several filters ("a;;b"); *chosen is set to the filter the user picked.
QString saveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filters, QString *chosen);
QString folder(QWidget *parent, const QString &caption, const QString &dir);

namespace Seam {
void enable(bool on = true);
// The next chooser returns this path (an empty text stands for "cancelled").
void queue(const QString &path);
// The filter the next chooser reports as picked (the first one when none is queued).
void queueFilter(const QString &filter);
void clear();
int shownCount();
}
}
