#include "app/grid/box_drawing.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace tabulo {

namespace {

// Reads one entry of the table below: the arms up, down, left and right (0
// none, 1 light, 2 heavy, 3 double), then the stroke ('-' solid, '2' '3' '4'
// dashes, '/' '\' 'x' diagonals). The table is read while compiling, where
// the throw of a character outside the key stops the build.
constexpr BoxGlyph glyph(std::string_view entry)
{
    if (entry.size() != 5)
        throw std::invalid_argument("a box entry has four arms and a stroke");
    auto arm = [](char c) {
        if (c < '0' || c > '3')
            throw std::invalid_argument("an arm is 0, 1, 2 or 3");
        return static_cast<Arm>(c - '0');
    };
    Stroke stroke = Stroke::Solid;
    switch (entry[4]) {
        case '-':
            break;
        case '2':
            stroke = Stroke::Dash2;
            break;
        case '3':
            stroke = Stroke::Dash3;
            break;
        case '4':
            stroke = Stroke::Dash4;
            break;
        case '/':
            stroke = Stroke::DiagonalRising;
            break;
        case '\\':
            stroke = Stroke::DiagonalFalling;
            break;
        case 'x':
            stroke = Stroke::DiagonalCross;
            break;
        default:
            throw std::invalid_argument("unknown stroke");
    }
    return {arm(entry[0]), arm(entry[1]), arm(entry[2]), arm(entry[3]), stroke};
}

// One entry per code point from U+2500.
constexpr std::array<std::string_view, 128> kBoxEntries{{
    "0011-", "0022-", "1100-",  "2200-", "00113", "00223", "11003", "22003",  // ─━│┃┄┅┆┇
    "00114", "00224", "11004",  "22004", "0101-", "0102-", "0201-", "0202-",  // ┈┉┊┋┌┍┎┏
    "0110-", "0120-", "0210-",  "0220-", "1001-", "1002-", "2001-", "2002-",  // ┐┑┒┓└┕┖┗
    "1010-", "1020-", "2010-",  "2020-", "1101-", "1102-", "2101-", "1201-",  // ┘┙┚┛├┝┞┟
    "2201-", "2102-", "1202-",  "2202-", "1110-", "1120-", "2110-", "1210-",  // ┠┡┢┣┤┥┦┧
    "2210-", "2120-", "1220-",  "2220-", "0111-", "0121-", "0112-", "0122-",  // ┨┩┪┫┬┭┮┯
    "0211-", "0221-", "0212-",  "0222-", "1011-", "1021-", "1012-", "1022-",  // ┰┱┲┳┴┵┶┷
    "2011-", "2021-", "2012-",  "2022-", "1111-", "1121-", "1112-", "1122-",  // ┸┹┺┻┼┽┾┿
    "2111-", "1211-", "2211-",  "2121-", "2112-", "1221-", "1212-", "2122-",  // ╀╁╂╃╄╅╆╇
    "1222-", "2221-", "2212-",  "2222-", "00112", "00222", "11002", "22002",  // ╈╉╊╋╌╍╎╏
    "0033-", "3300-", "0103-",  "0301-", "0303-", "0130-", "0310-", "0330-",  // ═║╒╓╔╕╖╗
    "1003-", "3001-", "3003-",  "1030-", "3010-", "3030-", "1103-", "3301-",  // ╘╙╚╛╜╝╞╟
    "3303-", "1130-", "3310-",  "3330-", "0133-", "0311-", "0333-", "1033-",  // ╠╡╢╣╤╥╦╧
    "3011-", "3033-", "1133-",  "3311-", "3333-", "0101-", "0110-", "1010-",  // ╨╩╪╫╬╭╮╯
    "1001-", "0000/", "0000\\", "0000x", "0010-", "1000-", "0001-", "0100-",  // ╰╱╲╳╴╵╶╷
    "0020-", "2000-", "0002-",  "0200-", "0012-", "1200-", "0021-", "2100-",  // ╸╹╺╻╼╽╾╿
}};

constexpr std::array<BoxGlyph, 128> kBoxTable = [] {
    std::array<BoxGlyph, 128> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = glyph(kBoxEntries[i]);
    return table;
}();

int widthOf(Arm arm, int light)
{
    switch (arm) {
        case Arm::None:
            return 0;
        case Arm::Light:
            return light;
        case Arm::Heavy:
            return 2 * light;
        case Arm::Double:
            return 3 * light;
    }
    return 0;
}

// The pixels [start, start + width) of a stroke of this width centred on c.
int strokeStart(int centre, int width)
{
    return centre - width / 2;
}

// A horizontal run from x0 to x1 (exclusive) of an arm centred on cy.
using RectSink = std::function<void(const QRect&)>;

// An arm that is not there gives no shape, not an empty one: a PDF or an
// SVG would draw an empty rectangle as a hairline.
void fillHorizontal(const RectSink& fill, int x0, int x1, int cy, Arm arm, int light)
{
    if (x1 <= x0 || arm == Arm::None)
        return;
    if (arm == Arm::Double) {
        const int top = strokeStart(cy, 3 * light);
        fill(QRect(x0, top, x1 - x0, light));
        fill(QRect(x0, top + 2 * light, x1 - x0, light));
        return;
    }
    const int w = widthOf(arm, light);
    fill(QRect(x0, strokeStart(cy, w), x1 - x0, w));
}

void fillVertical(const RectSink& fill, int y0, int y1, int cx, Arm arm, int light)
{
    if (y1 <= y0 || arm == Arm::None)
        return;
    if (arm == Arm::Double) {
        const int left = strokeStart(cx, 3 * light);
        fill(QRect(left, y0, light, y1 - y0));
        fill(QRect(left + 2 * light, y0, light, y1 - y0));
        return;
    }
    const int w = widthOf(arm, light);
    fill(QRect(strokeStart(cx, w), y0, w, y1 - y0));
}

void diagonals(const std::function<void(const BoxLine&)>& draw, const QRect& cell, Stroke stroke, int light)
{
    const QPoint bottomLeft(cell.left(), cell.bottom() + 1);
    const QPoint topRight(cell.right() + 1, cell.top());
    const QPoint topLeft(cell.left(), cell.top());
    const QPoint bottomRight(cell.right() + 1, cell.bottom() + 1);
    if (stroke == Stroke::DiagonalRising || stroke == Stroke::DiagonalCross)
        draw({bottomLeft, topRight, light});
    if (stroke == Stroke::DiagonalFalling || stroke == Stroke::DiagonalCross)
        draw({topLeft, bottomRight, light});
}

// Dashed lines run the whole cell in their direction, with gaps that keep
// the pattern even across cells.
void dashes(const RectSink& fill, const QRect& cell, const BoxGlyph& g, int light)
{
    const int count = g.stroke == Stroke::Dash2 ? 2 : g.stroke == Stroke::Dash3 ? 3 : 4;
    const bool horizontal = g.left != Arm::None;
    const int length = horizontal ? cell.width() : cell.height();
    const int cx = cell.left() + cell.width() / 2;
    const int cy = cell.top() + cell.height() / 2;
    for (int i = 0; i < count; ++i) {
        const int a = length * i / count;
        const int b = a + std::max(1, (length / count) * 2 / 3);
        if (horizontal)
            fillHorizontal(fill, cell.left() + a, cell.left() + b, cy, g.left, light);
        else
            fillVertical(fill, cell.top() + a, cell.top() + b, cx, g.up, light);
    }
}

constexpr BoxGlyph kFullWidthBar = glyph("1100-");
constexpr BoxGlyph kFullWidthMinus = glyph("0011-");
constexpr BoxGlyph kFullWidthSlash = glyph("0000/");
constexpr BoxGlyph kFullWidthBackslash = glyph("0000\\");

}  // namespace

