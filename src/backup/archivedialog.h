#pragma once
#include <QString>

class QDialog;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

// The parts the backup and restore dialogs share, built alike in both.
namespace ArchiveDialog {
// "Путь к файлу резервной копии" with its entry and the "..." chooser button.
void addPathRow(QDialog *dlg, QVBoxLayout *lay, QLineEdit *&path, QToolButton *&choose);
// The automatic backups (and the other zip archives of their folder), newest first, with
// date, size and whether each passed its check; filled each time the dialog is shown.
// Choosing one puts its path in the path box, as "..." does for any file.
QTreeWidget *addBackupList(QDialog *dlg, QVBoxLayout *lay, QLineEdit *path);
void fillBackupList(QTreeWidget *list, const QString &folder);
// "Прогресс выполнения" with a percentage bar.
QProgressBar *addProgress(QDialog *dlg, QVBoxLayout *lay);
// "Выполнить" (returned) and "Выход", which closes the dialog.
QPushButton *addButtons(QDialog *dlg, QVBoxLayout *lay);
}
