#pragma once
#include "ui/recordeditor.h"

class FolderLinksPage;
class QGridLayout;
class QLineEdit;
class QPushButton;

// The link dialog of a links page: a name and a path or address. AddLinks (internet
// links) and AddFile (programs and documents) are its two windows.
class LinkDialog : public RecordEditor
{
    Q_OBJECT
public:
    static constexpr int kNameLimit = 150;

    // The link (IDLink) edited in edit mode.
    void setRemembered(qint64 idLink) { m_remembered = idLink; }
    qint64 remembered() const { return m_remembered; }

    bool apply() override;

    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *pathEdit() const { return m_path; }

protected:
    LinkDialog(FolderLinksPage *page, const QString &objectName);
    // The path box's text of a new link.
    virtual QString newPath() const { return {}; }
    // True when the path box holds something to store.
    virtual bool pathGiven() const;
    QGridLayout *grid() const { return m_grid; }
    void showEvent(QShowEvent *e) override;

    QLineEdit *m_name;
    QLineEdit *m_path;

private:
    void prepare() override;
    // The link just written is current already; nothing is left behind.
    void tidyUp() override { }

    FolderLinksPage *m_page;
    QString m_success;
    QGridLayout *m_grid;
};

class AddLinks : public LinkDialog
{
    Q_OBJECT
public:
    explicit AddLinks(FolderLinksPage *page);

protected:
    QString newPath() const override { return QStringLiteral("http://"); }
    bool pathGiven() const override;
};

class AddFile : public LinkDialog
{
    Q_OBJECT
public:
    explicit AddFile(FolderLinksPage *page);
    // The "..." button: a chosen file gives the path and the name.
    void chooseFile();
    QPushButton *chooseButton() const { return m_choose; }

private:
    QPushButton *m_choose;
};
