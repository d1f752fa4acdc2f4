#include <stdexcept>
#include <string>

#include "drawing/confirm.h"
#include "editing/cut_copy_paste.h"
#include "editing/insert_delete.h"
#include "editing/undo.h"
#include "exchange/import_text.h"
#include "exchange/worksheet_text.h"
#include "figures/figure.h"
#include "fixtures.h"
#include "table/build_table.h"
#include "table/ruled_table.h"
#include "table/table_edit.h"
#include "worksheet/clear.h"

// Every full-sheet command on the full 80 x 80 sheet of bench::FillTypical,
// each divided by one plain copy of the sheet ("plain-copy"). The set-ups
// are those of the Google Benchmark programs (editing_bench.cpp,
// exchange_bench.cpp, table_bench.cpp, drawing_bench.cpp); each figure
// counts one run of its command, the first the user would give unless said
// otherwise.

namespace tabulo {
namespace {

using Command = bool (*)(ProgramState&, MessageBox&);

// One line at the top or left, so that every other line moves.
void selectFirstLine(ProgramState& state, bool byRows)
{
    if (byRows)
        state.worksheet.setSelection({1, 1, 1, 79});
    else
        state.worksheet.setSelection({1, 79, 1, 1});
}

void selectDataArea(ProgramState& state)
{
    state.worksheet.setSelection({1, 79, 1, 79});
}

void shift(Command command, bool byRows)
{
    ProgramState state;
    bench::FillTypical(state);
    bench::FixedAnswer messages(Answer::Ok);
    selectFirstLine(state, byRows);
    figures::Measure([&] { command(state, messages); });
}

void undoShift(Command command, bool byRows)
{
    ProgramState state;
    bench::FillTypical(state);
    bench::FixedAnswer messages(Answer::Ok);
    selectFirstLine(state, byRows);
    command(state, messages);
    figures::Measure([&] { UndoLastEdit(state); });
}

// The whole data area copied, ready to be pasted onto itself.
void copyDataArea(ProgramState& state, MessageBox& messages)
{
    bench::FillTypical(state);
    OnStartUpCommands(state.editing.commands);
    selectDataArea(state);
    CopyCells(state, messages);
}

void confirmDataArea(DrawMode mode)
{
    ProgramState state;
    bench::FillTypical(state);
    state.drawing.DrawMode = mode;
    state.drawing.InputText = std::u32string(1, U'─');
    selectDataArea(state);
    figures::Measure([&] { Confirm(state); });
}

const figures::Registration insertRow{{"insert-row", "plain-copy", 2.0, [] { shift(InsertRowsOrColumns, true); }}};
const figures::Registration insertColumn{
    {"insert-column", "plain-copy", 2.0, [] { shift(InsertRowsOrColumns, false); }}};
const figures::Registration deleteRow{{"delete-row", "plain-copy", 2.0, [] { shift(DeleteRowsOrColumns, true); }}};
const figures::Registration deleteColumn{
    {"delete-column", "plain-copy", 2.0, [] { shift(DeleteRowsOrColumns, false); }}};

const figures::Registration undoInsertRow{
    {"undo-insert-row", "plain-copy", 2.0, [] { undoShift(InsertRowsOrColumns, true); }}};
const figures::Registration undoDeleteRow{
    {"undo-delete-row", "plain-copy", 2.0, [] { undoShift(DeleteRowsOrColumns, true); }}};
const figures::Registration undoDeleteColumn{
    {"undo-delete-column", "plain-copy", 2.0, [] { undoShift(DeleteRowsOrColumns, false); }}};

const figures::Registration paste{{"paste", "plain-copy", 2.0, [] {
                                       ProgramState state;
                                       bench::FixedAnswer messages(Answer::Ok);
                                       copyDataArea(state, messages);
                                       figures::Measure([&] { PasteCells(state, messages); });
                                   }}};

const figures::Registration undoPaste{{"undo-paste", "plain-copy", 2.0, [] {
                                           ProgramState state;
                                           bench::FixedAnswer messages(Answer::Ok);
                                           copyDataArea(state, messages);
                                           PasteCells(state, messages);
                                           figures::Measure([&] { UndoLastEdit(state); });
                                       }}};

// Ctrl+R of the full sheet's own text, with every cell saved for undo.
const figures::Registration importSheet{
    {"import", "plain-copy", 2.0, [] {
         ProgramState state;
         bench::FillTypical(state);
         const std::u32string text = WorksheetTextWithLineFeeds(state.worksheet, {1, 79, 1, 79});
         state.worksheet.setSelection({1, 1, 1, 1});
         figures::Measure([&] { ImportText(state, text); });
     }}};

// The largest table there is: one row of 77 lines by one column of 77 cells
// covers every data cell.
const figures::Registration table{{"table", "plain-copy", 2.0, [] {
                                       ProgramState state;
                                       bench::FillTypical(state);
                                       figures::Measure([&] { BuildTable(state, 1, 77, 1, 77); });
                                   }}};

// A table over the sheet but its last three rows (25 rows of two lines, 26
// columns of two cells), its current cell in the middle: found, and given
// a row below that cell, which moves every row under it.
ProgramState sheetTable()
{
    ProgramState state;
    bench::FillTypical(state);
    BuildTable(state, 25, 2, 26, 2);
    for (int r = 77; r <= 79; ++r)
        for (int c = 1; c <= 79; ++c)
            state.worksheet.setText(r, c, U"");
    state.worksheet.setSelection({38, 38, 41, 41});
    state.worksheet.setCurrent(38, 41);
    return state;
}

const figures::Registration tableFind{{"table-find", "plain-copy", 2.0, [] {
                                           const ProgramState state = sheetTable();
                                           figures::Measure([&] {
                                               const auto table = FindRuledTable(state.worksheet, 38, 41);
                                               if (!table || table->cells.size() != std::size_t{25} * 26)
                                                   throw std::logic_error("the table was not found whole");
                                           });
                                       }}};
const figures::Registration tableInsertRow{{"table-insert-row", "plain-copy", 2.0, [] {
                                                ProgramState state = sheetTable();
                                                bench::FixedAnswer messages(Answer::Ok);
                                                figures::Measure([&] {
                                                    if (!EditTable(state, messages, TableEdit::RowBelow))
                                                        throw std::logic_error("no row was inserted");
                                                });
                                            }}};

const figures::Registration confirmLine{{"confirm-line", "plain-copy", 2.0, [] { confirmDataArea(DrawMode::Line); }}};
const figures::Registration confirmFrame{
    {"confirm-frame", "plain-copy", 2.0, [] { confirmDataArea(DrawMode::Frame); }}};

// Ctrl+S with a single cell selected: the whole data area to the clipboard.
const figures::Registration exportSheet{{"export", "plain-copy", 2.0, [] {
                                             ProgramState state;
                                             bench::FillTypical(state);
                                             state.worksheet.setSelection({1, 1, 1, 1});
                                             bench::KeepingClipboard clipboard;
                                             // The fake clipboard's string grows to the sheet's text on the
                                             // first export and is reused after; a real clipboard keeps no such
                                             // string of ours, so that growth is no part of an export.
                                             ExportToClipboard(state.worksheet, clipboard);
                                             figures::Measure([&] { ExportToClipboard(state.worksheet, clipboard); });
                                         }}};

// Clearing the full sheet after the warning is answered with OK.
const figures::Registration clear{{"clear", "plain-copy", 2.0, [] {
                                       ProgramState state;
                                       bench::FillTypical(state);
                                       bench::FixedAnswer messages(Answer::Ok);
                                       figures::Measure(
                                           [&] { ClearWorksheet(state.worksheet, state.Options, messages); });
                                   }}};

}  // namespace
}  // namespace tabulo
