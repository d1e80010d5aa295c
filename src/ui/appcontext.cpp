/*
 * Holds plain pointers to the database and the main window, neither deleted here, and builds the
 * user's font from the current settings.
 */
#include "ui/appcontext.h"

#include "store/database.h"
#include "ui/settings.h"

#include <QWidget>

namespace App {
namespace {
DataBase *g_db = nullptr;
QWidget *g_main = nullptr;
}
DataBase &db()
{
    Q_ASSERT(g_db);
    return *g_db;
}
void setDb(DataBase *db)
{
    g_db = db;
}
QWidget *mainWindow()
{
    return g_main;
}
void setMainWindow(QWidget *w)
{
    g_main = w;
}
QFont userFont()
{
    QFont f(Settings::current().fontName);
    // Qt refuses a point size below one, so 0 becomes 1.
    f.setPointSize(qMax(1, Settings::current().fontSize));
    return f;
}
}
