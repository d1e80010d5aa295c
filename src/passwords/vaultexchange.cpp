/*
 * Moves vault entries to and from KeePass files, with the dialogs around each step. Both
 * directions first have the vault opened, then ask for a file, settle its format, and leave the
 * conversion to KeePass. Each cancelled or failed step returns false; failures past the file
 * chooser are reported in a message, and true comes only after the final count is shown.
 */
#include "passwords/vaultexchange.h"

#include "passwords/keepass.h"
#include "passwords/vaultlock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace VaultExchange {
namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("VaultExchange", text);
}
// Kept untranslated and passed through tr() at use, so that the filter the dialog returns can be
// compared with the same translation.
const char *const kXmlFilter = QT_TRANSLATE_NOOP("VaultExchange", "KeePass 2 XML (*.xml)");
const char *const kCsvFilter = QT_TRANSLATE_NOOP("VaultExchange", "KeePassXC CSV (*.csv)");
}

bool exportVault(DataBase &db, QWidget *parent)
{
    if (!VaultLock::instance().ensureOpen(parent))
        return false;
    if (!Msg::confirm(tr("Файл будет содержать все пароли хранилища в открытом виде: любой, кто его прочтёт, "
                         "узнает их. Храните его только до переноса и затем удалите. Продолжить?")))
        return false;
    QString chosen;
    QString file = FileDialog::saveFile(parent, tr("Экспорт хранилища паролей: пароли в файле НЕ зашифрованы"),
                                        QDir::homePath(), tr(kXmlFilter) + ";;" + tr(kCsvFilter), &chosen);
    if (file.isEmpty())
        return false;
    // A known extension outranks the chosen filter, which decides only for other names. With the
    // CSV filter, "vault.xml" is written as XML and "vault" becomes "vault.csv".
    const bool csv = file.endsWith(".csv", Qt::CaseInsensitive)
        || (!file.endsWith(".xml", Qt::CaseInsensitive) && chosen == tr(kCsvFilter));
    if (!file.endsWith(".csv", Qt::CaseInsensitive) && !file.endsWith(".xml", Qt::CaseInsensitive))
        file += csv ? ".csv" : ".xml";
    QString why;
    const std::optional<QList<KeePass::Entry>> entries = KeePass::vaultEntries(db, &why);
    if (!entries) {
        Msg::error(tr("Хранилище паролей не выгружено: %1.").arg(why));
        return false;
    }
    if (!KeePass::writeOwnerOnly(file, csv ? KeePass::toCsv(*entries) : KeePass::toXml(*entries), &why)) {
        // Both values go into one arg() call, so a "%2" within the path is not taken for a
        // placeholder.
        Msg::error(
            tr("Не удалось записать файл %1: %2. Выберите другую папку.").arg(QDir::toNativeSeparators(file), why));
        return false;
    }
    Msg::info(tr("Записей выгружено: %1 в файл %2 (доступен только вам). Пароли в нём не зашифрованы: удалите "
                 "файл, когда перенесёте их.")
                  .arg(entries->size())
                  .arg(QDir::toNativeSeparators(file)));
    return true;
}

bool importVault(DataBase &db, QWidget *parent)
{
    if (!VaultLock::instance().ensureOpen(parent))
        return false;
    const QString file
        = FileDialog::openFile(parent, tr("Импорт в хранилище паролей"), QDir::homePath(),
                               tr("KeePass XML или CSV (*.xml *.csv)") + ";;" + tr(kXmlFilter) + ";;" + tr(kCsvFilter));
    if (file.isEmpty())
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        Msg::error(tr("Не удалось прочитать файл %1: %2.").arg(QDir::toNativeSeparators(file), f.errorString()));
        return false;
    }
    const QByteArray bytes = f.readAll();
    QString why;
    // Leading blanks are cut off so that the first visible characters decide the format.
    const QByteArray head = bytes.left(256).trimmed();
    // Content comes before the name: a file starting with "<?xml" is read as XML even when named
    // .csv. A bare "<" counts only without that extension, because a CSV field may begin with it
    // too.
    const bool xml = head.startsWith("<?xml") || head.startsWith("<KeePassFile")
        || (!file.endsWith(".csv", Qt::CaseInsensitive) && head.startsWith('<'));
    const std::optional<QList<KeePass::Entry>> entries
        = xml ? KeePass::fromXml(bytes, &why) : KeePass::fromCsv(bytes, &why);
    if (!entries) {
        Msg::error(tr("Файл %1 не загружен: %2.").arg(QDir::toNativeSeparators(file), why));
        return false;
    }
    const KeePass::Imported r = KeePass::importEntries(db, *entries);
    if (!r.error.isEmpty()) {
        Msg::error(tr("Записи из файла %1 не добавлены: %2. Хранилище не изменено.")
                       .arg(QDir::toNativeSeparators(file), r.error));
        return false;
    }
    // An already open dataset is reopened to pick up the added rows; a closed or absent one is
    // left alone.
    if (Dataset *d = db.dataset(QStringLiteral("Pass")); d && d->isOpen())
        d->reopen();
    Msg::info(tr("Добавлено записей: %1; пропущено (такие уже есть): %2.").arg(r.added).arg(r.skipped));
    return true;
}
}
