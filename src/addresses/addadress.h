#pragma once
#include <QByteArray>
#include <QDialog>

class PhotoBox;
class QLabel;
class QPushButton;

// The photo dialog: shows the current entry's picture with its pixel and file size, lets
// the user choose a picture file and stores the file's own bytes with the entry.
class AddAdress : public QDialog
{
    Q_OBJECT
public:
    static constexpr qint64 kLargeKb = 200;

    explicit AddAdress(QWidget *parent = nullptr);

    void setRememberedRow(qint64 idRec) { m_remembered = idRec; }
    qint64 rememberedRow() const { return m_remembered; }

    int exec() override;
    // "Выбрать фото": false when nothing was chosen or the file was refused.
    bool choosePhoto();
    // Takes the picture of a file into the preview; false (with a message) when it is refused.
    bool loadFile(const QString &path);
    bool apply();

    PhotoBox *preview() const { return m_preview; }
    qint64 sizeKb() const { return m_sizeKb; }
    QByteArray photoData() const { return m_data; }
    QLabel *widthLabel() const { return m_width; }
    QLabel *heightLabel() const { return m_height; }
    QLabel *sizeLabel() const { return m_size; }
    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

    static QString fileFilter();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void prepare();
    void showLabels();

    qint64 m_remembered = -1;
    qint64 m_target = -1;
    qint64 m_sizeKb = 0;
    QByteArray m_data;
    QString m_lastFolder;
    PhotoBox *m_preview;
    QLabel *m_width, *m_height, *m_size;
    QPushButton *m_choose, *m_apply, *m_cancel;
};
