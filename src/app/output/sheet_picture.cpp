/*
 * Turns a worksheet area into pictures. AreaCells measures the area once, as running pixel edges.
 * PaintAreaCells paints any run of those cells with a ground, grid lines and texts. AreaImage,
 * PngBytes and AreaSvg build a raster picture, its PNG bytes and an SVG document from that one
 * measurement. The raster pictures and the page printing share PaintAreaCells and the renderer's
 * cell text, while the SVG path builds grid lines, box pieces and texts as shapes for the document
 * writer.
 */
#include "app/output/sheet_picture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/grid/box_drawing.h"
#include "app/grid/grid_metrics.h"
#include "app/grid/worksheet_renderer.h"
#include "app/output/png_writer.h"
#include "exchange/svg_document.h"
#include "worksheet/worksheet.h"

namespace tabulo {

namespace {

std::uint32_t rgbOf(const QColor& colour)
{
    // Only the red, green and blue bytes are kept; the alpha byte is masked off.
    return static_cast<std::uint32_t>(colour.rgb()) & 0xFFFFFFU;
}

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

// Black text and grey lines on white, as a sheet mostly is, take a third
// of the bytes as grey levels: a third of the time to encode and a smaller
// file with the same pixels, which our own writer packs (see
// png_writer.h). Nothing for a picture with colour or with a transparent
// ground. One pass, which Qt's check and conversion take two costly ones
// for.
std::optional<QImage> greyLevels(const QImage& image)
{
    if (image.format() != QImage::Format_RGB32)
        return std::nullopt;
    QImage grey(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* to = grey.scanLine(y);
        // Any pixel whose three levels differ leaves a bit in `colour`; a
        // loop without a branch in it runs many pixels at a time.
        std::uint32_t colour = 0;
        for (int x = 0; x < image.width(); ++x) {
            const auto pixel = static_cast<std::uint32_t>(from[x]);
            const std::uint32_t level = pixel & 0xFFU;
            // `level * 0x010101` repeats the blue byte in all three places, so the XOR is zero
            // only when red and green equal blue: 0x808080 leaves nothing, 0x8080FF leaves bits.
            colour |= (pixel ^ (level * 0x010101U)) & 0xFFFFFFU;
            to[x] = static_cast<uchar>(level);
        }
        // The check is made once per row, so a coloured row is copied in full before giving up;
        // the picture turns grey only when every row passes.
        if (colour != 0)
            return std::nullopt;
    }
    return grey;
}

}  // namespace

AreaCells::AreaCells(const Worksheet& ws, const CellRect& area, const PixelScale& scale) : area(area)
{
    // x and y hold edges, one more than there are columns or rows: widths 64, 64 and 80 give x =
    // 0, 64, 128, 208, so x[i] is the left of column i and x.back() is the width.
    x.push_back(0);
    for (int c = area.firstColumn; c <= area.lastColumn; ++c)
        x.push_back(x.back() + GridMetrics::columnPixels(ws, scale, c));
    y.push_back(0);
    for (int r = area.firstRow; r <= area.lastRow; ++r)
        y.push_back(y.back() + GridMetrics::rowPixels(ws, scale, r));
}

std::vector<double> AreaCells::columnWidths() const
{
    std::vector<double> widths;
    // Each width is the difference of two neighbouring edges.
    for (std::size_t i = 1; i < x.size(); ++i)
        widths.push_back(x[i] - x[i - 1]);
    return widths;
}

std::vector<double> AreaCells::rowHeights() const
{
    std::vector<double> heights;
    for (std::size_t i = 1; i < y.size(); ++i)
        heights.push_back(y[i] - y[i - 1]);
    return heights;
}

void PaintAreaCells(QPainter& painter, const Worksheet& ws, const AreaCells& cells, OutputRun columns, OutputRun rows,
                    QPoint origin, Ground ground, const WorksheetRenderer& renderer)
{
    // An empty run of columns or rows paints nothing, not even the ground.
    if (columns.count <= 0 || rows.count <= 0)
        return;
    // Runs index the edges relative to the area's first column and row; the end edge, first +
    // count, must exist in x and y.
    const int left = cells.x[at(columns.first)];
    const int top = cells.y[at(rows.first)];
    const int width = cells.x[at(columns.first + columns.count)] - left;
    const int height = cells.y[at(rows.first + rows.count)] - top;
    // The shift moves the run's own left and top onto the origin: a run starting at edge 128 and
    // drawn at origin 0 has every x shifted by -128.
    const QPoint shift = origin - QPoint(left, top);
    painter.save();
    // With antialiasing off, the one-pixel grid lines are filled without blending into the
    // neighbouring pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A transparent ground leaves the pixels under the run as they are.
    if (ground == Ground::White)
        painter.fillRect(QRect(origin, QSize(width, height)), renderer.colours().cell);
    // As the grid draws them: the last pixel of every cell.
    if (ws.gridLines()) {
        const QColor& line = renderer.colours().gridLine;
        for (int c = columns.first; c < columns.first + columns.count; ++c)
            painter.fillRect(QRect(cells.x[at(c + 1)] - 1 + shift.x(), origin.y(), 1, height), line);
        for (int r = rows.first; r < rows.first + rows.count; ++r)
            painter.fillRect(QRect(origin.x(), cells.y[at(r + 1)] - 1 + shift.y(), width, 1), line);
    }
    for (int r = rows.first; r < rows.first + rows.count; ++r) {
        for (int c = columns.first; c < columns.first + columns.count; ++c) {
            // Empty cells are skipped; only texts are painted cell by cell.
            const std::u32string& text = ws.text(cells.area.firstRow + r, cells.area.firstColumn + c);
            if (text.empty())
                continue;
            const QRect cell(cells.x[at(c)] + shift.x(), cells.y[at(r)] + shift.y(),
                             cells.x[at(c + 1)] - cells.x[at(c)], cells.y[at(r + 1)] - cells.y[at(r)]);
            renderer.paintCellText(painter, cell, text);
        }
    }
    painter.restore();
}

QImage AreaImage(const Worksheet& ws, const AreaCells& cells, int factor, Ground ground,
                 const WorksheetRenderer& renderer)
{
    // The picture is the area at `factor` device pixels per screen pixel; RGB32 keeps a white
    // ground opaque, and the premultiplied alpha format keeps a transparent one.
    QImage image(cells.width() * factor, cells.height() * factor,
                 ground == Ground::White ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(ground == Ground::White ? renderer.colours().cell : QColor(Qt::transparent));
    QPainter painter(&image);
    // The cells are painted in screen pixels, and the scale makes each of them `factor` pixels
    // wide and high.
    painter.scale(factor, factor);
    // The edge counts less one cover every column and row of the area.
    const OutputRun columns{0, static_cast<int>(cells.x.size()) - 1};
    const OutputRun rows{0, static_cast<int>(cells.y.size()) - 1};
    // The ground is filled already, for the whole picture at once.
    PaintAreaCells(painter, ws, cells, columns, rows, QPoint(0, 0), Ground::Transparent, renderer);
    return image;
}

QByteArray PngBytes(const QImage& image)
{
    // Only an opaque picture that is grey everywhere goes to the grey writer; every other picture
    // goes through Qt's PNG writer.
    if (const std::optional<QImage> grey = greyLevels(image))
        return GreyPngBytes(*grey);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // If Qt's writer fails, the bytes are empty, as they are when the grey writer fails.
    if (!writer.write(image))
        return {};
    return bytes;
}

std::string AreaSvg(const Worksheet& ws, const AreaCells& cells, Ground ground, const WorksheetRenderer& renderer)
{
    SvgPicture picture;
    picture.width = cells.width();
    picture.height = cells.height();
    picture.whiteGround = ground == Ground::White;
    picture.textColour = rgbOf(renderer.colours().text);
    // Box pieces take the text colour, not the grid colour.
    const std::uint32_t lineColour = rgbOf(renderer.colours().text);
    if (ws.gridLines()) {
        const std::uint32_t grid = rgbOf(renderer.colours().gridLine);
        for (std::size_t c = 1; c < cells.x.size(); ++c)
            picture.rects.push_back({double(cells.x[c] - 1), 0, 1, double(cells.height()), grid});
        for (std::size_t r = 1; r < cells.y.size(); ++r)
            picture.rects.push_back({0, double(cells.y[r] - 1), double(cells.width()), 1, grid});
    }
    for (int r = 0; r + 1 < static_cast<int>(cells.y.size()); ++r) {
        for (int c = 0; c + 1 < static_cast<int>(cells.x.size()); ++c) {
            const std::u32string& text = ws.text(cells.area.firstRow + r, cells.area.firstColumn + c);
            if (text.empty())
                continue;
            const QRect cell(cells.x[at(c)], cells.y[at(r)], cells.x[at(c + 1)] - cells.x[at(c)],
                             cells.y[at(r + 1)] - cells.y[at(r)]);
            // Only a single-character text can be a box piece, and then only when BoxGlyphFor
            // knows it; any other text falls through and is kept as text.
            const auto box = text.size() == 1 ? BoxGlyphFor(text.front()) : std::nullopt;
            if (box) {
                // ForEachBoxShape gives the piece as filled rectangles and as lines with a width,
                // and each is kept as an SVG shape.
                ForEachBoxShape(
                    cell, *box,
                    [&](const QRect& rect) {
                        picture.rects.push_back({double(rect.x()), double(rect.y()), double(rect.width()),
                                                 double(rect.height()), lineColour});
                    },
                    [&](const BoxLine& line) {
                        picture.lines.push_back({double(line.from.x()), double(line.from.y()), double(line.to.x()),
                                                 double(line.to.y()), double(line.width), lineColour});
                    });
                continue;
            }
            // The box the grid centres its text in: the line after the cell
            // is not the text's.
            picture.texts.push_back({double(cell.x()), double(cell.y()), double(cell.width() - 1),
                                     double(cell.height() - 1),
                                     double(WorksheetRenderer::cellFont(cell.size()).pixelSize()), text});
        }
    }
    // SvgDocument writes the collected size, ground, rectangles, lines and texts out as the
    // document's text.
    return SvgDocument(picture);
}

}  // namespace tabulo
