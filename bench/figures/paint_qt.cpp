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
#include "worksheet/worksheet.h"

namespace tabulo {
namespace {

// A full-screen window on a common desktop. The offscreen platform's screen
// is 800 x 600 whatever the environment says, so maximizing would shrink the
// window: it is resized to this instead.
constexpr QSize kFullScreen(1920, 1080);

// The yardstick: the texts the grid's viewport shows, each as one prepared
// QStaticText at a position worked out beforehand, in the cell's font, drawn
// by a plain widget as large as the viewport. It tells Qt what the viewport
// tells it about its background (it paints every pixel itself), so both
// repaints pay the same widget machinery.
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

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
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

// The filled window, resized to `size` first when one is given.
void sizeWindow(figures::FilledWindow& filled, QSize size)
{
    if (size.isEmpty())
        return;
    filled.window.resize(size);
    figures::FilledWindow::settle();
}

// The worksheet's viewport painted whole, the way the window paints it.
void fullRepaint(QSize size)
{
    figures::FilledWindow filled;
    sizeWindow(filled, size);
    QWidget* viewport = filled.window.grid().viewport();
    viewport->repaint();
    figures::Measure([&] { viewport->repaint(); });
}

// The same view's texts drawn as static texts.
void staticText(QSize size)
{
    figures::FilledWindow filled;
    sizeWindow(filled, size);
    StaticTextView view(filled.window.state().worksheet, filled.window.grid());
    view.show();
    figures::FilledWindow::settle();
    view.repaint();
    figures::Measure([&] { view.repaint(); });
}

const figures::Registration figures[] = {
    figures::Registration{{"full-repaint", "static-text", 0.5, [] { fullRepaint({}); }}},
    figures::Registration{{"static-text", "", 0, [] { staticText({}); }}},
    figures::Registration{
        {"full-repaint-full-screen", "static-text-full-screen", 0.5, [] { fullRepaint(kFullScreen); }}},
    figures::Registration{{"static-text-full-screen", "", 0, [] { staticText(kFullScreen); }}},
};

}  // namespace
}  // namespace tabulo
