#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tabulo {

struct ViewState;
class Worksheet;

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

// Whether an inner area of this size (twips) shows the window as designed:
// the whole tool band, the rightmost of its controls included, and room
// for the layout above it.
bool ShowsTheWholeWindow(double innerWidth, double innerHeight);

// The places for an inner area of the given size (twips), or nothing when the
// area is too low to lay out.
std::optional<WindowLayout> ComputeLayout(double innerWidth, double innerHeight);

// Lays the window out on the state: the worksheet's place and size and
// VisibleColumns. Returns the places of the controls, or nothing when
// nothing moves.
std::optional<WindowLayout> LayOutWindow(Worksheet& worksheet, ViewState& view, double innerWidth, double innerHeight);

// How many whole columns of the given width fit into a width (0 for widths
// that hold none, never negative).
int ColumnsThatFit(double width, std::int32_t columnWidth);

}  // namespace tabulo
