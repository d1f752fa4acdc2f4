#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

namespace tabulo {

// How a box-drawing character is painted: four arms from the cell's centre to
// its edges, so that pieces in neighbouring cells join into one line whatever
// the zoom and the screen. The font's own glyphs do not reach the edges.
enum class Arm : std::uint8_t { None, Light, Heavy, Double };
enum class Stroke : std::uint8_t { Solid, Dash2, Dash3, Dash4, DiagonalRising, DiagonalFalling, DiagonalCross };

struct BoxGlyph {
    Arm up = Arm::None;
    Arm down = Arm::None;
    Arm left = Arm::None;
    Arm right = Arm::None;
    Stroke stroke = Stroke::Solid;
    bool operator==(const BoxGlyph&) const = default;
};

// The box-drawing block U+2500..U+257F, and the full-width characters that
// the program draws with beside it: the frames' vertical edge "｜" and the
// diagonals "／" and "＼". Nothing for any other character.
std::optional<BoxGlyph> BoxGlyphFor(char32_t ch);

// The width of a light line in a cell rectangle this wide (the line after
// the cell included); heavy lines are twice that.
int LightLineWidth(int cellWidth);

// A diagonal of "╱", "╲", "╳": a line of `width` pixels, flat ends.
struct BoxLine {
    QPoint from;
    QPoint to;
    int width = 1;
};

// The shapes the glyph is made of over the whole cell: whole-pixel
// rectangles and the diagonals' lines. The painter below and the SVG
// picture both take them from here, so a picture joins as the screen does.
void ForEachBoxShape(const QRect& cell, const BoxGlyph& glyph, const std::function<void(const QRect&)>& fill,
                     const std::function<void(const BoxLine&)>& draw);

// Paints the glyph over the whole cell with whole-pixel rectangles and no
// antialiasing, in the painter's pen colour.
void PaintBoxGlyph(QPainter& painter, const QRect& cell, const BoxGlyph& glyph);

}  // namespace tabulo
