#include "platform/qttranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QtTest>

// Qt's standard dialogs speak Russian with the rest of the program.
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
        QVERIFY2(shown != english, qPrintable(shown));
        QVERIFY2(shown.contains(QRegularExpression("[А-Яа-я]")), qPrintable(shown));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
