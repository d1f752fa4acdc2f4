/*
 * Keeps a most-recent-first list of file paths and makes menu labels from it. Each path is stored
 * lexically normalized, listed once, and the list is capped at kRecentFileCount.
 */
#include "exchange/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "exchange/file_name.h"

namespace tabulo {

namespace {

std::string normalPath(const std::string& path)
{
    // Rewrites only the text ("a/./b/../c" becomes "a/c"); the disk is not consulted.
    return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace

void NoteRecentFile(std::vector<std::string>& files, const std::string& path)
{
    const std::string normal = normalPath(path);
    // Removing first keeps each path once: a path already listed moves to the front.
    ForgetRecentFile(files, normal);
    files.insert(files.begin(), normal);
    if (files.size() > kRecentFileCount)
        files.resize(kRecentFileCount);
}

void ForgetRecentFile(std::vector<std::string>& files, const std::string& path)
{
    const std::string normal = normalPath(path);
    std::erase_if(files, [&](const std::string& listed) { return normalPath(listed) == normal; });
}

std::vector<std::u32string> RecentFileLabels(const std::vector<std::string>& files)
{
    std::vector<std::u32string> names;
    names.reserve(files.size());
    for (const std::string& file : files)
        names.push_back(ShownFileName(std::filesystem::path(file).filename().string()));
    std::vector<std::u32string> labels = names;
    // Only clashing names get their folder, so "a/x.txt" and "b/x.txt" show as "x.txt  (a)" and
    // "x.txt  (b)".
    for (std::size_t i = 0; i < files.size(); ++i)
        if (std::count(names.begin(), names.end(), names[i]) > 1)
            labels[i] += U"  (" + ShownFileName(std::filesystem::path(files[i]).parent_path().string()) + U")";
    return labels;
}

}  // namespace tabulo
