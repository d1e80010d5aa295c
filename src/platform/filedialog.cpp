/*
 * Shows Qt's file and folder choosers or, while the seam is enabled, answers from queues without
 * opening a window. The chooser functions test the same flag first. The queues and the counter are
 * shared by the whole process, so an answer left over goes to the next chooser until clear()
 * empties them.
 */
#include "platform/filedialog.h"

#include <QFileDialog>
#include <QQueue>

namespace FileDialog {
namespace {
bool g_seam = false;
QQueue<QString> g_answers;
QQueue<QString> g_filters;
int g_shown = 0;
QString seamAnswer()
{
    // Counted even when the queue is empty, which reads as a cancelled chooser.
    ++g_shown;
    return g_answers.isEmpty() ? QString() : g_answers.dequeue();
}
}

QString openFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (g_seam)
        return seamAnswer();
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString saveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (g_seam)
        return seamAnswer();
    // The callers ask about replacing a file themselves, in their own words.
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString saveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filters, QString *chosen)
{
    if (g_seam) {
        // With nothing queued, "a;;b" reports "a".
        if (chosen)
            *chosen = g_filters.isEmpty() ? filters.section(";;", 0, 0) : g_filters.dequeue();
        return seamAnswer();
    }
    return QFileDialog::getSaveFileName(parent, caption, dir, filters, chosen, QFileDialog::DontConfirmOverwrite);
}

QString folder(QWidget *parent, const QString &caption, const QString &dir)
{
    if (g_seam)
        return seamAnswer();
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

namespace Seam {
void enable(bool on)
{
    g_seam = on;
}
void queue(const QString &path)
{
    g_answers.enqueue(path);
}
void queueFilter(const QString &filter)
{
    g_filters.enqueue(filter);
}
void clear()
{
    // g_seam stays as it is, so an enabled seam then answers as cancelled.
    g_answers.clear();
    g_filters.clear();
    g_shown = 0;
}
int shownCount()
{
    return g_shown;
}
}
}
