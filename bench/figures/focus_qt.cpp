#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "app/grid/cell_grid_widget.h"
#include "figures/figure.h"
#include "figures/filled_window.h"

namespace tabulo {
namespace {

// Takes the focus and paints nothing for it.
class FocusSink final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void focusInEvent(QFocusEvent* /*event*/) override {}
};

// The focus leaving the worksheet, as a click on another control or a menu
// opening takes it, and the paint that follows: only the current cell's
// frame changes. The focus goes to a widget that paints nothing for it, so
// that what is counted is the worksheet's part alone.
const figures::Registration focusChange{
    {"focus-change", "full-repaint", 0.1, [] {
         figures::FilledWindow filled;
         QApplication::setActiveWindow(&filled.window);
         CellGridWidget& grid = filled.window.grid();
         FocusSink elsewhere(&filled.window);
         elsewhere.setFocusPolicy(Qt::StrongFocus);
         elsewhere.setGeometry(0, 0, 1, 1);
         elsewhere.show();
         grid.setFocus(Qt::OtherFocusReason);
         figures::FilledWindow::settle();
         if (!grid.hasFocus()) {
             std::fprintf(stderr, "focus-change: the worksheet did not take the focus\n");
             std::exit(1);
         }
         figures::Measure([&] {
             elsewhere.setFocus(Qt::MouseFocusReason);
             QCoreApplication::sendPostedEvents();
         });
         if (grid.hasFocus()) {
             std::fprintf(stderr, "focus-change: the focus stayed on the worksheet\n");
             std::exit(1);
         }
     }}};

}  // namespace
}  // namespace tabulo
