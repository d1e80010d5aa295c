/*
 * Lets the user enter the sync account and choose, for each of the three kinds of data, a
 * collection on the server, a new one or none. Both the search and the save read the fields in the
 * window, post a job that works on copies in a thread of the dialog, and apply the Attempt it
 * returns back in the window. A counter ties an answer to the attempt that asked for it, so that
 * stopping or closing needs no wait: the thread is let go and its late answer is dropped. A
 * refused certificate that the user accepts is held in m_fingerprint and the same step is started
 * again with it. The settings are written last, once the new collections have addresses.
 */
#include "syncui/syncdialog.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "ui/dialogkit.h"

#include "syncui/syncpassword.h"
#include "syncui/syncthread.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {
// Milliseconds, set on every transport that connectTo() opens, for the search and for making
// collections alike.
constexpr int kTimeoutMs = 15000;
// The values double as indexes into m_rows, the captions, Attempt::made and the arrays of save(),
// and as rows of the grid, so they have to stay 0, 1 and 2 in the order notebook, reminders,
// addresses.
const SyncTarget::Data kAll[] = {SyncTarget::Notebook, SyncTarget::Reminders, SyncTarget::Addresses};

// Decides whether a found collection is offered for that data. Address books go with addresses
// alone; a calendar has to list VTODO for the notebook or VEVENT for the reminders. One listing
// just VEVENT is therefore offered for the reminders but not for the notebook.
bool fits(SyncTarget::Data data, const DavCollection &c)
{
    if (data == SyncTarget::Addresses)
        return c.kind == DavCollection::AddressBook;
    if (c.kind != DavCollection::Calendar)
        return false;
    // A calendar that names no components takes any.
    return c.components.isEmpty()
        || c.components.contains(data == SyncTarget::Notebook ? QStringLiteral("VTODO") : QStringLiteral("VEVENT"));
}

// What a new collection of that data holds: the notebook's records go as to-dos and may
// come back as the events they came as; the messages are events.
QStringList componentsOf(SyncTarget::Data data)
{
    return data == SyncTarget::Notebook ? QStringList{"VEVENT", "VTODO"} : QStringList{"VEVENT"};
}

// What a job brings back to the window. After a failure, made may still hold addresses: those of
// the collections created before the step that failed, indexed by SyncTarget::Data, with an empty
// address for the rest.
struct Attempt {
    bool ok = false;
    DavError error;
    DavDiscovery found;
    QUrl made[3];
};

// The password typed, else the one kept for the account.
std::optional<QString> passwordOf(const SyncConfig &c, const QString &typed)
{
    // An empty field means "the one already kept", as the placeholder of the box tells the user.
    // The lookup may wait for the secret store, so this is called inside the posted jobs.
    return typed.isEmpty() ? SyncPassword::find(c) : std::optional<QString>(typed);
}

// Returns null when no transport can be opened and leaves the reason in the attempt's error text;
// callers must then not ask the transport for its last error.
std::unique_ptr<DavTransport> connectTo(const SyncConfig &c, const QString &password, Attempt &a)
{
    QString why;
    std::unique_ptr<DavTransport> t = openDavTransport(c.account(password), &why);
    if (!t)
        a.error.text = why;
    else
        t->setTimeout(kTimeoutMs);
    return t;
}
}

