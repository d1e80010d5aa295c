/*
 * Couples a table view's selection to a dataset's current row through signals in both directions.
 * Both paths share m_busy: the side that starts a move sets it, and the signal coming back from
 * the other side returns at once.
 */
#include "store/gridbinding.h"

#include "store/dataset.h"

#include <QItemSelectionModel>
#include <QTableView>

GridBinding::GridBinding(QTableView *view, Dataset *ds) : QObject(view), m_view(view), m_ds(ds)
{
    connect(ds, &Dataset::currentChanged, this, &GridBinding::syncView);
    connect(ds, &Dataset::reset, this, [this] { syncView(m_ds->current()); });
    auto hook = [this] {
        // The hook runs once, in the constructor, so the view needs its model by then for its
        // selection to reach the dataset.
        if (!m_view->selectionModel())
            return;
        connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &cur) {
                    if (m_busy)
                        return;
                    m_busy = true;
                    m_ds->setCurrent(cur.isValid() ? cur.row() : -1);
                    m_busy = false;
                });
    };
    hook();
}

void GridBinding::syncView(int row)
{
    if (m_busy || !m_view->model() || !m_view->selectionModel())
        return;
    m_busy = true;
    if (row >= 0) {
        // The current column is kept; from a hidden one the search goes right, as far as the last
        // column.
        int col = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : 0;
        while (col < m_view->model()->columnCount() - 1 && m_view->isColumnHidden(col))
            ++col;
        const QModelIndex idx = m_view->model()->index(row, col);
        m_view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(idx);
    } else {
        m_view->selectionModel()->clearSelection();
    }
    m_busy = false;
}
