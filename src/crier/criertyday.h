#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;
class QTableView;

// Today's messages: the date selection for today over `TyDay`, which is open only
// while this window is.
class CrierTyDay : public QDialog
{
    Q_OBJECT
public:
    explicit CrierTyDay(QWidget *parent = nullptr);
    // Selects today's messages and sets the caption (every showing does this first).
    void prepare();
    // Prepares, shows the window modally and reports an empty day.
    void showToday();
    QTableView *grid() const { return m_grid; }
    // Today's birthdays of the address book under the messages; hidden when there are none.
    QListWidget *birthdays() const { return m_birthdays; }

private:
    void listBirthdays(const QDate &today);
    void fitColumns();

    QTableView *m_grid;
    QListWidget *m_birthdays;
    QPushButton *m_print, *m_close;
};
