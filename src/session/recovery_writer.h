#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "session/recovery_copy.h"

namespace tabulo {

class RecoveryStore;
struct ProgramState;

// What changed in the work since the last look: the rows with a changed
// cell, each whole, and the rest of a recovery copy, which is small.
struct RecoveryChange {
    int rows = 0;
    int columns = 0;
    std::vector<std::pair<int, std::vector<std::u32string>>> changedRows;
    std::u32string fileName;
    std::string directory;
    bool unsaved = false;
    std::uint64_t revision = 0;  // the worksheet's, when taken
};

// Takes the changes on the window's thread, where they must be cheap: a
// keystroke costs one row, not the sheet. The first look, and any after a
// change of size, takes every row.
class RecoveryChanges {
public:
    RecoveryChange take(const ProgramState& state);

private:
    int m_rows = -1;
    int m_columns = -1;
    std::uint64_t m_seen = 0;
};

// Writes recovery copies on a thread of its own, so that encoding the sheet
// and flushing it to a slow disk never hold up the window. Changes are put
// together in the order they were taken; when several wait, one copy with
// all of them is written (the latest wins), and a copy is never written
// while another is.
class RecoveryWriter {
public:
    struct Outcome {
        std::uint64_t revision = 0;
        bool unsaved = false;
        bool done = false;  // the copy written, or removed for saved work
    };
    // `finished` runs on the writer's thread after each write or removal.
    RecoveryWriter(RecoveryStore& store, std::function<void(const Outcome&)> finished);
    ~RecoveryWriter();  // stop()
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // Returns at once.
    void post(RecoveryChange change);
    // Writes what was posted and not written yet, then ends the thread; a
    // clean end may remove the copy only after this.
    void stop();

private:
    void run();
    void apply(RecoveryChange& change);

    RecoveryStore& m_store;
    std::function<void(const Outcome&)> m_finished;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<RecoveryChange> m_pending;
    bool m_stopping = false;
    RecoveryCopy m_mirror;  // the writer thread's own copy of the work
    std::thread m_thread;
};

}  // namespace tabulo
