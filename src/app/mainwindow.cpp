#include "app/mainwindow.h"

#include "addresses/addressespage.h"
#include "app/exchange.h"
#include "app/helpwindow.h"
#include "app/infopage.h"
#include "app/setting.h"
#include "backup/autobackup.h"
#include "backup/backup.h"
#include "backup/backupsettings.h"
#include "backup/restore.h"
#include "crier/crierpage.h"
#include "links/linkspage.h"
#include "notebook/notebookpage.h"
#include "passwords/changepass.h"
#include "passwords/passwordspage.h"
#include "passwords/protection.h"
#include "passwords/vaultexchange.h"
#include "passwords/vaultlock.h"
#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/icons.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "store/database.h"
#include "store/dates.h"
#include "store/repair.h"
#include "ui/appcontext.h"
#include "ui/settings.h"
#include "ui/windowplace.h"

#include "syncui/syncdialog.h"
#include "syncui/syncrunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The automatic backup: the one of the start runs on a thread of its own a moment after the
// window is shown, the one at exit before the data is closed. A failure is told here (and by
// Rirur until a backup succeeds).
AutoBackupRunner *autoBackupOf(QWidget *window)
{
    auto *r = window->findChild<AutoBackupRunner *>(QString(), Qt::FindDirectChildrenOnly);
    if (!r) {
        r = new AutoBackupRunner(window);
        r->setPasswordSource(&BackupSettings::automaticPassword);
        QObject::connect(r, &AutoBackupRunner::finished, window, [](const QString &, const QString &error) {
            if (!error.isEmpty())
                Msg::error(QCoreApplication::translate("MainWindow", "Автоматическая резервная копия не создана. %1")
                               .arg(error));
        });
    }
    return r;
}

const char *kHomePage = "https://www.quillmere.org/";
const char *kForum = "https://forum.quillmere.org/";
const char *kNoBrowser
    = QT_TRANSLATE_NOOP("MainWindow", "Не удалось открыть страницу: на компьютере не выбран обозреватель Интернета.");

// A target the desktop cannot open is named in an error box, never passed over in silence;
// the failure is a text marked for translation in the "MainWindow" context.
void openOrSay(const QUrl &url, const char *failure)
{
    if (!Platform::instance().openUrl(url))
        Msg::error(QCoreApplication::translate("MainWindow", failure));
}

bool (*trayCheck)() = &QSystemTrayIcon::isSystemTrayAvailable;
}

MainWindow::MainWindow(DataBase &db, QWidget *parent) : QMainWindow(parent), m_db(db)
{
    setObjectName("main");
    App::setMainWindow(this);
    // The user's font from the first widget on: the tabs and grids measure their texts as
    // they are made, and a font measured once for nothing costs a font load at start.
    setFont(App::userFont());
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("pages");
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    // All six tabs stay in sight; fitTabs() keeps their captions whole at the default size.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideRight);
    setCentralWidget(m_tabs);

    for (int n = 1; n <= 6; ++n) {
        auto *place = new QWidget(m_tabs);
        auto *lay = new QVBoxLayout(place);
        lay->setContentsMargins(0, 0, 0, 0);
        m_places << place;
        m_pages << nullptr;
        m_tabs->addTab(place, Page::iconOf(n), Page::captionOf(n) + "   ");
    }

    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("panel%1").arg(i + 1));
        statusBar()->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }
    m_panels[0]->setText(tr("Компонент:"));
    m_panels[2]->setText(tr("Статус:"));
    // Tabs and panels are fitted to the user's font once it is known (prepare()).
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int idx) {
        for (int i = 0; i < m_pages.size(); ++i)
            if (i != idx && m_pages[i])
                m_pages[i]->pageHidden();
        if (idx >= 0)
            buildPage(idx + 1);
        updateStatus();
        if (idx >= 0) {
            m_pages[idx]->pageShown();
            m_pages[idx]->focusGrid();
        }
    });
    connect(&db, &DataBase::datasetsReopened, this, [this] {
        for (Page *p : m_pages)
            if (p)
                p->datasetsReopened();
        // A grid not on the screen would measure its columns over rows nobody sees; the
        // first show fits them to the rows on show.
        if (isVisible())
            layoutGrids();
    });

    m_sync = new SyncRunner(db, statusBar(), this);
    connect(m_sync, &SyncRunner::rowsChanged, this, [this] {
        // What the sync wrote shows in the pages that show it.
        for (int n = 1; n <= m_pages.size(); ++n)
            for (const QString &name : Page::kind(n).datasets)
                if (Dataset *ds = m_db.dataset(name); ds && ds->isOpen())
                    ds->rowsRead() ? ds->reopen() : ds->open();
        layoutGrids();
    });
    buildMenus();
    buildPageKeys();
    qApp->installEventFilter(this);
    setWindowTitle(tr("Quillmere 7 Про"));
}

