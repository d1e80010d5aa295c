/*
 * Checks that SecretClipboard marks a copied password as secret and removes it when its time is
 * up, but leaves alone what the user copied meanwhile. No real time passes: init installs a timer
 * function that stores each delay and callback in m_timers, and a test runs a callback with
 * fire(n). Every test starts with a cleared clipboard and a new SecretClipboard.
 */
#include "passwords/secretclipboard.h"
#include "platform/platform.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtTest>

// A copied vault password on the desktop's clipboard, and taking it off again.
class TestVaultClipboard : public QObject
{
    Q_OBJECT
    struct Pending {
        int ms;
        std::function<void()> fire;
    };
    // In order of copying, counted from 0. Fired entries stay in the list, so the indexes don't
    // shift.
    QList<Pending> m_timers;
    std::unique_ptr<SecretClipboard> m_clip;

    static QClipboard *cb() { return QGuiApplication::clipboard(); }
    // A clipboard without data reads as an empty string, the same as a cleared one.
    static QString held() { return cb()->mimeData() ? cb()->mimeData()->text() : QString(); }
    // Runs the timer set by the n-th copy, as if its time had come.
    void fire(int n) { m_timers.at(n).fire(); }

private slots:
    void init()
    {
        // Writes a text and reads it back, as some platforms keep nothing.
        cb()->setText("проба");
        if (held() != "проба")
            QSKIP("this platform has no clipboard");
        cb()->clear();
        m_timers.clear();
        m_clip = std::make_unique<SecretClipboard>();
        // Must be set before the first copy, which already asks for a timer.
        m_clip->setTimer([this](int ms, std::function<void()> f) { m_timers.append({ms, std::move(f)}); });
    }
    void cleanup() { m_clip.reset(); }

    void copiedPasswordIsMarkedAsASecret()
    {
        m_clip->copy("Пароль-1");
        const QMimeData *m = cb()->mimeData();
        QCOMPARE(m->text(), QString("Пароль-1"));
        QCOMPARE(m->data("x-kde-passwordManagerHint"), QByteArray("secret"));
        QCOMPARE(m_timers.size(), 1);
        QCOMPARE(m_timers[0].ms, 30000);
        QVERIFY(m_clip->holding());
    }

    void takenBackWhenItsTimeComes_data()
    {
        QTest::addColumn<QString>("meanwhile"); // what happens before the timer fires
        QTest::addColumn<QString>("left");      // what the clipboard holds after it
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("the user copied a text") << "другой текст"
                                                << "другой текст";
        // Equal text is not enough to remove it: the user's own copy lacks the secret mark and
        // stays.
        QTest::newRow("the user copied the same text") << "Пароль-1"
                                                       << "Пароль-1";
    }
    void takenBackWhenItsTimeComes()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, left);
        m_clip->copy("Пароль-1");
        if (!meanwhile.isEmpty())
            cb()->setText(meanwhile); // a plain copy, without the secret mark
        QCOMPARE(held(), meanwhile.isEmpty() ? QString("Пароль-1") : meanwhile);
        fire(0);
        QCOMPARE(held(), left);
        // Holding ends even if the clipboard was left untouched.
        QVERIFY(!m_clip->holding());
    }

    void aLaterCopyGetsItsOwnFullTime()
    {
        m_clip->copy("первый");
        m_clip->copy("второй");
        QCOMPARE(m_timers.size(), 2);
        fire(0); // the first copy's time: the second password stays
        QCOMPARE(held(), QString("второй"));
        QVERIFY(m_clip->holding());
        fire(1);
        QCOMPARE(held(), QString());
    }

    void takeBackNowAndOnlyOnce()
    {
        m_clip->copy("Пароль-1");
        m_clip->takeBack();
        QCOMPARE(held(), QString());
        cb()->setText("после");
        // Nothing is held any more, so neither this call nor the late timer may clear the new
        // text.
        m_clip->takeBack();
        fire(0);
        QCOMPARE(held(), QString("после"));
    }
};

QTEST_MAIN(TestVaultClipboard)
#include "tst_vaultclipboard.moc"
