#pragma once
#include <QWidget>

class QLabel;
class QProgressBar;

// The strength of the password being typed: a bar of zxcvbn's score and its words.
class StrengthMeter : public QWidget
{
    Q_OBJECT
public:
    explicit StrengthMeter(QWidget *parent = nullptr);
    void setPassword(const QString &password);
    QProgressBar *bar() const { return m_bar; }
    QString text() const;

private:
    QProgressBar *m_bar;
    QLabel *m_text;
};
