#include "platform/inifile.h"

IniFile::IniFile(const QString &path) : m_s(path, QSettings::IniFormat) {}

bool IniFile::exists(const QString &section, const QString &key) const { return m_s.contains(k(section, key)); }

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const QVariant v = m_s.value(k(section, key));
    if (!v.isValid())
        return def;
    // QSettings splits unquoted values with commas into lists; keep them as one text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(',');
    return v.toString();
}

int IniFile::readInt(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    const int v = readString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    const QString s = readString(section, key, QString()).trimmed();
    bool ok = false;
    const int v = s.toInt(&ok);
    if (ok)
        return v != 0;
    if (s.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    return def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) { m_s.setValue(k(section, key), value); }
void IniFile::writeInt(const QString &section, const QString &key, int value) { m_s.setValue(k(section, key), QString::number(value)); }
void IniFile::writeBool(const QString &section, const QString &key, bool value) { m_s.setValue(k(section, key), value ? "1" : "0"); }

bool IniFile::sync()
{
    m_s.sync();
    return m_s.status() == QSettings::NoError;
}
