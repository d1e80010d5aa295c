#pragma once
#include <QObject>

class Dataset;
class QTableView;

// Keeps a grid's current row and its dataset's current row the same, both ways,
// and keeps the current row visible after the dataset is reopened.
class GridBinding : public QObject
{
    Q_OBJECT
public:
    GridBinding(QTableView *view, Dataset *ds);

private:
    void syncView(int row);
    QTableView *m_view;
    Dataset *m_ds;
    bool m_busy = false;
};
