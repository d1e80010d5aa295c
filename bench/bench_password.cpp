// Start-up password: how long "Применить" takes in the prompt (Argon2id verify), the prompt
// with the vault's key opened after it, the dialogs that write a new verifier, and sealing /
// opening a vault of 10,000 entries (the small run 200).
#include "passwords/changepass.h"
#include "passwords/inputpass.h"
#include "passwords/passwordfield.h"
#include "passwords/protection.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultseal.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "store/installer.h"

#include "benchdata.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

// Failed checks are counted in wrong and the timings are only printed, so a slow run still ends
// with 0 and a wrong answer from any step ends with 1.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private protection file: a run by hand never touches the user's own.
    QTemporaryDir home;
    // Both variables are set before the first use of Paths. The folder goes away with home, which
    // is declared before app and db and so outlives them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    QApplication app(argc, argv);
    const bool small = BenchData::small(argc, argv);
    const int runs = small ? 3 : 21;
    Msg::Seam::enable(true);

    const QString password = "Сорок два попугая, 1987 год!";
    QDir().mkpath(QFileInfo(Paths::protectionFile()).absolutePath());
    Protection p(Paths::protectionFile());
    p.prepare();
    {
        // The verifier is written through a separate IniFile, behind p; p.prepare() runs again
        // after the sync and before the dialogs are built on p.
        IniFile ini(Paths::protectionFile());
        ini.writeString("Setting", "pass", p.scramble(Protection::makeVerifier(password)));
        ini.writeBool("Setting", "onpass", true);
        ini.sync();
    }
    p.prepare();

    int wrong = 0;
    std::vector<BenchData::Result> results;
    InputPass prompt(p);
    results.push_back(BenchData::measure(
        "prompt: right password, Применить to accepted", runs,
        [&] {
            prompt.entry()->setText(password);
            prompt.apply();
            if (prompt.result() != QDialog::Accepted)
                ++wrong;
            // Clears the result of this run: a leftover Accepted would let a later run that failed
            // pass the check.
            prompt.setResult(0);
        },
        "<= 500 ms"));
    results.push_back(BenchData::measure(
        "prompt: wrong password, Применить to the error", runs,
        [&] {
            // The log has to start empty, since the check below wants exactly one message from
            // this run; without the clear, the second run would find two.
            Msg::Seam::clear();
            prompt.entry()->setText(password + "x");
            prompt.apply();
            if (Msg::Seam::log().size() != 1)
                ++wrong;
        },
        "<= 500 ms"));
    ChangePass change(p);
    change.show();
    // The new password equals the old one, so each run finds the same old password valid. A hidden
    // dialog is the sign of success, and show() brings it back for the next run.
    results.push_back(BenchData::measure("change password: verify old, write new verifier", runs, [&] {
        change.oldEntry()->setText(password);
        change.newEntry()->setText(password);
        change.confirmEntry()->setText(password);
        change.apply();
        if (change.isVisible())
            ++wrong;
        change.show();
    }));

    // A heavy user's vault: varied labels, logins and passwords (generated ones and phrases).
    Installer::ensureDataFolder(Paths::dataFolder());
    DataBase db;
    db.setFile(Paths::databaseFile());
    db.connectDb();
    const int entries = small ? 200 : 10000;
    {
        static const char *const words[]
            = {"Сбербанк", "Госуслуги",  "почта",  "дача",  "роутер", "Озон",   "работа",
               "Ёлка",     "кот Барсик", "GitHub", "Steam", "мамин",  "старый", "запасной"};
        // A fixed seed gives the same entries in each run of the bench, so its timings can be
        // compared.
        QRandomGenerator r(20261221);
        // One transaction around the inserts spares a commit for each of up to 10,000 rows.
        db.exec("BEGIN");
        for (int i = 0; i < entries; ++i) {
            // bounded(14) yields 0 to 13, so the bound has to follow the length of words.
            const QString w1 = QString::fromUtf8(words[r.bounded(14)]), w2 = QString::fromUtf8(words[r.bounded(14)]);
            // About half the passwords are phrases such as "почта-дача-417!", the others up to 20
            // characters in base 36 (13 from the 64-bit number, 7 from the 32-bit one). None is
            // empty, which the reading check below relies on.
            const QString pw = r.bounded(2) ? QStringLiteral("%1-%2-%3!").arg(w1, w2).arg(r.bounded(100000))
                                            : QString::number(r.generate64(), 36) + QString::number(r.generate(), 36);
            db.exec("Insert Into Passwd (Name, NameLink, Login, Pass, Type, Path) Values (?, 'Отсутствует', ?, ?, "
                    "'none', '')",
                    {QStringLiteral("%1 %2 №%3").arg(w1, w2).arg(i), QStringLiteral("user%1@mail.ru").arg(i), pw});
        }
        db.exec("COMMIT");
    }
    // A second object on the same protection file; prompt and change go on using p.
    Protection vault(Paths::protectionFile());
    vault.prepare();
    // The first callable does the protection file's part of the switch and hands back its result,
    // the second does nothing here. Both steps refer to vault, which has to outlive them.
    const VaultSeal::FileStep file{[&] { return vault.switchOn(password); }, [] {}};
    const VaultSeal::FileStep fileOff{[&] { return vault.switchOff(); }, [] {}};
    // Sealing and opening alternate; each is timed on its own.
    const int sealRuns = small ? 1 : 7;
    std::vector<double> sealMs, openMs;
    // Each pass seals what the pass before left open, so the order within the loop is fixed and
    // the loop ends with the vault open.
    for (int i = 0; i < sealRuns; ++i) {
        QElapsedTimer t;
        t.start();
        if (!VaultSeal::switchOn(db, password, file).ok())
            ++wrong;
        sealMs.push_back(t.nsecsElapsed() / 1e6);
        // Restarted after the sealing time is stored, so the opening is timed alone.
        t.restart();
        if (!VaultSeal::switchOff(db, fileOff).ok())
            ++wrong;
        openMs.push_back(t.nsecsElapsed() / 1e6);
    }
    // Takes the times by value, as sorting would disturb the caller's list, which must not be
    // empty. With 7 runs the median is v[3], the fourth smallest; with one run all three figures
    // are the same.
    auto summary = [](const QString &name, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        BenchData::Result r;
        r.name = name;
        r.median = v[v.size() / 2];
        r.min = v.front();
        r.max = v.back();
        return r;
    };
    results.push_back(summary(QStringLiteral("protection on: seal %1 entries, one transaction").arg(entries), sealMs));
    results.push_back(summary(QStringLiteral("protection off: open %1 entries, one transaction").arg(entries), openMs));
    // The loop left the entries open; the measurements from here on need them sealed again.
    VaultSeal::switchOn(db, password, file);
    results.push_back(
        BenchData::measure(QStringLiteral("read every one of %1 sealed passwords").arg(entries), runs, [&] {
            QSqlQuery q = db.exec("Select Pass From Passwd");
            int n = 0;
            // Counts the passwords that come back non-empty. As none was stored empty, the count
            // has to reach entries.
            while (q.next())
                n += PasswordField::read(q.value(0)).isEmpty() ? 0 : 1;
            if (n != entries)
                ++wrong;
        }));
    results.push_back(BenchData::measure("unlock: Argon2id key of the password, data key opened", runs, [&] {
        // Drops the key left by the step or run before, so that each unlock has to derive and open
        // it anew.
        VaultKey::forget();
        if (VaultSeal::unlock(db, password) != VaultSeal::Unlock::Opened)
            ++wrong;
    }));
    results.push_back(BenchData::measure(
        "prompt: Применить to accepted, then the vault opened", runs,
        [&] {
            VaultKey::forget();
            prompt.entry()->setText(password);
            prompt.apply();
            // The unlock runs only after an accepted prompt, with the text still in its field. A
            // refused prompt therefore counts as one error, and its time has no unlock in it.
            if (prompt.result() != QDialog::Accepted
                || VaultSeal::unlock(db, prompt.entry()->text()) != VaultSeal::Unlock::Opened)
                ++wrong;
            prompt.setResult(0);
        },
        "<= 500 ms"));
    results.push_back(BenchData::measure("change password: verify old, re-wrap the data key", runs, [&] {
        // Old and new password are the same, so the next run can start from the same one. The file
        // step just reports success, which keeps the protection file's own work out of this
        // figure.
        if (!VaultSeal::changePassword(db, password, password, {[] { return true; }, [] {}}).ok())
            ++wrong;
    }));
    VaultKey::forget();
    BenchData::print(results);
    return wrong ? 1 : 0;
}
