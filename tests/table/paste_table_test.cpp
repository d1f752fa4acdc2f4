/*
 * Checks pasting clipboard text as a table: PasteAsTable reads the fake clipboard, splits it into
 * tab-separated fields and lines, and draws a ruled table whose top-left corner is the selection's
 * first cell, in the current line kind. Each table column is as wide as its widest field, two
 * half-width characters to a worksheet cell, and each data row takes one line between rules.
 * Results are read back through the exported text and compared in UTF-8 so that a failure prints
 * the drawing itself. A table that would pass the last data cell is refused with one error message
 * and no change.
 */
#include "table/paste_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/undo.h"
#include "exchange/text_decoding.h"
#include "exchange/worksheet_text.h"
#include "support/select.h"
#include "table_test_support.h"
#include "worksheet/messages.h"

namespace tabulo {
namespace {

using testing::FakeClipboard;
using testing::FakeMessageBox;
using testing::StartedState;

// The exported text of a block, its rows given as lines.
std::u32string exportOf(const Worksheet& ws, const CellRect& block)
{
    // Each row of the block as exported, ended by a line feed, the same form that lines builds for
    // the expected text.
    return WorksheetTextWithLineFeeds(ws, block);
}

std::u32string lines(const std::vector<std::u32string>& rows)
{
    std::u32string text;
    // Every row, the last one too, gets a line feed, matching the export.
    for (const std::u32string& row : rows)
        text += row + U"\n";
    return text;
}

// A drawing under the table, so that every cell it covers has something to
// lose and the table must overwrite all of them.
ProgramState drawnState()
{
    ProgramState state = StartedState();
    testing::drawEverywhere(state);
    return state;
}

TEST(PasteAsTable, ClipboardTextsBecomeTheseTables)
{
    struct Case {
        const char* name;
        std::u32string clipboard;
        LineKind kind;
        CellRect table;  // from the current cell (2, 3)
        std::vector<std::u32string> exported;
    };
    // 3 data rows give 2*3+1 = 7 lines, rows 2 to 8; the name column is 3 cells wide for りんご and
    // the count column 2, so 1+3+1+2+1 = 8 columns, 3 to 10.
    const std::vector<std::u32string> fruit{
        U"┌－－－┬－－┐", U"｜名前  ｜数量｜", U"├－－－┼－－┤", U"｜りんご｜  12｜",
        U"├－－－┼－－┤", U"｜みかん｜   5｜", U"└－－－┴－－┘",
    };
    // Shared by every case whose text is the single row 1, 2, whatever line ends follow it.
    const std::vector<std::u32string> oneTwoThin{U"┌－┬－┐", U"｜ 1｜ 2｜", U"└－┴－┘"};
    // Inside quotes a tab and a line break each show as a blank and a doubled quote as one quote;
    // missing fields of a ragged row become empty cells, and line ends after the last row add no
    // row.
    const Case cases[] = {
        {"Japanese and numbers, LF", U"名前\t数量\nりんご\t12\nみかん\t5\n", LineKind::Thin, {2, 8, 3, 10}, fruit},
        {"the same with CR LF", U"名前\t数量\r\nりんご\t12\r\nみかん\t5\r\n", LineKind::Thin, {2, 8, 3, 10}, fruit},
        {"empty fields",
         U"a\t\tc\n\t\t\n",
         LineKind::Thin,
         {2, 6, 3, 9},
         {U"┌－┬－┬－┐", U"｜a ｜  ｜c ｜", U"├－┼－┼－┤", U"｜  ｜  ｜  ｜", U"└－┴－┴－┘"}},
        {"ragged rows",
         U"a\tb\tc\nd\n",
         LineKind::Thin,
         {2, 6, 3, 9},
         {U"┌－┬－┬－┐", U"｜a ｜b ｜c ｜", U"├－┼－┼－┤", U"｜d ｜  ｜  ｜", U"└－┴－┴－┘"}},
        {"a quoted field with a tab inside",
         U"\"A\tB\"\t1\n",
         LineKind::Thin,
         {2, 4, 3, 8},
         {U"┌－－┬－┐", U"｜A B ｜ 1｜", U"└－－┴－┘"}},
        {"a quoted line break and quoted quotes, no last line end",
         U"\"東京\r\n大阪\"\t\"say \"\"hi\"\"\"",
         LineKind::Thin,
         {2, 4, 3, 14},
         {U"┌－－－－－┬－－－－┐", U"｜東京  大阪｜say \"hi\"｜", U"└－－－－－┴－－－－┘"}},
        {"numbers right-aligned, zero like the others",
         U"価格\n1200\n3.5\n-7\n0\n",
         LineKind::Thin,
         {2, 12, 3, 6},
         {U"┌－－┐", U"｜価格｜", U"├－－┤", U"｜1200｜", U"├－－┤", U"｜ 3.5｜", U"├－－┤", U"｜  -7｜", U"├－－┤",
          U"｜   0｜", U"└－－┘"}},
        {"thick", U"1\t2\n", LineKind::Thick, {2, 4, 3, 7}, {U"┏━┳━┓", U"┃ 1┃ 2┃", U"┗━┻━┛"}},
        {"plus-minus draws thin, as the table builder", U"1\t2\n", LineKind::PlusMinus, {2, 4, 3, 7}, oneTwoThin},
        {"thin", U"1\t2", LineKind::Thin, {2, 4, 3, 7}, oneTwoThin},
        {"two line ends at the end add no row", U"1\t2\n\n", LineKind::Thin, {2, 4, 3, 7}, oneTwoThin},
        {"nor do two CR LF pairs", U"1\t2\r\n\r\n", LineKind::Thin, {2, 4, 3, 7}, oneTwoThin},
        {"an empty line between rows still is one",
         U"1\n\n2\n\n",
         LineKind::Thin,
         {2, 8, 3, 5},
         {U"┌－┐", U"｜ 1｜", U"├－┤", U"｜  ｜", U"├－┤", U"｜ 2｜", U"└－┘"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = drawnState();
        state.drawing.LineKind = c.kind;
        // The selection's single cell (2, 3) is where each table's corner goes, over the drawing
        // so that every covered cell must be overwritten.
        testing::Select(state, {2, 2, 3, 3});
        FakeClipboard clipboard;
        clipboard.content = c.clipboard;
        FakeMessageBox messages;

        PasteAsTable(state, clipboard, messages);

        EXPECT_TRUE(messages.shown.empty());
        // The whole table rectangle is recorded as one overwrite.
        EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, c.table}));
        EXPECT_EQ(ToUtf8(exportOf(state.worksheet, c.table)), ToUtf8(lines(c.exported)));
    }
}

TEST(PasteAsTable, StandsAtTheSelectionsFirstCellAndIsOneUndo)
{
    ProgramState state = drawnState();
    // The selection spans many cells, but the table starts at its first cell, (10, 20), and
    // ignores the rest of it.
    testing::Select(state, {10, 14, 20, 30});
    state.editing.cutBuffer.setText(2, 2, U"切");
    state.editing.cutRange = {2, 2, 2, 2};
    state.editing.commands = {false, true, false};
    const CellGrid before = state.worksheet.cells();
    FakeClipboard clipboard;
    clipboard.content = U"品目\t数\n紙\t3\n";
    FakeMessageBox messages;

    PasteAsTable(state, clipboard, messages);

    // 2 data rows give 5 lines, rows 10 to 14; 品目 takes 2 cells and 数 1, so 1+2+1+1+1 = 6 columns,
    // 20 to 25.
    const CellRect table{10, 14, 20, 25};
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, table}));
    EXPECT_EQ(ToUtf8(exportOf(state.worksheet, table)),
              ToUtf8(lines({U"┌－－┬－┐", U"｜品目｜数｜", U"├－－┼－┤", U"｜紙  ｜ 3｜", U"└－－┴－┘"})));
    for (int r = 0; r < 80; ++r) {
        for (int c = 0; c < 80; ++c) {
            // Outside the table every cell of the drawing must be as before.
            if (!table.contains(r, c)) {
                EXPECT_EQ(state.worksheet.text(r, c), before.text(r, c)) << r << "," << c;
            }
        }
    }
    // The selection stays as it was, while the cursor moves to the table's bottom-right corner.
    EXPECT_EQ(state.worksheet.selection(), (CellRect{10, 14, 20, 30}));
    EXPECT_EQ(state.worksheet.currentRow(), 14);
    EXPECT_EQ(state.worksheet.currentColumn(), 25);
    // Only the first command flag turns on; the cut buffer and cut range are left alone.
    EXPECT_EQ(state.editing.commands, (EditCommandStates{true, true, false}));
    EXPECT_EQ(state.editing.cutBuffer.text(2, 2), U"切");
    EXPECT_EQ(state.editing.cutRange, (CellRect{2, 2, 2, 2}));

    // One undo puts back the whole drawing under the table.
    ASSERT_TRUE(UndoLastEdit(state));
    EXPECT_EQ(state.worksheet.cells(), before);
    EXPECT_TRUE(messages.shown.empty());
}

