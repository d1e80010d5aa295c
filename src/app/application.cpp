#include "app/application.h"

#include "platform/messagebox.h"
#include "platform/qttranslations.h"
#include "store/dberror.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    QtTranslations::installRussian();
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
