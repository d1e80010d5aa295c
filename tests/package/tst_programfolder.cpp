// Where the programs look for their files, asked of a copy of this test put into each layout
// the programs meet: the build folder (files beside the executables), the installed tree (bin/
// beside share/quillmere and the module's lib folder), and either one under QM_PROGRAM_DIR.
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Marks a process as the child: layouts() puts it into the environment of the copy it starts, and
// main() then prints the paths and leaves without running any test. Only its presence is looked
// at, so the "1" could be any text.
const char *const kChild = "QM_PROGRAMFOLDER_CHILD";

bool copyFile(const QString &from, const QString &to)
{
    // QFile::copy neither creates folders nor replaces an existing file, hence these two steps
    // first. A folder that could not be made shows up as a failed copy.
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to);
}
}

class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void layouts_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("overridden");
        QTest::addColumn<QString>("program"); // relative to the tree
        QTest::addColumn<QString>("executables");
        QTest::addColumn<QString>("module");
        QTest::newRow("build folder") << false << false << "bin"
                                      << "bin"
                                      << "bin/qm_sound";
        // The comparison is by text, so ".." steps have to be folded as they are in the expected
        // path: with a module folder of "../lib/x" this would give "lib/x/qm_sound".
        QTest::newRow("installed") << true << false << "share/quillmere"
                                   << "bin" << QDir::cleanPath("bin/" QM_REL_MODULEDIR "/qm_sound");
        // The override names a folder of the build layout, even when the tree is installed.
        QTest::newRow("installed, overridden") << true << true << "other"
                                               << "other"
                                               << "other/qm_sound";
        QTest::newRow("build folder, overridden") << false << true << "other"
                                                  << "other"
                                                  << "other/qm_sound";
    }
    void layouts()
    {
        QFETCH(bool, installed);
        QFETCH(bool, overridden);
        QFETCH(QString, program);
        QFETCH(QString, executables);
        QFETCH(QString, module);
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        // The temporary folder may itself be reached through a symbolic link; the expected paths
        // are built from the resolved one.
        const QString root = QDir(tree.path()).canonicalPath();
        const QString self = root + "/bin/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(copyFile(QCoreApplication::applicationFilePath(), self));
        const QString files = installed ? root + "/share/quillmere" : root + "/bin";
        QVERIFY(copyFile(QFINDTESTDATA("../../resources/sounds/ORCHESTR.WAV"), files + "/Sounds/ORCHESTR.WAV"));
        const QString builtModule = QStringLiteral(QM_SOUND_MODULE);
        const QString moduleFolder = installed ? QDir::cleanPath(root + "/bin/" QM_REL_MODULEDIR) : root + "/bin";
        // The file keeps its platform suffix here, while the expected "module" column has none:
        // QLibrary tries the suffixes itself.
        QVERIFY(copyFile(builtModule, moduleFolder + "/" + QFileInfo(builtModule).fileName()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChild, "1");
        // A value inherited from the caller's environment would otherwise override the rows that
        // expect none.
        env.remove("QM_PROGRAM_DIR");
        if (overridden) {
            // The folder stays empty, so the sound path expected below it names a file that does
            // not exist.
            QVERIFY(QDir().mkpath(root + "/other"));
            env.insert("QM_PROGRAM_DIR", root + "/other");
        }
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(self, {});
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(out + QString::fromLocal8Bit(child.readAllStandardError())));
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        // The order of these lines is the order main() prints them in. value() gives an empty
        // string for a missing line, so short output fails the comparison instead of reading past
        // the end.
        QCOMPARE(lines.value(0), "program=" + root + "/" + program);
        QCOMPARE(lines.value(1), "sound=" + root + "/" + program + "/Sounds/ORCHESTR.WAV");
        QCOMPARE(lines.value(2), "rirur=" + root + "/" + executables + "/Rirur");
        QCOMPARE(lines.value(3), "module=" + root + "/" + module);
        // Where the module was put, the program loads it (nothing was put under "other").
        QCOMPARE(lines.value(4), QString(overridden ? "loaded=no" : "loaded=yes"));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Must come before qExec: a copy that ran the tests would start a further copy of itself.
    if (qEnvironmentVariableIsSet(kChild)) {
        QLibrary module(Paths::soundModule());
        // resolve() loads the library on demand and gives null both when the file cannot be loaded
        // and when it lacks the symbol, so "yes" stands for both having worked.
        const bool loaded = module.resolve("qm_play_sound") != nullptr;
        QTextStream(stdout) << "program=" << Paths::programFolder() << "\nsound=" << Paths::defaultSoundFile()
                            << "\nrirur=" << Paths::rirurExecutable() << "\nmodule=" << Paths::soundModule()
                            << "\nloaded=" << (loaded ? "yes" : "no") << "\n";
        return 0;
    }
    TestProgramFolder t;
    // Records where this source lies, which QFINDTESTDATA in layouts() uses to find the sound by
    // its relative path.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_programfolder.moc"
