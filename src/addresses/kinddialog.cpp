#include "addresses/kinddialog.h"

#include <QCoreApplication>

namespace {
// What the two lists of the address book share.
KindDialog::Config common()
{
    KindDialog::Config c;
    c.emptyView = QCoreApplication::translate("KindDialog", "Сформированный набор данных пуст!");
    c.tips = {QCoreApplication::translate("KindDialog", "Добавить группу"),
              QCoreApplication::translate("KindDialog", "Удалить группу"),
              QCoreApplication::translate("KindDialog", "Редактировать наименование группы"),
              QCoreApplication::translate("KindDialog", "Сохранить изменения")};
    return c;
}
}

KindDialog::Config KindDialog::addressGroups()
{
    Config c = common();
    c.objectName = "TelType";
    c.title = tr("Редактирование групп адресов");
    c.header = tr("Наименование группы");
    c.dataset = "ABookType";
    c.table = "TelType";
    c.rowKey = "IDTelType";
    c.nameLimit = 150;
    c.serviceKey = "001";
    c.serviceRename = tr("Это название нельзя редактировать, так как это служебная группа, объединяющая записи не "
                         "входящие ни в одну группу.");
    c.serviceDelete = tr("Это название нельзя удалять, так как это служебная группа, объединяющая все записи не "
                         "входящие ни в одну группу.");
    c.usedBy = "Select * From ABook\nWhere(IDVlad = ?)";
    c.inUse = tr("Невозможно удалить указанную группу, так как она содержит связанные с нею записи . "
                 "Необходимо сначала удалить эти записи или переместить их в другую группу.");
    return c;
}

KindDialog::Config KindDialog::contactKinds()
{
    Config c = common();
    c.objectName = "ContType";
    c.title = tr("Редактирование вида контактов");
    c.header = tr("Наименование контакта");
    c.dataset = "ContType";
    c.table = "ContType";
    c.rowKey = "IDContType";
    c.nameLimit = 30;
    c.usedBy = "Select * From Cont\nWhere(SKey = ?)";
    c.inUse = tr("Невозможно удалить указанный вид, так как он содержит связанные с ним записи контактов в "
                 "адресной книге. Необходимо сначала удалить эти контакты или переопределить их тип.");
    return c;
}