std::u32string repeated(const std::u32string& piece, int times)
{
    // Zero or fewer times gives an empty text.
    std::u32string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The refusal, with the worksheet rows and columns the table takes.
std::u32string needs(const std::u32string& rows, const std::u32string& columns)
{
    // For example, 40 one-field rows from row 1 give needs(U"81", U"3"): 2*40+1 rows and 1+1+1
    // columns.
    return U"表がワークシートに収まりません\rこの表には" + rows + U"行" + columns + U"列が必要です";
}

TEST(PasteAsTable, FitsUpToTheLastDataCellAndIsRefusedBeyond)
{
    struct Case {
        const char* name;
        int row;
        int column;
        std::u32string clipboard;
        bool fits;
        CellRect table;          // when it fits
        std::u32string message;  // when it does not
    };
    // n rows take 2n+1 worksheet rows, which must end by row 79, the last data row: 39 rows from
    // row 1 end at 79, 40 need 81, and 39 from row 2 would end at 80. The message gives the rows
    // and columns the table takes, not how far it overshoots.
    const Case cases[] = {
        {"39 rows from row 1", 1, 1, repeated(U"a\n", 39), true, {1, 79, 1, 3}, U""},
        {"40 rows from row 1", 1, 1, repeated(U"a\n", 40), false, {}, needs(U"81", U"3")},
        {"39 rows from row 2", 2, 1, repeated(U"a\n", 39), false, {}, needs(U"79", U"3")},
        {"39 rows and two line ends more", 1, 1, repeated(U"a\n", 39) + U"\n", true, {1, 79, 1, 3}, U""},
        {"39 columns from column 1", 1, 1, repeated(U"a\t", 38) + U"a", true, {1, 3, 1, 79}, U""},
        {"40 columns from column 1", 1, 1, repeated(U"a\t", 39) + U"a", false, {}, needs(U"3", U"81")},
        {"a field of 77 cells", 1, 1, repeated(U"ab", 77), true, {1, 3, 1, 79}, U""},
        {"a field of 78 cells", 1, 1, repeated(U"ab", 78), false, {}, needs(U"3", U"80")},
        {"a wide field near the right edge", 1, 70, U"abcdefghijklmnopqrstuvwxyz", false, {}, needs(U"3", U"15")},
        {"text keeps its blanks", 1, 1, U"a" + repeated(U" ", 200), false, {}, needs(U"3", U"103")},
        {"the apostrophe in front takes no cell", 1, 1, U"'" + repeated(U"ab", 77), true, {1, 3, 1, 79}, U""},
        {"a number among many blanks takes one cell", 1, 77, repeated(U" ", 500) + U"5", true, {1, 3, 77, 79}, U""},
        {"a table below the last data row", 78, 1, U"a\nb\n", false, {}, needs(U"5", U"3")},
        {"far too many rows and columns",
         1,
         1,
         repeated(repeated(U"a\t", 99) + U"a\n", 1000),
         false,
         {},
         needs(U"2001", U"201")},
    };
    // Widths count two half-width characters to a cell, rounded up: ab 77 times is 154 characters,
    // 77 cells, 79 columns with both borders; a and 200 blanks is 201 characters, 101 cells, 103
    // columns; 26 letters from column 70 take 13 cells, 15 columns, and so pass column 79.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = drawnState();
        // A copy edit record is set first so that a refused paste can be seen to leave it as it
        // was.
        state.editing.editRecord = {EditKind::Copy, {5, 6, 5, 6}};
        testing::Select(state, {c.row, c.row, c.column, c.column});
        state.worksheet.setCurrent(c.row, c.column);
        // Copied after the setup, so a refusal must leave every part compared below exactly as it
        // was.
        const ProgramState before = state;
        FakeClipboard clipboard;
        clipboard.content = c.clipboard;
        FakeMessageBox messages;

        PasteAsTable(state, clipboard, messages);

        // A table that fits is checked here only by its rectangle and by the absence of messages.
        if (c.fits) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, c.table}));
            continue;
        }
        // Exactly one error box with an OK button, its text naming the rows and columns needed;
        // nothing else changes and the cursor stays where it was set.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(ToUtf8(messages.shown[0].text), ToUtf8(c.message));
        EXPECT_EQ(messages.shown[0].title, U"ｴﾗｰ");
        EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
        EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
        EXPECT_EQ(state.editing.undoBuffer, before.editing.undoBuffer);
        EXPECT_EQ(state.editing.editRecord, before.editing.editRecord);
        EXPECT_EQ(state.editing.commands, before.editing.commands);
        EXPECT_EQ(state.worksheet.currentRow(), c.row);
        EXPECT_EQ(state.worksheet.currentColumn(), c.column);
    }
}

