#include "exchange/document_file.h"

#include "base/utf8.h"
#include "exchange/file_chooser.h"
#include "exchange/worksheet_text.h"
#include "worksheet/document.h"
#include "worksheet/program_state.h"

namespace tabulo {

std::string DocumentPath(const DocumentState& document)
{
    if (document.fileName.empty())
        return {};
    std::string name = ToUtf8(document.fileName);
    if (name.front() == '/')
        return name;
    return JoinPath(document.directory, name);
}

FileOutcome SaveDocumentFile(ProgramState& state, TextFileSystem& files, MessageBox& messages)
{
    const std::string path = DocumentPath(state.document);
    if (path.empty())
        return FileOutcome::GaveUp;
    Worksheet& ws = state.worksheet;
    const CellRect selection = ws.selection();
    const int row = ws.currentRow();
    const int column = ws.currentColumn();
    SelectForWholeSave(state);
    // The name is the document's own: what the chooser offers next stays it.
    const std::u32string name = state.document.fileName;
    const FileOutcome outcome = WriteTextFile(state, path, name, files, messages);
    ws.setSelection(selection);
    ws.setCurrent(row, column);
    if (outcome == FileOutcome::Done)
        MarkDocumentSaved(state, name, state.document.directory);
    return outcome;
}

}  // namespace tabulo
