#pragma once
#include <QSettings>
#include <QString>
#include <QVariant>

// An INI file as the programs keep it: booleans as 1/0, colours and integers as decimal.
// Every read names a default; a value that does not parse as the type reads as the default.
class IniFile
{
public:
    explicit IniFile(const QString &path);
    bool exists(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInt(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInt(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    // Writes to disk now; false when the file could not be written.
    bool sync();
    QSettings &settings() { return m_s; }

private:
    QString k(const QString &section, const QString &key) const { return section + '/' + key; }
    mutable QSettings m_s;
};
