/*
 * Paints the worksheet view in layers. paint gathers the painter, sheet, metrics, exposed
 * rectangle, data area and device pixel ratio into a Pass, along with the column and row spans
 * that meet the exposed rectangle, then runs the layer passes back to front. Cell and header texts
 * go through glyph, which renders each distinct text once per cell size into a transparent pixmap
 * using paintCellText and caches it in m_glyphs. That cache is emptied whole when the device pixel
 * ratio changes, or per size when it reaches kMaxGlyphsPerSize. Single box-drawing characters are
 * drawn as lines rather than with the font, and in their own layer after ordinary text.
 */
#include "app/worksheet_renderer.h"

#include <QPainter>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/box_drawing.h"
#include "app/grid_metrics.h"
#include "app/qt_platform.h"
#include "worksheet/worksheet.h"

namespace tabulo {

namespace {

// Distinct texts of one size kept before the cache starts over; far more than
// a drawing uses, small enough to bound memory on any content.
constexpr std::size_t kMaxGlyphsPerSize = 4096;

// The pixels [first, second) that the indexes from..to cover among the spans
// in view, or nothing when none of them is in view.
std::optional<std::pair<int, int>> pixelRange(const std::vector<GridMetrics::Span>& spans, int from, int to)
{
    // Indexes count from spans.front().index, so the spans must run on without gaps. The range is
    // empty when it lies wholly outside the spans or is reversed.
    if (spans.empty() || to < spans.front().index || from > spans.back().index || to < from)
        return std::nullopt;
    // Clamps to the spans in view. Example: spans with indexes 3..7 and from=1, to=5 give first=0
    // and last=2, so the pixels run from spans[0].start to spans[2].end().
    const int first = std::max(from, spans.front().index) - spans.front().index;
    const int last = std::min(to, spans.back().index) - spans.front().index;
    return std::pair{spans[std::size_t(first)].start, spans[std::size_t(last)].end()};
}

// Half-open overlap test; callers pass right()+1 and bottom()+1 because QRect's right and bottom
// are inclusive.
bool inSpanRange(const GridMetrics::Span& s, int from, int to)
{
    return s.end() > from && s.start < to;
}

}  // namespace

QFont WorksheetRenderer::cellFont(QSize cell)
{
    QFont font(QString::fromLatin1(kFontFamily));
    font.setStyleHint(QFont::TypeWriter);
    // The line after the cell belongs to the cell's rectangle; keep the glyph
    // off it.
    font.setPixelSize(std::max(6, std::min(cell.height(), cell.width()) - 1));
    return font;
}

void WorksheetRenderer::paintCellText(QPainter& painter, const QRect& cell, const std::u32string& text) const
{
    if (text.empty())
        return;
    if (text.size() == 1) {
        // A lone box-drawing character takes the line path, with antialiasing off, inside
        // save/restore so the caller's painter state survives.
        if (const auto box = BoxGlyphFor(text.front())) {
            painter.save();
            painter.setPen(m_colours.text);
            painter.setRenderHint(QPainter::Antialiasing, false);
            PaintBoxGlyph(painter, cell, *box);
            painter.restore();
            return;
        }
    }
    painter.save();
    painter.setPen(m_colours.text);
    painter.setFont(cellFont(cell.size()));
    // A text longer than a cell holds stays inside its cell.
    painter.setClipRect(cell, Qt::IntersectClip);
    // Centring within the rectangle shrunk by one pixel keeps the text off the cell's last row and
    // column, where grid lines fall.
    painter.drawText(cell.adjusted(0, 0, -1, -1), Qt::AlignCenter | Qt::TextDontClip, toQString(text));
    painter.restore();
}

const QPixmap& WorksheetRenderer::glyph(const std::u32string& text, QSize size, qreal ratio) const
{
    // Pixmaps are made for one ratio, so a new ratio empties every size's cache.
    if (ratio != m_cachedRatio) {
        m_glyphs.clear();
        m_cachedRatio = ratio;
    }
    GlyphCache& cache = m_glyphs[{size.width(), size.height()}];
    if (const auto it = cache.find(text); it != cache.end())
        return it->second;
    // A full cache is cleared entirely rather than trimmed. The reference returned stays valid
    // only until a later call clears it, so callers draw it at once.
    if (cache.size() >= kMaxGlyphsPerSize)
        cache.clear();

    // Sized in device pixels, while the ratio set on it keeps its logical size equal to the
    // cell's.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixmap is moved into the cache.
        QPainter p(&pixmap);
        paintCellText(p, QRect(QPoint(0, 0), size), text);
    }
    return cache.emplace(text, std::move(pixmap)).first->second;
}

// What every pass needs: the painter, the sheet and its metrics, and the
// columns and rows in view that the exposed rectangle touches.
struct WorksheetRenderer::Pass {
    QPainter& painter;
    const Worksheet& ws;
    const GridMetrics& m;
    QRect exposed;
    QRect data;  // the data cells' area, headers excluded
    qreal ratio;
    std::vector<const GridMetrics::Span*> columns;
    std::vector<const GridMetrics::Span*> rows;
};

