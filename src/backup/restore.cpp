/*
 * Runs a restore from start to finish in one modeless dialog on the GUI thread. runRestore
 * confirms, disables the main window's own widgets, and has unpackAndCopy extract the archive and
 * pick a path by the version read from it: restoreCurrentFormat or importEarlierFormat. Both close
 * the datasets, replace the data and reopen the datasets. Errors are shown where they occur, so
 * success travels back through m_completed, while the return value of unpackAndCopy tells whether
 * the working folder needs clearing. Long work pumps events through setProgress and keepGoing, so
 * handlers can run in the middle of a restore; m_running and m_cancel keep that orderly.
 */
#include "backup/restore.h"

#include "backup/archivedialog.h"
#include "backup/backupversion.h"
#include "backup/getpassword.h"
#include "backup/leftovers.h"
#include "backup/oldimport.h"
#include "backup/restorecopy.h"
#include "backup/ziparchive.h"
#include "passwords/backuppass.h"
#include "passwords/vaultseal.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "ui/appcontext.h"
#include "ui/page.h"
#include "ui/settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The backup dialog's own text, translated once for both.
const char *kNoPath
    = QT_TRANSLATE_NOOP("Backup",
                        "Не выбран путь и имя файла резервной копии. Нажмите кнопку выбора пути, выберите каталог "
                        "размещения копии и укажите имя файла ");
// Marked under the "Restore" context, where tr() looks these texts up at run time. A changed
// source text, double spaces included, no longer matches its translation.
const char *kQuestion
    = QT_TRANSLATE_NOOP("Restore",
                        "Внимание! Данное действие удалит существующую базу данных  и заменит её содержимым файла "
                        "резервной копии. Продолжить?");
// Shared by an archive that cannot be opened, a missing password and an extraction that yields no
// files.
const char *kNothingUnpacked
    = QT_TRANSLATE_NOOP("Restore",
                        "Восстановить базу данных не удалось, возможно, Вы ввели неправильный пароль или "
                        "отказались от его ввода для защищённой паролем резервной копии.");
const char *kOutdated
    = QT_TRANSLATE_NOOP("Restore",
                        "Восстановление данных невозможно! Данная резервная копия устаревшей версии программы или "
                        "данный архив не является резервной копией. ");
const char *kDone = QT_TRANSLATE_NOOP("Restore", "Восстановление  данных  успешно завершено.");
// The leading space joins this sentence to the message before it; importEarlierFormat trims it
// before comparing.
const char *kUnchanged = QT_TRANSLATE_NOOP("Restore", " Данные программы остались без изменений.");
}

Restore::Restore(DataBase &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName("Restore");
    setWindowTitle(tr("Восстановление  данных из резервной копии"));
    auto *lay = new QVBoxLayout(this);

    ArchiveDialog::addPathRow(this, lay, m_path, m_choose);
    // chooseFile enables the box once a file is picked. showEvent clears the text but leaves the
    // enabled state alone.
    m_path->setEnabled(false);
    ArchiveDialog::addBackupList(this, lay, m_path);

    m_bar = ArchiveDialog::addProgress(this, lay);

    m_run = ArchiveDialog::addButtons(this, lay);

    m_prompt = new GetPassword(this);

    connect(m_choose, &QToolButton::clicked, this, &Restore::chooseFile);
    connect(m_run, &QPushButton::clicked, this, &Restore::runRestore);
    setMinimumWidth(420);
}

void Restore::showEvent(QShowEvent *e)
{
    m_path->clear();
    QDialog::showEvent(e);
    m_choose->setFocus();
}

void Restore::chooseFile()
{
    const QString path = FileDialog::openFile(this, tr("Выбор резервной копии для восстановления"), m_path->text(),
                                              tr("Файлы резервных копий (*.zip)"));
    // A cancelled file dialog gives an empty path, and the earlier choice stays.
    if (path.isEmpty())
        return;
    m_path->setText(path);
    m_path->setEnabled(true);
}

// Repaints without delivering clicks or keys, so a cancel cannot arrive from here; input stays
// queued until keepGoing processes events without that restriction.
void Restore::setProgress(int pct)
{
    m_bar->setValue(pct);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Called from inside the engine's work: the window repaints and the user can stop it.
bool Restore::keepGoing()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The copy asks very often, from inside the database engine, so events are pumped at most once
    // in 50 ms: after a pump at 1000, a call at 1030 skips it and one at 1050 pumps again. The
    // cancel flag is still returned on every call.
    if (now - m_lastEvents >= 50) {
        m_lastEvents = now;
        QApplication::processEvents();
    }
    return !m_cancel;
}

void Restore::reject()
{
    // runRestore is still on the stack below this call, so the dialog stays open and only the
    // request is recorded; keepGoing passes it on to the copy.
    if (m_running) {
        m_cancel = true;
        return;
    }
    QDialog::reject();
}

