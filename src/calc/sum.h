#pragma once

namespace tabulo {

struct CalcState;
class Worksheet;

// "Σ" (Command8) and mnSum (F4): adds up the figures in the selected cells,
// loads the sum into CalcTotal and shows it in the result box. A figure
// spread over cells, as the calculator's entry writes it, is joined first:
// with one row selected each run of figure cells is one figure; with
// several rows each row's figure cells form that row's figure, whatever
// stands between them. The result box uses 4 decimals after one row and 6
// after several. A cell holding only a sign just before a figure's first
// cell gives the figure its sign, so a negative entry sums as negative.
// Writes no cell; the current cell ends on the last cell read.
void SumSelection(Worksheet& worksheet, CalcState& calc);

}  // namespace tabulo
