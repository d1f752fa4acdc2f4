/*
 * Keeps undo steps in a deque, so the oldest can be dropped, and redo steps in a vector, with
 * m_bytes as bytesOf summed over both sides; each take subtracts its step and each push adds it
 * and then trims.
 */
#include "worksheet/edit_history.h"

#include <utility>

namespace tabulo {

std::size_t EditHistory::bytesOf(const HistoryStep& step)
{
    return sizeof(HistoryStep) + step.changes.bytes();
}

void EditHistory::setByteBudget(std::size_t bytes)
{
    m_budget = bytes;
    trim();
}

void EditHistory::add(HistoryStep step)
{
    for (const HistoryStep& dropped : m_redo)
        m_bytes -= bytesOf(dropped);
    m_redo.clear();
    step.from = m_place;
    // m_lastPlace only rises, so every new step and every clear gets a place never used before,
    // even after undo moved m_place back.
    step.to = m_place = ++m_lastPlace;
    pushUndo(std::move(step));
}

HistoryStep EditHistory::takeUndo()
{
    HistoryStep step = std::move(m_undo.back());
    m_undo.pop_back();
    m_bytes -= bytesOf(step);
    m_place = step.from;
    return step;
}

HistoryStep EditHistory::takeRedo()
{
    HistoryStep step = std::move(m_redo.back());
    m_redo.pop_back();
    m_bytes -= bytesOf(step);
    m_place = step.to;
    return step;
}

void EditHistory::pushUndo(HistoryStep step)
{
    m_bytes += bytesOf(step);
    m_undo.push_back(std::move(step));
    trim();
}

void EditHistory::pushRedo(HistoryStep step)
{
    m_bytes += bytesOf(step);
    m_redo.push_back(std::move(step));
    trim();
}

void EditHistory::clear()
{
    m_journal.clear();
    m_undo.clear();
    m_redo.clear();
    m_bytes = 0;
    m_place = ++m_lastPlace;
}

void EditHistory::trim()
{
    // Oldest undo steps go first, and only while more than one step remains: a lone 200 MB step
    // survives a 128 MB budget.
    while (m_bytes > m_budget && !m_undo.empty() && m_undo.size() + m_redo.size() > 1) {
        m_bytes -= bytesOf(m_undo.front());
        m_undo.pop_front();
    }
}

}  // namespace tabulo
