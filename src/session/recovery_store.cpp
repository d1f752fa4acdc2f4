#include "session/recovery_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "base/fill_in.h"
#include "base/posix_file.h"
#include "base/utf8.h"
#include "worksheet/messages.h"

namespace tabulo {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLock = ".lock";
constexpr std::string_view kCopy = ".recovery";
constexpr std::string_view kNew = ".new";  // "<base>.recovery.<n>.new", "<base>.lock.new"
constexpr std::string_view kDamaged = ".damaged";
// The old content of a file a save writes in place: "<base>.kept".
constexpr std::string_view kKept = ".kept";
constexpr std::string_view kKeptHeader = "tabulo kept content 1\n";

// An 80 × 80 sheet whose every cell held a hundred characters, each written
// as the longest escape (ten bytes), makes a copy of about 6.6 MB. Anything
// ten times that is not one of ours, and reading it at start would only
// cost time and memory.
constexpr off_t kLargestCopy = off_t{64} * 1024 * 1024;

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool startsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

std::string withEnd(const std::string& base, std::string_view end)
{
    return base + std::string(end);
}

std::u32string withPath(std::u32string_view text, const std::string& path)
{
    return FillIn(text, {{U"path", FromUtf8(path)}});
}

std::u32string systemReason(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return std::u32string(msg::kRecoveryDiskFull);
    return FromUtf8(std::strerror(error));
}

// A link is never followed inside the directory: whoever could put one
// there could point it at any file of the user's.
int openAt(int directory, const std::string& name, int flags, mode_t mode = 0)
{
    return Uninterrupted([&] { return ::openat(directory, name.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode); });
}

bool lockWithoutWaiting(int fd)
{
    return Uninterrupted([fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0;
}

bool existsAt(int directory, const std::string& name)
{
    struct stat info {};
    return ::fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Only a regular file of the user's own can be one of ours, to read, lock
// or clear away.
bool ownRegularFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

void removeOwnAt(int directory, const std::string& name)
{
    struct stat info {};
    if (::fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && ownRegularFile(info))
        ::unlinkat(directory, name.c_str(), 0);
}

// The errno of the write that failed; 0 when everything was written.
int writeAll(int fd, std::string_view bytes)
{
    return WriteAll(fd, bytes).error;
}

// Hands what `fd` holds from `from` to its end to `use`, a block at a
// time, without moving its position; stops at the first block `use` takes
// no more of. The errno of the read that failed, or of `use`; 0 when all
// was read and taken.
template <typename Use>
int readBlocks(int fd, off_t from, Use use)
{
    std::string block(std::size_t{1} << 16, '\0');
    for (off_t at = from;;) {
        const Transfer got = ReadAllAt(fd, block.data(), block.size(), at);
        if (got.error != 0)
            return got.error;
        if (got.done == 0)
            return 0;
        if (const int failure = use(std::string_view(block.data(), got.done)); failure != 0)
            return failure;
        at += static_cast<off_t>(got.done);
    }
}

// Why the directory is no place for the user's work; empty when it is the
// user's own and nobody else may put anything in it.
std::u32string directoryFault(const struct stat& info, const std::string& path)
{
    if (S_ISLNK(info.st_mode) || (S_ISDIR(info.st_mode) && info.st_uid != ::geteuid()))
        return withPath(msg::kRecoveryNotOwnDirectory, path);
    if (!S_ISDIR(info.st_mode))
        return withPath(msg::kRecoveryNotDirectory, path);
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return withPath(msg::kRecoveryShared, path);
    return {};
}

// The temporaries a write of the run left when it was killed; clearing them
// away never touches what is not a file of the user's own.
void removeTemporaries(int directory, const std::string& base)
{
    const std::string copies = withEnd(base, kCopy) + ".";
    const std::string kept = withEnd(base, kKept) + ".";
    for (const std::string& name : NamesIn(directory))
        if ((startsWith(name, copies) || startsWith(name, kept)) && endsWith(name, kNew))
            removeOwnAt(directory, name);
}

// Opens a file of the store to read without waiting: nothing unless it is a
// regular file of the user's own.
Descriptor openOwnFile(int directory, const std::string& name, struct stat& info)
{
    // Without O_NONBLOCK a FIFO put in its place would hold every start in
    // open().
    Descriptor fd(openAt(directory, name, O_RDONLY | O_NONBLOCK));
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !ownRegularFile(info))
        return {};
    return fd;
}

// The path a kept file names and where the old content starts in it;
// nothing when its header is not one the store writes.
std::optional<std::pair<std::string, std::size_t>> readKeptHeader(int fd)
{
    std::string head(kKeptHeader.size() + 16 + PATH_MAX, '\0');
    const Transfer got = ReadAllAt(fd, head.data(), head.size(), 0);
    if (got.error != 0)
        return std::nullopt;
    head.resize(got.done);
    if (!startsWith(head, kKeptHeader))
        return std::nullopt;
    std::size_t at = kKeptHeader.size();
    std::size_t length = 0;
    const std::size_t digits = at;
    while (at < head.size() && head[at] >= '0' && head[at] <= '9' && length <= PATH_MAX)
        length = length * 10 + static_cast<std::size_t>(head[at++] - '0');
    if (at == digits || at >= head.size() || head[at] != '\n' || length == 0 || length >= PATH_MAX)
        return std::nullopt;
    ++at;
    if (head.size() < at + length)
        return std::nullopt;
    std::string path = head.substr(at, length);
    if (path.front() != '/' || path.find('\0') != std::string::npos)
        return std::nullopt;
    return std::pair(std::move(path), at + length);
}

}  // namespace

std::string RecoveryDirectory(const char* stateHome, const char* home)
{
    if (stateHome != nullptr && stateHome[0] == '/')
        return (fs::path(stateHome) / "tabulo").string();
    if (home != nullptr && home[0] == '/')
        return (fs::path(home) / ".local" / "state" / "tabulo").string();
    return {};
}

LeftCopy::LeftCopy(Descriptor directory, std::string directoryPath, std::string base, Descriptor lock)
    : m_directory(std::move(directory)),
      m_directoryPath(std::move(directoryPath)),
      m_base(std::move(base)),
      m_copy((fs::path(m_directoryPath) / withEnd(m_base, kCopy)).string()),
      m_lock(std::move(lock))
{
}

LeftCopy::LeftCopy(LeftCopy&& other) noexcept = default;
LeftCopy& LeftCopy::operator=(LeftCopy&& other) noexcept = default;
LeftCopy::~LeftCopy() = default;

void LeftCopy::release()
{
    m_lock.reset();
}

std::optional<std::string> LeftCopy::read() const
{
    struct stat info {};
    const Descriptor fd = openOwnFile(m_directory.get(), withEnd(m_base, kCopy), info);
    if (!fd.valid() || info.st_size > kLargestCopy)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    const Transfer got = ReadAll(fd.get(), content.data(), content.size());
    if (got.error != 0)
        return std::nullopt;
    content.resize(got.done);
    return content;
}

void LeftCopy::removeOthers() const
{
    removeTemporaries(m_directory.get(), m_base);
    // The lock file goes last: while it is there and held, nobody else takes
    // the copy for a left one.
    removeOwnAt(m_directory.get(), withEnd(m_base, kLock));
}

void LeftCopy::remove()
{
    removeOwnAt(m_directory.get(), withEnd(m_base, kCopy));
    removeOthers();
    release();
}

std::string LeftCopy::setAside()
{
    // A rename moves a link or a FIFO as it is, without opening it.
    const std::string aside = withEnd(m_base, kDamaged);
    if (::renameat(m_directory.get(), withEnd(m_base, kCopy).c_str(), m_directory.get(), aside.c_str()) != 0)
        return m_copy;
    removeOthers();
    release();
    return (fs::path(m_directoryPath) / aside).string();
}

RecoveryStore::RecoveryStore(std::string directory) : m_directory(std::move(directory))
{
    setUp();
}

void RecoveryStore::setUp()
{
    if (m_directory.empty()) {
        refuse(std::u32string(msg::kRecoveryNoPlace));
        return;
    }
    std::error_code error;
    fs::create_directories(fs::path(m_directory).parent_path(), error);
    if (::mkdir(m_directory.c_str(), 0700) != 0 && errno != EEXIST) {
        refuse(systemReason(errno));
        return;
    }
    // Looked at before it is opened, so that a directory of someone else's
    // is named as such even where the user may not enter it; and again once
    // open, so that it cannot be swapped for another between check and use.
    struct stat named {};
    if (::lstat(m_directory.c_str(), &named) != 0) {
        refuse(systemReason(errno));
        return;
    }
    if (const std::u32string fault = directoryFault(named, m_directory); !fault.empty()) {
        refuse(fault);
        return;
    }
    m_directoryFd.reset(::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (!m_directoryFd.valid() || ::fstat(m_directoryFd.get(), &opened) != 0) {
        refuse(systemReason(errno));
        return;
    }
    if (const std::u32string fault = directoryFault(opened, m_directory); !fault.empty()) {
        refuse(fault);
        return;
    }

    const auto started =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    m_base = std::to_string(::getpid()) + "-" + std::to_string(started);
    m_copy = (fs::path(m_directory) / withEnd(m_base, kCopy)).string();

    // The lock file appears under its name already locked, so no other
    // program ever finds it unlocked while this one runs.
    const std::string fresh = withEnd(withEnd(m_base, kLock), kNew);
    Descriptor lock(openAt(m_directoryFd.get(), fresh, O_RDWR | O_CREAT | O_EXCL, 0600));
    if (!lock.valid()) {
        refuse(systemReason(errno));
        return;
    }
    if (!lockWithoutWaiting(lock.get()) ||
        ::renameat(m_directoryFd.get(), fresh.c_str(), m_directoryFd.get(), withEnd(m_base, kLock).c_str()) != 0) {
        const int failure = errno;
        ::unlinkat(m_directoryFd.get(), fresh.c_str(), 0);
        refuse(systemReason(failure));
        return;
    }
    m_lock = std::move(lock);
    m_trouble.clear();
}

RecoveryStore::~RecoveryStore() = default;

bool RecoveryStore::usable() const
{
    const std::lock_guard lock(m_mutex);
    return ready();
}

std::u32string RecoveryStore::trouble() const
{
    const std::lock_guard lock(m_mutex);
    return m_trouble;
}

void RecoveryStore::refuse(std::u32string reason)
{
    m_trouble = std::move(reason);
    m_lock.reset();
    m_directoryFd.reset();
}

Descriptor RecoveryStore::makeTemporary(const std::string& name, std::string& temporary)
{
    // A new name for every temporary, made with O_EXCL: whatever stands at
    // a name already, a link or somebody's file, is never written through.
    constexpr int kNamesToTry = 100;
    Descriptor fd;
    for (int tried = 0; tried < kNamesToTry && !fd.valid(); ++tried) {
        temporary = withEnd(name + "." + std::to_string(++m_temporaries), kNew);
        fd.reset(openAt(m_directoryFd.get(), temporary, O_WRONLY | O_CREAT | O_EXCL, 0600));
        if (!fd.valid() && errno != EEXIST)
            break;
    }
    if (!fd.valid())
        m_trouble = systemReason(errno);
    return fd;
}

bool RecoveryStore::putInPlace(Descriptor fd, const std::string& temporary, const std::string& name, int failure)
{
    if (failure == 0 && ::fsync(fd.get()) != 0)
        failure = errno;
    if (!fd.reset() && failure == 0)
        failure = errno;
    if (failure == 0 && ::renameat(m_directoryFd.get(), temporary.c_str(), m_directoryFd.get(), name.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlinkat(m_directoryFd.get(), temporary.c_str(), 0);
        m_trouble = systemReason(failure);
        return false;
    }
    // Until the directory itself is on the disk, a crash can undo the
    // rename and leave the older file under the name, or none at all. A
    // save that follows keep() may write over the only other copy of the
    // kept content, so its name must be there before the save begins.
    SyncDirectory(m_directoryFd.get());
    m_trouble.clear();
    return true;
}

bool RecoveryStore::write(std::string_view bytes)
{
    const std::lock_guard lock(m_mutex);
    // A directory the user has put right, or a disk with room again, is
    // used from the next change on.
    if (!ready())
        setUp();
    if (!ready())
        return false;
    std::string temporary;
    Descriptor fd = makeTemporary(withEnd(m_base, kCopy), temporary);
    if (!fd.valid())
        return false;
    const int failure = writeAll(fd.get(), bytes);
    return putInPlace(std::move(fd), temporary, withEnd(m_base, kCopy), failure);
}

bool RecoveryStore::keep(const std::string& path, int file)
{
    const std::lock_guard lock(m_mutex);
    if (!ready())
        setUp();
    if (!ready() || path.empty() || path.size() >= PATH_MAX)
        return false;
    std::string temporary;
    Descriptor fd = makeTemporary(withEnd(m_base, kKept), temporary);
    if (!fd.valid())
        return false;
    std::string head(kKeptHeader);
    head.append(std::to_string(path.size())).append("\n").append(path);
    int failure = writeAll(fd.get(), head);
    if (failure == 0)
        failure = readBlocks(file, 0, [&fd](std::string_view bytes) { return writeAll(fd.get(), bytes); });
    return putInPlace(std::move(fd), temporary, withEnd(m_base, kKept), failure);
}

void RecoveryStore::release()
{
    const std::lock_guard lock(m_mutex);
    if (ready())
        ::unlinkat(m_directoryFd.get(), withEnd(m_base, kKept).c_str(), 0);
}

bool RecoveryStore::removeCopy()
{
    const std::lock_guard lock(m_mutex);
    if (!ready())
        return false;
    // unlinkat removes a link itself, never what it points to.
    if (::unlinkat(m_directoryFd.get(), withEnd(m_base, kCopy).c_str(), 0) != 0 && errno != ENOENT) {
        m_trouble = systemReason(errno);
        return false;
    }
    m_trouble.clear();
    return true;
}

void RecoveryStore::discard()
{
    const std::lock_guard lock(m_mutex);
    if (!ready())
        return;
    ::unlinkat(m_directoryFd.get(), withEnd(m_base, kCopy).c_str(), 0);
    removeTemporaries(m_directoryFd.get(), m_base);
    ::unlinkat(m_directoryFd.get(), withEnd(m_base, kLock).c_str(), 0);
    m_lock.reset();
}

// Takes the lock of another run's files when that run has ended; nothing
// while it still runs, or where its lock is not a file of the user's own.
Descriptor RecoveryStore::lockOfEndedRun(const std::string& base, bool makeMissing) const
{
    const std::string name = withEnd(base, kLock);
    Descriptor fd(openAt(m_directoryFd.get(), name, O_RDWR | O_NONBLOCK));
    // A copy without a lock file was left by hand; make one, so only one
    // starting program takes the copy.
    if (!fd.valid() && errno == ENOENT && makeMissing)
        fd.reset(openAt(m_directoryFd.get(), name, O_RDWR | O_CREAT | O_EXCL, 0600));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !ownRegularFile(info) || !lockWithoutWaiting(fd.get()))
        return {};
    return fd;
}

std::vector<LeftCopy> RecoveryStore::leftCopies()
{
    const std::lock_guard lock(m_mutex);
    std::vector<LeftCopy> found;
    if (!ready())
        return found;
    const int directory = m_directoryFd.get();
    std::vector<std::string> withCopy;
    std::vector<std::string> lockOnly;
    for (const std::string& name : NamesIn(directory)) {
        if (endsWith(name, kCopy))
            withCopy.push_back(name.substr(0, name.size() - kCopy.size()));
        else if (endsWith(name, kLock))
            lockOnly.push_back(name.substr(0, name.size() - kLock.size()));
    }

    std::vector<std::pair<std::pair<time_t, long>, LeftCopy>> dated;
    for (const std::string& base : withCopy) {
        if (base == m_base)
            continue;
        Descriptor lock = lockOfEndedRun(base, true);
        if (!lock.valid())
            continue;
        // Another program may have dealt with it while this one waited. Not
        // followed: a link or a FIFO is offered like a copy, found unreadable
        // and set aside.
        struct stat info {};
        if (::fstatat(directory, withEnd(base, kCopy).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        Descriptor own(::fcntl(directory, F_DUPFD_CLOEXEC, 0));
        if (!own.valid())
            continue;
        dated.emplace_back(std::pair(info.st_mtim.tv_sec, info.st_mtim.tv_nsec),
                           LeftCopy(std::move(own), m_directory, base, std::move(lock)));
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [written, left] : dated)
        found.push_back(std::move(left));

    // A run that ended before its first copy leaves only its lock file (and
    // perhaps the old content of a save it did not finish).
    for (const std::string& base : lockOnly) {
        if (base == m_base || existsAt(directory, withEnd(base, kCopy)) || existsAt(directory, withEnd(base, kKept)))
            continue;
        const Descriptor lock = lockOfEndedRun(base, false);
        if (lock.valid() && !existsAt(directory, withEnd(base, kCopy))) {
            removeTemporaries(directory, base);
            ::unlinkat(directory, withEnd(base, kLock).c_str(), 0);
        }
    }
    return found;
}

std::vector<InterruptedSave> RecoveryStore::interruptedSaves()
{
    const std::lock_guard lock(m_mutex);
    std::vector<InterruptedSave> found;
    if (!ready())
        return found;
    const int directory = m_directoryFd.get();
    for (const std::string& name : NamesIn(directory)) {
        if (!endsWith(name, kKept))
            continue;
        const std::string base = name.substr(0, name.size() - kKept.size());
        if (base == m_base)
            continue;
        Descriptor lock = lockOfEndedRun(base, true);
        if (!lock.valid())
            continue;
        struct stat info {};
        const Descriptor kept = openOwnFile(directory, name, info);
        const auto header = kept.valid() ? readKeptHeader(kept.get()) : std::nullopt;
        Descriptor own(::fcntl(directory, F_DUPFD_CLOEXEC, 0));
        if (!header) {
            // Not written by the store: never offered, never read again.
            ::renameat(directory, name.c_str(), directory, withEnd(name, kDamaged).c_str());
            continue;
        }
        if (own.valid())
            found.push_back(InterruptedSave(std::move(own), base, header->first, header->second, std::move(lock)));
    }
    return found;
}

InterruptedSave::InterruptedSave(Descriptor directory, std::string base, std::string path, std::size_t contentStart,
                                 Descriptor lock)
    : m_directory(std::move(directory)),
      m_base(std::move(base)),
      m_path(std::move(path)),
      m_contentStart(contentStart),
      m_lock(std::move(lock))
{
}

InterruptedSave::InterruptedSave(InterruptedSave&& other) noexcept = default;
InterruptedSave& InterruptedSave::operator=(InterruptedSave&& other) noexcept = default;
InterruptedSave::~InterruptedSave() = default;

bool InterruptedSave::restore(TextFileSystem& files) const
{
    struct stat info {};
    const Descriptor kept = openOwnFile(m_directory.get(), withEnd(m_base, kKept), info);
    if (!kept.valid())
        return false;
    const std::unique_ptr<ReplacingFile> file = files.openForReplacing(m_path);
    if (!file)
        return false;
    const int failure = readBlocks(kept.get(), static_cast<off_t>(m_contentStart), [&file](std::string_view bytes) {
        return file->write(bytes.data(), bytes.size()) == bytes.size() ? 0 : EIO;
    });
    return failure == 0 && file->finish() && file->replace();
}

void InterruptedSave::remove()
{
    removeOwnAt(m_directory.get(), withEnd(m_base, kKept));
    // A run that left no work of its own to offer leaves nothing at all.
    if (!existsAt(m_directory.get(), withEnd(m_base, kCopy))) {
        removeTemporaries(m_directory.get(), m_base);
        removeOwnAt(m_directory.get(), withEnd(m_base, kLock));
    }
    m_lock.reset();
}

bool RecoveryStore::adopt(LeftCopy& left)
{
    const std::lock_guard lock(m_mutex);
    if (!ready() || ::renameat(m_directoryFd.get(), withEnd(left.m_base, kCopy).c_str(), m_directoryFd.get(),
                               withEnd(m_base, kCopy).c_str()) != 0)
        return false;
    left.remove();
    return true;
}

}  // namespace tabulo
