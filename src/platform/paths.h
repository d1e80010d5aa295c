#pragma once
#include <QString>

// The folders both programs agree on. Tests may point them elsewhere.
namespace Paths {
// The program folder holds the sounds and skins: beside the executables in the build folder,
// share/quillmere beside their bin/ when installed. QM_PROGRAM_DIR overrides (tests) and
// names a folder of the build layout, executables and files together.
QString programFolder();
QString executablesFolder(); // Quillmere and Rirur: the running executable's folder, or QM_PROGRAM_DIR
QString soundModule();       // qm_sound (suffix left to QLibrary): beside them, or lib/quillmere
QString dataFolder();        // <GenericDataLocation>/Quillmere Pro
QString protectionFolder();  // folder of tamberk.ini: GenericConfigLocation
QString settingsFile();      // dataFolder + "/setting.ini"
QString databaseFile();      // dataFolder + "/Data/database.abs"
QString dataSubFolder();     // dataFolder + "/Data"
QString importFolder();      // dataFolder + "/import"
QString importFolderOf(const QString &dataFolder);
QString templateRoot();     // dataFolder + "/Template"
QString protectionFile();   // protectionFolder + "/tamberk.ini"
QString defaultSoundFile(); // programFolder + "/Sounds/ORCHESTR.WAV"
QString skinsFolder();      // programFolder + "/Skins"
QString helpFile();         // programFolder + "/quillmere.chm"
QString rirurExecutable();  // executablesFolder + "/Rirur" (".exe" on Windows)

// The data folder, tamberk.ini, backups and working files are the owner's alone, whatever
// the umask: folders 0700, files 0600 (links are left as they are).
bool makePrivate(const QString &path);
// Creates the missing folders of path, each for the owner alone; true when path is a folder.
bool makePath(const QString &path);
// Gives folder and everything in it the owner-only modes.
void makeTreePrivate(const QString &folder);
// A system error (errno) in Russian, for messages the user reads.
QString systemErrorText(int errnum);
}
