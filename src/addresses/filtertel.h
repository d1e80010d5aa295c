#pragma once
#include <QDialog>

class AddressesPage;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The address filter: all entries, or those whose name or description begins with a
// typed text (any letter case), or those of one group or one sex.
class FilterTel : public QDialog
{
    Q_OBJECT
public:
    enum Mode { All, ByName, ByRem, ByGroup, BySex };

    explicit FilterTel(AddressesPage *page);

    int exec() override;
    void done(int r) override;
    void setMode(Mode m);
    Mode mode() const { return m_mode; }
    void apply();

    QRadioButton *choice(Mode m) const { return m_radios[m]; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *remBox() const { return m_rem; }
    QComboBox *groupList() const { return m_groups; }
    QComboBox *sexList() const { return m_sexes; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void fillGroups();

    AddressesPage *m_page;
    Mode m_mode = All;
    QRadioButton *m_radios[5];
    QLineEdit *m_name, *m_rem;
    QComboBox *m_groups, *m_sexes;
    QPushButton *m_apply, *m_cancel;
};
