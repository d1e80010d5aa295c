#pragma once
#include <QList>
#include <QString>

class QWidget;

// The one routine through which every window shows a modal message.
namespace Msg {
enum class Icon { Error, Information, Question, Warning };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

extern const char *const kErrorTitle;   // "Ошибочное действие"
extern const char *const kMessageTitle; // "Сообщение"
extern const char *const kConfirmTitle; // "Подтверждение"
extern const char *const kWarningTitle; // "Предупреждение"

Answer show(const QString &title, const QString &text, Icon icon, Buttons buttons);

// The combinations in use.
void error(const QString &text);        // "Ошибочное действие", error, OK
void info(const QString &text);         // "Сообщение", information, OK
bool confirm(const QString &text);      // "Подтверждение", question, Yes/No: true unless No
bool warning(const QString &text);      // "Предупреждение", question, Yes/No: true unless No
bool askInfo(const QString &text);      // "Сообщение", information, Yes/No: true unless No
void errorMessage(const QString &text); // "Сообщение", error, OK

// Test seam: while enabled no box is shown; answers come from the queue
// (Yes for questions, Ok otherwise when it is empty) and every box is logged.
struct Shown {
    QString title;
    QString text;
    Icon icon;
    Buttons buttons;
};
namespace Seam {
void enable(bool on = true);
bool enabled();
void queue(Answer a);
void clear();
QList<Shown> log();
// Called with each box as it is shown (tests use it to act while a box would be open).
void setHook(void (*hook)(const Shown &));
}
}
