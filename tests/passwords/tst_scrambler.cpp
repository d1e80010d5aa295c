/*
 * Checks that scrambling and unscrambling undo each other, then pins the output format with
 * lengths, an alphabet check and fixed answers, because a round trip alone would accept two
 * routines that are wrong in the same way. The last test goes through Protection instead, reading
 * the ini file it prepares with a separate IniFile. The tests share no state, so each can run
 * alone; a slot with a matching _data slot runs once per row.
 */
#include "passwords/protection.h"
#include "passwords/uencrypt.h"
#include "platform/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace uEncrypt;

class TestScrambler : public QObject
{
    Q_OBJECT
private slots:
    void roundTripEveryLengthAndByte()
    {
        // Every length 0..40 with every byte value 0..255 in its first place (and all values
        // passing through the later places as well).
        for (int len = 0; len <= 40; ++len) {
            for (int start = 0; start < 256; ++start) {
                QByteArray t;
                // The mask wraps the sum to one byte: start 250 at i = 1 gives 287, stored as 31.
                for (int i = 0; i < len; ++i)
                    t.append(char((start + i * 37) & 0xFF));
                const QByteArray s = ScrambleText(t, kDefaultKey);
                QCOMPARE(s.size(), scrambledLength(len));
                QCOMPARE(UnscrambleText(s, kDefaultKey), t);
            }
        }
        for (int b = 0; b < 256; ++b) {
            const QByteArray t(1, char(b));
            QCOMPARE(UnscrambleText(ScrambleText(t, 1), 1), t);
            // Five bytes cover a full group of three plus a two-byte tail, here under the largest
            // 16-bit key.
            QCOMPARE(UnscrambleText(ScrambleText(QByteArray(5, char(b)), 65535), 65535), QByteArray(5, char(b)));
        }
    }

    // Three bytes become four characters, and a remainder of one or two bytes adds two or three,
    // without padding. Seven bytes are two groups and one byte: 8 + 2 = 10.
    void lengthFormula_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("chars");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("one byte") << 1 << 2;
        QTest::newRow("two bytes") << 2 << 3;
        QTest::newRow("three bytes") << 3 << 4;
        QTest::newRow("sentinel") << 6 << 8;
        QTest::newRow("seven") << 7 << 10;
    }
    void lengthFormula()
    {
        QFETCH(int, n);
        QFETCH(int, chars);
        QCOMPARE(ScrambleText(QByteArray(n, 'x'), kDefaultKey).size(), chars);
    }

    void outputUsesOnlyTheAlphabet()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QByteArray s = ScrambleText(all, kDefaultKey);
        // The cast matters: isalnum is undefined for a negative char.
        for (char c : s)
            QVERIFY2(isalnum(uchar(c)) || c == '+' || c == '/', "character outside the alphabet");
    }

    void lastByteChangesOnlyTheTail()
    {
        for (int len = 1; len <= 12; ++len) {
            QByteArray a(len, 'k'), b(len, 'k');
            b[len - 1] = 'z';
            const QByteArray sa = ScrambleText(a, kDefaultKey), sb = ScrambleText(b, kDefaultKey);
            int firstDiff = 0;
            while (firstDiff < sa.size() && sa[firstDiff] == sb[firstDiff])
                ++firstDiff;
            // Reaching the end would mean that the last byte had no effect on the output.
            QVERIFY(firstDiff < sa.size());
            // Eight bits touch at most two six-bit slices, and a change must not reach back into
            // earlier characters.
            QVERIFY2(sa.size() - firstDiff <= 2, qPrintable(QString("length %1").arg(len)));
        }
    }

    // A known answer: a scrambler whose running key followed the plain byte instead of the
    // scrambled one would still round-trip and pass every test above.
    void knownAnswer_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("scrambled");
        QTest::newRow("the sentinel under the factory key")
            << QByteArray("nopass") << int(kDefaultKey) << QByteArray("B4O7kXP/");
    }
    void knownAnswer()
    {
        QFETCH(QByteArray, plain);
        QFETCH(int, key);
        QFETCH(QByteArray, scrambled);
        QCOMPARE(ScrambleText(plain, std::uint16_t(key)), scrambled);
        QCOMPARE(UnscrambleText(scrambled, std::uint16_t(key)), plain);
    }

    // The low six bits go out first. Taking the high bits first would give slices 0 and 16
    // instead.
    void littleEndianSlices()
    {
        // With a key whose high byte is 0 the first byte passes unchanged: 0x01 -> slices 1, 0.
        QCOMPARE(ScrambleText(QByteArray(1, '\x01'), 0x00FF), QByteArray("BA"));
    }

    void unscrambleEdgeCases()
    {
        const QByteArray s = ScrambleText("secret", kDefaultKey);
        // Six bytes give eight characters; a ninth carries only six bits, too few for another
        // byte.
        QCOMPARE(UnscrambleText(s + "Q", kDefaultKey), QByteArray("secret")); // 4n+1: last char ignored
        // A character outside the alphabet counts as 'A'.
        QByteArray bad = s;
        bad[0] = '*';
        QByteArray good = s;
        good[0] = 'A';
        QCOMPARE(UnscrambleText(bad, kDefaultKey), UnscrambleText(good, kDefaultKey));
        QVERIFY(ScrambleText("secret", 1) != ScrambleText("secret", 2));
    }

    void protectionFilePreparation()
    {
        QTemporaryDir dir;
        // The sub folder does not exist yet, so prepare() has to create it as well as the file.
        const QString file = dir.path() + "/sub/tamberk.ini";
        Protection p(file);
        QVERIFY(p.prepare());
        QVERIFY(QFile::exists(file));
        // A freshly prepared file does hold a value, but the sentinel "nopass" counts as no
        // password.
        QVERIFY(!p.passwordSet());
        QVERIFY(!p.protectionFlag());
        IniFile ini(file);
        const QString stored = ini.readString("Setting", "pass", "");
        QCOMPARE(stored, QString("B4O7kXP/"));
        QCOMPARE(p.unscramble(stored), QString("nopass"));

        // An existing value is kept: a password set earlier stays set.
        ini.writeString("Setting", "pass", p.scramble("$argon2id$v=19$abc"));
        ini.writeBool("Setting", "onpass", true);
        // Flushes the new values to disk before the second Protection reads the same file.
        ini.sync();
        Protection again(file);
        QVERIFY(again.prepare());
        QVERIFY(again.passwordSet());
        QVERIFY(again.protectionFlag());
        QCOMPARE(again.storedValue(), QString("$argon2id$v=19$abc"));
    }
};

// Needs no display, since this main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(TestScrambler)
#include "tst_scrambler.moc"
