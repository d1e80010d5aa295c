#pragma once
#include <QCoreApplication>
#include <QString>

#include <memory>

class DataBase;
class MainWindow;
class Logoform;
class EarlyCount;

// The start-up of the main program up to (not including) the message loop.
class Startup
{
    Q_DECLARE_TR_FUNCTIONS(Startup)

public:
    Startup();
    ~Startup();
    // Lays out a missing data folder, reads the settings and protection files, asks the
    // start-up password when one is stored (before any window or dataset exists), creates
    // the main window, opens the database behind the splash window (shown once the opening
    // has lasted a quarter of a second; never when showSplash is false) and creates the dialogs.
    // False when the program must end (a message has been shown, or the prompt was closed).
    bool run(bool showSplash = true);
    // A count of the first page's records begun before this start (see DataBase::countAtStart);
    // without one, it is begun here.
    void setEarlyCount(std::unique_ptr<EarlyCount> count);
    // The start-up password prompt was closed without the right password.
    bool refused() const { return m_refused; }
    MainWindow *window() const { return m_window.get(); }
    DataBase *db() const { return m_db.get(); }
    int splashProgress() const { return m_splashProgress; }

private:
    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<EarlyCount> m_count;
    int m_splashProgress = 0;
    bool m_refused = false;
};
