#include "crier/tray/rirurbox.h"

#include "crier/tray/tick.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QQueue>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>
#include <utility>

const QList<int> RirurBox::kSnoozeChoices{5, 10, 15, 30, 60};

namespace {
QString choiceText(int minutes)
{
    return minutes == 60 ? QCoreApplication::translate("RirurBox", "1 час")
                         : QCoreApplication::translate("RirurBox", "%1 минут").arg(minutes);
}
}

RirurBox::RirurBox(const QString &title, const QString &text, Kind kind, QWidget *parent)
    : QDialog(parent), m_text(new QTextBrowser(this)), m_ok(new QPushButton(tr("OK"), this)),
      m_snoozeButton(new QPushButton(tr("Отложить"), this))
{
    setObjectName("rirurBox");
    setWindowTitle(title);
    setSizeGripEnabled(false);
    // A box appears while the user types elsewhere: it must not take the keys meant for that
    // window (a Space or Enter would close it unread), and no click elsewhere may hide it.
    // It takes the focus when clicked or opened from the tray icon.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);

    // Plain text: a message is shown as typed, never read as markup.
    m_text->setObjectName("text");
    m_text->setPlainText(text);
    if (kind == Kind::List) {
        const int indent = m_text->fontMetrics().averageCharWidth() * 3;
        QTextBlockFormat hanging;
        hanging.setLeftMargin(indent);
        hanging.setTextIndent(-indent);
        hanging.setBottomMargin(2);
        QTextCursor all(m_text->document());
        all.select(QTextCursor::Document);
        all.mergeBlockFormat(hanging);
        all.clearSelection();
        m_text->setTextCursor(QTextCursor(m_text->document()));
    }
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->viewport()->setAutoFillBackground(false);
    m_text->setFocusPolicy(Qt::StrongFocus); // Tab reaches it, so a long text scrolls from the keyboard too

    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    m_snoozeButton->setObjectName("snooze");
    m_snoozeButton->setAutoDefault(false);
    auto *menu = new QMenu(m_snoozeButton);
    menu->setObjectName("snoozeMenu");
    for (int minutes : kSnoozeChoices) {
        QAction *a = menu->addAction(choiceText(minutes));
        a->setObjectName(QStringLiteral("snooze%1").arg(minutes));
        connect(a, &QAction::triggered, this, [this, minutes] {
            m_snooze = minutes;
            accept();
        });
    }
    m_snoozeButton->setMenu(menu);

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_snoozeButton);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    fitToScreen();
    m_ok->setFocus();
}

void RirurBox::answer(int snoozeMinutes)
{
    m_snooze = snoozeMinutes;
    accept();
}

