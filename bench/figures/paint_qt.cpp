#include "figures/figure.h"
#include "figures/filled_window.h"

namespace tabulo {
namespace {

// The worksheet's viewport painted whole, the way the window paints it.
const figures::Registration fullRepaint{{"full-repaint", "", 0, [] {
                                             figures::FilledWindow filled;
                                             QWidget* viewport = filled.window.grid().viewport();
                                             viewport->repaint();
                                             figures::Measure([&] { viewport->repaint(); });
                                         }}};

}  // namespace
}  // namespace tabulo
