/*
 * Shows the HTML guide from the program's resources beside a chapter list extracted from that same
 * text. The constructor loads it once, so a window already made keeps the language that
 * guideFile() chose then. Each list item holds its heading's anchor under Qt::UserRole, and both a
 * selection in the list and showChapter() scroll by that anchor.
 */
#include "app/helpwindow.h"

#include "platform/qttranslations.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName("HelpWindow");
    setWindowTitle(tr("Помощь"));
    auto *split = new QSplitter(this);
    m_contents = new QListWidget(split);
    m_contents->setObjectName("contents");
    m_contents->setAccessibleName(tr("Содержание"));
    m_browser = new QTextBrowser(split);
    m_browser->setObjectName("browser");
    m_browser->setOpenLinks(false);
    split->addWidget(m_contents);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 1);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(split);
    resize(760, 520);

    QFile f(guideFile());
    // A guide that cannot be opened leaves the text and the chapter list empty, without a message.
    const QString html = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    m_browser->setHtml(html);
    // The chapters are the guide's second-level headings, each with its anchor.
    static const QRegularExpression chapter(QStringLiteral("<h2><a name=\"([^\"]+)\"></a>([^<]+)</h2>"));
    // For example, <h2><a name="backup"></a>Copies</h2> gives the item "Copies" with the anchor
    // "backup"; a title with tags inside it does not match and gets no item.
    for (auto it = chapter.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        auto *item = new QListWidgetItem(m.captured(2), m_contents);
        item->setData(Qt::UserRole, m.captured(1));
    }
    // Measured only now, because the width hint depends on the items just added.
    m_contents->setFixedWidth(m_contents->sizeHintForColumn(0) + 2 * m_contents->frameWidth() + 8);
    connect(m_contents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            m_browser->scrollToAnchor(item->data(Qt::UserRole).toString());
    });
}

QString HelpWindow::guideFile()
{
    return QtTranslations::current() == QtTranslations::Language::English ? QStringLiteral(":/qm/help/guide_en.html")
                                                                          : QStringLiteral(":/qm/help/guide_ru.html");
}

void HelpWindow::showChapter(const QString &anchor)
{
    show();
    raise();
    activateWindow();
    if (anchor.isEmpty()) {
        m_browser->moveCursor(QTextCursor::Start);
        m_browser->ensureCursorVisible();
        return;
    }
    for (int i = 0; i < m_contents->count(); ++i)
        if (m_contents->item(i)->data(Qt::UserRole).toString() == anchor)
            m_contents->setCurrentRow(i);
    // Needed even after setCurrentRow(): a chapter that is already current emits no change, though
    // the reader may have scrolled away from it.
    m_browser->scrollToAnchor(anchor);
}
