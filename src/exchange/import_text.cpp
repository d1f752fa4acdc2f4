#include "exchange/import_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/characters.h"
#include "base/cp932.h"
#include "exchange/text_decoding.h"
#include "worksheet/edit_record.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

bool isLineEnd(char32_t ch)
{
    return ch == U'\r' || ch == U'\n';
}

// Moves past the line end at `k`; a carriage return and line feed together
// are one line end, the way other programs put lines on the clipboard.
std::size_t skipLineEnd(std::u32string_view text, std::size_t k)
{
    if (text[k] == U'\r' && k + 1 < text.size() && text[k + 1] == U'\n')
        return k + 2;
    return k + 1;
}

}  // namespace

std::size_t ImportText(ProgramState& state, std::u32string_view text)
{
    state.file.LastImport.rowEnds.clear();
    if (text.empty())
        return 0;
    // NUL would end the text in many a program the drawing goes on to, and
    // a file with NUL bytes is no text file: it lands as the full-width
    // stand-in for what cannot be read, in a cell of its own. So does a
    // value that is no character at all (a surrogate, or beyond U+10FFFF),
    // which no encoding could save.
    std::u32string withoutNul;
    if (std::any_of(text.begin(), text.end(), IsUnreadableCharacter)) {
        withoutNul = text;
        std::replace_if(withoutNul.begin(), withoutNul.end(), IsUnreadableCharacter, kUnreadableSubstitute);
        text = withoutNul;
    }
    Worksheet& ws = state.worksheet;
    const int rows = ws.rowCount();
    const int columns = ws.columnCount();
    // Header cells are labels, never import targets.
    const int r0 = std::max(1, ws.selection().firstRow);
    const int c0 = std::max(1, ws.selection().firstColumn);

    OverwriteSaver saver(state);
    const std::size_t n = text.size();
    std::size_t k = 0;
    int lastRow = -1;
    int lastColumn = -1;
    int rightmost = -1;
    // Each row is written from c0 without gaps: the last column written per
    // row tells which cells of the rectangle the text did not reach.
    std::vector<int> rowEnd(static_cast<std::size_t>(std::max(rows, 0)), c0 - 1);
    // Where each cell's text starts in a row, and where the last one ends:
    // a row is laid out first, so that its cells are saved as one block
    // before they are written.
    std::vector<std::size_t> bounds(static_cast<std::size_t>(std::max(columns - c0, 0)) + 1);

    for (int r = r0; r < rows && k < n; ++r) {
        if (isLineEnd(text[k])) {  // an empty line: its row stays as it is
            k = skipLineEnd(text, k);
            continue;
        }
        std::size_t cells = 0;
        bool lineEnds = false;
        for (int c = c0; c < columns && k < n; ++c) {
            bounds[cells++] = k;
            // A half-width character takes the next one along unless that
            // is full-width or a line end.
            if (IsHalfWidth(text[k++]) && k < n && !isLineEnd(text[k]) && IsHalfWidth(text[k]))
                ++k;
            if (k < n && isLineEnd(text[k])) {
                lineEnds = true;
                break;
            }
        }
        bounds[cells] = k;
        // Here the line has ended, or it goes on in the next row because the
        // last column is reached, or the text is used up.
        if (cells == 0)  // a sheet without data columns takes nothing
            continue;
        const int last = c0 + static_cast<int>(cells) - 1;
        saver.saveBlock({r, r, c0, last});
        for (std::size_t i = 0; i < cells; ++i)
            saver.write(r, c0 + static_cast<int>(i),
                        std::u32string_view(text.data() + bounds[i], bounds[i + 1] - bounds[i]));
        if (lineEnds)
            k = skipLineEnd(text, k);
        lastRow = r;
        lastColumn = last;
        rowEnd[static_cast<std::size_t>(r)] = last;
        rightmost = std::max(rightmost, last);
    }

    if (lastRow < 0)
        return k;
    state.file.LastImport.firstColumn = c0;
    state.file.LastImport.rowEnds.assign(rowEnd.begin(), rowEnd.begin() + lastRow + 1);
    const CellRect rect{r0, lastRow, c0, rightmost};
    // Rows whose line ended early leave cells inside the rectangle unwritten;
    // undo writes back the whole rectangle, so they are saved as they are.
    for (int r = rect.firstRow; r <= rect.lastRow; ++r)
        saver.saveBlock({r, r, rowEnd[static_cast<std::size_t>(r)] + 1, rect.lastColumn});
    saver.finish(rect);
    ws.setCurrent(lastRow, lastColumn);
    return k;
}

bool SheetHoldsOnlyLastImport(const Worksheet& worksheet, const FileState& file)
{
    const Worksheet& ws = worksheet;
    const ImportedCells& imported = file.LastImport;
    for (int r = 1; r < ws.rowCount(); ++r) {
        const bool rowImported = static_cast<std::size_t>(r) < imported.rowEnds.size();
        const int from = rowImported ? imported.firstColumn : ws.columnCount();
        const int to = rowImported ? imported.rowEnds[static_cast<std::size_t>(r)] : 0;
        for (int c = 1; c < ws.columnCount(); ++c)
            if ((c < from || c > to) && !ws.text(r, c).empty())
                return false;
    }
    return true;
}

void ImportFromClipboard(ProgramState& state, Clipboard& clipboard, MessageBox& messages)
{
    const std::u32string text = clipboard.text();
    const std::size_t used = ImportText(state, text);
    ReportUnreadable(
        messages, static_cast<std::size_t>(std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used),
                                                         IsUnreadableCharacter)));
}

void ReportUnreadable(MessageBox& messages, std::size_t count)
{
    if (count == 0)
        return;
    std::u32string text(msg::kUnreadableBytes);
    const std::u32string_view place = U"{count}";
    std::u32string number;
    for (char ch : std::to_string(count))
        number.push_back(static_cast<char32_t>(ch));
    text.replace(text.find(place), place.size(), number);
    messages.show(text, msg::kTitleError, Buttons::Ok);
}

}  // namespace tabulo
