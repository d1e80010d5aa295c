#pragma once
#include "ui/namelistdialog.h"

// The record groups editor "RecType": adds, renames and deletes the groups of notebook
// records. The service group "001" and groups that still hold records are protected.
class RecTypeDialog : public NameListDialog
{
    Q_OBJECT
public:
    static constexpr int kNameLimit = 30;

    explicit RecTypeDialog(QWidget *parent = nullptr);
};
