#include <benchmark/benchmark.h>

#include "fixtures.h"

namespace tabulo {
namespace {

// The yardstick every command's benchmark is compared with: one plain copy of
// all the cells of a full worksheet into a buffer of the same size.
void BM_ReferenceCopyAllCells(benchmark::State& st)
{
    ProgramState state;
    bench::FillTypical(state);
    CellGrid target(80, 80);
    for (auto _ : st) {
        for (int r = 0; r < 80; ++r)
            for (int c = 0; c < 80; ++c)
                target.setText(r, c, state.worksheet.text(r, c));
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_ReferenceCopyAllCells);

}  // namespace
}  // namespace tabulo
