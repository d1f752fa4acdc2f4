/*
 * Checks window layout, twip-to-pixel conversion, zoom and grid-line toggling on a started program
 * state. ComputeLayout places each named control from the window's inner size. LayOutWindow also
 * resizes the worksheet and recomputes VisibleColumns from the current column width. Zoom swaps
 * column widths and row heights between two sets and flips the zoom caption. The last test runs
 * all three in a row to show that none of them touches cell text, selection, current cell or edit
 * record.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/started_state.h"
#include "worksheet/grid_lines.h"
#include "worksheet/pixel_scale.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"
#include "worksheet/window_layout.h"
#include "worksheet/zoom.h"

namespace tabulo {
namespace {

using testing::StartedState;

// Maps each control's name to its top edge; a repeated name would keep only the last control's
// top.
std::map<std::string, double> topsOf(const WindowLayout& layout)
{
    std::map<std::string, double> tops;
    for (const PlacedControl& control : layout.controls)
        tops[std::string(control.name)] = control.rect.top;
    return tops;
}

TEST(Layout, InnerHeight6570PlacesEveryControl)
{
    const auto layout = ComputeLayout(8655, 6570);
    ASSERT_TRUE(layout);
    const std::map<std::string, double> expected{
        {"Label1", 4560},      {"Frame1", 4560},      {"Text1", 4800},       {"Frame2", 5280},
        {"Frame3", 6000},      {"Command7", 5880},    {"Command8", 5880},    {"Combo1", 5880},
        {"Label2", 5880},      {"Command6(0)", 6240}, {"Command6(1)", 6240}, {"Command6(2)", 6240},
        {"Command6(3)", 6240}, {"Command6(4)", 6240}, {"Command2", 4680},    {"Command3", 4680},
        {"Command1", 5160},    {"Command4", 5160},    {"Command5", 5640},    {"Text2", 6120},
    };
    EXPECT_EQ(topsOf(*layout), expected);
    // The grid's height is the inner height less 2010: 6570 - 2010 = 4560, the top Label1 and
    // Frame1 get. Its width is 8655 - 240 = 8415.
    EXPECT_EQ(layout->grid, (TwipsRect{0, 0, 8415, 4560}));
}

TEST(Layout, LeftsAndSizesNeverChange)
{
    const auto low = ComputeLayout(3000, 2500);
    const auto high = ComputeLayout(12000, 9000);
    ASSERT_TRUE(low && high);
    ASSERT_EQ(low->controls.size(), high->controls.size());
    for (std::size_t i = 0; i < low->controls.size(); ++i) {
        const TwipsRect& a = low->controls[i].rect;
        const TwipsRect& b = high->controls[i].rect;
        EXPECT_EQ(a.left, b.left) << low->controls[i].name;
        EXPECT_EQ(a.width, b.width) << low->controls[i].name;
        EXPECT_EQ(a.height, b.height) << low->controls[i].name;
        // Only tops follow the height, each by the full difference: 9000 - 2500 = 6500.
        EXPECT_EQ(b.top - a.top, 6500) << low->controls[i].name;
    }
    // Controls keep a fixed order, so index 12 is Command6(4). Its top sits 330 above the inner
    // height, as 6240 does at 6570.
    const TwipsRect command6 = high->controls[12].rect;
    EXPECT_EQ(high->controls[12].name, "Command6(4)");
    EXPECT_EQ(command6, (TwipsRect{5520, 9000 - 330, 375, 270}));
}

TEST(Layout, HeightAtOrBelowTheLimitMovesNothing)
{
    struct Case {
        double height;
        bool laidOut;
        double gridHeight;
    };
    // 2100 is the last height that lays nothing out and leaves geometry and column count as they
    // were set. 2101 gives a grid 2101 - 2010 = 91 high and 8415 / 250 = 33 whole columns.
    for (const Case& c : {Case{2100, false, 0}, Case{0, false, 0}, Case{-50, false, 0}, Case{2101, true, 91}}) {
        ProgramState state = StartedState();
        state.worksheet.setGeometry(0, 0, 5000, 3000);
        state.view.VisibleColumns = 20;
        const auto layout = LayOutWindow(state.worksheet, state.view, 8655, c.height);
        EXPECT_EQ(layout.has_value(), c.laidOut) << c.height;
        EXPECT_EQ(state.worksheet.height(), c.laidOut ? c.gridHeight : 3000) << c.height;
        EXPECT_EQ(state.worksheet.width(), c.laidOut ? 8415 : 5000) << c.height;
        EXPECT_EQ(state.view.VisibleColumns, c.laidOut ? 33 : 20) << c.height;
    }
}

TEST(Layout, VisibleColumnsFollowsTheLayoutNotTheZoom)
{
    ProgramState state = StartedState();
    LayOutWindow(state.worksheet, state.view, 8655, 6570);
    EXPECT_EQ(state.view.VisibleColumns, 33);
    Zoom(state);
    EXPECT_EQ(state.view.VisibleColumns, 33);
    // Zoom left the widths at 175, so laying out again gives 8415 / 175 = 48.09, that is 48
    // columns; Zoom itself did not recompute the count.
    LayOutWindow(state.worksheet, state.view, 8655, 6600);
    EXPECT_EQ(state.view.VisibleColumns, 48);
}

TEST(Layout, NarrowWindowGivesAnEmptyWorksheet)
{
    ProgramState state = StartedState();
    // 100 - 240 would be negative; the worksheet width stops at 0, and so does the column count.
    const auto layout = LayOutWindow(state.worksheet, state.view, 100, 6570);
    ASSERT_TRUE(layout);
    EXPECT_EQ(state.worksheet.width(), 0);
    EXPECT_EQ(state.view.VisibleColumns, 0);
}

TEST(Layout, ColumnsThatFit)
{
    struct Case {
        double width;
        std::int32_t columnWidth;
        int columns;
    };
    // The whole part of width over column width: 8415 / 250 = 33.66 gives 33. A zero column width
    // or a negative width gives 0, and a result past the int range stops at its maximum.
    for (const Case& c : {Case{8415, 250, 33}, Case{8415, 175, 48}, Case{249, 250, 0}, Case{250, 250, 1},
                          Case{8415, 0, 0}, Case{-1000, 250, 0}, Case{1e300, 1, 2147483647}}) {
        EXPECT_EQ(ColumnsThatFit(c.width, c.columnWidth), c.columns) << c.width << " / " << c.columnWidth;
    }
}

TEST(PixelScale, ConvertsWithTheScreensTwipsPerPixel)
{
    struct Case {
        double dpi;
        double twips;
        int pixels;
    };
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 250 gives 16.67, rounded to 17, and 140 gives
    // 9.33, rounded to 9. At 144 dpi a pixel is 10 twips and at 192 dpi 7.5, so 210 gives 28.
    for (const Case& c : {Case{96, 250, 17}, Case{96, 210, 14}, Case{96, 175, 12}, Case{96, 140, 9},
                          Case{96, 8445, 563}, Case{144, 250, 25}, Case{192, 210, 28}}) {
        const PixelScale scale = PixelScale::fromDpi(c.dpi, c.dpi);
        EXPECT_EQ(scale.toPixelsX(c.twips), c.pixels) << c.dpi << " dpi, " << c.twips;
        EXPECT_EQ(scale.toPixelsY(c.twips), c.pixels) << c.dpi << " dpi, " << c.twips;
    }
    const PixelScale scale = PixelScale::fromDpi(96, 96);
    // The inverse: 438 pixels x 15 = 6570 twips, the inner height used above.
    EXPECT_EQ(scale.toTwipsY(438), 6570);
    // Inputs far past the int range give the same pixel count.
    EXPECT_EQ(scale.toPixelsX(1e308), scale.toPixelsX(1e300));
}

TEST(Zoom, SwitchesEverySizeAndTheCaptionBackAndForth)
{
    ProgramState state = StartedState();
    // The first Zoom switches to the reduced sizes, 175 wide and 140 high, and to one caption; the
    // second puts back 250 by 210 and the other caption.
    Zoom(state);
    EXPECT_EQ(state.view.ZoomCaption, U"拡大");
    for (int i : {0, 1, 40, 79}) {
        EXPECT_EQ(state.worksheet.columnWidth(i), 175) << i;
        EXPECT_EQ(state.worksheet.rowHeight(i), 140) << i;
    }
    Zoom(state);
    EXPECT_EQ(state.view.ZoomCaption, U"縮小");
    for (int i : {0, 1, 40, 79}) {
        EXPECT_EQ(state.worksheet.columnWidth(i), 250) << i;
        EXPECT_EQ(state.worksheet.rowHeight(i), 210) << i;
    }
}

TEST(Zoom, SetsOnlyTheSizesOfASmallWorksheet)
{
    ProgramState state = StartedState();
    // Zoom sets sizes only for the 11 rows and columns that exist, so the 12th added later keeps
    // the normal size.
    SetWorksheetSize(state, 11, 11);
    Zoom(state);
    EXPECT_EQ(state.worksheet.columnWidth(10), 175);
    EXPECT_EQ(state.worksheet.rowHeight(10), 140);
    // The sheet grows back with normal sizes: the reduced ones stopped at 11.
    ResizeAllGrids(state, 12, 12);
    EXPECT_EQ(state.worksheet.columnWidth(11), 250);
    EXPECT_EQ(state.worksheet.rowHeight(11), 210);
}

TEST(Zoom, AfterASizeChangeTheNextZoomOnlyRestoresTheCaption)
{
    ProgramState state = StartedState();
    Zoom(state);
    SetUpWorksheet(state);  // what a size change does
    EXPECT_EQ(state.worksheet.columnWidth(5), 250);
    EXPECT_EQ(state.view.ZoomCaption, U"拡大");
    // SetUpWorksheet reset the sizes but not the caption. This Zoom goes by the caption, restores
    // the normal sizes already in place and flips the caption; only the third Zoom reduces again.
    Zoom(state);
    EXPECT_EQ(state.worksheet.columnWidth(5), 250);
    EXPECT_EQ(state.view.ZoomCaption, U"縮小");
    Zoom(state);
    EXPECT_EQ(state.worksheet.columnWidth(5), 175);
}

TEST(GridLines, TwiceShowsThenHidesWithTheCheckMark)
{
    ProgramState state = StartedState();
    EXPECT_FALSE(state.worksheet.gridLines());
    EXPECT_FALSE(GridLinesChecked(state.worksheet));
    // Each toggle flips gridLines, and GridLinesChecked reads the same value, so the menu mark
    // matches after each toggle.
    ToggleGridLines(state.worksheet);
    EXPECT_TRUE(state.worksheet.gridLines());
    EXPECT_TRUE(GridLinesChecked(state.worksheet));
    ToggleGridLines(state.worksheet);
    EXPECT_FALSE(state.worksheet.gridLines());
    EXPECT_FALSE(GridLinesChecked(state.worksheet));
}

TEST(LayoutAndZoom, LeaveCellsSelectionAndCurrentCellAlone)
{
    ProgramState state = StartedState();
    state.worksheet.setText(3, 4, U"┼");
    state.worksheet.setSelection({2, 5, 3, 6});
    state.worksheet.setCurrent(4, 4);
    state.editing.editRecord = {EditKind::Overwrite, {1, 2, 3, 4}};
    // A full copy taken before the three calls, to compare against afterwards.
    const ProgramState before = state;
    LayOutWindow(state.worksheet, state.view, 9000, 7000);
    Zoom(state);
    ToggleGridLines(state.worksheet);
    EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
    EXPECT_EQ(state.worksheet.selection(), before.worksheet.selection());
    EXPECT_EQ(state.worksheet.currentRow(), 4);
    EXPECT_EQ(state.worksheet.currentColumn(), 4);
    EXPECT_EQ(state.editing.editRecord, before.editing.editRecord);
}

}  // namespace
}  // namespace tabulo
