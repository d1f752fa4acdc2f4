#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/descriptor.h"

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
    // The copy's bytes; nothing when it is not a regular file of the user's
    // own of a size a copy can have, or cannot be read. Never waits: a FIFO
    // or a link in its place is refused, not opened.
    std::optional<std::string> read() const;
    // Deletes the copy and what else its run left.
    void remove();
    // Renames a copy that cannot be used so that it is never offered again,
    // and returns where it now is.
    std::string setAside();

private:
    friend class RecoveryStore;
    LeftCopy(Descriptor directory, std::string directoryPath, std::string base, Descriptor lock);
    void release();
    void removeOthers() const;

    Descriptor m_directory;
    std::string m_directoryPath;
    std::string m_base;  // the name the run's files start with
    std::string m_copy;  // the copy's full path, for messages
    Descriptor m_lock;
};

// This run's own recovery copy. Each running program has files of its own,
// named after its process id and start time, and holds a lock (flock) on one
// of them for the whole run. The system lets such a lock go when the process
// ends, however it ends, so a copy whose lock can be taken was left behind by
// a run that did not end cleanly.
//
// The copies are the user's unsaved work, so the directory must be the
// user's own and closed to everyone else (made with mode 0700; one that
// exists otherwise, or is a link, is refused as OpenSSH refuses such a
// directory). Everything inside is reached from one descriptor of it, no
// link in it is followed, and every new file is made under a name that did
// not exist: nobody else can make the store write into, or read from, a file
// of theirs.
class RecoveryStore {
public:
    // Creates the directory or checks the one there, and takes this run's
    // lock. When that fails the store keeps nothing: write() fails (after
    // trying again), there are no left copies, and trouble() says why.
    explicit RecoveryStore(std::string directory);
    // Lets the lock go and leaves the copy in place: a run that ends without
    // discard() did not end cleanly.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    bool usable() const { return m_lock.valid(); }
    const std::string& copyPath() const { return m_copy; }
    // Why no copy can be kept, or why the last write or removal failed, as
    // a short reason to show the user; empty after one that succeeded.
    const std::u32string& trouble() const { return m_trouble; }

    // Replaces this run's copy in one step (after trying once more to set
    // the store up, where that had failed): a new temporary file beside it
    // (named after the copy, "<copy>.<n>.new"), flushed to the disk, then
    // renamed over it.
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
    void setUp();
    void refuse(std::u32string reason);
    Descriptor lockOfEndedRun(const std::string& base, bool makeMissing) const;

    std::string m_directory;
    Descriptor m_directoryFd;
    std::string m_base;  // this run's files start with this name
    std::string m_copy;  // full path
    Descriptor m_lock;
    unsigned m_temporaries = 0;
    std::u32string m_trouble;
};

}  // namespace tabulo
