#include <benchmark/benchmark.h>

#include "fixtures.h"
#include "table/build_table.h"
#include "worksheet/clear.h"
#include "worksheet/platform.h"

namespace tabulo {
namespace {

// The largest table there is: one row of 77 lines by one column of 77 cells
// covers every data cell of the full worksheet, each saved before it is
// written. Compare with BM_ReferenceCopyAllCells of the same run.
void BM_BuildTableOverFullWorksheet(benchmark::State& st)
{
    ProgramState filled;
    bench::FillTypical(filled);
    ProgramState state = filled;
    for (auto _ : st) {
        st.PauseTiming();
        state.worksheet = filled.worksheet;
        st.ResumeTiming();
        BuildTable(state, 1, 77, 1, 77);
        benchmark::DoNotOptimize(state.worksheet);
    }
}
BENCHMARK(BM_BuildTableOverFullWorksheet);

// Clearing a full worksheet after the warning is answered with OK.
void BM_ClearFullWorksheet(benchmark::State& st)
{
    ProgramState filled;
    bench::FillTypical(filled);
    ProgramState state = filled;
    bench::FixedAnswer messages(Answer::Ok);
    for (auto _ : st) {
        st.PauseTiming();
        state.worksheet = filled.worksheet;
        st.ResumeTiming();
        ClearWorksheet(state.worksheet, state.Options, messages);
        benchmark::DoNotOptimize(state.worksheet);
    }
}
BENCHMARK(BM_ClearFullWorksheet);

}  // namespace
}  // namespace tabulo
