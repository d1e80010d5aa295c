/*
 * Shows a splash window whose progress bar follows the opening of the database. openDatabase()
 * does the work and calls step() between stages; step() repaints the bar directly instead of
 * waiting for the event loop.
 */
#include "store/logoform.h"

#include "platform/icons.h"
#include "store/database.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

Logoform::Logoform(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("Logoform");
    setWindowTitle(tr("Загрузка программы"));
    setFixedSize(393, 183);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName("progress");
    m_bar->setRange(0, 244);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    // Centred: 74 pixels from the left, 154 from the top, leaving 14 below the bar.
    m_bar->setGeometry((393 - 244) / 2, 183 - 15 - 14, 244, 15);
    if (QScreen *s = QApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

int Logoform::progress() const
{
    return m_bar->value();
}

void Logoform::step(int add)
{
    // QProgressBar ignores a value outside its range: after twenty steps of 12 the bar stands at
    // 240, and a further one, to 252, changes nothing.
    m_bar->setValue(m_bar->value() + add);
    // Painted about once a frame: steps that go faster need no picture each. The first
    // step follows the window's own first paint.
    if (!isVisible())
        return;
    if (!m_painted.isValid()) {
        m_painted.start();
    } else if (m_painted.elapsed() >= 16) {
        m_bar->repaint();
        m_painted.start();
    }
}

void Logoform::openDatabase(DataBase &db, const QString &file)
{
    m_bar->setValue(0);
    // The file is set before connecting, and the connection is made before the indexes and
    // datasets that need it.
    db.setFile(file);
    step(12);
    step(12); // the connection name is fixed when the data module is made
    db.connectDb();
    db.ensureIndexes();
    step(12);
    const QStringList order = DataBase::openOrder();
    for (const QString &n : order) {
        db[n].open();
        if (n == "Pass")
            m_bar->setValue(244);
        else
            step(12);
    }
    // Sent once, after the whole list is open, so a listener does not meet a half-opened set.
    emit db.datasetsReopened();
}

void Logoform::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    g.setColorAt(1, QColor(0x5f, 0x9e, 0xd8));
    p.fillRect(rect(), g);
    p.drawPixmap(24, 40, Icons::emblem().pixmap(64, 64));
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(104, 36, 280, 40), Qt::AlignLeft | Qt::AlignVCenter, tr("Quillmere 7 Про"));
    // The painter holds its own copy of the font, so a change to f takes effect only through
    // another setFont().
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(104, 78, 280, 24), Qt::AlignLeft | Qt::AlignVCenter, tr("Русская редакция"));
}
