#pragma once
#include <QElapsedTimer>
#include <QWidget>

class DataBase;
class QProgressBar;

// The splash window: showing it connects to the database and opens every dataset,
// its progress bar reaching 244 when all are open.
class Logoform : public QWidget
{
    Q_OBJECT
public:
    explicit Logoform(QWidget *parent = nullptr);
    // Throws DbError when the file or a table is missing.
    void openDatabase(DataBase &db, const QString &file);
    int progress() const;
    QProgressBar *progressBar() const { return m_bar; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void step(int add);
    QProgressBar *m_bar;
    QElapsedTimer m_painted;
};