std::optional<BoxGlyph> BoxGlyphFor(char32_t ch)
{
    if (ch >= 0x2500 && ch <= 0x257F)
        return kBoxTable[ch - 0x2500];
    switch (ch) {
        // The full-width bar and minus are what the frames and the table
        // builder write for thin edges: drawn as lines, they join the box
        // pieces around them instead of showing as short dashes.
        case U'｜':
            return kFullWidthBar;
        case U'－':
            return kFullWidthMinus;
        case U'／':
            return kFullWidthSlash;
        case U'＼':
            return kFullWidthBackslash;
        default:
            return std::nullopt;
    }
}

int LightLineWidth(int cellWidth)
{
    // The rectangle includes the line after the cell.
    return std::max(1, (cellWidth - 1) / 6);
}

void ForEachBoxShape(const QRect& cell, const BoxGlyph& g, const std::function<void(const QRect&)>& fill,
                     const std::function<void(const BoxLine&)>& draw)
{
    const int light = LightLineWidth(cell.width());
    switch (g.stroke) {
        case Stroke::DiagonalRising:
        case Stroke::DiagonalFalling:
        case Stroke::DiagonalCross:
            diagonals(draw, cell, g.stroke, light);
            return;
        case Stroke::Dash2:
        case Stroke::Dash3:
        case Stroke::Dash4:
            dashes(fill, cell, g, light);
            return;
        case Stroke::Solid:
            break;
    }

    const int cx = cell.left() + cell.width() / 2;
    const int cy = cell.top() + cell.height() / 2;
    // Each arm runs from its edge across the centre to the far side of the
    // stroke it meets, so corners and tees close without a notch.
    const int across = std::max(widthOf(g.left, light), widthOf(g.right, light));
    const int along = std::max(widthOf(g.up, light), widthOf(g.down, light));
    const int vExtent = across > 0 ? across : along;
    const int hExtent = along > 0 ? along : across;
    const int vTop = strokeStart(cy, vExtent);
    const int hLeft = strokeStart(cx, hExtent);
    const int top = cell.top();
    const int bottom = cell.bottom() + 1;
    const int left = cell.left();
    const int right = cell.right() + 1;

    fillVertical(fill, top, vTop + vExtent, cx, g.up, light);
    fillVertical(fill, vTop, bottom, cx, g.down, light);
    fillHorizontal(fill, left, hLeft + hExtent, cy, g.left, light);
    fillHorizontal(fill, hLeft, right, cy, g.right, light);
}

void PaintBoxGlyph(QPainter& painter, const QRect& cell, const BoxGlyph& g)
{
    const QColor colour = painter.pen().color();
    ForEachBoxShape(
        cell, g, [&](const QRect& rect) { painter.fillRect(rect, colour); },
        [&](const BoxLine& line) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(colour, line.width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(line.from, line.to);
            painter.restore();
        });
}

}  // namespace tabulo
