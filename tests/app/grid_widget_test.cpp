#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "app/cell_grid_widget.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::CellRect;
using tabulo::testing::WindowFixture;

namespace {

QPoint centreOf(tabulo::CellGridWidget& grid, int row, int column)
{
    return grid.metrics().cellRect(row, column).center();
}

struct Current {
    int row;
    int column;
    bool operator==(const Current&) const = default;
};

Current currentOf(const tabulo::Worksheet& ws)
{
    return {ws.currentRow(), ws.currentColumn()};
}

}  // namespace

Q_DECLARE_METATYPE(Current)
Q_DECLARE_METATYPE(tabulo::CellRect)

class GridWidgetTest : public QObject {
    Q_OBJECT

    WindowFixture* f = nullptr;
    tabulo::CellGridWidget* grid = nullptr;
    tabulo::Worksheet* ws = nullptr;

    void click(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, centreOf(*grid, row, column));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(grid, k, modifiers); }

private slots:
    void init()
    {
        f = new WindowFixture;
        QVERIFY(f->showActive());
        f->setInnerSize(QSize(577, 438));
        grid = &f->window.grid();
        ws = &f->window.state().worksheet;
    }
    void cleanup() { delete f; }

    void cellsAreSizedInTwips()
    {
        // 250 x 210 twips at 15 twips a pixel, plus the line after the cell.
        QCOMPARE(grid->metrics().cellRect(1, 1).size(), QSize(17 + 1, 14 + 1));
        QCOMPARE(grid->metrics().cellRect(0, 0).size(), QSize(17 + 1, 14 + 1));
        QCOMPARE(grid->metrics().cellRect(1, 2).left() - grid->metrics().cellRect(1, 1).left(), 18);
    }

    void aClickSelectsOneCellAndMakesItCurrent()
    {
        click(3, 4);
        QVERIFY(currentOf(*ws) == (Current{3, 4}));
        QVERIFY(ws->selection() == (CellRect{3, 3, 4, 4}));
    }

    void aDragExtendsTheSelection()
    {
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 5, 6));
        QTest::mouseMove(grid->viewport(), centreOf(*grid, 3, 2));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 3, 2));
        QVERIFY(ws->selection() == (CellRect{3, 5, 2, 6}));
        QVERIFY(currentOf(*ws) == (Current{5, 6}));
    }

    void headerClicksSelectWholeColumnsRowsOrEverything()
    {
        click(0, 7);
        QVERIFY(ws->selection() == (CellRect{1, 79, 7, 7}));
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 4, 0));
        QTest::mouseMove(grid->viewport(), centreOf(*grid, 6, 0));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 6, 0));
        QVERIFY(ws->selection() == (CellRect{4, 6, 1, 79}));
        click(0, 0);
        QVERIFY(ws->selection() == (CellRect{1, 79, 1, 79}));
    }

    void keysMoveAndShiftExtends_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Current>("current");
        QTest::addColumn<CellRect>("selection");
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        // From (10, 10), the only cell selected.
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << Current{11, 10} << CellRect{11, 11, 10, 10};
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << Current{10, 9} << CellRect{10, 10, 9, 9};
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << Current{10, 1} << CellRect{10, 10, 1, 1};
        QTest::newRow("End") << int(Qt::Key_End) << 0 << Current{10, 79} << CellRect{10, 10, 79, 79};
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << ctrl << Current{1, 1} << CellRect{1, 1, 1, 1};
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << ctrl << Current{79, 79} << CellRect{79, 79, 79, 79};
        QTest::newRow("Shift+Right") << int(Qt::Key_Right) << shift << Current{10, 10} << CellRect{10, 10, 10, 11};
        QTest::newRow("Shift+Up") << int(Qt::Key_Up) << shift << Current{10, 10} << CellRect{9, 10, 10, 10};
        QTest::newRow("Shift+Home") << int(Qt::Key_Home) << shift << Current{10, 10} << CellRect{10, 10, 1, 10};
        QTest::newRow("Shift+Ctrl+End") << int(Qt::Key_End) << (shift | ctrl) << Current{10, 10}
                                        << CellRect{10, 79, 10, 79};
    }

    void keysMoveAndShiftExtends()
    {
        QFETCH(int, k);
        QFETCH(int, modifiers);
        QFETCH(Current, current);
        QFETCH(CellRect, selection);
        click(10, 10);
        key(Qt::Key(k), Qt::KeyboardModifiers(modifiers));
        QVERIFY(currentOf(*ws) == current);
        QVERIFY(ws->selection() == selection);
        // The end that moved stays in view.
        const int movedRow = selection.firstRow == current.row ? selection.lastRow : selection.firstRow;
        const int movedColumn = selection.firstColumn == current.column ? selection.lastColumn : selection.firstColumn;
        QVERIFY(!grid->cellRect(movedRow, movedColumn).isEmpty());
    }

    void shiftExtendsFromWhereItStopped()
    {
        click(10, 10);
        key(Qt::Key_Right, Qt::ShiftModifier);
        key(Qt::Key_Right, Qt::ShiftModifier);
        key(Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(ws->selection() == (CellRect{10, 11, 10, 12}));
        key(Qt::Key_Up);
        QVERIFY(currentOf(*ws) == (Current{9, 10}));
        QVERIFY(ws->selection() == (CellRect{9, 9, 10, 10}));
    }

    void keysStayOnTheDataCells()
    {
        click(1, 1);
        key(Qt::Key_Up);
        key(Qt::Key_Left);
        QVERIFY(currentOf(*ws) == (Current{1, 1}));
        key(Qt::Key_PageUp);
        QVERIFY(currentOf(*ws) == (Current{1, 1}));
    }

    void pageDownMovesAndScrollsByAPage()
    {
        click(1, 1);
        const int page = grid->metrics().fullRows();
        QVERIFY(page > 5);
        key(Qt::Key_PageDown);
        QCOMPARE(ws->currentRow(), 1 + page);
        QCOMPARE(ws->topRow(), 1 + page);
        key(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid->verticalScrollBar()->value(), ws->topRow());
        QVERIFY(!grid->cellRect(79, 79).isEmpty());
    }

    void wheelAndBarsScroll()
    {
        QWheelEvent down(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &down);
        QCOMPARE(ws->topRow(), 4);
        grid->horizontalScrollBar()->setValue(20);
        QCOMPARE(ws->leftColumn(), 20);
        QCOMPARE(grid->metrics().columnAt(grid->metrics().headerColumn().end()), 20);
        // Scrolling moves the view, not the cells' contents or the selection.
        QVERIFY(ws->selection() == (CellRect{1, 1, 1, 1}));
    }

    void theViewFollowsTheStateOnRefresh()
    {
        ws->setTopRow(30);
        f->window.refresh();
        QCOMPARE(grid->verticalScrollBar()->value(), 30);
        QCOMPARE(grid->metrics().rowAt(grid->metrics().headerRow().end()), 30);
    }
};

QTEST_MAIN(GridWidgetTest)
#include "grid_widget_test.moc"
