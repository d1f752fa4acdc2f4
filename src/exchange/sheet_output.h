#pragma once

#include <optional>
#include <string>
#include <vector>

#include "worksheet/rect.h"

namespace tabulo {

class Worksheet;

// What print, PDF and the pictures show of the worksheet: the selection when
// the user marked more than one cell, else every data cell from the first to
// the last row and column that hold text. Nothing when that is no cell at
// all (a single cell selected on an empty sheet).
std::optional<CellRect> OutputArea(const Worksheet& ws);

// A run of consecutive rows or columns of the area: `first` counts from the
// area's first one, `count` of them.
struct OutputRun {
    int first = 0;
    int count = 0;
    bool operator==(const OutputRun&) const = default;
};

// Cuts sizes into runs that each fit into `room`, breaking only between two
// of them: a row is never cut in half. One too large for the room alone
// takes a run (a page) of its own and is cut at the room's end, the one
// thing left to do with it.
std::vector<OutputRun> BreakIntoRuns(const std::vector<double>& sizes, double room);

// How the area's width meets the page's.
enum class PageFit { Actual, FitWidth };

// The factor sizes are printed at: 1 for Actual (a twip is a twentieth of a
// point), and for FitWidth the factor that makes the area as wide as the
// page, when it is wider; a narrow table stays at its own size rather than
// grow into a poster.
double PageScale(PageFit fit, double areaWidth, double pageWidth);

// The pages of an area, in the order they print: down the rows, then across
// to the next band of columns (only at Actual size on a narrow page). Sizes
// are in one unit of the caller's, before scaling; the page is in the same
// unit, already without its margins, header and footer.
struct OutputPage {
    OutputRun columns;
    OutputRun rows;
    bool operator==(const OutputPage&) const = default;
};
struct PageLayout {
    double scale = 1;
    std::vector<OutputPage> pages;
};
PageLayout LayOutPages(const std::vector<double>& columnWidths, const std::vector<double>& rowHeights, double pageWidth,
                       double pageHeight, PageFit fit);

// The header's text: the file name as the caption shows it, or "無題" for a
// sheet of no file. The footer's: "page / pages".
std::u32string PageHeaderText(const std::u32string& fileName);
std::u32string PageFooterText(int page, int pages);

}  // namespace tabulo
