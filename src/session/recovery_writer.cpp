/*
 * Saves the work for recovery without holding up the window. On the window's thread,
 * RecoveryChanges::take packs only the rows changed since its last call into a RecoveryChange.
 * post queues that change under the mutex and wakes the writer thread. The writer's run loop takes
 * everything queued, applies it in order to its own mirror of the work, and then writes the mirror
 * or removes the copy. It then reports through the callback. stop sets the flag and joins, and the
 * loop drains anything still queued before it returns.
 */
#include "session/recovery_writer.h"

#include <cstddef>

#include "session/recovery_store.h"
#include "worksheet/document.h"
#include "worksheet/program_state.h"

namespace tabulo {

RecoveryChange RecoveryChanges::take(const ProgramState& state)
{
    const CellGrid& cells = state.worksheet.cells();
    RecoveryChange change;
    change.rows = cells.rowCount();
    change.columns = cells.columnCount();
    change.fileName = state.file.document.fileName;
    change.directory = state.file.document.directory;
    change.unsaved = HasUnsavedChanges(state);
    change.revision = cells.revision();
    // The first call takes every row, because m_rows starts at -1 and no row count equals that. A
    // revision below m_seen means the row revisions no longer compare with it, so every row is
    // taken then too.
    const bool everyRow = change.rows != m_rows || change.columns != m_columns || change.revision < m_seen;
    const auto columns = static_cast<std::ptrdiff_t>(change.columns);
    for (int r = 0; r < change.rows; ++r) {
        if (!everyRow && cells.rowRevision(r) <= m_seen)
            continue;
        // The cells are stored row by row, so with 5 columns row 2 is elements 10 to 14.
        const auto first = cells.cells().begin() + r * columns;
        change.changedRows.emplace_back(r, std::vector<std::u32string>(first, first + columns));
    }
    m_rows = change.rows;
    m_columns = change.columns;
    m_seen = change.revision;
    return change;
}

// m_thread is the last member declared, so run starts only after the mutex, the queue and the
// mirror exist.
RecoveryWriter::RecoveryWriter(RecoveryStore& store, std::function<void(const Outcome&)> finished)
    : m_store(store), m_finished(std::move(finished)), m_thread([this] { run(); })
{
}

RecoveryWriter::~RecoveryWriter()
{
    stop();
}

void RecoveryWriter::post(RecoveryChange change)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(change));
    }
    m_wake.notify_one();
}

void RecoveryWriter::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void RecoveryWriter::apply(RecoveryChange& change)
{
    CellGrid& cells = m_mirror.cells;
    // Resizing comes first so every changed row index is inside the mirror.
    cells.resize(change.rows, change.columns);
    for (auto& [row, texts] : change.changedRows)
        for (int c = 0; c < change.columns && static_cast<std::size_t>(c) < texts.size(); ++c)
            cells.setText(row, c, std::move(texts[static_cast<std::size_t>(c)]));
    m_mirror.fileName = std::move(change.fileName);
    m_mirror.directory = std::move(change.directory);
}

void RecoveryWriter::run()
{
    for (;;) {
        std::vector<RecoveryChange> changes;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
            if (m_pending.empty())
                return;  // stopping, with everything written
            // Swapping empties the queue, so the lock is released before the slow encoding and
            // post never waits for it.
            changes.swap(m_pending);
        }
        for (RecoveryChange& change : changes)
            apply(change);
        // The wait returned with changes queued, so back() exists. Only the newest change decides
        // between writing and removing.
        const RecoveryChange& last = changes.back();
        Outcome outcome{last.revision, last.unsaved, false};
        outcome.done = last.unsaved ? m_store.write(EncodeRecoveryCopy(m_mirror)) : m_store.removeCopy();
        m_finished(outcome);
    }
}

}  // namespace tabulo
