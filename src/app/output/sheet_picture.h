#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

#include "exchange/sheet_output.h"
#include "worksheet/pixel_scale.h"
#include "worksheet/rect.h"

class QPainter;

namespace tabulo {

class Worksheet;
class WorksheetRenderer;

// An output area's cells at the size the screen gives them for a pixel
// scale: every cell its width and height plus the pixel of the line after
// it, as the grid lays them out, so that a picture at 1x is the screen's
// painting of those cells.
struct AreaCells {
    CellRect area;
    std::vector<int> x;  // left edge of each column, then the right end
    std::vector<int> y;  // top edge of each row, then the bottom end

    AreaCells(const Worksheet& ws, const CellRect& area, const PixelScale& scale);
    int width() const { return x.back() - x.front(); }
    int height() const { return y.back() - y.front(); }
    // The columns' widths and the rows' heights, for breaking into pages.
    std::vector<double> columnWidths() const;
    std::vector<double> rowHeights() const;
};

enum class Ground { White, Transparent };

// Paints the run of the area's columns and rows with their top-left cell at
// `origin`: the ground, the grid lines when the sheet shows them, and each
// cell's text as the grid paints it (box-drawing pieces as lines reaching
// the cell's edges). Transparent leaves the ground as the device has it.
void PaintAreaCells(QPainter& painter, const Worksheet& ws, const AreaCells& cells, OutputRun columns, OutputRun rows,
                    QPoint origin, Ground ground, const WorksheetRenderer& renderer);

// The whole area as a picture, `factor` device pixels to a screen pixel.
QImage AreaImage(const Worksheet& ws, const AreaCells& cells, int factor, Ground ground,
                 const WorksheetRenderer& renderer);
// The picture as a PNG file's bytes.
QByteArray PngBytes(const QImage& image);

// The area as an SVG document in UTF-8: texts as texts in the cells' font
// size, lines and grid lines as rectangles taken from the box-drawing
// table the grid paints with.
std::string AreaSvg(const Worksheet& ws, const AreaCells& cells, Ground ground, const WorksheetRenderer& renderer);

}  // namespace tabulo
