#include "text/place_text.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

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

    OverwriteSaver saver(state);
    std::int64_t k = length;  // s[k - 1] is the next character, from the right
    int written = a.c1 + 1;
    for (int c = a.c1; c >= leftmost && k >= 1; --c) {
        const char32_t ch = s[static_cast<std::size_t>(k - 1)];
        std::u32string cell(1, ch);
        bool last = false;
        if (IsHalfWidth(ch)) {
            if (k == 1)
                last = true;
            else if (IsHalfWidth(s[static_cast<std::size_t>(k - 2)])) {
                cell.insert(cell.begin(), s[static_cast<std::size_t>(k - 2)]);
                --k;
            }
        }
        saver.write(row, c, std::move(cell));
        written = c;
        if (last)
            break;
        --k;
    }

    // A lone half-width character at the left end gets a blank in front, so
    // that it stands right-aligned within its cell like the pairs beside it.
    const std::u32string& first = state.worksheet.text(row, written);
    if (first.size() == 1 && IsHalfWidth(first[0]))
        saver.write(row, written, U" " + first);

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
    const std::int64_t visible = state.VisibleColumns;
    if (x <= ws.leftColumn() + visible - 1)
        return;
    const std::int64_t left =
        x >= columns - kNearSheetEnd ? columns - visible - kSheetEndLeftOffset : x - visible + kColumnsFollowingText;
    // A narrow window's figures can point before the first data column or
    // past the last; the view stays on the worksheet.
    ws.setLeftColumn(static_cast<int>(std::clamp<std::int64_t>(left, 1, lastColumn)));
}

void placeLeftAligned(ProgramState& state, std::u32string_view t)
{
    if (!t.empty() && t.front() == U'\'')
        t.remove_prefix(1);
    const std::size_t length = t.size();
    const Area a = areaOf(state);

    int ce = a.c0 == a.c1 ? runEnd(a.c0, length, a.lastColumn) : a.c1;
    // The widest any row ran: rows after the text ran out shrink ce, but the
    // cells the earlier rows wrote must stay inside the recorded rectangle
    // or undo would leave them behind.
    int widest = a.c0 - 1;
    int endColumn = -1;  // where the last row's loop ended
    int x = a.c0;        // the column the view must show
    OverwriteSaver saver(state);
    std::size_t k = 0;  // t[k] is the next character
    for (int r = a.r0; r <= a.r1; ++r) {
        const int rowEnd = ce;
        int c = a.c0;
        bool ranOut = false;
        for (; c <= rowEnd; ++c) {
            std::u32string cell;
            if (k < length) {
                cell.push_back(t[k]);
                if (k + 1 < length && IsHalfWidth(t[k]) && IsHalfWidth(t[k + 1])) {
                    cell.push_back(t[k + 1]);
                    ++k;
                }
            }
            saver.write(r, c, std::move(cell));
            ++k;
            if (k >= length) {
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

void PlaceTypedText(ProgramState& state, std::u32string_view text, double value)
{
    if (state.VerticalWriting)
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
