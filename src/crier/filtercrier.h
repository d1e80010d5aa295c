#pragma once
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

// "Отбор записей": chooses which messages the Rirur page shows. Created once and reused;
// every showing starts again from "Все сообщения".
class FilterCrier : public QDialog
{
    Q_OBJECT
public:
    enum Option { All, OnDate, OneTime, Daily, Weekly, Monthly, Yearly };

    explicit FilterCrier(QWidget *parent = nullptr);
    // "Сообщения на 5-е Марта 2010 года, Пятницу": the filter's date status and the
    // caption of today's messages.
    static QString dateStatus(const QDate &d);

    // Prepares the dialog as every showing does.
    void prepare();
    // "Применить": replaces the statement of `Mess`, reopens it, reports the status text.
    void apply();
    Option option() const;

signals:
    void statusChosen(const QString &text);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void updateEnabled();

    QButtonGroup *m_options;
    QRadioButton *m_buttons[7];
    QDateEdit *m_date;
    QComboBox *m_weekday, *m_day;
    QPushButton *m_apply, *m_cancel;
};