TEST(PasteAsTable, AnEmptyClipboardDoesNothing)
{
    // Text with no fields, with or without line ends, makes no table and shows no message.
    for (const std::u32string text : {U"", U"\n", U"\r\n\r\n"}) {
        SCOPED_TRACE(ToUtf8(text));
        ProgramState state = drawnState();
        testing::Select(state, {4, 4, 4, 4});
        const ProgramState before = state;
        FakeClipboard clipboard;
        clipboard.content = text;
        FakeMessageBox messages;

        PasteAsTable(state, clipboard, messages);

        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
        EXPECT_EQ(state.editing.editRecord, before.editing.editRecord);
        EXPECT_EQ(state.editing.commands, before.editing.commands);
    }
}

// Figures as a spreadsheet writes them stand right-aligned whatever their
// form, zero and accounting negatives included; codes and figures with a
// unit are text.
TEST(PasteAsTable, NumbersLineUpOnTheRight)
{
    ProgramState state = drawnState();
    testing::Select(state, {2, 2, 3, 3});
    FakeClipboard clipboard;
    clipboard.content = U"品目\t金額\n紙\t0\n鉛筆\t(1,000)\n消しゴム\t¥1,500\n定規\t12.5%\n箱\t007\n袋\t3個\n";
    FakeMessageBox messages;

    PasteAsTable(state, clipboard, messages);

    EXPECT_TRUE(messages.shown.empty());
    // 7 data rows give 15 lines, rows 2 to 16; each column is 4 cells wide, for 消しゴム and for the 7
    // characters of (1,000), so 1+4+1+4+1 = 11 columns, 3 to 13.
    const CellRect table{2, 16, 3, 13};
    EXPECT_EQ(state.editing.editRecord, (EditRecord{EditKind::Overwrite, table}));
    // The expected 3個 shows a blank after the half-width 3, so that 個 fills a cell of its own.
    EXPECT_EQ(ToUtf8(exportOf(state.worksheet, table)),
              ToUtf8(lines({U"┌－－－－┬－－－－┐", U"｜品目    ｜金額    ｜", U"├－－－－┼－－－－┤",
                            U"｜紙      ｜       0｜", U"├－－－－┼－－－－┤", U"｜鉛筆    ｜ (1,000)｜",
                            U"├－－－－┼－－－－┤", U"｜消しゴム｜  ¥1,500｜", U"├－－－－┼－－－－┤",
                            U"｜定規    ｜   12.5%｜", U"├－－－－┼－－－－┤", U"｜箱      ｜007     ｜",
                            U"├－－－－┼－－－－┤", U"｜袋      ｜3 個    ｜", U"└－－－－┴－－－－┘"})));
}

}  // namespace
}  // namespace tabulo
