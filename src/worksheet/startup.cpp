/*
 * Sets up the worksheet at start and after each resize, and reads the command line's path into a
 * start directory and an optional file. SetWorksheetSize resizes the worksheet and both editing
 * buffers, then SetUpWorksheet gives every row and column its normal size, writes number labels
 * into the header row and column, and recomputes VisibleColumns. StartUp fixes the drawing and
 * file modes, makes the sheet its largest size, and changes the current directory through the
 * CurrentDirectory it is given.
 */
#include "worksheet/startup.h"

#include <filesystem>
#include <system_error>

#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"
#include "worksheet/size_change.h"
#include "worksheet/window_layout.h"

namespace tabulo {

namespace {

// std::to_string gives only ASCII digits and a minus sign, so widening each char gives the same
// text.
std::u32string decimalText(int n)
{
    std::u32string text;
    for (char ch : std::to_string(n))
        text.push_back(static_cast<char32_t>(ch));
    return text;
}

}  // namespace

void SetUpWorksheet(ProgramState& state)
{
    Worksheet& ws = state.worksheet;
    // Labels go through the current cell: with 80 columns, cells (0,0), (0,5) and so on to (0,75)
    // get "0" to "75".
    for (int c = 0; c < ws.columnCount(); ++c) {
        ws.setColumnWidth(c, Worksheet::kNormalColumnWidth);
        if (c % 5 == 0) {
            ws.setCurrent(0, c);
            ws.setCellText(decimalText(c));
        }
    }
    for (int r = 0; r < ws.rowCount(); ++r) {
        ws.setRowHeight(r, Worksheet::kNormalRowHeight);
        if (r % 5 == 0) {
            ws.setCurrent(r, 0);
            ws.setCellText(decimalText(r));
        }
    }
    state.view.VisibleColumns = ColumnsThatFit(ws.width(), ws.columnWidth(0));
    // Writing the labels walked the current cell onto a header cell, far below
    // the view; leaving it there would open the in-cell editor off screen and
    // send the first arrow key there. The user expects to type where the
    // selection is.
    const CellRect& selection = ws.selection();
    // The bounds check keeps setCurrent, which throws outside the sheet, from being called on a
    // selection that does not lie inside it.
    if (selection.firstRow < ws.rowCount() && selection.firstColumn < ws.columnCount())
        ws.setCurrent(selection.firstRow, selection.firstColumn);
}

void ResizeAllGrids(ProgramState& state, int rows, int columns)
{
    state.worksheet.setColumnCount(columns);
    state.worksheet.setRowCount(rows);
    // Both buffers take the worksheet's size, so a range can be copied between them cell for cell.
    state.editing.cutBuffer.resize(rows, columns);
    state.editing.undoBuffer.resize(rows, columns);
}

void SetWorksheetSize(ProgramState& state, int rows, int columns)
{
    ResizeAllGrids(state, rows, columns);
    SetUpWorksheet(state);
}

void StartUp(ProgramState& state, const std::string& argument, CurrentDirectory& directory, MessageBox& messages)
{
    state.drawing.VerticalWriting = false;
    state.drawing.DrawMode = DrawMode::Line;
    state.drawing.LineKind = LineKind::Thin;
    state.file.FileMode = FileMode::NothingPending;
    OnStartUpCommands(state.editing.commands);
    state.drawing.MouseMode = true;
    // The sheet starts as large as the size dialog lets it grow.
    SetWorksheetSize(state, kLargestWorksheetCount, kLargestWorksheetCount);
    state.worksheet.setGridLines(false);

    if (!argument.empty()) {
        if (directory.set(argument))
            state.file.StartDirectory = directory.get();
        else {
            // The start directory still becomes the current one, so the program goes on from where
            // it already is.
            messages.show(msg::kStartDirectoryMissing, msg::kTitleError, Buttons::Ok);
            state.file.StartDirectory = directory.get();
        }
    } else {
        state.file.StartDirectory = directory.get();
    }
}

StartTarget ReadStartArgument(const std::string& argument)
{
    std::error_code error;
    // An empty argument or a directory goes back unchanged for StartUp to enter; a file is empty.
    if (argument.empty() || std::filesystem::is_directory(argument, error))
        return {argument, {}};
    const bool exists = std::filesystem::exists(argument, error);
    const std::filesystem::path file = std::filesystem::absolute(argument, error);
    if (error)
        return {argument, {}};
    if (exists)
        return {file.parent_path().string(), file.string()};
    // "dir/" names no file; a folder that is not there keeps its message.
    if (!file.has_filename() || !std::filesystem::is_directory(file.parent_path(), error))
        return {argument, {}};
    // For example "notes.csv" that does not exist yet, in a current directory that does, gives
    // that directory, the absolute file path and newFile set.
    return {file.parent_path().string(), file.string(), true};
}

std::string ProcessDirectory::get()
{
    std::error_code error;
    const auto path = std::filesystem::current_path(error);
    // Empty when the current directory cannot be read.
    return error ? std::string() : path.string();
}

bool ProcessDirectory::set(const std::string& path)
{
    std::error_code error;
    std::filesystem::current_path(path, error);
    return !error;
}

}  // namespace tabulo
