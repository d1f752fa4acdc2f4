#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/grid/grid_metrics.h"
#include "app/grid/qt_platform.h"
#include "app/grid/worksheet_renderer.h"
#include "app/output/sheet_picture.h"
#include "figures/figure.h"
#include "figures/filled_window.h"
#include "fixtures.h"
#include "worksheet/worksheet.h"

namespace tabulo {
namespace {

// The yardstick: the texts the grid's viewport shows, each as a prepared
// QStaticText at a position worked out beforehand, in the cell's font, drawn
// by a plain widget as large as the viewport. It tells Qt what the viewport
// tells it about its background (it paints every pixel itself), so both
// repaints pay the same widget machinery. Until it is armed it paints
// nothing, so that its first paint of the texts can be the counted one.
//
// Cold, nothing is cached on either side: the yardstick's texts are not
// prepared beforehand either. Its first paint prepares each distinct text
// once, when it first meets it, and works out the positions of the cells
// that show it, as a program keeping one static text per distinct text
// would; the renderer, too, lays out each distinct text once.
class StaticTextView : public QWidget {
public:
    enum class Layout { Beforehand, AtFirstPaint };

    StaticTextView(const Worksheet& ws, const CellGridWidget& grid, Layout layout = Layout::Beforehand)
    {
        const QWidget* viewport = grid.viewport();
        setAttribute(Qt::WA_OpaquePaintEvent, viewport->testAttribute(Qt::WA_OpaquePaintEvent));
        setAttribute(Qt::WA_NoSystemBackground, viewport->testAttribute(Qt::WA_NoSystemBackground));
        resize(viewport->size());

        const GridMetrics m = grid.metrics();
        std::vector<std::pair<const GridMetrics::Span*, const GridMetrics::Span*>> cells;  // row, column
        const auto addRow = [&](const GridMetrics::Span& row) {
            cells.emplace_back(&row, &m.headerColumn());
            for (const GridMetrics::Span& column : m.columns())
                cells.emplace_back(&row, &column);
        };
        addRow(m.headerRow());
        for (const GridMetrics::Span& row : m.rows())
            addRow(row);

        // One font per cell size, set once per run of cells that share it;
        // one static text per text and font.
        std::map<std::pair<int, int>, std::size_t> fontOf;
        std::map<std::pair<std::u32string, std::size_t>, std::size_t> distinctOf;
        for (const auto& [row, column] : cells) {
            const std::u32string& text = ws.text(row->index, column->index);
            if (text.empty())
                continue;
            const QSize size(column->size, row->size);
            const auto [it, added] = fontOf.try_emplace({size.width(), size.height()}, m_fonts.size());
            if (added)
                m_fonts.push_back(WorksheetRenderer::cellFont(size));
            const auto [distinct, first] = distinctOf.try_emplace({text, it->second}, m_distinct.size());
            if (first) {
                QStaticText staticText(toQString(text));
                staticText.setTextFormat(Qt::PlainText);
                m_distinct.push_back({staticText, {}});
                if (layout == Layout::Beforehand)
                    prepare(m_distinct.back(), it->second);
            }
            Text& t = m_texts.emplace_back(
                Text{QRect(QPoint(column->start, row->start), size), {}, distinct->second, it->second});
            if (layout == Layout::Beforehand)
                t.position = centred(t);
        }
    }

    bool armed = true;

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        if (!armed)
            return;
        QPainter painter(this);
        std::size_t font = m_fonts.size();
        for (Text& t : m_texts) {
            if (t.font != font) {
                font = t.font;
                painter.setFont(m_fonts[font]);
            }
            if (!t.position) {
                Distinct& d = m_distinct[t.distinct];
                if (!d.extent)
                    prepare(d, t.font);
                t.position = centred(t);
            }
            painter.drawStaticText(*t.position, m_distinct[t.distinct].text);
        }
    }

private:
    struct Distinct {
        QStaticText text;
        std::optional<QSizeF> extent;  // once prepared
    };
    struct Text {
        QRect cell;
        std::optional<QPointF> position;
        std::size_t distinct;
        std::size_t font;
    };

    void prepare(Distinct& d, std::size_t font) const
    {
        d.text.prepare(QTransform(), m_fonts[font]);
        d.extent = d.text.size();
    }

    QPointF centred(const Text& t) const
    {
        const QSizeF extent = *m_distinct[t.distinct].extent;
        return {t.cell.left() + (t.cell.width() - extent.width()) / 2,
                t.cell.top() + (t.cell.height() - extent.height()) / 2};
    }

