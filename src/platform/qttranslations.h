#pragma once
#include <QLocale>
#include <QString>

// The interface language: the program's own texts (Russian in the source, English from the
// translation built into the program) and Qt's own (standard dialogs, buttons, context menus
// of text boxes) in the same language. Chosen once at start, before the first window.
namespace QtTranslations {
enum class Language { Russian, English };

// "ru" is Russian; every other name ("RU", "de", the empty one) English.
Language fromName(const QString &langName);
// The language by the settings file as the start finds it: its [Language] LangName, or where
// it has none yet (a first start), the one that start will write there.
Language atStart(const QString &settingsFile);
// Installs the translations of the language into the application and makes its locale the
// default one; false when one of them was not found (the texts then stay as they are).
bool install(Language language);
// The language installed; Russian until one is.
Language current();
// The conventions of the language installed (dates, numbers, calendars' day names).
QLocale locale();
// The source text a shown text was translated from, itself when it was not: for lookups that
// must not depend on the wording of a translation.
QString sourceOf(const QString &shown);
}
