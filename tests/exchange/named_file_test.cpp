#include <gtest/gtest.h>

#include "exchange/text_file.h"
#include "exchange_support.h"
#include "worksheet/document.h"
#include "worksheet/messages.h"

namespace tabulo {
namespace {

using testing::FakeDirectory;
using testing::FakeMessageBox;
using testing::MemoryFileSystem;
using testing::StartedState;

// A file named on the command line or dropped on the window is read as the
// chooser reads it, under its own name, and the chooser then stands in its
// folder.
TEST(NamedFile, OpensUnderItsOwnNameAndItsFolderBecomesCurrent)
{
    struct Case {
        std::string path;
        std::vector<std::string> directories;  // those that can be entered
        std::string folder;
        std::u32string name;
    };
    const Case cases[] = {
        {"/srv/work/見積.txt", {"/srv/work"}, "/srv/work", U"見積.txt"},
        // A folder that cannot be entered leaves the current one; the file
        // is still read through its own path.
        {"/srv/locked/a.txt", {}, "/home/user", U"a.txt"},
        // Windows names in code page 932 are shown decoded.
        {"/srv/\x90\x7D\x96\xCA.txt", {"/srv"}, "/srv", U"図面.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ProgramState state = StartedState();
        state.file.FileMode = FileMode::Save;  // the chooser is open to save
        MemoryFileSystem files;
        files.files[c.path] = "ab\r\n";
        FakeDirectory directory("/home/user", c.directories);
        FakeMessageBox messages;
        const NamedFileOpening opening = OpenNamedFile(state, c.path, files, directory, messages);
        EXPECT_EQ(opening.outcome, FileOutcome::Done);
        EXPECT_EQ(opening.folder, c.folder);
        EXPECT_EQ(directory.current, c.folder);
        EXPECT_EQ(state.worksheet.text(1, 1), U"ab");
        EXPECT_EQ(state.file.LastFileName, c.name);
        EXPECT_EQ(state.file.FileMode, FileMode::Save);
        EXPECT_TRUE(messages.shown.empty());
    }
}

// The encoding chosen in the chooser's open box was chosen for the files
// opened there; a file named on the command line or dropped is found out.
TEST(NamedFile, IsReadAsItsBytesSayWhateverTheChooserHasChosen)
{
    for (OpenEncoding chosen : {OpenEncoding::Utf8, OpenEncoding::Utf16}) {
        ProgramState state = StartedState();
        state.file.OpenEncoding = chosen;
        MemoryFileSystem files;
        files.files["/srv/a.txt"] = "\x95\x5C\r\n";  // "表" in code page 932
        FakeDirectory directory("/home/user", {"/srv"});
        FakeMessageBox messages;
        EXPECT_EQ(OpenNamedFile(state, "/srv/a.txt", files, directory, messages).outcome, FileOutcome::Done);
        EXPECT_EQ(state.worksheet.text(1, 1), U"表");
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(state.file.OpenEncoding, chosen) << "the chooser's choice stays for the chooser";
    }
}

TEST(NamedFile, AFileThatCannotBeReadShowsTheFileErrorBoxAndCancelGivesUp)
{
    ProgramState state = StartedState();
    MemoryFileSystem files;
    FakeDirectory directory("/home/user", {"/srv"});
    FakeMessageBox messages;
    messages.answers = {Answer::Cancel};
    const NamedFileOpening opening = OpenNamedFile(state, "/srv/gone.txt", files, directory, messages);
    EXPECT_EQ(opening.outcome, FileOutcome::GaveUp);
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text, msg::kFileError);
    EXPECT_EQ(state.worksheet.text(1, 1), U"");
}

}  // namespace
}  // namespace tabulo
