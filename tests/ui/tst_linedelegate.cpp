/*
 * Draws the same model once with a QTableView and its stock painter and once with LineGrid and
 * LineDelegate, then demands equal pixels. render() builds, shows and grabs one such grid, and the
 * data functions feed it texts, colours, alignments, skins, styles and layout directions. Other
 * tests hold the grid lines and the scroll bar against Qt's own, measure the contrast of row text,
 * and compare shownText() with QFontMetrics. The application's style sheet is the state that tests
 * share: skinned rows set it and cleanup() resets it. Skins outside the resources are read from
 * the folder named by QM_PROGRAM_DIR, so those rows fail where it is not set.
 */
#include "ui/linedelegate.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QtTest>

#include <cmath>

// The grids' one-line painter must show what the general item painter shows: the same
// pixels for every kind of cell the pages have, with and without a skin.
class TestLineDelegate : public QObject
{
    Q_OBJECT

    static QString longNote()
    {
        QString s;
        // The size is tested before each append, so the note ends after a whole phrase, at 2000
        // characters or a little over. The running number keeps the phrases from being identical.
        for (int i = 0; s.size() < 2000; ++i)
            s += QStringLiteral("Позвонить Иванову Петру Сергеевичу по поводу договора № %1, ").arg(i);
        return s;
    }

    // A grid of one row and three columns as the pages lay theirs out, painted by the
    // general table and painter or by the kit's grid and its one-line painter.
    static QImage render(QStandardItemModel *m, bool lines, bool selected, bool enabled = true,
                         Qt::LayoutDirection direction = Qt::LeftToRight, QStyle *style = nullptr)
    {
        // The view dies with this function on every return path. The model and the style stay the
        // caller's, as a view takes ownership of neither, so both must outlive the call.
        std::unique_ptr<QTableView> own(lines ? new LineGrid : new QTableView);
        QTableView &v = *own;
        if (style)
            v.setStyle(style);
        v.setLayoutDirection(direction);
        v.setModel(m);
        // Without wrapping the general table keeps a long text on one line and elides it, which is
        // the look the one-line painter has to match.
        v.setWordWrap(false);
        v.setSelectionBehavior(QAbstractItemView::SelectRows);
        v.setSelectionMode(QAbstractItemView::SingleSelection);
        // One line of text plus four pixels, taken from the view's own font: a font 15 pixels high
        // asks for rows of 19.
        v.verticalHeader()->setDefaultSectionSize(QFontMetrics(v.font()).height() + 4);
        v.setColumnWidth(0, 90);
        v.setColumnWidth(1, 240);
        v.setColumnWidth(2, 70);
        // The last section takes whatever the 480 pixel view has left after the first two columns,
        // so the 70 given to column 2 is not its final width.
        v.horizontalHeader()->setStretchLastSection(true);
        // A view does not own its delegate; being a child of the view is what gets this one
        // deleted.
        if (lines)
            v.setItemDelegate(new LineDelegate(&v));
        v.setEnabled(enabled);
        v.resize(480, 90);
        v.show();
        // A window that never appears yields a null image. Callers must test for it, because two
        // null images compare equal.
        if (!QTest::qWaitForWindowExposed(&v))
            return {};
        v.setFocus();
        // The current cell is (0, 1), and selecting by rows highlights its neighbours too, so one
        // picture holds cells with and without the focus. In the other case clear() drops the
        // current cell along with the selection; clearSelection() would leave a current cell that
        // can still draw a focus frame.
        if (selected)
            v.setCurrentIndex(m->index(0, 1));
        else
            v.selectionModel()->clear();
        // Pending focus, layout and paint events are worked off first, so both kinds of grid are
        // grabbed in a settled state.
        QApplication::processEvents();
        return v.grab().toImage();
    }

private slots:
    // QtTest runs this after each data row, also when a check has ended the test early, so a skin
    // cannot leak into the next row. A reset at the end of a test body would be skipped by a
    // failed QVERIFY.
    void cleanup() { qApp->setStyleSheet(QString()); }

