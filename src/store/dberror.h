#pragma once
#include <QCoreApplication>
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
            {"database is locked",
             QT_TRANSLATE_NOOP("DbError", "База данных занята другой программой, повторите действие позже")},
            {"database table is locked",
             QT_TRANSLATE_NOOP("DbError", "База данных занята другой программой, повторите действие позже")},
            {"database or disk is full", QT_TRANSLATE_NOOP("DbError", "Недостаточно места на диске")},
            {"disk I/O error", QT_TRANSLATE_NOOP("DbError", "Ошибка чтения или записи диска")},
            {"attempt to write a readonly database",
             QT_TRANSLATE_NOOP("DbError", "База данных открыта только для чтения")},
            {"database disk image is malformed", QT_TRANSLATE_NOOP("DbError", "Файл базы данных повреждён")},
            {"file is not a database", QT_TRANSLATE_NOOP("DbError", "Файл не является базой данных")},
            {"unable to open database file", QT_TRANSLATE_NOOP("DbError", "Не удалось открыть файл базы данных")},
            {"string or blob too big", QT_TRANSLATE_NOOP("DbError", "Слишком большое значение")},
            {"out of memory", QT_TRANSLATE_NOOP("DbError", "Недостаточно памяти")},
            {"interrupted", QT_TRANSLATE_NOOP("DbError", "Действие прервано")},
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
            if (at < 0)
                continue;
            const QString russian = QCoreApplication::translate("DbError", k.russian);
            if (text.contains(russian))
                continue;
            qsizetype end = at + engine.size();
            for (const char *tail : driverTail) {
                if (text.mid(end).startsWith(QLatin1String(tail))) {
                    end += qsizetype(qstrlen(tail));
                    break;
                }
            }
            return text.left(at) + russian + " (" + engine + ")" + text.mid(end);
        }
        return text;
    }

private:
    QString m_text;
};
