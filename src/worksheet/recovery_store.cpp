/*
 * Keeps each run's recovery copy as files named after one base path (pid and start time) plus
 * fixed endings, and finds copies that other runs left. A run holds a flock on its own ".lock"
 * file from the constructor on; a copy is counted as left only when its lock can be taken without
 * waiting. write() replaces the copy through a temporary file and a rename, leftCopies() hands out
 * LeftCopy objects that each hold the ended run's lock, and adopt() renames one over this run's
 * copy. The methods that check usable() do nothing once setting up has failed.
 */
#include "worksheet/recovery_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <utility>

namespace tabulo {

namespace {

namespace fs = std::filesystem;

// None of these endings is a suffix of another's full name: ".recovery.new" does not end in
// ".recovery" and ".lock.new" does not end in ".lock", so the directory scan in leftCopies() never
// counts a temporary, a half-made lock or a ".damaged" file.
constexpr std::string_view kLock = ".lock";
constexpr std::string_view kCopy = ".recovery";
constexpr std::string_view kTemporary = ".recovery.new";
constexpr std::string_view kNewLock = ".lock.new";
constexpr std::string_view kDamaged = ".damaged";

// Far beyond any worksheet's copy: a larger file is not one of ours.
constexpr off_t kLargestCopy = off_t{64} * 1024 * 1024;

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string withEnd(const std::string& base, std::string_view end)
{
    return base + std::string(end);
}

// Adds O_CLOEXEC so that no descriptor, and above all no lock, is inherited by a program this one
// starts; an open cut short by a signal (EINTR) is tried again.
int openRetrying(const std::string& path, int flags, mode_t mode = 0)
{
    for (;;) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EINTR)
            return fd;
    }
}

