#include <benchmark/benchmark.h>

#include "drawing/confirm.h"
#include "drawing/keypad_drawing.h"
#include "drawing/line_pieces.h"
#include "fixtures.h"

namespace tabulo {
namespace {

// Confirming over the whole data area of a full worksheet: every cell is
// saved for undo and written (line mode) or saved and, on the border,
// written (frame mode). Compared with BM_ReferenceCopyAllCells.
void confirmWholeSheet(benchmark::State& st, DrawMode mode)
{
    ProgramState state;
    bench::FillTypical(state);
    state.drawing.DrawMode = mode;
    state.drawing.InputText = std::u32string(1, U'─');
    state.worksheet.setSelection({1, 79, 1, 79});
    for (auto _ : st) {
        st.PauseTiming();
        bench::FillTypical(state);
        st.ResumeTiming();
        Confirm(state);
        benchmark::DoNotOptimize(state.worksheet.cells());
    }
}

void BM_ConfirmLineWholeSheet(benchmark::State& st)
{
    confirmWholeSheet(st, DrawMode::Line);
}
BENCHMARK(BM_ConfirmLineWholeSheet);

void BM_ConfirmFrameWholeSheet(benchmark::State& st)
{
    confirmWholeSheet(st, DrawMode::Frame);
}
BENCHMARK(BM_ConfirmFrameWholeSheet);

// One keypad stroke, back and forth along a row so it never stops at an edge.
void BM_KeypadStroke(benchmark::State& st)
{
    ProgramState state;
    bench::FillTypical(state);
    state.worksheet.setCurrent(40, 40);
    state.LastShift = 4;
    bool right = true;
    for (auto _ : st) {
        state.LastKeyCode = right ? 102 : 100;
        right = !right;
        benchmark::DoNotOptimize(DrawByKeyboard(state));
    }
}
BENCHMARK(BM_KeypadStroke);

}  // namespace
}  // namespace tabulo
