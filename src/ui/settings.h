#pragma once
#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

// The in-memory settings of the main program, read once at start-up from setting.ini;
// the settings dialog writes the file and these values together.
struct AppSettings {
    // [Setting]
    bool on_apage = true;
    int a_page = 1;
    bool info = true;
    bool warn = true;
    bool autoClose = true; // key "auto"
    bool ontray = false;
    bool trayclick = false;
    // [Sizes]
    QString ap_pos = "default";
    bool memsize = true;
    int ptop = 0, pleft = 0, pheigth = 670, pwidth = 800;
    // [Skins]
    bool onskin = false;
    QString skinName = "Vienna ext(internal)";
    // [Fonts]
    int fontSize = 8;
    QString fontName = "MS Sans Serif";
    bool on_fonts = true;
    // [Rirur]
    bool onstart = true, ondel = true, conexit = false, onsound = true, ontip = true;
    QString fsound;
    int catchup = 3; // days of missed reminders Rirur still shows; 0: none
    // [Notepad]
    bool tday = true, ongroup = false, recColor = true;
    int recVazn = 65535, recPros = 255, recVypl = 32768, recRabot = 16711680;
    // [Passwords]
    bool v_pass = true, add_z = false, add_p = true, add_d = true;
    int lenpass = 12;
    // [Language]
    int langId = 1049;
    QString langName = "ru";

    // A stored colour (red in the low byte) as a QColor.
    static QColor colour(int stored) { return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF); }
    static int stored(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
};

namespace Settings {
// Every key of setting.ini with its default, in the order they are written.
struct Key {
    const char *section;
    const char *key;
    QString defaultValue;
};
QList<Key> defaults(const QSize &screen);

// Creates setting.ini when missing and writes every missing key (never touching existing
// ones), then the Language rule. systemLangId: 1049 for a Russian system, else 1033.
bool prepareFile(const QString &path, const QSize &screen, int systemLangId);
AppSettings load(const QString &path, const QSize &screen);
int systemLanguageId();
// The start-up's reading of setting.ini (primary screen for the geometry defaults): missing
// keys written, then every key read into current().
void prepareAndLoad();

// The program-wide settings.
AppSettings &current();

}
