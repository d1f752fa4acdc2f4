#include "exchange/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/posix_file.h"

namespace tabulo {

namespace {

// Links followed from the path a save was given before it gives up: the
// kernel's own limit for one path.
constexpr int kMaxLinks = 40;

constexpr std::string_view kTemporaryPrefix = ".tabulo-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// Writes at `offset` until all is written or the system refuses; returns
// how much was written.
std::size_t writeAt(int fd, const char* data, std::size_t size, std::size_t offset)
{
    return WriteAllAt(fd, std::string_view(data, size), static_cast<off_t>(offset)).done;
}

// Temporary names carry the process that made them, so that a later save
// can tell a stale one (its process is gone) from one being written. A
// process id means something only on the machine and in the process
// namespace that made it, and a directory may be shared beyond them: the
// names also carry a tag of both, and only names with this tag are judged.
const std::string& machineTag()
{
    static const std::string tag = [] {
        std::string where(256, '\0');
        if (::gethostname(where.data(), where.size() - 1) != 0)
            where.clear();
        where.resize(where.find('\0'));
        char space[64];
        const ssize_t n = ::readlink("/proc/self/ns/pid", space, sizeof space);
        if (n > 0)
            where.append(space, static_cast<std::size_t>(n));
        std::uint32_t hash = 2166136261u;  // FNV-1a
        for (const char ch : where)
            hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
        static const char digits[] = "0123456789abcdef";
        std::string text;
        for (int shift = 28; shift >= 0; shift -= 4)
            text.push_back(digits[(hash >> shift) & 0xF]);
        return text;
    }();
    return tag;
}

// ".tabulo-<tag>-<pid>-<n>.tmp": under 50 bytes, whatever the target's name
// is.
std::string temporaryName()
{
    static unsigned counter = 0;
    std::string name(kTemporaryPrefix);
    name.append(machineTag()).append("-").append(std::to_string(::getpid()));
    name.append("-").append(std::to_string(++counter)).append(kTemporarySuffix);
    return name;
}

// The process that made a temporary file of this program on this machine,
// or nothing for any other name. The whole name must be one temporaryName()
// makes, counter included: a user's own ".tabulo-<tag>-<pid>-my notes.tmp"
// is no temporary of ours and must never go.
std::optional<pid_t> temporaryMaker(std::string_view name)
{
    const std::string mine = std::string(kTemporaryPrefix) + machineTag() + "-";
    if (name.size() <= mine.size() + kTemporarySuffix.size() || name.substr(0, mine.size()) != mine ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return std::nullopt;
    name = name.substr(mine.size(), name.size() - mine.size() - kTemporarySuffix.size());
    long long pid = 0;
    std::size_t i = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < (1LL << 32); ++i)
        pid = pid * 10 + (name[i] - '0');
    if (i == 0 || i == name.size() || name[i] != '-' || pid <= 0 || pid >= (1LL << 31))
        return std::nullopt;
    const std::string_view counter = name.substr(i + 1);
    constexpr std::size_t kCounterDigits = 10;  // an unsigned counter's largest value
    if (counter.empty() || counter.size() > kCounterDigits || counter.front() == '0' ||
        !std::all_of(counter.begin(), counter.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

// Removes the temporary files that saves of this program, killed before
// they ended, left in the directory: its own (this user's), made here, by a
// process that no longer exists.
void removeStaleTemporaries(int directory)
{
    for (const std::string& name : NamesIn(directory)) {
        const std::optional<pid_t> maker = temporaryMaker(name);
        if (!maker || *maker == ::getpid() || ::kill(*maker, 0) == 0 || errno != ESRCH)
            continue;
        struct stat info {};
        if (::fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlinkat(directory, name.c_str(), 0);
    }
}

// Whether a link may be followed where it stands. The save follows links
// itself, so the kernel's rule for shared directories (protected_symlinks)
// never sees it: in a sticky directory that everybody may write, such as
// /tmp, another user's link could aim the save at any file of ours. As the
// kernel does, such a link is followed only when it is our own or the
// directory owner's.
bool mayFollow(const std::string& link, const struct stat& info)
{
    const std::size_t slash = link.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : link.substr(0, slash));
    struct stat where {};
    if (::stat(directory.c_str(), &where) != 0)
        return false;
    const bool shared = (where.st_mode & S_ISVTX) != 0 && (where.st_mode & S_IWOTH) != 0;
    return !shared || info.st_uid == ::geteuid() || info.st_uid == where.st_uid;
}

// Where a save to `path` must write: the path itself, or the end of its
// chain of symbolic links, which may not exist yet. Nothing for a loop, a
// chain too long, a link that cannot be read, or another user's link in a
// shared directory (mayFollow).
std::optional<std::string> followLinks(std::string path)
{
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
        if (!S_ISLNK(info.st_mode))
            return path;
        if (!mayFollow(path, info))
            return std::nullopt;
        std::string target(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
            if (n <= 0)
                return std::nullopt;
            if (static_cast<std::size_t>(n) < target.size()) {
                target.resize(static_cast<std::size_t>(n));
                break;
            }
            target.resize(target.size() * 2);  // the link grew meanwhile
        }
        // A relative link is relative to the directory the link stands in.
        if (target.front() != '/') {
            const std::size_t slash = path.rfind('/');
            target.insert(0, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
        }
        path = std::move(target);
    }
    return std::nullopt;
}

struct Place {
    std::string directory;
    std::string name;
};

std::optional<Place> splitPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    Place place;
    if (slash == std::string::npos) {
        place.directory = ".";
        place.name = path;
    } else {
        place.directory = slash == 0 ? "/" : path.substr(0, slash);
        place.name = path.substr(slash + 1);
    }
    if (place.name.empty() || place.name == "." || place.name == "..")
        return std::nullopt;
    return place;
}

class LocalReadableFile final : public ReadableFile {
public:
    explicit LocalReadableFile(Descriptor fd) : m_fd(std::move(fd)) {}

    std::ptrdiff_t read(char* buffer, std::size_t size) override
    {
        const ssize_t n = Uninterrupted([&] { return ::read(m_fd.get(), buffer, size); });
        return n >= 0 ? n : -1;
    }

private:
    Descriptor m_fd;
};

// The new content in a temporary file beside the target, renamed over it
// when complete.
class LocalReplacingFile final : public ReplacingFile {
public:
    // `name` is empty for a file that has no name yet (O_TMPFILE).
    LocalReplacingFile(Descriptor directory, Descriptor file, std::string name, std::string target)
        : m_directory(std::move(directory)),
          m_file(std::move(file)),
          m_name(std::move(name)),
          m_target(std::move(target))
    {
    }

    ~LocalReplacingFile() override
    {
        m_file.reset();  // a file without a name goes with it
        if (!m_replaced && !m_name.empty())
            ::unlinkat(m_directory.get(), m_name.c_str(), 0);
    }

    std::size_t write(const char* data, std::size_t size) override
    {
        if (!m_file || m_finished)
            return 0;
        const std::size_t done = writeAt(m_file.get(), data, size, m_size);
        m_size += done;
        return done;
    }

    bool finish() override
    {
        if (m_finished || !m_file)
            return m_finished;
        bool done = ::fsync(m_file.get()) == 0;
        // A file without a name stays open: it is given one through its
        // descriptor.
        if (!m_name.empty())
            done = m_file.close() && done;
        m_finished = done;
        return done;
    }

    bool replace() override
    {
        if (!m_finished || m_replaced)
            return m_replaced;
        if (m_name.empty() && !giveName())
            return false;
        if (::renameat(m_directory.get(), m_name.c_str(), m_directory.get(), m_target.c_str()) != 0)
            return false;
        m_replaced = true;
        m_file.reset();
        // Make the new name itself durable; the content already is.
        SyncDirectory(m_directory.get());
        return true;
    }

private:
    // Links the unnamed file into the directory under a temporary name.
    // Through /proc any user may; AT_EMPTY_PATH needs a privilege.
    bool giveName()
    {
        const std::string self = "/proc/self/fd/" + std::to_string(m_file.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = temporaryName();
            if (::linkat(AT_FDCWD, self.c_str(), m_directory.get(), name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
                if (errno == EEXIST)
                    continue;
                if (::linkat(m_file.get(), "", m_directory.get(), name.c_str(), AT_EMPTY_PATH) != 0) {
                    if (errno == EEXIST)
                        continue;
                    return false;
                }
            }
            m_name = std::move(name);
            return true;
        }
        return false;
    }

    Descriptor m_directory;
    Descriptor m_file;
    std::string m_name;
    std::string m_target;
    std::size_t m_size = 0;
    bool m_finished = false;
    bool m_replaced = false;
};

// The new content written over the old one in the target itself, for where
// no temporary file will do. The old bytes it overwrites are kept, so a
// save given up before the end can put them back, and the whole old content
// is handed to the keeper before the first write, for a save killed in the
// middle; the old length is cut off only once all of the new content is on
// the disk.
class InPlaceReplacingFile final : public ReplacingFile {
public:
    InPlaceReplacingFile(Descriptor file, bool readable, std::size_t oldSize, OldContentKeeper* keeper,
                         std::string path)
        : m_file(std::move(file)),
          m_readable(readable),
          m_oldSize(oldSize),
          m_keeper(readable ? keeper : nullptr),
          m_path(std::move(path))
    {
    }

    ~InPlaceReplacingFile() override
    {
        bool whole = m_cut || m_size == 0;
        if (m_file && !whole && m_readable) {
            const std::size_t back = std::min(m_old.size(), m_size);
            whole = writeAt(m_file.get(), m_old.data(), back, 0) == back &&
                    ::ftruncate(m_file.get(), static_cast<off_t>(m_oldSize)) == 0 && ::fsync(m_file.get()) == 0;
        }
        // Where the old bytes could not be put back, the keeper's copy is
        // all that is left of them: it stays for the next start.
        if (m_kept && whole)
            m_keeper->release();
    }

    std::size_t write(const char* data, std::size_t size) override
    {
        if (!m_file || m_finished)
            return 0;
        if (m_keeper && !m_kept)
            m_kept = m_keeper->keep(m_path, m_file.get());
        if (m_readable && !keepOldBytes(m_size + size))
            return 0;
        const std::size_t done = writeAt(m_file.get(), data, size, m_size);
        m_size += done;
        return done;
    }

    bool finish() override
    {
        if (m_finished || !m_file)
            return m_finished;
        if (::fsync(m_file.get()) != 0 || ::ftruncate(m_file.get(), static_cast<off_t>(m_size)) != 0)
            return false;
        m_cut = true;  // from here on the file holds the new content only
        const bool synced = ::fsync(m_file.get()) == 0;
        m_finished = m_file.close() && synced;
        return m_finished;
    }

    // The content stands in the file already.
    bool replace() override { return m_finished; }

    bool undoable() const override { return m_readable; }

private:
    // Reads the old bytes up to `end` that are not kept yet.
    bool keepOldBytes(std::size_t end)
    {
        const std::size_t wanted = std::min(end, m_oldSize);
        const std::size_t have = m_old.size();
        if (have >= wanted)
            return true;
        m_old.resize(wanted);
        const Transfer got = ReadAllAt(m_file.get(), m_old.data() + have, wanted - have, static_cast<off_t>(have));
        m_old.resize(have + got.done);
        if (got.error != 0)
            return false;
        if (m_old.size() < wanted)
            m_oldSize = m_old.size();  // the file was shorter than it looked
        return true;
    }

    Descriptor m_file;
    bool m_readable;
    std::size_t m_oldSize;
    OldContentKeeper* m_keeper;
    std::string m_path;
    bool m_kept = false;
    std::string m_old;
    std::size_t m_size = 0;
    bool m_cut = false;
    bool m_finished = false;
};

// What a call of the xattr family gives, asked first for its size; nothing
// when it fails (errno says why).
template <typename Call>
std::optional<std::string> attributeBytes(Call call)
{
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t n = call(bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.resize(static_cast<std::size_t>(n));
            return bytes;
        }
        if (errno != ERANGE)  // it grew between the two calls
            return std::nullopt;
    }
}

// The names of the file's extended attributes: none where the file system
// has no such attributes, nothing where they cannot be listed.
std::optional<std::vector<std::string>> attributeNames(int fd)
{
    const std::optional<std::string> list =
        attributeBytes([fd](char* into, std::size_t size) { return ::flistxattr(fd, into, size); });
    if (!list)
        return errno == ENOTSUP ? std::optional<std::vector<std::string>>(std::vector<std::string>()) : std::nullopt;
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list->size();) {
        const std::size_t end = std::min(list->find('\0', at), list->size());
        if (end > at)
            names.push_back(list->substr(at, end - at));
        at = end + 1;
    }
    return names;
}

std::optional<std::string> attributeValue(int fd, const std::string& name)
{
    return attributeBytes(
        [fd, &name](char* into, std::size_t size) { return ::fgetxattr(fd, name.c_str(), into, size); });
}

// Makes the extended attributes of `to` those of `from`: its access control
// list (system.posix_acl_access) and every other one the user may read.
// False where one cannot be read or set (another user's attribute the
// kernel keeps, a value the user may not read): the new file would then
// give away, or lose, something the old one had.
bool copyAttributes(int from, int to)
{
    const std::optional<std::vector<std::string>> had = attributeNames(from);
    const std::optional<std::vector<std::string>> has = attributeNames(to);
    if (!had || !has)
        return false;
    // An access control list the new file took from its directory's default
    // one is not the old file's.
    for (const std::string& name : *has)
        if (std::find(had->begin(), had->end(), name) == had->end() && ::fremovexattr(to, name.c_str()) != 0 &&
            errno != ENODATA)
            return false;
    return std::all_of(had->begin(), had->end(), [from, to](const std::string& name) {
        const std::optional<std::string> value = attributeValue(from, name);
        // A label the system gave the new file already (security.selinux)
        // may not be set by the user, but needs no setting.
        return value && (attributeValue(to, name) == value ||
                         ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) == 0);
    });
}

// Opens the existing target the way a save in place would, which is also
// the test whether the user may write it at all. Read access too, where the
// user has it, to keep the bytes a save in place overwrites.
Descriptor openExisting(int directory, const std::string& name, const struct stat& old, bool& readable)
{
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    readable = true;
    Descriptor file(::openat(directory, name.c_str(), O_RDWR | flags));
    if (!file && errno == EACCES) {
        readable = false;
        file = Descriptor(::openat(directory, name.c_str(), O_WRONLY | flags));
    }
    struct stat opened {};
    if (!file || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != old.st_dev ||
        opened.st_ino != old.st_ino)
        return Descriptor();
    return file;
}

// Gives the new file the owner, group and permissions of the old one.
// False when the owner or group cannot be kept: the user may write the file
// but does not own it, and replacing it would make it theirs.
bool takeOver(int file, const struct stat& old)
{
    struct stat made {};
    if (::fstat(file, &made) != 0)
        return false;
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && ::fchown(file, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(file, old.st_mode & 07777) == 0;
}

}  // namespace

std::unique_ptr<ReadableFile> LocalFileSystem::openForReading(const std::string& path)
{
    // Non-blocking so that a named pipe without a writer cannot hang the
    // program; anything but a regular file is refused below.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat info {};
    if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    return std::make_unique<LocalReadableFile>(std::move(fd));
}

std::unique_ptr<ReplacingFile> LocalFileSystem::openForReplacing(const std::string& path)
{
    if (path.empty())
        return nullptr;
    const std::optional<std::string> target = followLinks(path);
    const std::optional<Place> place = target ? splitPath(*target) : std::nullopt;
    if (!place)
        return nullptr;
    Descriptor directory(::open(place->directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!directory)
        return nullptr;

    struct stat old {};
    const bool exists = ::fstatat(directory.get(), place->name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT)
        return nullptr;
    if (exists && !S_ISREG(old.st_mode))
        return nullptr;
    // A rename needs only the directory's permission; the file's own is
    // asked here, so a file the user made read-only stays as it is.
    bool readable = false;
    Descriptor existing;
    if (exists && !(existing = openExisting(directory.get(), place->name, old, readable)))
        return nullptr;

    // A file of several names is one file to the user: a new file renamed
    // over one name would leave the others with the old content, so it is
    // written where it is.
    const bool severalNames = exists && old.st_nlink > 1;
    Descriptor file;
    std::string name;
#ifdef O_TMPFILE
    if (!severalNames && m_temporaries == Temporaries::UnnamedWherePossible) {
        file = Descriptor(::openat(directory.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        // Without /proc an unprivileged process cannot give it a name.
        const std::string self = "/proc/self/fd/" + std::to_string(file.get());
        if (file && ::access(self.c_str(), F_OK) != 0)
            file.reset();
    }
#endif
    for (int attempt = 0; !severalNames && !file && attempt < 100; ++attempt) {
        name = temporaryName();
        file = Descriptor(
            ::openat(directory.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (!file && errno != EEXIST)
            break;
    }
    // Also after an unnamed one: it gets a name for the moment between its
    // linking and its renaming, where a kill leaves it behind too.
    if (file)
        removeStaleTemporaries(directory.get());

    // A new file gets the usual permissions (0666 less the umask, from
    // open); one that replaces another takes over its owner, permissions and
    // attributes.
    if (file && exists && !(takeOver(file.get(), old) && copyAttributes(existing.get(), file.get()))) {
        file.reset();
        if (!name.empty())
            ::unlinkat(directory.get(), name.c_str(), 0);
    }
    if (file)
        return std::make_unique<LocalReplacingFile>(std::move(directory), std::move(file), std::move(name),
                                                    place->name);
    if (existing) {
        // The keeper's copy is offered back at a later start, perhaps in
        // another directory.
        std::error_code error;
        const std::filesystem::path whole = std::filesystem::absolute(*target, error);
        return std::make_unique<InPlaceReplacingFile>(std::move(existing), readable,
                                                      static_cast<std::size_t>(old.st_size), m_keeper,
                                                      error ? *target : whole.string());
    }
    return nullptr;
}

std::optional<std::string> LocalFileSystem::realPath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

}  // namespace tabulo
