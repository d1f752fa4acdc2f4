#include "worksheet/zoom.h"

#include "worksheet/program_state.h"

namespace tabulo {

void Zoom(ProgramState& state)
{
    Worksheet& ws = state.worksheet;
    const bool reduce = state.ZoomCaption != kZoomEnlargeCaption;
    const std::int32_t width = reduce ? kReducedColumnWidth : Worksheet::kNormalColumnWidth;
    const std::int32_t height = reduce ? kReducedRowHeight : Worksheet::kNormalRowHeight;
    for (int c = 0; c < ws.columnCount(); ++c)
        ws.setColumnWidth(c, width);
    for (int r = 0; r < ws.rowCount(); ++r)
        ws.setRowHeight(r, height);
    state.ZoomCaption = reduce ? kZoomEnlargeCaption : kZoomShrinkCaption;
}

}  // namespace tabulo
