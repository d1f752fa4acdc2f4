#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabulo {

struct FileState;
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
    // With deep undo: the place of the history (EditHistory::place) at
    // which the sheet matched its file. Undo and redo count the revision on,
    // so this is what tells that they went back to the saved sheet. None
    // until the operation that saved or opened has become its step.
    std::optional<std::uint64_t> savedPlace;
};

// After start-up: nothing to lose yet.
void StartDocument(ProgramState& state);
// A file was opened or saved through the chooser: the worksheet belongs to
// it now and holds nothing unsaved.
void MarkDocumentSaved(ProgramState& state, std::u32string fileName, std::string directory);
// A file was opened over cells it did not cover: the worksheet is named
// after it, but what it holds is in no file.
void NameDocumentUnsaved(FileState& file, std::u32string fileName, std::string directory);
// At the end of every operation: a save or an open that ended with the
// sheet as its file has it marks the history's place it stands at.
void NoteSavedPlace(ProgramState& state);
// Unsaved while the sheet is not as its file (or the fresh start) has it:
// neither the revision nor, with deep undo, the history's place is the saved
// one.
bool HasUnsavedChanges(const ProgramState& state);

// 新規作成, once unsaved work has been asked about: every data cell is
// emptied (the size stays), the view goes to row 1 and column 1 with the
// single cell (1, 1) selected and current, and the sheet belongs to no file and holds
// nothing unsaved. A new sheet has nothing for the one-level undo to put
// back, so it is disabled; deep undo journals it as one step like any
// change, which brings the old sheet back as unsaved work.
void NewDocument(ProgramState& state);

// The last part of a file name, as the caption shows it.
std::u32string_view DocumentDisplayName(std::u32string_view fileName);
// "名前.txt - Tabulo", or "Tabulo" before any file, with a leading "*" while
// there are unsaved changes. A name longer than kLongestCaptionName
// characters keeps its beginning and end around "…".
inline constexpr std::size_t kLongestCaptionName = 81;
std::u32string WindowCaption(const ProgramState& state);

// What quitting, closing the window or opening another file may do.
enum class UnsavedChoice {
    GoOn,       // nothing unsaved
    Discard,    // the user gives the unsaved work up
    SaveFirst,  // save through the chooser; go on only when that succeeded
    Stay,       // keep the worksheet as it is and do nothing
};
// Asks "変更が保存されていません。" with 保存 / 破棄 / キャンセル when there
// are unsaved changes; asks nothing otherwise.
UnsavedChoice AskAboutUnsavedChanges(const ProgramState& state, MessageBox& messages);

}  // namespace tabulo
