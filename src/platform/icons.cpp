/*
 * Finds icons by theme name and draws a coloured tile with a glyph where the theme gives none.
 * get() first sets up the Breeze fallback, then looks in a cache kept for the whole run, then asks
 * the theme, and only last paints through tile() and shownGlyph(). themed() leaves the substitute
 * to its caller and caches nothing. The functions that map a command hint or a page number return
 * a theme name and load no icon.
 */
#include "platform/icons.h"

#include "platform/qttranslations.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegularExpression>

namespace Icons {
QString shownGlyph(const QString &glyph)
{
    if (QtTranslations::current() != QtTranslations::Language::English)
        return glyph;
    // The Latin letter nearest in sound; the soft and hard signs have none.
    static const char16_t cyrillic[] = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    // Runs parallel to the array above, so both must change together: Ж at index 7 gives the Z at
    // index 7. The '_' stands at the places of Ъ and Ь, which are dropped from the result.
    static const char latin[] = "ABVGDEEZZIYKLMNOPRSTUFHCCSS_Y_EUA";
    QString out;
    for (QChar c : glyph) {
        const QChar upper = c.toUpper();
        int i = 0;
        while (cyrillic[i] && cyrillic[i] != upper.unicode())
            ++i;
        // The search stopped at the terminating zero: the character is not in the table and is
        // kept unchanged, as digits and Latin letters are.
        if (!cyrillic[i])
            out += c;
        else if (latin[i] != '_')
            out += c.isLower() ? QChar(latin[i]).toLower() : QChar(latin[i]);
    }
    return out;
}

static QPixmap tile(int size, const QString &glyph, const QColor &color)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Inset by one pixel, because the outline is drawn half outside the path and would be cut at
    // the pixmap's edge.
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    p.fillPath(path, color);
    p.setPen(color.darker(140));
    p.drawPath(path);
    QFont f;
    f.setBold(true);
    // A 32 pixel tile gets 19 pixel text for one character and 14 pixel text for more. The length
    // is taken from the glyph as given, before shownGlyph() may shorten it.
    f.setPixelSize(int(size * (glyph.size() > 1 ? 0.45 : 0.62)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, shownGlyph(glyph));
    return pm;
}

QIcon themed(const QString &name, const std::function<QIcon()> &fallback)
{
    // Comes before the lookup, so that the theme names are already set when the icon is searched
    // for.
    useFallbackTheme();
    return !name.isEmpty() && QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : fallback();
}

void useFallbackTheme()
{
    static bool done = false;
    if (done)
        return;
    // The theme names are examined once per run; a change made to them later is not looked at
    // again.
    done = true;
    // hicolor is the common base that icon themes fall back on, so it counts here as no theme at
    // all.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
        QIcon::setFallbackThemeName("breeze");
    // A desktop without a theme of its own: Breeze is the theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName("breeze");
}

QString commandIconName(const QString &hint)
{
    // Matched against the commands' Russian source hints: lookup keys, not translated.
    // Longer beginnings first where one begins another ("добавить сообщение в …").
    static const std::pair<const char *, const char *> table[] = {
        {"добавить сообщение в", "appointment-new"},
        {"передать в глашатай", "appointment-new"},
        {"добавить запись", "list-add"},
        {"добавить сообщение", "list-add"},
        {"добавить адрес", "list-add"},
        {"добавить закладку", "folder-new"},
        {"добавить ссылку", "bookmark-new"},
        {"добавить контакт", "contact-new"},
        {"редактировать запись", "document-edit"},
        {"изменить запись", "document-edit"},
        {"редактировать сообщение", "document-edit"},
        {"изменить адрес", "document-edit"},
        {"редактировать закладку", "edit-rename"},
        {"редактировать ссылку", "bookmark-edit"},
        {"редактировать контакт", "user-properties"},
        {"удалить запись", "edit-delete"},
        {"удалить сообщение", "edit-delete"},
        {"удалить адрес", "edit-delete"},
        {"удалить закладку", "edit-delete-remove"},
        {"удалить ссылку", "bookmark-remove"},
        {"удалить контакт", "list-remove-user"},
        {"удалить фотографию", "delete"},
        {"изменить фотографию", "camera-photo"},
        {"поиск", "edit-find"},
        {"установить фильтрацию", "view-filter"},
        {"отменить все фильтры", "edit-clear-all"},
        {"редактор групп", "view-list-tree"},
        {"редактор вида контактов", "view-list-details"},
        {"фильтр по активной группе", "view-group"},
        {"все записи активной группы", "view-group"},
        {"отбор записей на текущую дату", "go-jump-today"},
        {"отбор сообщений на текущую дату", "go-jump-today"},
        {"отобрать просроченные", "dialog-warning"},
        {"отобрать важные", "emblem-important"},
        {"пометить запись как выполненную", "task-complete"},
        {"передать все записи контактов", "document-print-preview"},
        {"передать во внешнюю программу", "document-print"},
        {"передать активные записи", "document-print"},
        {"печать", "document-print"},
        {"календарь", "view-calendar"},
        {"написать письмо", "mail-message-new"},
        {"перейти по", "go-jump"},
        {"открыть документ", "system-run"},
        {"копировать пароль", "edit-copy"},
        {"связи", "insert-link"},
    };
    // Bracketed parts are cut out and each run of white space becomes one space, so "Добавить
    // запись (Ins)" turns into "добавить запись" and finds "list-add".
    static const QRegularExpression keys(QStringLiteral("\\([^)]*\\)")), spaces(QStringLiteral("\\s+"));
    // By the source text of a translated hint: one icon per command in every language.
    const QString h
        = QtTranslations::sourceOf(hint).remove(keys).replace(spaces, QStringLiteral(" ")).trimmed().toLower();
    // The first entry the hint begins with decides, so a new entry placed below a shorter
    // beginning of itself would never be reached.
    for (const auto &[start, name] : table)
        if (h.startsWith(QString::fromUtf8(start)))
            return QString::fromLatin1(name);
    return {};
}

QString pageIconName(int page)
{
    // Pages count from 1, so page 1 reads names[0]; 0 or 7 gives an empty name instead of reading
    // outside the array.
    static const char *const names[6]
        = {"x-office-calendar", "x-office-address-book",    "preferences-desktop-notification-bell",
           "bookmarks",         "application-x-executable", "dialog-password"};
    return page >= 1 && page <= 6 ? QString::fromLatin1(names[page - 1]) : QString();
}

QIcon get(const QString &themeName, const QString &glyph, const QColor &color)
{
    useFallbackTheme();
    static QHash<QString, QIcon> cache;
    // The glyph enters the key as it is shown, so after a change of the interface language a tile
    // with other letters is drawn instead of the cached one being returned.
    const QString key = themeName + '|' + shownGlyph(glyph) + '|' + color.name();
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    // The tile is drawn only where no theme has the icon: drawing text costs at start.
    QIcon icon = themeName.isEmpty() ? QIcon() : QIcon::fromTheme(themeName);
    // An icon that is not null may still offer no sizes and would show as nothing, so it is
    // replaced as well.
    if (icon.isNull() || icon.availableSizes().isEmpty()) {
        icon = QIcon();
        for (int s : {16, 22, 32, 48})
            icon.addPixmap(tile(s, glyph, color));
    }
    cache.insert(key, icon);
    return icon;
}

QIcon emblem()
{
    // The installed program's own icon in the hicolor theme; the build folder draws it.
    return get(QStringLiteral("quillmere"), "Q", QColor(0x2f, 0x6d, 0xb5));
}
QIcon emblemAlert()
{
    // The empty theme name skips the theme lookup, so this one is always the drawn tile.
    return get(QString(), "!", QColor(0xd0, 0x7a, 0x12));
}
}
