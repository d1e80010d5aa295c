// Start-up password: how long "Применить" takes in the prompt (Argon2id verify) and in the
// dialogs that write a new verifier.
#include "benchdata.h"
#include "passwords/changepass.h"
#include "passwords/inputpass.h"
#include "passwords/protection.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private protection file: a run by hand never touches the user's own.
    QTemporaryDir home;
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
        IniFile ini(Paths::protectionFile());
        ini.writeString("Setting", "pass", p.scramble(Protection::makeVerifier(password)));
        ini.writeBool("Setting", "onpass", true);
        ini.sync();
    }
    p.prepare();

    int wrong = 0;
    std::vector<BenchData::Result> results;
    InputPass prompt(p);
    results.push_back(BenchData::measure("prompt: right password, Применить to accepted", runs, [&] {
        prompt.entry()->setText(password);
        prompt.apply();
        if (prompt.result() != QDialog::Accepted)
            ++wrong;
        prompt.setResult(0);
    }, "<= 500 ms"));
    results.push_back(BenchData::measure("prompt: wrong password, Применить to the error", runs, [&] {
        Msg::Seam::clear();
        prompt.entry()->setText(password + "x");
        prompt.apply();
        if (Msg::Seam::log().size() != 1)
            ++wrong;
    }, "<= 500 ms"));
    ChangePass change(p);
    change.show();
    results.push_back(BenchData::measure("change password: verify old, write new verifier", runs, [&] {
        change.oldEntry()->setText(password);
        change.newEntry()->setText(password);
        change.confirmEntry()->setText(password);
        change.apply();
        if (change.isVisible())
            ++wrong;
        change.show();
    }));
    BenchData::print(results);
    return wrong ? 1 : 0;
}
