#pragma once
#include <QString>

#include <stdexcept>

// An engine error: the handler that meets it ends and its text is shown in the error box.
// The engine's own English texts get a Russian explanation, with the engine's text after it.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &text) : std::runtime_error(explain(text).toStdString()), m_text(explain(text)) { }
    QString text() const { return m_text; }

    // "database is locked Unable to fetch row" -> "База данных занята ... (database is locked)";
    // a text with no known engine message stays as it is.
    static QString explain(const QString &text)
    {
        struct Known {
            const char *engine;
            const char *russian;
        };
        static const Known known[] = {
            {"database is locked", "База данных занята другой программой, повторите действие позже"},
            {"database table is locked", "База данных занята другой программой, повторите действие позже"},
            {"database or disk is full", "Недостаточно места на диске"},
            {"disk I/O error", "Ошибка чтения или записи диска"},
            {"attempt to write a readonly database", "База данных открыта только для чтения"},
            {"database disk image is malformed", "Файл базы данных повреждён"},
            {"file is not a database", "Файл не является базой данных"},
            {"unable to open database file", "Не удалось открыть файл базы данных"},
            {"string or blob too big", "Слишком большое значение"},
            {"out of memory", "Недостаточно памяти"},
            {"interrupted", "Действие прервано"},
        };
        // Qt's driver appends its own phrase after the engine's text.
        static const char *const driverTail[] = {
            " Unable to fetch row",
            " Unable to execute statement",
            " Unable to execute multiple statements at a time",
            " Unable to begin transaction",
            " Unable to commit transaction",
            " Unable to rollback transaction",
            " Error opening database",
            " Unable to bind parameters",
        };
        for (const Known &k : known) {
            const QString engine = QString::fromLatin1(k.engine);
            const qsizetype at = text.indexOf(engine);
            if (at < 0 || text.contains(QString::fromUtf8(k.russian)))
                continue;
            qsizetype end = at + engine.size();
            for (const char *tail : driverTail) {
                if (text.mid(end).startsWith(QLatin1String(tail))) {
                    end += qsizetype(qstrlen(tail));
                    break;
                }
            }
            return text.left(at) + QString::fromUtf8(k.russian) + " (" + engine + ")" + text.mid(end);
        }
        return text;
    }

private:
    QString m_text;
};
