#include "platform/qttranslations.h"

#include "platform/inifile.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QMutex>
#include <QTranslator>

namespace QtTranslations {
namespace {
Language g_current = Language::Russian;

// The program's translation, remembering what each text it gave back was translated from.
class SourceKeeping : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        QString shown = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!shown.isEmpty() && n < 0) {
            QMutexLocker lock(&m_mutex);
            m_sources.insert(shown, QString::fromUtf8(sourceText));
        }
        return shown;
    }
    QString sourceOf(const QString &shown) const
    {
        QMutexLocker lock(&m_mutex);
        return m_sources.value(shown, shown);
    }

private:
    mutable QMutex m_mutex;
    mutable QHash<QString, QString> m_sources;
};
SourceKeeping *g_own = nullptr;

QTranslator *g_qt = nullptr;

// A translation loaded from the file and installed, kept in slot; nothing when it does not load.
template <typename T>
bool installInto(T *&slot, const QString &file, const QString &folder = {})
{
    auto *t = new T(QCoreApplication::instance());
    if (!t->load(file, folder)) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    slot = t;
    return true;
}

template <typename T>
void removeFrom(T *&slot)
{
    if (!slot)
        return;
    QCoreApplication::removeTranslator(slot);
    delete slot;
    slot = nullptr;
}

void uninstall()
{
    removeFrom(g_qt);
    removeFrom(g_own);
}
}

Language fromName(const QString &langName)
{
    return langName == QLatin1String("ru") ? Language::Russian : Language::English;
}

Language atStart(const QString &settingsFile)
{
    const IniFile ini(settingsFile);
    if (ini.exists("Language", "LangName"))
        return fromName(ini.readString("Language", "LangName", QString()));
    // As the first start fills the key in: by LangID where there is one, else by the system.
    if (ini.exists("Language", "LangID"))
        return ini.readInt("Language", "LangID", 1049) == 1049 ? Language::Russian : Language::English;
    return QLocale::system().language() == QLocale::Russian ? Language::Russian : Language::English;
}

bool install(Language language)
{
    uninstall();
    g_current = language;
    if (language == Language::Russian) {
        // The source texts are Russian: only Qt's own need a translation. Nothing of ours is
        // loaded, so the Russian start pays for no translation file.
        QLocale::setDefault(locale());
        // "qt_ru" gathers the modules' files (qtbase, qtmultimedia) from Qt's own folder.
        return installInto(g_qt, QStringLiteral("qt_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // Qt's own texts are English already.
    QLocale::setDefault(locale());
    return installInto(g_own, QStringLiteral(":/i18n/quillmere_en.qm"));
}

Language current()
{
    return g_current;
}

QLocale locale()
{
    return g_current == Language::Russian ? QLocale(QLocale::Russian, QLocale::Russia)
                                          : QLocale(QLocale::English, QLocale::UnitedStates);
}

QString sourceOf(const QString &shown)
{
    return g_own ? g_own->sourceOf(shown) : shown;
}
}
