/*
 * Runs ImportText and ImportFromClipboard on marked sheets and checks where the text lands, which
 * edit record and undo state follow, and where the selection and current cell end up. A cell takes
 * one full-width character or up to two half-width ones. A line end moves to the next row at the
 * starting column. Text past the last column wraps to the next row, and text past the last row is
 * dropped. The clipboard tests also check the undo buffer, the count of unreadable bytes, and a
 * save made afterwards.
 */
#include <gtest/gtest.h>

#include "editing/undo.h"
#include "exchange/import_text.h"
#include "exchange/text_file.h"
#include "exchange/worksheet_text.h"
#include "exchange_support.h"
#include "worksheet/messages.h"

namespace tabulo {
namespace {

using testing::FakeClipboard;
using testing::FakeMessageBox;
using testing::MarkedSheet;
using testing::Select;
using testing::StartedState;

// Every data cell holds this mark before an import, so any cell that still holds it afterwards was
// not written.
constexpr char32_t kUntouched = U'・';

// An 11 x 11 sheet whose data cells all hold "・", so that every cell the
// import leaves alone shows.
ProgramState elevenByEleven()
{
    return MarkedSheet({.rows = 11, .columns = 11, .mark = std::u32string(1, kUntouched)});
}

// "ab|・|c" -> {"ab", "・", "c"}
std::vector<std::u32string> splitCells(const std::u32string& row)
{
    // Starting with one empty cell makes a row with no '|' a single cell, and a '|' at either end
    // adds an empty cell there: "ab|" -> {"ab", ""}.
    std::vector<std::u32string> cells(1);
    for (char32_t ch : row) {
        if (ch == U'|')
            cells.emplace_back();
        else
            cells.back().push_back(ch);
    }
    return cells;
}

// Each case gives the text, the top-left cell it starts at, the cells expected from there row by
// row, and the edit record expected afterwards.
struct ImportCase {
    const char* name;
    std::u32string text;
    int r0, c0;
    std::vector<std::u32string> rows;  // expected cells from (r0, c0) on; the rest of the sheet stays "・"
    EditRecord record;
};

TEST(ImportText, LaysTheTextIntoCells)
{
    const EditRecord unchanged{};  // the record as start-up leaves it
    const ImportCase cases[] = {
        {"line feeds", U"ab\ncd\n", 1, 1, {U"ab|・", U"cd|・", U"・"}, {EditKind::Overwrite, {1, 2, 1, 1}}},
        {"carriage return and line feed",
         U"ab\r\ncd\r\n",
         1,
         1,
         {U"ab|・", U"cd|・", U"・"},
         {EditKind::Overwrite, {1, 2, 1, 1}}},
        {"lone carriage returns", U"ab\rcd\r", 1, 1, {U"ab|・", U"cd|・", U"・"}, {EditKind::Overwrite, {1, 2, 1, 1}}},
        {"half-width before full-width", U"a表b\n", 2, 3, {U"a|表|b|・", U"・"}, {EditKind::Overwrite, {2, 2, 3, 5}}},
        {"full-width before a pair", U"表ab", 2, 3, {U"表|ab|・"}, {EditKind::Overwrite, {2, 2, 3, 4}}},
        {"a line end breaks a pair", U"a\nb", 1, 1, {U"a", U"b", U"・"}, {EditKind::Overwrite, {1, 2, 1, 1}}},
        {"no line end at the end", U"abc", 1, 1, {U"ab|c|・", U"・"}, {EditKind::Overwrite, {1, 1, 1, 2}}},
        {"tabs and blanks are characters", U"\t a\n", 1, 1, {U"\t |a|・"}, {EditKind::Overwrite, {1, 1, 1, 2}}},
        {"an empty line leaves its row",
         U"ab\n\ncd",
         1,
         1,
         {U"ab", U"・", U"cd", U"・"},
         {EditKind::Overwrite, {1, 3, 1, 1}}},
        {"an empty line between CR LF pairs",
         U"ab\r\n\r\ncd",
         1,
         1,
         {U"ab", U"・", U"cd", U"・"},
         {EditKind::Overwrite, {1, 3, 1, 1}}},
        {"LF then CR is two line ends", U"ab\n\rcd", 1, 1, {U"ab", U"・", U"cd"}, {EditKind::Overwrite, {1, 3, 1, 1}}},
        {"an empty first line", U"\nab", 1, 1, {U"・", U"ab"}, {EditKind::Overwrite, {1, 2, 1, 1}}},
        {"a long line wraps at the last column",
         U"abcdefghij\nxy",
         1,
         7,
         {U"ab|cd|ef|gh", U"ij|・|・|・", U"xy|・|・|・", U"・"},
         {EditKind::Overwrite, {1, 3, 7, 10}}},
        {"a line that just fills the row",
         U"abcdefgh\nxy\n",
         1,
         7,
         {U"ab|cd|ef|gh", U"xy|・", U"・"},
         {EditKind::Overwrite, {1, 2, 7, 10}}},
        {"full-width characters wrap too",
         U"一二三四五\n",
         1,
         8,
         {U"一|二|三", U"四|五|・", U"・"},
         {EditKind::Overwrite, {1, 2, 8, 10}}},
        {"lines beyond the last row are dropped",
         U"1\n2\n3\n4\n5\n",
         8,
         1,
         {U"1|・", U"2", U"3"},
         {EditKind::Overwrite, {8, 10, 1, 1}}},
        {"the last row's overflow is dropped", U"abcdefgh", 10, 9, {U"ab|cd"}, {EditKind::Overwrite, {10, 10, 9, 10}}},
        {"the empty text", U"", 1, 1, {U"・"}, unchanged},
        {"only line ends", U"\r\n\n\r", 1, 1, {U"・", U"・", U"・"}, unchanged},
    };
    for (const ImportCase& c : cases) {
        ProgramState state = elevenByEleven();
        // The selection runs from the starting cell to the bottom-right data cell (10, 10), and
        // the expected cells show the text laid from its top-left corner.
        Select(state, {c.r0, 10, c.c0, 10});
        const CellGrid before = state.worksheet.cells();

        ImportText(state, c.text);

        // Each listed row is laid over the old grid from (r0, c0). A "・" in a row only restates
        // that the cell keeps its mark, and every other cell must equal its old text.
        CellGrid expected = before;
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            const auto cells = splitCells(c.rows[r]);
            for (std::size_t k = 0; k < cells.size(); ++k)
                expected.setText(c.r0 + static_cast<int>(r), c.c0 + static_cast<int>(k), cells[k]);
        }
        EXPECT_EQ(state.worksheet.cells(), expected) << c.name;
        EXPECT_EQ(state.editing.editRecord, c.record) << c.name;
        // The undo command must be on exactly when the case expects an overwrite record. The two
        // empty-text cases expect the start-up record instead.
        EXPECT_EQ(state.editing.commands.undo, c.record.kind == EditKind::Overwrite) << c.name;
        EXPECT_EQ(state.worksheet.selection(), (CellRect{c.r0, 10, c.c0, 10})) << c.name;
        // Undo writes back the whole rectangle: each of its cells must hold
        // its old text in the undo buffer, written or not.
        const CellRect& rect = state.editing.editRecord.rect;
        // In "an empty line leaves its row" the rectangle is rows 1 to 3 of column 1, and row 2 is
        // never written, yet its mark must still be in the buffer.
        if (c.record.kind == EditKind::Overwrite) {
            for (int r = rect.firstRow; r <= rect.lastRow; ++r)
                for (int col = rect.firstColumn; col <= rect.lastColumn; ++col) {
                    EXPECT_EQ(state.editing.undoBuffer.text(r, col), before.text(r, col))
                        << c.name << " at " << r << "," << col;
                }
        }
    }
}

// From (2, 3), "abcdef" fills columns 3 to 5 of row 2 and "x" lands at (3, 3). The trailing empty
// line writes nothing, so the current cell stays on (3, 3).
TEST(ImportText, LeavesTheCurrentCellOnTheLastCellWritten)
{
    ProgramState state = elevenByEleven();
    Select(state, {2, 2, 3, 3});
    ImportText(state, U"abcdef\nx\n\n");
    EXPECT_EQ(state.worksheet.currentRow(), 3);
    EXPECT_EQ(state.worksheet.currentColumn(), 3);
}

TEST(ImportText, EmptyClipboardChangesNothingAndKeepsTheRecord)
{
    ProgramState state = StartedState();
    // The record and undo flag differ from the start-up ones, so an empty import that reset them
    // would show.
    state.editing.editRecord = EditRecord{EditKind::Overwrite, {4, 5, 6, 7}};
    state.editing.commands.undo = true;
    const ProgramState before = state;
    FakeClipboard clipboard;
    FakeMessageBox messages;
    ImportFromClipboard(state, clipboard, messages);
    EXPECT_EQ(state.worksheet.cells(), before.worksheet.cells());
    EXPECT_EQ(state.editing.editRecord, before.editing.editRecord);
    EXPECT_EQ(state.editing.commands, before.editing.commands);
}

// NUL from the clipboard is treated as a file's unreadable bytes: a "〓"
// in a cell of its own, and a count of those that reached the worksheet.
TEST(ImportText, NulFromTheClipboardNeverReachesACellOrAFile)
{
    ProgramState state = StartedState();
    Select(state, {78, 78, 1, 1});
    FakeClipboard clipboard;
    // The length 15 keeps the embedded NULs, which a string built from the literal alone would
    // stop at.
    clipboard.content = std::u32string(U"a\0b\r\n\0\0x\r\nlost\0", 15);  // the third line falls below the sheet
    FakeMessageBox messages;
    ImportFromClipboard(state, clipboard, messages);
    // Each NUL takes a cell of its own, even between two half-width characters that could
    // otherwise share one: "a\0b" becomes a, 〓, b.
    EXPECT_EQ(testing::CellsOf(state, 78, 1, 2, 4),
              (testing::Cells{{U"a", U"〓", U"b", U""}, {U"〓", U"〓", U"x", U""}}));
    // The count is 3, the NULs of the first two lines; the one after "lost" never reached a cell.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              U"文字として読めないﾊﾞｲﾄが3個ありました。\r読めない箇所は「〓」で表示しています。");
    EXPECT_EQ(messages.shown[0].title, msg::kTitleError);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);

