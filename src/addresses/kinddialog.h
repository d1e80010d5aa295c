#pragma once
#include "ui/namelistdialog.h"

// The editors of the address groups (TelType) and of the contact kinds (ContType).
class KindDialog : public NameListDialog
{
    Q_OBJECT
public:
    static Config addressGroups();
    static Config contactKinds();

    using NameListDialog::NameListDialog;
};
