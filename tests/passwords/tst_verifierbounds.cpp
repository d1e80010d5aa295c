/*
 * Checks which Argon2id strings Protection accepts as verifiers and how it treats the ones it
 * refuses. A table of strings that differ from an accepted one in one respect goes through
 * isVerifier, which needs no file. The other two tests make a full round trip: one Protection
 * prepares a temporary ini file and scrambles a value, IniFile stores it under Setting/pass, and a
 * second Protection on the same file has to read it back before matches is asked.
 */
#include "passwords/protection.h"
#include "platform/inifile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

// Start-up verifiers count only with the costs this program writes: a hostile tamberk.ini
// can make the check neither slow nor hungry.
class TestVerifierBounds : public QObject
{
    Q_OBJECT
    static QString withCosts(const QString &costs)
    {
        return "$argon2id$v=19$" + costs + "$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g";
    }
private slots:
    void costs_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("verifier");
        QTest::newRow("what this program writes") << withCosts("m=65536,t=2,p=1") << true;
        QTest::newRow("moderate limits") << withCosts("m=262144,t=3,p=1") << true;
        QTest::newRow("smallest memory") << withCosts("m=8,t=1,p=1") << true;
        QTest::newRow("4 GiB memory") << withCosts("m=4194304,t=2,p=1") << false;
        QTest::newRow("memory one KiB above moderate") << withCosts("m=262145,t=2,p=1") << false;
        QTest::newRow("memory below the minimum") << withCosts("m=4,t=2,p=1") << false;
        // 99999999999 does not fit in 32 bits (the limit is 4294967295), so a number that
        // overflows while it is read must be refused as well.
        QTest::newRow("huge memory digits") << withCosts("m=99999999999,t=2,p=1") << false;
        QTest::newRow("many passes") << withCosts("m=65536,t=1000000,p=1") << false;
        QTest::newRow("zero passes") << withCosts("m=65536,t=0,p=1") << false;
        QTest::newRow("many lanes") << withCosts("m=65536,t=2,p=255") << false;
        QTest::newRow("argon2i") << "$argon2i$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA" << false;
        QTest::newRow("other version") << withCosts("m=65536,t=2,p=1").replace("v=19", "v=16") << false;
        QTest::newRow("no hash") << "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA" << false;
        // The costs here are the accepted ones, so only the 200 extra characters at the end can
        // cause the refusal.
        QTest::newRow("too long") << withCosts("m=65536,t=2,p=1") + QString(200, 'A') << false;
        QTest::newRow("plain text") << "my password" << false;
    }
    void costs()
    {
        QFETCH(QString, value);
        QFETCH(bool, verifier);
        QCOMPARE(Protection::isVerifier(value), verifier);
    }

    // A refused verifier is compared as a plain value of an earlier release: only its exact
    // text matches, and the hash is never run on the hostile costs.
    void hostileVerifierIsNeverHashed()
    {
        QTemporaryDir dir;
        // 4194304 KiB is 4 GiB and 4294967295 is the largest 32-bit pass count; hashing even once
        // with these would stall the test.
        const QString hostile = withCosts("m=4194304,t=4294967295,p=1");
        Protection p(dir.path() + "/tamberk.ini");
        QVERIFY(p.prepare());
        IniFile ini(p.file());
        ini.writeString("Setting", "pass", p.scramble(hostile));
        QVERIFY(ini.sync());
        // A new object has to take the password from the file, so nothing that p remembers can
        // help the checks below.
        Protection again(p.file());
        QVERIFY(again.prepare());
        QVERIFY(again.passwordSet());
        QCOMPARE(again.storedValue(), hostile);
        QVERIFY(!again.matches("secret"));
        QVERIFY(!again.matches(""));
        QVERIFY(again.matches(hostile));
    }

    void madeVerifiersStayWithinTheBounds()
    {
        const QString v = Protection::makeVerifier("пароль");
        QVERIFY(Protection::isVerifier(v));
        QTemporaryDir dir;
        Protection p(dir.path() + "/tamberk.ini");
        QVERIFY(p.prepare());
        IniFile ini(p.file());
        ini.writeString("Setting", "pass", p.scramble(v));
        QVERIFY(ini.sync());
        Protection again(p.file());
        QVERIFY(again.prepare());
        QVERIFY(again.matches("пароль"));
        // An accepted verifier is checked by hashing, so its own text does not open it, the
        // reverse of the refused one above.
        QVERIFY(!again.matches(v));
    }
};

QTEST_GUILESS_MAIN(TestVerifierBounds)
#include "tst_verifierbounds.moc"
