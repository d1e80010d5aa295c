#pragma once
#include <QHash>
#include <QMainWindow>
#include <QSystemTrayIcon>

#include <memory>

class DataBase;
class Page;
class NotebookPage;
class PasswordsPage;
class Protection;
class QLabel;
class QMenu;
class QTabWidget;
class InfoPage;
class HelpWindow;
class Backup;
class Restore;
class Repair;
class ChangePass;
class Setting;
class SyncDialog;
class SyncRunner;

// The main window "main": six pages, menus, status bar, tray icon.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(DataBase &db, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Creation steps that need the settings and protection files; the start-up hands over
    // the protection file it has read (and asked), or the window reads it itself.
    void prepare(std::unique_ptr<Protection> protection = nullptr);
    // The remaining windows may be made (the database is open): they are made after the
    // first show, or at once when asked for before it.
    void createDialogs();

    // A page is built when it is first needed (shown, or asked for here); until then its
    // tab holds an empty place and its datasets are open without their rows read.
    Page *page(int number) const;
    bool pageBuilt(int number) const;
    int activePage() const;
    void showPage(int number);
    QString statusPanel(int panel) const;
    QTabWidget *tabs() const { return m_tabs; }
    // The notification-area icon and its menu, made after the first show or when asked for.
    QSystemTrayIcon *tray() const;
    QMenu *trayMenu() const;
    QAction *menuItem(const QString &caption) const;
    bool inTray() const { return m_inTray; }
    bool firstShowPending() const { return m_firstShow; }
    Protection &protection() const { return *m_protection; }
    // Asking for one of the remaining windows makes them, once they may be made.
    Repair *repairDialog()
    {
        ensureDialogs();
        return m_repair;
    }
    Setting *settingDialog()
    {
        ensureDialogs();
        return m_setting;
    }
    ChangePass *changePassDialog()
    {
        ensureDialogs();
        return m_changePass;
    }
    // "Настройки программы" (main menu and tray), then the follow-up of its closing.
    void openSettings();
    // The user guide's window, made at its first use.
    HelpWindow *helpWindow();
    // The sync with a calendar and address book server: its timing, and its account's window
    // (made at its first use).
    SyncRunner *syncRunner() const { return m_sync; }
    SyncDialog *syncDialog();

    // Tray icon click / double click.
    void trayActivated();
    // Tray page item; number 1 switches ontray off when coming back from the tray.
    void trayPageItem(int number);
    // Both exit items.
    void exitProgram();
    // Bringing the running program forward on a second start.
    void activateFromSecondStart();
    void layoutGrids();
    void applyFonts();
    // Whether the desktop has a notification area to hide into (tests replace it).
    static void setTrayCheck(bool (*check)());

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Page *buildPage(int number);
    // Makes the remaining windows once they may be made; false before.
    bool ensureDialogs();
    void deferHiddenPages();
    void buildMenus();
    void buildPageKeys();
    // The key a menu item's caption shows, bound in both keyboard layouts.
    void bindShownKey(QAction *a);
    void buildTray();
    void applyGeometry();
    void applySkin();
    void onShown();
    void comeBackFromTray();
    void storeOnClose();
    void updateStatus();
    void fitTabs();
    // The whole window, frame included, moved and shrunk onto its screen's free area.
    void fitToScreen();
    void fitPanels();
    // The vault's lock: the menu items, the idle time and the screen's lock.
    void addVaultItems(QMenu *tools);
    void applyVaultLock();
    // The active page's status text in the fourth panel, the panels fitted to it.
    void showStatus(const QString &text);

    DataBase &m_db;
    QTabWidget *m_tabs;
    QList<QWidget *> m_places;  // a tab's widget: the page goes inside when built
    QList<Page *> m_pages;      // nullptr until built
    QStringList m_deferredSets; // datasets whose rows wait for their page
    NotebookPage *m_notebook = nullptr;
    PasswordsPage *m_passwords = nullptr;
    QLabel *m_panels[4] = {};
    QHash<int, QAction *> m_altKeys; // the keys the menu captions show
    QSystemTrayIcon *m_tray = nullptr;
    QMenu *m_trayMenu = nullptr;
    QAction *m_changePassword = nullptr;
    QAction *m_lockVault = nullptr;
    std::unique_ptr<Protection> m_protection;
    Repair *m_repair = nullptr;
    InfoPage *m_about = nullptr;
    HelpWindow *m_help = nullptr;
    Backup *m_backup = nullptr;
    Restore *m_restore = nullptr;
    ChangePass *m_changePass = nullptr;
    Setting *m_setting = nullptr;
    SyncRunner *m_sync = nullptr;
    SyncDialog *m_syncDialog = nullptr;
    QAction *m_syncNow = nullptr;
    bool m_dialogsAllowed = false;
    bool m_firstShow = true;
    bool m_inTray = false;
    bool m_closing = false;
    bool m_shownPending = false;
    int m_tabsFitFor = -1; // the width the tab captions were fitted to
};