    // The 〓 marks are cell text, so encoding both written rows in code page 932 yields no NUL
    // byte.
    Select(state, {78, 79, 1, 3});
    EXPECT_EQ(EncodeWorksheetFile(state.worksheet, ExportBlock(state.worksheet), SaveEncoding::Cp932).find('\0'),
              std::string::npos)
        << "the save writes no NUL byte";
}

TEST(ImportText, UndoAfterImportPutsBackEveryCell)
{
    ProgramState state = elevenByEleven();
    state.worksheet.setText(2, 2, U"表");
    state.worksheet.setText(3, 4, U"x");
    Select(state, {2, 2, 2, 2});
    const CellGrid before = state.worksheet.cells();
    FakeClipboard clipboard;
    clipboard.content = U"┌──┐\n│\n\n└──┘";  // short and empty lines leave cells of the rectangle unwritten
    FakeMessageBox messages;
    ImportFromClipboard(state, clipboard, messages);
    // Each box piece is full-width and takes a cell, so the import spans rows 2 to 5 and columns 2
    // to 5. The "x" at (3, 4) lies inside that rectangle but is never written.
    ASSERT_EQ(state.editing.editRecord.rect, (CellRect{2, 5, 2, 5}));
    ASSERT_NE(state.worksheet.cells(), before);

    // Undo must bring back the "表" that the corner piece overwrote at (2, 2), leave every other
    // cell as before, and turn the undo command off.
    UndoLastEdit(state);
    EXPECT_EQ(state.worksheet.cells(), before);
    EXPECT_FALSE(state.editing.commands.undo);
}

TEST(ImportText, FullSheetTextFillsToTheLastRowAndColumn)
{
    ProgramState state = StartedState();
    std::u32string line;
    // 79 full-width characters fill data columns 1 to 79 exactly, and the 89 lines are ten more
    // than rows 1 to 79 can take.
    for (int c = 1; c < 80; ++c)
        line += U"表";
    std::u32string text;
    for (int r = 1; r < 90; ++r)
        text += line + U"\r\n";
    Select(state, {1, 1, 1, 1});
    ImportText(state, text);
    EXPECT_EQ(state.worksheet.text(79, 79), U"表");
    EXPECT_EQ(state.worksheet.text(0, 75), U"75") << "the header row keeps its labels";
    EXPECT_EQ(state.worksheet.text(75, 0), U"75") << "the header column keeps its labels";
    EXPECT_EQ(state.editing.editRecord.rect, (CellRect{1, 79, 1, 79}));
}

}  // namespace
}  // namespace tabulo
