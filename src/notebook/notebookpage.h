#pragma once
#include "ui/page.h"

#include <QDate>
#include <QFont>

#include <optional>

class AddRec;
class FilterRecs;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class RecTypeDialog;
class RecsCalendar;

// Page 1: the notebook records.
class NotebookPage : public Page
{
    Q_OBJECT
public:
    explicit NotebookPage(QWidget *parent = nullptr);
    QTableView *grid() const { return m_grid; }
    DatasetModel *model() const { return m_model; }
    void layoutGrids() override;
    void applyFont(const QFont &f) override;
    void pageShown() override;
    void pageHidden() override;
    void datasetsReopened() override;

    // The start-up offer of today's records.
    void selectToday();
    // Replaces the statement of Recs, opens it and sets the status text.
    void select(const QString &sql, const QVariantList &binds, const QString &status);

    // The commands of the page's keys, toolbar and context menu.
    void addRecord();               // F1
    void editRecord();              // F2, double click
    void deleteRecord();            // F3
    void markDone();                // F4
    void showSearch();              // F5
    void hideSearch();              // Ctrl+F5
    void editGroups();              // F6
    void openFilter();              // F8
    void cancelFilters();           // Ctrl+F8
    void selectGroup();             // F9
    void toggleCalendar();          // Ctrl+F9
    void selectForToday();          // F10
    void selectOverdue();           // F11
    void selectImportant();         // Ctrl+F11
    void handToReminders();         // Ctrl+F10
    void selectDay(const QDate &d); // a day chosen in the calendar
    void addForDay(const QDate &d); // a double click on the calendar
    void sortByColumn(int column);  // a header click

    bool calendarOn() const { return m_calendarOn; }
    bool sortDescending() const { return m_descending; }
    QWidget *searchPanel() const;
    QLineEdit *searchEdit() const;
    QPushButton *searchCloseButton() const;
    QWidget *calendarPanel() const;
    RecsCalendar *calendar() const;
    // Made at their first use, then reused.
    AddRec *addRecDialog() const;
    RecTypeDialog *recTypeDialog() const;
    FilterRecs *filterDialog() const;

private:
    void selectDate(const QDate &d);
    // The empty-view refusal; false when the view is empty.
    bool needRows(bool messageTitle = false);
    void searchChanged(const QString &text);
    QVariant rowRole(int row, int role) const;

    QTableView *m_grid;
    DatasetModel *m_model;
    void makeSearch() const; // the search panel, made when first asked for
    mutable QGroupBox *m_searchPanel = nullptr;
    mutable QLineEdit *m_search = nullptr;
    mutable QPushButton *m_searchClose = nullptr;
    QAction *m_searchAction;
    QGroupBox *m_calendarPanel;
    mutable RecsCalendar *m_calendar = nullptr;
    std::optional<QFont> m_pageFont; // the font given to the page, for what is made later
    mutable AddRec *m_addRec = nullptr;
    mutable RecTypeDialog *m_recType = nullptr;
    mutable FilterRecs *m_filter = nullptr;
    bool m_calendarOn = false;
    bool m_descending = false;
    int m_sortColumn = -1;
};
