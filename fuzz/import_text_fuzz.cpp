// ImportText on a small worksheet with any text at any selection: nothing
// may be written outside the recorded rectangle, no line end and no NUL
// may reach a cell, and every cell of the rectangle must be saved for undo.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/cp932.h"
#include "exchange/import_text.h"
#include "exchange/worksheet_text.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace {

using namespace tabulo;

// Characters that matter to the import; other bytes stand for themselves.
constexpr char32_t kAlphabet[] = {
    U'\r', U'\n', U' ', U'\t', U'a', U'ｱ', U'表', U'─', U'😀', U'\uFFFD', U'\0', U'é', U'\u3000', U'〜', U'\uAC00', U'ﾞ',
};

[[noreturn]] void fail()
{
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const int rows = 11 + data[0] % 6;
    const int columns = 11 + data[1] % 6;
    const int r0 = 1 + data[2] % (rows - 1);
    const int c0 = 1 + data[3] % (columns - 1);
    std::u32string text;
    for (std::size_t i = 4; i < size; ++i)
        text.push_back(data[i] < std::size(kAlphabet) ? kAlphabet[data[i]] : static_cast<char32_t>(data[i]));

    ProgramState state;
    SetWorksheetSize(state, rows, columns);
    for (int r = 1; r < rows; ++r)
        for (int c = 1; c < columns; ++c)
            state.worksheet.setText(r, c, U"#");
    state.worksheet.setSelection({r0, rows - 1, c0, columns - 1});
    const CellGrid before = state.worksheet.cells();

    const std::size_t used = ImportText(state, text);
    if (used > text.size())
        fail();

    const bool recorded = state.editing.editRecord.kind == EditKind::Overwrite;
    const CellRect rect = state.editing.editRecord.rect;
    if (recorded && (rect.firstRow != r0 || rect.firstColumn != c0 || rect.lastRow >= rows ||
                     rect.lastColumn >= columns || rect.isEmpty()))
        fail();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::u32string& cell = state.worksheet.text(r, c);
            const bool inside = recorded && rect.contains(r, c);
            if (!inside && cell != before.text(r, c))
                fail();
            if (inside && state.editing.undoBuffer.text(r, c) != before.text(r, c))
                fail();
            if (cell.find_first_of(std::u32string_view(U"\0\r\n", 3)) != std::u32string::npos)
                fail();
            if (inside && cell != before.text(r, c) && (cell.size() > 2 || ByteWidth(cell) > 2))
                fail();
        }
    }
    if (!recorded && state.worksheet.cells() != before)
        fail();

    // What was imported exports and imports again to the same cells.
    if (recorded) {
        const std::u32string exported = WorksheetTextWithLineFeeds(state.worksheet, rect);
        const CellGrid once = state.worksheet.cells();
        ImportText(state, exported);
        for (int r = rect.firstRow; r <= rect.lastRow; ++r)
            for (int c = rect.firstColumn; c <= rect.lastColumn; ++c) {
                const std::u32string& cell = once.text(r, c);
                std::u32string piece;
                AppendCellPiece(piece, cell);
                // A cell of a lone half-width character comes back with its blank.
                if (state.worksheet.text(r, c) != (cell.size() == 1 && ByteWidth(cell) == 1 ? piece : cell) &&
                    cell.size() <= 2 && ByteWidth(cell) <= 2)
                    fail();
            }
    }
    return 0;
}
