#include <QKeyEvent>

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
                                           strike(grid, Qt::Key_Right);
                                           figures::FilledWindow::settle();
                                           figures::Measure([&] {
                                               strike(grid, Qt::Key_Right);
                                               figures::FilledWindow::settle();
                                           });
                                       }}};

}  // namespace
}  // namespace tabulo
