#pragma once
#include "ui/page.h"

class CrierTyDay;
class FilterCrier;
class QGroupBox;
class QLineEdit;

// Page 3: the reminder messages shown by Rirur.
class CrierPage : public Page
{
    Q_OBJECT
public:
    explicit CrierPage(QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }
    FilterCrier *filter() const { return m_filter; }
    CrierTyDay *tyDay() const { return m_tyDay; }
    QGroupBox *searchPanel() const { return m_search; }

    // The commands of the page (toolbar, keys, context menu).
    void addMessage();
    void editMessage();
    void deleteMessage();
    // Today's messages window (F10 and the main window's tray item "Сообщения на сегодня").
    void showTodaysMessages();
    void showSearch();
    void hideSearch();
    void openFilter();
    void cancelFilters();
    // A click on a column header of the grid.
    void sortByColumn(int column);

    // The status text describing what the grid shows (the search panel only covers it).
    QString pageStatus() const { return statusText(); }
    bool descending() const { return m_descending; }

private:
    void setPageStatus(const QString &text);
    void showSortMark();

    QTableView *m_grid;
    FilterCrier *m_filter;
    CrierTyDay *m_tyDay;
    QGroupBox *m_search;
    QLineEdit *m_searchEdit;
    QAction *m_searchAction;
    bool m_descending = false;
    int m_sortColumn = -1;
};
