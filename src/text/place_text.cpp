#include "text/place_text.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp932.h"
#include "worksheet/edit_record.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// The worksheet's data area and the selection clipped to it.
struct Area {
    int lastRow = 0;     // R - 1
    int lastColumn = 0;  // C - 1
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
};

Area areaOf(const ProgramState& state)
{
    const Worksheet& ws = state.worksheet;
    Area a;
    a.lastRow = ws.rowCount() - 1;
    a.lastColumn = ws.columnCount() - 1;
    if (a.lastRow < 1 || a.lastColumn < 1)
        throw std::out_of_range("worksheet without data cells");
    const CellRect& s = ws.selection();
    a.r0 = std::clamp(s.firstRow, 1, a.lastRow);
    a.r1 = std::clamp(s.lastRow, a.r0, a.lastRow);
    a.c0 = std::clamp(s.firstColumn, 1, a.lastColumn);
    a.c1 = std::clamp(s.lastColumn, a.c0, a.lastColumn);
    return a;
}

// An apostrophe in front makes a number typed after it text.
std::u32string_view withoutApostrophe(std::u32string_view text)
{
    if (!text.empty() && text.front() == U'\'')
        text.remove_prefix(1);
    return text;
}

std::u32string_view trimBlanks(std::u32string_view text)
{
    const auto first = text.find_first_not_of(U' ');
    if (first == std::u32string_view::npos)
        return {};
    const auto last = text.find_last_not_of(U' ');
    return text.substr(first, last - first + 1);
}

// The last column a run of `length` characters from `from` may reach when
// only one column is selected: the text runs on to the right, up to the edge.
int runEnd(int from, std::size_t length, int edge)
{
    const std::int64_t end = static_cast<std::int64_t>(from) + static_cast<std::int64_t>(length) - 1;
    return static_cast<int>(std::min<std::int64_t>(end, edge));
}

bool placeRightAligned(ProgramState& state, std::u32string_view text)
{
    const std::u32string_view s = trimBlanks(text);
    const std::int64_t length = static_cast<std::int64_t>(s.size());
    if (length == 0)
        return false;
    const Area a = areaOf(state);
    const int row = a.r1;
    // The number may reach left of the selection as far as it needs, but a
    // number wider than the columns left of the selection's end keeps to the
    // selection and loses its leftmost characters.
    const int leftmost = a.c1 - length >= 1 ? static_cast<int>(a.c1 - length) : a.c0;
    const int room = a.c1 - leftmost + 1;
    const std::vector<std::u32string> cells = RightAlignedCells(s, static_cast<std::size_t>(room));

    OverwriteSaver saver(state);
    const int written = a.c1 + 1 - static_cast<int>(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        saver.write(row, written + static_cast<int>(i), cells[i]);
    saver.finish(CellRect{row, row, written, a.c1});
    state.worksheet.setCurrent(row, written);
    return true;
}

// How the view follows a left-aligned text that ends past its right edge:
// the new left column is x - visible + 7, which keeps the six columns after
// the text's end in view so the user can type on; when x is within three
// columns of the sheet's end, the view goes to C - visible - 2 instead.
constexpr std::int64_t kColumnsFollowingText = 7;
constexpr std::int64_t kNearSheetEnd = 3;
constexpr std::int64_t kSheetEndLeftOffset = 2;

void scrollToColumn(ProgramState& state, int x, int lastColumn)
{
    Worksheet& ws = state.worksheet;
    const std::int64_t columns = static_cast<std::int64_t>(lastColumn) + 1;  // C
    const std::int64_t visible = state.view.VisibleColumns;
    if (x <= ws.leftColumn() + visible - 1)
        return;
    const std::int64_t left =
        x >= columns - kNearSheetEnd ? columns - visible - kSheetEndLeftOffset : x - visible + kColumnsFollowingText;
    // A narrow window's figures can point before the first data column or
    // past the last; the view stays on the worksheet.
    ws.setLeftColumn(static_cast<int>(std::clamp<std::int64_t>(left, 1, lastColumn)));
}

void placeLeftAligned(ProgramState& state, std::u32string_view typed)
{
    const std::u32string_view t = withoutApostrophe(typed);
    const std::vector<std::u32string> cells = LeftAlignedCells(t);
    const std::size_t cellCount = cells.size();
    const Area a = areaOf(state);

    // One selected column lets the text run on by its number of characters,
    // as if none were paired; the row's loop ends where the cells run out.
    int ce = a.c0 == a.c1 ? runEnd(a.c0, t.size(), a.lastColumn) : a.c1;
    // The widest any row ran: rows after the text ran out shrink ce, but the
    // cells the earlier rows wrote must stay inside the recorded rectangle
    // or undo would leave them behind.
    int widest = a.c0 - 1;
    int endColumn = -1;  // where the last row's loop ended
    int x = a.c0;        // the column the view must show
    OverwriteSaver saver(state);
    std::size_t k = 0;  // cells[k] is the next cell
    for (int r = a.r0; r <= a.r1; ++r) {
        const int rowEnd = ce;
        int c = a.c0;
        bool ranOut = false;
        for (; c <= rowEnd; ++c) {
            saver.write(r, c, k < cellCount ? cells[k] : std::u32string());
            ++k;
            if (k >= cellCount) {
                ranOut = true;
                break;
            }
        }
        if (ranOut) {
            ce = c;
            endColumn = c;
            x = c;
        } else if (rowEnd >= a.c0) {
            endColumn = rowEnd;
            x = rowEnd + 1;
        } else {
            x = a.c0;
        }
        widest = std::max(widest, endColumn);
    }

    if (widest < a.c0) {
        // Nothing was written: the rectangle holds no cell.
        widest = ce;
    } else {
        for (int r = a.r0; r <= a.r1; ++r)
            for (int c = a.c0; c <= widest; ++c)
                saver.save(r, c);
    }
    scrollToColumn(state, x, a.lastColumn);
    saver.finish(CellRect{a.r0, a.r1, a.c0, widest});
    if (endColumn >= a.c0)
        state.worksheet.setCurrent(a.r1, endColumn);
}

void placeVertical(ProgramState& state, std::u32string_view t)
{
    const Area a = areaOf(state);
    const int re = a.r0 == a.r1 ? runEnd(a.r0, t.size(), a.lastRow) : a.r1;
    OverwriteSaver saver(state);
    std::size_t k = 0;
    for (int r = a.r0; r <= re; ++r, ++k)
        saver.write(r, a.c0, k < t.size() ? std::u32string(1, t[k]) : std::u32string());
    saver.finish(CellRect{a.r0, re, a.c0, a.c0});
    if (re >= a.r0)
        state.worksheet.setCurrent(re, a.c0);
}

}  // namespace

