/*
 * Writes the whole worksheet back to its own file. The path is resolved first, then the whole
 * sheet is selected for the write, and afterwards the user's selection and current cell are put
 * back. Only a finished write marks the document saved.
 */
#include "exchange/document_file.h"

#include <optional>
#include <string>

#include "exchange/file_chooser.h"
#include "exchange/worksheet_text.h"
#include "worksheet/document.h"
#include "worksheet/program_state.h"

namespace tabulo {

FileOutcome SaveDocumentFile(ProgramState& state, TextFileSystem& files, FileBrowser& browser, MessageBox& messages)
{
    const std::optional<std::string> path = DocumentFilePath(state.file.document, browser, HomeDirectory());
    if (!path)
        return FileOutcome::GaveUp;
    Worksheet& ws = state.worksheet;
    const CellRect selection = ws.selection();
    const int row = ws.currentRow();
    const int column = ws.currentColumn();
    SelectForWholeSave(state.worksheet);
    // The name is the document's own: what the chooser offers next stays it.
    const std::u32string name = state.file.document.fileName;
    const FileOutcome outcome = WriteTextFile(state.worksheet, state.file, *path, name, files, messages);
    // Restored before the outcome is checked, so a failed or abandoned write also leaves the view
    // as the user had it.
    ws.setSelection(selection);
    ws.setCurrent(row, column);
    if (outcome == FileOutcome::Done)
        MarkDocumentSaved(state, name, state.file.document.directory);
    return outcome;
}

}  // namespace tabulo
