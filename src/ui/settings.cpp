/*
 * Completes setting.ini with its missing keys and reads it into one shared AppSettings. At
 * start-up prepareAndLoad() finds the screen size, prepareFile() adds what the file lacks, and
 * load() reads the values that end up in current(). Defaults stand both as text in defaults() and
 * as fallbacks in load(), so a changed default has to be changed in both.
 */
#include "ui/settings.h"

#include "platform/inifile.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace Settings {
QList<Key> defaults(const QSize &screen)
{
    // Integer division truncating towards zero, as the screen-dependent defaults ask.
    const int ptop = screen.height() / 2 - 130;
    // A screen of 1024 by 768 gives pleft 512 - 200 = 312 and ptop 384 - 130 = 254. A screen lower
    // than 260 makes ptop negative.
    const int pleft = screen.width() / 2 - 200;
    // Section and key names, "pheigth" included, must match those load() asks for; a key renamed
    // only here would be written but never read.
    return {
        {"Setting", "on_apage", "1"},
        {"Setting", "a_page", "1"},
        {"Setting", "info", "1"},
        {"Setting", "warn", "1"},
        {"Setting", "auto", "1"},
        {"Setting", "ontray", "0"},
        {"Setting", "trayclick", "0"},
        {"Sizes", "ap_pos", "default"},
        {"Sizes", "memsize", "1"},
        {"Sizes", "ptop", QString::number(ptop)},
        {"Sizes", "pleft", QString::number(pleft)},
        {"Sizes", "pheigth", "670"},
        {"Sizes", "pwidth", "800"},
        {"Skins", "onskin", "0"},
        {"Skins", "names", "Vienna ext(internal)"},
        {"Fonts", "size", "8"},
        {"Fonts", "name", "MS Sans Serif"},
        {"Fonts", "on_fonts", "1"},
        {"Rirur", "onstart", "1"},
        {"Rirur", "ondel", "1"},
        {"Rirur", "conexit", "0"},
        {"Rirur", "onsound", "1"},
        {"Rirur", "ontip", "1"},
        {"Rirur", "fsound", Paths::defaultSoundFile()},
        {"Rirur", "catchup", "3"},
        {"Notepad", "tday", "1"},
        {"Notepad", "ongroup", "0"},
        {"Notepad", "RecColor", "1"},
        {"Notepad", "RecVazn", "65535"},
        {"Notepad", "RecPros", "255"},
        {"Notepad", "RecVypl", "32768"},
        {"Notepad", "RecRabot", "16711680"},
        {"Passwords", "v_pass", "1"},
        {"Passwords", "add_z", "0"},
        {"Passwords", "add_p", "1"},
        {"Passwords", "add_d", "1"},
        {"Passwords", "lenpass", "12"},
    };
}

int systemLanguageId()
{
    return QLocale::system().language() == QLocale::Russian ? 1049 : 1033;
}

bool prepareFile(const QString &path, const QSize &screen, int systemLangId)
{
    // Opening for writing creates an empty file, once its folder exists. The QFile is closed at
    // the end of this block, before IniFile opens the same path.
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    IniFile ini(path);
    for (const Key &k : defaults(screen))
        if (!ini.exists(k.section, k.key))
            ini.writeString(k.section, k.key, k.defaultValue);
    // A stored LangName is left alone, and LangID is then not added either. Without a name, an
    // existing LangID decides: 1033 gives "en" even on a Russian system. Only when both are
    // missing does the system's language count.
    if (!ini.exists("Language", "LangName")) {
        if (!ini.exists("Language", "LangID"))
            ini.writeInt("Language", "LangID", systemLangId);
        // Read back from the file, so that an id already there wins over systemLangId.
        const int id = ini.readInt("Language", "LangID", 1049);
        ini.writeString("Language", "LangName", id == 1049 ? "ru" : "en");
    }
    return ini.sync();
}

