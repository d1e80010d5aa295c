#pragma once
#include "page.h"

// Page 3: the reminder messages shown by Rirur.
class CrierPage : public Page
{
    Q_OBJECT
public:
    explicit CrierPage(QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }

private:
    QTableView *m_grid;
};
