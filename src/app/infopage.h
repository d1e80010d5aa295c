#pragma once
#include <QDialog>

class QLabel;

// "О программе": name, edition and the compiled-in version.
class InfoPage : public QDialog
{
    Q_OBJECT
public:
    explicit InfoPage(QWidget *parent = nullptr);
    QString versionText() const;
    static QString programVersion(); // empty when the build carries none

protected:
    void showEvent(QShowEvent *e) override;

private:
    QLabel *m_name;
    QLabel *m_edition;
    QLabel *m_version;
};