// Reads without writing anything; each key has its own fallback, so an incomplete file still fills
// the whole structure.
AppSettings load(const QString &path, const QSize &screen)
{
    IniFile ini(path);
    AppSettings s;
    s.on_apage = ini.readBool("Setting", "on_apage", true);
    s.a_page = ini.readInt("Setting", "a_page", 1);
    s.info = ini.readBool("Setting", "info", true);
    s.warn = ini.readBool("Setting", "warn", true);
    s.autoClose = ini.readBool("Setting", "auto", true);
    s.ontray = ini.readBool("Setting", "ontray", false);
    s.trayclick = ini.readBool("Setting", "trayclick", false);
    s.ap_pos = ini.readString("Sizes", "ap_pos", "default");
    s.memsize = ini.readBool("Sizes", "memsize", true);
    // The same formulas as in defaults(), so a missing key gives the position that would have been
    // written.
    s.ptop = ini.readInt("Sizes", "ptop", screen.height() / 2 - 130);
    s.pleft = ini.readInt("Sizes", "pleft", screen.width() / 2 - 200);
    s.pheigth = ini.readInt("Sizes", "pheigth", 670);
    s.pwidth = ini.readInt("Sizes", "pwidth", 800);
    s.onskin = ini.readBool("Skins", "onskin", false);
    s.skinName = ini.readString("Skins", "names", "Vienna ext(internal)");
    s.fontSize = ini.readInt("Fonts", "size", 8);
    s.fontName = ini.readString("Fonts", "name", "MS Sans Serif");
    s.on_fonts = ini.readBool("Fonts", "on_fonts", true);
    s.onstart = ini.readBool("Rirur", "onstart", true);
    s.ondel = ini.readBool("Rirur", "ondel", true);
    s.conexit = ini.readBool("Rirur", "conexit", false);
    s.onsound = ini.readBool("Rirur", "onsound", true);
    s.ontip = ini.readBool("Rirur", "ontip", true);
    s.fsound = ini.readString("Rirur", "fsound", Paths::defaultSoundFile());
    s.catchup = ini.readInt("Rirur", "catchup", 3);
    // Zero is a valid choice and stays; only a negative number returns to the default.
    if (s.catchup < 0)
        s.catchup = 3;
    s.tday = ini.readBool("Notepad", "tday", true);
    s.ongroup = ini.readBool("Notepad", "ongroup", false);
    s.recColor = ini.readBool("Notepad", "RecColor", true);
    s.recVazn = ini.readInt("Notepad", "RecVazn", 65535);
    s.recPros = ini.readInt("Notepad", "RecPros", 255);
    s.recVypl = ini.readInt("Notepad", "RecVypl", 32768);
    s.recRabot = ini.readInt("Notepad", "RecRabot", 16711680);
    s.v_pass = ini.readBool("Passwords", "v_pass", true);
    s.add_z = ini.readBool("Passwords", "add_z", false);
    s.add_p = ini.readBool("Passwords", "add_p", true);
    s.add_d = ini.readBool("Passwords", "add_d", true);
    s.lenpass = ini.readInt("Passwords", "lenpass", 12);
    // The id and the name are read independently and may disagree, since prepareFile() derives the
    // name only when it is missing.
    s.langId = ini.readInt("Language", "LangID", 1049);
    // The interface reads every name but "ru" as English; the templates follow it.
    s.langName = ini.readString("Language", "LangName", "ru") == "ru" ? "ru" : "en";
    return s;
}

// The file is completed before it is read, and both steps get the same screen size. With no
// primary screen, 1024 by 768 is assumed. The assignment replaces the whole shared structure,
// including values changed in memory.
void prepareAndLoad()
{
    const QScreen *scr = QGuiApplication::primaryScreen();
    const QSize screen = scr ? scr->geometry().size() : QSize(1024, 768);
    prepareFile(Paths::settingsFile(), screen, systemLanguageId());
    current() = load(Paths::settingsFile(), screen);
}

// The object is made at the first call and holds the structure's own initial values until
// prepareAndLoad() runs, with ptop and pleft at 0. Callers get a reference, so what they change is
// seen everywhere.
AppSettings &current()
{
    static AppSettings s;
    return s;
}
}
