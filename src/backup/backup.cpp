/*
 * Asks for an archive path and an optional password, then packs the program's data into that zip
 * file. chooseFile fills the path box; runBackup checks the input, closes the database, hands the
 * work to BackupJob::run and BackupJob::verify, and reopens the database whatever they return. An
 * error text carries the outcome from step to step: verify runs only while it is empty, and so
 * does the final backedUp signal. The work stays on the calling thread, so the progress callback
 * lets pending events through to keep the bar moving.
 */
#include "backup/backup.h"

#include "backup/archivedialog.h"
#include "backup/backupjob.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "ui/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Marked here and translated where they are shown. The context "Backup" has to match the class
// name, because tr() in runBackup looks the texts up under it.
const char *kNoPath
    = QT_TRANSLATE_NOOP("Backup",
                        "Не выбран путь и имя файла резервной копии. Нажмите кнопку выбора пути, выберите каталог "
                        "размещения копии и укажите имя файла ");
const char *kNoPassword
    = QT_TRANSLATE_NOOP("Backup", "Вы не ввели пароль, хотя отметили опцию защиты резервной копии паролем. ");
const char *kReplace = QT_TRANSLATE_NOOP(
    "Backup", "Файл с таким именем уже существует и будет заменён файлом  новой резервной копии БД. Продолжить?");
const char *kDone = QT_TRANSLATE_NOOP("Backup", "Резервное копирование базы данных программы успешно завершено.");
const char *kFailed = QT_TRANSLATE_NOOP("Backup", "Резервное копирование базы данных программы не выполнено. ");
}

Backup::Backup(DataBase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName("Backup");
    setWindowTitle(tr("Резервное копирование данных"));
    auto *lay = new QVBoxLayout(this);

    ArchiveDialog::addPathRow(this, lay, m_path, m_choose);

    m_protect = new QCheckBox(tr("Защищать файл копии паролем"), this);
    m_protect->setObjectName("protect");
    auto *pwLabel = new QLabel(tr("Пароль"), this);
    m_password = new QLineEdit(this);
    m_password->setObjectName("password");
    m_password->setEchoMode(QLineEdit::Password);
    // Set by hand because toggled fires on a change only, and the protect box starts unticked.
    m_password->setEnabled(false);
    pwLabel->setBuddy(m_password);
    lay->addWidget(m_protect);
    auto *pwRow = new QHBoxLayout;
    pwRow->addWidget(pwLabel);
    pwRow->addWidget(m_password, 1);
    lay->addLayout(pwRow);

    m_bar = ArchiveDialog::addProgress(this, lay);

    m_run = ArchiveDialog::addButtons(this, lay);

    connect(m_choose, &QToolButton::clicked, this, &Backup::chooseFile);
    // Bound to the state, so a change by keyboard, accessibility or code enables the box too.
    connect(m_protect, &QCheckBox::toggled, m_password, &QWidget::setEnabled);
    connect(m_run, &QPushButton::clicked, this, &Backup::runBackup);
    setMinimumWidth(420);
}

// The same dialog object is shown again and again, so the path, password and progress of the last
// run are wiped before it appears.
void Backup::showEvent(QShowEvent *e)
{
    m_path->clear();
    m_password->clear();
    m_protect->setChecked(false);
    m_password->setEnabled(false);
    m_bar->setValue(0);
    QDialog::showEvent(e);
}

void Backup::chooseFile()
{
    QString path = FileDialog::saveFile(this, tr("Выбор файла для резервной копии"), m_path->text(),
                                        tr("Файлы резервных копий (*.zip)"));
    if (path.isEmpty())
        return;
    // "copy" becomes "copy.zip", while "copy.2027" already has a suffix and stays as it is. The
    // name may now differ from the one picked, so runBackup asks for itself before a file is
    // replaced.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".zip";
    m_path->setText(path);
}

// Every refusal comes before closeAll, so a return from one of them leaves the database open and
// the fields as typed.
void Backup::runBackup()
{
    const QString path = m_path->text().trimmed();
    if (path.isEmpty()) {
        Msg::error(tr(kNoPath));
        return;
    }
    const bool protect = m_protect->isChecked();
    if (protect && m_password->text().isEmpty()) {
        Msg::error(tr(kNoPassword));
        return;
    }
    // An archive among the files it is made of could replace the database itself.
    if (BackupJob::isInsideDataFolder(Paths::dataSubFolder(), path)) {
        Msg::error(tr("Файл резервной копии не может находиться в папке данных программы (%1). Выберите "
                      "другой каталог размещения копии.")
                       .arg(QDir::toNativeSeparators(Paths::dataSubFolder())));
        return;
    }
    if (QFileInfo(path).isDir()) {
        Msg::error(tr("Путь %1 указывает на папку, а не на файл. Укажите имя файла резервной копии.")
                       .arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The old file is replaced only by a complete new archive, never deleted beforehand.
    if (QFileInfo::exists(path) && !Msg::confirm(tr(kReplace)))
        return;

    // From here to openAll there must be no early return, or the program would go on with its
    // datasets closed.
    m_db.closeAll();
    m_bar->setValue(0);
    // Text left in a box whose protection was unticked is ignored; an empty password stands for
    // none.
    const QString password = protect ? m_password->text() : QString();
    // User input is held back while the bar repaints, so a second click on the button cannot start
    // another run inside this one.
    QString err = BackupJob::run(Paths::dataSubFolder(), m_db.file(), path, password, [this](int pct) {
        m_bar->setValue(pct);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Read back before it is called done: every entry and the database inside.
    if (err.isEmpty())
        err = BackupJob::verify(path, password, Paths::importFolder(), QFileInfo(m_db.file()).fileName());
    if (err.isEmpty())
        Msg::info(tr(kDone));
    else
        Msg::error(tr(kFailed) + err);
    // Reopened whatever the archive's outcome; every dataset keeps its statement.
    try {
        m_db.openAll();
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
    // After a failure the dialog stays open with its fields, ready for another try.
    if (!err.isEmpty())
        return;
    emit backedUp(path);
    if (Settings::current().autoClose)
        accept();
}
