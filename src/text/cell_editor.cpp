#include "text/cell_editor.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/read_number.h"
#include "text/place_text.h"
#include "worksheet/key_codes.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// The editor is placed the way the grid draws: the header's extent, then
// each cell in view before the current one with its one-pixel grid line, in
// the twips per pixel of the screen it stands on.
EditorPosition positionOf(const Worksheet& ws, const PixelScale& scale)
{
    const double pixelX = scale.twipsPerPixelX;
    const double pixelY = scale.twipsPerPixelY;
    double x = ws.left() + pixelX + ws.columnWidth(0);
    for (int c = ws.leftColumn(); c < ws.currentColumn(); ++c)
        x += ws.columnWidth(c) + pixelX;
    x += pixelX;

    double y = static_cast<double>(ws.top()) + ws.rowHeight(0);
    for (int r = ws.topRow(); r < ws.currentRow(); ++r)
        y += ws.rowHeight(r) + pixelY;
    y += pixelY;
    return EditorPosition{x, y};
}

void placeEditorText(ProgramState& state, CellEditor& editor)
{
    // The editor always writes across; the dialog then opens with vertical
    // writing cleared.
    state.drawing.VerticalWriting = false;
    const double value = ReadLeadingNumber(editor.text);
    PlaceTypedText(state, editor.text, value);

    const CellRect& placed = state.editing.editRecord.rect;
    const int spanned = std::max(0, placed.lastColumn - placed.firstColumn + 1);
    // A number ends where it was typed, so the editor stays over it; text
    // moves it on past what it filled.
    if (value == 0)
        editor.left += spanned * kCellEditorStepPerColumn;

    const int columns = state.worksheet.columnCount();
    const int next = placed.lastColumn + 1 < columns ? placed.lastColumn + 1 : columns - 1;
    CellRect selection = state.worksheet.selection();
    selection.firstColumn = next;
    selection.lastColumn = next;
    state.worksheet.setSelection(selection);

    editor.text.clear();
}

}  // namespace

std::optional<EditorPosition> CellEditorPosition(const Worksheet& worksheet, const PixelScale& scale)
{
    try {
        const EditorPosition p = positionOf(worksheet, scale);
        if (!std::isfinite(p.left) || !std::isfinite(p.top))
            return std::nullopt;
        return p;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool OpenCellEditor(const Worksheet& worksheet, CellEditor& editor, const PixelScale& scale, MessageBox& messages)
{
    const auto position = CellEditorPosition(worksheet, scale);
    if (!position) {
        messages.show(msg::kInvalidOperation, msg::kTitleError, Buttons::Ok);
        return false;
    }
    editor.visible = true;
    editor.left = position->left;
    editor.top = position->top;
    // The focus that follows empties it as well; doing it here too does not
    // depend on the focus event arriving.
    editor.text.clear();
    return true;
}

void OnCellEditorFocus(CellEditor& editor)
{
    editor.text.clear();
}

void OnCellEditorFocusLost(CellEditor& editor)
{
    editor.visible = false;
    editor.text.clear();
}

bool OnCellEditorKeyDown(ProgramState& state, CellEditor& editor, int keyCode, MessageBox& messages)
{
    if (keyCode != vk::Return || editor.text.empty())
        return false;
    try {
        placeEditorText(state, editor);
    } catch (const std::exception&) {
        messages.show(msg::kInvalidInput, msg::kTitleError, Buttons::Ok);
    }
    return true;
}

}  // namespace tabulo