    // The text, colours and flags of a row describe the cell in column 1. Selected rows also cover
    // the focus frame, and the long note forces eliding in a 240 pixel column.
    void paintsWhatTheGeneralPainterPaints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("foreground"); // invalid: none
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("skin"); // a skin file of the program folder, or a resource

        const QString aqua = qEnvironmentVariable("QM_PROGRAM_DIR") + "/Skins/Aqua.qss";
        const QString graphite = qEnvironmentVariable("QM_PROGRAM_DIR") + "/Skins/Graphite.qss";
        const QString vienna = ":/qm/skins/vienna.qss";
        // Alignments travel through an int column, so the flags are stored as a plain number here
        // and turned back into Qt::Alignment when the item is built.
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const QColor none;
        const QString note = longNote();
        const QString lines = "Первая строка записи\nи вторая";
        QTest::newRow("short") << "Купить хлеб" << none << none << left << false << false << false << QString();
        QTest::newRow("long note elided") << note << none << none << left << false << false << false << QString();
        QTest::newRow("long note selected, focus frame")
            << note << none << none << left << false << false << true << QString();
        // This row and the two after it hold line breaks. The rule behind them, first line plus an
        // ellipsis, is tested on the text alone in shownTextIsTheFirstLineElided().
        QTest::newRow("first of several lines")
            << lines << none << none << left << false << false << false << QString();
        QTest::newRow("a line break at the end") << "Одна строка\n"
                                                 << none << none << left << false << false << false << QString();
        QTest::newRow("short lines, break") << "а\r\nб" << none << none << left << false << false << false << QString();
        QTest::newRow("row colours") << "Просрочена" << QColor(200, 0, 0) << QColor(255, 255, 160) << left << false
                                     << false << false << QString();
        QTest::newRow("row colours selected")
            << note << QColor(200, 0, 0) << QColor(255, 255, 160) << left << false << false << true << QString();
        QTest::newRow("right aligned") << "12:30:00" << none << none << int(Qt::AlignRight | Qt::AlignVCenter) << false
                                       << false << false << QString();
        QTest::newRow("centred") << "В работе" << none << none << int(Qt::AlignCenter) << false << false << true
                                 << QString();
        QTest::newRow("accents, ё and signs") << "Ёлка, ёж — café «ü» ½ № 5 😀 and more words to elide here" << none
                                              << none << left << false << false << false << QString();
        QTest::newRow("right to left") << "שלום עולם, טקסט ארוך מאוד שצריך לקצר אותו בסוף" << none << none << left
                                       << false << false << false << QString();
        QTest::newRow("check box") << "Флажок" << none << none << left << true << false << true << QString();
        QTest::newRow("icon") << "Значок" << none << none << left << false << true << false << QString();
        QTest::newRow("empty") << "" << none << QColor(220, 240, 255) << left << false << false << true << QString();
        QTest::newRow("built-in skin") << note << none << none << left << false << false << true << vienna;
        QTest::newRow("built-in skin, colours")
            << "Важная" << QColor(0, 0, 200) << QColor(255, 220, 220) << left << false << false << false << vienna;
        QTest::newRow("Aqua") << note << none << none << left << false << false << true << aqua;
        QTest::newRow("Graphite") << note << none << none << left << false << false << true << graphite;
        QTest::newRow("Graphite, unselected") << lines << none << none << left << false << false << false << graphite;
    }
    void paintsWhatTheGeneralPainterPaints()
    {
        QFETCH(QString, text);
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(int, align);
        QFETCH(bool, checkable);
        QFETCH(bool, icon);
        QFETCH(bool, selected);
        QFETCH(QString, skin);
        // The skin goes on the application before either view exists, so both are styled by it
        // from the start. A path beginning with ":/" is read from the Qt resources, and a missing
        // file fails the row instead of quietly testing the unskinned look.
        if (!skin.isEmpty()) {
            QFile f(skin);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(skin));
            qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
        }
        QStandardItemModel m(1, 3);
        m.setItem(0, 0, new QStandardItem("15.03.2026"));
        auto *item = new QStandardItem(text);
        item->setTextAlignment(Qt::Alignment(align));
        if (foreground.isValid())
            item->setForeground(foreground);
        if (background.isValid())
            item->setBackground(background);
        if (checkable) {
            item->setCheckable(true);
            item->setCheckState(Qt::Checked);
        }
        if (icon) {
            QPixmap pm(16, 16);
            pm.fill(Qt::darkGreen);
            item->setIcon(QIcon(pm));
        }
        // From here the model owns the item. Until this call nothing does, so a check that can
        // return early should not be put between its creation and this line.
        m.setItem(0, 1, item);
        // Column 2 repeats the first 12 characters without colours or alignment of its own. The
        // short text with a break is copied whole, while the two-line text is cut to "Первая
        // строк" and loses its break.
        m.setItem(0, 2, new QStandardItem(text.left(12)));
        // The two views never exist together: each render() destroys its own, and only the model
        // and the application's style sheet are common to both.
        const QImage general = render(&m, false, selected);
        const QImage lines = render(&m, true, selected);
        // Needed before the comparison, since two windows that failed to appear would give equal
        // null images and the test would pass on nothing.
        QVERIFY(!general.isNull());
        QCOMPARE(lines.size(), general.size());
        QVERIFY(lines == general);
        // Selected rows are left out because the highlight takes the place of the row colour. With
        // rows 19 pixels high the cell has 240 * 19 = 4560 pixels, so a short text leaves well
        // over 1000 of exactly this colour.
        if (background.isValid() && !selected) { // the colour is really there, not just equally absent
            int coloured = 0;
            for (int y = 0; y < lines.height(); ++y)
                for (int x = 0; x < lines.width(); ++x)
                    coloured += lines.pixelColor(x, y) == background;
            QVERIFY(coloured > 1000);
        }
    }

    // The pairs are ones that read badly if painted as given, or where just one of the two colours
    // is set and the other comes from the grid or the skin.
    void rowTextReadsOnItsRowColour_data()
    {
        QTest::addColumn<QColor>("foreground"); // invalid: the grid's own
        QTest::addColumn<QColor>("background"); // invalid: the grid's own
        QTest::addColumn<bool>("dark");         // under the dark skin
        const QColor none;
        const QString graphite = qEnvironmentVariable("QM_PROGRAM_DIR") + "/Skins/Graphite.qss";
        QTest::newRow("dark skin, important row") << none << QColor(255, 255, 0) << true;
        QTest::newRow("dark skin, overdue row") << QColor(0, 0, 128) << none << true;
        QTest::newRow("dark skin, overdue and important") << QColor(255, 0, 0) << QColor(255, 255, 0) << true;
        QTest::newRow("plain, yellow text") << QColor(255, 255, 0) << none << false;
        // White on this pale yellow has a contrast of only about 1.03, far below the 3.0 the test
        // asks for, so the painter has to change the text colour here.
        QTest::newRow("plain, white on pale") << QColor(Qt::white) << QColor(255, 255, 200) << false;
    }
    // Unlike the comparisons above, this one looks at LineGrid alone: it measures in the finished
    // picture how far the text stands out from the row.
    void rowTextReadsOnItsRowColour()
    {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(bool, dark);
        if (dark) {
            QFile f(qEnvironmentVariable("QM_PROGRAM_DIR") + "/Skins/Graphite.qss");
            QVERIFY(f.open(QIODevice::ReadOnly));
            qApp->setStyleSheet(QString::fromUtf8(f.readAll()));
        }
        QStandardItemModel m(1, 3);
        // Twelve heavy letters give strokes with enough solid pixels to measure, yet are few
        // enough to leave the right end of the 240 pixel cell empty, where the row colour is
        // sampled.
        auto *item = new QStandardItem(QString(12, QChar(u'Ж')));
        if (foreground.isValid())
            item->setForeground(foreground);
        if (background.isValid())
            item->setBackground(background);
        m.setItem(0, 1, item);
        LineGrid v;
        v.setModel(&m);
        v.setItemDelegate(new LineDelegate(&v));
        v.setColumnWidth(1, 240);
        v.resize(480, 90);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // A highlighted row would show the selection's colours instead of the pair under test.
        v.selectionModel()->clear();
        QApplication::processEvents();
        // The viewport is grabbed, not the whole view, because visualRect() answers in viewport
        // coordinates; headers and frame would shift every sample.
        const QImage shot = v.viewport()->grab().toImage();
        // The cell: its colour at its empty right end, its text the pixel that differs most.
        const QRect cell = v.visualRect(m.index(0, 1));
        // Three pixels in from the right keeps the sample off the cell's edge.
        const QColor row = shot.pixelColor(cell.right() - 3, cell.center().y());
        // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted.
        // Black gives 0 and white 1, so their contrast below is (1 + 0.05) / (0 + 0.05) = 21.
        auto lum = [](const QColor &c) {
            auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
        };
        // Readability must come from changing the text; a row colour that was asked for has to
        // arrive unaltered.
        if (background.isValid())
            QCOMPARE(row, background);
        // 1 is the contrast of two equal colours and the lowest possible value, so a cell without
        // visible text stays at 1 and fails.
        double best = 1;
        // The scan stops 40 pixels short of the right edge and keeps the best ratio. Dividing the
        // larger luminance by the smaller treats light text on dark and dark on light alike.
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x < cell.right() - 40; ++x) {
                const double a = lum(shot.pixelColor(x, y)), b = lum(row);
                best = qMax(best, (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05));
            }
        QVERIFY2(best >= 3.0, qPrintable(QString::number(best)));
        // A pair that reads well is returned as it is: the red has a luminance of about 0.12 and
        // the yellow about 0.95, a contrast near 5.8.
        QCOMPARE(LineDelegate::readable(QColor(200, 0, 0), QColor(255, 255, 160)), QColor(200, 0, 0)); // kept
    }

    void disabledOrRightToLeftGridLooksTheSame_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("direction");
        QTest::newRow("disabled") << false << int(Qt::LeftToRight);
        QTest::newRow("right to left") << true << int(Qt::RightToLeft);
        QTest::newRow("right to left, disabled") << false << int(Qt::RightToLeft);
    }
    void disabledOrRightToLeftGridLooksTheSame()
    {
        QFETCH(bool, enabled);
        QFETCH(int, direction);
        QStandardItemModel m(1, 3);
        m.setItem(0, 0, new QStandardItem("15.03.2026"));
        m.setItem(0, 1, new QStandardItem(longNote()));
        m.setItem(0, 2, new QStandardItem("слово"));
        // Both selection states are drawn from one model. The long note in the middle column
        // brings eliding into the mirrored and the greyed picture as well.
        for (bool selected : {false, true}) {
            const QImage general = render(&m, false, selected, enabled, Qt::LayoutDirection(direction));
            QVERIFY(!general.isNull());
            QVERIFY(render(&m, true, selected, enabled, Qt::LayoutDirection(direction)) == general);
        }
    }

    // The kit's grid draws its lines where the table view draws them: on every row's and
    // column's edge, hidden ones left out, scrolled, right to left, headers hidden, with
    // empty space below the rows, and in a repaint of a few areas only.
    void gridLinesAreTheTables_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<bool>("hidden");  // a row and a column
        QTest::addColumn<bool>("headers"); // both shown, or both hidden
        QTest::newRow("plain") << 40 << false << false << false << false;
        QTest::newRow("scrolled") << 40 << false << true << false << false;
        QTest::newRow("hidden row and column") << 40 << false << false << true << false;
        QTest::newRow("right to left, scrolled, hidden") << 40 << true << true << true << false;
        QTest::newRow("few rows") << 3 << false << false << false << false;
        QTest::newRow("few rows, right to left") << 3 << true << false << true << false;
        QTest::newRow("headers shown") << 40 << false << true << false << true;
    }
    // Both views show one model at the same time and go through the same lay(). No LineDelegate is
    // set here, so the test is about what the grid itself draws.
    void gridLinesAreTheTables()
    {
        QFETCH(int, rows);
        QFETCH(bool, rightToLeft);
        QFETCH(bool, scrolled);
        QFETCH(bool, hidden);
        QFETCH(bool, headers);
        QStandardItemModel m(rows, 5);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 5; ++c)
                m.setItem(r, c, new QStandardItem(QStringLiteral("строка %1, столбец %2").arg(r).arg(c)));
        auto lay = [&](QTableView &v) {
            v.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            v.setModel(&m);
            // Scrolling by pixels makes the horizontal value of 37 below a distance in pixels; by
            // items it would count columns.
            v.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            v.verticalHeader()->setVisible(headers);
            v.horizontalHeader()->setVisible(headers);
            // The widths are 60, 77, 94, 111 and 128, together 470, or 376 with column 2 hidden.
            // Either is wider than the 320 pixel view, so there is something to scroll sideways.
            for (int c = 0; c < 5; ++c)
                v.setColumnWidth(c, 60 + 17 * c);
            // Hiding has to follow setModel(), as the headers have no such sections before it.
            if (hidden) {
                v.setRowHidden(1, true);
                v.setColumnHidden(2, true);
            }
            v.resize(320, 220);
            v.show();
            // The bars get their ranges from the laid out view, so scrolling comes after resize()
            // and show(); earlier, maximum() could still be 0. The 37 pixels are less than the
            // first column's 60, which leaves that column cut through.
            if (scrolled) {
                v.verticalScrollBar()->setValue(v.verticalScrollBar()->maximum() / 2);
                v.horizontalScrollBar()->setValue(37);
            }
            QApplication::processEvents();
            // Handed back for the caller to verify, since a failure has to end the test function
            // and not just this lambda.
            return QTest::qWaitForWindowExposed(&v);
        };
        auto part = [](QTableView &v, const QRegion &areas) {
            QImage img(v.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            // Magenta marks what was not painted, so an area that one grid leaves out stands out
            // against the other.
            img.fill(Qt::magenta);
            v.viewport()->render(&img, QPoint(), areas);
            return img;
        };
        QTableView general;
        LineGrid own;
        QVERIFY(lay(general));
        QVERIFY(lay(own));
        const QImage whole = own.grab().toImage();
        QVERIFY(whole == general.grab().toImage());
        // The lines are really there: the grid's colour shows in the picture.
        QStyleOptionViewItem o;
        // A style may take the line colour from the palette in the option, which initFrom() fills
        // from the widget. The hint returns an int that holds an ARGB value, hence the cast to
        // QRgb.
        o.initFrom(&own);
        const QColor line = QColor::fromRgba(QRgb(own.style()->styleHint(QStyle::SH_Table_GridLineColor, &o, &own)));
        int onLine = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                onLine += whole.pixelColor(x, y) == line;
        // 300 pixels is about one line across the view, so even the grids of three rows reach it,
        // while stray pixels of that colour do not.
        QVERIFY(onLine > 300);
        // Two blocks, a band across the full width and a strip three pixels wide over the full
        // height. They cut through cells, so a line left out in any one piece shows up as a
        // difference.
        const QRegion areas
            = QRegion(10, 5, 50, 30) + QRegion(95, 40, 90, 17) + QRegion(0, 150, 320, 50) + QRegion(200, 0, 3, 220);
        QVERIFY(part(own, areas) == part(general, areas));
    }

    // Both plain styles draw a cell's panel the way the one-line painter does without them.
    void plainStylesLookTheSame_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("fusion") << "Fusion";
        QTest::newRow("windows") << "Windows";
    }
    void plainStylesLookTheSame()
    {
        QFETCH(QString, style);
        // The factory returns null for a style it does not know, which the next check catches.
        // render() gets a bare pointer, so the style is held here until its last view is gone.
        std::unique_ptr<QStyle> st(QStyleFactory::create(style));
        QVERIFY(st);
        QStandardItemModel m(1, 3);
        m.setItem(0, 0, new QStandardItem("15.03.2026"));
        auto *item = new QStandardItem(longNote());
        item->setForeground(QColor(200, 0, 0));
        item->setBackground(QColor(255, 255, 160));
        m.setItem(0, 1, item);
        auto *right = new QStandardItem("12:30:00");
        right->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m.setItem(0, 2, right);
        // Each style is drawn enabled and disabled, selected and not: four pairs of pictures, with
        // a coloured, elided cell and a right aligned one in each.
        for (bool enabled : {true, false})
            for (bool selected : {false, true}) {
                const QImage general = render(&m, false, selected, enabled, Qt::LeftToRight, st.get());
                QVERIFY(!general.isNull());
                QVERIFY(render(&m, true, selected, enabled, Qt::LeftToRight, st.get()) == general);
            }
    }

    // A step down a long grid that leaves the scroll bar's slider where it was paints no bar,
    // and the bar painted afresh looks as it did; a step that moves the slider, or reaches
    // an end, paints it.
    void scrollBarPaintsOnlyWhenItsPictureChanges()
    {
        // With 20000 rows behind a view 300 pixels high, one row moves the slider by roughly 300 /
        // 20000 = 0.015 pixels, so most single steps cannot change the picture.
        QStandardItemModel m(20000, 1);
        LineGrid v;
        v.setModel(&m);
        v.resize(200, 300);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QScrollBar *bar = v.verticalScrollBar();
        // The test installs no bar, so this shows that LineGrid brings its own.
        QVERIFY(qobject_cast<LineScrollBar *>(bar));
        struct Count : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                paints += e->type() == QEvent::Paint;
                // Returning false lets the event go on to the bar; the filter counts paints
                // without stopping them.
                return false;
            }
        } count;
        bar->installEventFilter(&count);
        bar->setValue(10000);
        QApplication::processEvents();
        // Proves that the counter sees paints at all; otherwise the zero expected further down
        // would mean nothing.
        QVERIFY(count.paints > 0);
        const QImage before = bar->grab().toImage();
        // Reset after the grab, because grabbing renders the bar and so sends it a paint event
        // that would be counted too.
        count.paints = 0;
        bar->setValue(10001);
        QApplication::processEvents();
        QCOMPARE(count.paints, 0);
        QCOMPARE(v.rowAt(0), 10001); // the rows followed
        // The grab paints the bar afresh at 10001. Being equal to the picture from 10000, it shows
        // that the skipped paint left nothing stale on screen. It has to follow the check of the
        // count, which it would spoil.
        QVERIFY(bar->grab().toImage() == before);
        bar->setValue(15000);
        QApplication::processEvents();
        QVERIFY(count.paints > 0);
        QVERIFY(bar->grab().toImage() != before);
        // The step to the maximum is as small as the one from 10000 to 10001, yet it must paint.
        // The approach is worked off and the count reset first, so that only the final step is
        // counted.
        bar->setValue(bar->maximum() - 1);
        QApplication::processEvents();
        count.paints = 0;
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        QVERIFY(count.paints > 0);
    }

    // The grid's scroll bar looks like a plain one wherever its slider is, in both plain styles.
    void scrollBarLooksLikeAPlainOne_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("fusion") << "Fusion";
        QTest::newRow("windows") << "Windows";
    }
    void scrollBarLooksLikeAPlainOne()
    {
        QFETCH(QString, style);
        std::unique_ptr<QStyle> st(QStyleFactory::create(style));
        QVERIFY(st);
        LineScrollBar own(Qt::Vertical);
        QScrollBar plain(Qt::Vertical);
        for (QScrollBar *b : {static_cast<QScrollBar *>(&own), &plain}) {
            b->setStyle(st.get());
            // A page of 25 in a range of 100000 would make a slider of about 0.1 pixels on a 400
            // pixel bar, so the style's minimum length applies.
            b->setRange(0, 99999);
            b->setPageStep(25);
            b->resize(14, 400);
            b->show();
            QVERIFY(QTest::qWaitForWindowExposed(b));
        }
        // The order matters, because the bar goes from value to value without being rebuilt:
        // single steps at both ends and in the middle, long jumps, and a return from the last
        // value straight to 0.
        for (int value : {0, 1, 5000, 50000, 50001, 99998, 99999, 0}) {
            own.setValue(value);
            plain.setValue(value);
            QApplication::processEvents();
            QVERIFY2(own.grab().toImage() == plain.grab().toImage(), qPrintable(QString::number(value)));
        }
        own.setEnabled(false);
        plain.setEnabled(false);
        QVERIFY(own.grab().toImage() == plain.grab().toImage());
    }

    void shownTextIsTheFirstLineElided_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("line"); // the first line the cell shows
        QTest::addColumn<bool>("more");    // "…" must end it even where it fits
        QTest::newRow("fits") << "Купить хлеб" << 400 << "Купить хлеб" << false;
        QTest::newRow("long") << longNote() << 300 << longNote() << false;
        // At 30 pixels there is room for very little besides the ellipsis.
        QTest::newRow("long, narrow") << longNote() << 30 << longNote() << false;
        QTest::newRow("two lines") << "Первая\nвторая" << 400 << "Первая" << true;
        QTest::newRow("paragraphs") << QString("абв") + QChar(0x2029) + "где" << 400 << "абв" << true;
        QTest::newRow("long first line") << longNote() + "\nещё" << 300 << longNote() << true;
        // Each emoji takes two code units and they start at index 400, far beyond what 200 pixels
        // can show. Cutting the text short before measuring it must not change the result.
        QTest::newRow("surrogates at the cut") << QString(400, QChar(0x4E00)) + QString::fromUtf8("😀😀😀") << 200
                                               << QString(400, QChar(0x4E00)) + QString::fromUtf8("😀😀😀") << false;
        // Each visible letter is two code units, 600 in all, so the number of units is no measure
        // of how many letters fit.
        QTest::newRow("combining marks") << QString("е\u0301").repeated(300) << 200 << QString("е\u0301").repeated(300)
                                         << false;
    }
    void shownTextIsTheFirstLineElided()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, line);
        QFETCH(bool, more);
        const QFont font;
        const QFontMetrics fm(font);
        LineDelegate d;
        // The ellipsis is added before eliding. "Первая" at 400 fits and becomes "Первая…"; a long
        // first line loses the added one along with its tail and ends in the one from
        // elidedText().
        const QString expected = fm.elidedText(more ? line + QChar(0x2026) : line, Qt::ElideRight, width);
        QCOMPARE(d.shownText(text, font, width), expected);
        QVERIFY(fm.horizontalAdvance(d.shownText(text, font, width)) <= width);
        // The other modes measure the whole line.
        QCOMPARE(d.shownText(text, font, width, Qt::ElideMiddle),
                 fm.elidedText(more ? line + QChar(0x2026) : line, Qt::ElideMiddle, width));
    }

    // One delegate gets the same text and width with two fonts, so a measurement kept from the
    // first and reused for the second would give a wrong cut.
    void aNewFontIsMeasuredAgain()
    {
        LineDelegate d;
        QFont small, big;
        small.setPointSize(8);
        big.setPointSize(20);
        const QString text = longNote();
        QCOMPARE(d.shownText(text, small, 200), QFontMetrics(small).elidedText(text, Qt::ElideRight, 200));
        QCOMPARE(d.shownText(text, big, 200), QFontMetrics(big).elidedText(text, Qt::ElideRight, 200));
        // Guards against both fonts resolving to the same size, which would let the two
        // comparisons above pass without testing anything. It also goes back and forth between the
        // fonts once more.
        QVERIFY(d.shownText(text, big, 200).size() < d.shownText(text, small, 200).size());
    }
};

// Views and styles need a full QApplication. The moc output is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestLineDelegate)
#include "tst_linedelegate.moc"
