#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

class QPainter;

namespace tabulo {

class GridMetrics;
class Worksheet;

// Paints the worksheet: backgrounds, selection, grid lines, the fixed header
// row and column, cell texts and the current cell. It is no widget, so the
// grid widget, screenshots, the tests and the benchmark all paint the same.
//
// A cell text is painted once per cell size into a small transparent pixmap.
// On the screen's own pixel formats a cell with text goes further: its whole
// finished picture (ground, grid line pixels, text) is kept as an opaque image
// per distinct text, cell size and ground, and a repaint copies that image in
// one call instead of blending the text over a filled rectangle; an empty
// cell is left as the ground under it is. A drawing holds few distinct texts,
// and copying opaque pixels costs a fraction of blending them. Every repaint
// still paints each cell in view from the worksheet.
class WorksheetRenderer {
public:
    struct Colours {
        QColor cell{255, 255, 255};
        QColor outside{128, 128, 128};
        QColor header{228, 228, 228};
        QColor headerSelected{198, 210, 232};
        QColor headerLine{150, 150, 150};
        QColor gridLine{192, 192, 192};
        QColor selection{204, 224, 255};
        QColor text{0, 0, 0};
        QColor current{0, 0, 0};
    };

    // The font family the cells ask for by name: a Japanese font draws the
    // full-width characters a whole cell wide.
    static constexpr const char* kFontFamily = "IPAGothic";

    WorksheetRenderer() = default;

    // Paints the part of the view inside `exposed` (viewport coordinates).
    void paint(QPainter& painter, const Worksheet& ws, const GridMetrics& m, const QRect& exposed, bool focused) const;

    // One cell's text over its rectangle: box-drawing pieces as lines that
    // reach the edges, everything else with the font, centred.
    void paintCellText(QPainter& painter, const QRect& cell, const std::u32string& text) const;

    // The font for cells of this size, in pixels.
    static QFont cellFont(QSize cell);

    const Colours& colours() const { return m_colours; }

private:
    struct Pass;
    // What lies under a cell's text, and so what its finished picture holds.
    enum class Ground : std::uint8_t { Cell, CellLined, Selected, SelectedLined, Header, HeaderSelected };
    struct CellLook {
        int width;
        int height;
        Ground ground;
        bool operator==(const CellLook&) const = default;
    };
    struct CellLookHash {
        std::size_t operator()(const CellLook& look) const;
    };
    using CellImages = std::unordered_map<std::u32string, QImage>;

    enum class CellLayer { Text, BoxPieces };
    void paintBackground(Pass& pass) const;
    void paintSelection(Pass& pass) const;
    void paintGridLines(Pass& pass) const;
    void paintGroundRows(Pass& pass) const;
    void paintCells(Pass& pass) const;
    void paintCellGlyphs(Pass& pass, CellLayer layer) const;
    void paintHeaders(Pass& pass) const;
    void paintCurrentCell(Pass& pass, bool focused) const;

    const QPixmap& glyph(const std::u32string& text, QSize size, qreal devicePixelRatio) const;
    CellImages& cellImages(QSize size, Ground ground) const;
    const QImage& cellImage(const Pass& pass, CellImages& images, const std::u32string& text, QSize size,
                            Ground ground) const;
    void paintGround(QPainter& painter, const QRect& rect, Ground ground) const;

    Colours m_colours;
    using GlyphCache = std::unordered_map<std::u32string, QPixmap>;
    mutable std::map<std::pair<int, int>, GlyphCache> m_glyphs;
    mutable qreal m_cachedRatio = 0;
    mutable std::unordered_map<CellLook, CellImages, CellLookHash> m_cells;
    mutable QImage::Format m_cellFormat = QImage::Format_Invalid;
    mutable qreal m_cellRatio = 0;
};

}  // namespace tabulo
