#include "app/worksheet_renderer.h"

#include <QPainter>
#include <algorithm>
#include <optional>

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
    if (spans.empty() || to < spans.front().index || from > spans.back().index || to < from)
        return std::nullopt;
    const int first = std::max(from, spans.front().index) - spans.front().index;
    const int last = std::min(to, spans.back().index) - spans.front().index;
    return std::pair{spans[std::size_t(first)].start, spans[std::size_t(last)].end()};
}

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
    painter.drawText(cell.adjusted(0, 0, -1, -1), Qt::AlignCenter | Qt::TextDontClip, toQString(text));
    painter.restore();
}

const QPixmap& WorksheetRenderer::glyph(const std::u32string& text, QSize size, qreal ratio) const
{
    if (ratio != m_cachedRatio) {
        m_glyphs.clear();
        m_cachedRatio = ratio;
    }
    GlyphCache& cache = m_glyphs[{size.width(), size.height()}];
    if (const auto it = cache.find(text); it != cache.end())
        return it->second;
    if (cache.size() >= kMaxGlyphsPerSize)
        cache.clear();

    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        paintCellText(p, QRect(QPoint(0, 0), size), text);
    }
    return cache.emplace(text, std::move(pixmap)).first->second;
}

void WorksheetRenderer::paint(QPainter& painter, const Worksheet& ws, const GridMetrics& m, const QRect& exposed,
                              bool focused) const
{
    const Colours& c = m_colours;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QRect data(QPoint(m.headerColumn().end(), m.headerRow().end()),
                     QPoint(m.dataRight() - 1, m.dataBottom() - 1));
    painter.fillRect(exposed, c.outside);
    painter.fillRect(data.intersected(exposed), c.cell);
    if (ws.rowCount() == 0 || ws.columnCount() == 0)
        return;

    // The spans in view that the exposed rectangle touches.
    std::vector<const GridMetrics::Span*> columns;
    std::vector<const GridMetrics::Span*> rows;
    for (const auto& s : m.columns())
        if (inSpanRange(s, exposed.left(), exposed.right() + 1))
            columns.push_back(&s);
    for (const auto& s : m.rows())
        if (inSpanRange(s, exposed.top(), exposed.bottom() + 1))
            rows.push_back(&s);

    // Selection.
    const CellRect& sel = ws.selection();
    const auto cols = pixelRange(m.columns(), sel.firstColumn, sel.lastColumn);
    const auto rws = pixelRange(m.rows(), sel.firstRow, sel.lastRow);
    if (cols && rws)
        painter.fillRect(
            QRect(cols->first, rws->first, cols->second - cols->first, rws->second - rws->first).intersected(exposed),
            c.selection);

    // Grid lines: the last pixel of every cell.
    if (ws.gridLines()) {
        for (const auto* s : columns)
            painter.fillRect(QRect(s->end() - 1, data.top(), 1, data.height()), c.gridLine);
        for (const auto* s : rows)
            painter.fillRect(QRect(data.left(), s->end() - 1, data.width(), 1), c.gridLine);
    }

    // Cell texts.
    for (const auto* r : rows) {
        for (const auto* col : columns) {
            const std::u32string& text = ws.text(r->index, col->index);
            if (text.empty())
                continue;
            painter.drawPixmap(col->start, r->start, glyph(text, QSize(col->size, r->size), ratio));
        }
    }

    // The fixed header row and column, always with their lines.
    const auto paintHeader = [&](int row, int column, const QRect& rect, bool selected) {
        painter.fillRect(rect, selected ? c.headerSelected : c.header);
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), c.headerLine);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), c.headerLine);
        const std::u32string& text = ws.text(row, column);
        if (!text.empty())
            painter.drawPixmap(rect.topLeft(), glyph(text, rect.size(), ratio));
    };
    const GridMetrics::Span& hc = m.headerColumn();
    const GridMetrics::Span& hr = m.headerRow();
    if (exposed.top() < hr.end()) {
        for (const auto* col : columns)
            paintHeader(0, col->index, QRect(col->start, hr.start, col->size, hr.size),
                        col->index >= sel.firstColumn && col->index <= sel.lastColumn);
    }
    if (exposed.left() < hc.end()) {
        for (const auto* r : rows)
            paintHeader(r->index, 0, QRect(hc.start, r->start, hc.size, r->size),
                        r->index >= sel.firstRow && r->index <= sel.lastRow);
    }
    if (exposed.intersects(QRect(hc.start, hr.start, hc.size, hr.size)))
        paintHeader(0, 0, QRect(hc.start, hr.start, hc.size, hr.size), false);

    // The current cell, wherever it is in view.
    const QRect current = m.cellRect(ws.currentRow(), ws.currentColumn());
    if (!current.isNull() && current.intersects(exposed)) {
        const QRect r = current.adjusted(0, 0, -1, -1);
        const int w = focused ? 2 : 1;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), w), c.current);
        painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c.current);
        painter.fillRect(QRect(r.left(), r.top(), w, r.height()), c.current);
        painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c.current);
    }
}

}  // namespace tabulo
