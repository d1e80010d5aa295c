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

QLabel *attach(QPlainTextEdit *edit, int limit, QWidget *labelParent)
{
    QLabel *label = countLabel(labelParent, edit, limit);
    QTextDocument *doc = edit->document();
    // Only what was just inserted is trimmed, from its end: the text already there stays.
    QObject::connect(doc, &QTextDocument::contentsChange, label, [=](int pos, int, int added) {
        const int length = edit->toPlainText().size();
        const int excess = length - limit;
        if (excess > 0 && added > 0) {
            QTextCursor c(doc);
            const int end = pos + added;
            c.setPosition(end - qMin(excess, added));
            c.setPosition(end, QTextCursor::KeepAnchor);
            c.removeSelectedText(); // re-enters with nothing added
            show(label, edit->toPlainText().size(), limit, true);
            return;
        }
        show(label, length, limit, false);
    });
    return label;
}
}
