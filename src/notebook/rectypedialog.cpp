#include "notebook/rectypedialog.h"

namespace {
NameListDialog::Config recordGroups()
{
    NameListDialog::Config c;
    c.objectName = "RecType";
    c.title = "Редактирование групп записей";
    c.header = "Название группы";
    c.gridName = "groupsGrid";
    c.dataset = "RecType";
    c.table = "RecType";
    c.rowKey = "IDTelType";
    c.nameLimit = RecTypeDialog::kNameLimit;
    c.serviceKey = "001";
    c.serviceRename = "Это название нельзя редактировать, так как это служебная группа, объединяющая записи не "
                      "входящие ни в одну группу.";
    c.serviceDelete = "Это название нельзя удалять, так как это служебная группа, объединяющая все записи не "
                      "входящие ни в одну группу.";
    c.usedBy = "Select * From Recs\nWhere(IDVlad = ?)";
    c.inUse = "Невозможно удалить указанную группу, так как она содержит связанные с нею записи . "
              "Необходимо сначала удалить эти записи или переместить их в другую группу.";
    c.emptyName = "Введите название группы!";
    c.captions = {"Добавить", "У&далить  ", "И&зменить", "Со&хранить", "З&акрыть"};
    return c;
}
}

RecTypeDialog::RecTypeDialog(QWidget *parent) : NameListDialog(recordGroups(), parent) { }
