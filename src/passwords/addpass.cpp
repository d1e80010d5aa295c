/*
 * Edits one vault entry in a modal form and writes it to the Passwd table. The mode has to be set
 * before exec(), because prepare() reads it there to fill the boxes, either empty or from the
 * current row of the "Pass" dataset. From then on generate() may replace the password, and apply()
 * checks the form, opens a locked vault, stores the row and reopens the dataset on it. The vault
 * may lock at any point in between; vaultLocked() then closes an untouched form or hides the
 * password of an edited one.
 */
#include "passwords/addpass.h"

#include "passwords/generator.h"
#include "passwords/passwordfield.h"
#include "passwords/secretclipboard.h"
#include "passwords/secretlineedit.h"
#include "passwords/strengthmeter.h"
#include "passwords/vaultkey.h"
#include "passwords/vaultlock.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "ui/appcontext.h"
#include "ui/dialogkit.h"
#include "ui/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <tuple>

AddPass::AddPass(QWidget *parent) : QDialog(parent)
{
    setObjectName("AddPass");
    setWindowTitle(tr("Добавление записи"));

    m_name = new QLineEdit(this);
    m_name->setObjectName("nameBox");
    m_login = new QLineEdit(this);
    m_login->setObjectName("loginBox");
    m_pass = new SecretLineEdit(this);
    m_pass->setObjectName("passBox");
    // A clipboard given through setClipboard() is used if there is one; otherwise the first copy
    // makes one, owned by the dialog.
    m_pass->setOnCopy([this](const QString &part) {
        if (!m_clipboard)
            m_clipboard = new SecretClipboard(this);
        m_clipboard->copy(part);
    });
    m_strength = new StrengthMeter(this);
    // textChanged also fires for setText(), so the meter follows loaded and generated passwords as
    // well as typed ones.
    connect(m_pass, &QLineEdit::textChanged, m_strength, &StrengthMeter::setPassword);
    m_lockedNote = new QLabel(
        tr("Хранилище заблокировано: введённое сохранится после ввода пароля запуска (кнопка «Применить»)."), this);
    m_lockedNote->setObjectName("lockedNote");
    m_lockedNote->setWordWrap(true);
    m_lockedNote->hide();

    auto *gen = new QGroupBox(tr(" Генератор паролей "), this);
    gen->setObjectName("generatorGroup");
    m_small = new QCheckBox(tr("Использовать строчные символы"), gen);
    m_small->setObjectName("smallBox");
    m_capital = new QCheckBox(tr("Использовать заглавные символы"), gen);
    m_capital->setObjectName("capitalBox");
    m_digit = new QCheckBox(tr("Использовать цифры"), gen);
    m_digit->setObjectName("digitBox");
    m_length = new QComboBox(gen);
    m_length->setObjectName("lengthBox");
    m_length->setEditable(true);
    // A length typed by hand is used as it stands and does not join the list.
    m_length->setInsertPolicy(QComboBox::NoInsert);
    for (int n : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20})
        m_length->addItem(QString::number(n));
    // Four characters at most: a typed length of millions would only freeze the program.
    m_length->lineEdit()->setMaxLength(4);
    m_generate = new QPushButton(tr("Генерировать"), gen);
    m_generate->setObjectName("generateButton");
    std::tie(m_apply, m_cancel) = DialogKit::applyCancel(this);

    auto label = [](const QString &text, QWidget *buddy, QWidget *parent) {
        auto *l = new QLabel(text, parent);
        l->setBuddy(buddy);
        return l;
    };
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(label(tr("Название (метка)"), m_name, this));
    lay->addWidget(m_name);
    lay->addWidget(label(tr("Логин (Имя пользователя)"), m_login, this));
    lay->addWidget(m_login);
    lay->addWidget(label(tr("Пароль"), m_pass, this));
    lay->addWidget(m_pass);
    lay->addWidget(m_strength);
    auto *gl = new QGridLayout(gen);
    gl->addWidget(m_small, 0, 0, 1, 3);
    gl->addWidget(m_capital, 1, 0, 1, 3);
    gl->addWidget(m_digit, 2, 0, 1, 3);
    gl->addWidget(label(tr("Колличество знаков"), m_length, gen), 3, 0);
    gl->addWidget(m_length, 3, 1);
    gl->addWidget(m_generate, 3, 2);
    lay->addWidget(gen);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    lay->addWidget(m_lockedNote);
    lay->addLayout(buttons);
    setMinimumWidth(340);

    connect(m_generate, &QPushButton::clicked, this, [this] { generate(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    connect(m_cancel, &QPushButton::clicked, this, &AddPass::reject);
    // The signal arrives while the dialog is hidden too, which is why vaultLocked() checks
    // visibility first.
    connect(&VaultLock::instance(), &VaultLock::lockedChanged, this, &AddPass::vaultLocked);
}

bool AddPass::edited() const
{
    // Typing sets the modified flag and setText() resets it, so an entry loaded by prepare() does
    // not count as edited. Code that fills a box on the user's behalf must set the flag itself, as
    // generate() does.
    return m_name->isModified() || m_login->isModified() || m_pass->isModified();
}

void AddPass::vaultLocked(bool locked)
{
    if (!isVisible())
        return;
    if (locked && !edited()) {
        // Nothing of the user's: closed, the opened password with it.
        m_pass->clear();
        // The qualified call goes past the override below, which could ask for confirmation.
        QDialog::reject();
        return;
    }
    // Kept as typed, the password out of sight until the vault is open again.
    m_pass->setEchoMode(locked ? QLineEdit::Password : QLineEdit::Normal);
    m_lockedNote->setVisible(locked);
    m_generate->setEnabled(!locked);
}

void AddPass::reject()
{
    // Only edits caught by a locked vault are asked about; with the vault open, cancelling drops
    // them at once. Escape and the window's close button come through here as well, and a refusal
    // leaves the form open.
    if (VaultKey::isLocked() && edited()
        && !Msg::confirm(tr("Хранилище заблокировано, а изменения записи не сохранены. Отменить их?")))
        return;
    // Closing only hides the dialog, so without this the password would stay in the box until the
    // next exec().
    m_pass->clear();
    m_lockedNote->hide();
    QDialog::reject();
}

int AddPass::exec()
{
    // Runs at every opening, so a reused dialog does not show the previous entry or the locked
    // state it was left in.
    prepare();
    return QDialog::exec();
}

void AddPass::prepare()
{
    const AppSettings &s = Settings::current();
    m_small->setChecked(s.add_p);
    m_capital->setChecked(s.add_z);
    m_digit->setChecked(s.add_d);
    m_length->setEditText(QString::number(s.lenpass));
    m_pass->setEchoMode(QLineEdit::Normal);
    m_lockedNote->hide();
    m_generate->setEnabled(true);
    if (m_mode == Edit) {
        setWindowTitle(tr("Редактирование записи"));
        const Dataset &pass = App::db()["Pass"];
        // The key is taken at opening, and apply() writes to it even if the dataset's current row
        // has moved since.
        m_target = pass.currentKey();
        m_name->setText(pass.field("Name").toString());
        m_login->setText(pass.field("Login").toString());
        m_pass->setText(PasswordField::read(pass, pass.current()));
        m_note = tr("Запись успешно изменена.");
    } else {
        setWindowTitle(tr("Добавление записи"));
        // No row to update: apply() takes the key of a new entry from the insert.
        m_target = -1;
        m_name->clear();
        m_login->clear();
        m_pass->clear();
        m_note = tr("Запись успешно добавлена.");
    }
    m_name->setFocus();
}

bool AddPass::generate()
{
    bool whole = false;
    const QString text = m_length->currentText().trimmed();
    const int length = text.toInt(&whole);
    // " 12 " is trimmed and gives 12; "1.5", "abc" and an empty box fail. The password box is
    // still untouched at this point.
    if (!whole) {
        Msg::error(tr("'%1' не является допустимым целым числом.").arg(m_length->currentText()));
        return false;
    }
    m_pass->setText(PasswordGenerator::generate(
        PasswordGenerator::pool(m_small->isChecked(), m_capital->isChecked(), m_digit->isChecked()), length));
    // setText() has just cleared the flag. Without setting it again, a lock would treat a
    // generated password as no edit and close the form over it.
    m_pass->setModified(true);
    if (Settings::current().info)
        Msg::info(tr("Пароль успешно сгенерирован."));
    return true;
}

bool AddPass::apply()
{
    // The values are copied before the vault is opened, so what is stored is what the form held
    // when apply() was called. Nothing is trimmed: a single space counts as filled.
    const QString name = m_name->text(), login = m_login->text(), password = m_pass->text();
    if (name.isEmpty() || login.isEmpty() || password.isEmpty()) {
        Msg::error(tr("Все поля формы должны быть заполнены!"));
        return false;
    }
    // Locked meanwhile: opened first, then stored as typed.
    if (VaultKey::isLocked() && !VaultLock::instance().ensureOpen(this))
        return false;
    // Checked separately from the lock and before any statement runs, so a refusal leaves the
    // table unchanged.
    if (!PasswordField::writable()) {
        Msg::error(tr("Хранилище паролей не открыто паролем запуска: пароль не может быть сохранён."));
        return false;
    }
    DataBase &db = App::db();
    qint64 key = m_target;
    if (m_mode == Edit) {
        // Columns not named here keep their values. Only the password goes through
        // PasswordField::write(); name and login are bound as typed.
        db.exec("Update Passwd Set Name = ?, Login = ?, Pass = ? Where(IDRec = ?)",
                {name, login, PasswordField::write(password), m_target});
    } else {
        // Every apply in mode add is a new entry, duplicates included. "Отсутствует" and
        // "none" are stored values, not translated.
        QSqlQuery q = db.exec("Insert Into Passwd (Name, NameLink, Login, Pass, Type, Path) Values (?, ?, ?, ?, ?, ?)",
                              {name, QStringLiteral("Отсутствует"), login, PasswordField::write(password),
                               QStringLiteral("none"), QStringLiteral("")});
        key = q.lastInsertId().toLongLong();
    }
    // Reopened so that the dataset takes in the change, at the edited row or the one just
    // inserted.
    db["Pass"].reopenAt(key);
    const AppSettings &s = Settings::current();
    if (s.info)
        Msg::info(m_note);
    // With autoClose off the form stays open after a success: another apply in Edit mode updates
    // the same row again.
    if (s.autoClose)
        accept();
    return true;
}