void MainWindow::buildPageKeys()
{
    // The next and the previous page, as in every tabbed program; they go round.
    auto step = [this](int by) {
        const int n = m_tabs->count();
        showPage((m_tabs->currentIndex() + by + n) % n + 1);
    };
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto &[key, by] : keys) {
        auto *s = new QShortcut(key, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [step, by = by] { step(by); });
    }
}

MainWindow::~MainWindow()
{
    VaultLock::instance().attach(nullptr, QString());
    if (App::mainWindow() == this)
        App::setMainWindow(nullptr);
}

void MainWindow::prepare(std::unique_ptr<Protection> protection)
{
    // The settings and protection files are read by the start-up before the window exists
    // (the password is asked first); a window made without them reads them here.
    if (!protection) {
        protection = std::make_unique<Protection>(Paths::protectionFile());
        protection->prepare();
        Settings::prepareAndLoad();
    }
    m_protection = std::move(protection);
    m_changePassword->setVisible(m_protection->passwordSet());
    applyVaultLock();

    const bool firstEntry = !QFile::exists(Autostart::entryLocation());
    Autostart::ensureEntry(Paths::rirurExecutable());
    const AppSettings &s = Settings::current();
    // The entry starts Rirur from the next log-on; reminders are wanted from now on. Where no
    // desktop tray answers (no desktop at all, as under the offscreen platform) the entry waits.
    if (firstEntry && s.onstart && QFile::exists(Autostart::entryLocation()) && trayCheck())
        Platform::instance().startProgram(Paths::rirurExecutable());

    const int a = s.a_page;
    m_tabs->setCurrentIndex(a >= 1 && a <= 6 ? a - 1 : 0);
    buildPage(activePage());
    deferHiddenPages();
    updateStatus();
    applyGeometry();
    applySkin();
    applyFonts();
    if (m_passwords)
        m_passwords->applyMask();
    // The notification-area icon asks the desktop's session bus whether a tray exists:
    // made after the first show, unless someone needs it sooner.
    if (m_tray)
        m_tray->setVisible(s.trayclick);
}

void MainWindow::createDialogs()
{
    m_dialogsAllowed = true;
    if (!m_firstShow)
        ensureDialogs();
}

bool MainWindow::ensureDialogs()
{
    if (!m_dialogsAllowed)
        return false;
    if (m_repair)
        return true;
    m_repair = new Repair(m_db, this);
    connect(m_repair, &Repair::reopened, this, &MainWindow::layoutGrids);
    m_backup = new Backup(m_db, this);
    m_about = new InfoPage(this);
    m_restore = new Restore(m_db, this);
    connect(m_restore, &Restore::restored, this, &MainWindow::updateStatus);
    m_changePass = new ChangePass(*m_protection, this);
    m_setting = new Setting(*m_protection, this);
    connect(m_setting, &Setting::skinChanged, this, &MainWindow::applySkin);
    connect(m_setting, &Setting::notebookChanged, this, [this] {
        if (m_notebook) {
            m_notebook->layoutGrids();
            m_notebook->update();
        }
    });
    return true;
}

