/*
 * Lays the worksheet's rows and columns out in viewport pixels for one view and answers questions
 * about that layout. The constructor measures the header spans, then lays out data spans from the
 * top row and left column until the viewport ends. cellRect, rowAt and columnAt look cells up in
 * those lists, which hold consecutive indices in pixel order. lastTopRow and lastLeftColumn work
 * from the worksheet directly, and every pixel size comes from rowPixels and columnPixels.
 */
#include "app/grid/grid_metrics.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "worksheet/worksheet.h"

namespace tabulo {

// A negative scaled width counts as 0, and the added pixel is the line after the column. A column
// of 64 scaled pixels takes 65, and a zero-width one still takes 1.
int GridMetrics::columnPixels(const Worksheet& worksheet, const PixelScale& scale, int column)
{
    return std::max(0, scale.toPixelsX(worksheet.columnWidth(column))) + 1;
}

int GridMetrics::rowPixels(const Worksheet& worksheet, const PixelScale& scale, int row)
{
    return std::max(0, scale.toPixelsY(worksheet.rowHeight(row))) + 1;
}

namespace {

// Lays out the spans from `first` on (up to `count`), starting at pixel `start`, as long as
// they begin before `limit`; returns how many of them end inside it.
// Neighbouring cells are mostly of one size: each size is worked out once,
// not once per cell, and the list gets its room at once.
template <class ToPixels>
int layOut(std::vector<GridMetrics::Span>& spans, const std::vector<std::int32_t>& sizes, int count, int first,
           int start, int limit, ToPixels toPixels)
{
    count = std::min(count, static_cast<int>(sizes.size()));
    // The room reserved is the spans left or one per four pixels of the limit, whichever is fewer,
    // held between 0 and 1024; push_back still grows past it.
    spans.reserve(static_cast<std::size_t>(std::clamp(std::min(count - first, limit / 4 + 1), 0, 1024)));
    std::optional<std::int32_t> twips;
    int size = 0;
    int position = start;
    int full = 0;
    for (int i = first; i < count && position < limit; ++i) {
        const std::int32_t t = sizes[static_cast<std::size_t>(i)];
        // The pixel size is recomputed only when the twips value differs from the previous span's,
        // so a run of equal sizes costs one conversion.
        if (t != twips) {
            twips = t;
            size = toPixels(i);
        }
        spans.push_back({i, position, size});
        position += size;
        // A span is full when its end does not pass the limit. From 20 with limit 100 and spans of
        // 30, the spans start at 20, 50 and 80; ends 50 and 80 count, 110 does not, so 2 are full.
        if (position <= limit)
            ++full;
    }
    return std::max(1, full);
}

}  // namespace

GridMetrics::GridMetrics(const Worksheet& ws, const PixelScale& scale, QSize viewport)
{
    if (ws.rowCount() == 0 || ws.columnCount() == 0)
        return;
    m_headerColumn = {0, 0, columnPixels(ws, scale, 0)};
    m_headerRow = {0, 0, rowPixels(ws, scale, 0)};
    // Row and column 0 are the headers, so data starts at index 1 at the least, right where the
    // header ends.
    m_fullColumns = layOut(m_columns, ws.columnWidths(), ws.columnCount(), std::max(1, ws.leftColumn()),
                           m_headerColumn.end(), viewport.width(), [&](int c) { return columnPixels(ws, scale, c); });
    m_fullRows = layOut(m_rows, ws.rowHeights(), ws.rowCount(), std::max(1, ws.topRow()), m_headerRow.end(),
                        viewport.height(), [&](int r) { return rowPixels(ws, scale, r); });
}

int GridMetrics::dataRight() const
{
    return m_columns.empty() ? m_headerColumn.end() : m_columns.back().end();
}

int GridMetrics::dataBottom() const
{
    return m_rows.empty() ? m_headerRow.end() : m_rows.back().end();
}

namespace {

const GridMetrics::Span* findSpan(const GridMetrics::Span& header, const std::vector<GridMetrics::Span>& spans,
                                  int index)
{
    if (index == 0)
        return &header;
    if (spans.empty() || index < spans.front().index || index > spans.back().index)
        return nullptr;
    return &spans[static_cast<std::size_t>(index - spans.front().index)];
}

// Positions before the header's end, negatives included, give the header. Otherwise the first span
// whose end lies past the position is under it.
int indexAt(const GridMetrics::Span& header, const std::vector<GridMetrics::Span>& spans, int position)
{
    if (position < header.end())
        return 0;
    const auto it = std::upper_bound(spans.begin(), spans.end(), position,
                                     [](int p, const GridMetrics::Span& s) { return p < s.end(); });
    return it == spans.end() ? -1 : it->index;
}

}  // namespace

QRect GridMetrics::cellRect(int row, int column) const
{
    const Span* c = findSpan(m_headerColumn, m_columns, column);
    const Span* r = findSpan(m_headerRow, m_rows, row);
    if (!c || !r)
        return {};
    return QRect(c->start, r->start, c->size, r->size);
}

int GridMetrics::columnAt(int x) const
{
    return indexAt(m_headerColumn, m_columns, x);
}

int GridMetrics::rowAt(int y) const
{
    return indexAt(m_headerRow, m_rows, y);
}

// Walks back from the last row, taking each earlier row while it still fits below the header. With
// 100 pixels, a 20-pixel header and 30-pixel rows, 50 remain after the last row and 20 after the
// one before, so that one is the top. It never goes below row 1.
int GridMetrics::lastTopRow(const Worksheet& ws, const PixelScale& scale, int viewportHeight)
{
    if (ws.rowCount() <= 1)
        return std::max(0, ws.rowCount() - 1);
    int room = viewportHeight - rowPixels(ws, scale, 0);
    int top = ws.rowCount() - 1;
    room -= rowPixels(ws, scale, top);
    while (top > 1 && room - rowPixels(ws, scale, top - 1) >= 0) {
        --top;
        room -= rowPixels(ws, scale, top);
    }
    return top;
}

// The same walk as lastTopRow, over column widths.
int GridMetrics::lastLeftColumn(const Worksheet& ws, const PixelScale& scale, int viewportWidth)
{
    if (ws.columnCount() <= 1)
        return std::max(0, ws.columnCount() - 1);
    int room = viewportWidth - columnPixels(ws, scale, 0);
    int left = ws.columnCount() - 1;
    room -= columnPixels(ws, scale, left);
    while (left > 1 && room - columnPixels(ws, scale, left - 1) >= 0) {
        --left;
        room -= columnPixels(ws, scale, left);
    }
    return left;
}

}  // namespace tabulo
