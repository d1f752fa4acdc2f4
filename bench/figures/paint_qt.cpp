#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <QWidget>
#include <map>
#include <utility>
#include <vector>

#include "app/grid_metrics.h"
#include "app/qt_platform.h"
#include "app/worksheet_renderer.h"
#include "figures/figure.h"
#include "figures/filled_window.h"
#include "fixtures.h"
#include "worksheet/worksheet.h"

namespace tabulo {
namespace {

// The yardstick: the texts the grid's viewport shows, each as one prepared
// QStaticText at a position worked out beforehand, in the cell's font, drawn
// by a plain widget as large as the viewport. It tells Qt what the viewport
// tells it about its background (it paints every pixel itself), so both
// repaints pay the same widget machinery. Until it is armed it paints
// nothing, so that its first paint of the texts can be the counted one.
class StaticTextView : public QWidget {
public:
    StaticTextView(const Worksheet& ws, const CellGridWidget& grid)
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

        // One font per cell size, set once per run of cells that share it.
        std::map<std::pair<int, int>, std::size_t> fontOf;
        for (const auto& [row, column] : cells) {
            const std::u32string& text = ws.text(row->index, column->index);
            if (text.empty())
                continue;
            const QSize size(column->size, row->size);
            const auto [it, added] = fontOf.try_emplace({size.width(), size.height()}, m_fonts.size());
            if (added)
                m_fonts.push_back(WorksheetRenderer::cellFont(size));
            QStaticText staticText(toQString(text));
            staticText.setTextFormat(Qt::PlainText);
            staticText.prepare(QTransform(), m_fonts[it->second]);
            const QSizeF extent = staticText.size();
            const QPointF position(column->start + (size.width() - extent.width()) / 2,
                                   row->start + (size.height() - extent.height()) / 2);
            m_texts.push_back({position, staticText, it->second});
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
        for (const Text& t : m_texts) {
            if (t.font != font) {
                font = t.font;
                painter.setFont(m_fonts[font]);
            }
            painter.drawStaticText(t.position, t.text);
        }
    }

private:
    struct Text {
        QPointF position;
        QStaticText text;
        std::size_t font;
    };
    std::vector<QFont> m_fonts;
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

void firstStaticText(void (*fill)(ProgramState&))
{
    OpenedWindow opened(fill);
    StaticTextView view(opened.filled.window.state().worksheet, opened.filled.window.grid());
    view.armed = false;
    view.show();
    figures::FilledWindow::settle();
    view.armed = true;
    figures::Measure([&] { view.repaint(); });
}

const figures::Registration figures[] = {
    figures::Registration{{"full-repaint", "static-text", 0.5, [] { fullRepaint({}); }}},
    figures::Registration{{"static-text", "", 0, [] { staticText({}); }}},
    figures::Registration{
        {"full-repaint-full-screen", "static-text-full-screen", 0.5, [] { fullRepaint(kFullScreen); }}},
    figures::Registration{{"static-text-full-screen", "", 0, [] { staticText(kFullScreen); }}},
    figures::Registration{{"full-repaint-cold", "static-text-cold", 1.0, [] { firstRepaint(bench::FillTypical); }}},
    figures::Registration{{"static-text-cold", "", 0, [] { firstStaticText(bench::FillTypical); }}},
    figures::Registration{
        {"full-repaint-cold-full-file", "static-text-cold-full-file", 1.0, [] { firstRepaint(bench::FillFull); }}},
    figures::Registration{{"static-text-cold-full-file", "", 0, [] { firstStaticText(bench::FillFull); }}},
    // A sheet of more distinct texts than a full-screen view shows.
    figures::Registration{{"full-repaint-distinct-fullscreen", "static-text-distinct-fullscreen", 0.5,
                           [] { fullRepaint(kFullScreen, bench::FillDistinct); }}},
    figures::Registration{
        {"static-text-distinct-fullscreen", "", 0, [] { staticText(kFullScreen, bench::FillDistinct); }}},
};

}  // namespace
}  // namespace tabulo
