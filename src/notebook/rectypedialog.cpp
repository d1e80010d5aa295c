/*
 * Configures the shared name-list dialog to edit the groups of notebook records; the editing
 * itself is left to the base class.
 */
#include "notebook/rectypedialog.h"

#include <QCoreApplication>

namespace {
NameListDialog::Config recordGroups()
{
    // Starts from the common group settings. The query finds the records whose IDVlad equals its
    // one bound value.
    NameListDialog::Config c = NameListDialog::groups("Select * From Recs\nWhere(IDVlad = ?)");
    c.objectName = "RecType";
    c.title = QCoreApplication::translate("RecTypeDialog", "Редактирование групп записей");
    c.header = QCoreApplication::translate("RecTypeDialog", "Название группы");
    c.gridName = "groupsGrid";
    c.dataset = "RecType";
    c.table = "RecType";
    c.rowKey = "IDTelType";
    c.nameLimit = RecTypeDialog::kNameLimit;
    c.emptyName = QCoreApplication::translate("RecTypeDialog", "Введите название группы!");
    c.captions = {QCoreApplication::translate("RecTypeDialog", "Добавить"),
                  QCoreApplication::translate("RecTypeDialog", "У&далить  "),
                  QCoreApplication::translate("RecTypeDialog", "И&зменить"),
                  QCoreApplication::translate("RecTypeDialog", "Со&хранить"),
                  QCoreApplication::translate("RecTypeDialog", "З&акрыть")};
    return c;
}
}

// The configuration is built before the base class is, so recordGroups() is a free function that
// needs no object.
RecTypeDialog::RecTypeDialog(QWidget *parent) : NameListDialog(recordGroups(), parent) { }
