/*
 * Shows modal message boxes with translated titles and buttons and returns the user's choice. The
 * short functions each fix a title, an icon and a button set and pass them to show(); those that
 * ask a question turn its Answer into a bool. With the seam on, show() logs the request, calls the
 * hook and takes a queued answer instead of opening a box. The seam's state lives in plain globals
 * with no lock.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace Msg {
// The macro only marks the texts for extraction; the translation is looked up at each call, so it
// follows the translator installed by then.
const char *const kErrorTitle = QT_TRANSLATE_NOOP("Msg", "Ошибочное действие");
const char *const kMessageTitle = QT_TRANSLATE_NOOP("Msg", "Сообщение");
const char *const kConfirmTitle = QT_TRANSLATE_NOOP("Msg", "Подтверждение");
const char *const kWarningTitle = QT_TRANSLATE_NOOP("Msg", "Предупреждение");

namespace {
bool g_seam = false;
QQueue<Answer> g_answers;
QList<Shown> g_log;
void (*g_hook)(const Shown &) = nullptr;
}

Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons)
{
    if (g_seam) {
        const Shown s{title, text, icon, buttons};
        g_log.append(s);
        // The hook runs before the queue is read, so it can still queue the answer to the very box
        // it was called for.
        if (g_hook)
            g_hook(s);
        // A queued answer is not matched against the buttons: Ok queued for a Yes/No box makes
        // confirm() true, since it only tests for No.
        if (!g_answers.isEmpty())
            return g_answers.dequeue();
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    }
    if (buttons == Buttons::YesNo) {
        QPushButton *yes = box.addButton(QCoreApplication::translate("Msg", "Да"), QMessageBox::YesRole);
        box.addButton(QCoreApplication::translate("Msg", "Нет"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        // Any outcome but the yes button, such as closing the box with Escape, comes back as No.
        return box.clickedButton() == static_cast<QAbstractButton *>(yes) ? Answer::Yes : Answer::No;
    }
    box.addButton(QCoreApplication::translate("Msg", "OK"), QMessageBox::AcceptRole);
    box.exec();
    return Answer::Ok;
}

void error(const QString &text)
{
    show(QCoreApplication::translate("Msg", kErrorTitle), text, Icon::Error, Buttons::Ok);
}
void info(const QString &text)
{
    show(QCoreApplication::translate("Msg", kMessageTitle), text, Icon::Information, Buttons::Ok);
}
bool confirm(const QString &text)
{
    return show(QCoreApplication::translate("Msg", kConfirmTitle), text, Icon::Question, Buttons::YesNo) != Answer::No;
}
bool warning(const QString &text)
{
    return show(QCoreApplication::translate("Msg", kWarningTitle), text, Icon::Question, Buttons::YesNo) != Answer::No;
}
bool askInfo(const QString &text)
{
    return show(QCoreApplication::translate("Msg", kMessageTitle), text, Icon::Information, Buttons::YesNo)
        != Answer::No;
}
void errorMessage(const QString &text)
{
    show(QCoreApplication::translate("Msg", kMessageTitle), text, Icon::Error, Buttons::Ok);
}

namespace Seam {
void enable(bool on)
{
    g_seam = on;
}
bool enabled()
{
    return g_seam;
}
void queue(Answer a)
{
    g_answers.enqueue(a);
}
void clear()
{
    // The switch and the hook stay as they are; a hook is taken off with setHook(nullptr).
    g_answers.clear();
    g_log.clear();
}
QList<Shown> log()
{
    return g_log;
}
void setHook(void (*hook)(const Shown &))
{
    g_hook = hook;
}
}
}