SyncDialog::SyncDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("syncAccount");
    setWindowTitle(tr("Синхронизация"));
    auto *lay = new QVBoxLayout(this);

    auto *account = new QGroupBox(tr("Сервер календарей и адресов (CalDAV и CardDAV)"), this);
    auto *form = new QFormLayout(account);
    m_server = new QLineEdit(account);
    m_server->setObjectName("server");
    m_server->setPlaceholderText(QStringLiteral("https://example.org/"));
    form->addRow(tr("&Адрес сервера:"), m_server);
    m_user = new QLineEdit(account);
    m_user->setObjectName("user");
    form->addRow(tr("&Пользователь:"), m_user);
    m_password = new QLineEdit(account);
    m_password->setObjectName("password");
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Пар&оль:"), m_password);
    m_check = new QPushButton(tr("Проверить"), account);
    m_check->setObjectName("check");
    m_stop = new QPushButton(tr("Прервать"), account);
    m_stop->setObjectName("stop");
    m_stop->setEnabled(false);
    // In a dialog, push buttons are auto-default unless told otherwise; without this, Enter could
    // start a check instead of pressing OK.
    for (QPushButton *b : {m_check, m_stop})
        b->setAutoDefault(false);
    m_busy = new QProgressBar(account);
    m_busy->setObjectName("busy");
    // A range of 0 to 0 makes Qt show a moving busy indicator, since the length of a search is not
    // known.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->hide();
    m_what = new QLabel(account);
    m_what->setObjectName("what");
    auto *row = new QHBoxLayout;
    row->addWidget(m_check);
    row->addWidget(m_stop);
    row->addWidget(m_busy, 1);
    form->addRow(row);
    form->addRow(m_what);
    lay->addWidget(account);

    auto *where = new QGroupBox(tr("Что и куда синхронизировать"), this);
    auto *grid = new QGridLayout(where);
    const char *captions[] = {QT_TR_NOOP("&Блокнот:"), QT_TR_NOOP("&Напоминания:"), QT_TR_NOOP("Адр&еса:")};
    const char *names[]
        = {QT_TR_NOOP("Quillmere — блокнот"), QT_TR_NOOP("Quillmere — напоминания"), QT_TR_NOOP("Quillmere — адреса")};
    // The value of d is at once the grid row, the index of the caption and the number in the
    // object names, e.g. choice0 and newName0 for the notebook.
    for (SyncTarget::Data d : kAll) {
        Row &r = m_rows[d];
        r.choice = new QComboBox(where);
        r.choice->setObjectName(QStringLiteral("choice%1").arg(int(d)));
        r.name = new QLineEdit(tr(names[d]), where);
        r.name->setObjectName(QStringLiteral("newName%1").arg(int(d)));
        r.name->setToolTip(tr("Название новой коллекции на сервере"));
        grid->addWidget(DialogKit::label(tr(captions[d]), r.choice, where), d, 0);
        grid->addWidget(r.choice, d, 1);
        grid->addWidget(r.name, d, 2);
        // The name box is usable just while "new" is chosen. The lambda copies the two pointers,
        // because r is a reference local to this loop.
        connect(r.choice, &QComboBox::currentIndexChanged, r.name,
                [c = r.choice, n = r.name] { n->setEnabled(c->currentIndex() == kNew); });
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    m_every = new QSpinBox(where);
    m_every->setObjectName("every");
    // Up to a day, 1440 minutes. The lowest value, 0, is shown as the special text below and
    // stands for no automatic syncs.
    m_every->setRange(0, 24 * 60);
    m_every->setSuffix(tr(" мин."));
    m_every->setSpecialValueText(tr("только вручную"));
    grid->addWidget(DialogKit::label(tr("&Каждые:"), m_every, where), 3, 0);
    grid->addWidget(m_every, 3, 1);
    lay->addWidget(where);
    auto *note = new QLabel(tr("Синхронизация идёт также после запуска программы и при выходе из неё. Пароль "
                               "хранится в хранилище паролей рабочего стола, а где его нет — зашифрованным, пока "
                               "запуск программы защищён паролем; иначе он спрашивается один раз за запуск."),
                            this);
    note->setWordWrap(true);
    lay->addWidget(note);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    m_cancel = new QPushButton(tr("Отмена"), this);
    m_cancel->setObjectName("cancel");
    m_cancel->setAutoDefault(false);
    lay->addLayout(DialogKit::buttonRow({m_ok, m_cancel}));

    connect(m_check, &QPushButton::clicked, this, &SyncDialog::check);
    connect(m_stop, &QPushButton::clicked, this, &SyncDialog::stop);
    connect(m_ok, &QPushButton::clicked, this, &SyncDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &SyncDialog::reject);
    // Comes last: it fills the widgets made above.
    load();
}

SyncDialog::~SyncDialog()
{
    // The thread belongs to the application and not to the dialog, so it has to be released here
    // or it would stay until the program ends.
    abandonThread();
}

SyncThread &SyncDialog::thread()
{
    // Made at the first job, and again at the first one after abandonThread(). Its parent is qApp
    // so that a request still under way can outlive the dialog.
    if (!m_thread)
        m_thread = new SyncThread(qApp);
    return *m_thread;
}

