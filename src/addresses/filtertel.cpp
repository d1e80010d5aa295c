/*
 * Turns the chosen filter mode into a query with bound values and hands it to the address page
 * along with a caption. The radio buttons drive setMode, which keeps m_mode, the checked button
 * and the enabled input in step, so apply can rely on m_mode and read just the input that belongs
 * to it. exec refills the two lists before the dialog is shown, and done closes their popups and
 * has the page lay out its grids again, whichever way the dialog ends.
 */
#include "addresses/filtertel.h"

#include "addresses/addressespage.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "store/names.h"
#include "store/textfold.h"
#include "ui/appcontext.h"
#include "ui/dialogkit.h"
#include "ui/settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

FilterTel::FilterTel(AddressesPage *page) : QDialog(page), m_page(page)
{
    setObjectName("FilterTel");
    setWindowTitle(tr("Отбор записей"));
    setFixedSize(330, 330);

    // These arrays, inputs below and m_radios are indexed by Mode, so their order must follow the
    // enum: index 3 is modeGroup, ByGroup and the group list alike.
    const char *const names[5] = {"modeAll", "modeName", "modeRem", "modeGroup", "modeSex"};
    const char *const captions[5]
        = {QT_TRANSLATE_NOOP("FilterTel", "Все записи"), QT_TRANSLATE_NOOP("FilterTel", "По наименованию"),
           QT_TRANSLATE_NOOP("FilterTel", "По описанию"), QT_TRANSLATE_NOOP("FilterTel", "По группе"),
           QT_TRANSLATE_NOOP("FilterTel", "По полу")};
    auto *frame = new QGroupBox(tr("Параметры отбора"), this);
    auto *grid = new QVBoxLayout(frame);
    m_name = new QLineEdit(frame);
    m_name->setObjectName("nameBox");
    m_rem = new QLineEdit(frame);
    m_rem->setObjectName("remBox");
    m_groups = new QComboBox(frame);
    m_groups->setObjectName("groupList");
    m_groups->installEventFilter(this);
    m_sexes = new QComboBox(frame);
    m_sexes->setObjectName("sexList");
    QWidget *inputs[5] = {nullptr, m_name, m_rem, m_groups, m_sexes};
    for (int i = 0; i < 5; ++i) {
        m_radios[i] = new QRadioButton(tr(captions[i]), frame);
        m_radios[i]->setObjectName(names[i]);
        m_radios[i]->installEventFilter(this);
        grid->addWidget(m_radios[i]);
        if (inputs[i]) {
            inputs[i]->setAccessibleName(tr(captions[i]));
            grid->addWidget(inputs[i]);
        }
        // Switching modes toggles two buttons, the one going off and the one going on; acting on
        // the second alone keeps the old mode from being set again.
        connect(m_radios[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                setMode(Mode(i));
        });
    }
    std::tie(m_apply, m_cancel) = DialogKit::applyCancel(this);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(frame);
    lay->addLayout(DialogKit::buttonRow({m_apply, m_cancel}));

    connect(m_apply, &QPushButton::clicked, this, &FilterTel::apply);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_radios[All]->setChecked(true);
    setMode(All);
}

// Entered both from a button's toggled signal and from code. A call from code checks the button,
// whose signal enters here once more with the same mode; the button is checked by then, so the
// nesting stops at that depth.
void FilterTel::setMode(Mode m)
{
    m_mode = m;
    if (!m_radios[m]->isChecked())
        m_radios[m]->setChecked(true);
    m_name->setEnabled(m == ByName);
    m_rem->setEnabled(m == ByRem);
    m_groups->setEnabled(m == ByGroup);
    m_sexes->setEnabled(m == BySex);
}

void FilterTel::fillGroups()
{
    // With no current item, currentData is an invalid value and the key passed is an empty text.
    DialogKit::fillNames(m_groups, "ABookType", m_groups->currentData().toString(), true);
}

