#include "figures/figure.h"
#include "fixtures.h"

namespace tabulo {
namespace {

// What every full-sheet command is divided by: one plain copy of all the
// cells of a full worksheet into a grid of the same size.
const figures::Registration plainCopy{{"plain-copy", "", 0, [] {
                                           ProgramState state;
                                           bench::FillTypical(state);
                                           CellGrid target(80, 80);
                                           figures::Measure([&] {
                                               for (int r = 0; r < 80; ++r)
                                                   for (int c = 0; c < 80; ++c)
                                                       target.setText(r, c, state.worksheet.text(r, c));
                                           });
                                       }}};

}  // namespace
}  // namespace tabulo
