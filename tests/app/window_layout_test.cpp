/*
 * Checks how the main window places and lays itself out: whether a saved place is restored, how
 * KeepOnScreen pulls a rectangle onto a screen, where controls land at given inner sizes, and what
 * the zoom and grid-line menu actions change. Each test builds a WindowFixture, shows it active,
 * sets the inner area in pixels and reads geometry back, in pixels or in twips through the
 * window's scale. The expected twip numbers hold only at 15 twips a pixel, which initTestCase
 * checks before anything else runs.
 */
#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/grid/cell_grid_widget.h"
#include "app/window/screen_place.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::testing::WindowFixture;

namespace {

// The window's places in twips, as the user's screen (15 twips a pixel
// here) shows them.
int topTwips(tabulo::MainWindow& w, const char* name)
{
    // Turns the control's top in pixels into twips through the window's own scale, so 304 pixels
    // reads back as 4560 twips.
    return int(w.scale().toTwipsY(w.control(QString::fromLatin1(name))->y()));
}

// Gray level of the worksheet's pixel (viewport coordinates).
int greyAt(tabulo::CellGridWidget& grid, QPoint p)
{
    // Grabs the viewport as painted and reads one pixel, so the result reflects actual drawing
    // rather than the worksheet's state; 255 is white.
    return qGray(grid.viewport()->grab().toImage().pixel(p));
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Every twip figure below assumes 15 twips a pixel vertically; if the screen differs, the run
    // fails here first and the later tests do not run.
    void initTestCase() { QCOMPARE(WindowFixture().window.scale().twipsPerPixelY, 15.0); }

    // A place from an earlier run comes back only when the whole window
    // fits into it and most of it is on a screen; otherwise the window
    // starts where it always does. Either way, what it saves at quit comes
    // back the next time.
    void aRememberedPlaceComesBackOnlyWhenItShowsTheWindow_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QString>("expect");
        QTest::newRow("moved") << QRect(40, 60, 600, 450) << "saved";
        QTest::newRow("larger") << QRect(10, 30, 770, 540) << "saved";
        // These rows hold sizes the window cannot take, so restorePlace must refuse them and the
        // window opens at its start place.
        QTest::newRow("1 by 1") << QRect(50, 50, 1, 1) << "start";
        QTest::newRow("no size") << QRect(50, 50, 0, 0) << "start";
        QTest::newRow("a negative size") << QRect(50, 50, -600, -450) << "start";
        QTest::newRow("narrower than the tool band") << QRect(50, 50, 500, 450) << "start";
        QTest::newRow("too low for the worksheet") << QRect(50, 50, 600, 150) << "start";
        QTest::newRow("mostly right of the screen") << QRect(550, 50, 600, 450) << "start";
        QTest::newRow("half on the screen") << QRect(500, 50, 600, 450) << "start";
        // Matches neither branch below, so only the tool band checks apply: the window need not
        // keep the saved place or the start place, only end up visible.
        QTest::newRow("far off every screen") << QRect(5000, 5000, 600, 450) << "on a screen";
    }

    void aRememberedPlaceComesBackOnlyWhenItShowsTheWindow()
    {
        QFETCH(QRect, saved);
        QFETCH(QString, expect);
        // A plain widget set to the saved rectangle writes the same geometry bytes a window would
        // store at quit, so no earlier run is needed.
        QWidget earlier;
        earlier.setGeometry(saved);
        const QByteArray geometry = earlier.saveGeometry();

        // A window shown without any restored place gives the start geometry the refused rows are
        // compared with.
        WindowFixture start;
        QVERIFY(start.showActive());
        WindowFixture f;
        // The place is restored before showing, and the return value says whether it was taken.
        const bool restored = f.window.restorePlace(geometry);
        QVERIFY(f.showActive());
        const QRect shown = f.window.geometry();
        if (expect == "saved") {
            QVERIFY(restored);
            QCOMPARE(shown, saved);
        } else if (expect == "start") {
            QVERIFY(!restored);
            QCOMPARE(shown, start.window.geometry());
        }
        // Whatever came of it, the whole tool band shows, on the screen.
        const QRect screen = f.window.screen()->availableGeometry();
        // Text2's origin, mapped into window coordinates and offset by the window's top left, must
        // lie inside the screen's available area.
        QVERIFY(screen.contains(f.window.control(QStringLiteral("Text2"))->mapTo(&f.window, QPoint(0, 0)) +
                                shown.topLeft()));
        QVERIFY(f.window.control(QStringLiteral("Command3"))->isVisible());
        // 8295 twips is 553 pixels at 15 a pixel, which is why the 500-pixel row falls back to the
        // start place.
        QVERIFY(f.window.width() * f.window.scale().twipsPerPixelX >= 8295);

        WindowFixture next;
        // Whatever the window ended up showing, a fresh window must accept the geometry it saves.
        QVERIFY(next.window.restorePlace(f.window.saveGeometry()));
    }

