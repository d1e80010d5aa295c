/*
 * Checks how StartRule turns one text into an action: starting a program, opening an address or
 * document, or reporting it as missing or failed. Sample files with chosen names and permissions
 * are made once in a temporary folder, which also becomes the home and current folder. A fake
 * platform created inside a test records what StartRule asks for, so nothing really runs. The last
 * test switches to the real platform and starts a shell script.
 */
#include "platform/startrule.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lets the outcome be a column type in the data tables; it has to stand before the first use in
// addColumn.
Q_DECLARE_METATYPE(StartRule::Outcome)

namespace {
// A platform whose program start can be made to fail, as exec() does on a document.
class RecordingPlatform : public FakePlatform
{
public:
    // Records the call through the base class but returns startWorks, so a failed start still
    // leaves a trace in the started list.
    bool startProgram(const QString &path, const QStringList &args, const QString &folder) override
    {
        FakePlatform::startProgram(path, args, folder);
        return startWorks;
    }
    bool startWorks = true;
};

// Without the execute bit; the pair lets a test vary that bit and nothing else.
const QFileDevice::Permissions kRegular = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions kExecutable = kRegular | QFileDevice::ExeOwner;
}

// The sample files are shared by all tests and made once, while each data row creates its own
// platform and so begins with empty records.
class TestStartRule : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Restored in cleanupTestCase, before m_dir is destroyed and removes the folder.
    QString m_oldCurrent;

    QString dir() const { return m_dir.path(); }
    // The temporary path differs from run to run, so the tables write %DIR% for it. The text is
    // passed by value, so the replacement changes a copy.
    QString expand(QString s) const { return s.replace("%DIR%", dir()); }
    // Every file gets the same content, so differences in the outcome come from the name and the
    // permissions.
    void makeFile(const QString &name, QFileDevice::Permissions perms)
    {
        QFile f(dir() + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QVERIFY(f.setPermissions(perms));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        makeFile("tool", kExecutable);
        makeFile("my \"quoted\" tool 1.sh", kExecutable);
        makeFile("Отчёт за год.pdf", kRegular);
        makeFile("README.TXT", kRegular);
        makeFile("SETUP.EXE", kRegular);
        makeFile("editor.desktop", kRegular);
        makeFile("Editor.DESKTOP", kExecutable);
        // Names that begin with a dash could be read as options by a program that receives them.
        makeFile("-rf", kExecutable);
        makeFile("-notes.txt", kRegular);
        // An execute bit on a picture, as on file systems that set it for everything, must not
        // make it unusable.
        makeFile("photo.jpg", kExecutable);
        makeFile("-launcher.desktop", kRegular);
        qputenv("HOME", QFile::encodeName(dir())); // "~" names the temporary folder
        // Relative paths are taken from the current folder, as a started program inherits it.
        m_oldCurrent = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir()));
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldCurrent); }

    // An empty program column means that nothing may be started, an empty opened column that
    // nothing may be opened.
    void start_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("startWorks");
        QTest::addColumn<StartRule::Outcome>("outcome");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("opened");
        using O = StartRule::Outcome;
        const QStringList none;
        QTest::newRow("executable") << "%DIR%/tool" << true << O::Started << "%DIR%/tool" << none << "";
        QTest::newRow("spaces and quotes, one program")
            << "%DIR%/my \"quoted\" tool 1.sh" << true << O::Started << "%DIR%/my \"quoted\" tool 1.sh" << none << "";
        // Blanks and tabs around the text are removed, while those inside a path, as in the row
        // above, are kept.
        QTest::newRow("surrounding blanks") << "  %DIR%/tool \t" << true << O::Started << "%DIR%/tool" << none << "";
        QTest::newRow("document") << "%DIR%/Отчёт за год.pdf" << true << O::Opened << "" << none
                                  << "file://%DIR%/Отчёт за год.pdf";
        QTest::newRow("upper-case document")
            << "%DIR%/README.TXT" << true << O::Opened << "" << none << "file://%DIR%/README.TXT";
        // The extension alone does not make a program; without the execute bit the file is opened
        // like a document.
        QTest::newRow("upper-case .EXE without execute bit")
            << "%DIR%/SETUP.EXE" << true << O::Opened << "" << none << "file://%DIR%/SETUP.EXE";
        // A launcher is passed to gio as an argument, whether or not it is executable. The
        // arguments are expanded here because the test expands just the target, program and opened
        // columns.
        QTest::newRow("launcher") << "%DIR%/editor.desktop" << true << O::Started << "gio"
                                  << QStringList{"launch", expand("%DIR%/editor.desktop")} << "";
        QTest::newRow("upper-case launcher, executable") << "%DIR%/Editor.DESKTOP" << true << O::Started << "gio"
                                                         << QStringList{"launch", expand("%DIR%/Editor.DESKTOP")} << "";
        // The relative name becomes a full path, so the leading dash is no longer at its start.
        QTest::newRow("relative path starting with -") << "-rf" << true << O::Started << "%DIR%/-rf" << none << "";
        QTest::newRow("relative document starting with -")
            << "-notes.txt" << true << O::Opened << "" << none << "file://%DIR%/-notes.txt";
        QTest::newRow("relative launcher starting with -")
            << "-launcher.desktop" << true << O::Started << "gio"
            << QStringList{"launch", expand("%DIR%/-launcher.desktop")} << "";
        QTest::newRow("home folder") << "~/tool" << true << O::Started << "%DIR%/tool" << none << "";
        // A file address is turned into a local path first and then treated like any other path.
        QTest::newRow("file address") << "file://%DIR%/tool" << true << O::Started << "%DIR%/tool" << none << "";
        // The one case with both columns filled: the start is tried because of the execute bit,
        // fails, and the file is opened instead.
        QTest::newRow("document with execute bit")
            << "%DIR%/photo.jpg" << false << O::Opened << "%DIR%/photo.jpg" << none << "file://%DIR%/photo.jpg";
        QTest::newRow("folder") << "%DIR%" << true << O::Opened << "" << none << "file://%DIR%";
        QTest::newRow("missing file") << "%DIR%/удалён.pdf" << true << O::Missing << "" << none << "";
        QTest::newRow("missing program") << "%DIR%/gone.sh" << true << O::Missing << "" << none << "";
        // A drive letter marks a file path, so the result is Missing and not an attempt to open an
        // address with the scheme "C".
        QTest::newRow("path of the earlier Windows version")
            << "C:\\Program Files\\App\\app.exe" << true << O::Missing << "" << none << "";
        // The host is expected in its ASCII form and the path percent-encoded, with the blank as
        // %20.
        QTest::newRow("web address") << "https://пример.рф/путь?q=1 2" << true << O::Opened << "" << none
                                     << "https://xn--e1afmkfd.xn--p1ai/%D0%BF%D1%83%D1%82%D1%8C?q=1%202";
        QTest::newRow("address without scheme")
            << "example.org" << true << O::Opened << "" << none << "http://example.org";
        QTest::newRow("host and port") << "localhost:8080/x" << true << O::Opened << "" << none
                                       << "http://localhost:8080/x";
        QTest::newRow("mail address") << "mailto:ivanov@example.ru" << true << O::Opened << "" << none
                                      << "mailto:ivanov@example.ru";
        // Nothing is left after trimming, which counts as Failed and not as Missing.
        QTest::newRow("empty") << "   " << true << O::Failed << "" << none << "";
    }
    void start()
    {
        QFETCH(QString, target);
        QFETCH(bool, startWorks);
        QFETCH(StartRule::Outcome, outcome);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, opened);
        // Has to exist before StartRule is called, because creating it makes it the platform that
        // StartRule uses.
        RecordingPlatform p;
        p.startWorks = startWorks;
        QCOMPARE(StartRule::start(expand(target)), outcome);
        if (program.isEmpty()) {
            QVERIFY(p.started.isEmpty());
        } else {
            // Comparing the whole list also proves that there was exactly one start.
            QCOMPARE(p.started, QStringList{expand(program)});
            QCOMPARE(p.startedArgs.value(0), arguments);
            // Every program starts in its own folder, the launcher in the launcher's.
            QCOMPARE(p.startedIn, QStringList{dir()});
        }
        if (opened.isEmpty())
            QVERIFY(p.opened.isEmpty());
        else
            QCOMPARE(p.opened, QList<QUrl>{QUrl(expand(opened))});
    }

    // Addresses are opened even where start() would run the same target: "%DIR%/tool" is
    // executable but goes out as a file address.
    void openAddressNeverStartsAProgram_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<StartRule::Outcome>("outcome");
        QTest::addColumn<QString>("opened");
        using O = StartRule::Outcome;
        QTest::newRow("no scheme") << "www.example.org" << O::Opened << "http://www.example.org";
        QTest::newRow("scheme kept") << "ftp://files.example.org/a" << O::Opened << "ftp://files.example.org/a";
        QTest::newRow("local executable") << "%DIR%/tool" << O::Opened << "file://%DIR%/tool";
        QTest::newRow("local page") << "file://%DIR%/README.TXT" << O::Opened << "file://%DIR%/README.TXT";
        // A full path without a file behind it is reported and not opened.
        QTest::newRow("missing page") << "/nowhere/страница.html" << O::Missing << "";
    }
    void openAddressNeverStartsAProgram()
    {
        QFETCH(QString, address);
        QFETCH(StartRule::Outcome, outcome);
        QFETCH(QString, opened);
        FakePlatform p;
        QCOMPARE(StartRule::openAddress(expand(address)), outcome);
        QVERIFY(p.started.isEmpty());
        if (opened.isEmpty())
            QVERIFY(p.opened.isEmpty());
        else
            QCOMPARE(p.opened, QList<QUrl>{QUrl(expand(opened))});
    }

    // Only texts that name a file can be missing; "example.org" is an address, so it is not looked
    // up on disk.
    void missingPathsAreRecognised_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("missing");
        QTest::newRow("present") << "%DIR%/README.TXT" << false;
        // Differs from the existing README.TXT in letter case alone, so the row relies on a
        // case-sensitive file system.
        QTest::newRow("gone") << "%DIR%/README.txt" << true;
        QTest::newRow("present, relative") << "-notes.txt" << false;
        QTest::newRow("web address") << "example.org" << false;
        QTest::newRow("drive path") << "D:/docs/a.doc" << true;
    }
    void missingPathsAreRecognised()
    {
        QFETCH(QString, text);
        QFETCH(bool, missing);
        QCOMPARE(StartRule::isMissing(expand(text)), missing);
    }

    // The real start: the program runs in its folder with its arguments exactly as given.
    void realStartPassesArgumentsAndFolderUntouched()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        // The blank and the apostrophes would break the call if the path passed through a shell.
        const QString script = work.path() + "/re port 'x'.sh";
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Writes the working folder and each argument in brackets to out.tmp and then renames it,
        // so out.txt appears complete and the wait below cannot read half of it.
        f.write("#!/bin/sh\n{ pwd -P; for a in \"$@\"; do echo \"[$a]\"; done; } > out.tmp && mv out.tmp out.txt\n");
        f.close();
        QVERIFY(f.setPermissions(kExecutable));
        // Removes any fake, so that instance() supplies the real platform.
        Platform::setInstance(nullptr);
        // The last argument holds quotes, a semicolon and $HOME, which have to arrive as text and
        // not be expanded or split.
        QVERIFY(Platform::instance().startProgram(script, {"a b", "-x", "\"q\";$HOME"}, work.path()));
        // The call does not wait for the script to finish, so the test polls for its result for up
        // to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(work.path() + "/out.txt"), 20000);
        QFile out(work.path() + "/out.txt");
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(out.readAll()).split('\n', Qt::SkipEmptyParts);
        // pwd -P prints the path with symbolic links resolved, so the expected folder has to be
        // the canonical one.
        QCOMPARE(lines, (QStringList{QDir(work.path()).canonicalPath(), "[a b]", "[-x]", "[\"q\";$HOME]"}));
    }
};

// No windows are used, so a main function without a GUI application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestStartRule)
#include "tst_startrule.moc"