bool lockWithoutWaiting(int fd)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// A short write leaves the rest for the next turn; a return of 0 counts as failure so that the
// loop cannot spin forever.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Takes the lock of another run's files when that run has ended; -1 while
// it still runs (or the lock cannot be had).
int takeLockOfEndedRun(const std::string& base)
{
    // Opened without O_CREAT first, so an existing lock file is reused rather than replaced.
    int fd = openRetrying(withEnd(base, kLock), O_RDWR);
    // A copy without a lock file was left by hand; make one, so only one
    // starting program takes the copy.
    if (fd < 0 && errno == ENOENT)
        fd = openRetrying(withEnd(base, kLock), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return -1;
    // A held lock means the run still lives; its copy is not offered.
    if (!lockWithoutWaiting(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// Only absolute paths count; for example stateHome "/s" gives "/s/tabulo", while stateHome "s" and
// home "/h" gives "/h/.local/state/tabulo".
std::string RecoveryDirectory(const char* stateHome, const char* home)
{
    if (stateHome != nullptr && stateHome[0] == '/')
        return (fs::path(stateHome) / "tabulo").string();
    if (home != nullptr && home[0] == '/')
        return (fs::path(home) / ".local" / "state" / "tabulo").string();
    return {};
}

LeftCopy::LeftCopy(std::string base, int lock) : m_base(std::move(base)), m_copy(withEnd(m_base, kCopy)), m_lock(lock)
{
}

// The moved-from object gets -1, so only one of the two closes the lock descriptor.
LeftCopy::LeftCopy(LeftCopy&& other) noexcept
    : m_base(std::move(other.m_base)), m_copy(std::move(other.m_copy)), m_lock(std::exchange(other.m_lock, -1))
{
}

LeftCopy& LeftCopy::operator=(LeftCopy&& other) noexcept
{
    if (this != &other) {
        // The lock this object held is closed before it takes the other's, so it is not leaked.
        release();
        m_base = std::move(other.m_base);
        m_copy = std::move(other.m_copy);
        m_lock = std::exchange(other.m_lock, -1);
    }
    return *this;
}

LeftCopy::~LeftCopy()
{
    release();
}

void LeftCopy::release()
{
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

std::optional<std::string> LeftCopy::read() const
{
    const int fd = openRetrying(m_copy, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> bytes;
    struct stat info;
    // A file larger than kLargestCopy, or one that is not a regular file, yields nothing without
    // being read.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargestCopy) {
        std::string content(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        bool failed = false;
        while (done < content.size()) {
            const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            // End of file before the size that fstat gave is not a failure: a file that shrank
            // from 100 to 60 bytes returns its 60 bytes, which the decoder then judges.
            if (n <= 0) {
                failed = n < 0;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        content.resize(done);
        if (!failed)
            bytes = std::move(content);
    }
    ::close(fd);
    return bytes;
}

void LeftCopy::remove()
{
    // The lock file goes last: while it is there and held, nobody else takes
    // the copy for a left one.
    ::unlink(m_copy.c_str());
    ::unlink(withEnd(m_base, kTemporary).c_str());
    ::unlink(withEnd(m_base, kLock).c_str());
    release();
}

std::string LeftCopy::setAside()
{
    std::string aside = withEnd(m_base, kDamaged);
    // When the rename fails, the copy keeps its name, its lock files stay and the lock is still
    // held, and the copy's own path is returned for the message.
    if (::rename(m_copy.c_str(), aside.c_str()) != 0)
        return m_copy;
    ::unlink(withEnd(m_base, kTemporary).c_str());
    ::unlink(withEnd(m_base, kLock).c_str());
    release();
    return aside;
}

RecoveryStore::RecoveryStore(std::string directory) : m_directory(std::move(directory))
{
    if (m_directory.empty())
        return;
    std::error_code error;
    // The parent is made with default modes; only the last level is made with 0700, and an
    // existing directory (EEXIST) is accepted as it is.
    fs::create_directories(fs::path(m_directory).parent_path(), error);
    if (::mkdir(m_directory.c_str(), 0700) != 0 && errno != EEXIST)
        return;

    const auto started =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Process id plus nanoseconds since the epoch keeps a base name unique even when a process id
    // is reused.
    m_base = (fs::path(m_directory) / (std::to_string(::getpid()) + "-" + std::to_string(started))).string();
    m_copy = withEnd(m_base, kCopy);

    // The lock file appears under its name already locked, so no other
    // program ever finds it unlocked while this one runs.
    const std::string fresh = withEnd(m_base, kNewLock);
    const int fd = openRetrying(fresh, O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return;
    // On failure m_lock stays unset, so the store counts as unusable.
    if (!lockWithoutWaiting(fd) || ::rename(fresh.c_str(), withEnd(m_base, kLock).c_str()) != 0) {
        ::unlink(fresh.c_str());
        ::close(fd);
        return;
    }
    m_lock = fd;
}

RecoveryStore::~RecoveryStore()
{
    if (m_lock >= 0)
        ::close(m_lock);
}

bool RecoveryStore::write(std::string_view bytes)
{
    if (!usable())
        return false;
    const std::string temporary = withEnd(m_base, kTemporary);
    // O_TRUNC drops whatever an earlier failed attempt left in the temporary file.
    const int fd = openRetrying(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    // The data is flushed before the rename, so the name never points at a copy whose bytes are
    // not yet on the disk.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // On any failure the old copy keeps its name and contents; only the temporary file goes.
    if (!written || !closed || ::rename(temporary.c_str(), m_copy.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool RecoveryStore::removeCopy()
{
    if (!usable())
        return false;
    // A copy that is already gone counts as removed.
    return ::unlink(m_copy.c_str()) == 0 || errno == ENOENT;
}

// The lock file is unlinked before the descriptor closes, so no other run can take the lock in
// between and find these files left.
void RecoveryStore::discard()
{
    if (!usable())
        return;
    ::unlink(m_copy.c_str());
    ::unlink(withEnd(m_base, kTemporary).c_str());
    ::unlink(withEnd(m_base, kLock).c_str());
    ::close(m_lock);
    m_lock = -1;
}

std::vector<LeftCopy> RecoveryStore::leftCopies()
{
    std::vector<LeftCopy> found;
    if (!usable())
        return found;
    std::vector<std::string> withCopy;
    std::vector<std::string> lockOnly;
    std::error_code error;
    // A directory error ends the scan early, keeping whatever was found up to then.
    for (fs::directory_iterator it(m_directory, error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().string();
        if (endsWith(path, kCopy))
            withCopy.push_back(path.substr(0, path.size() - kCopy.size()));
        else if (endsWith(path, kLock))
            lockOnly.push_back(path.substr(0, path.size() - kLock.size()));
    }

    std::vector<std::pair<fs::file_time_type, LeftCopy>> dated;
    for (const std::string& base : withCopy) {
        if (base == m_base)
            continue;
        const int lock = takeLockOfEndedRun(base);
        if (lock < 0)
            continue;
        LeftCopy left(base, lock);
        // Another program may have dealt with it while this one waited.
        const fs::file_time_type written = fs::last_write_time(left.path(), error);
        if (!error)
            dated.emplace_back(written, std::move(left));
    }
    // Newest first by modification time; copies written at the same moment keep the order the
    // directory gave.
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [written, left] : dated)
        found.push_back(std::move(left));

    // A run that ended before its first copy leaves only its lock file.
    for (const std::string& base : lockOnly) {
        // A base that still has a copy was handled above, whether or not its lock could be taken.
        if (base == m_base || exists(withEnd(base, kCopy)))
            continue;
        const int fd = openRetrying(withEnd(base, kLock), O_RDWR);
        if (fd < 0)
            continue;
        // The copy is looked for again once the lock is held, because a run may have written its
        // first copy between the first check and the lock.
        if (lockWithoutWaiting(fd) && !exists(withEnd(base, kCopy))) {
            ::unlink(withEnd(base, kTemporary).c_str());
            ::unlink(withEnd(base, kLock).c_str());
        }
        ::close(fd);
    }
    return found;
}

bool RecoveryStore::adopt(LeftCopy& left)
{
    // After the rename the left copy's name no longer exists, so remove() deletes only the rest of
    // that run's files and lets its lock go.
    if (!usable() || ::rename(left.path().c_str(), m_copy.c_str()) != 0)
        return false;
    left.remove();
    return true;
}

}  // namespace tabulo
