#include "app/grid/worksheet_renderer.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/grid/box_drawing.h"
#include "app/grid/grid_metrics.h"
#include "app/grid/qt_platform.h"
#include "worksheet/worksheet.h"

namespace tabulo {

namespace {

// Canvases kept between paints: for both zoom sizes and the header cells',
// with room for a few more; beyond it they start over.
constexpr std::size_t kMaxCanvases = 16;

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

bool within(int index, int first, int last)
{
    return index >= first && index <= last;
}

// The pixel format of the image the painter's pixels land in, when a cell's
// finished picture can be copied there and give the very pixels that
// painting the cell there would: the screen's formats, whole device pixels
// per pixel and no transformation, so that a picture made at the origin is
// the same wherever it goes.
std::optional<QImage::Format> copyableFormat(const QPainter& painter, qreal ratio)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    if (painter.worldTransform().type() != QTransform::TxNone || ratio < 1 || ratio != std::floor(ratio) ||
        painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    return format;
}

// One cell's text, the painter's pen and font already set for it.
void drawCellText(QPainter& painter, const QRect& cell, const std::u32string& text)
{
    painter.drawText(cell.adjusted(0, 0, -1, -1), Qt::AlignCenter | Qt::TextDontClip, toQString(text));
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
    drawCellText(painter, cell, text);
    painter.restore();
}

WorksheetRenderer::Canvas& WorksheetRenderer::canvas(QSize size, qreal ratio, CanvasUse use,
                                                     QImage::Format format) const
{
    const std::tuple key{size.width(), size.height(), use, format};
    if (const auto it = m_canvases.find(key); it != m_canvases.end())
        return it->second;
    Canvas& canvas = m_canvases[key];
    canvas.image = QImage(size * ratio, format);
    canvas.image.setDevicePixelRatio(ratio);
    canvas.painter = std::make_unique<QPainter>(&canvas.image);
    canvas.painter->setRenderHint(QPainter::Antialiasing, false);
    canvas.painter->setPen(m_colours.text);
    canvas.painter->setFont(cellFont(size));
    return canvas;
}

// A cell's rectangle before its text: the ground's colour and, where the
// ground has them, the lines on its right and bottom pixels.
void WorksheetRenderer::paintGround(QPainter& painter, const QRect& rect, Ground ground) const
{
    const QColor* line = nullptr;
    switch (ground) {
        case Ground::Clear:
            break;
        case Ground::Cell:
            painter.fillRect(rect, m_colours.cell);
            break;
        case Ground::CellLined:
            painter.fillRect(rect, m_colours.cell);
            line = &m_colours.gridLine;
            break;
        case Ground::Selected:
            painter.fillRect(rect, m_colours.selection);
            break;
        case Ground::SelectedLined:
            painter.fillRect(rect, m_colours.selection);
            line = &m_colours.gridLine;
            break;
        case Ground::Header:
            painter.fillRect(rect, m_colours.header);
            line = &m_colours.headerLine;
            break;
        case Ground::HeaderSelected:
            painter.fillRect(rect, m_colours.headerSelected);
            line = &m_colours.headerLine;
            break;
    }
    if (line) {
        painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), *line);
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), *line);
    }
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
    // The cells' finished pictures are copied in this format; without one,
    // texts are painted over the layers below them.
    std::optional<QImage::Format> copies;
    // Whether the pictures this paint needs fit the cache: when they do not,
    // texts without a kept picture are drawn directly.
    bool keep;
    std::vector<const GridMetrics::Span*> columns;
    std::vector<const GridMetrics::Span*> rows;
};

