/*
 * Checks FindRuledTable, which looks at one worksheet cell and returns the ruled table holding it:
 * its frame, the worksheet lines of its row and column rules, and its cells with their texts in
 * table order. Drawings come from DrawnSheet, whose first drawn row and column land at (1, 1) as
 * the expected frames show; tables also come from BuildTable, from a pasted text, and from narrow
 * box pieces laid out by LayOutNarrowTables. A cell on a rule, outside a frame or in a shape that
 * is not a ruled table gives no table.
 */
#include "table/ruled_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/narrow_tables.h"
#include "support/drawn_sheet.h"
#include "support/started_state.h"
#include "support/worksheet_picture.h"
#include "table/build_table.h"
#include "table/paste_table.h"
#include "worksheet/program_state.h"

namespace tabulo {
namespace {

using testing::StartedState;

ProgramState sheetOf(const std::vector<std::u32string>& rows)
{
    return testing::DrawnSheet(rows);
}

std::vector<std::u32string> textsOf(const RuledTable& table)
{
    std::vector<std::u32string> texts;
    for (const RuledTableCell& cell : table.cells)
        texts.push_back(cell.text);
    return texts;
}

// What a case expects: the frame rectangle and the worksheet row and column of each rule, the
// frame's own edges included.
struct Found {
    CellRect frame;
    std::vector<int> rowRules;
    std::vector<int> columnRules;
    std::vector<std::u32string> texts;  // by table row, then column
};

TEST(RuledTable, IsFoundInTheTablesUsersDraw)
{
    struct Case {
        const char* name;
        std::vector<std::u32string> drawing;
        int row;
        int column;
        Found found;
    };
    // The frame's edges count as rules, so two table rows give three row rules, 1, 3 and 5.
    // Two-cell-wide columns put the column rules at 1, 4 and 7. A cell over two sheet rows joins
    // its lines with a line feed and drops the blanks around them, an empty cell gives an empty
    // text, and trailing blanks of half-width text are dropped too.
    const Case cases[] = {
        {"thin, drawn by hand",
         {U"┌─┬─┐", U"│甲│乙│", U"├─┼─┤", U"│丙│丁│", U"└─┴─┘"},
         4,
         4,
         {{1, 5, 1, 5}, {1, 3, 5}, {1, 3, 5}, {U"甲", U"乙", U"丙", U"丁"}}},
        {"thick frame, thin rules, text of two cells",
         {U"┏━━┯━━┓", U"┃ab  │cd  ┃", U"┠──┼──┨", U"┃12  │34  ┃", U"┗━━┷━━┛"},
         2,
         2,
         {{1, 5, 1, 7}, {1, 3, 5}, {1, 4, 7}, {U"ab", U"cd", U"12", U"34"}}},
        {"a cell spanning the columns of its row",
         {U"┌───┐", U"│見出し│", U"├─┬─┤", U"│左│右│", U"└─┴─┘"},
         2,
         3,
         {{1, 5, 1, 5}, {1, 3, 5}, {1, 3, 5}, {U"見出し", U"左", U"右"}}},
        {"text of several lines in one cell, blanks around it",
         {U"┌──┬─┐", U"│　上│a │", U"│下　│  │", U"├──┼─┤", U"│    │b │", U"└──┴─┘"},
         5,
         5,
         {{1, 6, 1, 6}, {1, 4, 6}, {1, 4, 6}, {U"上\n下", U"a", U"", U"b"}}},
        {"from another editor, half-width text in full-width columns",
         {U"┌───┬──┐", U"│abc   │漢字│", U"├───┼──┤", U"│12.5  │  3 │", U"└───┴──┘"},
         4,
         6,
         {{1, 5, 1, 8}, {1, 3, 5}, {1, 5, 8}, {U"abc", U"漢字", U"12.5", U"3"}}},
        // Two half-width characters to a cell; a plus meets the plus above or
        // below it in the same half.
        {"plus-minus, drawn by hand",
         {U"+----+---+", U"+ ab +c  +", U"+----+---+", U"+ 1  +2  +", U"+----+---+"},
         4,
         4,
         {{1, 5, 1, 5}, {1, 3, 5}, {1, 3, 5}, {U"ab", U"c", U"1", U"2"}}},
    };
    for (const Case& c : cases) {
        const ProgramState state = sheetOf(c.drawing);
        const std::optional<RuledTable> table = FindRuledTable(state.worksheet, c.row, c.column);
        ASSERT_TRUE(table.has_value()) << c.name;
        EXPECT_EQ(table->frame, c.found.frame) << c.name;
        EXPECT_EQ(table->rowRules, c.found.rowRules) << c.name;
        EXPECT_EQ(table->columnRules, c.found.columnRules) << c.name;
        EXPECT_EQ(textsOf(*table), c.found.texts) << c.name;
    }
}

// Terminals draw box pieces one column wide; opening such a table lays it
// out for the cells first, and it is a table from then on.
TEST(RuledTable, IsFoundInATableOfNarrowPiecesOnceLaidOut)
{
    // The input ends each row with a carriage return; the sheet is drawn from what
    // LayOutNarrowTables returns.
    const ProgramState state = testing::DrawnSheet(LayOutNarrowTables(
        U"┌──────┬────────┐\r│ 品名 │ 数量   │\r├──────┼────────┤\r│ abc  │     12 │\r└──────┴────────┘\r"));
    const std::optional<RuledTable> table = FindRuledTable(state.worksheet, 4, 2);
    // On failure the trimmed picture of the sheet is printed, so the laid-out drawing can be seen.
    ASSERT_TRUE(table.has_value()) << ::testing::PrintToString(testing::TrimmedPicture(state.worksheet));
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(textsOf(*table), (std::vector<std::u32string>{U"品名", U"数量", U"abc", U"12"}));
}

TEST(RuledTable, AMissingRuleMakesOneCellOfTheBandsItWouldPart)
{
    const ProgramState state = sheetOf({U"┌───┐", U"│見出し│", U"├─┬─┤", U"│左│右│", U"└─┴─┘"});
    const std::optional<RuledTable> table = FindRuledTable(state.worksheet, 4, 4);
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->cells.size(), 3U);
    // The first table row has no column rule, so its one cell spans table columns 0 and 1 and the
    // sheet cells (2, 2) to (2, 4), the whole inside of that frame row.
    EXPECT_EQ(table->cells[0], (RuledTableCell{0, 0, 0, 1, {2, 2, 2, 4}, U"見出し"}));
    // cellAt returns a pointer into cells: the spanning cell for (2, 2), the third cell, under 右,
    // for (4, 4), and null on a rule.
    EXPECT_EQ(table->cellAt(2, 2), table->cells.data());
    EXPECT_EQ(table->cellAt(4, 4), &table->cells[2]);
    EXPECT_EQ(table->cellAt(3, 3), nullptr);  // on a rule
}

TEST(RuledTable, IsFoundInTablesTheProgramBuildsInEveryKind)
{
    for (const LineKind kind : {LineKind::Thin, LineKind::Thick, LineKind::PlusMinus}) {
        ProgramState state = StartedState();
        state.drawing.LineKind = kind;
        // 3 rows of 2 lines put row rules every 3 rows, 1 to 10; 4 columns of 3 cells put column
        // rules every 4 columns, 1 to 17; 3 x 4 gives 12 cells, in each line kind.
        ASSERT_TRUE(BuildTable(state, 3, 2, 4, 3));
        // Three rows of two lines and four columns of three cells from (1, 1).
        const std::optional<RuledTable> table = FindRuledTable(state.worksheet, 5, 6);
        ASSERT_TRUE(table.has_value()) << IndexOf(kind);
        EXPECT_EQ(table->rowRules, (std::vector<int>{1, 4, 7, 10})) << IndexOf(kind);
        EXPECT_EQ(table->columnRules, (std::vector<int>{1, 5, 9, 13, 17})) << IndexOf(kind);
        EXPECT_EQ(table->cells.size(), 12U) << IndexOf(kind);
    }
}

TEST(RuledTable, IsFoundInAPastedTableWithItsTexts)
{
    ProgramState state = StartedState();
    // The pasted table's corner goes at (2, 2), so (5, 4) lies in the りんご cell: row 5 is the first
    // data row after the header and its rule.
    state.worksheet.setSelection({2, 2, 2, 2});
    ASSERT_EQ(BuildTableFromText(state, U"品名\t数量\nりんご\t12\nみかん\t3\n").outcome, PastedTable::Outcome::Built);
    const std::optional<RuledTable> table = FindRuledTable(state.worksheet, 5, 4);
    ASSERT_TRUE(table.has_value()) << ::testing::PrintToString(
        testing::WorksheetPicture(state.worksheet, {1, 9, 1, 12}));
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(textsOf(*table), (std::vector<std::u32string>{U"品名", U"数量", U"りんご", U"12", U"みかん", U"3"}));
}

TEST(RuledTable, IsNotFoundWhereNoRuledTableHoldsTheCell)
{
    struct Case {
        const char* name;
        std::vector<std::u32string> drawing;
        int row;
        int column;
    };
    // A frame with no inner rule, two frames side by side, lines through text or open space, and a
    // frame left open are not tables; neither is a cell outside a table, on its rule, or on an
    // empty sheet.
    const Case cases[] = {
        {"a lone frame", {U"┌──┐", U"│文字│", U"└──┘"}, 2, 2},
        {"two frames side by side", {U"┌─┐┌─┐", U"│a ││b │", U"└─┘└─┘"}, 2, 5},
        {"a line through text", {U"文│字", U"──┼──", U"文│字"}, 1, 1},
        {"a cross in the open", {U"  │  ", U"──┼──", U"  │  "}, 1, 2},
        {"outside a table", {U"┌─┬─┐", U"│甲│乙│", U"└─┴─┘", U"外"}, 4, 1},
        {"on the table's rule", {U"┌─┬─┐", U"│甲│乙│", U"├─┼─┤", U"│丙│丁│", U"└─┴─┘"}, 3, 2},
        {"a frame left open", {U"┌─┬─┐", U"│甲│乙│", U"└─┴─ "}, 2, 2},
        {"an empty sheet", {}, 10, 10},
    };
    for (const Case& c : cases) {
        const ProgramState state = sheetOf(c.drawing);
        EXPECT_FALSE(FindRuledTable(state.worksheet, c.row, c.column).has_value()) << c.name;
    }
}

}  // namespace
}  // namespace tabulo
