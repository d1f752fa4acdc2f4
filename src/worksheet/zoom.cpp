#include "worksheet/zoom.h"

#include "worksheet/program_state.h"

namespace tabulo {

void Zoom(ProgramState& state)
{
    const bool reduce = state.ZoomCaption != kZoomEnlargeCaption;
    state.ZoomCaption = reduce ? kZoomEnlargeCaption : kZoomShrinkCaption;
    ApplyZoomSizes(state);
}

void ApplyZoomSizes(ProgramState& state)
{
    Worksheet& ws = state.worksheet;
    // The caption names the next action: "拡大" while the sheet is reduced.
    const bool reduced = state.ZoomCaption == kZoomEnlargeCaption;
    const std::int32_t width = reduced ? kReducedColumnWidth : Worksheet::kNormalColumnWidth;
    const std::int32_t height = reduced ? kReducedRowHeight : Worksheet::kNormalRowHeight;
    for (int c = 0; c < ws.columnCount(); ++c)
        ws.setColumnWidth(c, width);
    for (int r = 0; r < ws.rowCount(); ++r)
        ws.setRowHeight(r, height);
}

}  // namespace tabulo
