#include "app/startup.h"

#include "app/mainwindow.h"
#include "backup/leftovers.h"
#include "passwords/backuppass.h"
#include "passwords/inputpass.h"
#include "passwords/protection.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultseal.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "reports/reports.h"
#include "store/database.h"
#include "store/earlycount.h"
#include "store/installer.h"
#include "store/logoform.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>

#include <optional>

namespace {
// How long the opening may take before the splash window is shown.
constexpr int kSplashAfterMs = 250;
}

Startup::Startup() = default;

void Startup::setEarlyCount(std::unique_ptr<EarlyCount> count)
{
    m_count = std::move(count);
}

Startup::~Startup()
{
    m_window.reset();
    VaultSeal::attach(nullptr);
    VaultKey::forget();
    App::setDb(nullptr);
}

bool Startup::run(bool showSplash)
{
    try {
        Installer::ensureDataFolder(Paths::dataFolder());
        // An empty file would be taken for a new database: nothing starts on it.
        const QString aside = Installer::setAsideEmptyDatabase(Paths::databaseFile());
        if (!aside.isEmpty()) {
            Msg::error(tr("Файл базы данных %1 пуст (0 байт): данные в нём утрачены, и программа не запущена, чтобы "
                          "не заменить его новой пустой базой. Файл отложен под именем %2. Восстановите базу данных "
                          "из резервной копии, распаковав её архив в папку %3, и запустите программу снова.")
                           .arg(QDir::toNativeSeparators(Paths::databaseFile()), QDir::toNativeSeparators(aside),
                                QDir::toNativeSeparators(Paths::dataSubFolder())));
            return false;
        }
    } catch (const DbError &e) {
        Msg::error(e.text());
        return false;
    }
    // A report template the user removed comes back; one the user edited is kept.
    Reports::installMissingTemplates(Paths::templateRoot());
    Leftovers::atStart(Paths::dataFolder(), Paths::protectionFile());
    Settings::prepareAndLoad();
    // Counted on another core while the window is made.
    if (!m_count)
        m_count = DataBase::countAtStart(Paths::databaseFile());
    auto protection = std::make_unique<Protection>(Paths::protectionFile());
    protection->prepare();
    // Nothing of the user's data exists yet: no window, no open dataset.
    // The answer opens the vault's key once the database is open, and is dropped then.
    std::optional<QString> answer;
    if (protection->passwordSet()) {
        InputPass prompt(*protection);
        if (prompt.exec() != QDialog::Accepted) {
            m_refused = true;
            return false;
        }
        answer = prompt.entry()->text();
        prompt.entry()->clear();
    }
    m_db = std::make_unique<DataBase>();
    m_db->setEarlyCount(std::move(m_count));
    App::setDb(m_db.get());
    m_window = std::make_unique<MainWindow>(*m_db);
    m_window->prepare(std::move(protection));
    {
        // The splash comes only when the opening lasts long enough to be noticed: a quick
        // one would spend more on mapping and painting it than on the data.
        Logoform splash;
        QElapsedTimer opening;
        opening.start();
        if (showSplash)
            QObject::connect(splash.progressBar(), &QProgressBar::valueChanged, &splash, [&splash, &opening] {
                if (!splash.isVisible() && opening.elapsed() >= kSplashAfterMs) {
                    splash.show();
                    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                }
            });
        try {
            splash.openDatabase(*m_db, Paths::databaseFile());
        } catch (const DbError &e) {
            m_splashProgress = splash.progress();
            Msg::error(e.text());
            m_db->closeAll();
            return false;
        }
        m_splashProgress = splash.progress();
        VaultSeal::attach(m_db.get());
        if (answer) {
            QString why;
            VaultSeal::Unlock u = VaultSeal::unlock(*m_db, *answer, &why);
            // Sealed under another password (a data folder copied in): asked once, then kept
            // under this one. Closed, the vault stays shut for the run.
            QString other;
            if (u == VaultSeal::Unlock::WrongKey && BackupPass::ask(nullptr, other, BackupPass::Of::Vault)
                && VaultSeal::adoptLock(*m_db, other, *answer, &why))
                u = VaultSeal::Unlock::Opened;
            other.fill(QChar(0));
            answer->fill(QChar(0));
            if (u == VaultSeal::Unlock::WrongKey || u == VaultSeal::Unlock::Failed)
                Msg::error(tr("Не удалось открыть хранилище паролей: ") + why + ".");
        } else if (VaultSeal::hasLock(*m_db)) {
            // Sealed, but nothing asks for the start-up password any more: the vault's own
            // password opens it for good, or it stays shut this run and is asked for again.
            QString lockPassword, why;
            if (BackupPass::ask(nullptr, lockPassword, BackupPass::Of::Vault)
                && !VaultSeal::openLock(*m_db, lockPassword, &why))
                Msg::error(tr("Не удалось открыть хранилище паролей: ") + why + ".");
            lockPassword.fill(QChar(0));
        }
        VaultSeal::noteShut(*m_db);
        m_window->createDialogs();
    }
    return true;
}
