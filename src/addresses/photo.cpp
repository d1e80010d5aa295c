/*
 * Recognises a picture by its first two bytes, decodes it with Qt's image readers and paints it in
 * a box that takes the focus. The decoded picture stays in m_image at full size, which is what
 * copying puts on the clipboard. Painting uses m_scaled, a copy made on demand in paintEvent and
 * dropped when the picture or the box size changes.
 */
#include "addresses/photo.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>

namespace Photo {
QByteArray formatOf(const QByteArray &data)
{
    if (data.size() < 2)
        return {};
    // Without uchar, a signed char would read 0xFF as -1 and the tests against 0xFF and 0xD7 would
    // fail.
    const auto b0 = uchar(data[0]), b1 = uchar(data[1]);
    if (b0 == 'B' && b1 == 'M')
        return "BMP";
    if (b0 == 0xFF && b1 == 0xD8)
        return "JPEG";
    if (b0 == 0xD7 && b1 == 0xCD)
        return "WMF";
    if (b0 == 0 && b1 == 0)
        return "ICO";
    return {};
}

QImage decode(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    const QByteArray format = formatOf(data);
    if (format == "WMF")
        return {}; // no metafile reader on this platform
    QBuffer buf;
    buf.setData(data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf, format);
    reader.setAutoTransform(true);
    QImage img = reader.read();
    if (img.isNull() && !format.isEmpty()) {
        // First bytes that look like one format but are another (00 00 also starts other files).
        buf.seek(0);
        QImageReader any(&buf);
        img = any.read();
    }
    return img;
}
}

PhotoBox::PhotoBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setAccessibleName(tr("Фотография"));
}

void PhotoBox::setPhoto(const QByteArray &data)
{
    setImage(Photo::decode(data));
}

void PhotoBox::setImage(const QImage &image)
{
    m_image = image;
    // A new picture can have the same scaled size as the old one, and the size test in paintEvent
    // would then keep showing the old pixmap.
    m_scaled = QPixmap();
    update();
}

QRect PhotoBox::pictureRect() const
{
    if (m_image.isNull())
        return {};
    // A 400x300 picture in a 200x200 box becomes 200x150, placed at (0, 25).
    const QSize s = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
}

void PhotoBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect r = pictureRect();
    if (r.isEmpty())
        return;
    // r already has the right aspect; ignoring it here gives exactly r.size(), so the next paint
    // finds the sizes equal.
    if (m_scaled.size() != r.size())
        m_scaled = QPixmap::fromImage(m_image.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.drawPixmap(r.topLeft(), m_scaled);
}

void PhotoBox::resizeEvent(QResizeEvent *)
{
    m_scaled = QPixmap();
}

void PhotoBox::focusInEvent(QFocusEvent *)
{
    // The frame's colour depends on the focus.
    update();
}
void PhotoBox::focusOutEvent(QFocusEvent *)
{
    update();
}

void PhotoBox::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space && !(e->modifiers() & Qt::ControlModifier)) {
        emit activated();
        return;
    }
    if (e->matches(QKeySequence::Copy) && !m_image.isNull()) {
        QApplication::clipboard()->setImage(m_image);
        return;
    }
    QWidget::keyPressEvent(e);
}

void PhotoBox::mouseDoubleClickEvent(QMouseEvent *)
{
    emit activated();
}
