#include "app/setting.h"

#include "backup/backupsettings.h"
#include "passwords/protection.h"
#include "passwords/sealedprotection.h"
#include "passwords/vaultlock.h"
#include "platform/filedialog.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/qttranslations.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const char *kBuiltInSkin = "Vienna ext(internal)";
// The choice of the page shown at start; the index is what is stored.
const char *const kPages[] = {QT_TRANSLATE_NOOP("Setting", "Ежедневник"),
                              QT_TRANSLATE_NOOP("Setting", "Адреса и Контакты"),
                              QT_TRANSLATE_NOOP("Setting", "Ririvira"),
                              QT_TRANSLATE_NOOP("Setting", "Ссылки Интернета"),
                              QT_TRANSLATE_NOOP("Setting", "Программы и Документы"),
                              QT_TRANSLATE_NOOP("Setting", "Пароли")};

// The parent owns the box, while the layout only places it. The name becomes the object name, by
// which findChild() or a style sheet can reach the widget.
QCheckBox *check(QWidget *parent, const char *name, const QString &caption, QLayout *into)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    into->addWidget(c);
    return c;
}

// Radio buttons with the same parent exclude each other, so the parent passed here decides which
// choices belong together; the layout has no say in that.
QRadioButton *choice(QWidget *parent, const char *name, const QString &caption, QLayout *into)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    into->addWidget(r);
    return r;
}

// The returned box has no layout yet; the caller creates one on it before adding fields.
QGroupBox *group(QWidget *parent, const QString &title, QLayout *into)
{
    auto *g = new QGroupBox(title, parent);
    into->addWidget(g);
    return g;
}

// The buddy link also gives the field an accessible name, which an edit or list box lacks by
// itself. The field must therefore be created before its label.
QLabel *buddyLabel(QWidget *parent, const QString &caption, QWidget *buddy)
{
    auto *l = new QLabel(caption, parent);
    l->setBuddy(buddy);
    return l;
}

// Selects the entry with exactly this text; a text the list does not offer is added first,
// so that applying without a change keeps the stored value.
void selectText(QComboBox *list, const QString &text)
{
    // The added entry stays in the list, so a second call with the same text finds it and makes no
    // duplicate.
    int i = list->findText(text, Qt::MatchExactly);
    if (i < 0) {
        list->insertItem(0, text);
        i = 0;
    }
    list->setCurrentIndex(i);
}

// A whole number typed into a box, or the fallback when the box holds none.
int wholeNumber(const QString &text, int fallback)
{
    // Empty text, "8.5" or a number too large for int leaves ok false and gives the fallback,
    // while " 12 " gives 12. The range is not checked here.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : fallback;
}
}

// Gives the colours in the number form used by the settings file, in the order the lists show
// them. load() compares saved numbers with these, so both sides must use that same form.
QList<int> Setting::standardColours()
{
    // The sixteen standard colours, then money green, sky blue, cream and medium grey.
    const QList<QColor> c{{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                          {128, 0, 128},   {0, 128, 128},   {128, 128, 128}, {192, 192, 192}, {255, 0, 0},
                          {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},
                          {255, 255, 255}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164}};
    QList<int> out;
    for (const QColor &q : c)
        out << AppSettings::stored(q);
    return out;
}

// The entries have a picture but no text; the colour number travels as item data, which load()
// searches and apply() reads back. The dialog is only the first parent: the list moves to the
// group box once its form layout is added there.
QComboBox *Setting::colourList(const char *name)
{
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    for (int stored : standardColours()) {
        QPixmap swatch(48, 14);
        swatch.fill(AppSettings::colour(stored));
        // A one-pixel outline of width 47 and height 13 ends on the last column and row of the 48
        // by 14 picture; using 48 and 14 would push two sides outside. The temporary painter is
        // gone by the end of the statement, before the picture is copied into the icon.
        QPainter(&swatch).drawRect(0, 0, 47, 13);
        list->addItem(QIcon(swatch), QString(), stored);
    }
    list->setIconSize(QSize(48, 14));
    return list;
}

// The page of automatic backups, its own widget; found again by load() and apply().
static void addBackupTab(QTabWidget *tabs)
{
    tabs->addTab(new BackupSettings(tabs), QCoreApplication::translate("Setting", "Резервные копии"));
}

