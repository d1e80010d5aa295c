#include "ui/textlimit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace TextLimit {
QString countText(int length, int limit, bool cut)
{
    QString t = QCoreApplication::translate("TextLimit", "Знаков: %1 из %2").arg(length).arg(limit);
    if (cut)
        t += QCoreApplication::translate("TextLimit", " — лишнее не вставлено");
    return t;
}

static QLabel *countLabel(QWidget *parent, QWidget *buddy, int limit)
{
    auto *l = new QLabel(parent);
    l->setObjectName(buddy->objectName() + "Count");
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setText(countText(0, limit, false));
    return l;
}

static void show(QLabel *label, int length, int limit, bool cut)
{
    label->setText(countText(length, limit, cut));
    label->setStyleSheet(cut || length >= limit ? QStringLiteral("color: #b00020;") : QString());
}

// What the field stores: code points, so a character outside the basic plane (an emoji)
// counts once although the box holds it as two UTF-16 units.
static int codePoints(const QString &t)
{
    int n = t.size();
    for (int i = 0; i + 1 < t.size(); ++i)
        if (t[i].isHighSurrogate() && t[i + 1].isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

QLabel *attach(QPlainTextEdit *edit, int limit, QWidget *labelParent)
{
    QLabel *label = countLabel(labelParent, edit, limit);
    QTextDocument *doc = edit->document();
    // Only what was just inserted is trimmed, from its end: the text already there stays.
    QObject::connect(doc, &QTextDocument::contentsChange, label, [=](int pos, int, int added) {
        const QString text = edit->toPlainText();
        const int length = codePoints(text);
        int excess = length - limit;
        if (excess > 0 && added > 0) {
            // Whole characters off the end of the insertion, never half a surrogate pair.
            const int end = qMin(pos + added, int(text.size()));
            int start = end;
            while (excess > 0 && start > pos) {
                --start;
                if (start > pos && text[start].isLowSurrogate() && text[start - 1].isHighSurrogate())
                    --start;
                --excess;
            }
            QTextCursor c(doc);
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            c.removeSelectedText(); // re-enters with nothing added
            show(label, codePoints(edit->toPlainText()), limit, true);
            return;
        }
        show(label, length, limit, false);
    });
    return label;
}
}
