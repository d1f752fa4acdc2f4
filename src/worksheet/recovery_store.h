#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulo {

// Where recovery copies are kept: $XDG_STATE_HOME/tabulo, else
// $HOME/.local/state/tabulo. A relative XDG_STATE_HOME counts as unset, as
// the desktop's base-directory rules say; empty when neither is known.
std::string RecoveryDirectory(const char* stateHome, const char* home);

// A copy that a run which did not end cleanly left behind. While this object
// lives it holds that run's lock, so a program starting at the same moment
// does not offer the same copy.
class LeftCopy {
public:
    LeftCopy(LeftCopy&& other) noexcept;
    LeftCopy& operator=(LeftCopy&& other) noexcept;
    LeftCopy(const LeftCopy&) = delete;
    LeftCopy& operator=(const LeftCopy&) = delete;
    ~LeftCopy();  // lets the lock go; the files stay

    const std::string& path() const { return m_copy; }
    // The copy's bytes; nothing when it cannot be read.
    std::optional<std::string> read() const;
    // Deletes the copy and what else its run left.
    void remove();
    // Renames a copy that cannot be used so that it is never offered again,
    // and returns where it now is.
    std::string setAside();

private:
    friend class RecoveryStore;
    LeftCopy(std::string base, int lock);
    void release();

    std::string m_base;
    std::string m_copy;
    int m_lock = -1;
};

// This run's own recovery copy. Each running program has files of its own,
// named after its process id and start time, and holds a lock (flock) on one
// of them for the whole run. The system lets such a lock go when the process
// ends, however it ends, so a copy whose lock can be taken was left behind by
// a run that did not end cleanly.
class RecoveryStore {
public:
    // Creates the directory (only the user may enter it) and takes this
    // run's lock. When that fails the store keeps nothing: write() fails and
    // there are no left copies.
    explicit RecoveryStore(std::string directory);
    // Lets the lock go and leaves the copy in place: a run that ends without
    // discard() did not end cleanly.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    bool usable() const { return m_lock >= 0; }
    const std::string& copyPath() const { return m_copy; }

    // Replaces this run's copy in one step: a temporary file beside it,
    // flushed to the disk, then renamed over it.
    bool write(std::string_view bytes);
    // Nothing is left to recover (the work was saved).
    bool removeCopy();
    // A clean end: this run's copy and lock go.
    void discard();

    // The copies of runs that did not end cleanly, newest first, each held
    // locked. The locks of such runs that left no copy are cleared away.
    std::vector<LeftCopy> leftCopies();
    // Takes a left copy over as this run's own (a rename, so the work is safe
    // at every moment); the rest of its run's files go.
    bool adopt(LeftCopy& left);

private:
    std::string m_directory;
    std::string m_base;
    std::string m_copy;
    int m_lock = -1;
};

}  // namespace tabulo
