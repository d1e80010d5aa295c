/*
 * A fixed-size dialog that fills in its name and version in showEvent() rather than in the
 * constructor, so each show picks up the user's current font. Until the first show versionText()
 * is therefore empty, while the static programVersion() needs no window.
 */
#include "app/infopage.h"

#include "platform/icons.h"
#include "ui/appcontext.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#ifndef QM_VERSION
// Must stay a string literal, since programVersion() passes it to QStringLiteral.
#define QM_VERSION ""
#endif

InfoPage::InfoPage(QWidget *parent) : QDialog(parent)
{
    setObjectName("InfoPage");
    setWindowTitle(tr("О программе"));
    setFixedSize(309, 269);
    auto *lay = new QGridLayout(this);
    auto *pic = new QLabel(this);
    pic->setPixmap(Icons::emblem().pixmap(48, 48));
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_name = new QLabel(this);
    m_name->setObjectName("name");
    m_edition = new QLabel(tr("Русская редакция"), this);
    m_edition->setObjectName("edition");
    m_version = new QLabel(this);
    m_version->setObjectName("version");
    auto *close = new QPushButton(tr("Закрыть"), this);
    close->setObjectName("close");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(pic, 0, 0, 3, 1);
    lay->addWidget(m_name, 0, 1);
    lay->addWidget(m_edition, 1, 1);
    lay->addWidget(m_version, 2, 1);
    // The empty row 3 takes the spare height and keeps the button at the bottom.
    lay->setRowStretch(3, 1);
    lay->addWidget(close, 4, 1, Qt::AlignRight);
}

QString InfoPage::programVersion()
{
    return QStringLiteral(QM_VERSION);
}
QString InfoPage::versionText() const
{
    return m_version->text();
}

void InfoPage::showEvent(QShowEvent *e)
{
    setFont(App::userFont());
    QFont big = App::userFont();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    m_name->setFont(big);
    m_name->setText(tr("Quillmere 7 Про"));
    m_version->setText(programVersion());
    // Centres on the primary screen, not on the parent: at 1920x1080 from the origin, (959, 539)
    // minus (154, 134) puts the corner at (805, 405).
    if (QScreen *s = QApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    QDialog::showEvent(e);
}
