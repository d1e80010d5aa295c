/*
 * Turns an engine's error text into the message an exception carries. The constructor passes the
 * text through explain(), which replaces a recognised engine phrase with a translated explanation
 * and keeps the phrase in brackets after it. forFile() builds on explain() and, for some of the
 * phrases, puts advice naming the database file in front. Both look for the engine's English
 * phrases, so that phrase has to survive in the result.
 */
#pragma once
#include <QCoreApplication>
#include <QString>

#include <stdexcept>

// An engine error: the handler that meets it ends and its text is shown in the error box.
// The engine's own English texts get a Russian explanation, with the engine's text after it.
class DbError : public std::runtime_error
{
public:
    // The explained text is kept twice: as UTF-8 in the base class for what(), and as a QString
    // for text().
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
        // The table is searched from the top and the first usable match ends the search, so order
        // matters for a text that holds several of these phrases. The macro only marks the strings
        // for the translation tools; the lookup itself happens in the loop below, in the language
        // in force at that moment.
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
        // Qt's driver appends its own phrase after the engine's text, in the language of Qt's
        // own translation when one is installed.
        struct Tail {
            const char *context;
            const char *text;
        };
        // The context is the one Qt files each phrase under in its own translation, and the lookup
        // below finds the translated wording only with it.
        static const Tail driverTail[] = {
            {"QSQLiteResult", "Unable to fetch row"},
            {"QSQLiteResult", "Unable to execute statement"},
            {"QSQLiteResult", "Unable to execute multiple statements at a time"},
            {"QSQLiteResult", "Unable to bind parameters"},
            {"QSQLiteResult", "Unable to reset statement"},
            {"QSQLiteDriver", "Unable to begin transaction"},
            {"QSQLiteDriver", "Unable to commit transaction"},
            {"QSQLiteDriver", "Unable to rollback transaction"},
            {"QSQLiteDriver", "Error opening database"},
        };
        for (const Known &k : known) {
            const QString engine = QString::fromLatin1(k.engine);
            // The phrase may stand anywhere in the text; the comparison is case-sensitive.
            const qsizetype at = text.indexOf(engine);
            if (at < 0)
                continue;
            const QString russian = QCoreApplication::translate("DbError", k.russian);
            // A text that already holds this explanation was explained before. Skipping the entry
            // keeps the explanation from being inserted again when such a text is passed to the
            // constructor or to forFile().
            if (text.contains(russian))
                continue;
            // end marks where the kept remainder starts. For "database is locked Unable to fetch
            // row", at is 0 and end is first 18; the tail with its leading space is 20 characters
            // long, so end becomes 38 and nothing remains after the bracket.
            qsizetype end = at + engine.size();
            for (const Tail &tail : driverTail) {
                const QString rest = text.mid(end);
                const QString english = QLatin1Char(' ') + QString::fromLatin1(tail.text);
                const QString translated = QLatin1Char(' ') + QCoreApplication::translate(tail.context, tail.text);
                // Both wordings are tried, because the driver's phrase is in English when no Qt
                // translation is installed. At most one tail is cut; text after it is kept.
                if (rest.startsWith(english)) {
                    end += english.size();
                    break;
                }
                if (rest.startsWith(translated)) {
                    end += translated.size();
                    break;
                }
            }
            return text.left(at) + russian + " (" + engine + ")" + text.mid(end);
        }
        return text;
    }

    // The same, told about the database file it happened on: what the user can do about it
    // and the file's name come first, the explained engine text after them.
    static QString forFile(const QString &text, const QString &file)
    {
        struct Advice {
            const char *engine;
            const char *advice;
        };
        static const Advice advices[] = {
            {"attempt to write a readonly database",
             QT_TRANSLATE_NOOP("DbError",
                               "Нет права записи в базу данных %1: разрешите запись в этот файл и в его "
                               "папку и повторите действие. ")},
            {"database or disk is full",
             QT_TRANSLATE_NOOP("DbError",
                               "Не хватает места на диске для базы данных %1: освободите место и "
                               "повторите действие. ")},
            {"disk I/O error",
             QT_TRANSLATE_NOOP("DbError",
                               "Ошибка диска при работе с базой данных %1: проверьте "
                               "диск и повторите действие. ")},
            {"database disk image is malformed",
             QT_TRANSLATE_NOOP("DbError",
                               "Файл базы данных %1 повреждён: выполните оптимизацию базы данных или "
                               "восстановите её из резервной копии. ")},
            {"file is not a database",
             QT_TRANSLATE_NOOP("DbError",
                               "Файл %1 не является базой данных программы: восстановите базу данных из "
                               "резервной копии. ")},
            {"unable to open database file",
             QT_TRANSLATE_NOOP("DbError",
                               "Файл базы данных %1 недоступен: проверьте, что он и его папка есть и "
                               "открыты для записи. ")},
        };
        // The text comes back without advice when there is no file to name or when it names the
        // file already, so advice for the same file is not put in front twice.
        const QString explained = explain(text);
        if (file.isEmpty() || explained.contains(file))
            return explained;
        // The match works on the explained text because explain() leaves the engine's phrase in
        // it. A phrase with no entry here, such as "database is locked", gets its explanation
        // alone. The file name is filled in before the explained text is appended, so a "%1"
        // inside that text is not replaced.
        for (const Advice &a : advices)
            if (explained.contains(QLatin1String(a.engine)))
                return QCoreApplication::translate("DbError", a.advice).arg(file) + explained;
        return explained;
    }

private:
    QString m_text;
};
