#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "editing/history.h"
#include "fixtures.h"

namespace tabulo {
namespace {

// What deep undo costs a whole-sheet operation, next to one plain copy of
// the sheet (BM_PlainSheetCopy here, and BM_ReferenceCopyAllCells): the
// journal of every cell's previous text and the step made of it; and what a
// thousand such steps hold.

constexpr int kSize = 80;

// Two fills in which every cell differs, so each write changes its cell.
void fill(ProgramState& state, int shift, bool twoCharacters)
{
    static const std::u32string typical[] = {U"┌", U"─", U"┐", U"│", U"表", U"12", U"", U"ab", U"━", U"x"};
    static const std::u32string pairs[] = {U"ab", U"cd", U"ef", U"gh", U"ij", U"kl", U"mn", U"op", U"qr", U"st"};
    const std::u32string* texts = twoCharacters ? pairs : typical;
    for (int r = 1; r < kSize; ++r)
        for (int c = 1; c < kSize; ++c)
            state.worksheet.setText(r, c, texts[(r * 7 + c * 3 + shift) % 10]);
}

// The yardstick: the sheet's cells copied as a whole, the way a history of
// snapshots would keep it.
void BM_PlainSheetCopy(benchmark::State& st)
{
    ProgramState state;
    bench::FillTypical(state);
    for (auto _ : st) {
        CellGrid copy = state.worksheet.cells();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_PlainSheetCopy);

// The bookkeeping of one whole-sheet operation: every data cell's previous
// text noted as its write notes it, and the operation's end making the
// step. With a small budget the history is full and each new step reuses
// the memory of the oldest, as in a long run. With the default one the
// history is still growing and each step lands in memory the process has
// not used before, so the system's first touch of its pages adds to it,
// as it would to any history that keeps what it is given.
void BM_DeepUndoBookkeepingWholeSheet(benchmark::State& st, std::size_t budget)
{
    ProgramState state;
    bench::FillTypical(state);
    SetDeepUndo(state, true);
    state.editing.history.setByteBudget(budget);
    CellJournal& journal = state.editing.history.journal();
    const std::vector<std::u32string>& cells = state.worksheet.cells().cells();
    for (auto _ : st) {
        BeginOperation(state);
        for (int r = 1; r < kSize; ++r)
            for (int c = 1; c < kSize; ++c)
                journal.recordText(r, c, cells[static_cast<std::size_t>(r) * kSize + static_cast<std::size_t>(c)]);
        EndOperation(state);
    }
    st.counters["steps_kept"] = static_cast<double>(state.editing.history.undoCount());
}
BENCHMARK_CAPTURE(BM_DeepUndoBookkeepingWholeSheet, FullHistory, std::size_t{1} << 20);
BENCHMARK_CAPTURE(BM_DeepUndoBookkeepingWholeSheet, GrowingHistory, EditHistory::kDefaultByteBudget);

// Whole-sheet writes with the option off and on (a full history): the
// difference is what deep undo adds to an operation that writes every
// cell.
void BM_WholeSheetWrites(benchmark::State& st, bool deepUndo)
{
    ProgramState state;
    bench::FillTypical(state);
    SetDeepUndo(state, deepUndo);
    state.editing.history.setByteBudget(std::size_t{1} << 20);
    int shift = 0;
    for (auto _ : st) {
        BeginOperation(state);
        fill(state, shift = 1 - shift, false);
        EndOperation(state);
    }
}
BENCHMARK_CAPTURE(BM_WholeSheetWrites, OptionOff, false);
BENCHMARK_CAPTURE(BM_WholeSheetWrites, OptionOn, true);

// What a thousand whole-sheet operations leave in memory: the history's own
// count and the growth of the heap (glibc's count of bytes in use), read
// once the thousand steps stand.
void BM_DeepUndoMemoryThousandWholeSheetSteps(benchmark::State& st, bool twoCharacters)
{
    constexpr int kSteps = 1000;
    for (auto _ : st) {
        ProgramState state;
        SetWorksheetSize(state, kSize, kSize);
        fill(state, 0, twoCharacters);
        SetDeepUndo(state, true);
        const std::size_t heapBefore = mallinfo2().uordblks;
        for (int i = 1; i <= kSteps; ++i) {
            BeginOperation(state);
            fill(state, i % 2, twoCharacters);
            EndOperation(state);
        }
        const std::size_t heapAfter = mallinfo2().uordblks;
        st.counters["steps_kept"] = static_cast<double>(state.editing.history.undoCount());
        st.counters["history_bytes"] = static_cast<double>(state.editing.history.bytes());
        st.counters["heap_growth_bytes"] = static_cast<double>(heapAfter - heapBefore);
        st.counters["bytes_per_step"] = static_cast<double>(state.editing.history.bytes()) / kSteps;
    }
}
BENCHMARK_CAPTURE(BM_DeepUndoMemoryThousandWholeSheetSteps, Typical, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeepUndoMemoryThousandWholeSheetSteps, TwoCharacterCells, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tabulo
