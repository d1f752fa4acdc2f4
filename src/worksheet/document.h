#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabulo {

class MessageBox;
struct ProgramState;

// The worksheet as the user's document: the file it was last opened from or
// saved to, and whether it has changed since. The worksheet's revision (see
// CellGrid) tells changes apart at the cost of one comparison.
struct DocumentState {
    // The name as chosen in the file chooser's name box; empty until a file
    // is opened or saved.
    std::u32string fileName;
    // The chooser's directory at that moment, in the platform's bytes.
    std::string directory;
    // The worksheet's revision when it last matched its file (or the fresh
    // start); none when no revision does, as for work brought back after a
    // crash.
    std::optional<std::uint64_t> savedRevision = 0;
};

// After start-up: nothing to lose yet.
void StartDocument(ProgramState& state);
// A file was opened or saved through the chooser: the worksheet belongs to
// it now and holds nothing unsaved.
void MarkDocumentSaved(ProgramState& state, std::u32string fileName, std::string directory);
bool HasUnsavedChanges(const ProgramState& state);

// The last part of a file name, as the caption shows it.
std::u32string_view DocumentDisplayName(std::u32string_view fileName);
// "名前.txt - Tabulo", or "Tabulo" before any file, with a leading "*" while
// there are unsaved changes.
std::u32string WindowCaption(const ProgramState& state);

// What quitting, closing the window or opening another file may do.
enum class UnsavedChoice {
    GoOn,       // nothing unsaved, or the user discards it
    SaveFirst,  // save through the chooser; go on only when that succeeded
    Stay,       // keep the worksheet as it is and do nothing
};
// Asks "変更が保存されていません。" with 保存 / 破棄 / キャンセル when there
// are unsaved changes; asks nothing otherwise.
UnsavedChoice AskAboutUnsavedChanges(const ProgramState& state, MessageBox& messages);

}  // namespace tabulo
