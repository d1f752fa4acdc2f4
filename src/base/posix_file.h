#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/descriptor.h"

namespace tabulo {

// The few POSIX file steps that the saves and the recovery store share. A
// signal that arrives while the program waits on a slow disk or a network
// file system interrupts a call (EINTR) or cuts a transfer short; neither
// is a failure, and no caller should have to know that.

// Calls `call` again for as long as a signal interrupts it; returns what the
// last call returned (negative with errno set on a failure).
template <typename Call>
auto Uninterrupted(Call call)
{
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

// How far a whole read or write got: `done` bytes, and the errno of the
// call that stopped it, 0 when all was done (or a read reached the end).
struct Transfer {
    std::size_t done = 0;
    int error = 0;
};

// Writes all of `bytes` at the file's position, or at `offset`, however
// many calls that takes. A write that takes nothing counts as a full disk.
Transfer WriteAll(int fd, std::string_view bytes);
Transfer WriteAllAt(int fd, std::string_view bytes, off_t offset);
// Reads until `size` bytes are in or the file ends, from the file's
// position or from `offset`.
Transfer ReadAll(int fd, char* into, std::size_t size);
Transfer ReadAllAt(int fd, char* into, std::size_t size, off_t offset);

// Makes the directory's entries durable: a file renamed into it survives a
// crash under its new name only after this. `directory` may be opened with
// O_PATH. False when the system reported an error.
bool SyncDirectory(int directory);

// The names of the directory's entries ("." and ".." among them); none when
// it cannot be read.
std::vector<std::string> NamesIn(int directory);

}  // namespace tabulo
