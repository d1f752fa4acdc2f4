#include "worksheet/document.h"

#include "worksheet/clear.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

constexpr std::u32string_view kProgramName = U"Tabulo";

}  // namespace

void StartDocument(ProgramState& state)
{
    state.file.document = DocumentState{};
    state.file.document.savedRevision = state.worksheet.revision();
    NoteSavedPlace(state);
}

void MarkDocumentSaved(ProgramState& state, std::u32string fileName, std::string directory)
{
    state.file.document.fileName = std::move(fileName);
    state.file.document.directory = std::move(directory);
    state.file.document.savedRevision = state.worksheet.revision();
    // An open's cells are not yet a step of the history: the place follows
    // when its operation ends.
    state.file.document.savedPlace.reset();
    NoteSavedPlace(state);
}

void NameDocumentUnsaved(FileState& file, std::u32string fileName, std::string directory)
{
    file.document.fileName = std::move(fileName);
    file.document.directory = std::move(directory);
    file.document.savedRevision.reset();
    file.document.savedPlace.reset();
}

void NoteSavedPlace(ProgramState& state)
{
    DocumentState& document = state.file.document;
    if (!document.savedPlace && document.savedRevision == state.worksheet.revision() &&
        state.editing.history.journal().empty())
        document.savedPlace = state.editing.history.place();
}

bool HasUnsavedChanges(const ProgramState& state)
{
    if (state.file.document.savedRevision == state.worksheet.revision())
        return false;
    // Changes still being journalled are no step yet: the place does not
    // tell about them.
    return !(state.Options.deepUndo && state.editing.history.journal().empty() && state.file.document.savedPlace &&
             *state.file.document.savedPlace == state.editing.history.place());
}

void NewDocument(ProgramState& state)
{
    EmptyDataCells(state.worksheet);
    // A new sheet starts where a fresh one does, the current cell included
    // (clearing alone leaves it).
    if (state.worksheet.rowCount() > 1 && state.worksheet.columnCount() > 1)
        state.worksheet.setCurrent(1, 1);
    state.editing.commands.undo = false;
    state.file.document.fileName.clear();
    state.file.document.savedRevision = state.worksheet.revision();
    state.file.document.savedPlace.reset();
    NoteSavedPlace(state);
}

std::u32string_view DocumentDisplayName(std::u32string_view fileName)
{
    const std::size_t slash = fileName.find_last_of(U'/');
    return slash == std::u32string_view::npos ? fileName : fileName.substr(slash + 1);
}

std::u32string WindowCaption(const ProgramState& state)
{
    std::u32string caption;
    if (HasUnsavedChanges(state))
        caption.push_back(U'*');
    const std::u32string_view name = DocumentDisplayName(state.file.document.fileName);
    if (name.size() > kLongestCaptionName) {
        // Both ends stay readable, the extension included; a name of any
        // length (a forged recovery copy's, say) gives a caption of sane size.
        constexpr std::size_t kEnd = (kLongestCaptionName - 1) / 2;
        caption.append(name.substr(0, kEnd));
        caption.push_back(U'…');
        caption.append(name.substr(name.size() - kEnd));
        caption.append(U" - ");
    } else if (!name.empty()) {
        caption.append(name);
        caption.append(U" - ");
    }
    caption.append(kProgramName);
    return caption;
}

UnsavedChoice AskAboutUnsavedChanges(const ProgramState& state, MessageBox& messages)
{
    if (!HasUnsavedChanges(state))
        return UnsavedChoice::GoOn;
    switch (messages.show(msg::kUnsavedChanges, msg::kTitleConfirm, Buttons::SaveDiscardCancel)) {
        case Answer::Save:
            return UnsavedChoice::SaveFirst;
        case Answer::Discard:
            return UnsavedChoice::Discard;
        default:
            return UnsavedChoice::Stay;
    }
}

}  // namespace tabulo
