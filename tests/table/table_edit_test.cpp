/*
 * Checks EditTable, which adds, deletes, widens or narrows a row or column of the ruled table
 * holding the current cell, keeping the frame's line styles and shifting text below the table with
 * it. Each case draws a picture on a 20 × 20 sheet, runs one edit, and checks the trimmed
 * worksheet, the new current cell and that no message appeared. It then undoes once to get the
 * original picture back. Refused edits show one message and leave the cells and the edit record as
 * they were, and under deep undo each edit is one undoable operation.
 */
#include "table/table_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "editing/history.h"
#include "editing/undo.h"
#include "support/drawn_sheet.h"
#include "support/fakes.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;
using Picture = std::vector<std::string>;

// A 20 x 20 sheet holding the drawing from cell (1, 1).
ProgramState sheetOf(const Picture& rows)
{
    std::vector<std::u32string> lines;
    for (const std::string& row : rows)
        lines.push_back(FromUtf8(row));
    return testing::DrawnSheet(lines, 20, 20);
}

Picture pictureOf(const Worksheet& ws)
{
    return testing::TrimmedPicture(ws);
}

// The line 外 under the table shows whether text below moves when rows are added or deleted.
const Picture kTwoByTwo{"┌─┬─┐", "│甲│乙│", "├─┼─┤", "│丙│丁│", "└─┴─┘", "外"};
// One row whose first cell holds a number, so widening and narrowing show its right alignment.
const Picture kOneRow{"┌─┬─┐", "│12│ab│", "└─┴─┘"};

TEST(TableEdit, EachCommandReshapesTheTableAroundTheCurrentCell)
{
    struct Case {
        const char* name;
        Picture before;
        int row;
        int column;
        TableEdit edit;
        Picture after;
        int currentRow;
        int currentColumn;
    };
    // Each row of cells is one worksheet row between rules, so a new row below (2, 2) puts a rule
    // and empty cells in rows 3 and 4, moves the current cell to row 4, and shifts the later rows,
    // 外 included, down by two.
    const Case cases[] = {
        {"row below",
         kTwoByTwo,
         2,
         2,
         TableEdit::RowBelow,
         {"┌─┬─┐", "│甲│乙│", "├─┼─┤", "│  │  │", "├─┼─┤", "│丙│丁│", "└─┴─┘", "外"},
         4,
         2},
        {"row above",
         kTwoByTwo,
         2,
         4,
         TableEdit::RowAbove,
         {"┌─┬─┐", "│  │  │", "├─┼─┤", "│甲│乙│", "├─┼─┤", "│丙│丁│", "└─┴─┘", "外"},
         2,
         4},
        {"row below a table of one row: the rule made from the top edge",
         kOneRow,
         2,
         2,
         TableEdit::RowBelow,
         {"┌─┬─┐", "│12│ab│", "├─┼─┤", "│  │  │", "└─┴─┘"},
         4,
         2},
        {"column right",
         kTwoByTwo,
         2,
         2,
         TableEdit::ColumnRight,
         {"┌─┬─┬─┐", "│甲│  │乙│", "├─┼─┼─┤", "│丙│  │丁│", "└─┴─┴─┘", "外"},
         2,
         4},
        {"column left of the last",
         kTwoByTwo,
         4,
         4,
         TableEdit::ColumnLeft,
         {"┌─┬─┬─┐", "│甲│  │乙│", "├─┼─┼─┤", "│丙│  │丁│", "└─┴─┴─┘", "外"},
         4,
         4},
        {"column right of a table of one column: the rule made from the left edge",
         {"┌─┐", "│甲│", "├─┤", "│乙│", "└─┘"},
         2,
         2,
         TableEdit::ColumnRight,
         {"┌─┬─┐", "│甲│  │", "├─┼─┤", "│乙│  │", "└─┴─┘"},
         2,
         4},
        {"delete the last row: text below moves up",
         kTwoByTwo,
         4,
         2,
         TableEdit::DeleteRow,
         {"┌─┬─┐", "│甲│乙│", "└─┴─┘", "外"},
         2,
         2},
        {"delete the first column",
         kTwoByTwo,
         2,
         2,
         TableEdit::DeleteColumn,
         {"┌─┐", "│乙│", "├─┤", "│丁│", "└─┘", "外"},
         2,
         2},
        {"widen: text stays left",
         kTwoByTwo,
         4,
         2,
         TableEdit::Widen,
         {"┌──┬─┐", "│甲  │乙│", "├──┼─┤", "│丙  │丁│", "└──┴─┘", "外"},
         4,
         2},
        {"widen: a number goes right", kOneRow, 2, 2, TableEdit::Widen, {"┌──┬─┐", "│  12│ab│", "└──┴─┘"}, 2, 2},
        {"narrow", {"┌──┬─┐", "│  12│ab│", "└──┴─┘"}, 2, 3, TableEdit::Narrow, {"┌─┬─┐", "│12│ab│", "└─┴─┘"}, 2, 2},
        {"thick frame, thin rules",
         {"┏━┯━┓", "┃甲│乙┃", "┠─┼─┨", "┃丙│丁┃", "┗━┷━┛"},
         2,
         2,
         TableEdit::RowBelow,
         {"┏━┯━┓", "┃甲│乙┃", "┠─┼─┨", "┃  │  ┃", "┠─┼─┨", "┃丙│丁┃", "┗━┷━┛"},
         4,
         2},
        {"the builder's full-width rules",
         {"┌－┬－┐", "｜甲｜乙｜", "└－┴－┘"},
         2,
         4,
         TableEdit::ColumnRight,
         {"┌－┬－┬－┐", "｜甲｜乙｜  ｜", "└－┴－┴－┘"},
         2,
         6},
    };
    for (const Case& c : cases) {
        ProgramState state = sheetOf(c.before);
        state.worksheet.setSelection({c.row, c.row, c.column, c.column});
        state.worksheet.setCurrent(c.row, c.column);
        FakeMessageBox messages;
        EXPECT_TRUE(EditTable(state, messages, c.edit)) << c.name;
        EXPECT_EQ(pictureOf(state.worksheet), c.after) << c.name;
        EXPECT_TRUE(messages.shown.empty()) << c.name;
        EXPECT_EQ(state.worksheet.currentRow(), c.currentRow) << c.name;
        EXPECT_EQ(state.worksheet.currentColumn(), c.currentColumn) << c.name;
        // One overwrite for undo: the sheet comes back whole.
        ASSERT_TRUE(UndoLastEdit(state)) << c.name;
        EXPECT_EQ(pictureOf(state.worksheet), c.before) << c.name;
    }
}