Setting::Setting(Protection &protection, QWidget *parent) : QDialog(parent), m_protection(protection)
{
    setObjectName("Setting");
    setWindowTitle(tr("Настройки программы"));
    auto *lay = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("tabs");
    lay->addWidget(m_tabs);

    // "Основные"
    {
        auto *tab = new QWidget;
        auto *v = new QVBoxLayout(tab);
        auto *params = group(tab, tr(" Параметры"), v);
        auto *pv = new QVBoxLayout(params);
        m_info = check(params, "info", tr("Выводить информационные окна"), pv);
        m_warn = check(params, "warn", tr("Выводить окна предупреждений"), pv);
        m_trayclick = check(params, "trayclick", tr(" Всегда отображать иконку  в трее"), pv);
        m_auto = check(params, "auto", tr("Автоматически закрывать окна диалогов"), pv);
        m_ontray = check(params, "ontray", tr("Минизировать в трей при закрытии"), pv);
        auto *skin = group(tab, tr(" Скин программы "), v);
        auto *sv = new QVBoxLayout(skin);
        m_onskin = check(skin, "onskin", tr("Использовать  скины"), sv);
        m_skins = new QComboBox(skin);
        m_skins->setObjectName("skins");
        auto *sf = new QFormLayout;
        sf->addRow(buddyLabel(skin, tr("Наименование "), m_skins), m_skins);
        sv->addLayout(sf);
        auto *prot = group(tab, tr(" Защита паролем "), v);
        auto *prv = new QVBoxLayout(prot);
        m_onpass = check(prot, "onpass", tr("Требовать ввод пароля при запуске программы"), prv);
        m_password = new QLineEdit(prot);
        m_password->setObjectName("password");
        m_password->setEchoMode(QLineEdit::Password);
        auto *pf = new QFormLayout;
        pf->addRow(buddyLabel(prot, tr("Пароль"), m_password), m_password);
        prv->addLayout(pf);
        addLanguageChoice(tab, v);
        v->addStretch();
        m_tabs->addTab(tab, tr("Основные"));
    }
    // "Дополнительно"
    {
        auto *tab = new QWidget;
        auto *v = new QVBoxLayout(tab);
        auto *pos = group(tab, tr(" Положение и размеры программы "), v);
        auto *posv = new QVBoxLayout(pos);
        m_posDefault = choice(pos, "posDefault", tr("По умолчанию"), posv);
        m_posMax = choice(pos, "posMax", tr("Развернуть на весь экран"), posv);
        m_posCustom = choice(pos, "posCustom", tr("Запоминать при закрытии"), posv);
        auto *font = group(tab, tr(" Шрифт  "), v);
        auto *fv = new QVBoxLayout(font);
        m_fontDefault = choice(font, "fontDefault", tr("Использовать по умолчанию"), fv);
        m_fontChosen = choice(font, "fontChosen", tr("Использовать указанные"), fv);
        m_fontName = new QComboBox(font);
        m_fontName->setObjectName("fontName");
        m_fontSize = new QComboBox(font);
        m_fontSize->setObjectName("fontSize");
        m_fontSize->setEditable(true);
        m_fontSize->addItems({"7", "8", "9"});
        m_fontSize->setValidator(new QIntValidator(1, 72, m_fontSize));
        auto *ff = new QFormLayout;
        ff->addRow(buddyLabel(font, tr("Наименование"), m_fontName), m_fontName);
        ff->addRow(buddyLabel(font, tr("Размер"), m_fontSize), m_fontSize);
        fv->addLayout(ff);
        auto *page = group(tab, tr(" Активная закладка "), v);
        auto *pgv = new QVBoxLayout(page);
        m_pageRemember = choice(page, "pageRemember", tr("Запоминать при выходе"), pgv);
        auto *row = new QHBoxLayout;
        m_pageUse = choice(page, "pageUse", tr("Использовать"), row);
        m_pageList = new QComboBox(page);
        m_pageList->setObjectName("pageList");
        for (const char *name : kPages)
            m_pageList->addItem(tr(name));
        m_pageList->setAccessibleName(tr("Использовать"));
        row->addWidget(m_pageList, 1);
        pgv->addLayout(row);
        v->addStretch();
        m_tabs->addTab(tab, tr("Дополнительно"));
    }
    // "Блокнот"
    {
        auto *tab = new QWidget;
        auto *v = new QVBoxLayout(tab);
        auto *params = group(tab, tr(" Параметры "), v);
        auto *pv = new QVBoxLayout(params);
        m_tday = check(params, "tday", tr("Оповещать о наличии записей на текущий день"), pv);
        m_recColor = check(params, "RecColor", tr("Использовать цветовое оформление "), pv);
        auto *cf = new QFormLayout;
        m_recVazn = colourList("RecVazn");
        m_recPros = colourList("RecPros");
        m_recVypl = colourList("RecVypl");
        m_recRabot = colourList("RecRabot");
        cf->addRow(buddyLabel(params, tr("Фон важных записей"), m_recVazn), m_recVazn);
        cf->addRow(buddyLabel(params, tr("Цвет просроченных записей"), m_recPros), m_recPros);
        cf->addRow(buddyLabel(params, tr("Цвет выполненных записей"), m_recVypl), m_recVypl);
        cf->addRow(buddyLabel(params, tr("Цвет невыполненных записей"), m_recRabot), m_recRabot);
        pv->addLayout(cf);
        m_ongroup = check(params, "ongroup", tr("Отображать группы записей"), pv);
        v->addStretch();
        m_tabs->addTab(tab, tr("Блокнот"));
    }
    // "Ririvira"
    {
        auto *tab = new QWidget;
        auto *v = new QVBoxLayout(tab);
        auto *params = group(tab, tr("Параметры "), v);
        auto *pv = new QVBoxLayout(params);
        m_onstart = check(params, "onstart", tr("Использовать систему оповещений"), pv);
        m_conexit = check(params, "conexit", tr("Выводить запрос перед отключением утилиты"), pv);
        m_ontip = check(params, "ontip", tr("Выводить тип сообщения "), pv);
        m_ondel = check(params, "ondel", tr("Выводить все сообщения на дату"), pv);
        m_catchup = new QSpinBox(params);
        m_catchup->setObjectName("catchup");
        m_catchup->setRange(0, 365);
        m_catchup->setSpecialValueText(tr("не показывать"));
        auto *cf = new QFormLayout;
        cf->addRow(buddyLabel(params, tr("Показывать пропущенные сообщения за (дней):"), m_catchup), m_catchup);
        addBirthdayAndNotifyRows(params, cf);
        pv->addLayout(cf);
        m_soundGroup = group(tab, tr("Звук при оповещении "), v);
        m_soundGroup->setObjectName("soundGroup");
        auto *sv = new QVBoxLayout(m_soundGroup);
        m_onsound = check(m_soundGroup, "onsound", tr("Использовать звук при оповещении"), sv);
        m_fsound = new QLineEdit(m_soundGroup);
        m_fsound->setObjectName("fsound");
        m_fsound->setMaxLength(255);
        m_fsound->installEventFilter(this);
        m_chooseSound = new QPushButton("...", m_soundGroup);
        m_chooseSound->setObjectName("chooseSound");
        m_chooseSound->setAccessibleName(tr("Звуковой файл"));
        m_chooseSound->setMaximumWidth(m_chooseSound->fontMetrics().horizontalAdvance("...") + 24);
        auto *row = new QHBoxLayout;
        row->addWidget(buddyLabel(m_soundGroup, tr("Звуковой файл"), m_fsound));
        row->addWidget(m_fsound, 1);
        row->addWidget(m_chooseSound);
        sv->addLayout(row);
        m_play = new QPushButton(tr("Воспроизвести звук"), m_soundGroup);
        m_play->setObjectName("play");
        sv->addWidget(m_play, 0, Qt::AlignLeft);
        v->addStretch();
        m_tabs->addTab(tab, tr("Ririvira"));
    }
    // "Пароли"
    {
        auto *tab = new QWidget;
        auto *v = new QVBoxLayout(tab);
        auto *params = group(tab, tr("Параметры "), v);
        auto *pv = new QVBoxLayout(params);
        m_lenpass = new QLineEdit(params);
        m_lenpass->setObjectName("lenpass");
        m_lenpass->setValidator(new QIntValidator(1, 999, m_lenpass));
        auto *lf = new QFormLayout;
        lf->addRow(buddyLabel(params, tr("Колличество символов в пароле"), m_lenpass), m_lenpass);
        pv->addLayout(lf);
        m_addZ = check(params, "add_z", tr("Использовать заглавные символы"), pv);
        m_addP = check(params, "add_p", tr("Использовать строчные символы"), pv);
        m_addD = check(params, "add_d", tr("Использовать цифры"), pv);
        m_vPass = check(params, "v_pass", tr("Скрывать пароли в таблице менеджера"), pv);
        addVaultLock(tab, v);
        v->addStretch();
        m_tabs->addTab(tab, tr("Пароли"));
    }
    addBackupTab(m_tabs);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *apply = new QPushButton(tr("Применить"), this);
    apply->setObjectName("apply");
    auto *close = new QPushButton(tr("Закрыть"), this);
    close->setObjectName("close");
    buttons->addWidget(apply);
    buttons->addWidget(close);
    lay->addLayout(buttons);
    connect(apply, &QPushButton::clicked, this, &Setting::apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
             m_onpass, m_fontDefault, m_fontChosen, m_pageRemember, m_pageUse, m_recColor, m_onstart, m_onsound})
        connect(b, &QAbstractButton::toggled, this, &Setting::updateEnabling);
    connect(m_onskin, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            fillSkins();
        updateEnabling();
    });
    connect(m_chooseSound, &QPushButton::clicked, this, &Setting::chooseSound);
    connect(m_play, &QPushButton::clicked, this, [this] { Platform::instance().playSound(m_fsound->text()); });
    m_skins->installEventFilter(this);
}

