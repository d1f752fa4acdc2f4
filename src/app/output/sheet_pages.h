#pragma once

#include <QString>

#include "exchange/sheet_output.h"
#include "worksheet/rect.h"

class QPagedPaintDevice;

namespace tabulo {

class Worksheet;
class WorksheetRenderer;

// What the user chose for paper output.
struct PageOptions {
    PageFit fit = PageFit::FitWidth;
    // The file's name above each page and "page / pages" below it.
    bool headerFooter = false;
};

// The header's and footer's band, in screen pixels at 96 dpi: room for a
// line of text at the size of a cell's.
inline constexpr int kPageBandPixels = 24;

// Lays the area out on the device's pages and paints them: a printer
// (print and its preview) or a PDF writer, through this one path. Cells
// come at the size they have on a screen of 96 dpi, so at 100 % a twip is a
// twentieth of a point on paper. Returns the layout it printed: no pages
// when the device could not be painted on.
PageLayout PaintPages(QPagedPaintDevice& device, const Worksheet& ws, const CellRect& area, const PageOptions& options,
                      const QString& title, const WorksheetRenderer& renderer);

}  // namespace tabulo