void MainWindow::openSettings()
{
    if (!ensureDialogs())
        return;
    m_setting->exec();
    // However the dialog closed.
    applyFonts();
    if (Settings::current().ap_pos == "maxsimise")
        setWindowState(windowState() | Qt::WindowMaximized);
    m_changePassword->setVisible(m_protection->protectionFlag());
    applyVaultLock();
    if (m_passwords)
        m_passwords->applyMask();
}

Page *MainWindow::page(int number) const
{
    // Asking for a page is needing it: whoever asks sees it as a start would have left it.
    return number >= 1 && number <= m_pages.size() ? const_cast<MainWindow *>(this)->buildPage(number) : nullptr;
}

bool MainWindow::pageBuilt(int number) const
{
    return number >= 1 && number <= m_pages.size() && m_pages[number - 1];
}

Page *MainWindow::buildPage(int number)
{
    const int i = number - 1;
    if (m_pages[i])
        return m_pages[i];
    QWidget *place = m_places[i];
    Page *p = nullptr;
    switch (number) {
    case 1: p = m_notebook = new NotebookPage(place); break;
    case 2: p = new AddressesPage(place); break;
    case 3: p = new CrierPage(place); break;
    case 4: p = new FolderLinksPage(FolderLinksPage::Kind::Internet, place); break;
    case 5: p = new FolderLinksPage(FolderLinksPage::Kind::Programs, place); break;
    default: p = m_passwords = new PasswordsPage(place); break;
    }
    m_pages[i] = p;
    place->layout()->addWidget(p);
    p->toolBar()->addSeparator();
    p->toolBar()->addAction(m_syncNow);
    connect(p, &Page::statusTextChanged, this, [this, i](const QString &t) {
        if (m_tabs->currentIndex() == i)
            showStatus(t);
    });
    // Its datasets were opened at start without reading their rows; they open now as the
    // start would have opened them, so the page follows them from their first rows.
    for (const QString &n : Page::kind(number).datasets) {
        if (!m_deferredSets.removeOne(n))
            continue;
        Dataset &ds = m_db[n];
        ds.setDeferred(false);
        if (ds.isOpen())
            ds.open();
    }
    if (m_db.isConnected())
        p->datasetsReopened();
    if (m_protection) { // prepared: the user's font and mask are known
        p->applyFont(App::userFont());
        if (m_passwords == p)
            m_passwords->applyMask();
    }
    return p;
}

// Before the database opens: the datasets of the pages not built read their rows only when
// their page is built (or someone else asks for them).
void MainWindow::deferHiddenPages()
{
    for (int n = 1; n <= m_pages.size(); ++n) {
        if (m_pages[n - 1])
            continue;
        for (const QString &name : Page::kind(n).datasets) {
            Dataset *ds = m_db.dataset(name);
            if (ds && !ds->isDeferred() && !ds->isOpen() && !m_deferredSets.contains(name)) {
                ds->setDeferred(true);
                m_deferredSets << name;
            }
        }
    }
}
int MainWindow::activePage() const
{
    return m_tabs->currentIndex() + 1;
}

void MainWindow::showPage(int number)
{
    if (Page *p = page(number)) {
        if (m_tabs->currentIndex() != number - 1)
            m_tabs->setCurrentIndex(number - 1);
        else
            p->focusGrid();
        updateStatus();
    }
}

QString MainWindow::statusPanel(int panel) const
{
    return panel >= 1 && panel <= 4 ? m_panels[panel - 1]->text() : QString();
}

void MainWindow::updateStatus()
{
    if (Page *p = page(activePage())) {
        m_panels[1]->setText(p->caption());
        showStatus(p->statusText());
    }
}

QAction *MainWindow::menuItem(const QString &caption) const
{
    for (QAction *a : findChildren<QAction *>())
        if (a->text() == caption)
            return a;
    return nullptr;
}

namespace {
// The same physical key in the Latin and the Russian layout, letter for letter.
const char16_t kLatinKeys[] = u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
const char16_t kRussianKeys[] = u"йцукенгшщзхъфывапролджэячсмитьбюё";

// The Qt key of a character as a key press reports it (letters as capitals).
int keyOf(QChar c)
{
    return c.toUpper().unicode();
}
}