// Clearing the list also drops a choice not yet applied: unticking and ticking the skin box
// returns to the skin in use. A missing folder simply yields the built-in entry. Only the last
// suffix is cut, so "dark.blue.qss" is listed as "dark.blue".
void Setting::fillSkins()
{
    // The built-in skin and every style sheet of the skins folder, by base name; the text
    // becomes the skin in use.
    QStringList names{QString::fromLatin1(kBuiltInSkin)};
    for (const QFileInfo &f : QDir(Paths::skinsFolder()).entryInfoList({"*.qss"}, QDir::Files, QDir::Name))
        names << f.completeBaseName();
    m_skins->clear();
    m_skins->addItems(names);
    selectText(m_skins, Settings::current().skinName);
}

// Loading comes before the base class call, so the fields are already filled when the dialog
// finishes its own show handling.
void Setting::showEvent(QShowEvent *e)
{
    load();
    QDialog::showEvent(e);
}

void Setting::load()
{
    m_tabs->setCurrentIndex(0);
    const AppSettings s = Settings::load(Paths::settingsFile(), QSize()); // the dialog shows no geometry
    if (auto *b = findChild<BackupSettings *>())
        b->load(IniFile(Paths::settingsFile()));
    // Blocked while loading: a box that becomes ticked here is no click of the user's.
    const QList<QWidget *> all = findChildren<QWidget *>();
    for (QWidget *w : all)
        w->blockSignals(true);

    m_info->setChecked(s.info);
    m_warn->setChecked(s.warn);
    m_trayclick->setChecked(s.trayclick);
    m_auto->setChecked(s.autoClose);
    m_ontray->setChecked(s.ontray);
    m_onskin->setChecked(s.onskin);
    if (m_skins->count() == 0)
        fillSkins();
    selectText(m_skins, s.skinName);

    m_storedApPos = s.ap_pos;
    for (QRadioButton *r : {m_posDefault, m_posMax, m_posCustom})
        r->setAutoExclusive(false);
    m_posDefault->setChecked(s.ap_pos == "default");
    m_posMax->setChecked(s.ap_pos == "maxsimise");
    m_posCustom->setChecked(s.ap_pos == "custom");
    for (QRadioButton *r : {m_posDefault, m_posMax, m_posCustom})
        r->setAutoExclusive(true);
    m_fontDefault->setChecked(s.on_fonts);
    m_fontChosen->setChecked(!s.on_fonts);
    if (m_fontName->count() == 0)
        m_fontName->addItems(QFontDatabase::families());
    selectText(m_fontName, s.fontName);
    m_fontSize->setEditText(QString::number(s.fontSize));
    m_pageRemember->setChecked(s.on_apage);
    m_pageUse->setChecked(!s.on_apage);
    m_pageList->setCurrentIndex(s.a_page >= 1 && s.a_page <= 6 ? s.a_page - 1 : 0);

    m_tday->setChecked(s.tday);
    m_recColor->setChecked(s.recColor);
    const std::pair<QComboBox *, int> colours[]
        = {{m_recVazn, s.recVazn}, {m_recPros, s.recPros}, {m_recVypl, s.recVypl}, {m_recRabot, s.recRabot}};
    for (const auto &[list, stored] : colours) {
        int i = list->findData(stored);
        if (i < 0) { // a colour set by hand outside the offered ones is kept
            list->addItem(AppSettings::colour(stored).name(), stored);
            i = list->count() - 1;
        }
        list->setCurrentIndex(i);
    }
    m_ongroup->setChecked(s.ongroup);

    m_onstart->setChecked(s.onstart);
    m_conexit->setChecked(s.conexit);
    m_ontip->setChecked(s.ontip);
    m_ondel->setChecked(s.ondel);
    m_onsound->setChecked(s.onsound);
    m_fsound->setText(s.fsound);
    m_catchup->setValue(s.catchup);
    {
        const IniFile ini(Paths::settingsFile());
        m_bdays->setValue(qBound(0, ini.readInt("Rirur", "bdays", 3), 365));
        m_notify->setCurrentIndex(qBound(0, ini.readInt("Rirur", "notify", 0), 2));
    }

    m_lenpass->setText(QString::number(s.lenpass));
    m_addZ->setChecked(s.add_z);
    m_addP->setChecked(s.add_p);
    m_addD->setChecked(s.add_d);
    m_vPass->setChecked(s.v_pass);
    m_vaultLock->setValue(VaultLock::storedIdleMinutes());

    // The protection box: from `onpass` as the file holds it now; the password box keeps
    // what was typed earlier in this run.
    m_protection.readFlag();
    m_onpass->setChecked(m_protection.protectionFlag());
    loadLanguage();

    for (QWidget *w : all)
        w->blockSignals(false);
    updateEnabling();
}

