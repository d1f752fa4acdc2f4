#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace tabulo::testing {

// The user the file tests act as: "nobody" where they run as root, whose
// permissions would hide every fault; otherwise the user running them, and
// the cases that need a file of someone else's are left out.
constexpr uid_t kUser = 65534;

inline bool RunsAsRoot()
{
    return ::geteuid() == 0;
}

// Makes a file or directory the user's own (a link itself, not its target).
inline void GiveToUser(const std::filesystem::path& path)
{
    if (RunsAsRoot()) {
        ASSERT_EQ(::lchown(path.c_str(), kUser, kUser), 0) << path;
    }
}

}  // namespace tabulo::testing
