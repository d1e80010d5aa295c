#pragma once
#include <QDialog>

class IniFile;
class Protection;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QBoxLayout;
class QTabWidget;
class QVBoxLayout;

// "Настройки программы": every setting of the main program and of Rirur, read from
// setting.ini at every opening and written back by "Применить".
class Setting : public QDialog
{
    Q_OBJECT
public:
    Setting(Protection &protection, QWidget *parent = nullptr);

    void apply(); // "Применить"
    QTabWidget *tabs() const { return m_tabs; }
    // The colours the colour lists offer, as stored (red in the low byte).
    static QList<int> standardColours();

signals:
    // Applied at once, while the dialog is still open.
    void skinChanged();
    void notebookChanged();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void load();
    // [Passwords] lock: the vault's idle minutes, on the vault tab.
    void addVaultLock(QWidget *tab, QBoxLayout *v);
    void storeVaultLock(IniFile &ini);
    void updateEnabling();
    void fillSkins();
    void chooseSound();
    void addBirthdayAndNotifyRows(QWidget *params, QFormLayout *form);
    QComboBox *colourList(const char *name);
    // The interface language: chosen here, applied at the next start.
    void addLanguageChoice(QWidget *tab, QVBoxLayout *into);
    void loadLanguage();
    bool applyLanguage(IniFile &ini);

    Protection &m_protection;
    QTabWidget *m_tabs;
    // General
    QCheckBox *m_info, *m_warn, *m_trayclick, *m_auto, *m_ontray;
    QCheckBox *m_onskin;
    QComboBox *m_skins;
    QCheckBox *m_onpass;
    QLineEdit *m_password;
    // More
    QRadioButton *m_posDefault, *m_posMax, *m_posCustom;
    QRadioButton *m_fontDefault, *m_fontChosen;
    QComboBox *m_fontName, *m_fontSize;
    QRadioButton *m_pageRemember, *m_pageUse;
    QComboBox *m_pageList;
    // Notebook
    QCheckBox *m_tday, *m_recColor, *m_ongroup;
    QComboBox *m_recVazn, *m_recPros, *m_recVypl, *m_recRabot;
    // Rirur
    QCheckBox *m_onstart, *m_conexit, *m_ontip, *m_ondel, *m_onsound;
    QGroupBox *m_soundGroup;
    QLineEdit *m_fsound;
    QPushButton *m_chooseSound, *m_play;
    QSpinBox *m_catchup;
    QSpinBox *m_vaultLock = nullptr;
    QSpinBox *m_bdays;
    QComboBox *m_notify;
    // Passwords
    QLineEdit *m_lenpass;
    QCheckBox *m_addZ, *m_addP, *m_addD, *m_vPass;
    QString m_storedApPos;
    QComboBox *m_language;
};
