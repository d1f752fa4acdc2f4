#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/descriptor.h"
#include "exchange/file_system.h"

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

// The old content of a file that a run was saving in place when it ended
// (kept by RecoveryStore::keep). While this object lives it holds that run's
// lock, as LeftCopy does.
class InterruptedSave {
public:
    InterruptedSave(InterruptedSave&& other) noexcept;
    InterruptedSave& operator=(InterruptedSave&& other) noexcept;
    InterruptedSave(const InterruptedSave&) = delete;
    InterruptedSave& operator=(const InterruptedSave&) = delete;
    ~InterruptedSave();  // lets the lock go; the kept content stays

    // The file the save was writing, as an absolute path.
    const std::string& path() const { return m_path; }
    // Saves the old content back over the file, through `files` as any save
    // goes; false when that failed (the kept content stays).
    bool restore(TextFileSystem& files) const;
    // The kept content goes.
    void remove();

private:
    friend class RecoveryStore;
    InterruptedSave(Descriptor directory, std::string base, std::string path, std::size_t contentStart,
                    Descriptor lock);

    Descriptor m_directory;
    std::string m_base;
    std::string m_path;
    std::size_t m_contentStart;  // where the old content starts in the kept file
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
//
// The store is also where a save in place keeps the old content of the file
// until it is done (OldContentKeeper): one such file per run, written and
// flushed before the save writes its first byte.
class RecoveryStore final : public OldContentKeeper {
public:
    // Creates the directory or checks the one there, and takes this run's
    // lock. When that fails the store keeps nothing: write() fails (after
    // trying again), there are no left copies, and trouble() says why.
    explicit RecoveryStore(std::string directory);
    // Lets the lock go and leaves the copy in place: a run that ends without
    // discard() did not end cleanly.
    ~RecoveryStore() override;
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    bool usable() const;
    const std::string& copyPath() const { return m_copy; }
    // Why no copy can be kept, or why the last write or removal failed, as
    // a short reason to show the user; empty after one that succeeded.
    std::u32string trouble() const;

    // Replaces this run's copy in one step (after trying once more to set
    // the store up, where that had failed): a new temporary file beside it
    // (named after the copy, "<copy>.<n>.new"), flushed to the disk, then
    // renamed over it, and the directory flushed, so that the rename too
    // survives a crash.
    bool write(std::string_view bytes);
    // Nothing is left to recover (the work was saved).
    bool removeCopy();
    // A clean end: this run's copy and lock go. Old content kept for a save
    // that could not put it back stays, and is offered at the next start.
    void discard();

    // "<base>.kept" holds a header with the file's path, then its content.
    bool keep(const std::string& path, int file) override;
    void release() override;

    // The saves in place that runs which ended did not finish, each held
    // locked. Their kept content that cannot be read is set aside.
    std::vector<InterruptedSave> interruptedSaves();

    // The copies of runs that did not end cleanly, newest first, each held
    // locked. The locks of such runs that left no copy are cleared away.
    std::vector<LeftCopy> leftCopies();
    // Takes a left copy over as this run's own (a rename, so the work is safe
    // at every moment); the rest of its run's files go.
    bool adopt(LeftCopy& left);

private:
    void setUp();
    bool ready() const { return m_lock.valid(); }
    void refuse(std::u32string reason);
    // A new file "<name>.<n>.new" made with O_EXCL, for content that is put
    // under `name` in one rename.
    Descriptor makeTemporary(const std::string& name, std::string& temporary);
    // Flushes the temporary, closes it, renames it to `name` and flushes the
    // directory; on failure removes it and says why in trouble().
    bool putInPlace(Descriptor fd, const std::string& temporary, const std::string& name, int failure);
    Descriptor lockOfEndedRun(const std::string& base, bool makeMissing) const;

    std::string m_directory;
    // Copies are written on a thread of their own, while saves keep old
    // content from the window's; every call that touches the files holds it.
    mutable std::mutex m_mutex;
    Descriptor m_directoryFd;
    std::string m_base;  // this run's files start with this name
    std::string m_copy;  // full path
    Descriptor m_lock;
    unsigned m_temporaries = 0;
    std::u32string m_trouble;
};

}  // namespace tabulo
