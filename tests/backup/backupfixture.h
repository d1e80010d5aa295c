#pragma once
// Data folders, populated databases, table dumps, the earlier version's tables and hand-made
// archives for the backup tests and benchmarks.
#include "backup/codepages.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/database.h"
#include "support/testsupport.h"
#include "ui/appcontext.h"
#ifdef QT_WIDGETS_LIB
#include "ui/page.h"

#include <QWidget>
#endif

#include "pxwriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

namespace Fixture {
// What the Restore dialog says, to the letter (its doubled spaces too).
inline const QString kQuestion = "Внимание! Данное действие удалит существующую базу данных  и заменит её содержимым "
                                 "файла резервной копии. Продолжить?";
inline const QString kRestoreDone = "Восстановление  данных  успешно завершено.";
inline const QString kUnchanged = "Данные программы остались без изменений.";

// A data folder as after installation, the message and file seams on, the clock at now, and
// the database open as the program opens it, reached through App.
inline std::unique_ptr<DataBase> openFreshData(const QDateTime &now)
{
    TestSupport::installFreshData();
    TestSupport::enableSeams();
    Clock::setFixed(now);
    auto db = std::make_unique<DataBase>();
    App::setDb(db.get());
    db->setFile(Paths::databaseFile());
    db->openAll();
    return db;
}

// The folder, empty, that a test makes its archives in.
inline QString emptyArchiveFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/archives";
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

#ifdef QT_WIDGETS_LIB // the benchmarks link no widgets
// A main window with the six pages, each status bar saying "Выборка", known to App.
struct MainPages {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QList<Page *> pages;
    MainPages()
    {
        for (int i = 1; i <= 6; ++i) {
            pages << new Page(i, window.get());
            pages.last()->setStatusText("Выборка");
        }
        App::setMainWindow(window.get());
    }
    ~MainPages() { App::setMainWindow(nullptr); }
};
#endif

// Text as the earlier version stored it, in a Windows or DOS code page.
inline QByteArray cp(const QString &s, int page = 1251)
{
    return CodePages::encode(s, page);
}

// The twelve tables of an earlier version's backup, laid out as that version wrote them; no
// rows unless given (sample() has a few in every table). Each test changes what it needs.
struct OldTables {
    QList<QVariantList> recType, recs, telType, contType, abook, cont, tel, rirur, izakl, fzakl, ilinks, flinks;
    int contPage = 1251; // the code page Cont.db names

    bool write(const QString &dir) const
    {
        const QList<PxField> groups{{"IDVlad", pxfAlpha, 17}, {"NameType", pxfAlpha, 60}};
        const QList<PxField> folders{{"IDZak", pxfAlpha, 17}, {"Name", pxfAlpha, 60}};
        const QList<PxField> links{
            {"IDZak", pxfAlpha, 17}, {"Name", pxfAlpha, 60}, {"Path", pxfAlpha, 200}, {"IDKey", pxfAlpha, 17}};
        auto f = [&](const char *n) { return dir + "/" + n; };
        return writeParadox(f("RecType.db"), groups, recType)
            && writeParadox(f("Recs.db"),
                            {{"Data", pxfDate, 4},
                             {"Times", pxfTime, 4},
                             {"RecText", pxfMemoBLOb, 30},
                             {"Del", pxfShort, 2},
                             {"IDVlad", pxfAlpha, 17},
                             {"IDKey", pxfAlpha, 17}},
                            recs, 1251, f("Recs.mb"))
            && writeParadox(f("TelType.db"), groups, telType) && writeParadox(f("ContType.db"), groups, contType)
            && writeParadox(f("ABook.db"),
                            {{"Name", pxfAlpha, 60},
                             {"Sex", pxfAlpha, 10},
                             {"BDay", pxfAlpha, 10},
                             {"IDVlad", pxfAlpha, 17},
                             {"Adress", pxfAlpha, 120},
                             {"Foto", pxfGraphic, 10}},
                            abook, 1251, f("ABook.mb"))
            && writeParadox(
                   f("Cont.db"),
                   {{"IDVlad", pxfAlpha, 17}, {"Rem", pxfAlpha, 60}, {"SKey", pxfAlpha, 17}, {"IDKey", pxfAlpha, 17}},
                   cont, contPage)
            && writeParadox(
                   f("Tel.db"),
                   {{"IDVlad", pxfAlpha, 17}, {"IDKey", pxfAlpha, 17}, {"Rem", pxfAlpha, 60}, {"NomTel", pxfAlpha, 30}},
                   tel)
            && writeParadox(f("Rirur.db"),
                            {{"TypeMess", pxfShort, 2},
                             {"Data", pxfAlpha, 40},
                             {"Times", pxfAlpha, 8},
                             {"Message", pxfMemoBLOb, 20},
                             {"Sound", pxfAlpha, 100}},
                            rirur, 1251, f("Rirur.mb"))
            && writeParadox(f("IZakl.db"), folders, izakl) && writeParadox(f("FZakl.db"), folders, fzakl)
            && writeParadox(f("ILinks.db"), links, ilinks) && writeParadox(f("FLinks.db"), links, flinks);
    }

