#include "text/input_dialog.h"

#include <exception>

#include "base/read_number.h"
#include "text/place_text.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

InputDialogContent LoadInputDialog(Worksheet& worksheet, const DrawingState& drawing)
{
    Worksheet& ws = worksheet;
    const CellRect selection = ws.selection();
    InputDialogContent content;
    for (int r = selection.firstRow; r <= selection.lastRow; ++r)
        for (int c = selection.firstColumn; c <= selection.lastColumn; ++c) {
            ws.setCurrent(r, c);
            content.text += ws.cellText();
        }
    content.verticalWriting = drawing.VerticalWriting;
    return content;
}

void OnVerticalWritingClicked(DrawingState& drawing, bool ticked)
{
    drawing.VerticalWriting = ticked;
}

void OnInputDialogOk(ProgramState& state, const std::u32string& text, MessageBox& messages)
{
    try {
        PlaceTypedText(state, text, ReadLeadingNumber(text));
    } catch (const std::exception&) {
        // Left to itself the failure would end the program with the dialog
        // open; the user hears of it the way the in-cell editor tells it.
        messages.show(msg::kInvalidInput, msg::kTitleError, Buttons::Ok);
    }
}

}  // namespace tabulo
