#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tabulo {

// The files last opened or saved, newest first, each as the path its bytes
// reach, so that a name written in code page 932 is found again.
inline constexpr std::size_t kRecentFileCount = 8;

// `path` becomes the newest: moved to the front when it is listed, else put
// there, the oldest going when the list would pass kRecentFileCount. The
// same file written two ways ("/a/./b.txt") is one entry.
void NoteRecentFile(std::vector<std::string>& files, const std::string& path);
void ForgetRecentFile(std::vector<std::string>& files, const std::string& path);

// What the menu shows for each file: its name as the chooser shows it, and
// where two entries show the same name, each followed by its folder, so
// that every entry can be told apart.
std::vector<std::u32string> RecentFileLabels(const std::vector<std::string>& files);

}  // namespace tabulo
