#pragma once
#include <QWidget>

#include <optional>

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
    QLineEdit *passwordBox() const { return m_password; }

    // The password of the automatic backups from setting.ini: sealed under the vault's key
    // while start-up protection is on, so the file does not show it. Empty for none; nothing
    // when it is sealed and this run cannot open it.
    static std::optional<QString> automaticPassword();
    // The stored form of a password, and back.
    static QString encodePassword(const QString &plain);
    static std::optional<QString> decodePassword(const QString &stored);

private:
    void chooseFolder();

    QComboBox *m_when;
    QLineEdit *m_folder;
    QToolButton *m_choose;
    QSpinBox *m_keep;
    QLineEdit *m_password;
};
