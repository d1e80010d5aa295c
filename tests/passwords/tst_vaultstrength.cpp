// How hard each password is to guess (zxcvbn), as the editor shows it while it is typed and
// as the vault's filter of weak and repeated passwords uses it.
#include "passwords/addpass.h"
#include "passwords/protection.h"
#include "passwords/sealedprotection.h"
#include "passwords/strength.h"
#include "passwords/strengthmeter.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultseal.h"

#include "tst_vaultfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {
// Reads the kernel's list of files mapped into this process, where a shared library shows up by
// path once it has been loaded. The match is on any part of the text, so a bare name such as
// libzxcvbn is enough. If the list cannot be opened the answer is false, the same as for a library
// that is not loaded.
bool mapped(const char *library)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
}

class TestVaultStrength : public QObject
{
    Q_OBJECT
    VaultFixture f;

private slots:
    // The order matters: asking Strength::available opens the library, so the check that it is not
    // mapped yet has to come first.
    void initTestCase()
    {
        // Opened at the first judgement, never at start.
        QVERIFY(!mapped("libzxcvbn"));
        QString why;
        // A skip raised here, in initTestCase, makes Qt Test skip every test of the class, so no
        // later test has to ask whether the library is there.
        if (!Strength::available(&why))
            QSKIP(qPrintable("libzxcvbn cannot be opened (scripts/deps.sh installs libzxcvbn-dev): " + why));
        // This also backs the first check: the name does appear in the map once the library is
        // open, so its absence before meant something.
        QVERIFY(mapped("libzxcvbn"));
    }
    // Qt Test calls this before each data row as well as each plain test, so no row sees a vault
    // left by another.
    void init()
    {
        f.startWithSeal();
        Settings::current().info = false;
    }
    void cleanup() { f.stop(); }

