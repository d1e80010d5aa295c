#include "notebook/rectypedialog.h"

#include <QCoreApplication>

namespace {
NameListDialog::Config recordGroups()
{
    NameListDialog::Config c;
    c.objectName = "RecType";
    c.title = QCoreApplication::translate("RecTypeDialog", "Редактирование групп записей");
    c.header = QCoreApplication::translate("RecTypeDialog", "Название группы");
    c.gridName = "groupsGrid";
    c.dataset = "RecType";
    c.table = "RecType";
    c.rowKey = "IDTelType";
    c.nameLimit = RecTypeDialog::kNameLimit;
    c.serviceKey = "001";
    c.serviceRename = QCoreApplication::translate(
        "RecTypeDialog",
        "Это название нельзя редактировать, так как это служебная группа, объединяющая записи не "
        "входящие ни в одну группу.");
    c.serviceDelete = QCoreApplication::translate(
        "RecTypeDialog",
        "Это название нельзя удалять, так как это служебная группа, объединяющая все записи не "
        "входящие ни в одну группу.");
    c.usedBy = "Select * From Recs\nWhere(IDVlad = ?)";
    c.inUse = QCoreApplication::translate(
        "RecTypeDialog",
        "Невозможно удалить указанную группу, так как она содержит связанные с нею записи . "
        "Необходимо сначала удалить эти записи или переместить их в другую группу.");
    c.emptyName = QCoreApplication::translate("RecTypeDialog", "Введите название группы!");
    c.captions = {QCoreApplication::translate("RecTypeDialog", "Добавить"),
                  QCoreApplication::translate("RecTypeDialog", "У&далить  "),
                  QCoreApplication::translate("RecTypeDialog", "И&зменить"),
                  QCoreApplication::translate("RecTypeDialog", "Со&хранить"),
                  QCoreApplication::translate("RecTypeDialog", "З&акрыть")};
    // The same hints as the address book's two lists.
    c.tips = {QCoreApplication::translate("RecTypeDialog", "Добавить группу"),
              QCoreApplication::translate("RecTypeDialog", "Удалить группу"),
              QCoreApplication::translate("RecTypeDialog", "Редактировать наименование группы"),
              QCoreApplication::translate("RecTypeDialog", "Сохранить изменения")};
    return c;
}
}

RecTypeDialog::RecTypeDialog(QWidget *parent) : NameListDialog(recordGroups(), parent) { }
