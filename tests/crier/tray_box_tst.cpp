// Rirur's message box: bounded to the screen whatever the text, OK and the snooze choice.
#include "crier/tray/rirurbox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

// Opens real boxes on the running platform and checks them from outside: geometry on the screen,
// the text view's scroll bars, keyboard focus, and the answer left after a key or a menu choice. A
// box is built, shown, acted on and then read back while it is still on the stack, so its result
// outlives its closing. Data-driven tests take their rows from the slot of the same name ending in
// _data. QTest carries row values as QVariant, so Kind has to be a metatype to be a column.
Q_DECLARE_METATYPE(RirurBox::Kind)

class TrayBoxTest : public QObject
{
    Q_OBJECT
    static QString words(int chars)
    {
        // The phrase is 22 characters long: for 254 it is added 12 times (264) and cut back. That
        // leaves 11 whole phrases and "напоминание " with its trailing space, which the exact text
        // comparison must find again.
        QString s;
        while (s.size() < chars)
            s += QStringLiteral("напоминание о встрече ");
        return s.left(chars);
    }

private slots:
    void boxStaysOnTheScreen_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<RirurBox::Kind>("kind");
        QTest::newRow("short") << "Сообщение глашатая"
                               << "Ежедневное сообщение: Зарядка" << false << RirurBox::Kind::Message;
        QTest::newRow("254 characters") << "Сообщение глашатая" << words(254) << false << RirurBox::Kind::Message;
        QTest::newRow("10,000 characters") << "Сообщение глашатая" << words(10000) << true << RirurBox::Kind::Message;
        // With no space to break at, this text fits the width only if lines may break inside a
        // word; the horizontal scroll bar check depends on that.
        QTest::newRow("10,000 characters, one word")
            << "Сообщение глашатая" << QString(10000, QChar(0x0436)) << true << RirurBox::Kind::Message;
        QStringList lines;
        // Minutes run from 00 to 59 and start over, so 300 lines go round five times; the width of
        // 2 with '0' turns 7 into "07".
        for (int i = 0; i < 300; ++i)
            lines << QStringLiteral("05.03.2010 14:%1 — Ежедневное сообщение: %2")
                         .arg(i % 60, 2, 10, QChar('0'))
                         .arg(words(60));
        QTest::newRow("300 missed messages")
            << "Пропущенные сообщения" << lines.join('\n') << true << RirurBox::Kind::List;
        QTest::newRow("a few missed messages")
            << "Пропущенные сообщения" << lines.mid(0, 3).join('\n') << false << RirurBox::Kind::List;
    }
    void boxStaysOnTheScreen()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, scrolls);
        QFETCH(RirurBox::Kind, kind);
        RirurBox box(title, text, kind);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect screen = box.screen()->availableGeometry();
        QCOMPARE(box.windowTitle(), title);
        // frameGeometry() includes the window's title bar and borders, so the decorations must fit
        // as well; on failure the box's size is printed.
        QVERIFY2(screen.contains(box.frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
        // A button can be on the screen yet cut off by the box, so its rectangle is checked in
        // both coordinate systems.
        for (QPushButton *b : {box.okButton(), box.snoozeButton()}) {
            QVERIFY(b->isVisible());
            QVERIFY(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
            QVERIFY(box.rect().contains(QRect(b->mapTo(&box, QPoint(0, 0)), b->size())));
        }
        QCOMPARE(box.textView()->toPlainText(), text);
        // A scroll bar's maximum is above 0 just when the content is larger than the view.
        QCOMPARE(box.textView()->verticalScrollBar()->maximum() > 0, scrolls);
        QCOMPARE(box.textView()->horizontalScrollBar()->maximum(), 0);
        // A list entry's wrapped lines hang under its first.
        const QTextBlockFormat f = box.textView()->document()->lastBlock().blockFormat();
        // A hanging indent is a left margin cancelled on the first line by an equal negative text
        // indent, such as 20 and -20. A plain message must not have one.
        QCOMPARE(f.textIndent() < 0 && f.leftMargin() == -f.textIndent(), kind == RirurBox::Kind::List);
        if (!scrolls) // a short text gets a box of its size, not a screenful
            QVERIFY(box.height() < screen.height() / 2);
    }

    void longTextScrollsFromTheKeyboard()
    {
        RirurBox box("Сообщение глашатая", words(10000));
        box.show();
        // Waits for activation, not mere exposure: focusWidget() is null until a window of the
        // application is active.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QCOMPARE(QApplication::focusWidget(), box.okButton());
        QWidget *view = box.textView();
        // Tabs on from OK until the view has the focus. Losing the focus altogether or coming
        // round to OK ends the loop too, and the comparison after it then fails.
        while (QApplication::focusWidget() != view && QApplication::focusWidget() != nullptr) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == box.okButton())
                break; // round without reaching it
        }
        QCOMPARE(QApplication::focusWidget(), view);
        QTest::keyClick(view, Qt::Key_PageDown);
        QVERIFY(box.textView()->verticalScrollBar()->value() > 0);
        QVERIFY(box.isVisible());
    }

    void markupIsShownAsTyped()
    {
        RirurBox box("Сообщение глашатая", "<b>Купить</b> & <a href='x'>отдать</a>");
        // Had the text been read as HTML, the tags would be gone and this would give "Купить &
        // отдать".
        QCOMPARE(box.textView()->toPlainText(), QString("<b>Купить</b> & <a href='x'>отдать</a>"));
    }

    void okOrEscapeSnoozeNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void okOrEscapeSnoozeNothing()
    {
        QFETCH(int, key);
        RirurBox box("Сообщение глашатая", "Зарядка");
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key(key));
        QVERIFY(!box.isVisible());
        QCOMPARE(box.snoozeMinutes(), 0);
    }

    void snoozeChoiceClosesWithItsMinutes_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("minutes");
        QTest::newRow("5") << "5 минут" << 5;
        QTest::newRow("10") << "10 минут" << 10;
        QTest::newRow("15") << "15 минут" << 15;
        QTest::newRow("30") << "30 минут" << 30;
        QTest::newRow("60") << "1 час" << 60;
    }
    void snoozeChoiceClosesWithItsMinutes()
    {
        QFETCH(QString, choice);
        QFETCH(int, minutes);
        RirurBox box("Сообщение глашатая", "Зарядка");
        box.show();
        QCOMPARE(box.snoozeButton()->text(), QString("Отложить"));
        QMenu *menu = box.snoozeButton()->menu();
        QVERIFY(menu);
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{"5 минут", "10 минут", "15 минут", "30 минут", "1 час"}));
        // Triggers the action without opening the menu. The comparison above has proved the list,
        // so indexOf() finds the choice: "1 час" is at 4 and must give 60, not the 1 in its label.
        menu->actions().at(texts.indexOf(choice))->trigger();
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QCOMPARE(box.snoozeMinutes(), minutes);
    }
};

QTEST_MAIN(TrayBoxTest)
#include "tray_box_tst.moc"
