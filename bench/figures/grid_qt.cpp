#include <QKeyEvent>
#include <cstdio>
#include <cstdlib>

#include "app/cell_grid_widget.h"
#include "figures/figure.h"
#include "figures/filled_window.h"
#include "worksheet/worksheet.h"

namespace tabulo {
namespace {

// A key pressed and let go on the worksheet, where the window's key routing
// hears it.
void strike(QWidget& grid, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &release);
}

// Counts the paints the viewport receives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) : m_widget(widget) { m_widget.installEventFilter(this); }
    ~PaintCount() override { m_widget.removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;

    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    QWidget& m_widget;
};

// One step of the current cell to the right, from the middle of the view so
// that the view stays where it is, and the paint that follows.
const figures::Registration arrowMove{{"arrow-move", "full-repaint", 0.1, [] {
                                           figures::FilledWindow filled;
                                           CellGridWidget& grid = filled.window.grid();
                                           Worksheet& ws = filled.window.state().worksheet;
                                           const GridMetrics m = grid.metrics();
                                           const int row = m.rows().at(m.rows().size() / 2).index;
                                           const int column = m.columns().at(m.fullColumns() / 2).index;
                                           ws.setCurrent(row, column);
                                           ws.setSelection({row, row, column, column});
                                           filled.window.refresh();
                                           figures::FilledWindow::settle();
                                           // The renderer keeps a cell's finished picture per
                                           // text and look once it has painted it: a user
                                           // moving about meets the same few texts again and
                                           // again. Walking to the right and back, without
                                           // scrolling, lets the counted step find them.
                                           for (int key : {Qt::Key_Right, Qt::Key_Left})
                                               for (int step = 0; step < 10; ++step) {
                                                   strike(grid, key);
                                                   figures::FilledWindow::settle();
                                               }
                                           // The step and the paint it asked for, which Qt
                                           // delivers as a posted event; the event loop's own
                                           // polling is left out, as the full repaint it is
                                           // compared with has none either.
                                           const PaintCount count(*grid.viewport());
                                           figures::Measure([&] {
                                               strike(grid, Qt::Key_Right);
                                               QCoreApplication::sendPostedEvents();
                                           });
                                           if (count.paints != 1 || ws.currentColumn() != column + 1) {
                                               std::fprintf(stderr, "arrow-move: the step was not painted once\n");
                                               std::exit(1);
                                           }
                                       }}};

}  // namespace
}  // namespace tabulo
