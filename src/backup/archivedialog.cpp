#include "backup/archivedialog.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ArchiveDialog {
void addPathRow(QDialog *dlg, QVBoxLayout *lay, QLineEdit *&path, QToolButton *&choose)
{
    auto *pathLabel = new QLabel(QCoreApplication::translate("ArchiveDialog", "Путь к файлу резервной копии"), dlg);
    path = new QLineEdit(dlg);
    path->setObjectName("path");
    pathLabel->setBuddy(path);
    choose = new QToolButton(dlg);
    choose->setObjectName("choose");
    choose->setText("...");
    choose->setToolTip(QCoreApplication::translate("ArchiveDialog", "Выбор файла резервной копии"));
    choose->setAccessibleName(QCoreApplication::translate("ArchiveDialog", "Выбор файла резервной копии"));
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(path, 1);
    pathRow->addWidget(choose);
    lay->addWidget(pathLabel);
    lay->addLayout(pathRow);
}

QProgressBar *addProgress(QDialog *dlg, QVBoxLayout *lay)
{
    auto *barLabel = new QLabel(QCoreApplication::translate("ArchiveDialog", "Прогресс выполнения"), dlg);
    auto *bar = new QProgressBar(dlg);
    bar->setObjectName("progress");
    bar->setRange(0, 100);
    bar->setFormat("%p%");
    bar->setValue(0);
    barLabel->setBuddy(bar);
    lay->addWidget(barLabel);
    lay->addWidget(bar);
    return bar;
}

QPushButton *addButtons(QDialog *dlg, QVBoxLayout *lay)
{
    auto *run = new QPushButton(QCoreApplication::translate("ArchiveDialog", "Выполнить"), dlg);
    run->setObjectName("run");
    auto *exit = new QPushButton(QCoreApplication::translate("ArchiveDialog", "Выход"), dlg);
    exit->setObjectName("exit");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(exit);
    lay->addLayout(buttons);
    QObject::connect(exit, &QPushButton::clicked, dlg, &QDialog::reject);
    return run;
}
}