    // Bytes that pass for a photo: a JPEG mark, then a pattern.
    static QByteArray photo(int n)
    {
        QByteArray b(n, '\0');
        for (int i = 0; i < n; ++i)
            b[i] = char((i * 7 + 3) & 0xFF);
        b.replace(0, 3, "\xFF\xD8\xFF");
        return b;
    }

    // A few rows in every table, with what each conversion has to get right: a group without
    // key, records in work before and after "today" (2026-03-15) and done, a record without
    // group, photos and none, a contact without key, every kind of message, a link without group.
    static OldTables sample()
    {
        OldTables t;
        t.recType = {{cp("10"), cp("Работа")}, {QVariant(), cp("без ключа")}};
        t.recs = {{QDate(2026, 3, 1), QTime(9, 30), cp("Позвонить маме"), 1, cp("10"), cp("2026311")},
                  {QDate(2026, 4, 1), QTime(10, 0), cp("Будущее"), 1, cp("10"), cp("2026411")},
                  {QDate(2026, 2, 1), QTime(8, 0), cp("Сделано"), 2, cp("10"), cp("2026211")},
                  {QDate(2026, 2, 2), QTime(8, 0), cp("Без группы"), 0, QVariant(), cp("1")}};
        t.telType = {{cp("20"), cp("Друзья")}};
        t.contType = {{cp("30"), cp("Мобильный")}};
        t.abook = {{cp("Иванов"), cp("Мужчина"), cp("04.05.1980"), cp("100"), cp("Москва, Тверская 1"), photo(5000)},
                   {cp("Петрова"), cp("Женщина"), cp("01.02.1990"), cp("101"), cp("Тула"), QVariant()},
                   {cp("Сидоров"), QVariant(), QVariant(), cp("102"), cp("Орёл"), photo(300)}};
        t.cont = {{cp("100"), cp("+7 900 000"), cp("30"), cp("5001")}, {cp("101"), cp("b@x.ru"), cp("30"), QVariant()}};
        t.tel = {{cp("20"), cp("200"), cp("Сосед"), cp("22-33-44")}};
        t.rirur = {{1, cp("05.03.2026"), cp("14:07"), cp("Разовое"), cp("Default")},
                   {2, cp("--/--"), cp("09:00"), cp("Каждый день"), QVariant()},
                   {3, cp("Среда"), cp("10:15"), cp("Неделя"), QVariant()},
                   {4, cp("15 - число"), cp("11:00"), cp("Месяц"), QVariant()},
                   {5, cp("3 - Мая"), cp("12:30"), cp("Год"), QVariant()}};
        t.izakl = {{cp("40"), cp("Новости")}};
        t.fzakl = {{cp("50"), cp("Офис")}};
        t.ilinks
            = {{cp("40"), cp("Лента"), cp("http://example.org"), QVariant()}, {QVariant(), cp("x"), cp("y"), cp("1")}};
        t.flinks = {{cp("50"), cp("Отчёт"), cp("/home/u/отчёт.odt"), cp("77")}};
        return t;
    }
};

// Every field of every table the restore copies, written out here on their own.
inline const QMap<QString, QStringList> &copiedFields()
{
    static const QMap<QString, QStringList> m{
        {"RecType", {"IDVlad", "NameType"}},
        {"Recs", {"Data", "Times", "RecText", "Exec", "IDVlad", "TopRec", "IDKey"}},
        {"TelType", {"IDVlad", "NameType"}},
        {"ABook", {"Name", "Rem", "Foto", "IDSex", "Sex", "IDVlad", "Birthday", "IDKey", "FotoSize"}},
        {"ContType", {"IDVlad", "NameType"}},
        {"Cont", {"SKey", "Rem", "IDVlad", "IDKey"}},
        {"Rirur", {"TypeMess", "Data", "Times", "Message", "Sound", "Num", "Mon", "Hour", "Min", "Day", "Year"}},
        {"IZakl", {"IDZAk", "Name"}},
        {"FZakl", {"IDZAk", "Name"}},
        {"ILinks", {"IDZak", "Name", "Path", "IDKey"}},
        {"FLinks", {"IDZak", "Name", "Path", "IDKey"}},
        {"Passwd", {"Name", "Login", "Pass", "Type", "Path", "NameLink"}},
    };
    return m;
}
inline const QMap<QString, QString> &keyFields()
{
    static const QMap<QString, QString> m{
        {"RecType", "IDTelType"},   {"Recs", "IDRec"},    {"TelType", "IDTelType"}, {"ABook", "IDRec"},
        {"ContType", "IDContType"}, {"Cont", "IDCont"},   {"Rirur", "IDRecord"},    {"IZakl", "IDRec"},
        {"FZakl", "IDRec"},         {"ILinks", "IDLink"}, {"FLinks", "IDLink"},     {"Passwd", "IDRec"}};
    return m;
}

using Dump = QMap<QString, QList<QVariantList>>;

// Rows of every copied table in key order, the copied fields only.
inline Dump dump(const DataBase &db)
{
    Dump d;
    for (auto it = copiedFields().cbegin(); it != copiedFields().cend(); ++it) {
        QSqlQuery q
            = db.exec("SELECT " + it.value().join(", ") + " FROM " + it.key() + " ORDER BY " + keyFields()[it.key()]);
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < it.value().size(); ++i)
                r << q.value(i);
            rows << r;
        }
        d[it.key()] = rows;
    }
    return d;
}