// Works from the outside in: the space on the screen, then the text width, then the height at that
// width, and last the box around it. Needs the complete layout, so it runs after the constructor
// has added every widget.
void RirurBox::fitToScreen()
{
    ensurePolished(); // the style's fonts and margins, as the box will be shown
    layout()->activate();
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 800, 600);
    // Room for the title bar and frame the window manager adds around us.
    const QSize room(avail.width() - 40, avail.height() - 80);

    // Width: the longest line up to about half the screen; height: what the text needs at
    // that width, up to what is left beside the buttons.
    const QFontMetrics fm(m_text->font());
    // Both side margins of the document and 4 pixels to spare, so that the longest line doesn't
    // wrap for want of a pixel; a document margin of 4 gives 12.
    const int margins = 2 * int(m_text->document()->documentMargin()) + 4;
    const int widthLimit = qMax(200, room.width() / 2);
    int widest = 0;
    const QStringList lines = m_text->toPlainText().split('\n');
    // Stops at the first line that reaches the limit, as longer ones can't change the width any
    // more.
    for (const QString &line : lines)
        if ((widest = qMax(widest, fm.horizontalAdvance(line) + margins)) >= widthLimit)
            break;
    const int scrollBar = m_text->verticalScrollBar()->sizeHint().width();
    // On a 1920 by 1080 area the room is 1880 by 1000 and the limit 940. With characters averaging
    // 7 pixels the width is at least 280, so a widest line of 500 gives 500 and one of 2000 gives
    // 940.
    const int textWidth = qBound(fm.averageCharWidth() * 40, widest, widthLimit);
    // What the box needs apart from the text: icon, buttons, spacing and margins.
    const QSize chrome = layout()->totalSizeHint() - m_text->sizeHint();
    const int maxTextHeight = qMax(fm.height() * 3, room.height() - qMax(0, chrome.height()) - 20);
    // A text of more lines than fit scrolls whatever its wrapping; anything shorter is laid
    // out on a copy (the view lays its own document out at the width it has now).
    int textHeight = maxTextHeight + 1;
    if (qsizetype(lines.size()) * fm.lineSpacing() <= maxTextHeight) {
        const std::unique_ptr<QTextDocument> doc(m_text->document()->clone());
        doc->setTextWidth(textWidth);
        textHeight = int(doc->size().height()) + 2;
    }
    const bool scrolls = textHeight > maxTextHeight;
    // The bar is fixed on or off, as its width is added below; one appearing by itself would
    // narrow the text and wrap it anew.
    m_text->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_text->setFixedSize(textWidth + (scrolls ? scrollBar : 0), qMin(textHeight, maxTextHeight));
    setMaximumSize(room);
    layout()->activate();
    resize(sizeHint().boundedTo(room));
    // Comes after resize(), because centring uses the final size of the box.
    move(avail.center() - rect().center());
}

namespace RirurBoxes {
const char *const kMissedTitle = QT_TRANSLATE_NOOP("RirurBoxes", "Пропущенные сообщения");

namespace {
QQueue<int> g_snoozes;
int g_raised = 0;
int g_seamAnswer = -1;      // an answer given elsewhere while the seam's box was "open"
RirurBox *g_open = nullptr; // the box the user is to answer first; the others wait for it

int shown(const QString &title, const QString &text, RirurBox::Kind kind = RirurBox::Kind::Message)
{
    if (Msg::Seam::enabled()) {
        g_seamAnswer = -1;
        Msg::show(title, text, Msg::Icon::Information, Msg::Buttons::Ok);
        if (g_seamAnswer >= 0)
            return std::exchange(g_seamAnswer, -1);
        return g_snoozes.isEmpty() ? 0 : g_snoozes.dequeue();
    }
    RirurBox box(title, text, kind);
    RirurBox *const outer = g_open;
    g_open = &box;
    // Not modal: a modal box is one the window manager hands the focus back to whenever a
    // window is clicked; Rirur has no other window to guard.
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec();
    g_open = outer;
    return box.snoozeMinutes();
}
}

RirurBox *openBox()
{
    return g_open;
}

void raiseOpen()
{
    ++g_raised;
    if (g_open)
        g_open->raise();
}

void answerOpen(int snoozeMinutes)
{
    if (g_open)
        g_open->answer(snoozeMinutes);
    else if (Msg::Seam::enabled())
        g_seamAnswer = snoozeMinutes;
}

void activateOpen()
{
    if (!g_open)
        return;
    g_open->raise();
    g_open->activateWindow();
}

int message(const QString &text)
{
    return shown(QCoreApplication::translate("RirurTick", RirurTick::kTitle), text);
}
int missed(const QStringList &lines)
{
    return shown(QCoreApplication::translate("RirurBoxes", kMissedTitle), lines.join('\n'), RirurBox::Kind::List);
}

namespace Seam {
void queueSnooze(int minutes)
{
    g_snoozes.enqueue(minutes);
}
void clear()
{
    g_snoozes.clear();
    g_raised = 0;
}
int raised()
{
    return g_raised;
}
int pendingAnswer()
{
    return g_seamAnswer;
}
}
}
