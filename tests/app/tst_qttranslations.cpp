/*
 * Installs each interface language in turn and checks what Qt's translation lookup then returns.
 * One data-driven test looks up some of Qt's own texts in Russian; the other goes to English and
 * back, checking the current language, the default locale and the reverse lookup from a shown text
 * to its source. The installed language is shared by the whole process, so each test installs the
 * one it needs before it looks anything up.
 */
#include "platform/qttranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QtTest>

// Qt's standard dialogs speak the language of the rest of the program; the program's own
// translation is loaded for English only.
class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void standardDialogTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::newRow("file chooser folder") << "QFileDialog"
                                             << "Look in:";
        QTest::newRow("file chooser name") << "QFileDialog"
                                           << "File &name:";
        QTest::newRow("file chooser open") << "QFileDialog"
                                           << "&Open";
        QTest::newRow("buttons cancel") << "QPlatformTheme"
                                        << "Cancel";
        QTest::newRow("text box menu") << "QLineEdit"
                                       << "&Copy";
    }
    void standardDialogTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, english);
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
            QSKIP("Qt's Russian translations (qt6-translations-l10n) are not installed");
        QVERIFY(QtTranslations::install(QtTranslations::Language::Russian));
        const QString shown
            = QCoreApplication::translate(context.toLatin1().constData(), english.toLatin1().constData());
        // translate() hands back the source text when it finds no translation, so a difference
        // from the English proves that one was found; the Cyrillic check below then rules out a
        // text in some other language.
        QVERIFY2(shown != english, qPrintable(shown));
        QVERIFY2(shown.contains(QRegularExpression("[А-Яа-я]")), qPrintable(shown));
    }

    void englishAndBack()
    {
        const char *source = "Ежедневник";
        QVERIFY(QtTranslations::install(QtTranslations::Language::English));
        QCOMPARE(QtTranslations::current(), QtTranslations::Language::English);
        QCOMPARE(QLocale().language(), QLocale::English);
        const QString shown = QCoreApplication::translate("MainWindow", source);
        QVERIFY2(!shown.isEmpty() && !shown.contains(QRegularExpression("[А-Яа-я]")), qPrintable(shown));
        QCOMPARE(QtTranslations::sourceOf(shown), QString::fromUtf8(source));
        QCOMPARE(QtTranslations::sourceOf("Not a translation"), QString("Not a translation"));
        // Qt's own texts are English already: Russian ones would be left from before.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));

        QtTranslations::install(QtTranslations::Language::Russian);
        QCOMPARE(QtTranslations::current(), QtTranslations::Language::Russian);
        QCOMPARE(QLocale().language(), QLocale::Russian);
        QCOMPARE(QCoreApplication::translate("MainWindow", source), QString::fromUtf8(source));
        // The reverse lookup follows the installed language: with Russian back, the English text
        // is no longer known as a translation and comes back as it is.
        QCOMPARE(QtTranslations::sourceOf(shown), shown);
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