void MainWindow::bindShownKey(QAction *a)
{
    // "(Alt+д)" at a caption's end is the item's key, in either keyboard layout.
    static const QRegularExpression shown(QStringLiteral("\\(Alt\\+(\\S+)\\)\\s*$"));
    const QRegularExpressionMatch m = shown.match(a->text());
    if (!m.hasMatch())
        return;
    const QString key = m.captured(1);
    // Alt+F4 closes the window as the title bar does (to the tray with ontray on), where
    // the window manager leaves the key to the program.
    if (key.size() != 1)
        return;
    const QChar c = key[0].toLower();
    m_altKeys.insert(keyOf(c), a);
    const std::u16string_view latin(kLatinKeys), russian(kRussianKeys);
    if (const size_t i = latin.find(c.unicode()); i != latin.npos)
        m_altKeys.insert(keyOf(QChar(russian[i])), a);
    else if (const size_t j = russian.find(c.unicode()); j != russian.npos)
        m_altKeys.insert(keyOf(QChar(latin[j])), a);
}

bool MainWindow::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(o, e);
    auto *w = qobject_cast<QWidget *>(o);
    const auto *k = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (!w || w->window() != this || mods != Qt::AltModifier)
        return QMainWindow::eventFilter(o, e);
    QAction *a = m_altKeys.value(k->key());
    const bool close = k->key() == Qt::Key_F4 && mods == Qt::AltModifier;
    if (!close && (!a || !a->isVisible() || !a->isEnabled()))
        return QMainWindow::eventFilter(o, e);
    // An item's own key comes before a menu title's letter: the titles open with Alt
    // released and the letter, or with F10.
    if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    if (k->isAutoRepeat())
        return true;
    if (close)
        this->close();
    else
        a->trigger();
    return true;
}

