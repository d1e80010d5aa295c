#pragma once
#include <QWidget>

class IniFile;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;

// The settings dialog's page of automatic backups: when, where, how many are kept.
class BackupSettings : public QWidget
{
    Q_OBJECT
public:
    explicit BackupSettings(QWidget *parent = nullptr);
    void load(const IniFile &ini);
    void save(IniFile &ini) const;

    QComboBox *whenBox() const { return m_when; }
    QLineEdit *folderBox() const { return m_folder; }
    QSpinBox *keepBox() const { return m_keep; }

private:
    void chooseFolder();

    QComboBox *m_when;
    QLineEdit *m_folder;
    QToolButton *m_choose;
    QSpinBox *m_keep;
};
