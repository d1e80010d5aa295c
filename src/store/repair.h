#pragma once
#include <QDialog>

class DataBase;
class QProgressBar;
class QPushButton;

// "Оптимизация и реорганизация базы данных": closes everything, rebuilds the file
// compactly and opens every dataset again with the statement it had.
class Repair : public QDialog
{
    Q_OBJECT
public:
    Repair(DataBase &db, QWidget *parent = nullptr);
    QProgressBar *progressBar() const { return m_bar; }
    QPushButton *runButton() const { return m_run; }
    // The "Выполнить" handler.
    void runOptimisation();

signals:
    void reopened();

protected:
    void showEvent(QShowEvent *e) override;

private:
    DataBase &m_db;
    QProgressBar *m_bar;
    QPushButton *m_run;
};