void MainWindow::buildMenus()
{
    auto item = [this](QMenu *m, const QString &text, std::function<void()> f) {
        QAction *a = m->addAction(text);
        if (f)
            connect(a, &QAction::triggered, this, [f] { f(); });
        else
            a->setEnabled(false); // its window comes with a later part of the program
        bindShownKey(a);
        return a;
    };
    QMenu *tasks = menuBar()->addMenu(tr("З&адачи"));
    item(tasks, tr("Е&жедневник (Alt+л)"), [this] { showPage(1); });
    item(tasks, tr("А&дреса и Контакты (Alt+д)"), [this] { showPage(2); });
    item(tasks, tr("Гла&шатай (Alt+ш)"), [this] { showPage(3); });
    item(tasks, tr("С&сылки Интернета  (Alt+c)"), [this] { showPage(4); });
    item(tasks, tr("П&рограммы и Документы (Alt+р)"), [this] { showPage(5); });
    item(tasks, tr("Парол&и (Alt+и)"), [this] { showPage(6); });
    tasks->addSeparator();
    item(tasks, tr("Выход из программы (Alt+F4)"), [this] { exitProgram(); });

    QMenu *tools = menuBar()->addMenu(tr("Инстр&ументы"));
    item(tools, tr("Р&езервное копирование (Alt+e)"), [this] {
        if (ensureDialogs())
            m_backup->exec();
    });
    item(tools, tr("В&осстановление данных (Alt+o)"), [this] {
        if (ensureDialogs()) {
            m_restore->show();
            m_restore->raise();
            m_restore->activateWindow();
        }
    });
    item(tools, tr("Оп&тимизация базы данных (Alt+т)"), [this] {
        if (ensureDialogs()) {
            m_repair->exec();
            layoutGrids();
        }
    });
    m_changePassword = item(tools, tr("Смена парол&я  (Alt+я)"), [this] {
        if (ensureDialogs())
            m_changePass->exec();
    });
    item(tools, tr("Настро&йки программы (Alt+й)"), [this] { openSettings(); });
    addVaultItems(tools);
    tools->addSeparator();
    item(tools, tr("Экспорт в iCalendar..."), [this] { Exchange::exportCalendar(m_db, this); });
    item(tools, tr("Импорт из iCalendar..."), [this] {
        Exchange::importCalendar(m_db, this);
        layoutGrids();
    });
    item(tools, tr("Экспорт адресов в vCard..."), [this] { Exchange::exportAddresses(m_db, this); });
    item(tools, tr("Импорт адресов из vCard..."), [this] {
        Exchange::importAddresses(m_db, this);
        layoutGrids();
    });
    tools->addSeparator();
    item(tools, tr("Синхронизация…"), [this] {
        SyncDialog *d = syncDialog();
        d->load();
        d->exec();
    });
    m_syncNow = item(tools, tr("Синхронизировать сейчас"), [this] { m_sync->syncNow(); });
    m_syncNow->setObjectName("syncNow");
    m_syncNow->setShortcut(QKeySequence(Qt::Key_F12));
    m_syncNow->setShortcutContext(Qt::WindowShortcut);
    m_syncNow->setToolTip(tr("Синхронизировать сейчас (F12)"));
    m_syncNow->setIcon(Icons::themed(QStringLiteral("view-refresh"),
                                     [] { return Icons::get(QStringLiteral("view-refresh"), "⟳", Qt::darkGreen); }));

    QMenu *extra = menuBar()->addMenu(tr("&Дополнительно"));
    item(extra, tr("Написать письмо"), [] {
        openOrSay(
            QUrl("mailto:"),
            QT_TRANSLATE_NOOP("MainWindow",
                              "Не удалось открыть программу для писем: на компьютере не выбрана почтовая программа."));
    });
    auto start = [](QStringList (*list)(), const char *missing) {
        return [list, missing] {
            const QString p = Platform::instance().findProgram(list());
            if (p.isEmpty())
                Msg::error(tr(missing));
            else if (!Platform::instance().startProgram(p))
                Msg::error(tr("Не удалось запустить программу «%1».").arg(p));
        };
    };
    item(extra, tr("Калькулятор"),
         start(&DesktopPrograms::calculators,
               QT_TRANSLATE_NOOP("MainWindow", "Калькулятор не найден на этом компьютере.")));
    item(extra, tr("Текстовый редактор \"Блокнот\""),
         start(&DesktopPrograms::textEditors,
               QT_TRANSLATE_NOOP("MainWindow", "Текстовый редактор не найден на этом компьютере.")));
    item(extra, tr("Графический редактор \"Paint\""),
         start(&DesktopPrograms::paintPrograms,
               QT_TRANSLATE_NOOP("MainWindow", "Графический редактор не найден на этом компьютере.")));

    QMenu *help = menuBar()->addMenu(tr("Помо&щь"));
    item(help, tr("О про&грамме (Alt+г)"), [this] {
        if (ensureDialogs())
            m_about->exec();
    });
    item(help, tr("&Помощь (Alt+П)"), [this] { helpWindow()->showChapter(); });
    item(help, tr("Домашняя страни&ца (Alt+ц)"), [] { openOrSay(QUrl(kHomePage), kNoBrowser); });
    item(help, tr("Форум поддержки (Alt+б)"), [] { openOrSay(QUrl(kForum), kNoBrowser); });
}

SyncDialog *MainWindow::syncDialog()
{
    if (!m_syncDialog) {
        m_syncDialog = new SyncDialog(this);
        connect(m_syncDialog, &SyncDialog::saved, m_sync, &SyncRunner::settingsChanged);
    }
    return m_syncDialog;
}

HelpWindow *MainWindow::helpWindow()
{
    if (!m_help)
        m_help = new HelpWindow(this);
    return m_help;
}

QSystemTrayIcon *MainWindow::tray() const
{
    if (!m_tray)
        const_cast<MainWindow *>(this)->buildTray();
    return m_tray;
}

QMenu *MainWindow::trayMenu() const
{
    return tray(), m_trayMenu;
}

