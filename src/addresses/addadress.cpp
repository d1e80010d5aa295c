/*
 * Shows the picture of the current address entry and replaces it with one from a file. Opening
 * through exec loads the entry by way of prepare; choosePhoto and loadFile then change only the
 * dialog's own state, and nothing reaches the database until apply. The bytes, the preview and the
 * size in kilobytes are separate members that must describe the same picture, so they are changed
 * together. The entry's key is taken at opening and apply writes to that key.
 */
#include "addresses/addadress.h"

#include "addresses/photo.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "store/database.h"
#include "ui/appcontext.h"
#include "ui/dialogkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>

AddAdress::AddAdress(QWidget *parent) : QDialog(parent)
{
    setObjectName("AddAdress");
    setWindowTitle(tr("Редактирование записи"));
    setFixedSize(330, 215);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF2, 0xEF, 0xDF));
    setPalette(pal);
    setAutoFillBackground(true);

    auto *frame = new QGroupBox(tr(" Фотография "), this);
    auto *fl = new QVBoxLayout(frame);
    m_preview = new PhotoBox(frame);
    m_preview->setObjectName("preview");
    m_preview->setFixedSize(153, 156);
    fl->addWidget(m_preview);

    m_choose = new QPushButton(tr("Выбрать фото"), this);
    m_choose->setObjectName("chooseButton");
    m_choose->setToolTip(tr("Выбор файла фотографии"));
    m_width = new QLabel(this);
    m_width->setObjectName("widthLabel");
    m_height = new QLabel(this);
    m_height->setObjectName("heightLabel");
    m_size = new QLabel(this);
    m_size->setObjectName("sizeLabel");
    std::tie(m_apply, m_cancel) = DialogKit::applyCancel(this);

    auto *lay = new QHBoxLayout(this);
    lay->addWidget(frame);
    auto *col = new QVBoxLayout;
    col->addWidget(m_choose);
    col->addWidget(m_width);
    col->addWidget(m_height);
    col->addWidget(m_size);
    col->addStretch(1);
    col->addWidget(m_apply);
    col->addWidget(m_cancel);
    lay->addLayout(col);

    connect(m_choose, &QPushButton::clicked, this, [this] { choosePhoto(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_preview, &PhotoBox::activated, this, [this] { choosePhoto(); });
}

QString AddAdress::fileFilter()
{
    // The chooser matches the patterns of a filter separated by spaces.
    return tr("All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;"
              "JPEG Image File (*.jpeg);;PNG Image File (*.png);;Bitmaps (*.bmp);;Enhanced Metafiles (*.emf);;"
              "Metafiles (*.wmf);;Icons (*.ico)");
}

void AddAdress::showEvent(QShowEvent *e)
{
    DialogKit::centre(this);
    QDialog::showEvent(e);
}

void AddAdress::prepare()
{
    Dataset &book = App::db()["ABook"];
    // Kept for apply, so that moving the dataset's current row in the meantime does not redirect
    // the photo to another entry.
    m_target = book.currentKey();
    m_data = book.field("Foto").toByteArray();
    m_preview->setPhoto(m_data);
    // Stored bytes that cannot be shown are dropped from the dialog, so apply refuses until a
    // usable file is chosen. The database row itself is untouched.
    if (!m_preview->hasPicture())
        m_data.clear();
    // Taken from the stored column, not computed from the bytes as loadFile does.
    m_sizeKb = book.field("FotoSize").toLongLong();
    showLabels();
}

void AddAdress::showLabels()
{
    const QImage img = m_preview->image();
    m_width->setText(tr("Ширина: ") + QString::number(img.isNull() ? 0 : img.width()) + tr(" pix."));
    m_height->setText(tr("Высота: ") + QString::number(img.isNull() ? 0 : img.height()) + tr(" pix."));
    m_size->setText(tr("Размер: ") + QString::number(m_sizeKb) + tr(" kb."));
}

// Reloads from the database on every opening, so a reused dialog forgets a picture that was chosen
// but not applied.
int AddAdress::exec()
{
    prepare();
    return QDialog::exec();
}

bool AddAdress::choosePhoto()
{
    const QString path = FileDialog::openFile(this, tr("Выбор файла фотографии"), m_lastFolder, fileFilter());
    if (path.isEmpty())
        return false;
    return loadFile(path);
}

bool AddAdress::loadFile(const QString &path)
{
    const QFileInfo fi(path);
    // Set before any check, so even a refused file decides where the next chooser opens.
    m_lastFolder = fi.absolutePath();
    const QString suffix = fi.suffix().toLower();
    if (suffix == "wmf" || suffix == "emf") {
        Msg::error(tr("Файл «") + fi.fileName()
                   + tr("» содержит метафайл Windows (WMF/EMF), который эта программа не "
                        "может показать. Выберите изображение JPEG, BMP или ICO."));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Msg::error(tr("Не удалось открыть файл «") + fi.fileName() + tr("»: ") + file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    const QImage img = Photo::decode(data);
    // Looks at the content, where the earlier test saw only the suffix; a WMF file renamed to .jpg
    // is refused here.
    if (img.isNull() || Photo::formatOf(data) == "WMF") {
        Msg::error(tr("Файл «") + fi.fileName()
                   + tr("» не содержит изображения, которое можно показать, или повреждён."));
        return false;
    }
    // Reached only after every check has passed, so a refused file leaves the previous picture,
    // size and labels in place. The file's bytes are kept as read, not re-encoded from the decoded
    // image.
    m_data = data;
    m_preview->setImage(img);
    // Integer division drops the remainder: 1023 bytes count as 0 and 205823 bytes as 200.
    m_sizeKb = data.size() / 1024;
    showLabels();
    return true;
}

bool AddAdress::apply()
{
    if (m_data.isEmpty() || !m_preview->hasPicture()) {
        Msg::error(tr("Необходимо либо выбрать файл с изображением, либо нажать клавишу \"Отменить\"!"));
        return false;
    }
    // Exactly 200 passes without a question; because of the rounding, the first size that asks is
    // 205824 bytes. Declining returns false with the chosen picture still loaded, so another can
    // be picked.
    if (m_sizeKb > kLargeKb
        && !Msg::confirm(
            tr("Файл слишком велик. Рекомендуется загружать изображения не более 200 кбайт. Загрузить файл?")))
        return false;
    if (m_target < 0)
        return false;
    DataBase &db = App::db();
    db.exec("Update ABook Set Foto = ?, FotoSize = ? Where(IDRec = ?)", {m_data, m_sizeKb, m_target});
    // Reads the list again after the update. A row set through setRememberedRow takes precedence
    // over the edited entry as the place to return to.
    db["ABook"].reopenAt(m_remembered >= 0 ? m_remembered : m_target);
    if (db["ABookB"].isOpen())
        db["ABookB"].reopen();
    DialogKit::applied(this, tr("Запись успешно изменена."));
    return true;
}
