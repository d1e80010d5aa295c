#pragma once
#include "ui/page.h"

class Dataset;
class FolderDialog;
class LinkDialog;
class QTableView;

// Pages 4 and 5: folders ("закладки") with their internet links, or with their programs
// and documents. Both have the same shape over their own tables.
class FolderLinksPage : public Page
{
    Q_OBJECT
public:
    enum class Kind { Internet, Programs };
    FolderLinksPage(Kind kind, QWidget *parent = nullptr);
    Kind kind() const { return m_kind; }
    QTableView *folders() const { return m_folders; }
    QTableView *links() const { return m_links; }
    Dataset &folderSet() const;
    Dataset &linkSet() const;
    FolderDialog *folderDialog() const { return m_folderDialog; }
    LinkDialog *linkDialog() const { return m_linkDialog; }

    // The commands of the keys, the toolbar and the pop-up menus.
    void addFolder();    // F1
    void renameFolder(); // F2, double click on a folder
    void deleteFolder(); // F3
    void addLink();      // Ctrl+F1
    void editLink();     // Ctrl+F2
    void deleteLink();   // Ctrl+F3
    void openLink();     // Ctrl+Enter, double click on a link
    // A click on a folder: the status text names it.
    void folderClicked();

    void focusGrid() override;
    // The folders list's rows fitted with 1 pixel of padding (after the folder dialog).
    void fitFolderRows();
    void datasetsReopened() override;

private:
    // The links of the current folder.
    void followFolder();
    // The empty-view refusal; false when there is nothing to act on.
    bool needRows(bool links);
    QVariant linkRole(int row, int column, int role) const;

    Kind m_kind;
    QTableView *m_folders;
    QTableView *m_links;
    FolderDialog *m_folderDialog;
    LinkDialog *m_linkDialog;
    // Whether each shown link's file is gone, by IDLink, until the links are reopened.
    mutable QHash<qint64, bool> m_missing;
};
