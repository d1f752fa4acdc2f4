/*
 * Drives the cell grid of a shown main window with synthesized mouse, key and wheel events, then
 * checks the worksheet's current cell, selection and scroll position. init() builds a fresh
 * WindowFixture for each test, and `grid` and `ws` point into it until cleanup() deletes it. The
 * repaint tests call startFilledAt() first. From then on, every rectangle the grid reports through
 * updateRequested is gathered in `requested` and compared with the area of the cells expected to
 * change. screenIsUpToDate() then compares a screen grab with a fresh rendering, so a repaint that
 * missed something shows as a pixel difference.
 */
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "app/grid/cell_grid_widget.h"
#include "window_fixture.h"
#include "worksheet/worksheet.h"

using tabulo::CellRect;
using tabulo::testing::WindowFixture;

namespace {

QPoint centreOf(tabulo::CellGridWidget& grid, int row, int column)
{
    // The centre is in viewport coordinates, the same ones that QTest mouse events on
    // grid->viewport() use, so a click lands inside the cell whatever its size.
    return grid.metrics().cellRect(row, column).center();
}

// A plain row and column pair compared with the defaulted ==. It is registered as a metatype below
// so data-driven tests can carry it in a QTest column.
struct Current {
    int row;
    int column;
    bool operator==(const Current&) const = default;
};

Current currentOf(const tabulo::Worksheet& ws)
{
    return {ws.currentRow(), ws.currentColumn()};
}

using CellRects = std::vector<CellRect>;

// Every data cell holds a drawing piece, a full-width character or a digit,
// as a finished drawing does.
void fill(tabulo::Worksheet& ws)
{
    // The index (r * 7 + c) % 6 changes along both rows and columns, so neighbouring cells mostly
    // differ. For example, row 1, column 1 gives 8 % 6 = 2, the third text, and row 1, column 2
    // gives 9 % 6 = 3.
    const std::u32string texts[] = {U"─", U"│", U"┼", U"あ", U"12", U"┏"};
    // Rows and columns start at 1 because index 0 is the header labels, which hold no text of
    // their own.
    for (int r = 1; r < ws.rowCount(); ++r)
        for (int c = 1; c < ws.columnCount(); ++c)
            ws.setText(r, c, texts[(r * 7 + c) % 6]);
}

// The viewport's area of these cells (header labels as row or column 0).
QRegion areaOf(const tabulo::GridMetrics& m, const CellRects& cells)
{
    // QRegion's += merges overlapping rectangles, so a cell listed in two CellRects counts once.
    // The comparison with `requested` is by area, not by how often a cell was asked for.
    QRegion area;
    for (const CellRect& rect : cells)
        for (int r = rect.firstRow; r <= rect.lastRow; ++r)
            for (int c = rect.firstColumn; c <= rect.lastColumn; ++c)
                area += m.cellRect(r, c);
    return area;
}

// The cells in view, header labels included, row by row.
std::vector<Current> cellsInView(const tabulo::GridMetrics& m)
{
    std::vector<Current> cells;
    // Both lists start with 0 so the header label row and column are part of the result, ahead of
    // the data rows and columns the metrics report in view.
    std::vector<int> rows{0};
    std::vector<int> columns{0};
    for (const auto& r : m.rows())
        rows.push_back(r.index);
    for (const auto& c : m.columns())
        columns.push_back(c.index);
    for (const int r : rows)
        for (const int c : columns)
            cells.push_back({r, c});
    return cells;
}

}  // namespace

// These declarations let QTest::addColumn and QFETCH carry the types in data rows.
Q_DECLARE_METATYPE(Current)
Q_DECLARE_METATYPE(tabulo::CellRect)
Q_DECLARE_METATYPE(CellRects)

class GridWidgetTest : public QObject {
    Q_OBJECT

    WindowFixture* f = nullptr;
    // Points into the fixture's window, so it is valid only between init() and cleanup().
    tabulo::CellGridWidget* grid = nullptr;
    tabulo::Worksheet* ws = nullptr;

