#pragma once
#include "backup/getpassword.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Answers the real GetPassword prompt whenever it is shown: a text to type and OK, or
// "<close>" to close it.
class PromptDriver : public QObject
{
public:
    explicit PromptDriver(QStringList answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &PromptDriver::poll);
        m_timer.start();
    }
    int shown = 0;
    QStringList boxTexts; // what the box held when it was shown

private:
    void poll()
    {
        auto *dlg = qobject_cast<GetPassword *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        ++shown;
        boxTexts << dlg->box()->text();
        [dlg] {
            QCOMPARE(dlg->windowTitle(), QString("Ввод пароля"));
            QCOMPARE(dlg->box()->echoMode(), QLineEdit::Password);
        }();
        // A failed check must close the prompt, or the test waits for a user for ever.
        if (QTest::currentTestFailed()) {
            dlg->reject();
            return;
        }
        const QString a = m_answers.isEmpty() ? QString("<close>") : m_answers.takeFirst();
        if (a == "<close>") {
            dlg->reject();
            return;
        }
        dlg->box()->setText(a);
        dlg->findChild<QPushButton *>("ok")->click();
    }
    QStringList m_answers;
    QTimer m_timer;
};
