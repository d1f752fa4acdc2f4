/*
 * Works out which part of a worksheet is output and how it splits into pages. OutputArea picks the
 * cells; LayOutPages takes their widths and heights from the caller and turns them into a scale
 * and a page list by running BreakIntoRuns once over the columns and once over the rows.
 */
#include "exchange/sheet_output.h"

#include <algorithm>
#include <cstddef>

#include "worksheet/document.h"
#include "worksheet/worksheet.h"

namespace tabulo {

std::optional<CellRect> OutputArea(const Worksheet& ws)
{
    const CellRect& sel = ws.selection();
    // A single selected cell counts as no selection, so a bare cursor prints the used range.
    if (!sel.isEmpty() && (sel.firstRow != sel.lastRow || sel.firstColumn != sel.lastColumn))
        return sel;
    CellRect used{ws.rowCount(), 0, ws.columnCount(), 0};
    // Scanning starts at 1, so row 0 and column 0 are never part of the area; the min and max grow
    // `used` out to every cell with text.
    for (int r = 1; r < ws.rowCount(); ++r) {
        for (int c = 1; c < ws.columnCount(); ++c) {
            if (ws.text(r, c).empty())
                continue;
            used.firstRow = std::min(used.firstRow, r);
            used.lastRow = std::max(used.lastRow, r);
            used.firstColumn = std::min(used.firstColumn, c);
            used.lastColumn = std::max(used.lastColumn, c);
        }
    }
    if (used.isEmpty())
        return std::nullopt;
    return used;
}

std::vector<OutputRun> BreakIntoRuns(const std::vector<double>& sizes, double room)
{
    std::vector<OutputRun> runs;
    // A room worked out as the sizes' own sum, scaled there and back, may
    // come out a hair short of it.
    const double limit = room * (1 + 1e-9);
    double filled = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // A new run starts at the first size and wherever the next size would overflow. For
        // example, sizes 3, 4, 5 in room 7 give runs {0,2} and {2,1}. A size larger than the room
        // ends up alone, because the size after it starts a new run.
        if (runs.empty() || filled + sizes[i] > limit) {
            runs.push_back({static_cast<int>(i), 0});
            filled = 0;
        }
        ++runs.back().count;
        filled += sizes[i];
    }
    return runs;
}

double PageScale(PageFit fit, double areaWidth, double pageWidth)
{
    // Both widths must be positive. For example, FitWidth with an area 1000 wide and a page 800
    // wide gives 0.8.
    if (fit == PageFit::Actual || areaWidth <= pageWidth || areaWidth <= 0 || pageWidth <= 0)
        return 1;
    return pageWidth / areaWidth;
}

PageLayout LayOutPages(const std::vector<double>& columnWidths, const std::vector<double>& rowHeights, double pageWidth,
                       double pageHeight, PageFit fit)
{
    PageLayout layout;
    double width = 0;
    for (const double w : columnWidths)
        width += w;
    layout.scale = PageScale(fit, width, pageWidth);
    // The page holds the sizes unscaled in a room as much larger as they
    // shrink.
    const std::vector<OutputRun> bands = BreakIntoRuns(columnWidths, pageWidth / layout.scale);
    const std::vector<OutputRun> rows = BreakIntoRuns(rowHeights, pageHeight / layout.scale);
    for (const OutputRun& band : bands)
        for (const OutputRun& run : rows)
            layout.pages.push_back({band, run});
    return layout;
}

std::u32string PageHeaderText(const std::u32string& fileName)
{
    const std::u32string_view name = DocumentDisplayName(fileName);
    return name.empty() ? std::u32string(U"無題") : std::u32string(name);
}

std::u32string PageFooterText(int page, int pages)
{
    const std::string text = std::to_string(page) + " / " + std::to_string(pages);
    return {text.begin(), text.end()};
}

}  // namespace tabulo
