#pragma once
#include "addresses/addressespage.h"
#include "platform/clock.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/modal.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#include "ui/settings.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// A fresh data folder with the data module open, a fixed clock (15.03.2026 10:30:00),
// default settings, the message box and file chooser seams; the Addresses page on demand.
class AddressesFixture
{
public:
    void start()
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        Settings::current() = AppSettings();
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        m_db = std::make_unique<DataBase>();
        App::setDb(m_db.get());
        m_db->setFile(Paths::databaseFile());
        m_db->connectDb();
        // The tests lay out their own kinds; a new database's common ones have a test of their own.
        if (!keepCommonKinds)
            m_db->exec("Delete From ContType");
        m_db->openAll();
    }
    bool keepCommonKinds = false;
    void stop()
    {
        cancelModal();
        m_page.reset();
        m_db.reset();
        Clock::reset();
    }

    DataBase &db() { return *m_db; }
    Dataset &book() { return (*m_db)["ABook"]; }
    Dataset &cont() { return (*m_db)["Cont"]; }

    AddressesPage *showPage()
    {
        m_page = std::make_unique<AddressesPage>();
        m_page->resize(1000, 600);
        m_page->show();
        m_page->layoutGrids();
        return m_page.get();
    }
    AddressesPage *page() { return m_page.get(); }

    void addGroup(const QString &key, const QString &name)
    {
        m_db->exec("Insert Into TelType (IDVlad, NameType) Values (?, ?)", {key, name});
    }
    void addKind(const QString &key, const QString &name)
    {
        m_db->exec("Insert Into ContType (IDVlad, NameType) Values (?, ?)", {key, name});
    }
    // An entry whose IDKey is "K" + its name.
    qint64 addEntry(const QString &name, const QString &group = "001", int sex = 2, const QString &rem = "Отсутствует",
                    const QByteArray &foto = {})
    {
        static const QStringList sexes{"Не требуется", "Мужчина", "Женщина"};
        QSqlQuery q = m_db->exec("Insert Into ABook (Name, Rem, IDVlad, IDKey, Sex, IDSex, Birthday, Foto, FotoSize) "
                                 "Values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 {name, rem, group, "K" + name, sexes.value(sex - 1), sex, QStringLiteral("1990-05-04"),
                                  foto.isEmpty() ? QVariant() : QVariant(foto), foto.size() / 1024});
        return q.lastInsertId().toLongLong();
    }
    qint64 addContact(const QString &ownerName, const QString &value, const QString &kind = QString())
    {
        QSqlQuery q = m_db->exec("Insert Into Cont (IDVlad, SKey, IDKey, Rem) Values (?, ?, ?, ?)",
                                 {"K" + ownerName, kind, QStringLiteral("1"), value});
        return q.lastInsertId().toLongLong();
    }
    // Every dataset again, as after changes made behind the page's back.
    void reopenAll()
    {
        for (const char *n : {"ABookType", "ContType", "ABookB", "ABook"})
            (*m_db)[n].reopen();
        // ABook's reopen refreshes the contacts through the page; without a page do it here.
        if (!m_page) {
            cont().close();
            cont().setParam("IDKey", book().field("IDKey"));
            cont().open();
        }
    }
    QVariant column(qint64 idRec, const QString &field)
    {
        return m_db->scalar("Select " + field + " From ABook Where IDRec = ?", {idRec});
    }
    int count(const QString &table) { return m_db->scalar("Select Count(*) From " + table).toInt(); }
    QStringList names()
    {
        QStringList l;
        for (int i = 0; i < book().rowCount(); ++i)
            l << book().value(i, "Name").toString();
        return l;
    }
    QStringList contactValues()
    {
        QStringList l;
        for (int i = 0; i < cont().rowCount(); ++i)
            l << cont().value(i, "Rem").toString();
        return l;
    }
    void selectEntry(const QString &name) { book().setCurrent(book().locate("Name", name, false, false)); }

    // A key pressed in one of the page's lists (the addresses list by default).
    [[nodiscard]] bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget *target = nullptr)
    {
        QWidget *w = m_page->window();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return false;
        if (QApplication::activeWindow() != w)
            QApplication::setActiveWindow(w);
        if (QApplication::activeWindow() != w)
            return false;
        if (!target)
            target = m_page->addressesGrid();
        target->setFocus();
        QTest::keyClick(target, Qt::Key(k), mods);
        return true;
    }

    // Runs f on the next modal dialog as soon as it is open (inside its exec()).
    void onModal(std::function<void(QDialog *)> f) { m_modal.on(std::move(f)); }
    void cancelModal() { m_modal.cancel(); }

    // Typing any text, Cyrillic included, into a widget.
    static void type(QWidget *w, const QString &text)
    {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    static QStringList texts() { return TestSupport::shownTexts(); }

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
    std::unique_ptr<DataBase> m_db;
    std::unique_ptr<AddressesPage> m_page;
    ModalRunner m_modal;
    QTemporaryDir m_dir;
};