// Lets go of the thread without blocking the window. The search, if there was one, is told to give
// up, and m_thread is cleared at once so that the next job gets a new thread and does not queue
// behind the old request.
void SyncDialog::abandonThread()
{
    // A request still waiting for its answer is not waited for here: the thread goes once it is done.
    if (m_stopSearch)
        *m_stopSearch = true;
    if (!m_thread)
        return;
    SyncThread *old = m_thread;
    m_thread = nullptr;
    // The empty job is there for its answer, which deletes the thread after the work posted
    // earlier. It captures the thread and not the dialog, which may be gone by then.
    old->post<int>([] { return 0; }, [old](const int &) { old->deleteLater(); });
}

void SyncDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    DialogKit::centre(this);
}

void SyncDialog::load()
{
    const SyncConfig c = SyncConfig::load();
    m_server->setText(c.server.toDisplayString());
    m_user->setText(c.user);
    m_password->clear();
    m_password->setPlaceholderText(c.configured() ? tr("прежний") : QString());
    m_every->setValue(c.every);
    m_fingerprint = c.fingerprint;
    // The server is not asked on opening. Each list gets the two fixed entries and, through the
    // calls below, the address saved in the settings, which offer() adds although no collection
    // was found yet.
    fillChoices({});
    offer(SyncTarget::Notebook, {}, c.notebook);
    offer(SyncTarget::Reminders, {}, c.reminders);
    offer(SyncTarget::Addresses, {}, c.addresses);
}

// The account as it stands in the window, with the collections left empty; save() fills them in.
// The fingerprint comes from m_fingerprint, which is how a certificate just accepted reaches the
// next attempt.
SyncConfig SyncDialog::fields() const
{
    SyncConfig c;
    QString server = m_server->text().trimmed();
    if (!server.isEmpty() && !server.contains(QStringLiteral("://")))
        server.prepend(QStringLiteral("https://"));
    c.server = QUrl(server, QUrl::StrictMode);
    c.user = m_user->text().trimmed();
    c.every = m_every->value();
    c.fingerprint = m_fingerprint;
    return c;
}

void SyncDialog::fillChoices(const QList<DavCollection> &collections)
{
    // chosen(d) is evaluated before offer() clears the list, so a new search keeps what the user
    // had picked.
    for (SyncTarget::Data d : kAll)
        offer(d, collections, chosen(d));
}

// Rebuilds one list and selects want, if it is given. Without it the choice "new" is kept, and
// otherwise the list falls back to none. With two fitting collections the entries are 0 none, 1
// new, 2 and 3 the collections; a want equal to the second selects 3, and one that was not found
// is appended and selected as 4.
void SyncDialog::offer(SyncTarget::Data data, const QList<DavCollection> &collections, const QUrl &want)
{
    QComboBox *box = m_rows[data].choice;
    // Read before clear(), which loses the selection. At the first call the list is still empty,
    // hence the test of the count.
    const bool wantNew = box->count() > 0 && box->currentIndex() == kNew;
    box->clear();
    // These two entries must come first and in this order: their positions are kNone and kNew, and
    // everything above kNew is taken to carry an address.
    box->addItem(tr("не синхронизировать"));
    box->addItem(data == SyncTarget::Addresses ? tr("новая адресная книга:") : tr("новый календарь:"));
    for (const DavCollection &c : collections)
        if (fits(data, c))
            box->addItem(c.displayName.isEmpty()
                             ? c.url.path()
                             : c.displayName + QStringLiteral(" (") + c.url.path() + QLatin1Char(')'),
                         c.url);
    int at = wantNew ? kNew : kNone;
    if (want.isValid() && !want.isEmpty()) {
        at = box->findData(want);
        if (at < 0) { // chosen before, not (yet) found: kept as it is
            box->addItem(want.path(), want);
            at = box->count() - 1;
        }
    }
    box->setCurrentIndex(at);
    m_rows[data].name->setEnabled(at == kNew);
}

QUrl SyncDialog::chosen(SyncTarget::Data data) const
{
    const QComboBox *box = m_rows[data].choice;
    // None, new and an empty list (index -1) all give an empty address, so the caller has to look
    // at the index itself to tell "new" from "none".
    return box->currentIndex() > kNew ? box->currentData().toUrl() : QUrl();
}