    // The rows reach each score from 0 to 4. The words depend on the guessing time as well as the
    // score: zaq12wsx and Marina1985 both score 1, yet one falls instantly and the other in
    // seconds. Length alone does not decide: ab12cd with six characters scores 3, Marina1985 with
    // ten scores 1.
    void scoresOfKnownPasswords_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("words");
        QTest::newRow("password") << "password" << 0 << "очень слабый: подбирается мгновенно";
        QTest::newRow("P@ssw0rd") << "P@ssw0rd" << 0 << "очень слабый: подбирается мгновенно";
        QTest::newRow("123456") << "123456" << 0 << "очень слабый: подбирается мгновенно";
        QTest::newRow("zaq12wsx") << "zaq12wsx" << 1 << "слабый: подбирается мгновенно";
        QTest::newRow("Marina1985") << "Marina1985" << 1 << "слабый: подбирается за секунды";
        QTest::newRow("ivanov12") << "ivanov12" << 2 << "средний: подбирается за минуты";
        QTest::newRow("ab12cd") << "ab12cd" << 3 << "надёжный: подбирается за часы";
        QTest::newRow("jKx92mQ") << "jKx92mQ" << 4 << "очень надёжный: подбирается за месяцы";
        QTest::newRow("correcthorsebatterystaple")
            << "correcthorsebatterystaple" << 4 << "очень надёжный: подбирается за века";
        QTest::newRow("Cyrillic") << "Зелёный-Слон-4471" << 4 << "очень надёжный: подбирается за века";
    }
    void scoresOfKnownPasswords()
    {
        QFETCH(QString, password);
        QFETCH(int, score);
        QFETCH(QString, words);
        const Strength::Estimate e = Strength::estimate(password);
        QVERIFY(e.known);
        QCOMPARE(e.score, score);
        QCOMPARE(Strength::describe(e), words);
    }

    // The bar and its words follow the typing; the password itself is never told.
    void theEditorShowsTheStrengthAsTheUserTypes()
    {
        PasswordsPage *page = f.showPage();
        AddPass *editor = page->addPassDialog();
        bool checked = false;
        // The handler is set before addEntry opens the editor, and it ends by rejecting the dialog
        // so that addEntry can return. The checked flag catches the case where no dialog came up
        // and none of these checks ran.
        f.onModal([&](QDialog *) {
            StrengthMeter *m = editor->strengthMeter();
            QVERIFY(m->isVisible());
            QCOMPARE(m->text(), QString());
            VaultFixture::type(editor->passBox(), "zaq12wsx");
            QCOMPARE(m->bar()->value(), 1);
            QCOMPARE(m->text(), QString("слабый: подбирается мгновенно"));
            VaultFixture::type(editor->passBox(), "-Jq#9v!Lr");
            QCOMPARE(m->bar()->value(), 4);
            QVERIFY(m->text().startsWith("очень надёжный"));
            // The accessible name is what a screen reader is given, so the typed text must not
            // appear in it.
            QVERIFY(!m->bar()->accessibleName().contains("zaq12wsx"));
            // The generator's password is judged too.
            editor->lengthBox()->setEditText("5");
            editor->smallBox()->setChecked(false);
            editor->capitalBox()->setChecked(false);
            // Five characters of digits alone allow only 100,000 passwords, which is why the score
            // is expected to stay below 3 whichever is drawn.
            editor->digitBox()->setChecked(true);
            QVERIFY(editor->generate());
            QCOMPARE(m->bar()->value(), Strength::estimate(editor->passBox()->text()).score);
            QVERIFY(m->bar()->value() < 3);
            checked = true;
            editor->reject();
        });
        page->addEntry();
        QVERIFY(checked);
    }

    // A crafted sealed vault: the filter finds the weak and the repeated, judged on the
    // opened passwords (sealed, a repeated password's stored bytes all differ).
    void weakAndRepeatedFilter()
    {
        struct E {
            const char *name, *password;
            bool shown;
        };
        // The last field says whether the filter must list the entry. ivanov12 scores 2 and is
        // listed, ab12cd scores 3 and is not, which pins the border. correcthorsebatterystaple
        // scores 4 and is listed only because two entries share it. The qwerty pair is both weak
        // and repeated, yet each entry counts once, giving 6 of 9.
        const QList<E> vault{{"Сильный", "Xk9#mQ2$vL8!pR4w", false},
                             {"Слабый", "123456", true},
                             {"Средний", "ivanov12", true},
                             {"Почти", "ab12cd", false},
                             {"Повтор А", "correcthorsebatterystaple", true},
                             {"Повтор Б", "correcthorsebatterystaple", true},
                             {"Один слабый дважды 1", "qwerty", true},
                             {"Один слабый дважды 2", "qwerty", true},
                             {"Ещё сильный", "Зелёный-Слон-4471", false}};
        for (const E &e : vault)
            f.addEntry(e.name, "u", e.password);
        Protection p(Paths::protectionFile());
        p.prepare();
        QVERIFY(SealedProtection::switchOn(p, "старт"));
        // Nine entries hold seven different passwords, yet nine different stored values: comparing
        // the Pass column would find no repeats, so the filter has to work on opened passwords.
        QCOMPARE(f.db().scalar("Select Count(Distinct Pass) From Passwd").toInt(), vault.size());
        PasswordsPage *page = f.showPage();
        QCOMPARE(page->weakFilterAction()->text(), QString("Слабые и повторяющиеся пароли"));
        page->weakFilterAction()->trigger();
        QVERIFY(page->weakFilterOn());
        QVERIFY(page->weakFilterAction()->isChecked());
        QStringList want;
        for (const E &e : vault)
            if (e.shown)
                want << e.name;
        QStringList got = f.shownNames();
        // Both lists are sorted because only the set of names matters here, not the order in the
        // grid.
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        QCOMPARE(got, want);
        QCOMPARE(page->statusText(), QString("Слабые и повторяющиеся пароли: 6 из 9"));
        // Off again: every entry.
        page->weakFilterAction()->trigger();
        QVERIFY(!page->weakFilterOn());
        QCOMPARE(f.shownNames().size(), vault.size());
        QCOMPARE(page->statusText(), QString("Все записи"));
    }

    // Judged on every core, the answer is the one a judgement of each in turn gives.
    void judgedInParallelAsInTurn()
    {
        QList<std::pair<qint64, QString>> entries;
        QList<qint64> inTurn;
        const QString pool = QStringLiteral("abcxyz0123ЁжикQ!");
        // Builds 3000 reproducible passwords of 4 to 12 characters from the pool, plus the number
        // i. The unsigned arithmetic wraps by definition, so each run gets the same text. For i =
        // 0, v goes 13, 410, 12717, 394234; modulo the 16 characters of the pool that is 13, 10,
        // 13, 10, giving кЁкЁ0.
        for (int i = 0; i < 3000; ++i) {
            QString p;
            quint32 v = quint32(i) * 7919u + 13u;
            for (int n = 0; n < 4 + i % 9; ++n, v = v * 31u + 7u)
                p += pool[int(v % quint32(pool.size()))];
            // inTurn is filled by score alone, so the comparison below holds only while no strong
            // password occurs twice; the appended number helps to keep them apart.
            p += QString::number(i);
            entries.append({i + 1, p});
            if (Strength::estimate(p).score < Strength::kGoodScore)
                inTurn << i + 1;
        }
        // With none or all of the entries weak, an answer that flags nothing or everything would
        // pass unnoticed.
        QVERIFY(!inTurn.isEmpty() && inTurn.size() < entries.size());
        // The lists are compared element by element, so the parallel answer must also keep the ids
        // in the order of the entries.
        QCOMPARE(Strength::weakOrRepeated(entries), inTurn);
    }

    // Flagged ids are positions counted from 1. For a strong password kept at positions 1 and 3
    // both copies are reported, not just the later one, and the strong one between them stays out.
    // Two empty passwords count neither as weak nor as a repeat of each other.
    void weakOrRepeatedJudgesEachEntry_data()
    {
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<QList<qint64>>("flagged");
        QTest::newRow("empty vault") << QStringList() << QList<qint64>();
        QTest::newRow("all strong and distinct")
            << QStringList{"Xk9#mQ2$vL8!pR4w", "jKx92mQ-длинный"} << QList<qint64>();
        QTest::newRow("a strong one kept twice")
            << QStringList{"Xk9#mQ2$vL8!pR4w", "jKx92mQ-длинный", "Xk9#mQ2$vL8!pR4w"} << QList<qint64>{1, 3};
        QTest::newRow("an empty password is not judged") << QStringList{"", ""} << QList<qint64>();
        QTest::newRow("case tells passwords apart")
            << QStringList{"Correcthorsebatterystaple", "correcthorsebatterystaple"} << QList<qint64>();
    }
    void weakOrRepeatedJudgesEachEntry()
    {
        QFETCH(QStringList, passwords);
        QFETCH(QList<qint64>, flagged);
        QList<std::pair<qint64, QString>> entries;
        for (int i = 0; i < passwords.size(); ++i)
            entries.append({i + 1, passwords[i]});
        QCOMPARE(Strength::weakOrRepeated(entries), flagged);
    }
};

QTEST_MAIN(TestVaultStrength)
#include "tst_vaultstrength.moc"
