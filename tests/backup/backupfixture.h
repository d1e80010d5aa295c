#pragma once
// Populated databases, table dumps and hand-made archives for the backup tests.
#include "store/database.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>
#include <sys/stat.h>
#include <zip.h>

namespace Fixture {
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

inline qint64 maxKey(const DataBase &db, const QString &table)
{
    return db.scalar("SELECT coalesce(max(" + keyFields()[table] + "), 0) FROM " + table).toLongLong();
}

inline QByteArray photo()
{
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
    for (auto it = d.begin(); it != d.end(); ++it) {
        QList<QVariantList> kept;
        for (QVariantList r : it.value()) {
            bool skip = false;
            for (const QVariant &v : r)
                if (v.typeId() == QMetaType::QString && v.toString().startsWith("SKIP"))
                    skip = true;
            if (skip)
                continue;
            if (it.key() == "ILinks" || it.key() == "FLinks") {
                if (r[3].toString().isEmpty())
                    r[3] = newKey;
            }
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
    QList<QByteArray> keep; // buffers live until zip_close
    for (const ZipItem &it : items) {
        keep << it.data;
        zip_source_t *s = zip_source_buffer(za, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t idx = zip_file_add(za, it.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(s);
            zip_discard(za);
            return false;
        }
        if (it.link)
            zip_file_set_external_attributes(za, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        if (!password.isEmpty())
            zip_file_set_encryption(za, zip_uint64_t(idx), method, password.toUtf8().constData());
    }
    return zip_close(za) == 0;
}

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
    if (!za)
        return l;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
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
    if (!password.isEmpty())
        zip_set_default_password(za, password.toUtf8().constData());
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0);
        QByteArray data;
        if (f) {
            data.resize(qsizetype(st.size));
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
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
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        e = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        char *m = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &m) != SQLITE_OK)
            e = QString::fromUtf8(m ? m : "error");
        sqlite3_free(m);
    }
    sqlite3_close(db);
    return e;
}
}
