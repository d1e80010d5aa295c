#pragma once

// Qt's own texts (standard dialogs, context menus of text boxes) in Russian, as the rest of
// the interface. True when the translation was found and installed.
namespace QtTranslations {
bool installRussian();
}
