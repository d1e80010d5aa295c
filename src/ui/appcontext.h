#pragma once
#include <QFont>

class DataBase;
class QWidget;

// What every page and dialog of the main program reaches: the data module, the main
// window (owner of dialogs), and the font of grids and fields.
namespace App {
DataBase &db();
void setDb(DataBase *db);
QWidget *mainWindow();
void setMainWindow(QWidget *w);
QFont userFont(); // [Fonts] name and size
}
