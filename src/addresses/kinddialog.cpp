/*
 * Supplies two configurations for the shared name list dialog, address groups and contact kinds,
 * giving for each the dataset, table, key, texts and longest name.
 */
#include "addresses/kinddialog.h"

KindDialog::Config KindDialog::addressGroups()
{
    // Must come first: it returns a whole Config and would overwrite fields set earlier.
    Config c = groups("Select * From ABook\nWhere(IDVlad = ?)");
    c.emptyView = tr("Сформированный набор данных пуст!");
    c.objectName = "TelType";
    c.title = tr("Редактирование групп адресов");
    c.header = tr("Наименование группы");
    c.dataset = "ABookType";
    c.table = "TelType";
    c.rowKey = "IDTelType";
    c.nameLimit = 150;
    return c;
}

KindDialog::Config KindDialog::contactKinds()
{
    Config c;
    c.emptyView = tr("Сформированный набор данных пуст!");
    c.objectName = "ContType";
    c.title = tr("Редактирование вида контактов");
    c.header = tr("Наименование контакта");
    c.dataset = "ContType";
    c.table = "ContType";
    c.rowKey = "IDContType";
    c.nameLimit = 30;
    // Pairs with inUse: the query finds the contacts holding a kind, the text gives them as the
    // reason for refusing.
    c.usedBy = "Select * From Cont\nWhere(SKey = ?)";
    c.inUse = tr("Невозможно удалить указанный вид, так как он содержит связанные с ним записи контактов в "
                 "адресной книге. Необходимо сначала удалить эти контакты или переопределить их тип.");
    return c;
}
