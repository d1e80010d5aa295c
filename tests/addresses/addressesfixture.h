#pragma once
#include "addresses/addressespage.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "support/pagefixture.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The Addresses page over a fresh data folder (support/pagefixture.h), with its entries and contacts.
class AddressesFixture : public PageFixture<AddressesPage>
{
public:
    void start()
    {
        // The tests lay out their own kinds; a new database's common ones have a test of their own.
        PageFixture::start([this](DataBase &db) {
            if (!keepCommonKinds)
                db.exec("Delete From ContType");
        });
    }
    bool keepCommonKinds = false;

    Dataset &book() { return db()["ABook"]; }
    Dataset &cont() { return db()["Cont"]; }

    void addGroup(const QString &key, const QString &name)
    {
        db().exec("Insert Into TelType (IDVlad, NameType) Values (?, ?)", {key, name});
    }
    void addKind(const QString &key, const QString &name)
    {
        db().exec("Insert Into ContType (IDVlad, NameType) Values (?, ?)", {key, name});
    }
    // An entry whose IDKey is "K" + its name.
    qint64 addEntry(const QString &name, const QString &group = "001", int sex = 2, const QString &rem = "Отсутствует",
                    const QByteArray &foto = {})
    {
        static const QStringList sexes{"Не требуется", "Мужчина", "Женщина"};
        QSqlQuery q = db().exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, Sex, IDSex, Birthday, Foto, FotoSize) "
                                "Values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {name, rem, group, "K" + name, sexes.value(sex - 1), sex, QStringLiteral("1990-05-04"),
                                 foto.isEmpty() ? QVariant() : QVariant(foto), foto.size() / 1024});
        return q.lastInsertId().toLongLong();
    }
    qint64 addContact(const QString &ownerName, const QString &value, const QString &kind = QString())
    {
        QSqlQuery q = db().exec("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values (?, ?, ?, ?)",
                                {"K" + ownerName, kind, QStringLiteral("1"), value});
        return q.lastInsertId().toLongLong();
    }
    // Every dataset again, as after changes made behind the page's back.
    void reopenAll()
    {
        for (const char *n : {"ABookType", "ContType", "ABookB", "ABook"})
            db()[n].reopen();
        // ABook's reopen refreshes the contacts through the page; without a page do it here.
        if (!page()) {
            cont().close();
            cont().setParam("IDKey", book().field("IDKey"));
            cont().open();
        }
    }
    QVariant column(qint64 idRec, const QString &field)
    {
        return db().scalar("Select " + field + " From ABook Where IDRec = ?", {idRec});
    }
    int count(const QString &table) { return db().scalar("Select Count(*) From " + table).toInt(); }
    QStringList names() { return values(book(), "Name"); }
    QStringList contactValues() { return values(cont(), "Rem"); }
    void selectEntry(const QString &name) { book().setCurrent(book().locate("Name", name, false, false)); }

    // A picture file's bytes in the given format, of about the given size when padding is asked.
    static QByteArray picture(const char *format, int w = 40, int h = 30)
    {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, qRgb(x * 6 % 256, y * 8 % 256, (x + y) % 256));
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, format);
        return out;
    }
    QString writeFile(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return path;
    }

private:
    QTemporaryDir m_dir;
};
