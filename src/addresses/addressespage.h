#pragma once
#include "ui/page.h"

class AddAdress;
class AddCont;
class AddTel;
class FilterTel;
class KindDialog;
class PhotoBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// Page 2: the address entries, a card of the current entry with its photo, and the
// contacts of the current entry.
class AddressesPage : public Page
{
    Q_OBJECT
public:
    explicit AddressesPage(QWidget *parent = nullptr);
    void focusGrid() override;
    void enterGridFromSearch() override;
    void layoutGrids() override;
    void applyFont(const QFont &f) override;
    void pageShown() override;
    void datasetsReopened() override;

    // Replaces the statement of ABook, opens it and sets the status text.
    void select(const QString &sql, const QVariantList &binds, const QString &status);

    // The commands of the page's keys, toolbar and context menus.
    void addEntry();            // F1
    void editEntry();           // F2, double click
    void deleteEntry();         // F3
    void changePhoto();         // F4, Space or double click on the photo
    void deletePhoto();         // Ctrl+F4
    void showSearch();          // F5
    void hideSearch();          // Ctrl+F5
    void editGroups();          // F6
    void editKinds();           // Ctrl+F6
    void openFilter();          // F8
    void cancelFilters();       // Ctrl+F8
    void selectGroup();         // F9
    void selectNearBirthdays(); // the birthdays of the coming days (addresses/birthdayfilter.cpp)
    void printSelection();      // F7
    void printEntry();          // Ctrl+F7
    void addContact();          // Ctrl+F1
    void editContact();         // Ctrl+F2, double click on a contact
    void deleteContact();       // Ctrl+F3
    void writeMail();           // Ctrl+F9
    void handToReminders();     // Ctrl+F10
    void toContacts();          // F11 in the addresses list
    void toAddresses();         // Ctrl+F11 in the contacts list

    QTableView *addressesGrid() const { return m_addresses; }
    QTableView *contactsGrid() const { return m_contacts; }
    bool contactsActive() const { return m_active == m_contacts; }
    PhotoBox *photoBox() const { return m_photo; }
    QLabel *cardName() const { return m_cardName; }
    QString cardText(const QString &field) const; // "Group", "Birthday", "Sex", "Rem" as the card shows them
    QGroupBox *searchPanel() const { return m_searchPanel; }
    QLineEdit *searchEdit() const { return m_search; }
    QPushButton *searchCloseButton() const { return m_searchClose; }
    AddTel *addTelDialog() const { return m_addTel; }
    AddAdress *photoDialog() const { return m_photoDialog; }
    AddCont *addContDialog() const { return m_addCont; }
    KindDialog *groupsDialog() const { return m_groups; }
    KindDialog *kindsDialog() const { return m_kinds; }
    FilterTel *filterDialog() const { return m_filter; }

private:
    // The empty-view refusal; false when there is no current entry.
    bool needEntry();
    bool needContact();
    void entryChanged();
    void showCard();
    void fitContacts();
    void setActive(QTableView *grid, bool announce);
    void searchChanged(const QString &text);

    QTableView *m_addresses;
    QTableView *m_contacts;
    QTableView *m_active;
    QLabel *m_cardName;
    QLineEdit *m_group, *m_date, *m_sex;
    QPlainTextEdit *m_rem;
    PhotoBox *m_photo;
    QGroupBox *m_searchPanel;
    QLineEdit *m_search;
    QPushButton *m_searchClose;
    QAction *m_searchAction;
    AddTel *m_addTel;
    AddAdress *m_photoDialog;
    AddCont *m_addCont;
    KindDialog *m_groups;
    KindDialog *m_kinds;
    FilterTel *m_filter;
    QString m_shownOwner; // the IDKey whose contacts are shown
};