// The lists are filled anew on each run, while the mode and the typed texts stay as the last run
// left them.
int FilterTel::exec()
{
    fillGroups();
    m_sexes->clear();
    m_sexes->addItems(Names::shown(Names::sexes()));
    m_sexes->setCurrentIndex(1);
    const QFont f = App::userFont();
    for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_rem, m_groups, m_sexes})
        w->setFont(f);
    m_radios[All]->setFocus();
    return QDialog::exec();
}

void FilterTel::showEvent(QShowEvent *e)
{
    DialogKit::centre(this);
    QDialog::showEvent(e);
}

void FilterTel::apply()
{
    QString sql, status, leadIn, value;
    QVariantList binds;
    switch (m_mode) {
    case All:
        sql = "Select * From ABook\nOrder By Name COLLATE QMRU";
        status = tr("Все записи");
        break;
    case ByName:
        value = m_name->text();
        // The doubled backslash is one backslash in SQL. Naming it as the escape sign lets the
        // pattern hold a literal % or _. The typed text travels as a bound value, so quotes in it
        // cannot break the query.
        sql = "Select * From ABook\nWhere(qm_fold(Name) Like ? Escape '\\')\nOrder By Name COLLATE QMRU";
        binds = {TextFold::prefixPattern(value)};
        status = tr("Записи Название или Ф.И.О которых начинается с: ") + value;
        leadIn = tr("Записей, название или Ф.И.О  которых начинается на комбинацию ");
        break;
    case ByRem:
        value = m_rem->text();
        sql = "Select * From ABook\nWhere(qm_fold(Rem) Like ? Escape '\\')\nOrder By Name COLLATE QMRU";
        binds = {TextFold::prefixPattern(value)};
        status = tr("Записи описания, которых начинается с: ") + value;
        leadIn = tr("Записей, описание которых начинается на комбинацию ");
        break;
    case ByGroup:
        value = m_groups->currentText();
        sql = "Select * From ABook\nwhere(IDVlad = ?)\nOrder By Name COLLATE QMRU";
        // No group chosen compares with an empty text and finds nothing.
        binds = {m_groups->currentIndex() >= 0 ? m_groups->currentData().toString() : QString("")};
        status = tr("Записи по группе: ") + value;
        leadIn = tr("Записей, принадлежащих группе ");
        break;
    case BySex:
        value = m_sexes->currentText();
        sql = "Select * From ABook\nwhere(`IDSex` = ?)\nOrder By Name COLLATE QMRU";
        // The stored key is the list position plus one, so the order of Names::sexes must match
        // the keys: the preset index 1 binds 2, and no choice (-1) binds 0.
        binds = {m_sexes->currentIndex() + 1};
        status = tr("Записи по полу: ") + value;
        leadIn = tr("Записей, пол которых указан как ");
        break;
    }
    // Must come before the emptiness test below, which looks at the rows this selection leaves in
    // ABook. All has no lead-in text and therefore no message.
    m_page->select(sql, binds, status);
    const AppSettings &s = Settings::current();
    if (s.info && m_mode != All && App::db()["ABook"].isEmpty())
        Msg::info(leadIn + "\"" + value + tr("\", не обнаружено!"));
    if (s.autoClose)
        accept();
}

bool FilterTel::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space
        && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
        if (o == m_groups) {
            m_groups->showPopup();
            return true;
        }
        // Indexed by m - ByName, which needs ByName, ByRem and ByGroup to stay adjacent in the
        // enum: ByGroup gives 3 - 1 = 2, the group list. Returning true keeps the key from the
        // button; Space on the other two buttons goes on to the normal handling.
        QWidget *inputs[3] = {m_name, m_rem, m_groups};
        for (Mode m : {ByName, ByRem, ByGroup}) {
            if (o != m_radios[m])
                continue;
            setMode(m);
            inputs[m - ByName]->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Accepting and rejecting both end in done, so this is the one place for the closing work.
void FilterTel::done(int r)
{
    m_groups->hidePopup();
    m_sexes->hidePopup();
    QDialog::done(r);
    m_page->layoutGrids();
}
