/*
 * Lets the user edit the automatic backup's schedule, folder, number of copies and password, and
 * moves them between the widgets and the ini file. load and save leave the first three to
 * BackupSchedule and handle the password here. encodePassword and decodePassword are a pair: what
 * one writes the other must read, both for the form and for automaticPassword, which takes the
 * stored value without any widget.
 */
#include "backup/backupsettings.h"

#include "backup/backupschedule.h"
#include "passwords/vaultkey.h"
#include "platform/inifile.h"
#include "platform/paths.h"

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
    m_when->setObjectName("backupWhen");
    // Each item carries its enum value as data, and load and save go by that, so the order and the
    // translated texts are free to change.
    m_when->addItem(tr("при выходе"), int(When::OnExit));
    m_when->addItem(tr("ежедневно"), int(When::Daily));
    m_when->addItem(tr("еженедельно"), int(When::Weekly));
    m_when->addItem(tr("никогда"), int(When::Never));
    form->addRow(tr("&Автоматически:"), m_when);

    m_folder = new QLineEdit(this);
    m_folder->setObjectName("backupFolder");
    // Shows where the copies go while the box is empty, as an empty folder stands for the default
    // one.
    m_folder->setPlaceholderText(QDir::toNativeSeparators(BackupSchedule::defaultFolder()));
    m_choose = new QToolButton(this);
    m_choose->setObjectName("chooseBackupFolder");
    m_choose->setText("...");
    auto *row = new QHBoxLayout;
    row->addWidget(m_folder, 1);
    row->addWidget(m_choose);
    form->addRow(tr("&Папка:"), row);

    m_keep = new QSpinBox(this);
    m_keep->setObjectName("backupKeep");
    // The same limits as in BackupSchedule::load, so a loaded number is not altered by the box.
    m_keep->setRange(1, 1000);
    form->addRow(tr("&Хранить копий:"), m_keep);

    m_password = new QLineEdit(this);
    m_password->setObjectName("backupPassword");
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("П&ароль (необязательно):"), m_password);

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
    // findData gives -1 for a value not in the list; qMax turns that into the first entry instead
    // of an empty selection.
    m_when->setCurrentIndex(qMax(0, m_when->findData(int(c.when))));
    m_folder->setText(QDir::toNativeSeparators(c.folder));
    m_keep->setValue(c.keep);
    const std::optional<QString> pw = decodePassword(ini.readString("Backup", "password", QString()));
    m_password->setText(pw.value_or(QString()));
    // An empty box alone could mean "no password" or "could not be opened"; the placeholder tells
    // the second case apart.
    m_password->setPlaceholderText(pw ? QString() : tr("пароль нужно ввести заново"));
}

void BackupSettings::save(IniFile &ini) const
{
    BackupSchedule::Config c;
    c.when = When(m_when->currentData().toInt());
    // Stored with forward slashes, the reverse of the conversion in load.
    c.folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    c.keep = m_keep->value();
    BackupSchedule::save(ini, c);
    // An existing key is written even when the box is empty, so that clearing the password takes
    // effect; otherwise no empty key is added.
    if (ini.exists("Backup", "password") || !m_password->text().isEmpty())
        ini.writeString("Backup", "password", encodePassword(m_password->text()));
}

namespace {
// Marks a stored value as sealed bytes in base64; decodePassword returns text without it
// unchanged.
const QString kSealed = QStringLiteral("sealed:");
}

QString BackupSettings::encodePassword(const QString &plain)
{
    if (plain.isEmpty())
        return {};
    const QVariant v = VaultKey::store(plain);
    // Sealed data is binary, and the ini file holds text, hence base64 behind the prefix.
    if (VaultKey::isSealed(v))
        return kSealed + QString::fromLatin1(v.toByteArray().toBase64());
    return plain;
}

// Nothing is returned when the sealed value cannot be opened, which callers must keep apart from
// an empty string, meaning no password.
std::optional<QString> BackupSettings::decodePassword(const QString &stored)
{
    if (!stored.startsWith(kSealed))
        return stored;
    return VaultKey::reveal(QVariant(QByteArray::fromBase64(stored.mid(kSealed.size()).toLatin1())));
}

std::optional<QString> BackupSettings::automaticPassword()
{
    return decodePassword(IniFile(Paths::settingsFile()).readString("Backup", "password", QString()));
}

void BackupSettings::chooseFolder()
{
    const QString start = m_folder->text().trimmed().isEmpty() ? BackupSchedule::defaultFolder() : m_folder->text();
    const QString dir = QFileDialog::getExistingDirectory(this, tr("Папка автоматических резервных копий"), start);
    // Cancelling returns an empty string, and the folder typed before is kept.
    if (!dir.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(dir));
}
