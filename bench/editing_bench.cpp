#include <benchmark/benchmark.h>

#include "editing/cut_copy_paste.h"
#include "editing/insert_delete.h"
#include "editing/undo.h"
#include "fixtures.h"
#include "worksheet/platform.h"

namespace tabulo {
namespace {

// Each command on a full 80 x 80 sheet, to be read next to
// BM_ReferenceCopyAllCells of the same run. The selections are the ones that
// move the most cells: one line at the top or left, so that every other
// line moves.

void select(ProgramState& state, int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    state.worksheet.setSelection({firstRow, lastRow, firstColumn, lastColumn});
}

using Command = bool (*)(ProgramState&, MessageBox&);

// Repeating a command on the same sheet does the same amount of work each
// time: the sheet stays full.
void BM_Shift(benchmark::State& st, Command command, bool byRows)
{
    ProgramState state;
    bench::FillTypical(state);
    bench::FixedAnswer messages(Answer::Ok);
    if (byRows)
        select(state, 1, 1, 1, 79);
    else
        select(state, 1, 79, 1, 1);
    for (auto _ : st) {
        command(state, messages);
        benchmark::DoNotOptimize(state.worksheet.cells());
    }
}
BENCHMARK_CAPTURE(BM_Shift, InsertRow, InsertRowsOrColumns, true);
BENCHMARK_CAPTURE(BM_Shift, InsertColumn, InsertRowsOrColumns, false);
BENCHMARK_CAPTURE(BM_Shift, DeleteRow, DeleteRowsOrColumns, true);
BENCHMARK_CAPTURE(BM_Shift, DeleteColumn, DeleteRowsOrColumns, false);

// Undo of the same record again and again: each time it shifts back and
// restores as much as the first time. Enabling undo is one flag.
void BM_Undo(benchmark::State& st, Command command, bool byRows)
{
    ProgramState state;
    bench::FillTypical(state);
    bench::FixedAnswer messages(Answer::Ok);
    if (byRows)
        select(state, 1, 1, 1, 79);
    else
        select(state, 1, 79, 1, 1);
    command(state, messages);
    for (auto _ : st) {
        state.editing.commands.undo = true;
        UndoLastEdit(state);
        benchmark::DoNotOptimize(state.worksheet.cells());
    }
}
BENCHMARK_CAPTURE(BM_Undo, UndoInsertRow, InsertRowsOrColumns, true);
BENCHMARK_CAPTURE(BM_Undo, UndoDeleteRow, DeleteRowsOrColumns, true);
BENCHMARK_CAPTURE(BM_Undo, UndoDeleteColumn, DeleteRowsOrColumns, false);

// The whole data area copied and pasted onto itself: every cell saved and
// written.
void BM_PasteWholeArea(benchmark::State& st)
{
    ProgramState state;
    bench::FillTypical(state);
    bench::FixedAnswer messages(Answer::Ok);
    OnStartUpCommands(state.editing.commands);
    select(state, 1, 79, 1, 79);
    CopyCells(state, messages);
    for (auto _ : st) {
        PasteCells(state, messages);
        benchmark::DoNotOptimize(state.worksheet.cells());
    }
}
BENCHMARK(BM_PasteWholeArea);

void BM_UndoPasteWholeArea(benchmark::State& st)
{
    ProgramState state;
    bench::FillTypical(state);
    bench::FixedAnswer messages(Answer::Ok);
    OnStartUpCommands(state.editing.commands);
    select(state, 1, 79, 1, 79);
    CopyCells(state, messages);
    PasteCells(state, messages);
    for (auto _ : st) {
        state.editing.commands.undo = true;
        UndoLastEdit(state);
        benchmark::DoNotOptimize(state.worksheet.cells());
    }
}
BENCHMARK(BM_UndoPasteWholeArea);

}  // namespace
}  // namespace tabulo
