/*
 * Carries the unsaved-work question across the choosers that may follow it. before and beforeOpen
 * ask, and record what should follow a save. beforeRead empties the sheet when the work was given
 * up. chooserCompleted decides whether the document now goes by the chosen file, and chooserClosed
 * hands back the recorded continuation only if a save went through. eventEnded must run after each
 * event so the comparisons see the sheet's latest revision. CaptionWatch and RecoverySchedule
 * compare the state with what they recorded last.
 */
#include "session/unsaved_work.h"

#include <limits>
#include <utility>

#include "exchange/import_text.h"
#include "exchange/worksheet_text.h"
#include "worksheet/clear.h"
#include "worksheet/document.h"

namespace tabulo {

UnsavedWork::Step UnsavedWork::before(ProgramState& state, MessageBox& messages, AfterSave next)
{
    switch (AskAboutUnsavedChanges(state, messages)) {
        case UnsavedChoice::GoOn:
            return Step::GoOn;
        case UnsavedChoice::Discard:
            m_discarded = true;
            return Step::GoOn;
        case UnsavedChoice::SaveFirst:
            m_afterSave = next;
            // Cleared here so a save from an earlier question cannot let this one's continuation
            // through.
            m_savedForAfterSave = false;
            SelectForWholeSave(state.worksheet);
            return Step::ShowSaveChooser;
        case UnsavedChoice::Stay:
            break;
    }
    return Step::Stay;
}

UnsavedWork::Step UnsavedWork::beforeOpen(ProgramState& state, MessageBox& messages, const std::string& namedFile)
{
    m_openAfterSave = namedFile;
    m_discarded = false;
    const Step step = before(state, messages, AfterSave::Open);
    if (step == Step::GoOn)
        m_openAgreedAt = state.worksheet.revision();
    return step;
}

void UnsavedWork::beforeRead(ProgramState& state)
{
    // The exchange clears the flag, so the sheet is emptied at most once per agreement. It is
    // emptied only while the revision is the one recorded when the user agreed.
    if (std::exchange(m_discarded, false) && m_openAgreedAt == state.worksheet.revision())
        EmptyDataCells(state.worksheet);
}

bool UnsavedWork::chooserCompleted(ProgramState& state, FileMode mode, const std::string& directory)
{
    // A block saved on its own: the file holds only part of the work.
    if (mode == FileMode::Save && !SaveWritesWholeWorksheet(state.worksheet))
        return false;
    // Cells changed after the open was agreed to are work the file now lies
    // over, and it is unsaved.
    if (mode == FileMode::Open && m_seenRevision != m_openAgreedAt)
        return false;
    // Opened over cells the file did not cover: the sheet is named after the
    // file but holds more than it.
    if (mode == FileMode::Open && !SheetHoldsOnlyLastImport(state.worksheet, state.file)) {
        // The document takes the file's name but stays marked unsaved.
        NameDocumentUnsaved(state.file, state.file.LastFileName, directory);
        return true;
    }
    MarkDocumentSaved(state, state.file.LastFileName, directory);
    if (mode == FileMode::Save)
        m_savedForAfterSave = true;
    return true;
}

UnsavedWork::Continuation UnsavedWork::chooserClosed()
{
    const AfterSave next = std::exchange(m_afterSave, AfterSave::Nothing);
    // m_afterSave is reset whether or not the save went through, so a cancelled chooser yields
    // Nothing.
    if (!std::exchange(m_savedForAfterSave, false))
        return {};
    return {next, next == AfterSave::Open ? m_openAfterSave : std::string()};
}

void UnsavedWork::eventEnded(const ProgramState& state)
{
    m_seenRevision = state.worksheet.revision();
}

std::optional<std::u32string> CaptionWatch::changed(const ProgramState& state)
{
    const bool unsaved = HasUnsavedChanges(state);
    if (unsaved == m_unsaved && state.file.document.fileName == m_fileName)
        return std::nullopt;
    m_unsaved = unsaved;
    m_fileName = state.file.document.fileName;
    return WindowCaption(state);
}

void RecoverySchedule::restart(const ProgramState& state)
{
    m_copiedRevision = state.worksheet.revision();
    m_copiedUnsaved = HasUnsavedChanges(state);
    // A fresh RecoveryChanges makes the next take send every row.
    m_changes = RecoveryChanges();
}

bool RecoverySchedule::due(const ProgramState& state) const
{
    // A copy is also due when only the unsaved mark flipped, for example after a save, so that the
    // copy can be removed.
    return state.worksheet.revision() != m_copiedRevision || HasUnsavedChanges(state) != m_copiedUnsaved;
}

RecoveryChange RecoverySchedule::take(const ProgramState& state)
{
    RecoveryChange change = m_changes.take(state);
    m_copiedRevision = change.revision;
    m_copiedUnsaved = change.unsaved;
    return change;
}

void RecoverySchedule::failed()
{
    // After this, due is true for any revision other than the largest value.
    m_copiedRevision = std::numeric_limits<std::uint64_t>::max();
}

}  // namespace tabulo