    void click(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, centreOf(*grid, row, column));
    }
    // The key goes to the grid widget itself, while clicks go to its viewport.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(grid, k, modifiers); }

    // The rectangles the grid asked to repaint since the last settle().
    QRegion requested;

    // A filled sheet, painted, the current cell at (row, column) alone
    // selected, with nothing left to paint.
    void startFilledAt(int row, int column)
    {
        // The order matters. The sheet is filled and refreshed so it gets painted, the click sets
        // the current cell, and settle() drains those paints. Only after that is the listener
        // connected, so none of the setup's own repaints reach `requested`. With `grid` as the
        // context object, the connection goes away with the fixture's grid.
        fill(*ws);
        f->window.refresh();
        click(row, column);
        settle();
        connect(grid, &tabulo::CellGridWidget::updateRequested, grid, [this](QRect r) { requested += r; });
    }
    void settle()
    {
        // Pending paint and update events are delivered before `requested` is cleared, so
        // rectangles from earlier steps never count toward the next check.
        QCoreApplication::processEvents();
        requested = QRegion();
    }

    // What the screen shows of the worksheet is what painting all of it
    // afresh shows: no repaint left anything stale.
    bool screenIsUpToDate()
    {
        // Pending repaints are flushed first, so the grab shows everything the grid asked to
        // repaint.
        QCoreApplication::processEvents();
        QWidget* viewport = grid->viewport();
        // The viewport's offset inside the window tells grabWindow which part of the window to
        // read.
        const QPoint at = viewport->mapTo(&f->window, QPoint(0, 0));
        // `shown` is what is on screen now. `fresh`, below, is the viewport rendered again from
        // scratch. Both are converted to RGB32 so the pixel formats match for ==.
        QImage shown = f->window.screen()
                           ->grabWindow(f->window.winId(), at.x(), at.y(), viewport->width(), viewport->height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
        QImage fresh = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The in-cell editor stands over the grid while it is open; what
        // lies under it is no one's to see.
        const auto* editor = f->window.findChild<QLineEdit*>(QStringLiteral("Text3"));
        if (editor && editor->isVisible()) {
            // The editor's position is mapped through global coordinates into the viewport, and
            // the same rectangle is blacked out in both images so nothing under the editor can
            // differ.
            const QRect covered(viewport->mapFromGlobal(editor->mapToGlobal(QPoint(0, 0))), editor->size());
            for (QImage* image : {&shown, &fresh})
                QPainter(image).fillRect(covered, Qt::black);
        }
        // A failed grab yields a null image. This fails the check rather than letting two empty
        // images compare equal.
        return !shown.isNull() && shown == fresh;
    }

private slots:
    void init()
    {
        f = new WindowFixture;
        // The window must be shown and active before it is sized and before any click or key can
        // reach the grid.
        QVERIFY(f->showActive());
        // A fixed inner size keeps the number of whole rows and columns in view the same on every
        // run. The page and scrolling tests rely on this.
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
        // Neighbouring columns start 18 pixels apart, the 17-pixel cell plus its 1-pixel line, so
        // cell rectangles tile without overlapping.
        QCOMPARE(grid->metrics().cellRect(1, 2).left() - grid->metrics().cellRect(1, 1).left(), 18);
    }

    void aClickSelectsOneCellAndMakesItCurrent()
    {
        click(3, 4);
        QVERIFY(currentOf(*ws) == (Current{3, 4}));
        // CellRect lists firstRow, lastRow, firstColumn, lastColumn, so {3, 3, 4, 4} is the single
        // cell at row 3, column 4.
        QVERIFY(ws->selection() == (CellRect{3, 3, 4, 4}));
    }

    void aDragExtendsTheSelection()
    {
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 5, 6));
        QTest::mouseMove(grid->viewport(), centreOf(*grid, 3, 2));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 3, 2));
        // Pressing at (5, 6) and releasing at (3, 2) covers rows 3 to 5 and columns 2 to 6. The
        // current cell stays where the press was.
        QVERIFY(ws->selection() == (CellRect{3, 5, 2, 6}));
        QVERIFY(currentOf(*ws) == (Current{5, 6}));
    }

    void headerClicksSelectWholeColumnsRowsOrEverything()
    {
        click(0, 7);
        // A column label selects that column over rows 1 to 79, the whole data range these tests
        // reach with Ctrl+End.
        QVERIFY(ws->selection() == (CellRect{1, 79, 7, 7}));
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 4, 0));
        QTest::mouseMove(grid->viewport(), centreOf(*grid, 6, 0));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 6, 0));
        // Dragging down the row labels from 4 to 6 selects those rows across every data column.
        QVERIFY(ws->selection() == (CellRect{4, 6, 1, 79}));
        click(0, 0);
        // The corner label at (0, 0) selects every data cell.
        QVERIFY(ws->selection() == (CellRect{1, 79, 1, 79}));
    }

    void keysMoveAndShiftExtends_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Current>("current");
        QTest::addColumn<CellRect>("selection");
        // Modifiers are kept as int because the column is int; the test casts them back to
        // Qt::KeyboardModifiers.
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
        // A non-empty rectangle from grid->cellRect is taken to mean the cell is in view.
        QVERIFY(!grid->cellRect(movedRow, movedColumn).isEmpty());
    }

    void shiftExtendsFromWhereItStopped()
    {
        click(10, 10);
        key(Qt::Key_Right, Qt::ShiftModifier);
        key(Qt::Key_Right, Qt::ShiftModifier);
        key(Qt::Key_Down, Qt::ShiftModifier);
        // The anchor stays at (10, 10) while the far end goes right twice and down once: rows 10
        // to 11, columns 10 to 12.
        QVERIFY(ws->selection() == (CellRect{10, 11, 10, 12}));
        key(Qt::Key_Up);
        QVERIFY(currentOf(*ws) == (Current{9, 10}));
        // An unshifted Up starts from the current cell (10, 10), not from the extended end, and
        // collapses the selection to the new cell.
        QVERIFY(ws->selection() == (CellRect{9, 9, 10, 10}));
    }

    void keysStayOnTheDataCells()
    {
        click(1, 1);
        key(Qt::Key_Up);
        key(Qt::Key_Left);
        // Up and Left from (1, 1) stay put, because row and column 0 are labels and not cells one
        // can move to.
        QVERIFY(currentOf(*ws) == (Current{1, 1}));
        key(Qt::Key_PageUp);
        QVERIFY(currentOf(*ws) == (Current{1, 1}));
    }

    void pageDownMovesAndScrollsByAPage()
    {
        click(1, 1);
        // The page size is taken from fullRows(). Requiring more than 5 keeps the test meaningful
        // at the fixture's window size.
        const int page = grid->metrics().fullRows();
        QVERIFY(page > 5);
        key(Qt::Key_PageDown);
        // Page Down moves the current row and the top row by the same page. With a page of 20, for
        // example, row 1 becomes 21, and row 21 is at the top.
        QCOMPARE(ws->currentRow(), 1 + page);
        QCOMPARE(ws->topRow(), 1 + page);
        key(Qt::Key_End, Qt::ControlModifier);
        // The vertical bar's value is the top row's index, so after Ctrl+End the bar and the
        // worksheet agree on the same row.
        QCOMPARE(grid->verticalScrollBar()->value(), ws->topRow());
        QVERIFY(!grid->cellRect(79, 79).isEmpty());
    }

    void wheelAndBarsScroll()
    {
        // An angle delta of (0, -120) is one notch of a wheel turned toward the user, which
        // scrolls down. The position is given both local to the viewport and global.
        QWheelEvent down(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &down);
        // One notch moves the top row from 1 to 4, three rows.
        QCOMPARE(ws->topRow(), 4);
        grid->horizontalScrollBar()->setValue(20);
        // The horizontal bar's value is the left column's index; setting it updates the worksheet
        // at once.
        QCOMPARE(ws->leftColumn(), 20);
        // The column just past the end of the header column is the first data column shown, so it
        // must be column 20.
        QCOMPARE(grid->metrics().columnAt(grid->metrics().headerColumn().end()), 20);
        // Scrolling moves the view, not the cells' contents or the selection.
        QVERIFY(ws->selection() == (CellRect{1, 1, 1, 1}));
    }

    void aMoveRepaintsOnlyTheCellsAndLabelsItChanges_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<CellRects>("changed");
        QTest::addColumn<int>("back");
        const int shift = Qt::ShiftModifier;
        // From (10, 10), the only cell selected: the old and the new current
        // cell, and the labels whose selection mark comes or goes.
        // Then, for Shift, the key that shrinks the selection back, which
        // repaints the same cells again.
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << CellRects{{10, 10, 10, 11}, {0, 0, 10, 11}} << 0;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << CellRects{{10, 10, 9, 10}, {0, 0, 9, 10}} << 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << CellRects{{10, 11, 10, 10}, {10, 11, 0, 0}} << 0;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << CellRects{{9, 10, 10, 10}, {9, 10, 0, 0}} << 0;
        // Home is listed as two separate cells and two labels, not the span 1 to 10, because the
        // cells in between do not change.
        QTest::newRow("Home") << int(Qt::Key_Home) << 0
                              << CellRects{{10, 10, 1, 1}, {10, 10, 10, 10}, {0, 0, 1, 1}, {0, 0, 10, 10}} << 0;
        // Extending: the current cell stays, the selection grows.
        QTest::newRow("Shift+Right") << int(Qt::Key_Right) << shift << CellRects{{10, 10, 11, 11}, {0, 0, 11, 11}}
                                     << int(Qt::Key_Left);
        QTest::newRow("Shift+Up") << int(Qt::Key_Up) << shift << CellRects{{9, 9, 10, 10}, {9, 9, 0, 0}}
                                  << int(Qt::Key_Down);
        // After Shift+Home no single shifted key brings the selection back to (10, 10), so this
        // row has no shrinking step.
        QTest::newRow("Shift+Home") << int(Qt::Key_Home) << shift << CellRects{{10, 10, 1, 9}, {0, 0, 1, 9}} << 0;
    }

    void aMoveRepaintsOnlyTheCellsAndLabelsItChanges()
    {
        QFETCH(int, k);
        QFETCH(int, modifiers);
        QFETCH(CellRects, changed);
        QFETCH(int, back);
        startFilledAt(10, 10);
        // The expected area is taken before the key press. None of these moves scrolls, so the
        // metrics still hold afterwards.
        const QRegion expected = areaOf(grid->metrics(), changed);
        key(Qt::Key(k), Qt::KeyboardModifiers(modifiers));
        // This is exact equality: an extra repaint fails just as a missing one does.
        QCOMPARE(requested, expected);
        QVERIFY(screenIsUpToDate());
        // Shrinking back clears the same cells and labels that the extension painted, so the same
        // region is expected a second time.
        if (back != 0) {
            settle();
            key(Qt::Key(back), Qt::ShiftModifier);
            QVERIFY(ws->selection() == (CellRect{10, 10, 10, 10}));
            QCOMPARE(requested, expected);
            QVERIFY(screenIsUpToDate());
        }
    }

    void aMoveThatScrollsRepaintsEverything_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Down off the last row") << int(Qt::Key_Down) << 0;
        QTest::newRow("Right off the last column") << int(Qt::Key_Right) << 0;
        QTest::newRow("Shift+Right off the last column") << int(Qt::Key_Right) << int(Qt::ShiftModifier);
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0;
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier);
    }

    void aMoveThatScrollsRepaintsEverything()
    {
        QFETCH(int, k);
        QFETCH(int, modifiers);
        // The last whole row and column in view.
        const tabulo::GridMetrics m = grid->metrics();
        // Starting at the last whole row and column in view means Down or Right has to scroll.
        // Page Down and Ctrl+End scroll from there as well.
        startFilledAt(m.fullRows(), m.fullColumns());
        key(Qt::Key(k), Qt::KeyboardModifiers(modifiers));
        QVERIFY(ws->topRow() > 1 || ws->leftColumn() > 1);
        // Once the view scrolls, every pixel may have moved, so the whole viewport is expected and
        // nothing less.
        QCOMPARE(requested, QRegion(grid->viewport()->rect()));
        QVERIFY(screenIsUpToDate());
    }

    void writingRepaintsTheCellsItChanged_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("a typed character") << QStringLiteral("x") << 0 << 0;
        // An empty `typed` selects the key path, where the drawing key itself writes to the sheet.
        QTest::newRow("a line drawn with Alt+keypad 6")
            << QString() << int(Qt::Key_6) << int(Qt::AltModifier | Qt::KeypadModifier);
        QTest::newRow("a line drawn with Alt+Down") << QString() << int(Qt::Key_Down) << int(Qt::AltModifier);
    }

    void writingRepaintsTheCellsItChanged()
    {
        QFETCH(QString, typed);
        QFETCH(int, k);
        QFETCH(int, modifiers);
        startFilledAt(10, 10);
        const tabulo::GridMetrics m = grid->metrics();
        // The text of every cell in view, labels included, is recorded so the cells that changed
        // can be found afterwards.
        const std::vector<Current> cells = cellsInView(m);
        std::vector<std::u32string> before;
        before.reserve(cells.size());
        for (const Current& cell : cells)
            before.push_back(ws->text(cell.row, cell.column));
        if (typed.isEmpty()) {
            key(Qt::Key(k), Qt::KeyboardModifiers(modifiers));
        } else {
            QTest::keyClicks(grid, typed);
            // Typing opens an editor that takes the focus. Return commits what was typed to the
            // worksheet.
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && editor != grid);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QRegion written;
        // Only cells whose text differs from the snapshot make up `written`. Cells out of view are
        // not checked.
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (ws->text(cells[i].row, cells[i].column) != before[i])
                written += m.cellRect(cells[i].row, cells[i].column);
        QVERIFY(!written.isEmpty());
        // Unlike the move tests, extra repaints are allowed here; every written cell just has to
        // be covered.
        QCOMPARE(requested.intersected(written), written);
        QVERIFY(screenIsUpToDate());
    }

    // Only the current cell's frame shows where the focus is: losing it to
    // another control and getting it back repaints that cell alone.
    void aFocusChangeRepaintsOnlyTheCurrentCell()
    {
        startFilledAt(10, 10);
        // Only the current cell's rectangle is expected, for both losing and regaining focus.
        const QRegion current(grid->metrics().cellRect(10, 10));
        auto* input = f->window.findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(input);
        QTest::mouseClick(input, Qt::LeftButton);
        // QTRY_VERIFY waits, because the focus change arrives through the event loop.
        QTRY_VERIFY(!grid->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(requested, current);
        QVERIFY(screenIsUpToDate());

        settle();
        // Clicking the cell that is already current gives the focus back without moving the
        // current cell.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->metrics().cellRect(10, 10).center());
        QTRY_VERIFY(grid->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(requested, current);
        QVERIFY(screenIsUpToDate());
    }

    void aRefreshWithNothingChangedRepaintsNothing()
    {
        startFilledAt(10, 10);
        f->window.refresh();
        // A refresh that finds the state unchanged must request no update at all.
        QVERIFY(requested.isEmpty());
    }

    void theViewFollowsTheStateOnRefresh()
    {
        // The state is changed directly, not through the grid. refresh() must bring the scroll bar
        // and the first row shown to row 30.
        ws->setTopRow(30);
        f->window.refresh();
        QCOMPARE(grid->verticalScrollBar()->value(), 30);
        QCOMPARE(grid->metrics().rowAt(grid->metrics().headerRow().end()), 30);
    }
};

QTEST_MAIN(GridWidgetTest)
#include "grid_widget_test.moc"
