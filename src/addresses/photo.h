#pragma once
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Address photos are kept as the picture file's own bytes and decoded only when shown.
namespace Photo {
// The image format named by the first bytes ("BMP", "JPEG", "ICO", "WMF"), or an empty
// text when they name none of these (the image readers then try every format they know).
QByteArray formatOf(const QByteArray &data);
// The picture, or a null image when the data holds none this platform can draw.
QImage decode(const QByteArray &data);
}

// The picture of an entry, scaled up or down to fit its box with the aspect kept, centred.
class PhotoBox : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoBox(QWidget *parent = nullptr);
    void setPhoto(const QByteArray &data); // decodes; empty data shows nothing
    void setImage(const QImage &image);
    QImage image() const { return m_image; }
    bool hasPicture() const { return !m_image.isNull(); }
    // Where the picture is drawn inside the box.
    QRect pictureRect() const;

signals:
    void activated(); // Space or a double click

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void focusInEvent(QFocusEvent *) override;
    void focusOutEvent(QFocusEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QImage m_image;
    QPixmap m_scaled; // the picture at the box's size, made once per picture and size
};
