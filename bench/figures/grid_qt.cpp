#include <QKeyEvent>
#include <cstdio>
#include <cstdlib>

#include "app/grid/cell_grid_widget.h"
#include "figures/figure.h"
#include "figures/filled_window.h"
#include "fixtures.h"
#include "worksheet/worksheet.h"
#include "worksheet/zoom.h"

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

// Makes the cell in the middle of the view current, so that a step to the
// right leaves the view where it is, and paints the change.
void currentInTheMiddle(figures::FilledWindow& filled)
{
    Worksheet& ws = filled.window.state().worksheet;
    const GridMetrics m = filled.window.grid().metrics();
    const int row = m.rows().at(m.rows().size() / 2).index;
    const int column = m.columns().at(m.fullColumns() / 2).index;
    ws.setCurrent(row, column);
    ws.setSelection({row, row, column, column});
    filled.window.refresh();
    figures::FilledWindow::settle();
}

// One step of the current cell to the right and the paint it asked for,
// which Qt delivers as a posted event; the event loop's own polling is left
// out, as the full repaint it is compared with has none either.
void countedStep(figures::FilledWindow& filled)
{
    CellGridWidget& grid = filled.window.grid();
    const Worksheet& ws = filled.window.state().worksheet;
    const int column = ws.currentColumn();
    const PaintCount count(*grid.viewport());
    figures::Measure([&] {
        strike(grid, Qt::Key_Right);
        QCoreApplication::sendPostedEvents();
    });
    if (count.paints != 1 || ws.currentColumn() != column + 1) {
        std::fprintf(stderr, "arrow-move: the step was not painted once\n");
        std::exit(1);
    }
}

// One step of the current cell to the right, from the middle of the view so
// that the view stays where it is, and the paint that follows.
const figures::Registration arrowMove{{"arrow-move", "full-repaint", 0.1, [] {
                                           figures::FilledWindow filled;
                                           currentInTheMiddle(filled);
                                           // The renderer keeps a cell's finished picture per
                                           // text and look once it has painted it: a user
                                           // moving about meets the same few texts again and
                                           // again. Walking to the right and back, without
                                           // scrolling, lets the counted step find them.
                                           for (int key : {Qt::Key_Right, Qt::Key_Left})
                                               for (int step = 0; step < 10; ++step) {
                                                   strike(filled.window.grid(), key);
                                                   figures::FilledWindow::settle();
                                               }
                                           countedStep(filled);
                                       }}};

// The first step on a sheet just shown, where the cells it touches have
// their new looks for the first time: a file opened from the keyboard, so
// that Qt has handled keys in this run before, as it has whenever a user
// steps about a sheet just opened.
const figures::Registration arrowMoveCold{{"arrow-move-cold", "full-repaint", 0.1, [] {
                                               figures::FilledWindow filled(nullptr);
                                               for (int key : {Qt::Key_Right, Qt::Key_Left}) {
                                                   strike(filled.window.grid(), key);
                                                   figures::FilledWindow::settle();
                                               }
                                               bench::FillTypical(filled.window.state());
                                               filled.window.refresh();
                                               figures::FilledWindow::settle();
                                               currentInTheMiddle(filled);
                                               countedStep(filled);
                                           }}};

// The first step after the view scrolled by a page and the zoom changed.
const figures::Registration arrowMoveScrolledZoomed{{"arrow-move-cold-scrolled-zoomed", "full-repaint", 0.1, [] {
                                                         figures::FilledWindow filled;
                                                         strike(filled.window.grid(), Qt::Key_PageDown);
                                                         figures::FilledWindow::settle();
                                                         Zoom(filled.window.state());
                                                         filled.window.refresh();
                                                         figures::FilledWindow::settle();
                                                         currentInTheMiddle(filled);
                                                         countedStep(filled);
                                                     }}};

// Page Down on a full-screen view of a sheet of 6,241 distinct texts, in the
// steady state (the two pages shown before), and the paint that follows.
const figures::Registration pageDown{{"page-down-distinct-fullscreen", "static-text-distinct-fullscreen", 0.5, [] {
                                          figures::FilledWindow filled(bench::FillDistinct);
                                          figures::sizeWindow(filled, figures::kFullScreen);
                                          CellGridWidget& grid = filled.window.grid();
                                          const Worksheet& ws = filled.window.state().worksheet;
                                          for (int round = 0; round < 2; ++round)
                                              for (int key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
                                                  strike(grid, key);
                                                  figures::FilledWindow::settle();
                                              }
                                          const int top = ws.topRow();
                                          const PaintCount count(*grid.viewport());
                                          figures::Measure([&] {
                                              strike(grid, Qt::Key_PageDown);
                                              QCoreApplication::sendPostedEvents();
                                          });
                                          if (count.paints != 1 || ws.topRow() == top) {
                                              std::fprintf(stderr, "page-down: the view did not scroll once\n");
                                              std::exit(1);
                                          }
                                      }}};

}  // namespace
}  // namespace tabulo