// Layer by layer, back to front; each pass paints only its own layer.
void WorksheetRenderer::paint(QPainter& painter, const Worksheet& ws, const GridMetrics& m, const QRect& exposed,
                              bool focused) const
{
    // Antialiasing off keeps every fill on whole pixels, so adjacent layers line up exactly.
    painter.setRenderHint(QPainter::Antialiasing, false);
    Pass pass{painter,
              ws,
              m,
              exposed,
              QRect(QPoint(m.headerColumn().end(), m.headerRow().end()), QPoint(m.dataRight() - 1, m.dataBottom() - 1)),
              painter.device() ? painter.device()->devicePixelRatioF() : 1.0,
              {},
              {}};
    paintBackground(pass);
    // An empty sheet still gets its background and nothing else.
    if (ws.rowCount() == 0 || ws.columnCount() == 0)
        return;
    for (const auto& s : m.columns())
        if (inSpanRange(s, exposed.left(), exposed.right() + 1))
            pass.columns.push_back(&s);
    for (const auto& s : m.rows())
        if (inSpanRange(s, exposed.top(), exposed.bottom() + 1))
            pass.rows.push_back(&s);

    // Selection goes under the grid lines, and text goes over both. Headers cover any cell spill
    // near them, and the current-cell frame is drawn last so nothing hides it.
    paintSelection(pass);
    paintGridLines(pass);
    paintCells(pass, CellLayer::Text);
    paintCells(pass, CellLayer::BoxPieces);
    paintHeaders(pass);
    paintCurrentCell(pass, focused);
}

void WorksheetRenderer::paintBackground(Pass& p) const
{
    // The whole exposed area starts in the outside colour; only the part inside the data area is
    // refilled in the cell colour.
    p.painter.fillRect(p.exposed, m_colours.outside);
    p.painter.fillRect(p.data.intersected(p.exposed), m_colours.cell);
}

void WorksheetRenderer::paintSelection(Pass& p) const
{
    const CellRect& sel = p.ws.selection();
    // The ranges are looked up among all spans in metrics, so a selection partly scrolled out of
    // view still fills its visible part.
    const auto columns = pixelRange(p.m.columns(), sel.firstColumn, sel.lastColumn);
    const auto rows = pixelRange(p.m.rows(), sel.firstRow, sel.lastRow);
    if (columns && rows)
        p.painter.fillRect(
            QRect(columns->first, rows->first, columns->second - columns->first, rows->second - rows->first)
                .intersected(p.exposed),
            m_colours.selection);
}

// The last pixel of every cell.
void WorksheetRenderer::paintGridLines(Pass& p) const
{
    if (!p.ws.gridLines())
        return;
    for (const auto* s : p.columns)
        p.painter.fillRect(QRect(s->end() - 1, p.data.top(), 1, p.data.height()), m_colours.gridLine);
    for (const auto* s : p.rows)
        p.painter.fillRect(QRect(p.data.left(), s->end() - 1, p.data.width(), 1), m_colours.gridLine);
}

void WorksheetRenderer::paintCells(Pass& p, CellLayer layer) const
{
    for (const auto* r : p.rows) {
        for (const auto* col : p.columns) {
            const std::u32string& text = p.ws.text(r->index, col->index);
            if (text.empty())
                continue;
            const bool boxPiece = text.size() == 1 && BoxGlyphFor(text.front());
            // Keeps each cell in exactly one of the two layers.
            if (boxPiece != (layer == CellLayer::BoxPieces))
                continue;
            // The pixmap's logical size equals the cell, so drawing at the span's start covers the
            // cell exactly.
            p.painter.drawPixmap(col->start, r->start, glyph(text, QSize(col->size, r->size), p.ratio));
        }
    }
}

// The fixed header row and column, always with their lines.
void WorksheetRenderer::paintHeaders(Pass& p) const
{
    const CellRect& sel = p.ws.selection();
    const auto paintHeader = [&](int row, int column, const QRect& rect, bool selected) {
        // Each header cell is filled and given lines on its right and bottom edges. Its label is
        // the worksheet's text at row 0 or column 0.
        p.painter.fillRect(rect, selected ? m_colours.headerSelected : m_colours.header);
        p.painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), m_colours.headerLine);
        p.painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), m_colours.headerLine);
        const std::u32string& text = p.ws.text(row, column);
        if (!text.empty())
            p.painter.drawPixmap(rect.topLeft(), glyph(text, rect.size(), p.ratio));
    };
    const GridMetrics::Span& hc = p.m.headerColumn();
    const GridMetrics::Span& hr = p.m.headerRow();
    // The header row is painted only if the exposed area reaches above its end; the header column
    // likewise from the left.
    if (p.exposed.top() < hr.end()) {
        for (const auto* col : p.columns)
            paintHeader(0, col->index, QRect(col->start, hr.start, col->size, hr.size),
                        col->index >= sel.firstColumn && col->index <= sel.lastColumn);
    }
    if (p.exposed.left() < hc.end()) {
        for (const auto* r : p.rows)
            paintHeader(r->index, 0, QRect(hc.start, r->start, hc.size, r->size),
                        r->index >= sel.firstRow && r->index <= sel.lastRow);
    }
    // The corner cell is painted last and is never highlighted.
    if (p.exposed.intersects(QRect(hc.start, hr.start, hc.size, hr.size)))
        paintHeader(0, 0, QRect(hc.start, hr.start, hc.size, hr.size), false);
}

// Wherever it is in view; thicker while the grid has the focus.
void WorksheetRenderer::paintCurrentCell(Pass& p, bool focused) const
{
    const QRect current = p.m.cellRect(p.ws.currentRow(), p.ws.currentColumn());
    // Nothing is drawn when cellRect gives a null rectangle or the cell misses the exposed area.
    if (current.isNull() || !current.intersects(p.exposed))
        return;
    // Shrinking by one keeps the frame off the grid-line pixel. Example: a 20-pixel cell at x=100
    // spans 100..119; r ends at 118, so a focused right edge fills 117..118.
    const QRect r = current.adjusted(0, 0, -1, -1);
    const int w = focused ? 2 : 1;
    const QColor& colour = m_colours.current;
    p.painter.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    p.painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    p.painter.fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
    p.painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colour);
}

}  // namespace tabulo