    // A window larger than the screen, or crossing its edge, comes in whole:
    // moved first, made smaller only where it cannot fit otherwise.
    void aWindowIsKeptOnItsScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 800, 600);
        QTest::newRow("inside") << QRect(10, 20, 500, 400) << QRect(10, 20, 500, 400);
        // The bottom at 300 + 400 = 700 passes 600 by 100, so the frame moves up to y 200 and
        // keeps its size.
        QTest::newRow("below the bottom") << QRect(10, 300, 500, 400) << QRect(10, 200, 500, 400);
        QTest::newRow("right of the edge") << QRect(500, 20, 500, 400) << QRect(300, 20, 500, 400);
        QTest::newRow("above and left") << QRect(-50, -30, 500, 400) << QRect(0, 0, 500, 400);
        // 900 pixels cannot fit in 600, so the height is cut to 600 and the top moves to 0; the
        // width stays.
        QTest::newRow("taller than the screen") << QRect(10, 100, 500, 900) << QRect(10, 0, 500, 600);
        QTest::newRow("larger than the screen") << QRect(-10, 50, 1000, 700) << QRect(0, 0, 800, 600);
    }
    void aWindowIsKeptOnItsScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        QCOMPARE(tabulo::KeepOnScreen(frame, QRect(0, 0, 800, 600)), expected);
        // The same cases on a screen starting at x 800 show that the clamp uses the given screen's
        // origin, not (0, 0).
        QCOMPARE(tabulo::KeepOnScreen(frame.translated(800, 0), QRect(800, 0, 800, 600)), expected.translated(800, 0));
    }

    void theWindowOpensWholeOnItsScreen()
    {
        WindowFixture f;
        const QRect screen = f.window.screen()->availableGeometry();
        // Starts the window near the bottom right corner so its frame crosses the screen's edges;
        // QTRY_VERIFY then waits until it has been pulled in.
        f.window.move(screen.right() - 200, screen.bottom() - 100);
        QVERIFY(f.showActive());
        QTRY_VERIFY(screen.contains(f.window.frameGeometry()));
        QVERIFY(f.window.control(QStringLiteral("Command3"))->isVisible());
    }

    void innerHeight6570()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.setInnerSize(QSize(577, 438));  // 8655 x 6570 twips
        const std::pair<const char*, int> expected[] = {
            {"Label1", 4560},      {"Frame1", 4560},      {"Text1", 4800},       {"Frame2", 5280},
            {"Frame3", 6000},      {"Command7", 5880},    {"Command8", 5880},    {"Combo1", 5880},
            {"Label2", 5880},      {"Command6(0)", 6240}, {"Command6(1)", 6240}, {"Command6(2)", 6240},
            {"Command6(3)", 6240}, {"Command6(4)", 6240}, {"Command2", 4680},    {"Command3", 4680},
            {"Command1", 5160},    {"Command4", 5160},    {"Command5", 5640},    {"Text2", 6120},
        };
        for (const auto& [name, top] : expected)
            QVERIFY2(topTwips(f.window, name) == top, name);
        // Lefts and sizes stay those of the design.
        QCOMPARE(f.window.control(QStringLiteral("Combo1"))->geometry(), QRect(320, 392, 89, 26));
        QCOMPARE(f.window.control(QStringLiteral("Command6(3)"))->geometry(), QRect(336, 416, 25, 18));
        // The grid takes what lies above the bottom 2010 twips: 6570 - 2010 = 4560.
        QCOMPARE(f.window.grid().geometry(), QRect(0, 0, 561, 304));  // 8415 x 4560 twips
        QCOMPARE(f.window.state().worksheet.height(), 4560.0f);
        QCOMPARE(f.window.state().view.VisibleColumns, 33);
    }

    void atOrBelow2100NothingMoves()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.setInnerSize(QSize(577, 438));
        const QRect grid = f.window.grid().geometry();
        const QRect text2 = f.window.control(QStringLiteral("Text2"))->geometry();
        // At 2100 twips the layout keeps its last arrangement, so both geometries and the column
        // count compare equal to those at 6570.
        f.setInnerSize(QSize(500, 140));  // 2100 twips
        QCOMPARE(f.window.grid().geometry(), grid);
        QCOMPARE(f.window.control(QStringLiteral("Text2"))->geometry(), text2);
        QCOMPARE(f.window.state().view.VisibleColumns, 33);
        f.setInnerSize(QSize(500, 141));        // 2115 twips
        // One pixel more, 2115 twips, leaves 2115 - 2010 = 105 twips, or 7 pixels, for the grid,
        // and Text2 sits 450 twips above the bottom.
        QCOMPARE(f.window.grid().height(), 7);  // 105 twips
        QCOMPARE(topTwips(f.window, "Text2"), 2115 - 450);
    }

    void zoomTwiceAndVisibleColumns()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.setInnerSize(QSize(577, 438));
        QCOMPARE(f.window.state().view.VisibleColumns, 33);
        auto* command5 = f.window.control<QPushButton>(QStringLiteral("Command5"));
        const int normalCell = f.window.grid().cellRect(1, 1).width();

        // The first trigger narrows columns to 175 twips and rows to 140, hides Command5 and
        // changes its label.
        f.window.action(QStringLiteral("mnKakushuku"))->trigger();
        const tabulo::Worksheet& ws = f.window.state().worksheet;
        QCOMPARE(ws.columnWidth(0), 175);
        QCOMPARE(ws.rowHeight(79), 140);
        QCOMPARE(command5->text(), QStringLiteral("拡大"));
        QVERIFY(!command5->isVisible());
        QCOMPARE(f.window.grid().cellRect(1, 1).width(), 12 + 1);
        QVERIFY(f.window.grid().cellRect(1, 1).width() < normalCell);
        // The column count is not recomputed by the zoom itself; only the resize that follows
        // raises it to 48.
        QCOMPARE(f.window.state().view.VisibleColumns, 33);
        f.setInnerSize(QSize(577, 450));
        QCOMPARE(f.window.state().view.VisibleColumns, 48);

        // A second trigger brings back 250 by 210 twips, the first label and the original cell
        // width.
        f.window.action(QStringLiteral("mnKakushuku"))->trigger();
        QCOMPARE(ws.columnWidth(79), 250);
        QCOMPARE(ws.rowHeight(0), 210);
        QCOMPARE(command5->text(), QStringLiteral("縮小"));
        QCOMPARE(f.window.grid().cellRect(1, 1).width(), normalCell);
    }

    void gridLinesTwice()
    {
        WindowFixture f;
        QVERIFY(f.showActive());
        tabulo::CellGridWidget& grid = f.window.grid();
        QAction* gridLine = f.window.action(QStringLiteral("mnGridLine"));
        // The line after cell (3, 3) is its rectangle's last pixel column.
        const QRect cell = grid.metrics().cellRect(3, 3);
        // With lines off, this pixel on the cell's right column is white.
        const QPoint onLine(cell.right(), cell.center().y());
        QCOMPARE(greyAt(grid, onLine), 255);

        gridLine->trigger();
        QVERIFY(gridLine->isChecked());
        QVERIFY(f.window.state().worksheet.gridLines());
        // With lines on, the same pixel must be clearly darker; below 230 allows for anti-aliasing
        // and any line color.
        QVERIFY(greyAt(grid, onLine) < 230);

        gridLine->trigger();
        QVERIFY(!gridLine->isChecked());
        QVERIFY(!f.window.state().worksheet.gridLines());
        QCOMPARE(greyAt(grid, onLine), 255);
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order; the moc
// include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
