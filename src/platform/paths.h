#pragma once
#include <QString>

// The folders both programs agree on. Tests may point them elsewhere.
namespace Paths {
QString programFolder();    // folder of the running executable (QM_PROGRAM_DIR overrides, for tests)
QString dataFolder();       // <GenericDataLocation>/Quillmere Pro
QString protectionFolder(); // folder of tamberk.ini: GenericConfigLocation
QString settingsFile();     // dataFolder + "/setting.ini"
QString databaseFile();     // dataFolder + "/Data/database.abs"
QString dataSubFolder();    // dataFolder + "/Data"
QString importFolder();     // dataFolder + "/import"
QString importFolderOf(const QString &dataFolder);
QString templateRoot();     // dataFolder + "/Template"
QString protectionFile();   // protectionFolder + "/tamberk.ini"
QString defaultSoundFile(); // programFolder + "/Sounds/ORCHESTR.WAV"
QString skinsFolder();      // programFolder + "/Skins"
QString helpFile();         // programFolder + "/quillmere.chm"
QString rirurExecutable();  // programFolder + "/Rirur" (".exe" on Windows)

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
