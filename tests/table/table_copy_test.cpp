/*
 * Checks CopyTable, which puts the cells of the ruled table around the worksheet's current cell on
 * the clipboard, both as tab-separated text and as an HTML table. Cells are read from the drawn
 * rules, so a heading that spans two columns gives an empty second field in the text and a colspan
 * in the HTML. When the current cell is in no table, the clipboard keeps its content and one
 * message is shown. A randomized round trip pastes cells with PasteAsTable and copies them back to
 * check that both sides agree.
 */
#include "table/table_copy.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/drawn_sheet.h"
#include "support/fakes.h"
#include "support/started_state.h"
#include "support/worksheet_picture.h"
#include "table/paste_table.h"
#include "table/ruled_table.h"
#include "table/tab_separated.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"

namespace tabulo {
namespace {

using testing::FakeClipboard;
using testing::FakeMessageBox;
using testing::StartedState;

ProgramState sheetOf(const std::vector<std::u32string>& rows)
{
    return testing::DrawnSheet(rows);
}

TEST(TableCopy, GivesTheCellsAsTabSeparatedTextAndAsHtml)
{
    ProgramState state = sheetOf({U"┌─────┐", U"│見出し　　│", U"├──┬──┤", U"│a&b │上　│", U"│    │下　│", U"├──┼──┤",
                                  U"│\"x\" │12  │", U"└──┴──┘"});
    // (4, 2) lies inside the table's second row of cells, the one holding a&b.
    state.worksheet.setCurrent(4, 2);
    FakeClipboard clipboard;
    FakeMessageBox messages;
    ASSERT_TRUE(CopyTable(state.worksheet, clipboard, messages));
    // The merged heading leaves an empty second field, and the two-line cell and the cell holding
    // quotes are quoted with inner quotes doubled, in the form ReadTabSeparated reads back.
    EXPECT_EQ(clipboard.content, U"見出し\t\na&b\t\"上\n下\"\n\"\"\"x\"\"\"\t12\n");
    // In the HTML, & and " are escaped, the line break inside a cell becomes <br>, and the heading
    // spans both columns.
    EXPECT_EQ(clipboard.html,
              U"<table>\n"
              U"<tr><td colspan=\"2\">見出し</td></tr>\n"
              U"<tr><td>a&amp;b</td><td>上<br>下</td></tr>\n"
              U"<tr><td>&quot;x&quot;</td><td>12</td></tr>\n"
              U"</table>\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(TableCopy, OutsideATableLeavesTheClipboardAlone)
{
    ProgramState state = sheetOf({U"┌─┐", U"│甲│", U"└─┘"});
    // (2, 2) is inside a single framed cell, which does not count as a table, so the copy is
    // refused.
    state.worksheet.setCurrent(2, 2);
    FakeClipboard clipboard;
    clipboard.content = U"前";
    FakeMessageBox messages;
    EXPECT_FALSE(CopyTable(state.worksheet, clipboard, messages));
    EXPECT_EQ(clipboard.content, U"前");
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text, msg::kNoTableHere);
}

// Random cells pasted as a table and copied back come out as they went in:
// numbers and text, half-width and full-width, quotes and inner blanks.
TEST(TableCopy, PastingAsATableAndCopyingBackGivesTheSameCells)
{
    // A fixed seed makes every run build the same cells, so the round number printed on a failure
    // identifies the case.
    std::mt19937 random(20261215);
    const std::vector<std::u32string> pieces{U"a",     U"b",  U"Z",  U"7",  U"0",  U"-3",
                                             U"1,234", U"表", U"ｶﾅ", U"\"", U"x y"};
    for (int round = 0; round < 200; ++round) {
        const int rows = std::uniform_int_distribution(1, 5)(random);
        // One cell alone is a frame, not a table.
        const int columns = std::uniform_int_distribution(rows == 1 ? 2 : 1, 5)(random);
        std::u32string tsv;
        TextRows cells;
        for (int r = 0; r < rows; ++r) {
            cells.emplace_back();
            for (int c = 0; c < columns; ++c) {
                std::u32string field;
                for (int n = std::uniform_int_distribution(0, 3)(random); n > 0; --n)
                    field += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
                // A cell keeps no blanks at its ends.
                while (!field.empty() && field.back() == U' ')
                    field.pop_back();
                cells.back().push_back(field);
            }
        }
        ProgramState state = StartedState();
        // Row 3, column 2 is selected for the paste; the copy below starts from (4, 3), inside the
        // pasted table.
        state.worksheet.setSelection({3, 3, 2, 2});
        FakeClipboard clipboard;
        FakeMessageBox messages;
        std::u32string text;
        for (const auto& row : cells) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c > 0)
                    text += U'\t';
                // Every field is quoted with its quotes doubled, so tabs, quotes and inner blanks
                // reach PasteAsTable as cell text.
                std::u32string field = U"\"";
                for (const char32_t ch : row[c])
                    field += ch == U'"' ? std::u32string(U"\"\"") : std::u32string(1, ch);
                text += field + U"\"";
            }
            text += U'\n';
        }
        clipboard.content = text;
        PasteAsTable(state, clipboard, messages);
        ASSERT_TRUE(messages.shown.empty()) << round;
        state.worksheet.setCurrent(4, 3);
        ASSERT_TRUE(CopyTable(state.worksheet, clipboard, messages))
            << round << ::testing::PrintToString(testing::WorksheetPicture(state.worksheet, {1, 14, 1, 30}));
        EXPECT_EQ(ReadTabSeparated(clipboard.content), cells) << round;
    }
}

}  // namespace
}  // namespace tabulo
