#pragma once
#include <QDialog>

class DataBase;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// "Резервное копирование данных": every file of the Data folder into one zip archive,
// optionally protected by a password. Shown modally; created once and reused.
class Backup : public QDialog
{
    Q_OBJECT
public:
    Backup(DataBase &db, QWidget *parent = nullptr);

    QLineEdit *pathBox() const { return m_path; }
    QCheckBox *protectBox() const { return m_protect; }
    QLineEdit *passwordBox() const { return m_password; }
    QProgressBar *progressBar() const { return m_bar; }

    void chooseFile(); // "..."
    void runBackup();  // "Выполнить"

signals:
    // After a successful archive.
    void backedUp(const QString &path);

protected:
    void showEvent(QShowEvent *e) override;

private:
    DataBase &m_db;
    QLineEdit *m_path;
    QToolButton *m_choose;
    QCheckBox *m_protect;
    QLineEdit *m_password;
    QProgressBar *m_bar;
    QPushButton *m_run;
};
