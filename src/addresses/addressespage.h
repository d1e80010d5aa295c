#pragma once
#include "ui/page.h"

// Page 2: address entries and the contacts of the current entry.
class AddressesPage : public Page
{
    Q_OBJECT
public:
    explicit AddressesPage(QWidget *parent = nullptr);
    void focusGrid() override;

private:
    QTableView *m_addresses;
    QTableView *m_contacts;
    QTableView *m_lastFocused;
};
