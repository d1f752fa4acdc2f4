#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "app/grid/picture_cache.h"

namespace tabulo {

class GridMetrics;
class Worksheet;

// Paints the worksheet: backgrounds, selection, grid lines, the fixed header
// row and column, cell texts and the current cell. It is no widget, so the
// grid widget, screenshots, the tests and the benchmark all paint the same.
//
// A cell with text is copied whole from a finished picture (ground, grid
// line pixels, text) where the painter's pixels allow it, the screen's own
// formats: copying opaque pixels costs a fraction of blending a text over a
// filled rectangle, and a drawing holds few distinct texts. The pictures are
// kept by text, cell size and ground within a bound in bytes that holds
// everything a full-screen view shows, the least recently used going first.
// A text is laid out and drawn alone once, and that drawing is kept; a
// cell gets its finished picture, made from it, only when its text is met
// on the same ground again, so content shown once (a file just opened, rows
// scrolled past) pays for no picture it may never use. The drawing stays
// after that, first to go when room is needed, so that a cell taking a new
// ground (just selected) is not laid out again. Every repaint still paints
// each cell in view from the worksheet.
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

    // The bytes the kept pictures may take, bookkeeping included: every cell
    // a full-screen view (1920 x 1080) of a full sheet shows, at either zoom
    // size (about 9.5 MB), with room for the texts alone that the pictures
    // were made from. A view that needs more on its own (a larger
    // or denser screen) is drawn directly instead of through pictures it
    // would throw away before it is done.
    static constexpr std::size_t kPictureBytes = std::size_t(12) << 20U;

    // `pictureBytes` bounds the kept pictures; a test makes it small.
    explicit WorksheetRenderer(std::size_t pictureBytes = kPictureBytes) : m_pictures(pictureBytes) {}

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
    // What lies under a cell's text, and so what its finished picture holds;
    // Clear: nothing, the text alone on transparent pixels, laid over the
    // layers below it where pictures cannot be copied.
    enum class Ground : std::uint8_t { Clear, Cell, CellLined, Selected, SelectedLined, Header, HeaderSelected };
    // A cell-sized image with its painter kept open: every picture is painted
    // here and copied out, so that no kept picture carries a paint engine of
    // its own and no picture pays for starting one.
    struct Canvas {
        QImage image;
        std::unique_ptr<QPainter> painter;  // after the image: it ends first
    };

    enum class CellLayer { Text, BoxPieces };
    void paintBackground(Pass& pass) const;
    void paintSelection(Pass& pass) const;
    void paintGridLines(Pass& pass) const;
    void paintGroundRows(Pass& pass) const;
    void paintCells(Pass& pass) const;
    void paintCellGlyphs(Pass& pass, CellLayer layer) const;
    void paintHeaders(Pass& pass) const;
    void paintCurrentCell(Pass& pass, bool focused) const;

    // The kept picture of a text on a ground, made now when the text was
    // met on it before; null when the text is to be laid over the ground.
    const QImage* picture(Pass& pass, const std::u32string& text, QSize size, Ground ground) const;
    // The text alone on transparent pixels, kept while the pictures fit
    // until a picture is made from it.
    const QImage& glyph(Pass& pass, const std::u32string& text, QSize size) const;
    // The picture, or else the text alone to lay over the ground below it.
    const QImage& pictureOrGlyph(Pass& pass, const std::u32string& text, QSize size, Ground ground) const;
    bool picturesFit(const Pass& pass) const;
    // The text painted alone now, valid until the next call.
    const QImage& textAlone(const Pass& pass, const std::u32string& text, QSize size) const;
    enum class CanvasUse : std::uint8_t { Text, Picture };
    Canvas& canvas(QSize size, qreal ratio, CanvasUse use, QImage::Format format) const;
    void paintGround(QPainter& painter, const QRect& rect, Ground ground) const;

    Colours m_colours;
    mutable PictureCache m_pictures;
    mutable std::map<std::tuple<int, int, CanvasUse, QImage::Format>, Canvas> m_canvases;  // by width, height
    mutable std::optional<QImage::Format> m_picturesFormat;
    mutable qreal m_picturesRatio = 0;
};

}  // namespace tabulo