void Restore::closeEvent(QCloseEvent *e)
{
    if (m_running) {
        m_cancel = true;
        // Without ignore() the accepted event would close the window while the restore is still
        // working in it.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void Restore::runRestore()
{
    // Events are processed during the work, so a second call can arrive before the first has
    // returned.
    if (m_running)
        return;
    const QString path = m_path->text().trimmed();
    if (path.isEmpty()) {
        Msg::error(QCoreApplication::translate("Backup", kNoPath));
        return;
    }
    if (!Msg::confirm(tr(kQuestion)))
        return;

    const QString work = Paths::importFolder();
    Paths::makePath(work);
    Paths::makePrivate(work);
    // The rest of the program waits; only this dialog stays live, to show progress and cancel.
    // The main window's own parts are disabled, not the window: this dialog is one of its children.
    QWidget *main = App::mainWindow();
    // Only widgets that were enabled are remembered, so those already disabled stay so afterwards.
    // QPointer turns null if a widget is destroyed while events run during the restore.
    QList<QPointer<QWidget>> disabled;
    if (main && main != this) {
        for (QWidget *w : main->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isWindow() && w->isEnabled()) {
                w->setEnabled(false);
                disabled << w;
            }
        }
    }
    m_run->setEnabled(false);
    m_choose->setEnabled(false);
    m_running = true;
    // A cancel left from an earlier run must not stop this one at its first keepGoing.
    m_cancel = false;
    Leftovers::beginRestore(Paths::dataFolder(), path);
    // The result speaks of the working folder, not of success: a failed copy still returns true,
    // and its files must be cleared.
    const bool touched = unpackAndCopy(path, work);
    m_running = false;
    m_cancel = false;
    m_run->setEnabled(true);
    m_choose->setEnabled(true);
    for (const QPointer<QWidget> &w : disabled)
        if (w)
            w->setEnabled(true);
    // Whatever happened, nothing of the archive stays in the working folder (the decrypted
    // vault among it); an archive the user keeps there stays. An archive refused before
    // unpacking leaves the folder as it was.
    if (touched)
        ZipArchive::clearFiles(work, path);
    // A page copy's log goes into the database file only now, beside the user's next work.
    m_db.writeBackInBackground();
    // Placed before the test of m_completed, so a refused or failed restore gets here too.
    Leftovers::endRestore(Paths::dataFolder());
    if (!m_completed)
        return;
    // The dialog is reused, and unpackAndCopy leaves this flag alone when it refuses an archive.
    // Left set, it would make the next refusal look like a completed restore.
    m_completed = false;
    Msg::info(tr(kDone));
    m_bar->setValue(0);
    if (main) {
        for (Page *p : main->findChildren<Page *>())
            if (p->number() >= 1 && p->number() <= 3)
                p->setStatusText(tr("Все записи"));
    }
    emit restored();
    if (Settings::current().autoClose)
        accept();
}

bool Restore::unpackAndCopy(const QString &path, const QString &work)
{
    ZipArchive::ExtractOptions opt;
    opt.prompt = [this](QString &pw) { return m_prompt->ask(pw); };
    opt.progress = [this](int pct) { setProgress(pct); };
    // Lets the extraction refuse an oversized entry, which comes back as EntryTooLarge.
    opt.entryLimit = OldImport::entryLimit;
    const ZipArchive::ExtractResult r = ZipArchive::extract(path, work, opt);
    m_bar->setValue(0);
    switch (r.status) {
    case ZipArchive::Status::Ok: break;
    case ZipArchive::Status::CannotOpen:
    case ZipArchive::Status::NoPassword: Msg::error(tr(kNothingUnpacked)); return r.touched;
    case ZipArchive::Status::UnsafeEntry:
        Msg::error(tr("Восстановление данных невозможно! Архив содержит файл «%1» с недопустимым именем "
                      "(абсолютный путь, переход \"..\" или ссылка).")
                       .arg(BackupVersion::forDisplay(r.entry))
                   + tr(kUnchanged));
        return r.touched;
    case ZipArchive::Status::TooLarge:
        Msg::error(tr("Восстановление данных невозможно! Для распаковки резервной копии недостаточно места "
                      "на диске.")
                   + tr(kUnchanged));
        return r.touched;
    // The detail is a byte count in text form; the shift by 20 bits turns it into whole megabytes,
    // so 536870912 is shown as 512.
    case ZipArchive::Status::EntryTooLarge:
        Msg::error(tr("Восстановление данных невозможно! Файл «%1» резервной копии больше %2 МБ, больше любой "
                      "таблицы, которую программа может прочесть: архив повреждён или это не резервная копия.")
                       .arg(BackupVersion::forDisplay(r.entry))
                       .arg(r.detail.toLongLong() >> 20)
                   + tr(kUnchanged));
        return r.touched;
    case ZipArchive::Status::Damaged:
        Msg::error(tr("Восстановление данных невозможно! Архив резервной копии повреждён.") + tr(kUnchanged));
        return r.touched;
    case ZipArchive::Status::Failed:
        Msg::error(tr("Восстановление данных невозможно! Архив резервной копии повреждён или не может быть "
                      "распакован (%1: %2).")
                       .arg(BackupVersion::forDisplay(r.entry), r.detail)
                   + tr(kUnchanged));
        return r.touched;
    }
    if (r.files == 0) {
        Msg::error(tr(kNothingUnpacked));
        return r.touched;
    }

    // The version is read from the unpacked files, so it can be judged only after extraction.
    const QString version = BackupVersion::read(work);
    switch (BackupVersion::classify(version)) {
    case BackupVersion::Kind::Outdated: Msg::error(tr(kOutdated)); return r.touched;
    case BackupVersion::Kind::Earlier: m_completed = importEarlierFormat(); return true;
    case BackupVersion::Kind::Unknown:
        Msg::error(tr("Восстановление данных невозможно! Резервная копия создана неизвестной версией "
                      "программы (%1).")
                       .arg(BackupVersion::forDisplay(version))
                   + tr(kUnchanged));
        return r.touched;
    case BackupVersion::Kind::Current: break;
    }
    m_completed = restoreCurrentFormat();
    return true;
}

bool Restore::restoreCurrentFormat()
{
    // A vault sealed under another password is opened with it before anything changes.
    VaultSeal::BackupVault vault;
    // Runs while the datasets are still open, so a refusal can return at once with nothing to
    // reopen. A non-empty result is the reason shown to the user.
    const QString refused = vault.prepare(Paths::importFolder() + "/database.abs",
                                          [this](QString &answer) { return BackupPass::ask(this, answer); });
    if (!refused.isEmpty()) {
        Msg::error(tr("Восстановление данных не выполнено: ") + refused + "." + tr(kUnchanged));
        return false;
    }
    // The datasets are closed before their tables are replaced; openAll below brings them back.
    for (const QString &n : DataBase::closeOrder())
        m_db[n].close();
    bool ok = true;
    setProgress(0);
    try {
        RestoreCopy::Options o;
        o.progress = [this](int pct) { setProgress(pct); };
        o.keepGoing = [this] { return keepGoing(); };
        o.statementLimitMs = m_statementLimitMs;
        // Use the database passed in, not m_db: the row copy passes the live database inside its
        // transaction, but the page copy passes a connection to the backup's file, whose pages are
        // copied over afterwards. Throwing here stops the restore before it is committed.
        o.beforeCommit = [&](DataBase &rows) { vault.apply(rows); };
        RestoreCopy::run(m_db, Paths::importFolder() + "/database.abs", o);
        // Reached only after run has returned, when the copied data are committed.
        vault.finish(m_db);
    } catch (const DbError &e) {
        ok = false;
        m_bar->setValue(0);
        Msg::error(tr("Восстановление данных не выполнено: ") + e.text() + "." + tr(kUnchanged));
    }
    // The copy is committed by now: a failing rule is an error of its own, not an undone restore.
    if (ok) {
        try {
            m_db.runOverdueRule();
        } catch (const DbError &e) {
            Msg::error(e.text());
        }
    }
    // Reopened in every case, on the statements they had.
    try {
        m_db.openAll();
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
    // Tells of the copy alone: an error from the overdue rule or from reopening is shown, yet the
    // restore still counts as completed.
    return ok;
}

// The earlier version's tables, unpacked into the working folder, are converted in one
// transaction: a failure leaves every table as it was and says so itself.
bool Restore::importEarlierFormat()
{
    for (const QString &n : DataBase::closeOrder())
        m_db[n].close();
    bool ok = true;
    setProgress(0);
    try {
        OldImport::run(m_db, Paths::importFolder(), [this](int pct) { setProgress(pct); });
    } catch (const DbError &e) {
        ok = false;
        m_bar->setValue(0);
        // The transaction is rolled back either way; a bare engine error still says so.
        const QString text = e.text();
        // A text that already ends with the "unchanged" sentence is shown as it is; otherwise the
        // prefix and that sentence are added, so it never appears twice.
        Msg::error(text.endsWith(tr(kUnchanged).trimmed())
                       ? text
                       : tr("Восстановление данных не выполнено: ") + text + "." + tr(kUnchanged));
    }
    try {
        // Runs after a failure too, since the datasets were closed before the import began.
        m_db.openAll();
    } catch (const DbError &e) {
        Msg::error(e.text());
    }
    return ok;
}
