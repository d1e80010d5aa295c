/*
 * Checks how a command's hint text is turned into a theme icon name, first on a table of hints and
 * then on the toolbars of a started program. The table test needs no window. The toolbar test
 * installs fresh data, starts the program and collects icon names over pages 1 to 6, so that a
 * command keeps its icon between pages while no two visible buttons of one page share one.
 */
#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/icons.h"
#include "support/testsupport.h"
#include "ui/page.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

// Real theme icons: one command, one icon, on every page.
class TestIcons : public QObject
{
    Q_OBJECT
    FakePlatform m_platform;

private slots:
    void commandNames_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("name");
        QTest::newRow("search, notebook") << "Поиск записи (F5)"
                                          << "edit-find";
        QTest::newRow("search, reminders") << "Поиск сообщения (F5)"
                                           << "edit-find";
        // The hints keep their uneven spacing and key case, as the lookup has to cope with the
        // text as the interface writes it.
        QTest::newRow("filter, two spaces") << "Установить фильтрацию записей  (F8)"
                                            << "view-filter";
        QTest::newRow("filter, reminders") << "Установить фильтрацию сообщений (F8)"
                                           << "view-filter";
        QTest::newRow("edit, either verb") << "Изменить запись (F2)"
                                           << "document-edit";
        QTest::newRow("link, capital key") << "Удалить ссылку (CTRL+F3)"
                                           << "bookmark-remove";
        QTest::newRow("link, no space before key") << "Добавить ссылку(Ctrl+F1)"
                                                   << "bookmark-new";
        QTest::newRow("message to the reminders") << "Добавить сообщение в Ririvira  (Ctrl+10)"
                                                  << "appointment-new";
        QTest::newRow("hand to the reminders") << "Передать  в глашатай"
                                               << "appointment-new";
        // Begins with the same words as the row for the reminders above but gets another icon, so
        // the opening words alone do not decide.
        QTest::newRow("a plain message") << "Добавить сообщение (F1)"
                                         << "list-add";
        QTest::newRow("contacts printout") << "Передать все записи контактов адреса во внешнюю программу (Ctrl+F7)"
                                           << "document-print-preview";
        // An unknown hint gives an empty name, not a default icon.
        QTest::newRow("not listed") << "Что-то новое (F12)"
                                    << "";
    }
    void commandNames()
    {
        QFETCH(QString, hint);
        QFETCH(QString, name);
        QCOMPARE(Icons::commandIconName(hint), name);
    }

    void everyCommandHasItsOwnThemeIcon()
    {
        // Comes before the hasThemeIcon probe, so that the probe asks about the theme as this call
        // leaves it.
        Icons::useFallbackTheme();
        if (!QIcon::hasThemeIcon("list-add"))
            QSKIP("the Breeze icon theme (breeze-icon-theme) is not installed");
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        Startup start;
        QVERIFY(start.run(false));
        MainWindow *w = start.window();
        // Keyed by the name looked up from the hint, so "Поиск записи (F5)" and "Поиск сообщения
        // (F5)" meet under edit-find. Unlisted hints meet under the empty key and are compared
        // with one another too.
        QHash<QString, QString> iconOfCommand; // across pages
        QSet<QString> tabIcons;
        for (int n = 1; n <= 6; ++n) {
            Page *p = w->page(n);
            QVERIFY2(!p->icon().name().isEmpty(), qPrintable(p->caption()));
            tabIcons << p->icon().name();
            QHash<QString, QString> onThisPage; // icon name -> hint
            for (QAction *a : p->toolBar()->actions()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                const QString name = a->icon().name();
                // An icon painted by the program has no theme name, so an empty name gives it
                // away.
                QVERIFY2(!name.isEmpty(), qPrintable(p->caption() + ": " + a->text() + " has a drawn tile"));
                QVERIFY2(
                    !onThisPage.contains(name),
                    qPrintable(p->caption() + ": " + a->text() + " and " + onThisPage.value(name) + " share " + name));
                onThisPage.insert(name, a->text());
                const QString cmd = Icons::commandIconName(a->text());
                if (iconOfCommand.contains(cmd))
                    QCOMPARE(name, iconOfCommand.value(cmd));
                iconOfCommand.insert(cmd, name);
            }
        }
        // A set drops duplicates: two tabs with the same icon would leave 5.
        QCOMPARE(tabIcons.size(), 6);
        // A null QIcon has the cache key 0, so a different key means that the tray has an icon.
        QVERIFY(w->tray()->icon().cacheKey() != QIcon().cacheKey());
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