void MainWindow::buildTray()
{
    m_tray = new QSystemTrayIcon(Icons::emblem(), this);
    m_tray->setObjectName("tray");
    m_tray->setToolTip(tr("Quillmere 7 Про"));
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName("trayMenu");
    const QStringList pages{tr("Блокнот"),          tr("Адреса и Контакты"),     tr("Ririvira"),
                            tr("Ссылки Интернета"), tr("Программы и Документы"), tr("Пароли")};
    for (int i = 0; i < pages.size(); ++i)
        connect(m_trayMenu->addAction(pages[i]), &QAction::triggered, this, [this, i] { trayPageItem(i + 1); });
    m_trayMenu->addSeparator();
    connect(m_trayMenu->addAction(tr("Сообщения на сегодня")), &QAction::triggered, this,
            [this] { static_cast<CrierPage *>(page(3))->showTodaysMessages(); });
    connect(m_trayMenu->addAction(tr("Настройки программы")), &QAction::triggered, this, &MainWindow::openSettings);
    connect(m_trayMenu->addAction(tr("Домашняя страница")), &QAction::triggered, this,
            [] { openOrSay(QUrl(kHomePage), kNoBrowser); });
    connect(m_trayMenu->addAction(tr("О программе")), &QAction::triggered, this, [this] {
        if (ensureDialogs())
            m_about->exec();
    });
    m_trayMenu->addSeparator();
    connect(m_trayMenu->addAction(tr("Выход из программы")), &QAction::triggered, this, &MainWindow::exitProgram);
    m_tray->setContextMenu(m_trayMenu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
            trayActivated();
    });
    if (m_protection) // prepared: the settings are read
        m_tray->setVisible(Settings::current().trayclick);
}

void MainWindow::applyGeometry()
{
    const AppSettings &s = Settings::current();
    QList<QRect> screens;
    if (QScreen *p = QApplication::primaryScreen())
        screens << p->availableGeometry();
    for (QScreen *sc : QApplication::screens())
        if (sc != QApplication::primaryScreen())
            screens << sc->availableGeometry();
    auto apply = [&](const QRect &r) {
        resize(r.size());
        move(r.topLeft());
    };
    if (s.ap_pos == "maxsimise") {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (s.ap_pos == "custom") {
        if (s.memsize)
            apply(WindowPlace::place(QRect(s.pleft, s.ptop, s.pwidth, s.pheigth), screens, QSize(800, 670)));
        else
            resize(WindowPlace::centred(QSize(800, 670), screens).size());
    } else if (s.ap_pos == "default") {
        apply(WindowPlace::centred(QSize(800, 670), screens));
    } else {
        apply(WindowPlace::centred(QSize(785, 570), screens));
    }
}

void MainWindow::applySkin()
{
    const AppSettings &s = Settings::current();
    QString sheet;
    if (s.onskin) {
        QFile f(WindowPlace::skinFile(s.skinName, Paths::skinsFolder()));
        if (f.open(QIODevice::ReadOnly))
            sheet = QString::fromUtf8(f.readAll());
    }
    qApp->setStyleSheet(sheet);
    // Breeze's toolbar icons are dark lines: on a dark skin its dark variant shows them.
    QWidget probe;
    probe.ensurePolished();
    const bool dark = probe.palette().color(QPalette::Window).lightness() < 128;
    const QString want = dark ? QStringLiteral("breeze-dark") : QStringLiteral("breeze");
    Icons::useFallbackTheme();
    for (auto [get, set] : {std::pair{&QIcon::themeName, &QIcon::setThemeName},
                            std::pair{&QIcon::fallbackThemeName, &QIcon::setFallbackThemeName}}) {
        const QString now = get();
        if ((now == QLatin1String("breeze") || now == QLatin1String("breeze-dark")) && now != want)
            set(want);
    }
    update();
}

void MainWindow::applyFonts()
{
    const QFont f = App::userFont();
    setFont(f);
    for (Page *p : m_pages)
        if (p)
            p->applyFont(f);
    fitTabs();
    fitPanels();
}

void MainWindow::fitTabs()
{
    // Icon and whole caption in the window's font, or in a smaller one where six of them
    // would not fit the window's width (800 pixels by default): a larger chosen font
    // shrinks further than the default one, never below a still readable size.
    QTabBar *bar = m_tabs->tabBar();
    QFont f = font();
    const qreal full = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    const qreal least = qMin(full, qMin(full * 0.7, 6.5));
    const int room = (testAttribute(Qt::WA_Resized) ? width() : 800) - 4;
    for (qreal pt = full; pt >= least; pt -= 0.5) {
        f.setPointSizeF(pt);
        bar->setFont(f);
        if (bar->sizeHint().width() <= room)
            break;
    }
    m_tabsFitFor = width();
}

void MainWindow::fitPanels()
{
    // The widths of the design are the least; a longer text in the user's font widens its
    // panel. Where the four would not fit the window in that font (a large one), the
    // status bar takes a smaller one, as the tabs do.
    QStringList captions;
    for (int n = 1; n <= 6; ++n)
        captions << Page::captionOf(n);
    QFont f = font();
    const qreal full = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    const qreal least = qMin(full, qMin(full * 0.7, 6.5));
    const int window = testAttribute(Qt::WA_Resized) ? width() : 800;
    constexpr int kFrames = 30; // the bar's margins, spacing and size grip
    int widths[3] = {};
    for (qreal pt = full; pt >= least; pt -= 0.5) {
        f.setPointSizeF(pt);
        const QFontMetrics fm(f);
        auto room = [&fm](const QStringList &texts, int least) {
            int w = least;
            for (const QString &t : texts)
                w = qMax(w, fm.horizontalAdvance(t) + 12);
            return w;
        };
        widths[0] = room({m_panels[0]->text()}, 90);
        widths[1] = room(captions, 150);
        widths[2] = room({m_panels[2]->text()}, 60);
        const int status = room({m_panels[3]->text()}, 200);
        if (widths[0] + widths[1] + widths[2] + status + kFrames <= window)
            break;
    }
    if (statusBar()->font() != f)
        statusBar()->setFont(f);
    for (int i = 0; i < 3; ++i)
        m_panels[i]->setFixedWidth(widths[i]);
    m_panels[3]->setMinimumWidth(200);
}

void MainWindow::showStatus(const QString &text)
{
    m_panels[3]->setText(text);
    if (m_protection) // prepared: the user's font is known
        fitPanels();
}

void MainWindow::layoutGrids()
{
    for (Page *p : m_pages)
        if (p)
            p->layoutGrids();
}

void MainWindow::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (!m_shownPending) {
        m_shownPending = true;
        QTimer::singleShot(0, this, &MainWindow::onShown);
    }
}

