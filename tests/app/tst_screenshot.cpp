// The main window on a real X display (Xvfb, started here), in both interface languages: every
// tab caption whole, as the tab bar itself measures it, every status panel wide enough, no
// toolbar button, push button or column header of a page shortened, the whole window on the screen.
#include "app/mainwindow.h"
#include "app/startup.h"
#include "crier/addrecordmess.h"
#include "notebook/addrec.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/qttranslations.h"
#include "support/modal.h"
#include "support/testsupport.h"
#include "ui/page.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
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

    // Runs `slot` again in a child process on a fresh Xvfb screen of `screen` in `language`, with
    // openbox managing the windows when `manager` is set.
    void inChild(const QString &slot, const QString &screen, bool manager, const QString &language = "ru")
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed (scripts/deps.sh installs it)");
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (manager && openbox.isEmpty())
            QSKIP("openbox is not installed (scripts/deps.sh installs it)");
        QProcess x;
        x.start(xvfb, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
        QVERIFY(x.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(x.canReadLine() || x.state() != QProcess::Running, 20000);
        const QString display = ":" + QString::fromLatin1(x.readLine()).trimmed();
        QVERIFY2(display.size() > 1, qPrintable(QString::fromLocal8Bit(x.readAllStandardError())));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        QProcess wm;
        if (manager) {
            wm.setProcessEnvironment(env);
            wm.start(openbox, {"--sm-disable"});
            QVERIFY(wm.waitForStarted());
            // The manager is up once it has claimed the screen.
            QProcess probe;
            probe.setProcessEnvironment(env);
            const auto claimed = [&] {
                probe.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
                probe.waitForFinished(5000);
                return probe.readAll().contains("window id");
            };
            QTRY_VERIFY_WITH_TIMEOUT(claimed() || wm.state() != QProcess::Running, 60000);
            // Gone or silent: what it said, so that a failure on a loaded machine can be told apart.
            QVERIFY2(claimed(),
                     qPrintable(QString("openbox on %1 %2: %3")
                                    .arg(display, wm.state() == QProcess::Running ? "runs" : "ended",
                                         QString::fromLocal8Bit(wm.readAllStandardError()))));
        }
        // The same test again, on that display.
        QProcess child;
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert(kChild, language);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {slot});
        const bool finished = child.waitForFinished(60000);
        const QByteArray out = child.readAll();
        if (manager) {
            wm.terminate();
            wm.waitForFinished(5000);
        }
        x.terminate();
        x.waitForFinished(5000);
        QVERIFY2(finished, out.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
    }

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
                checkWindow(QSize(800, 670), 0);
            return;
        }
        inChild("wholeCaptionsAt800x670:" + QString(QTest::currentDataTag()), "1280x1024x24", false, language);
    }

    // A screen of 800 x 670 with a window manager's frame: the whole window, status bar
    // included, stays on the screen.
    void wholeWindowOnASmallScreen()
    {
        if (qEnvironmentVariableIsSet(kChild))
            return checkWindow(QSize(), 0);
        inChild("wholeWindowOnASmallScreen", "800x670x24", true);
    }

    // An 11-point font: captions, columns and the editor's counter still whole.
    void wholeCaptionsWithAnElevenPointFont()
    {
        if (qEnvironmentVariableIsSet(kChild))
            return checkWindow(QSize(800, 670), 11);
        inChild("wholeCaptionsWithAnElevenPointFont", "1280x1024x24", false);
    }

private:
    // size: the window's size that must come out (invalid: whatever fits the screen).
    void checkWindow(const QSize &size, int fontSize)
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        const QtTranslations::Language language = QtTranslations::fromName(qEnvironmentVariable(kChild));
        QVERIFY(QtTranslations::install(language));
        TestSupport::enableSeams();
        TestSupport::installFreshData();
        if (fontSize > 0) {
            IniFile ini(Paths::settingsFile());
            ini.writeInt("Fonts", "size", fontSize);
            ini.sync();
        }
        Startup start;
        QVERIFY(start.run(false));
        MainWindow *w = start.window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(!w->firstShowPending());
        if (size.isValid())
            QCOMPARE(w->size(), size);
        const QRect screen = w->screen()->availableGeometry();
        // The frame comes from the window manager a moment after the window is mapped.
        QTRY_VERIFY2(screen.contains(w->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                    .arg(w->frameGeometry().x())
                                    .arg(w->frameGeometry().y())
                                    .arg(w->frameGeometry().width())
                                    .arg(w->frameGeometry().height())
                                    .arg(screen.width())
                                    .arg(screen.height())));
        const QRect status(w->statusBar()->mapToGlobal(QPoint(0, 0)), w->statusBar()->size());
        QVERIFY(screen.contains(status));
        const QImage shot = w->grab().toImage();
        QVERIFY(!shot.isNull());
        shot.save(QDir::temp().filePath(QStringLiteral("quillmere-%1x%2-%3pt-%4.png")
                                            .arg(w->width())
                                            .arg(w->height())
                                            .arg(fontSize)
                                            .arg(qEnvironmentVariable(kChild))));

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
        // The record editor's counter at its fullest (the commands are found by their Russian texts).
        if (language != QtTranslations::Language::Russian)
            return;
        w->showPage(1);
        ModalRunner modal;
        int need = 0, room = 0;
        modal.on([&](QDialog *d) {
            auto *rec = qobject_cast<AddRec *>(d);
            rec->textBox()->setPlainText(QString(255, QChar(u'ж')));
            QApplication::processEvents();
            auto *count = rec->findChild<QLabel *>("textBoxCount");
            need = count->fontMetrics().horizontalAdvance(count->text());
            room = count->contentsRect().width();
            d->reject();
        });
        w->page(1)->action("Добавить запись (F1)")->trigger();
        QVERIFY2(need > 0 && need <= room, qPrintable(QStringLiteral("counter needs %1 of %2").arg(need).arg(room)));
        // And the message editor's.
        need = room = 0;
        modal.on([&](QDialog *d) {
            d->findChild<QPlainTextEdit *>("messageText")->setPlainText(QString(254, QChar(u'ж')));
            QApplication::processEvents();
            auto *count = d->findChild<QLabel *>("messageTextCount");
            need = count->fontMetrics().horizontalAdvance(count->text());
            room = count->contentsRect().width();
            d->reject();
        });
        AddRecordMess::instance()->openAdd();
        QVERIFY2(need > 0 && need <= room, qPrintable(QStringLiteral("counter needs %1 of %2").arg(need).arg(room)));
    }
};

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
