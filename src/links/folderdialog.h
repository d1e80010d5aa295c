#pragma once
#include <QDialog>

class FolderLinksPage;
class QLineEdit;
class QPushButton;

// The folder name dialog of a links page; AddFLinks and AddFFile are its two windows.
class FolderDialog : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Add, Edit };
    static constexpr int kNameLimit = 150;

    FolderDialog(FolderLinksPage *page);
    void setMode(Mode m) { m_mode = m; }
    Mode mode() const { return m_mode; }
    // The folder (IDRec) made current again when the dialog closes.
    void setRemembered(qint64 idRec) { m_remembered = idRec; }
    qint64 remembered() const { return m_remembered; }

    int exec() override;
    void apply();
    void done(int r) override;

    QLineEdit *nameEdit() const { return m_name; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    FolderLinksPage *m_page;
    Mode m_mode = Add;
    qint64 m_remembered = -1;
    QString m_success;
    QLineEdit *m_name;
    QPushButton *m_apply, *m_cancel;
};

class AddFLinks : public FolderDialog
{
    Q_OBJECT
public:
    explicit AddFLinks(FolderLinksPage *page);
};

class AddFFile : public FolderDialog
{
    Q_OBJECT
public:
    explicit AddFFile(FolderLinksPage *page);
};