void MainWindow::onShown()
{
    m_shownPending = false;
    if (m_firstShow) {
        // The emblem (drawn in four sizes) and the notification-area icon come once the
        // window is on the screen.
        setWindowIcon(Icons::emblem());
        tray();
        // The start-up password was answered before this window was made (Startup).
        AppSettings &s = Settings::current();
        if (s.tday) {
            const QString today = Dates::toStored(Clock::today());
            if (m_db.exists("Select * From Recs\nWhere Data = ?", {today})
                && Msg::askInfo(tr("В блокноте есть записи на текущую дату. Открыть блокнот с группировкой записей на "
                                   "сегодняшнюю дату?"))) {
                static_cast<NotebookPage *>(page(1))->selectToday();
                showPage(1);
            }
        }
        m_firstShow = false;
        s.tday = false;
        QTimer::singleShot(3000, this, [this] { autoBackupOf(this)->atStart(); });
        QTimer::singleShot(1500, m_sync, &SyncRunner::atStart);
        // The windows of the menus come once the window is on the screen.
        ensureDialogs();
        fitToScreen();
        // The keys of a page act while its grid has the focus: start there.
        if (Page *p = page(activePage()))
            p->focusGrid();
    }
    if (m_db.runOverdueRule() > 0)
        for (const char *n : {"Recs", "RecsB"}) {
            Dataset &ds = m_db[n];
            // Rows not read yet are read fresh when asked for; reopening would read them now.
            if (ds.isOpen())
                ds.rowsRead() ? ds.reopen() : ds.open();
        }
    layoutGrids();
}

void MainWindow::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        // By now the window manager has framed the window: the frame is known.
        fitToScreen();
        layoutGrids();
    }
    QMainWindow::changeEvent(e);
}

