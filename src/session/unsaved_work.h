#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "session/recovery_writer.h"
#include "worksheet/file_mode.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"

namespace tabulo {

// What follows a save started from the question about unsaved changes.
enum class AfterSave { Nothing, Quit, Open, New };

// The work on the sheet while the program ends, another file is opened or a
// new sheet started: the question about unsaved changes, the save it may
// start, and what follows once that save went through. The window shows the
// choosers and carries the continuation out; the file chooser does not
// block it, so the sheet can change while a chooser is open.
class UnsavedWork {
public:
    enum class Step {
        GoOn,             // nothing unsaved, or given up: go on now
        Stay,             // the user kept the work
        ShowSaveChooser,  // the whole sheet is selected for a save; `next` follows it
    };
    Step before(ProgramState& state, MessageBox& messages, AfterSave next);
    // Before opening `namedFile`, or the file the open chooser picks when
    // it is empty.
    Step beforeOpen(ProgramState& state, MessageBox& messages, const std::string& namedFile);

    // The open chooser is about to read its file: work given up for the
    // open goes first, unless the sheet changed since the user agreed.
    void beforeRead(ProgramState& state);
    // The chooser saved or opened a file in `directory`. True when the
    // document now goes by that file (the recent files take it up).
    bool chooserCompleted(ProgramState& state, FileMode mode, const std::string& directory);

    struct Continuation {
        AfterSave next = AfterSave::Nothing;
        std::string file;  // for Open: the named file, or empty for the chooser
        bool operator==(const Continuation&) const = default;
    };
    // The chooser closed: what follows, Nothing unless its save went through.
    Continuation chooserClosed();

    // At the end of every event, so that a later completion can tell whether
    // the sheet changed while the chooser was open.
    void eventEnded(const ProgramState& state);

private:
    AfterSave m_afterSave = AfterSave::Nothing;
    std::string m_openAfterSave;
    bool m_savedForAfterSave = false;
    std::uint64_t m_seenRevision = 0;
    std::optional<std::uint64_t> m_openAgreedAt;
    bool m_discarded = false;
};

// The window's caption follows the document's name and its unsaved mark.
class CaptionWatch {
public:
    // The new caption when it changed since the last call.
    std::optional<std::u32string> changed(const ProgramState& state);

private:
    bool m_unsaved = false;
    std::u32string m_fileName;
};

// When a recovery copy is due and what it takes. The window's timer runs
// it: started by the first change after a copy and not restarted by later
// ones, so steady typing cannot put the copy off.
class RecoverySchedule {
public:
    // What the worksheet holds now is safe already: unchanged since start,
    // or restored from a copy that became this run's own.
    void restart(const ProgramState& state);
    // The work changed since the last copy was taken.
    bool due(const ProgramState& state) const;
    // The rows changed since the last copy, for the writer's thread.
    RecoveryChange take(const ProgramState& state);
    // A copy that could not be written is tried again after the next change.
    void failed();

private:
    std::uint64_t m_copiedRevision = 0;
    bool m_copiedUnsaved = false;
    RecoveryChanges m_changes;
};

}  // namespace tabulo