    std::vector<QFont> m_fonts;
    std::vector<Distinct> m_distinct;
    std::vector<Text> m_texts;
};

using figures::kFullScreen;
using figures::sizeWindow;

// The worksheet's viewport painted whole, the way the window paints it, in
// the steady state: the view has been painted twice before.
void fullRepaint(QSize size, void (*fill)(ProgramState&) = bench::FillTypical)
{
    figures::FilledWindow filled(fill);
    sizeWindow(filled, size);
    QWidget* viewport = filled.window.grid().viewport();
    viewport->repaint();
    figures::Measure([&] { viewport->repaint(); });
}

// The same view's texts drawn as static texts.
void staticText(QSize size, void (*fill)(ProgramState&) = bench::FillTypical)
{
    figures::FilledWindow filled(fill);
    sizeWindow(filled, size);
    StaticTextView view(filled.window.state().worksheet, filled.window.grid());
    view.show();
    figures::FilledWindow::settle();
    view.repaint();
    figures::Measure([&] { view.repaint(); });
}

// The first paint of content the program has not shown before, as opening a
// file brings it: the window shown with the sheet it starts with, then the
// content filled in, its paint still to come. Each figure runs in a process
// of its own, so every text is new to both sides, to the renderer and to
// Qt's glyph caches alike; the yardstick prepares its texts beforehand, as
// it does warm.
struct OpenedWindow {
    figures::FilledWindow filled{nullptr};

    explicit OpenedWindow(void (*fill)(ProgramState&))
    {
        fill(filled.window.state());
        filled.window.refresh();
    }
};

void firstRepaint(void (*fill)(ProgramState&))
{
    OpenedWindow opened(fill);
    QWidget* viewport = opened.filled.window.grid().viewport();
    figures::Measure([&] { viewport->repaint(); });
}

void firstStaticText(void (*fill)(ProgramState&), StaticTextView::Layout layout)
{
    OpenedWindow opened(fill);
    StaticTextView view(opened.filled.window.state().worksheet, opened.filled.window.grid(), layout);
    view.armed = false;
    view.show();
    figures::FilledWindow::settle();
    view.armed = true;
    figures::Measure([&] { view.repaint(); });
}

// The cells of the same view exported as 画像として保存 exports them: painted
// at 1x on white, as the grid paints them, and encoded as a PNG file's bytes.
void pngExport()
{
    figures::FilledWindow filled;
    const GridMetrics m = filled.window.grid().metrics();
    const Worksheet& ws = filled.window.state().worksheet;
    const CellRect area{m.rows().front().index, m.rows().back().index, m.columns().front().index,
                        m.columns().back().index};
    const WorksheetRenderer renderer;
    QByteArray png;
    figures::Measure(
        [&] { png = PngBytes(AreaImage(ws, AreaCells(ws, area, filled.window.scale()), 1, Ground::White, renderer)); });
    if (png.isEmpty())
        qFatal("no PNG was made");
}

const figures::Registration figures[] = {
    figures::Registration{{"full-repaint", "static-text", 0.5, [] { fullRepaint({}); }}},
    figures::Registration{{"static-text", "", 0, [] { staticText({}); }}},
    figures::Registration{{"png-export", "full-repaint", 1.5, pngExport}},
    figures::Registration{
        {"full-repaint-full-screen", "static-text-full-screen", 0.5, [] { fullRepaint(kFullScreen); }}},
    figures::Registration{{"static-text-full-screen", "", 0, [] { staticText(kFullScreen); }}},
    figures::Registration{{"full-repaint-cold", "static-text-cold", 1.0, [] { firstRepaint(bench::FillTypical); }}},
    figures::Registration{
        {"static-text-cold", "", 0, [] { firstStaticText(bench::FillTypical, StaticTextView::Layout::AtFirstPaint); }}},
    figures::Registration{
        {"full-repaint-cold-full-file", "static-text-cold-full-file", 1.0, [] { firstRepaint(bench::FillFull); }}},
    figures::Registration{{"static-text-cold-full-file", "", 0,
                           [] { firstStaticText(bench::FillFull, StaticTextView::Layout::AtFirstPaint); }}},
    // A sheet of more distinct texts than a full-screen view shows.
    figures::Registration{{"full-repaint-distinct-fullscreen", "static-text-distinct-fullscreen", 0.5,
                           [] { fullRepaint(kFullScreen, bench::FillDistinct); }}},
    figures::Registration{
        {"static-text-distinct-fullscreen", "", 0, [] { staticText(kFullScreen, bench::FillDistinct); }}},
};

}  // namespace
}  // namespace tabulo
