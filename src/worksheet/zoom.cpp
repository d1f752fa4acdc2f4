/*
 * Switches every column width and row height of the worksheet between the normal and the reduced
 * size; the zoom caption in the view state is the only record of which size is in force.
 */
#include "worksheet/zoom.h"

#include "worksheet/program_state.h"

namespace tabulo {

bool IsReduced(const ViewState& view)
{
    return view.ZoomCaption == kZoomEnlargeCaption;
}

void Zoom(ProgramState& state)
{
    // The caption flips first, so ApplyZoomSizes below reads the new state.
    state.view.ZoomCaption = IsReduced(state.view) ? kZoomShrinkCaption : kZoomEnlargeCaption;
    ApplyZoomSizes(state);
}

void ApplyZoomSizes(ProgramState& state)
{
    Worksheet& ws = state.worksheet;
    const bool reduced = IsReduced(state.view);
    const std::int32_t width = reduced ? kReducedColumnWidth : Worksheet::kNormalColumnWidth;
    const std::int32_t height = reduced ? kReducedRowHeight : Worksheet::kNormalRowHeight;
    for (int c = 0; c < ws.columnCount(); ++c)
        ws.setColumnWidth(c, width);
    for (int r = 0; r < ws.rowCount(); ++r)
        ws.setRowHeight(r, height);
}

}  // namespace tabulo
