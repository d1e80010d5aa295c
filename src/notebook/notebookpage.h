#pragma once
#include "page.h"

class QTableView;

// Page 1: the notebook records.
class NotebookPage : public Page
{
    Q_OBJECT
public:
    explicit NotebookPage(QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }
    DatasetModel *model() const { return m_model; }
    void layoutGrids() override;
    // Shows today's records (the start-up offer and F10 use it).
    void selectToday();

private:
    QTableView *m_grid;
    DatasetModel *m_model;
};
