// The main window at its default size on a real X display (Xvfb, started here), in both
// interface languages: every tab caption whole, as the tab bar itself measures it, every status
// panel wide enough, and no toolbar button, push button or column header of a page shortened.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/qttranslations.h"
#include "support/testsupport.h"
#include "ui/page.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {
// A tab's text as the tab bar paints it: its text box within the laid-out tab, shortened
// by the bar's elide mode (the bar's own computation, step by step).
QString shownText(const QTabBar *bar, int i)
{
    QStyleOptionTab opt;
    opt.initFrom(bar);
    opt.rect = bar->tabRect(i);
    opt.text = bar->tabText(i);
    opt.icon = bar->tabIcon(i);
    opt.iconSize = bar->iconSize();
    opt.shape = bar->shape();
    opt.documentMode = bar->documentMode();
    const QRect textRect = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, bar);
    return bar->fontMetrics().elidedText(opt.text, bar->elideMode(), textRect.width(), Qt::TextShowMnemonic);
}
const char *const kChild = "QM_SCREENSHOT_CHILD";

// A header section's text fits its section beside the sort mark and the style's margins.
bool sectionFits(const QHeaderView *h, int section)
{
    const QString text = h->model()->headerData(section, h->orientation()).toString().trimmed();
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    return h->fontMetrics().horizontalAdvance(text) + 2 * margin <= h->sectionSize(section);
}
}

class TestScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void wholeCaptionsAt800x670_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Russian") << "ru";
        QTest::newRow("English") << "en";
    }
    void wholeCaptionsAt800x670()
    {
        QFETCH(QString, language);
        if (qEnvironmentVariableIsSet(kChild)) {
            if (language == qEnvironmentVariable(kChild))
                checkWindow(QtTranslations::fromName(language));
            return;
        }
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed");
        QProcess x;
        x.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        QVERIFY(x.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(x.canReadLine() || x.state() != QProcess::Running, 20000);
        const QString display = ":" + QString::fromLatin1(x.readLine()).trimmed();
        QVERIFY2(display.size() > 1, qPrintable(QString::fromLocal8Bit(x.readAllStandardError())));
        // The same test again, on that display.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert(kChild, language);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"wholeCaptionsAt800x670:" + QString(QTest::currentDataTag())});
        const bool finished = child.waitForFinished(60000);
        const QByteArray out = child.readAll();
        x.terminate();
        x.waitForFinished(5000);
        QVERIFY2(finished, out.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
    }

private:
    void checkWindow(QtTranslations::Language language)
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(QtTranslations::install(language));
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        Startup start;
        QVERIFY(start.run(false));
        MainWindow *w = start.window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(!w->firstShowPending());
        QCOMPARE(w->size(), QSize(800, 670));
        const QImage shot = w->grab().toImage();
        QVERIFY(!shot.isNull());
        shot.save(QDir::temp().filePath(QStringLiteral("quillmere-800x670-%1.png").arg(qEnvironmentVariable(kChild))));

        QTabBar *bar = w->tabs()->tabBar();
        QVERIFY(bar->elideMode() != Qt::ElideNone); // a tab too narrow would show it
        QVERIFY(bar->width() <= w->width());
        for (int i = 0; i < bar->count(); ++i) {
            const QString shown = shownText(bar, i);
            QCOMPARE(shown, bar->tabText(i));
            QVERIFY(bar->tabRect(i).right() <= bar->width());
        }
        // Every page's caption and status text fit their panels.
        for (int n = 1; n <= 6; ++n) {
            w->showPage(n);
            for (int panel = 1; panel <= 4; ++panel) {
                auto *l = w->findChild<QLabel *>(QStringLiteral("panel%1").arg(panel));
                QVERIFY(l);
                const QString text = l->text();
                const int need = l->fontMetrics().horizontalAdvance(text), room = l->contentsRect().width();
                if (need > room)
                    qWarning().noquote() << "panel" << panel << text << "needs" << need << "of" << room;
                QVERIFY(need <= room);
            }
            QWidget *page = w->tabs()->currentWidget();
            for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
                const auto *tool = qobject_cast<QToolButton *>(b);
                if (!b->isVisible() || b->text().isEmpty()
                    || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                    continue;
                const int need = b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&'));
                if (need > b->width())
                    qWarning().noquote() << "page" << n << "button" << b->text() << "needs" << need << "of"
                                         << b->width();
                QVERIFY(need <= b->width());
            }
            for (QTableView *grid : page->findChildren<QTableView *>()) {
                if (!grid->isVisible())
                    continue;
                QHeaderView *h = grid->horizontalHeader();
                for (int c = 0; c < h->count(); ++c) {
                    if (h->isSectionHidden(c) || h->sectionSize(c) == 0)
                        continue;
                    if (!sectionFits(h, c))
                        qWarning().noquote() << "page" << n << "column" << h->model()->headerData(c, Qt::Horizontal)
                                             << "is" << h->sectionSize(c) << "wide";
                    QVERIFY(sectionFits(h, c));
                }
            }
        }
    }
};

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
