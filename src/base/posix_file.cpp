#include "base/posix_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace tabulo {

namespace {

// Repeats `call(from, size)`, which moves at most `size` bytes starting
// `from` bytes into the transfer, until `size` bytes are moved or a call
// moves none; `noneMoved` is the error that stands for (0 for a read, which
// has reached the end of the file).
template <typename Call>
Transfer whole(std::size_t size, int noneMoved, Call call)
{
    Transfer transfer;
    while (transfer.done < size) {
        const ssize_t n = Uninterrupted([&] { return call(transfer.done, size - transfer.done); });
        if (n < 0) {
            transfer.error = errno;
            break;
        }
        if (n == 0) {
            transfer.error = noneMoved;
            break;
        }
        transfer.done += static_cast<std::size_t>(n);
    }
    return transfer;
}

off_t plus(off_t offset, std::size_t from)
{
    return offset + static_cast<off_t>(from);
}

}  // namespace

Transfer WriteAll(int fd, std::string_view bytes)
{
    return whole(bytes.size(), ENOSPC,
                 [&](std::size_t from, std::size_t size) { return ::write(fd, bytes.data() + from, size); });
}

Transfer WriteAllAt(int fd, std::string_view bytes, off_t offset)
{
    return whole(bytes.size(), ENOSPC, [&](std::size_t from, std::size_t size) {
        return ::pwrite(fd, bytes.data() + from, size, plus(offset, from));
    });
}

Transfer ReadAll(int fd, char* into, std::size_t size)
{
    return whole(size, 0, [&](std::size_t from, std::size_t rest) { return ::read(fd, into + from, rest); });
}

Transfer ReadAllAt(int fd, char* into, std::size_t size, off_t offset)
{
    return whole(size, 0, [&](std::size_t from, std::size_t rest) {
        return ::pread(fd, into + from, rest, plus(offset, from));
    });
}

bool SyncDirectory(int directory)
{
    // fsync refuses a descriptor opened with O_PATH; one opened to read the
    // same directory serves.
    const Descriptor fd(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

std::vector<std::string> NamesIn(int directory)
{
    std::vector<std::string> names;
    Descriptor fd(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        return names;
    DIR* listing = ::fdopendir(fd.get());
    if (listing == nullptr)
        return names;
    fd.release();  // closedir closes it
    while (const dirent* entry = ::readdir(listing))
        names.emplace_back(entry->d_name);
    ::closedir(listing);
    return names;
}

}  // namespace tabulo
