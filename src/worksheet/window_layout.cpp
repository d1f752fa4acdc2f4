#include "worksheet/window_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// One control of the tool band: it keeps its left, width and height and stands
// a fixed distance above the inner area's bottom edge.
struct ToolBandPlace {
    std::string_view name;
    int left;
    int width;
    int height;
    int distanceFromBottom;  // top = inner height - this
};

// Every control the layout moves, in the order of the window design: lefts,
// sizes and distances from the bottom edge of the tool band, twips.
constexpr std::array<ToolBandPlace, 20> kPlaces{{
    {"Label1", 120, 975, 255, 2010},      {"Frame1", 1320, 4695, 1215, 2010},   {"Text1", 120, 975, 405, 1770},
    {"Frame2", 120, 1215, 1335, 1290},    {"Frame3", 1320, 2175, 735, 570},     {"Command8", 3600, 495, 375, 690},
    {"Command7", 4200, 495, 375, 690},    {"Combo1", 4800, 1335, 390, 690},     {"Command6(0)", 3600, 375, 270, 330},
    {"Command6(1)", 4080, 375, 270, 330}, {"Command6(2)", 4560, 375, 270, 330}, {"Command6(3)", 5040, 375, 270, 330},
    {"Command6(4)", 5520, 375, 270, 330}, {"Command2", 6240, 1095, 375, 1890},  {"Command3", 7440, 855, 375, 1890},
    {"Command1", 6240, 1095, 375, 1410},  {"Command4", 7440, 855, 375, 1410},   {"Command5", 7080, 855, 375, 930},
    {"Label2", 6240, 975, 255, 690},      {"Text2", 6240, 2055, 405, 450},
}};

// The worksheet ends where the input label begins.
constexpr double kGridBottomDistance = 2010;

}  // namespace

bool ShowsTheWholeWindow(double innerWidth, double innerHeight)
{
    const auto right = [](const ToolBandPlace& p) { return p.left + p.width; };
    const int toolBandRight =
        right(*std::max_element(kPlaces.begin(), kPlaces.end(),
                                [&](const ToolBandPlace& a, const ToolBandPlace& b) { return right(a) < right(b); }));
    return innerWidth >= toolBandRight && innerHeight > kLayoutMinimumInnerHeight;
}

std::optional<WindowLayout> ComputeLayout(double innerWidth, double innerHeight)
{
    if (!(innerHeight > kLayoutMinimumInnerHeight))
        return std::nullopt;
    WindowLayout layout;
    // A window narrower than the margin gets an empty worksheet, not a
    // negative one.
    layout.grid = {0, 0, std::max(0.0, innerWidth - kGridRightMargin), innerHeight - kGridBottomDistance};
    layout.controls.reserve(kPlaces.size());
    for (const ToolBandPlace& place : kPlaces)
        layout.controls.push_back(
            {place.name,
             {double(place.left), innerHeight - place.distanceFromBottom, double(place.width), double(place.height)}});
    return layout;
}

std::optional<WindowLayout> LayOutWindow(Worksheet& worksheet, ViewState& view, double innerWidth, double innerHeight)
{
    std::optional<WindowLayout> layout = ComputeLayout(innerWidth, innerHeight);
    if (!layout)
        return layout;
    Worksheet& ws = worksheet;
    const TwipsRect& g = layout->grid;
    ws.setGeometry(float(g.left), float(g.top), float(g.width), float(g.height));
    view.VisibleColumns = ColumnsThatFit(ws.width(), ws.columnCount() > 0 ? ws.columnWidth(0) : 0);
    return layout;
}

int ColumnsThatFit(double width, std::int32_t columnWidth)
{
    if (columnWidth <= 0 || !std::isfinite(width) || width <= 0)
        return 0;
    const double columns = std::floor(width / columnWidth);
    if (columns >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(columns);
}

}  // namespace tabulo
