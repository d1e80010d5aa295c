#include "app/application.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/qttranslations.h"
#include "store/dberror.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // Before the first window (the password prompt, the splash): every text is made in the language.
    QtTranslations::install(QtTranslations::atStart(Paths::settingsFile()));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &e) {
        Msg::error(e.text());
    } catch (const std::exception &e) {
        Msg::error(QString::fromUtf8(e.what()));
    }
    return false;
}