// Switches the window between idle and busy. Check and OK are off while a job runs, so one attempt
// is under way at a time; called without a text it also clears the message line.
void SyncDialog::setWorking(bool on, const QString &what)
{
    m_working = on;
    m_busy->setVisible(on);
    m_stop->setEnabled(on);
    m_check->setEnabled(!on);
    m_ok->setEnabled(!on);
    m_what->setText(what);
}

void SyncDialog::stop()
{
    if (!m_working)
        return;
    // The number goes up first, so an answer already on its way no longer matches and is dropped.
    // A stopped save ends here too, and is also reported through checked(false).
    ++m_attempt;
    abandonThread();
    setWorking(false, tr("Прервано."));
    emit checked(false);
}

void SyncDialog::reject()
{
    // Cancel and Escape both come through here. A job in progress is dropped before the dialog
    // closes, and with none running stop() does nothing.
    stop();
    QDialog::reject();
}

// True means that the user accepted and the caller should repeat its step. The fingerprint is
// merely held in the dialog at this point; it reaches the settings if save() completes.
bool SyncDialog::trustCertificate(const DavError &e)
{
    if (e.kind != DavError::Tls || e.fingerprint.isEmpty())
        return false;
    if (!Msg::warning(tr("Сертификат сервера %1 не заверен известным центром сертификации.\n\nОтпечаток "
                         "SHA-256:\n%2\n\nДоверять этому сертификату?")
                          .arg(fields().server.host(), QString::fromLatin1(e.fingerprint))))
        return false;
    m_fingerprint = e.fingerprint;
    return true;
}

void SyncDialog::check()
{
    const SyncConfig c = fields();
    if (!c.server.isValid() || c.server.host().isEmpty()) {
        Msg::error(tr("Укажите адрес сервера, например https://example.org/."));
        m_server->setFocus();
        return;
    }
    const int attempt = ++m_attempt;
    setWorking(true, tr("Поиск коллекций на сервере…"));
    const QString typed = m_password->text();
    // A fresh flag for each search, since the old one may already be set. The job shares its
    // ownership, so the raw pointer given to the transport stays valid even when the dialog has
    // gone or another search has replaced the member.
    m_stopSearch = std::make_shared<std::atomic_bool>(false);
    thread().post<Attempt>(
        [c, typed, stop = m_stopSearch] {
            Attempt a;
            const std::optional<QString> pw = passwordOf(c, typed);
            // Without a typed or kept password the server is asked with an empty one, and its
            // refusal is shown like any other error.
            if (std::unique_ptr<DavTransport> t = connectTo(c, pw.value_or(QString()), a)) {
                t->setCancel(stop.get());
                a.ok = t->discover(&a.found);
                a.error = t->lastError();
            }
            return a;
        },
        [this, self = QPointer<SyncDialog>(this), attempt](const Attempt &a) {
            // The order of the two tests matters: m_attempt is read through this, which may be
            // used only once self shows that the dialog still exists.
            if (!self || attempt != m_attempt) // closed, or stopped meanwhile
                return;
            setWorking(false);
            if (!a.ok) {
                if (trustCertificate(a.error)) {
                    // Reads the fields again and so sends the accepted fingerprint; checked() is
                    // left to that second search.
                    check();
                    return;
                }
                m_what->setText(tr("Коллекции не найдены."));
                Msg::error(tr("Не удалось найти коллекции на сервере %1: %2")
                               .arg(fields().server.toDisplayString(), a.error.text));
                emit checked(false);
                return;
            }
            fillChoices(a.found.collections);
            m_what->setText(tr("Найдено коллекций: %1.").arg(a.found.collections.size()));
            emit checked(true);
        });
}

