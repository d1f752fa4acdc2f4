#pragma once

#include <string>

#include "exchange/text_file.h"

namespace tabulo {

class MessageBox;
class TextFileSystem;
struct DocumentState;
struct ProgramState;

// Where the document's file lies: its name as the chooser took it, in the
// directory the chooser showed then (a name typed as a whole path stands
// for itself). Empty for a sheet of no file.
std::string DocumentPath(const DocumentState& document);

// 上書き保存: the whole sheet, whatever is selected, goes to the document's
// file in the save encoding, as the chooser's save writes it (the question
// about characters code page 932 lacks and the file error box included).
// The selection and the current cell stay where the user had them. On
// success the sheet holds nothing unsaved. A sheet of no file writes
// nothing and gives up.
FileOutcome SaveDocumentFile(ProgramState& state, TextFileSystem& files, MessageBox& messages);

}  // namespace tabulo
