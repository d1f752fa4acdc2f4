#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tabulo {

struct ProgramState;

// Twips to screen pixels and back. The window gives every place and size in
// twips; this is the one place that knows the screen's twips per pixel
// (1440 / logical dots per inch), so nothing else converts on its own.
struct PixelScale {
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;

    static PixelScale fromDpi(double dpiX, double dpiY);
    int toPixelsX(double twips) const;
    int toPixelsY(double twips) const;
    double toTwipsX(int pixels) const { return pixels * twipsPerPixelX; }
    double toTwipsY(int pixels) const { return pixels * twipsPerPixelY; }
};

// A place in the window's inner area, in twips.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct PlacedControl {
    std::string_view name;
    TwipsRect rect;
};

struct WindowLayout {
    TwipsRect grid;  // Grid4
    std::vector<PlacedControl> controls;
};

// At or below this inner height the layout leaves everything where it was.
inline constexpr double kLayoutMinimumInnerHeight = 2100;
// The worksheet leaves this much of the inner width free on its right.
inline constexpr double kGridRightMargin = 240;

// The places for an inner area of the given size (twips), or nothing when the
// area is too low to lay out.
std::optional<WindowLayout> ComputeLayout(double innerWidth, double innerHeight);

// Lays the window out on the state: the worksheet's place and size and
// VisibleColumns. Returns the places of the controls, or nothing when
// nothing moves.
std::optional<WindowLayout> LayOutWindow(ProgramState& state, double innerWidth, double innerHeight);

// How many whole columns of the given width fit into a width (0 for widths
// that hold none, never negative).
int ColumnsThatFit(double width, std::int32_t columnWidth);

// The zoom sizes.
inline constexpr std::int32_t kReducedColumnWidth = 175;
inline constexpr std::int32_t kReducedRowHeight = 140;
inline constexpr std::u32string_view kZoomShrinkCaption = U"縮小";
inline constexpr std::u32string_view kZoomEnlargeCaption = U"拡大";

// Switches every column and row of the worksheet between the normal and the
// reduced size; the caption of the hidden zoom button holds which one comes
// next. VisibleColumns waits for the next layout.
void Zoom(ProgramState& state);

// Shows or hides the lines between the worksheet's cells. The menu's check
// mark follows the same flag, so the two never disagree.
void ToggleGridLines(ProgramState& state);
bool GridLinesChecked(const ProgramState& state);

}  // namespace tabulo
