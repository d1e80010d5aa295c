#pragma once
#include "ui/page.h"

// Pages 4 and 5: folders with their internet links, or with their programs and documents.
class FolderLinksPage : public Page
{
    Q_OBJECT
public:
    enum class Kind { Internet, Programs };
    FolderLinksPage(Kind kind, QWidget *parent = nullptr);
    QTableView *folders() const { return m_folders; }
    QTableView *links() const { return m_links; }

private:
    QTableView *m_folders;
    QTableView *m_links;
};
