#include <QWidget>
#include <cstdio>

#include "app/grid/cell_grid_widget.h"
#include "figures/figure.h"
#include "figures/filled_window.h"
#include "fixtures.h"
#include "worksheet/worksheet.h"
#include "worksheet/zoom.h"

namespace tabulo {
namespace {

// Every row of the sheet brought into a full-screen view page by page, and
// each page painted three times, as a user reading it back and forth would.
void visitEveryCell(figures::FilledWindow& filled)
{
    Worksheet& ws = filled.window.state().worksheet;
    QWidget* viewport = filled.window.grid().viewport();
    const int page = filled.window.grid().metrics().fullRows();
    for (int top = 1;; top += page) {
        ws.setTopRow(top);
        filled.window.refresh();
        figures::FilledWindow::settle();
        viewport->repaint();
        viewport->repaint();
        if (filled.window.grid().metrics().rows().back().index >= ws.rowCount() - 1)
            return;
    }
}

// The memory the window holds after showing every cell of a sheet of 6,241
// distinct texts at both zoom sizes, beyond what it holds showing the empty
// sheet at both: what the renderer keeps of the texts (and Qt of their
// glyphs), and the texts themselves.
const figures::Registration rendererMemory{{"renderer-memory-distinct", figures::kHeapBytes, 20e6, [] {
                                                figures::FilledWindow filled(
                                                    [](ProgramState& empty) { SetWorksheetSize(empty, 80, 80); });
                                                figures::sizeWindow(filled, figures::kFullScreen);
                                                ProgramState& state = filled.window.state();
                                                for (int zoom = 0; zoom < 2; ++zoom) {
                                                    Zoom(state);
                                                    filled.window.refresh();
                                                    figures::FilledWindow::settle();
                                                }
                                                const std::size_t empty = figures::HeapInUse();
                                                bench::FillDistinct(state);
                                                for (int zoom = 0; zoom < 2; ++zoom) {
                                                    visitEveryCell(filled);
                                                    Zoom(state);
                                                    filled.window.refresh();
                                                    figures::FilledWindow::settle();
                                                }
                                                const std::size_t full = figures::HeapInUse();
                                                std::printf("%zu\n", full > empty ? full - empty : 0);
                                            }}};

}  // namespace
}  // namespace tabulo
