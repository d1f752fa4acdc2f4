#include "exchange/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace tabulo {

namespace {

namespace fs = std::filesystem;

class LocalReadableFile final : public ReadableFile {
public:
    explicit LocalReadableFile(int fd) : m_fd(fd) {}
    ~LocalReadableFile() override { ::close(m_fd); }

    std::ptrdiff_t read(char* buffer, std::size_t size) override
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, size);
            if (n >= 0)
                return n;
            if (errno != EINTR)
                return -1;
        }
    }

private:
    int m_fd;
};

class LocalReplacingFile final : public ReplacingFile {
public:
    LocalReplacingFile(int fd, fs::path temporary, fs::path target)
        : m_fd(fd), m_temporary(std::move(temporary)), m_target(std::move(target))
    {
    }

    ~LocalReplacingFile() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_replaced)
            ::unlink(m_temporary.c_str());
    }

    std::size_t write(const char* data, std::size_t size) override
    {
        if (m_fd < 0)
            return 0;
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::write(m_fd, data + done, size - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    bool finish() override
    {
        if (m_fd < 0)
            return m_finished;
        const bool synced = ::fsync(m_fd) == 0;
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        m_finished = synced && closed;
        return m_finished;
    }

    bool replace() override
    {
        if (!m_finished || m_replaced)
            return m_replaced;
        if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
            return false;
        m_replaced = true;
        // Make the new name itself durable; the content already is.
        const fs::path directory = m_target.parent_path().empty() ? fs::path(".") : m_target.parent_path();
        const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
    }

private:
    int m_fd;
    fs::path m_temporary;
    fs::path m_target;
    bool m_finished = false;
    bool m_replaced = false;
};

std::string uniqueSuffix(int attempt)
{
    static unsigned counter = 0;
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long long mix = ticks ^ (static_cast<unsigned long long>(::getpid()) << 32) ^
                                   (++counter * 0x9E3779B97F4A7C15ULL) ^ static_cast<unsigned long long>(attempt);
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    unsigned long long v = mix;
    for (int i = 0; i < 8; ++i) {
        suffix.push_back(digits[v % 36]);
        v /= 36;
    }
    return suffix;
}

}  // namespace

std::unique_ptr<ReadableFile> LocalFileSystem::openForReading(const std::string& path)
{
    // Non-blocking so that a named pipe without a writer cannot hang the
    // program; anything but a regular file is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::make_unique<LocalReadableFile>(fd);
}

std::unique_ptr<ReplacingFile> LocalFileSystem::openForReplacing(const std::string& path)
{
    if (path.empty())
        return nullptr;
    std::error_code error;
    fs::path target(path);
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        const fs::path resolved = fs::weakly_canonical(target, error);
        if (error)
            return nullptr;
        target = resolved;
    }
    if (!target.has_filename())
        return nullptr;

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return nullptr;

    const fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(1, '.');
        name.append(target.filename().string()).append(".tabulo-").append(uniqueSuffix(attempt)).append(".tmp");
        fs::path temporary = directory / name;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        // The saved file keeps the owner and permissions of the old one (the
        // owner only where the system allows it, as for root); a new file
        // gets the usual ones (0666 less the umask, from open).
        if (exists) {
            [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
            ::fchmod(fd, old.st_mode & 07777);
        }
        return std::make_unique<LocalReplacingFile>(fd, std::move(temporary), std::move(target));
    }
    return nullptr;
}

}  // namespace tabulo
