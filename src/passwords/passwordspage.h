#pragma once
#include "ui/page.h"

// Page 6: the password vault.
class PasswordsPage : public Page
{
    Q_OBJECT
public:
    explicit PasswordsPage(QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }
    // Masks or shows the password column after [Passwords] v_pass.
    void applyMask();

private:
    QTableView *m_grid;
    DatasetModel *m_model;
};
