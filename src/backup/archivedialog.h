#pragma once

class QDialog;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The parts the backup and restore dialogs share, built alike in both.
namespace ArchiveDialog {
// "Путь к файлу резервной копии" with its entry and the "..." chooser button.
void addPathRow(QDialog *dlg, QVBoxLayout *lay, QLineEdit *&path, QToolButton *&choose);
// "Прогресс выполнения" with a percentage bar.
QProgressBar *addProgress(QDialog *dlg, QVBoxLayout *lay);
// "Выполнить" (returned) and "Выход", which closes the dialog.
QPushButton *addButtons(QDialog *dlg, QVBoxLayout *lay);
}
