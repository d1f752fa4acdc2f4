/*
 * Builds a random sheet from each seed and runs 1 to 20 random operations between BeginOperation
 * and EndOperation. It records a Stop for each operation that changed the worksheet's revision. It
 * then undoes once per operation, checking each earlier sheet and where the user stood before the
 * undone step. It redoes as often, checking each later sheet and where the user stood after.
 * expectAt also requires the cut buffer's rows and the undo buffer's columns to match the sheet
 * through every size change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/read_number.h"
#include "drawing/confirm.h"
#include "drawing/keypad_drawing.h"
#include "editing/cut_copy_paste.h"
#include "editing/history.h"
#include "editing/insert_delete.h"
#include "exchange/import_text.h"
#include "exchange/text_decoding.h"
#include "support/differences.h"
#include "support/fakes.h"
#include "support/started_state.h"
#include "table/build_table.h"
#include "text/place_text.h"
#include "worksheet/clear.h"
#include "worksheet/size_change.h"

namespace tabulo {
namespace {

using testing::Differences;
using testing::FakeMessageBox;

// Whatever operations a user runs with deep undo on, as many undos as there
// were operations give back the sheet they started from, cells and size,
// passing every sheet in between with the user back where they stood; as
// many redos then reach the sheet they ended with.
class DeepUndoSequence : public ::testing::TestWithParam<unsigned> {
protected:
    // The sheet after an operation that changed it, and where the user
    // stood before and after that operation.
    struct Stop {
        CellGrid cells;
        CursorPlace before;
        CursorPlace after;
    };

    // Seeding from the parameter makes each seed's sequence repeatable. The sheet is 11 to 30
    // cells each way, and its data cells from index 1 are filled with random text while row and
    // column 0 are left alone.
    void SetUp() override
    {
        m_random.seed(GetParam());
        const int startRows = pick(11, 30);
        const int startColumns = pick(11, 30);
        m_state = testing::StartedState(startRows, startColumns);
        for (int r = 1; r < rows(); ++r)
            for (int c = 1; c < columns(); ++c)
                m_state.worksheet.setText(r, c, someText());
        SetDeepUndo(m_state, true);
    }

    // Both bounds are inclusive, so pick(0, 10) chooses among all eleven texts.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    int rows() const { return m_state.worksheet.rowCount(); }
    int columns() const { return m_state.worksheet.columnCount(); }
    std::u32string someText()
    {
        // Three of the eleven entries are empty, so a little over a quarter of the cells start
        // empty.
        static const std::u32string texts[] = {U"", U"", U"", U"┌", U"─", U"┃", U"表", U"ab", U"1", U"ｱ", U"+-"};
        return texts[pick(0, 10)];
    }
    CursorPlace place() const
    {
        const Worksheet& ws = m_state.worksheet;
        return {ws.currentRow(), ws.currentColumn(), ws.selection(), ws.topRow(), ws.leftColumn()};
    }

    void selectBlock()
    {
        // The corners are drawn independently, so the selection may be given last-before-first;
        // the cursor goes to the smaller row and column.
        const int r1 = pick(1, rows() - 1);
        const int r2 = pick(1, rows() - 1);
        const int c1 = pick(1, columns() - 1);
        const int c2 = pick(1, columns() - 1);
        m_state.worksheet.setSelection({r1, r2, c1, c2});
        m_state.worksheet.setCurrent(std::min(r1, r2), std::min(c1, c2));
    }
    void selectLines()
    {
        const int a = pick(1, rows() - 1);
        const int b = pick(1, rows() - 1);
        const int x = pick(1, columns() - 1);
        const int y = pick(1, columns() - 1);
        // Case 0 selects whole data rows and case 1 whole data columns.
        switch (pick(0, 2)) {
            case 0:
                m_state.worksheet.setSelection({std::min(a, b), std::max(a, b), 1, columns() - 1});
                break;
            case 1:
                m_state.worksheet.setSelection({1, rows() - 1, std::min(x, y), std::max(x, y)});
                break;
            default:  // refused with a message
                selectBlock();
        }
    }

    // One user action: the selection it needs, then the operation.
    std::string operate()
    {
        FakeMessageBox& messages = m_messages;
        ProgramState& s = m_state;
        // Twelve equally likely cases, 0 to 11, with 11 taken by default.
        switch (pick(0, 11)) {
            case 0: {
                static const std::u32string typed[] = {U"表", U"abc", U"12", U"'x", U"罫線ab", U"-4.5", U"ｱｲｳｴｵ"};
                selectBlock();
                s.drawing.VerticalWriting = pick(0, 3) == 0;
                const std::u32string text = typed[pick(0, 6)];
                return run("type", [&] { PlaceTypedText(s, text, ReadLeadingNumber(text)); });
            }
            case 1:
                selectBlock();
                s.drawing.DrawMode = static_cast<DrawMode>(pick(0, kDrawModeCount - 1));
                s.drawing.LineKind = static_cast<LineKind>(pick(0, kLineKindCount - 1));
                s.drawing.InputText = pick(0, 1) == 0 ? U"" : U"■□";
                return run("confirm", [&] { Confirm(s); });
            case 2: {
                const int row = pick(1, rows() - 1);
                const int column = pick(1, columns() - 1);
                s.worksheet.setCurrent(row, column);
                s.drawing.LineKind = static_cast<LineKind>(pick(0, kLineKindCount - 1));
                s.drawing.InputText.clear();
                // Codes 97 to 105 are keypad 1 to 9 by the keypad test's offset, and 4 and 6 are
                // the values that test names kAlt and kCtrlAlt. Keypad 5 draws nothing, so that
                // pick leaves the revision unchanged and adds no stop.
                s.LastKeyCode = static_cast<std::int16_t>(96 + pick(1, 9));
                s.LastShift = static_cast<std::int16_t>(pick(0, 1) == 0 ? 4 : 6);
                return run("keypad", [&] { DrawByKeyboard(s); });
            }
            case 3:
                selectBlock();
                return run("cut", [&] { CutCells(s, messages); });
            case 4:
                selectBlock();
                return run("copy", [&] { CopyCells(s, messages); });
            case 5:
                selectBlock();
                return run("paste", [&] { PasteCells(s, messages); });
            case 6:
                selectLines();
                return run("insert", [&] { InsertRowsOrColumns(s, messages); });
            case 7:
                selectLines();
                return run("delete", [&] { DeleteRowsOrColumns(s, messages); });
            case 8: {
                s.drawing.LineKind = static_cast<LineKind>(pick(0, kLineKindCount - 1));
                const int tableRows = pick(1, 4);
                const int height = pick(1, 2);
                const int tableColumns = pick(1, 4);
                const int width = pick(1, 3);
                return run("table", [&] { BuildTable(s, tableRows, height, tableColumns, width); });
            }
            case 9:
                // About one pick in four answers Cancel; only a clear that changed the revision
                // adds a stop.
                messages.answers = {pick(0, 3) == 0 ? Answer::Cancel : Answer::Ok};
                return run("clear", [&] { ClearWorksheet(s.worksheet, s.Options, messages); });
            case 10: {
                // Mostly small, so that a sequence stays quick; now and then
                // the largest sheet.
                const int newRows = pick(0, 5) == 0 ? 80 : pick(10, 35);
                const int newColumns = pick(0, 5) == 0 ? 80 : pick(10, 35);
                // The sizes go in as field text, the form ChangeWorksheetSize takes.
                const std::u32string rowsField = FromUtf8(std::to_string(newRows));
                const std::u32string columnsField = FromUtf8(std::to_string(newColumns));
                return run("size", [&] { ChangeWorksheetSize(s, rowsField, columnsField); });
            }
            default: {
                static const std::u32string imported[] = {U"┌─┐\r\n│表│\r\n└─┘", U"abcdefgh\nｱｲ\n\n12", U"x"};
                selectBlock();
                const std::u32string text = imported[pick(0, 2)];
                return run("import", [&] { ImportText(s, text); });
            }
        }
    }

    // The user has selected; now the operation runs as the window runs it.
    std::string run(const char* name, const std::function<void()>& operation)
    {
        // The place is taken with the selection already made and before BeginOperation, so the
        // Stop records where undoing this operation must put the user back.
        m_placeBefore = place();
        BeginOperation(m_state);
        operation();
        EndOperation(m_state);
        return name;
    }

    void expectAt(const Stop& stop, const CursorPlace& where, const std::string& what)
    {
        // Sizes are asserted first, so a mismatch stops before the cells are compared.
        ASSERT_EQ(m_state.worksheet.rowCount(), stop.cells.rowCount()) << what;
        ASSERT_EQ(m_state.worksheet.columnCount(), stop.cells.columnCount()) << what;
        EXPECT_EQ(Differences(stop.cells, m_state.worksheet.cells()), "") << what;
        EXPECT_EQ(place(), where) << what;
        // Both buffers must follow each size change that undo or redo reverts.
        EXPECT_EQ(m_state.editing.cutBuffer.rowCount(), rows()) << what;
        EXPECT_EQ(m_state.editing.undoBuffer.columnCount(), columns()) << what;
    }

    std::mt19937 m_random;
    ProgramState m_state;
    CursorPlace m_placeBefore;
    FakeMessageBox m_messages;
};

TEST_P(DeepUndoSequence, AsManyUndosGiveBackTheStartAndAsManyRedosTheEnd)
{
    const int count = pick(1, 20);
    // stops[0] is the starting sheet; its before place is never read, and its after place is where
    // the user stood at the start.
    std::vector<Stop> stops{{m_state.worksheet.cells(), {}, place()}};
    std::string trail;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t revision = m_state.worksheet.revision();
        trail += operate() + " ";
        // Every operation that changed the sheet, and only those, is a step.
        if (m_state.worksheet.revision() != revision)
            stops.push_back({m_state.worksheet.cells(), m_placeBefore, place()});
        // undoCount must grow only with stops, so an operation that changed nothing must leave the
        // history as it was.
        ASSERT_EQ(m_state.editing.history.undoCount(), stops.size() - 1) << trail;
    }

    // For example, three operations where the second changed nothing give stops 0 to 2 and steps =
    // 2. Undo 0 returns to stops[1] with stops[2].before, undo 1 returns to stops[0] with
    // stops[1].before, and undo 2 returns false.
    for (int i = 0; i < count; ++i) {
        const std::size_t steps = stops.size() - 1;
        const bool undid = UndoCommand(m_state);
        ASSERT_EQ(undid, static_cast<std::size_t>(i) < steps) << trail << "undo " << i;
        if (!undid)
            continue;
        const std::size_t at = steps - 1 - static_cast<std::size_t>(i);
        expectAt(stops[at], stops[at + 1].before, trail + "undo " + std::to_string(i));
    }
    // With no steps, the place check compares place() with itself, so only cells and size are
    // tested.
    expectAt(stops.front(), stops.size() > 1 ? stops[1].before : place(), trail + "start");

    // The i-th redo succeeds while i + 1 < stops.size() and lands on stops[i + 1] with the cursor
    // where that operation left it.
    for (int i = 0; i < count; ++i) {
        const bool redid = RedoCommand(m_state);
        ASSERT_EQ(redid, static_cast<std::size_t>(i) + 1 < stops.size()) << trail << "redo " << i;
        if (redid)
            expectAt(stops[static_cast<std::size_t>(i) + 1], stops[static_cast<std::size_t>(i) + 1].after,
                     trail + "redo " + std::to_string(i));
    }
    expectAt(stops.back(), stops.size() > 1 ? stops.back().after : place(), trail + "end");
}

// Seeds 1 through 300, each running its own random sequence.
INSTANTIATE_TEST_SUITE_P(FixedSeeds, DeepUndoSequence, ::testing::Range(1u, 301u));

}  // namespace
}  // namespace tabulo