// As paintCellText paints the text into a transparent cell of its own, with
// the pen and the font set once for every text of the size.
const QImage& WorksheetRenderer::textAlone(const Pass& pass, const std::u32string& text, QSize size) const
{
    Canvas& c = canvas(size, pass.ratio, CanvasUse::Text, QImage::Format_ARGB32_Premultiplied);
    QPainter& painter = *c.painter;
    const QRect cell(QPoint(0, 0), size);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(cell, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (text.size() == 1) {
        if (const auto box = BoxGlyphFor(text.front())) {
            PaintBoxGlyph(painter, cell, *box);
            return c.image;
        }
    }
    // The canvas ends where the cell does: a long text stays inside.
    drawCellText(painter, cell, text);
    return c.image;
}

// Pictures for every cell the paint touches, headers included, each as
// large as its cell, with their bookkeeping.
bool WorksheetRenderer::picturesFit(const Pass& p) const
{
    if (p.columns.empty() || p.rows.empty())
        return true;
    const double cells = double(p.columns.size() + 1) * double(p.rows.size() + 1);
    const double width = (p.columns.back()->end() - p.columns.front()->start + p.m.headerColumn().size) * p.ratio;
    const double height = (p.rows.back()->end() - p.rows.front()->start + p.m.headerRow().size) * p.ratio;
    return width * height * 4 + cells * double(PictureCache::kEntryBytes) <= double(m_pictures.maxBytes());
}

const QImage* WorksheetRenderer::picture(Pass& pass, const std::u32string& text, QSize size, Ground ground) const
{
    const PictureCache::Key key{text, size.width(), size.height(), std::uint8_t(ground)};
    if (!pass.keep)
        return m_pictures.find(key);
    const PictureCache::Visit visit = m_pictures.visit(key);
    if (visit.picture || !visit.again)
        return visit.picture;

    Canvas& c = canvas(size, pass.ratio, CanvasUse::Picture, *pass.copies);
    paintGround(*c.painter, QRect(QPoint(0, 0), size), ground);
    if (!text.empty()) {
        c.painter->drawImage(0, 0, glyph(pass, text, size));
        // The picture serves from now on: the text alone is the first to go
        // when room is needed, so that a sheet of distinct texts does not
        // keep both. While it stays, another ground (a cell just selected)
        // needs no second layout.
        m_pictures.demote({text, size.width(), size.height(), std::uint8_t(Ground::Clear)});
    }
    // Every pixel is opaque: without the alpha channel the copy is a plain
    // one, and it gives the same pixels.
    return &m_pictures.keep(key, c.image.format() == QImage::Format_ARGB32_Premultiplied
                                     ? c.image.convertToFormat(QImage::Format_RGB32)
                                     : c.image.copy());
}

// Laying the text out is most of what drawing it costs: its first drawing
// is kept until its picture is made from it, without a second layout.
const QImage& WorksheetRenderer::glyph(Pass& pass, const std::u32string& text, QSize size) const
{
    if (!pass.keep)
        return textAlone(pass, text, size);
    const PictureCache::Key key{text, size.width(), size.height(), std::uint8_t(Ground::Clear)};
    if (const QImage* kept = m_pictures.find(key))
        return *kept;
    return m_pictures.keep(key, textAlone(pass, text, size).copy());
}

const QImage& WorksheetRenderer::pictureOrGlyph(Pass& pass, const std::u32string& text, QSize size, Ground ground) const
{
    if (const QImage* finished = picture(pass, text, size, ground))
        return *finished;
    return glyph(pass, text, size);
}

// Layer by layer, back to front; each pass paints only its own layer.
void WorksheetRenderer::paint(QPainter& painter, const Worksheet& ws, const GridMetrics& m, const QRect& exposed,
                              bool focused) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    Pass pass{painter,
              ws,
              m,
              exposed,
              QRect(QPoint(m.headerColumn().end(), m.headerRow().end()), QPoint(m.dataRight() - 1, m.dataBottom() - 1)),
              ratio,
              copyableFormat(painter, ratio),
              true,
              {},
              {}};
    // Canvases are let go between paints only: a paint holds on to the ones
    // it uses.
    if (m_canvases.size() > kMaxCanvases)
        m_canvases.clear();
    if (ratio != m_picturesRatio || (pass.copies && pass.copies != m_picturesFormat)) {
        m_pictures.clear();
        m_canvases.clear();
        m_picturesRatio = ratio;
        if (pass.copies)
            m_picturesFormat = pass.copies;
    }
    paintBackground(pass);
    if (ws.rowCount() == 0 || ws.columnCount() == 0)
        return;
    for (const auto& s : m.columns())
        if (inSpanRange(s, exposed.left(), exposed.right() + 1))
            pass.columns.push_back(&s);
    for (const auto& s : m.rows())
        if (inSpanRange(s, exposed.top(), exposed.bottom() + 1))
            pass.rows.push_back(&s);
    pass.keep = picturesFit(pass);

    if (pass.copies) {
        if (ws.gridLines())
            paintGroundRows(pass);
        else
            paintSelection(pass);
        paintCells(pass);
    } else {
        paintSelection(pass);
        paintGridLines(pass);
        paintCellGlyphs(pass, CellLayer::Text);
        paintCellGlyphs(pass, CellLayer::BoxPieces);
    }
    paintHeaders(pass);
    paintCurrentCell(pass, focused);
}