void SyncDialog::save()
{
    if (m_working)
        return;
    SyncConfig c = fields();
    const bool any = std::any_of(std::begin(kAll), std::end(kAll),
                                 [this](SyncTarget::Data d) { return m_rows[d].choice->currentIndex() != kNone; });
    // An address is required once any row is not "none". With all three at none, the account can
    // be saved without a server.
    if (any && (!c.server.isValid() || c.server.host().isEmpty())) {
        Msg::error(tr("Укажите адрес сервера, например https://example.org/."));
        m_server->setFocus();
        return;
    }
    bool make[3] = {};
    QString names[3];
    for (SyncTarget::Data d : kAll) {
        // The names are tested before the job is posted, so a missing one cannot leave some of the
        // collections made and others not.
        make[d] = m_rows[d].choice->currentIndex() == kNew;
        names[d] = m_rows[d].name->text().trimmed();
        if (make[d] && names[d].isEmpty()) {
            Msg::error(tr("Введите название новой коллекции."));
            m_rows[d].name->setFocus();
            return;
        }
    }
    // A row set to "new" gives an empty address here; the answer below puts in the one that was
    // made.
    c.notebook = chosen(SyncTarget::Notebook);
    c.reminders = chosen(SyncTarget::Reminders);
    c.addresses = chosen(SyncTarget::Addresses);
    const int attempt = ++m_attempt;
    // The job runs even with nothing to create, because keeping the password may wait for the
    // secret store and must stay off the window's thread.
    setWorking(true, make[0] || make[1] || make[2] ? tr("Создание коллекций на сервере…") : QString());
    const QString typed = m_password->text();
    const std::array<bool, 3> toMake{make[0], make[1], make[2]};
    const QStringList titles{names[0], names[1], names[2]};
    thread().post<Attempt>(
        [c, typed, toMake, titles] {
            Attempt a;
            a.ok = true;
            if (toMake[0] || toMake[1] || toMake[2]) {
                const std::optional<QString> pw = passwordOf(c, typed);
                std::unique_ptr<DavTransport> t = connectTo(c, pw.value_or(QString()), a);
                // Discovery comes first because it supplies the home addresses under which the new
                // collections are created.
                a.ok = t && t->discover(&a.found);
                for (SyncTarget::Data d : kAll) {
                    // After the first failure the remaining rows are passed over, while the
                    // addresses made so far stay in a.made.
                    if (!a.ok || !toMake[d])
                        continue;
                    const bool book = d == SyncTarget::Addresses;
                    const QUrl home = book ? a.found.addressBookHome : a.found.calendarHome;
                    const QUrl url = home.resolved(QUrl(QUuid::createUuid().toString(QUuid::WithoutBraces) + '/'));
                    a.ok = book ? t->makeAddressBook(url, titles[d]) : t->makeCalendar(url, titles[d], componentsOf(d));
                    if (a.ok)
                        a.made[d] = url;
                }
                // With no transport, connectTo() has already written the reason, and there is no
                // object to ask.
                if (t && !a.ok)
                    a.error = t->lastError();
            }
            // A password is stored after the steps above went through; an empty field leaves the
            // kept one as it is.
            if (a.ok && !typed.isEmpty())
                SyncPassword::keep(c, typed);
            return a;
        },
        [this, self = QPointer<SyncDialog>(this), attempt, c](const Attempt &a) {
            if (!self || attempt != m_attempt)
                return;
            // Has to come before the repeated save() below, which returns at once while m_working
            // is set.
            setWorking(false);
            // Starts from the fields as they were when OK was pressed, whatever has been typed in
            // the window since.
            SyncConfig done = c;
            // Those made before a failure are chosen: asked again, they are found, not made twice.
            QUrl *urls[] = {&done.notebook, &done.reminders, &done.addresses};
            for (SyncTarget::Data d : kAll)
                if (a.made[d].isValid() && !a.made[d].isEmpty()) {
                    *urls[d] = a.made[d];
                    // Selects the made address in its list, so on a retry the row is no longer at
                    // kNew and chosen() returns that address.
                    offer(d, {}, a.made[d]);
                }
            if (!a.ok) {
                if (trustCertificate(a.error)) {
                    save();
                    return;
                }
                Msg::error(tr("Не удалось создать коллекцию на сервере %1: %2")
                               .arg(done.server.toDisplayString(), a.error.text));
                return;
            }
            // If the file cannot be written the dialog stays open, with the new collections
            // selected, and OK can be pressed again.
            if (!done.save()) {
                Msg::error(tr("Не удалось записать настройки синхронизации в файл %1.")
                               .arg(QDir::toNativeSeparators(Paths::settingsFile())));
                return;
            }
            emit saved();
            accept();
        });
}