void Setting::updateEnabling()
{
    m_skins->setEnabled(m_onskin->isChecked());
    m_fontName->setEnabled(m_fontChosen->isChecked());
    m_fontSize->setEnabled(m_fontChosen->isChecked());
    m_pageList->setEnabled(m_pageUse->isChecked());
    for (QComboBox *c : {m_recVazn, m_recPros, m_recVypl, m_recRabot})
        c->setEnabled(m_recColor->isChecked());
    const bool crier = m_onstart->isChecked();
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_conexit, m_ontip, m_ondel, m_catchup, m_bdays, m_notify, m_soundGroup})
        w->setEnabled(crier);
    const bool sound = crier && m_onsound->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{m_fsound, m_chooseSound, m_play})
        w->setEnabled(sound);
    m_password->setEnabled(m_onpass->isChecked());
}

// Birthdays of the address book and the way Rirur shows what falls due.
void Setting::addBirthdayAndNotifyRows(QWidget *params, QFormLayout *form)
{
    m_bdays = new QSpinBox(params);
    m_bdays->setObjectName("bdays");
    m_bdays->setRange(0, 365);
    m_bdays->setSpecialValueText(tr("не напоминать"));
    m_bdays->setToolTip(tr("Дни рождения из адресной книги: в сам день и за столько дней до него"));
    form->addRow(buddyLabel(params, tr("Напоминать о днях рождения за (дней):"), m_bdays), m_bdays);
    m_notify = new QComboBox(params);
    m_notify->setObjectName("notify");
    // In the order of the stored values 0, 1, 2.
    m_notify->addItems({tr("окна сообщений"), tr("уведомления рабочего стола"), tr("окна и уведомления")});
    form->addRow(buddyLabel(params, tr("Способ оповещения:"), m_notify), m_notify);
}

