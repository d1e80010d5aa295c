#include "backup/backupsettings.h"

#include "backup/backupschedule.h"
#include "platform/inifile.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using BackupSchedule::When;

BackupSettings::BackupSettings(QWidget *parent) : QWidget(parent)
{
    setObjectName("backupSettings");
    auto *form = new QFormLayout;
    m_when = new QComboBox(this);
    m_when->setObjectName("when");
    m_when->addItem(tr("при выходе"), int(When::OnExit));
    m_when->addItem(tr("ежедневно"), int(When::Daily));
    m_when->addItem(tr("еженедельно"), int(When::Weekly));
    m_when->addItem(tr("никогда"), int(When::Never));
    form->addRow(tr("&Автоматически:"), m_when);

    m_folder = new QLineEdit(this);
    m_folder->setObjectName("folder");
    m_folder->setPlaceholderText(QDir::toNativeSeparators(BackupSchedule::defaultFolder()));
    m_choose = new QToolButton(this);
    m_choose->setObjectName("chooseFolder");
    m_choose->setText("...");
    auto *row = new QHBoxLayout;
    row->addWidget(m_folder, 1);
    row->addWidget(m_choose);
    form->addRow(tr("&Папка:"), row);

    m_keep = new QSpinBox(this);
    m_keep->setObjectName("keep");
    m_keep->setRange(1, 1000);
    form->addRow(tr("&Хранить копий:"), m_keep);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(form);
    auto *note = new QLabel(tr("Копия делается в фоне при первом запуске дня (недели) или при выходе, проверяется "
                               "и только тогда заменяет самую старую. Копии, сделанные вручную, не удаляются."),
                            this);
    note->setWordWrap(true);
    lay->addWidget(note);
    lay->addStretch();
    connect(m_choose, &QToolButton::clicked, this, &BackupSettings::chooseFolder);
}

void BackupSettings::load(const IniFile &ini)
{
    const BackupSchedule::Config c = BackupSchedule::load(ini);
    m_when->setCurrentIndex(qMax(0, m_when->findData(int(c.when))));
    m_folder->setText(QDir::toNativeSeparators(c.folder));
    m_keep->setValue(c.keep);
}

void BackupSettings::save(IniFile &ini) const
{
    BackupSchedule::Config c;
    c.when = When(m_when->currentData().toInt());
    c.folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    c.keep = m_keep->value();
    BackupSchedule::save(ini, c);
}

void BackupSettings::chooseFolder()
{
    const QString start = m_folder->text().trimmed().isEmpty() ? BackupSchedule::defaultFolder() : m_folder->text();
    const QString dir = QFileDialog::getExistingDirectory(this, tr("Папка автоматических резервных копий"), start);
    if (!dir.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(dir));
}