TEST(TableEdit, IsRefusedWithAMessageAndChangesNothing)
{
    // kTwoByTwo is padded with empty lines to 19, and the last one, row 19, holds text, leaving no
    // room below for a new row.
    Picture full = kTwoByTwo;
    full.resize(19);
    full.back() = "下";  // the sheet's last row holds text
    struct Case {
        const char* name;
        Picture before;
        int row;
        int column;
        TableEdit edit;
        std::u32string_view message;
    };
    // Row 3 is the rule between the two rows of cells and (6, 1) holds 外, so neither is inside a
    // cell; narrowing the first column would leave 甲 no room.
    const Case cases[] = {
        {"outside a table", kTwoByTwo, 6, 1, TableEdit::RowBelow, msg::kNoTableHere},
        {"on a rule", kTwoByTwo, 3, 2, TableEdit::Widen, msg::kNoTableHere},
        {"a lone frame", {"┌─┐", "│甲│", "└─┘"}, 2, 2, TableEdit::RowBelow, msg::kNoTableHere},
        {"no room below", full, 2, 2, TableEdit::RowBelow, msg::kTableNoRoom},
        {"the only row", kOneRow, 2, 2, TableEdit::DeleteRow, msg::kTableOnlyRow},
        {"the only column",
         {"┌─┐", "│甲│", "├─┤", "│乙│", "└─┘"},
         2,
         2,
         TableEdit::DeleteColumn,
         msg::kTableOnlyColumn},
        {"narrower than its text", kTwoByTwo, 2, 2, TableEdit::Narrow, msg::kTableTextTooWide},
    };
    for (const Case& c : cases) {
        ProgramState state = sheetOf(c.before);
        state.worksheet.setSelection({c.row, c.row, c.column, c.column});
        state.worksheet.setCurrent(c.row, c.column);
        // The cells and edit record are copied before the edit, so the checks below show that a
        // refusal writes nothing.
        const CellGrid before = state.worksheet.cells();
        const EditRecord record = state.editing.editRecord;
        FakeMessageBox messages;
        EXPECT_FALSE(EditTable(state, messages, c.edit)) << c.name;
        ASSERT_EQ(messages.shown.size(), 1U) << c.name;
        EXPECT_EQ(messages.shown[0].text, c.message) << c.name;
        EXPECT_EQ(state.worksheet.cells(), before) << c.name;
        EXPECT_EQ(state.editing.editRecord, record) << c.name;
    }
}

TEST(TableEdit, IsOneStepOfDeepUndo)
{
    ProgramState state = sheetOf(kTwoByTwo);
    SetDeepUndo(state, true);
    state.worksheet.setCurrent(2, 2);
    FakeMessageBox messages;
    BeginOperation(state);
    ASSERT_TRUE(EditTable(state, messages, TableEdit::RowBelow));
    EndOperation(state);
    BeginOperation(state);
    ASSERT_TRUE(EditTable(state, messages, TableEdit::Widen));
    EndOperation(state);
    // Each operation was bracketed by BeginOperation and EndOperation, so each undo removes one
    // edit; redoing the first brings back its rule and row, two lines more than kTwoByTwo.
    ASSERT_TRUE(UndoOperation(state));
    ASSERT_TRUE(UndoOperation(state));
    EXPECT_EQ(pictureOf(state.worksheet), kTwoByTwo);
    ASSERT_TRUE(RedoOperation(state));
    EXPECT_EQ(pictureOf(state.worksheet).size(), kTwoByTwo.size() + 2);
}

}  // namespace
}  // namespace tabulo