void Setting::chooseSound()
{
    const IniFile ini(Paths::settingsFile());
    const QString start = ini.readString("Rirur", "psound", Paths::defaultSoundFile());
    const QString file = FileDialog::openFile(this, tr("Звуковой файл"), start, tr("Поддерживаемые файлы (*.wav)"));
    if (!file.isEmpty())
        m_fsound->setText(file.left(255));
}

// Only a space without modifiers is taken, and returning true keeps it from the widget. So this
// key never types a space into the sound field; a path containing spaces comes from the chooser or
// by pasting.
bool Setting::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space
        && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
        if (o == m_skins) {
            m_skins->showPopup();
            return true;
        }
        if (o == m_fsound) {
            chooseSound();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Setting::apply()
{
    if (m_onpass->isChecked() && m_password->text().isEmpty()) {
        Msg::error(tr("Не введён пароль для защиты запуска программы!"));
        return;
    }
    AppSettings &s = Settings::current();
    IniFile ini(Paths::settingsFile());

    s.info = m_info->isChecked();
    s.warn = m_warn->isChecked();
    s.autoClose = m_auto->isChecked();
    s.trayclick = m_trayclick->isChecked();
    s.ontray = m_ontray->isChecked();
    ini.writeBool("Setting", "info", s.info);
    ini.writeBool("Setting", "warn", s.warn);
    ini.writeBool("Setting", "auto", s.autoClose);
    ini.writeBool("Setting", "trayclick", s.trayclick);
    ini.writeBool("Setting", "ontray", s.ontray);

    // No choice selected (a text set by hand): the stored text stays.
    s.ap_pos = m_posDefault->isChecked() ? "default"
        : m_posMax->isChecked()          ? "maxsimise"
        : m_posCustom->isChecked()       ? "custom"
                                         : m_storedApPos;
    ini.writeString("Sizes", "ap_pos", s.ap_pos);

    if (m_fontChosen->isChecked()) {
        s.fontSize = wholeNumber(m_fontSize->currentText(), s.fontSize);
        s.fontName = m_fontName->currentText();
        s.on_fonts = false;
    } else {
        s.fontSize = 8;
        s.fontName = "Tahoma";
        s.on_fonts = true;
    }
    ini.writeInt("Fonts", "size", s.fontSize);
    ini.writeString("Fonts", "name", s.fontName);
    ini.writeBool("Fonts", "on_fonts", s.on_fonts);

    s.onskin = m_onskin->isChecked();
    ini.writeBool("Skins", "onskin", s.onskin);
    if (s.onskin) {
        s.skinName = m_skins->currentText();
        ini.writeString("Skins", "names", s.skinName);
    }
    emit skinChanged();

    s.on_apage = m_pageRemember->isChecked();
    ini.writeBool("Setting", "on_apage", s.on_apage);
    if (m_pageUse->isChecked()) {
        s.a_page = m_pageList->currentIndex() + 1;
        ini.writeInt("Setting", "a_page", s.a_page);
    }

    s.tday = m_tday->isChecked();
    s.recColor = m_recColor->isChecked();
    s.ongroup = m_ongroup->isChecked();
    ini.writeBool("Notepad", "tday", s.tday);
    ini.writeBool("Notepad", "RecColor", s.recColor);
    ini.writeBool("Notepad", "ongroup", s.ongroup);
    s.recVazn = m_recVazn->currentData().toInt();
    s.recPros = m_recPros->currentData().toInt();
    s.recVypl = m_recVypl->currentData().toInt();
    s.recRabot = m_recRabot->currentData().toInt();
    ini.writeInt("Notepad", "RecVazn", s.recVazn);
    ini.writeInt("Notepad", "RecPros", s.recPros);
    ini.writeInt("Notepad", "RecVypl", s.recVypl);
    ini.writeInt("Notepad", "RecRabot", s.recRabot);
    emit notebookChanged();

    s.add_z = m_addZ->isChecked();
    s.add_p = m_addP->isChecked();
    s.add_d = m_addD->isChecked();
    s.v_pass = m_vPass->isChecked();
    s.lenpass = wholeNumber(m_lenpass->text(), s.lenpass);
    ini.writeBool("Passwords", "add_z", s.add_z);
    ini.writeBool("Passwords", "add_p", s.add_p);
    ini.writeBool("Passwords", "add_d", s.add_d);
    ini.writeBool("Passwords", "v_pass", s.v_pass);
    ini.writeInt("Passwords", "lenpass", s.lenpass);
    storeVaultLock(ini);

    s.ondel = m_ondel->isChecked();
    s.onstart = m_onstart->isChecked();
    s.conexit = m_conexit->isChecked();
    s.ontip = m_ontip->isChecked();
    s.onsound = m_onsound->isChecked();
    s.fsound = m_fsound->text();
    s.catchup = m_catchup->value();
    ini.writeBool("Rirur", "ondel", s.ondel);
    ini.writeBool("Rirur", "onstart", s.onstart);
    ini.writeBool("Rirur", "conexit", s.conexit);
    ini.writeBool("Rirur", "ontip", s.ontip);
    ini.writeBool("Rirur", "onsound", s.onsound);
    ini.writeString("Rirur", "fsound", s.fsound);
    ini.writeInt("Rirur", "catchup", s.catchup);
    if (auto *b = findChild<BackupSettings *>())
        b->save(ini);
    ini.writeInt("Rirur", "bdays", m_bdays->value());
    ini.writeInt("Rirur", "notify", m_notify->currentIndex());
    const bool languageChanged = applyLanguage(ini);
    if (!ini.sync()) {
        // Nothing is reported as changed that did not reach the file.
        Msg::error(tr("Не удалось записать файл настроек ") + Paths::settingsFile());
        return;
    }

    if (s.onstart) // a copy already running ends at once by its own rule
        Platform::instance().startProgram(Paths::rirurExecutable());

    // The vault is sealed or opened together with the file; a failure changes neither.
    if (m_onpass->isChecked() && !m_protection.protectionFlag()) {
        if (SealedProtection::switchOn(m_protection, m_password->text()))
            Msg::info(tr("Запуск программы защищён установленным паролем."));
    } else if (!m_onpass->isChecked() && m_protection.protectionFlag()) {
        if (SealedProtection::switchOff(m_protection))
            Msg::info(tr("Отменена защита запуска программы паролем."));
    }

    if (languageChanged)
        Msg::info(tr("Язык интерфейса будет изменён при следующем запуске программы."));
    if (s.info)
        Msg::info(tr("Настройки программы успешно изменены."));
    if (s.autoClose)
        accept();
}

void Setting::addVaultLock(QWidget *tab, QBoxLayout *v)
{
    auto *box = group(tab, tr(" Блокировка хранилища "), v);
    auto *f = new QFormLayout(box);
    m_vaultLock = new QSpinBox(box);
    m_vaultLock->setObjectName("vaultLock");
    m_vaultLock->setRange(0, 1440);
    m_vaultLock->setSpecialValueText(tr("никогда"));
    f->addRow(buddyLabel(box, tr("Блокировать после бездействия (минут):"), m_vaultLock), m_vaultLock);
    m_vaultLock->setToolTip(tr("Действует, пока запуск программы защищён паролем; 0 — не блокировать"));
}

void Setting::storeVaultLock(IniFile &ini)
{
    // Written when it differs from what the file says (its default when absent).
    if (m_vaultLock->value() != VaultLock::storedIdleMinutes())
        ini.writeInt("Passwords", "lock", m_vaultLock->value());
    VaultLock::instance().setIdleMinutes(m_vaultLock->value());
}

void Setting::addLanguageChoice(QWidget *tab, QVBoxLayout *into)
{
    m_language = new QComboBox(tab);
    m_language->setObjectName("language");
    // Stored as [Language] LangName; the report templates follow it too.
    m_language->addItem(tr("Русский"), QStringLiteral("ru"));
    m_language->addItem(tr("English"), QStringLiteral("en"));
    auto *form = new QFormLayout;
    form->addRow(buddyLabel(tab, tr("Язык интерфейса"), m_language), m_language);
    into->addLayout(form);
}

void Setting::loadLanguage()
{
    const IniFile ini(Paths::settingsFile());
    const bool ru
        = QtTranslations::fromName(ini.readString("Language", "LangName", "ru")) == QtTranslations::Language::Russian;
    m_language->setCurrentIndex(ru ? 0 : 1);
}

// True when the choice differs from the stored one: the running program keeps its language.
bool Setting::applyLanguage(IniFile &ini)
{
    const QString chosen = m_language->currentData().toString();
    const QString stored = ini.readString("Language", "LangName", "ru");
    if (stored == chosen)
        return false;
    ini.writeString("Language", "LangName", chosen);
    ini.writeInt("Language", "LangID", chosen == QLatin1String("ru") ? 1049 : 1033);
    return QtTranslations::fromName(stored) != QtTranslations::fromName(chosen);
}
