#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// An INI file as the programs keep it: booleans as 1/0, colours and integers as decimal.
// Every read names a default; a value that does not parse as the type reads as the default.
// Writing keeps the file as it was: its sections and keys in their order, comments, and
// every section or key the program does not know; a new key goes to the end of its section.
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
    void remove(const QString &section, const QString &key);
    // Writes the changes to disk now (over the file as it is then, so that keys written
    // meanwhile by someone else survive); false when the file could not be written.
    bool sync();

    // Keys named by one "Section/key" path.
    class PathView
    {
    public:
        explicit PathView(IniFile &ini) : m_ini(ini) { }
        bool contains(const QString &path) const;
        QVariant value(const QString &path, const QVariant &def = {}) const;
        void setValue(const QString &path, const QVariant &value);
        void remove(const QString &path);

    private:
        IniFile &m_ini;
    };
    PathView &settings() { return m_view; }

    // A value as it is written after "=", and back.
    static QString encodeValue(const QString &value);
    static QString decodeValue(const QString &text);

private:
    struct Line {
        QString text;    // as in the file, without the line end
        QString section; // the section the line belongs to
        QString key;     // empty unless a key line
    };
    struct Change {
        QString section, key, value;
        bool remove = false;
    };
    void load();
    void apply(const Change &c);
    int find(const QString &section, const QString &key) const;

    QString m_path;
    QList<Line> m_lines;
    QList<Change> m_changes;
    bool m_crlf = false;
    bool m_bom = false;
    PathView m_view{*this};
};
