#pragma once
#include <QDialog>

class QLineEdit;

// "Ввод пароля": asked by the zip reader for an encrypted entry of a backup.
class GetPassword : public QDialog
{
    Q_OBJECT
public:
    explicit GetPassword(QWidget *parent = nullptr);
    // Shows the prompt; true with the box's text on OK, false when it was closed otherwise.
    // The box keeps the text typed last.
    bool ask(QString &password);
    QLineEdit *box() const { return m_box; }

private:
    QLineEdit *m_box;
};
