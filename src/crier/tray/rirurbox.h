#pragma once
#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTextBrowser;

// Rirur's message box: the text, OK and "Отложить" with its choice of minutes. Never larger
// than the screen: a long text scrolls inside it and the buttons stay in sight.
class RirurBox : public QDialog
{
    Q_OBJECT
public:
    // A list has one entry a line; a long entry's wrapped lines are indented under it.
    enum class Kind { Message, List };
    RirurBox(const QString &title, const QString &text, Kind kind = Kind::Message, QWidget *parent = nullptr);
    // The minutes chosen under "Отложить"; 0 when closed with OK or Escape.
    int snoozeMinutes() const { return m_snooze; }
    // Closes the box as if the user had chosen so here.
    void answer(int snoozeMinutes);

    QPushButton *okButton() const { return m_ok; }
    QPushButton *snoozeButton() const { return m_snoozeButton; }
    QTextBrowser *textView() const { return m_text; }

    static const QList<int> kSnoozeChoices; // 5, 10, 15, 30 and 60 minutes

private:
    void fitToScreen();

    QTextBrowser *m_text;
    QPushButton *m_ok;
    QPushButton *m_snoozeButton;
    int m_snooze = 0;
};

// How a tick shows what it found. With the message box seam on (tests, benchmarks) nothing
// is shown: each box goes to the seam's log and the snooze answer comes from a queue here.
namespace RirurBoxes {
extern const char *const kMissedTitle; // "Пропущенные сообщения"
// One due message, titled "Сообщение глашатая"; gives the minutes to snooze, 0 for none.
int message(const QString &text);
// The window of missed messages, one line each; the minutes to snooze them all, 0 for none.
int missed(const QStringList &lines);
// The open box (nullptr when none): the first of those waiting for the user.
RirurBox *openBox();
// A new message fell due behind the open box: it comes to the top, without the focus.
void raiseOpen();
// The user asked for it (the tray icon): on top and with the focus.
void activateOpen();
// The user answered the open box elsewhere (its notification): it closes with that answer.
void answerOpen(int snoozeMinutes);
namespace Seam {
void queueSnooze(int minutes); // the answer of the next box
void clear();
int raised();        // raiseOpen() calls since clear()
int pendingAnswer(); // an answer given through answerOpen() to the box now "open"; -1: none
}
}