// Each area once: grey right of the cells and below them, the data cells
// white unless rows of ground with the grid lines are copied over them. The
// headers paint all of their own rectangles.
void WorksheetRenderer::paintBackground(Pass& p) const
{
    const int right = p.m.dataRight();
    const int bottom = p.m.dataBottom();
    const QRect& e = p.exposed;
    const auto fill = [&](const QRect& rect, const QColor& colour) {
        if (rect.isValid())
            p.painter.fillRect(rect, colour);
    };
    fill(QRect(QPoint(std::max(e.left(), right), e.top()), e.bottomRight()), m_colours.outside);
    fill(QRect(QPoint(e.left(), std::max(e.top(), bottom)), QPoint(std::min(e.right(), right - 1), e.bottom())),
         m_colours.outside);
    if (!p.copies || !p.ws.gridLines())
        fill(p.data.intersected(e), m_colours.cell);
}

void WorksheetRenderer::paintSelection(Pass& p) const
{
    const CellRect& sel = p.ws.selection();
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

// The data cells' ground across the exposed columns, row by row: white or
// the selection's colour, and the grid lines, as the layers would leave it.
// Filled as long lines, each vertical grid line costs a pass per pixel row;
// one picture per row height and selection, made for this paint and copied
// once per row, costs a plain copy per row.
void WorksheetRenderer::paintGroundRows(Pass& p) const
{
    if (p.columns.empty())
        return;
    const int left = p.columns.front()->start;
    const int width = p.columns.back()->end() - left;
    const CellRect& sel = p.ws.selection();
    const auto selectedPixels = pixelRange(p.m.columns(), sel.firstColumn, sel.lastColumn);
    struct GroundRow {
        int height;
        bool selected;
        QImage image;
    };
    std::vector<GroundRow> grounds;
    for (const auto* r : p.rows) {
        const bool selected = selectedPixels && within(r->index, sel.firstRow, sel.lastRow);
        auto it = std::find_if(grounds.begin(), grounds.end(),
                               [&](const GroundRow& g) { return g.height == r->size && g.selected == selected; });
        if (it == grounds.end()) {
            const QRect row(0, 0, width, r->size);
            QImage image(row.size() * p.ratio, *p.copies);
            image.setDevicePixelRatio(p.ratio);
            {
                QPainter painter(&image);
                painter.fillRect(row, m_colours.cell);
                if (selected)
                    painter.fillRect(
                        QRect(selectedPixels->first - left, 0, selectedPixels->second - selectedPixels->first, r->size)
                            .intersected(row),
                        m_colours.selection);
                for (const auto* col : p.columns)
                    painter.fillRect(QRect(col->end() - 1 - left, 0, 1, r->size), m_colours.gridLine);
                painter.fillRect(QRect(0, r->size - 1, width, 1), m_colours.gridLine);
            }
            if (image.format() == QImage::Format_ARGB32_Premultiplied)
                image.convertTo(QImage::Format_RGB32);
            it = grounds.insert(grounds.end(), {r->size, selected, std::move(image)});
        }
        p.painter.drawImage(QPoint(left, r->start), it->image);
    }
}

// Each cell with text copied whole from its finished picture, or its text
// drawn over the ground rows below it, which hold the very pixels of the
// picture's ground; an empty cell is already right. A cell partly inside the
// exposed rectangle is copied whole too: the pixels outside are its own, as
// painting would leave them.
void WorksheetRenderer::paintCells(Pass& p) const
{
    const CellRect& sel = p.ws.selection();
    const bool lined = p.ws.gridLines();
    for (const auto* r : p.rows) {
        const bool rowSelected = within(r->index, sel.firstRow, sel.lastRow);
        for (const auto* col : p.columns) {
            const std::u32string& text = p.ws.text(r->index, col->index);
            if (text.empty())
                continue;
            const bool selected = rowSelected && within(col->index, sel.firstColumn, sel.lastColumn);
            const Ground ground = selected ? (lined ? Ground::SelectedLined : Ground::Selected)
                                           : (lined ? Ground::CellLined : Ground::Cell);
            const QSize size(col->size, r->size);
            p.painter.drawImage(QPoint(col->start, r->start), pictureOrGlyph(p, text, size, ground));
        }
    }
}

// Without copies: each text laid over the layers below it.
void WorksheetRenderer::paintCellGlyphs(Pass& p, CellLayer layer) const
{
    for (const auto* r : p.rows) {
        for (const auto* col : p.columns) {
            const std::u32string& text = p.ws.text(r->index, col->index);
            if (text.empty())
                continue;
            const bool boxPiece = text.size() == 1 && BoxGlyphFor(text.front());
            if (boxPiece != (layer == CellLayer::BoxPieces))
                continue;
            const QSize size(col->size, r->size);
            p.painter.drawImage(QPoint(col->start, r->start), glyph(p, text, size));
        }
    }
}

// The fixed header row and column, always with their lines.
void WorksheetRenderer::paintHeaders(Pass& p) const
{
    const CellRect& sel = p.ws.selection();
    const auto paintHeader = [&](int row, int column, const QRect& rect, bool selected) {
        const Ground ground = selected ? Ground::HeaderSelected : Ground::Header;
        const std::u32string& text = p.ws.text(row, column);
        if (p.copies) {
            if (const QImage* finished = picture(p, text, rect.size(), ground)) {
                p.painter.drawImage(rect.topLeft(), *finished);
                return;
            }
        }
        paintGround(p.painter, rect, ground);
        if (text.empty())
            return;
        p.painter.drawImage(rect.topLeft(), glyph(p, text, rect.size()));
    };
    const GridMetrics::Span& hc = p.m.headerColumn();
    const GridMetrics::Span& hr = p.m.headerRow();
    if (p.exposed.top() < hr.end()) {
        for (const auto* col : p.columns)
            paintHeader(0, col->index, QRect(col->start, hr.start, col->size, hr.size),
                        within(col->index, sel.firstColumn, sel.lastColumn));
    }
    if (p.exposed.left() < hc.end()) {
        for (const auto* r : p.rows)
            paintHeader(r->index, 0, QRect(hc.start, r->start, hc.size, r->size),
                        within(r->index, sel.firstRow, sel.lastRow));
    }
    if (p.exposed.intersects(QRect(hc.start, hr.start, hc.size, hr.size)))
        paintHeader(0, 0, QRect(hc.start, hr.start, hc.size, hr.size), false);
}

// Wherever it is in view; thicker while the grid has the focus.
void WorksheetRenderer::paintCurrentCell(Pass& p, bool focused) const
{
    const QRect current = p.m.cellRect(p.ws.currentRow(), p.ws.currentColumn());
    if (current.isNull() || !current.intersects(p.exposed))
        return;
    const QRect r = current.adjusted(0, 0, -1, -1);
    const int w = focused ? 2 : 1;
    const QColor& colour = m_colours.current;
    p.painter.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    p.painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    p.painter.fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
    p.painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colour);
}

}  // namespace tabulo