void MainWindow::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (m_protection && m_tabsFitFor != width()) { // prepared: the user's font is known
        fitTabs();
        fitPanels();
    }
}

void MainWindow::fitToScreen()
{
    // The size of the design is the client area: with the frame around it the window may
    // be taller than a small screen, its status bar below the edge. The frame stays inside.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QScreen *sc = screen();
    if (!sc)
        return;
    const QRect area = sc->availableGeometry();
    const QRect frame = frameGeometry(), inner = geometry();
    if (area.contains(frame))
        return;
    const int across = frame.width() - inner.width(), down = frame.height() - inner.height();
    resize(size().boundedTo(QSize(area.width() - across, area.height() - down)).expandedTo(minimumSize()));
    const QSize whole = size() + QSize(across, down);
    const int x = qBound(area.left(), frame.left(), qMax(area.left(), area.right() + 1 - whole.width()));
    const int y = qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() + 1 - whole.height()));
    move(x, y); // a window's position is its frame's
}

void MainWindow::setTrayCheck(bool (*check)())
{
    trayCheck = check ? check : &QSystemTrayIcon::isSystemTrayAvailable;
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    // Without a notification area a hidden window could only come back by a second
    // start: closing then ends the program as with ontray off.
    if (Settings::current().ontray && trayCheck()) {
        e->ignore();
        hide();
        tray()->setVisible(true);
        m_inTray = true;
        return;
    }
    storeOnClose();
    if (m_passwords)
        m_passwords->programEnding();
    m_sync->atExit(3000);
    autoBackupOf(this)->atExit();
    m_db.closeAll();
    e->accept();
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::storeOnClose()
{
    const AppSettings &s = Settings::current();
    IniFile ini(Paths::settingsFile());
    if (s.memsize) {
        // Frame position and window size, as they are restored; a maximised window stores its maximised size.
        ini.writeInt("Sizes", "ptop", pos().y());
        ini.writeInt("Sizes", "pleft", pos().x());
        ini.writeInt("Sizes", "pheigth", height());
        ini.writeInt("Sizes", "pwidth", width());
    }
    if (s.on_apage)
        ini.writeInt("Setting", "a_page", activePage());
    ini.sync();
}

void MainWindow::comeBackFromTray()
{
    if (!m_inTray)
        return;
    show();
    m_inTray = false;
    if (!Settings::current().trayclick)
        tray()->setVisible(false);
}

void MainWindow::trayActivated()
{
    comeBackFromTray();
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::trayPageItem(int number)
{
    const bool wasInTray = m_inTray;
    comeBackFromTray();
    if (number == 1 && wasInTray)
        Settings::current().ontray = false;
    showPage(number);
}

void MainWindow::exitProgram()
{
    Settings::current().ontray = false;
    close();
}

void MainWindow::activateFromSecondStart()
{
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::addVaultItems(QMenu *tools)
{
    m_lockVault = tools->addAction(tr("Заблокировать хранилище паролей"));
    m_lockVault->setObjectName("lockVault");
    m_lockVault->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    m_lockVault->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_lockVault, &QAction::triggered, this, [] {
        VaultLock &lock = VaultLock::instance();
        if (!lock.available())
            Msg::info(tr("Хранилище паролей не зашифровано: его блокировка действует, пока запуск программы "
                         "защищён паролем (Настройки программы)."));
        else
            lock.lock();
    });
    connect(tools->addAction(tr("Экспорт хранилища паролей в KeePass...")), &QAction::triggered, this,
            [this] { VaultExchange::exportVault(m_db, this); });
    connect(tools->addAction(tr("Импорт в хранилище паролей из KeePass...")), &QAction::triggered, this, [this] {
        VaultExchange::importVault(m_db, this);
        layoutGrids();
    });
}

void MainWindow::applyVaultLock()
{
    VaultLock &lock = VaultLock::instance();
    lock.attach(&m_db, m_protection->file());
    lock.setIdleMinutes(VaultLock::storedIdleMinutes());
    // The session bus is asked only while there is something to lock.
    if (m_protection->protectionFlag())
        lock.listenToScreenLock();
}
