/*
 * Checks the recent-files list. NoteRecentFile puts a path first, only once, and keeps at most
 * eight entries. ForgetRecentFile removes a path and leaves the rest in order. RecentFileLabels
 * turns the paths into labels. Two spellings of the same path count as one entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/recent_files.h"

namespace tabulo {
namespace {

using Files = std::vector<std::string>;

TEST(RecentFiles, TheNewestComesFirstOnceAndTheOldestGoesPastEight)
{
    struct Case {
        const char* what;
        Files before;
        std::string noted;
        Files after;
    };
    // In "written another way" the noted path is another spelling of the listed first entry, so
    // the listed spelling stays and no second entry is added.
    const Case cases[] = {
        {"into an empty list", {}, "/a.txt", {"/a.txt"}},
        {"a new file goes first", {"/a.txt", "/b.txt"}, "/c.txt", {"/c.txt", "/a.txt", "/b.txt"}},
        {"a listed file moves up", {"/a.txt", "/b.txt", "/c.txt"}, "/c.txt", {"/c.txt", "/a.txt", "/b.txt"}},
        {"written another way", {"/d/a.txt", "/b.txt"}, "/d/./x/../a.txt", {"/d/a.txt", "/b.txt"}},
        {"the ninth pushes the oldest out",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"},
         "/9",
         {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Files files = c.before;
        NoteRecentFile(files, c.noted);
        EXPECT_EQ(files, c.after);
    }
}

TEST(RecentFiles, AForgottenFileLeavesTheOthersInTheirOrder)
{
    Files files{"/a.txt", "/d/b.txt", "/c.txt"};
    ForgetRecentFile(files, "/d/../d/b.txt");
    EXPECT_EQ(files, (Files{"/a.txt", "/c.txt"}));
    // Forgetting a path that is not listed leaves the list as it was.
    ForgetRecentFile(files, "/not-listed.txt");
    EXPECT_EQ(files, (Files{"/a.txt", "/c.txt"}));
}

// Names alike are told apart by their folders; a name written in code page
// 932 shows decoded.
TEST(RecentFiles, LabelsShowTheNameAndTheFolderWhereNamesAreAlike)
{
    const Files files{"/home/u/見積.txt", "/srv/表.txt", "/home/u/old/見積.txt", "/mnt/\x90\x7D\x96\xCA.txt"};
    const std::vector<std::u32string> expected{U"見積.txt  (/home/u)", U"表.txt", U"見積.txt  (/home/u/old)",
                                               U"図面.txt"};
    EXPECT_EQ(RecentFileLabels(files), expected);
}

}  // namespace
}  // namespace tabulo
