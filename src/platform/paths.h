#pragma once
#include <QString>

// The folders both programs agree on. Tests may point them elsewhere.
namespace Paths {
QString programFolder();          // folder of the running executable (QM_PROGRAM_DIR overrides, for tests)
QString dataFolder();             // <GenericDataLocation>/Quillmere Pro
QString protectionFolder();       // folder of tamberk.ini: GenericConfigLocation
QString settingsFile();           // dataFolder + "/setting.ini"
QString databaseFile();           // dataFolder + "/Data/database.abs"
QString dataSubFolder();          // dataFolder + "/Data"
QString importFolder();           // dataFolder + "/import"
QString templateRoot();           // dataFolder + "/Template"
QString protectionFile();         // protectionFolder + "/tamberk.ini"
QString defaultSoundFile();       // programFolder + "/Sounds/ORCHESTR.WAV"
QString skinsFolder();            // programFolder + "/Skins"
QString helpFile();               // programFolder + "/quillmere.chm"
QString rirurExecutable();        // programFolder + "/Rirur" (".exe" on Windows)
}
