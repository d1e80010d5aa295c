/*
 * Builds the shared widgets of the backup and restore dialogs, each function adding its part to
 * the layout the caller passes in. Chosen paths come together in one path box: the list of
 * archives writes into it through a signal, so the box has to exist before the list is made. An
 * event filter on the dialog refills the list at every show, reading the folder from the settings
 * file afresh. The progress bar and the run button are handed back unconnected, for the caller to
 * drive.
 */
#include "backup/archivedialog.h"

#include "backup/backupschedule.h"
#include "platform/inifile.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ArchiveDialog {
// Both references are outputs, overwritten with new widgets that dlg owns. Nothing is connected to
// choose here, so the caller has to give the button its action.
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

namespace {
// Fills the list whenever the dialog is shown: the folder may have gained a backup since.
class FillOnShow : public QObject
{
public:
    // Being a child of the list, the filter is destroyed with it and needs no deleting elsewhere.
    FillOnShow(QTreeWidget *list) : QObject(list), m_list(list) { }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The settings are loaded again here, so a backup folder changed since the last show is
        // followed. The event is only observed and still reaches the dialog.
        if (e->type() == QEvent::Show)
            fillBackupList(m_list, BackupSchedule::load(IniFile(Paths::settingsFile())).effectiveFolder());
        return QObject::eventFilter(o, e);
    }

private:
    QTreeWidget *m_list;
};
}

QTreeWidget *addBackupList(QDialog *dlg, QVBoxLayout *lay, QLineEdit *path)
{
    auto *label = new QLabel(QCoreApplication::translate("ArchiveDialog", "&Автоматические резервные копии"), dlg);
    auto *list = new QTreeWidget(dlg);
    list->setObjectName("backups");
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QCoreApplication::translate("ArchiveDialog", "Дата"),
                           QCoreApplication::translate("ArchiveDialog", "Размер"),
                           QCoreApplication::translate("ArchiveDialog", "Проверена")});
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->setMinimumHeight(120);
    label->setBuddy(list);
    lay->addWidget(label);
    lay->addWidget(list);
    QObject::connect(list, &QTreeWidget::currentItemChanged, path, [path](QTreeWidgetItem *item) {
        // The current item becomes null when the list is emptied or its selection reset; returning
        // here keeps whatever path is already in the box.
        if (!item)
            return;
        // The row's hidden data holds the full path, since the visible columns show only date,
        // size and check state. The box is enabled too, in case the caller had it disabled.
        path->setText(QDir::toNativeSeparators(item->data(0, Qt::UserRole).toString()));
        path->setEnabled(true);
    });
    dlg->installEventFilter(new FillOnShow(list));
    return list;
}

void fillBackupList(QTreeWidget *list, const QString &folder)
{
    list->clear();
    const QLocale ru(QLocale::Russian);
    for (const BackupSchedule::Archive &a : BackupSchedule::list(folder)) {
        auto *item = new QTreeWidgetItem(list);
        item->setText(0, ru.toString(a.made, "dd.MM.yyyy HH:mm"));
        // The traditional format counts in steps of 1024 with one decimal: 1536 bytes are shown as
        // 1,5 of the kilobyte unit.
        item->setText(1, ru.formattedDataSize(a.size, 1, QLocale::DataSizeTraditionalFormat));
        // A passed check is tested first, then a failed one; an archive with neither mark is shown
        // as made by hand.
        item->setText(2,
                      a.checked      ? QCoreApplication::translate("ArchiveDialog", "да")
                          : a.failed ? QCoreApplication::translate("ArchiveDialog", "не прошла проверку")
                                     : QCoreApplication::translate("ArchiveDialog", "нет (сделана вручную)"));
        item->setToolTip(0, QDir::toNativeSeparators(a.path));
        item->setData(0, Qt::UserRole, a.path);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // With no row current, a click on any row, the top one included, counts as a change and fills
    // the path box.
    list->setCurrentItem(nullptr);
}

QProgressBar *addProgress(QDialog *dlg, QVBoxLayout *lay)
{
    auto *barLabel = new QLabel(QCoreApplication::translate("ArchiveDialog", "Прогресс выполнения"), dlg);
    auto *bar = new QProgressBar(dlg);
    bar->setObjectName("progress");
    // Progress is given as a whole percentage, so 40 is shown as 40%.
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
