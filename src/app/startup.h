#pragma once
#include <QString>
#include <memory>

class DataBase;
class MainWindow;
class Logoform;

// The start-up of the main program up to (not including) the message loop.
class Startup
{
public:
    Startup();
    ~Startup();
    // Lays out a missing data folder, creates the main window, opens the database behind the
    // splash window and creates the dialogs. False when the program must end (the message
    // has been shown).
    bool run(bool showSplash = true);
    MainWindow *window() const { return m_window.get(); }
    DataBase *db() const { return m_db.get(); }
    int splashProgress() const { return m_splashProgress; }

private:
    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<MainWindow> m_window;
    int m_splashProgress = 0;
};
