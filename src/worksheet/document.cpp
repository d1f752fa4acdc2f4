#include "worksheet/document.h"

#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

constexpr std::u32string_view kProgramName = U"Tabulo";

}  // namespace

void StartDocument(ProgramState& state)
{
    state.document = DocumentState{};
    state.document.savedRevision = state.worksheet.revision();
}

void MarkDocumentSaved(ProgramState& state, std::u32string fileName, std::string directory)
{
    state.document.fileName = std::move(fileName);
    state.document.directory = std::move(directory);
    state.document.savedRevision = state.worksheet.revision();
}

bool HasUnsavedChanges(const ProgramState& state)
{
    return state.document.savedRevision != state.worksheet.revision();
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
    const std::u32string_view name = DocumentDisplayName(state.document.fileName);
    if (!name.empty()) {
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
            return UnsavedChoice::GoOn;
        default:
            return UnsavedChoice::Stay;
    }
}

}  // namespace tabulo