// max() gives NULL on an empty table; coalesce turns that into 0, so the result is a number in
// either case.
inline qint64 maxKey(const DataBase &db, const QString &table)
{
    return db.scalar("SELECT coalesce(max(" + keyFields()[table] + "), 0) FROM " + table).toLongLong();
}

inline QByteArray photo()
{
    // The length is given explicitly. With the 8 signature bytes, one zero byte and 300 filler
    // bytes the result has 309 bytes; code that treated it as text would stop at the zero byte and
    // keep only 8.
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    b.append('\0');
    b.append(QByteArray(300, '\x7f'));
    return b;
}

// Rows in every table. Rows meant to be skipped by a restore carry "SKIP" in a text field.
inline void populate(DataBase &db)
{
    db.exec("INSERT INTO RecType (IDVlad, NameType) VALUES ('g1', 'Работа'), (NULL, 'SKIP group')");
    db.exec("INSERT INTO Recs (Data, Times, RecText, Exec, IDVlad, TopRec, IDKey) VALUES "
            "('2026-07-01', '09:30:00', 'Встреча с \"Ивановым\"', 1, 'g1', 1, '2026611930000'),"
            "('2026-06-01', '08:00:00', 'Просроченная', 1, '001', 0, '202661800'),"
            "('2025-01-02', '23:59:59', 'Сделано', 2, '001', 0, '20251223595999'),"
            "('2026-01-01', '00:00:00', 'SKIP no group', 0, NULL, 0, '1')");
    db.exec("INSERT INTO TelType (IDVlad, NameType) VALUES ('t1', 'Друзья'), (NULL, 'SKIP telgroup')");
    db.exec("INSERT INTO ABook (Name, Rem, IDVlad, IDKey, Foto, Sex, Birthday, FotoSize, IDSex) VALUES "
            "('Иванов Иван', 'Коллега', 't1', 'a1', ?, 'Мужчина', '1980-02-29', 12, 2),"
            "('Петрова', NULL, '001', 'a2', NULL, 'Женщина', NULL, 0, 3),"
            "('SKIP address', 'x', '', 'a3', NULL, 'Не требуется', NULL, 0, 1)",
            QVariantList{photo()});
    db.exec("INSERT INTO ContType (IDVlad, NameType) VALUES ('c1', 'Телефон'), ('', 'SKIP kind')");
    db.exec("INSERT INTO Cont (IDVlad, SKey, IDKey, Rem) VALUES ('a1', 'c1', 'k1', '+7 900 123-45-67'),"
            "('a2', 'c1', 'k2', 'petrova@example.org'), (NULL, 'c1', 'k3', 'SKIP contact')");
    db.exec("INSERT INTO Rirur (TypeMess, Data, Times, Message, Sound, Num, Mon, Hour, Min, Day, Year) VALUES "
            "(2, '--/--', '09:00:00', 'Зарядка', 'Default', -1, -1, 9, 0, -1, -1),"
            "(5, '3-е Мая', '12:15:00', 'Годовщина', '/snd/a.wav', 3, 5, 12, 15, -1, 2026),"
            "(1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    db.exec("INSERT INTO IZakl (IDZAk, Name) VALUES ('z1', 'Новости'), ('', 'SKIP folder')");
    db.exec("INSERT INTO FZakl (IDZAk, Name) VALUES ('f1', 'Офис'), (NULL, 'SKIP pfolder')");
    db.exec(
        "INSERT INTO ILinks (IDZak, Name, Path, IDKey) VALUES ('z1', 'Сайт', 'https://example.org/?a=1&b=\"2\"', 'L1'),"
        "('z1', 'Без ключа', 'https://example.com', ''), ('', 'SKIP link', 'https://x', 'L3')");
    db.exec("INSERT INTO FLinks (IDZak, Name, Path, IDKey) VALUES ('f1', 'Редактор', '/usr/bin/ed', 'F1'),"
            "('f1', 'Документ без ключа', '/home/u/d.txt', ''), ('', 'SKIP program', '/bin/x', 'F3')");
    db.exec("INSERT INTO Passwd (Name, NameLink, Login, Pass, Type, Path) VALUES "
            "('Почта', 'Сайт', 'ivan', 'p\"a''ss', 'ILinks', 'https://example.org'),"
            "('Пусто', NULL, NULL, NULL, NULL, NULL)");
}

// What a restore of populate()'s rows must give: rows marked "SKIP" dropped, the empty link
// keys replaced by newKey, and the record in work dated before today overdue.
inline Dump expectedAfterRestore(Dump d, const QString &newKey)
{
    // d was passed by value, so the caller's dump stays as it was and can still be compared.
    for (auto it = d.begin(); it != d.end(); ++it) {
        QList<QVariantList> kept;
        for (QVariantList r : it.value()) {
            bool skip = false;
            // Only text values are tested, so the bytes of a photo are never taken for a mark.
            for (const QVariant &v : r)
                if (v.typeId() == QMetaType::QString && v.toString().startsWith("SKIP"))
                    skip = true;
            if (skip)
                continue;
            // Comes after the skip, so it meets only links that are kept. 'L1' and 'F1' stay, and
            // the one empty key in each table becomes newKey.
            if (it.key() == "ILinks" || it.key() == "FLinks") {
                if (r[3].toString().isEmpty())
                    r[3] = newKey;
            }
            // Exec goes from 1 to 3 for this record. The record from 2025 is older still but has
            // Exec 2, so its value stays.
            if (it.key() == "Recs" && r[2] == QVariant("Просроченная"))
                r[3] = 3;
            kept << r;
        }
        it.value() = kept;
    }
    return d;
}

// A hand-made archive entry; link marks it as a symbolic link.
struct ZipItem {
    QString name;
    QByteArray data;
    // For a link, data holds the path it points to, which is how zip archives store symbolic
    // links.
    bool link = false;
};

inline bool makeZip(const QString &path, const QList<ZipItem> &items, const QString &password = {},
                    zip_uint16_t method = ZIP_EM_AES_256)
{
    QFile::remove(path);
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return false;
    // zip_source_buffer() does not copy, and the bytes are read only in zip_close(). Each
    // QByteArray here shares its buffer with the item, so the pointer stays valid even when the
    // list grows and moves its elements.
    QList<QByteArray> keep; // buffers live until zip_close
    for (const ZipItem &it : items) {
        keep << it.data;
        zip_source_t *s = zip_source_buffer(za, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t idx = zip_file_add(za, it.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        // libzip takes over the source only when the entry was added, so after a failure it has to
        // be freed here. zip_discard() then drops the archive without writing it.
        if (idx < 0) {
            zip_source_free(s);
            zip_discard(za);
            return false;
        }
        // The upper 16 bits of the attributes hold the Unix mode: S_IFLNK | 0777 is 0xA1FF,
        // shifted to 0xA1FF0000. The Unix system code tells a reader to interpret them that way.
        if (it.link)
            zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        // Encryption is set for each entry on its own. With an empty password the entries stay
        // plain and method has no effect.
        if (!password.isEmpty())
            zip_file_set_encryption(za, zip_uint64_t(idx), method, password.toUtf8().constData());
    }
    // The file is written only at this point, so a full disk or an unsupported encryption method
    // shows up here as false.
    return zip_close(za) == 0;
}

// Both numbers are libzip's own constants: ZIP_CM_ values for compression and ZIP_EM_ values for
// encryption, where ZIP_EM_NONE is 0.
struct ZipInfo {
    QString name;
    int compression;
    int encryption;
};

inline QList<ZipInfo> zipEntries(const QString &path)
{
    QList<ZipInfo> l;
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    // An archive that is missing or cannot be read gives an empty list, the same as one without
    // entries.
    if (!za)
        return l;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        // Names and methods come from the archive's directory, so encrypted entries can be listed
        // without a password.
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        l.append({QString::fromUtf8(st.name), int(st.comp_method), int(st.encryption_method)});
    }
    zip_discard(za);
    return l;
}

inline QStringList zipNames(const QString &path)
{
    QStringList n;
    for (const ZipInfo &i : zipEntries(path))
        n << i.name;
    // Sorted, so a comparison does not depend on the order in which entries were written. A name
    // that occurs twice stays in the list twice.
    n.sort();
    return n;
}

// The entries of an archive with their bytes (password for encrypted ones).
inline QList<ZipItem> zipRead(const QString &path, const QString &password = {})
{
    QList<ZipItem> l;
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!za)
        return l;
    // Has to be set before the entries are opened, since zip_fopen_index() takes the password from
    // the archive. Plain entries are read as usual even when it is set.
    if (!password.isEmpty())
        zip_set_default_password(za, password.toUtf8().constData());
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0);
        QByteArray data;
        // An entry that cannot be opened, for instance because of a wrong password, stays in the
        // list with empty data instead of ending the read.
        if (f) {
            data.resize(qsizetype(st.size));
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
        // The link mark is not read back, so it is false in every item returned here.
        l.append({QString::fromUtf8(st.name), data});
    }
    zip_discard(za);
    return l;
}

// Runs statements on a database file with a connection of its own; returns the error text.
inline QString execFile(const QString &file, const QString &sql)
{
    sqlite3 *db = nullptr;
    QString e;
    // Opened without SQLITE_OPEN_CREATE, so a wrong path comes back as an error and does not leave
    // a new empty database behind.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        e = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        char *m = nullptr;
        // Runs several statements separated by semicolons and stops at the first that fails; those
        // before it keep their effect unless the text opens a transaction. An empty return value
        // means that all of them succeeded.
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &m) != SQLITE_OK)
            e = QString::fromUtf8(m ? m : "error");
        // SQLite allocated the message, so SQLite must free it. After a success the pointer is
        // null, which sqlite3_free() accepts.
        sqlite3_free(m);
    }
    // Needed after a failed open too, because SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return e;
}
}
