#pragma once

#include <cstdint>
#include <string_view>

namespace tabulo {

struct ProgramState;
struct ViewState;

// The zoom sizes.
inline constexpr std::int32_t kReducedColumnWidth = 175;
inline constexpr std::int32_t kReducedRowHeight = 140;
inline constexpr std::u32string_view kZoomShrinkCaption = U"縮小";
inline constexpr std::u32string_view kZoomEnlargeCaption = U"拡大";

// Whether the sheet shows at the reduced size: the caption names the next
// action, "拡大" while the sheet is reduced.
bool IsReduced(const ViewState& view);

// Switches every column and row of the worksheet between the normal and the
// reduced size; the caption of the hidden zoom button holds which one comes
// next. VisibleColumns waits for the next layout.
void Zoom(ProgramState& state);

// Gives every column and row the size of the zoom state the caption holds
// now: for rows and columns that come back with an undone size change.
void ApplyZoomSizes(ProgramState& state);

}  // namespace tabulo
