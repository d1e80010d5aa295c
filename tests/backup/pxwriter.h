#pragma once
// Writes Paradox tables for the tests with the system's pxlib, an implementation of the
// format that is not ours, so the reader is checked against files it did not write.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstdlib>
#include <cstring>
extern "C" {
#include <paradox.h>
}

struct PxField {
    const char *name;
    char type;
    int size;
};

// Values: QString (alpha/memo, written as the given code page's bytes by the caller through
// QByteArray), QByteArray (raw alpha bytes or blob bytes), QDate, QTime, int, bool, double;
// a null QVariant leaves the field empty. Returns false when pxlib refuses.
inline bool writeParadox(const QString &file, const QList<PxField> &fields, const QList<QVariantList> &rows,
                         int codePage = 1251, const QString &blobFile = QString())
{
    PX_boot();
    pxdoc_t *d = PX_new();
    // pxlib frees the field list and its names itself.
    auto *list = static_cast<pxfield_t *>(std::malloc(sizeof(pxfield_t) * fields.size()));
    for (int i = 0; i < fields.size(); ++i) {
        list[i].px_fname = strdup(fields[i].name);
        list[i].px_ftype = fields[i].type;
        list[i].px_flen = fields[i].size;
        list[i].px_fdc = 0;
    }
    const QByteArray path = file.toLocal8Bit();
    if (PX_create_file(d, list, fields.size(), path.constData(), pxfFileTypNonIndexDB) < 0) {
        PX_delete(d);
        return false;
    }
    PX_set_value(d, "codepage", codePage);
    if (!blobFile.isEmpty())
        PX_set_blob_file(d, blobFile.toLocal8Bit().constData());
    for (const QVariantList &row : rows) {
        QByteArray rec(d->px_head->px_recordsize, '\0');
        char *p = rec.data();
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant &v = row.value(i);
            const PxField &f = fields[i];
            if (!v.isNull()) {
                switch (f.type) {
                case pxfAlpha: {
                    QByteArray b = v.toByteArray();
                    PX_put_data_alpha(d, p, f.size, b.data());
                    break;
                }
                case pxfDate: PX_put_data_long(d, p, 4, int(QDate(1, 1, 1).daysTo(v.toDate()) + 1)); break;
                case pxfTime: PX_put_data_long(d, p, 4, v.toTime().msecsSinceStartOfDay()); break;
                case pxfShort: PX_put_data_short(d, p, 2, short(v.toInt())); break;
                case pxfLong: PX_put_data_long(d, p, 4, v.toInt()); break;
                case pxfNumber: PX_put_data_double(d, p, 8, v.toDouble()); break;
                case pxfLogical: PX_put_data_byte(d, p, 1, v.toBool() ? 1 : 0); break;
                default: { // memo and blob kinds
                    QByteArray b = v.toByteArray();
                    PX_put_data_blob(d, p, f.size, b.data(), b.size());
                    break;
                }
                }
            }
            p += f.size;
        }
        PX_put_record(d, rec.data());
    }
    PX_close(d);
    PX_delete(d);
    return true;
}
