#pragma once
#include <QDialog>

class DataBase;
class GetPassword;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// "Восстановление  данных из резервной копии": replaces the contents of the database with
// those of a backup archive. Shown without blocking the main window; created once and reused.
class Restore : public QDialog
{
    Q_OBJECT
public:
    Restore(DataBase &db, QWidget *parent = nullptr);

    QLineEdit *pathBox() const { return m_path; }
    QProgressBar *progressBar() const { return m_bar; }
    GetPassword *passwordPrompt() const { return m_prompt; }

    void chooseFile();  // "..."
    void runRestore();  // "Выполнить"

signals:
    // After a completed restore: the datasets are reopened and the page status texts reset.
    void restored();

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool restoreCurrentFormat();
    void setProgress(int pct);

    DataBase &m_db;
    QLineEdit *m_path;
    QToolButton *m_choose;
    QProgressBar *m_bar;
    QPushButton *m_run;
    GetPassword *m_prompt;
};
