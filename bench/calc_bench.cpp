#include <benchmark/benchmark.h>

#include <string>

#include "calc/calculator.h"
#include "calc/sum.h"
#include "fixtures.h"

namespace tabulo {
namespace {

// The calculator's commands at their largest on a full 80 x 80 sheet, to be
// read next to BM_ReferenceCopyAllCells of the same run.

// Every data cell read and classified, one figure a row.
void BM_SumSelectionWholeSheet(benchmark::State& st)
{
    ProgramState state;
    bench::FillTypical(state);
    state.worksheet.setSelection({1, 79, 1, 79});
    for (auto _ : st) {
        SumSelection(state.worksheet, state.calc);
        benchmark::DoNotOptimize(state.calc.CalcTotal);
    }
}
BENCHMARK(BM_SumSelectionWholeSheet);

// An operand joined from a whole row, then a result as wide as the row
// written back and entered; the sheet is refilled outside the timing so each
// round writes the same cells.
void BM_OperatorAndEntryOverAWholeRow(benchmark::State& st)
{
    ProgramState state;
    bench::FillTypical(state);
    state.worksheet.setSelection({40, 40, 1, 79});
    for (auto _ : st) {
        ApplyOperator(state, CalcOperator::Add, CalcSource::Menu);
        state.calc.ResultText = std::u32string(158, U'9');
        EnterResult(state, CalcSource::Menu);
        st.PauseTiming();
        bench::FillTypical(state);
        st.ResumeTiming();
    }
}
BENCHMARK(BM_OperatorAndEntryOverAWholeRow);

}  // namespace
}  // namespace tabulo
