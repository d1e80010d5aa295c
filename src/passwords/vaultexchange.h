#pragma once

class DataBase;
class QWidget;

// The vault's export to and import from a KeePass XML or CSV file, with the file chooser,
// the warning that the file holds passwords in the clear and the report of what was done.
namespace VaultExchange {
bool exportVault(DataBase &db, QWidget *parent = nullptr);
bool importVault(DataBase &db, QWidget *parent = nullptr);
}