std::vector<std::u32string> LeftAlignedCells(std::u32string_view text)
{
    std::vector<std::u32string> cells;
    for (std::size_t k = 0; k < text.size(); ++k) {
        std::u32string cell(1, text[k]);
        if (k + 1 < text.size() && IsHalfWidth(text[k]) && IsHalfWidth(text[k + 1]))
            cell.push_back(text[++k]);
        cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<std::u32string> RightAlignedCells(std::u32string_view text, std::size_t room)
{
    std::vector<std::u32string> cells;  // from the right while they are made
    std::size_t k = text.size();        // text[k - 1] is the next character
    while (k >= 1 && cells.size() < room) {
        std::u32string cell(1, text[k - 1]);
        if (k >= 2 && IsHalfWidth(text[k - 1]) && IsHalfWidth(text[k - 2])) {
            cell.insert(cell.begin(), text[k - 2]);
            --k;
        }
        cells.push_back(std::move(cell));
        --k;
    }
    // A lone half-width character at the left end gets a blank in front, so
    // that it stands right-aligned within its cell like the pairs beside it.
    if (!cells.empty() && cells.back().size() == 1 && IsHalfWidth(cells.back()[0]))
        cells.back().insert(cells.back().begin(), U' ');
    std::reverse(cells.begin(), cells.end());
    return cells;
}

TypedTextCells LayOutTypedText(std::u32string_view text, double value)
{
    if (value != 0)
        return {RightAlignedCells(trimBlanks(text)), true};
    return {LeftAlignedCells(withoutApostrophe(text)), false};
}

void PlaceTypedText(ProgramState& state, std::u32string_view text, double value)
{
    if (state.drawing.VerticalWriting)
        placeVertical(state, text);
    else if (value != 0)
        placeRightAligned(state, text);
    else
        placeLeftAligned(state, text);
}

bool PlaceRightAligned(ProgramState& state, std::u32string_view text)
{
    return placeRightAligned(state, text);
}

}  // namespace tabulo
