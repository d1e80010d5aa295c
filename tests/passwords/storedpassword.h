#pragma once
#include "passwords/protection.h"
#include "platform/inifile.h"
#include "platform/paths.h"

#include <QString>

// A protection file holding this value (scrambled) with protection on, as the settings dialog
// would write it.
inline void storePassword(const QString &value)
{
    Protection p(Paths::protectionFile());
    p.prepare();
    IniFile ini(Paths::protectionFile());
    ini.writeString("Setting", "pass", p.scramble(value));
    ini.writeBool("Setting", "onpass", true);
    ini.sync();
}
