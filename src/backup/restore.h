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

    void chooseFile(); // "..."
    void runRestore(); // "Выполнить"
    bool isRunning() const { return m_running; }
    // Bound of any one statement on the backup's database.
    void setStatementLimit(int ms) { m_statementLimitMs = ms; }
    // While a restore runs, closing the dialog or "Выход" asks it to stop instead.
    void reject() override;

signals:
    // After a completed restore: the datasets are reopened and the page status texts reset.
    void restored();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool restoreCurrentFormat();
    bool importEarlierFormat();
    void setProgress(int pct);
    bool keepGoing();
    bool unpackAndCopy(const QString &path, const QString &work); // true when the folder was written

    DataBase &m_db;
    QLineEdit *m_path;
    QToolButton *m_choose;
    QProgressBar *m_bar;
    QPushButton *m_run;
    GetPassword *m_prompt;
    bool m_running = false;
    bool m_completed = false;
    int m_statementLimitMs = 60000;
    bool m_cancel = false;
    qint64 m_lastEvents = 0;
};
