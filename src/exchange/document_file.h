#pragma once

#include "exchange/text_file.h"

namespace tabulo {

class FileBrowser;
class MessageBox;
class TextFileSystem;
struct ProgramState;

// 上書き保存: the whole sheet, whatever is selected, goes to the worksheet's
// file (DocumentFilePath; a name typed as a path stands for that path) in
// the save encoding, as the chooser's save writes it (the question about
// characters code page 932 lacks and the file error box included). The
// selection and the current cell stay where the user had them. On success
// the sheet holds nothing unsaved. A sheet of no file writes nothing and
// gives up.
FileOutcome SaveDocumentFile(ProgramState& state, TextFileSystem& files, FileBrowser& browser, MessageBox& messages);

}  // namespace tabulo
