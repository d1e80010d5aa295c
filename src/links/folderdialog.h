#pragma once
#include "ui/recordeditor.h"

class FolderLinksPage;
class QLineEdit;

// The folder name dialog of a links page; AddFLinks and AddFFile are its two windows.
class FolderDialog : public RecordEditor
{
    Q_OBJECT
public:
    static constexpr int kNameLimit = 150;

    explicit FolderDialog(FolderLinksPage *page);
    // The folder (IDRec) made current again when the dialog closes.
    void setRemembered(qint64 idRec) { m_remembered = idRec; }
    qint64 remembered() const { return m_remembered; }

    bool apply() override;

    QLineEdit *nameEdit() const { return m_name; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void prepare() override;
    void tidyUp() override;

    FolderLinksPage *m_page;
    QString m_success;
    QLineEdit *m_name;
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
