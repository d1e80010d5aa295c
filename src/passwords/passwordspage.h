#pragma once
#include "ui/page.h"

class AddPass;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Relationship;
class SecretClipboard;

// Page 6: the password vault.
class PasswordsPage : public Page
{
    Q_OBJECT
public:
    // The grid's columns.
    enum Col { Marker, Name, Link, Login, Password };
    // What the password column shows while [Passwords] v_pass is on.
    static QString mask() { return QStringLiteral("********"); }
    // Added once to the status text while the vault is not sealed.
    static QString openNote() { return tr(" (пароли хранятся без шифрования)"); }

    explicit PasswordsPage(QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }
    DatasetModel *model() const { return m_model; }
    // Masks or shows the password column after [Passwords] v_pass.
    void applyMask();
    void applyFont(const QFont &f) override;

    // The commands of the page's keys, toolbar and context menu.
    void addEntry();               // F1
    void editEntry();              // F2
    void deleteEntry();            // F3
    void showSearch();             // F5
    void hideSearch();             // Ctrl+F5
    void copyPassword();           // F6
    void print();                  // F7
    void editLink();               // F8
    void followLink();             // Ctrl+Enter, double click
    void sortByColumn(int column); // a header click
    // "Слабые и повторяющиеся пароли": only the entries whose password zxcvbn scores below 3
    // or that another entry keeps too; judged on the opened passwords in memory.
    void filterWeak(bool on);
    bool weakFilterOn() const { return m_weakOn; }
    QAction *weakFilterAction() const { return m_weakAction; }
    // The program ends: a password still on the clipboard is taken off.
    void programEnding();

    // Locked (passwords/vaultlock.h): no rows, a line saying so and a button to unlock.
    QWidget *lockedPanel() const { return m_lockedPanel; }
    QPushButton *unlockButton() const { return m_unlockButton; }
    // The line said when entries cannot be read this run (empty when all can).
    QString unreadableNote() const;

    bool sortDescending() const { return m_descending; }
    QWidget *searchPanel() const;
    QLineEdit *nameSearch() const { return m_nameSearch; }
    QLineEdit *loginSearch() const { return m_loginSearch; }
    QPushButton *searchCloseButton() const { return m_searchClose; }
    AddPass *addPassDialog() const { return m_addPass; }
    Relationship *relationshipDialog() const { return m_relationship; }
    SecretClipboard *clipboard() const { return m_clipboard; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The empty-vault refusal; false when the vault is empty.
    bool needRows();
    void search(const QString &field, const QString &text);
    QVariant passwordCell(int row, int role) const;
    // The commands that read the vault: false when it is locked and stays so.
    bool open();
    // Both: the vault open, and an entry to act on.
    bool openWithRows();
    void applyLock(bool locked);
    void tellUnreadable();

    QTableView *m_grid;
    DatasetModel *m_model;
    QGroupBox *m_searchPanel;
    QLineEdit *m_nameSearch;
    QLineEdit *m_loginSearch;
    QPushButton *m_searchClose;
    QAction *m_searchAction;
    AddPass *m_addPass;
    Relationship *m_relationship;
    SecretClipboard *m_clipboard;
    bool m_descending = false;
    int m_sortColumn = -1;
    bool m_noteShown = false;
    QWidget *m_lockedPanel;
    QPushButton *m_unlockButton;
    QString m_statusBeforeLock;
    QAction *m_weakAction = nullptr;
    bool m_weakOn = false;
};
