// Saving over the document's file, and what an opened file leaves of the
// sheet it was opened over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exchange/document_file.h"
#include "exchange/file_chooser.h"
#include "exchange/import_text.h"
#include "exchange_support.h"
#include "worksheet/document.h"
#include "worksheet/messages.h"
#include "worksheet/startup.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;
using testing::MemoryFileSystem;
using testing::Select;
using testing::StartedState;

// The started program state cut down to a 4 x 4 grid, then StartDocument; every test below begins
// from this sheet.
ProgramState smallSheet()
{
    ProgramState state = StartedState();
    ResizeAllGrids(state, 4, 4);  // three rows and columns of data
    StartDocument(state);
    return state;
}

// Directories as the chooser lists them, in memory: "/d" holds a file whose
// name Windows wrote in code page 932.
class ListedDirectories : public FileBrowser {
public:
    std::vector<std::string> drives() override { return {"/"}; }
    // Only "/d" can be listed, and every other directory gives nullopt. Its listing has an empty
    // first member and two file names, one of them written as raw code page 932 bytes.
    std::optional<DirectoryEntries> list(const std::string& directory) override
    {
        if (directory != "/d")
            return std::nullopt;
        return DirectoryEntries{{}, {"\x90\x7D\x96\xCA.txt", "a.txt"}};
    }
};

TEST(DocumentFilePath, IsTheNameInItsDirectoryAsTheChooserReachedIt)
{
    struct Case {
        std::u32string name;
        std::string directory;
        std::optional<std::string> path;
    };
    // A relative name is joined to its directory with one slash, also under "/". A name starting
    // with "/" ignores the directory, and "~/" takes the home directory passed below as
    // "/home/me". Under "/d" the path uses the name's bytes as the directory lists them, not its
    // UTF-8. An empty name has no path.
    const Case cases[] = {
        {U"表.txt", "/home/user", "/home/user/表.txt"}, {U"表.txt", "/", "/表.txt"},
        {U"図面.txt", "/d", "/d/\x90\x7D\x96\xCA.txt"}, {U"/srv/表.txt", "/home/user", "/srv/表.txt"},
        {U"~/表.txt", "/d", "/home/me/表.txt"},         {U"", "/home/user", std::nullopt},
    };
    ListedDirectories browser;
    for (const Case& c : cases) {
        DocumentState document;
        document.fileName = c.name;
        document.directory = c.directory;
        EXPECT_EQ(DocumentFilePath(document, browser, "/home/me"), c.path) << ToUtf8(c.name);
    }
}

TEST(SaveDocumentFile, WritesTheWholeSheetInItsEncodingAndLeavesTheSelectionAlone)
{
    ProgramState state = smallSheet();
    state.worksheet.setText(1, 1, U"表");
    state.worksheet.setText(3, 3, U"ab");
    MarkDocumentSaved(state, U"表.txt", "/d");
    // The encoding is set after the document was marked saved, and the save below uses it, so the
    // file comes out in UTF-8.
    state.file.SaveEncoding = SaveEncoding::Utf8;
    state.worksheet.setText(2, 2, U"┼");
    Select(state, {1, 2, 1, 2});
    state.worksheet.setCurrent(2, 1);
    ASSERT_TRUE(HasUnsavedChanges(state));

    MemoryFileSystem files;
    ListedDirectories browser;
    FakeMessageBox messages;
    EXPECT_EQ(SaveDocumentFile(state, files, browser, messages), FileOutcome::Done);
    // Each of a row's three cells takes two columns: 表 fills one, an empty cell is two spaces and
    // ab fills one. Every row ends in CR LF, and the selection and current cell change nothing in
    // the file.
    EXPECT_EQ(files.files["/d/表.txt"], "表    \r\n  ┼  \r\n    ab\r\n");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(state.worksheet.selection(), (CellRect{1, 2, 1, 2}));
    EXPECT_EQ(state.worksheet.currentRow(), 2);
    EXPECT_EQ(state.worksheet.currentColumn(), 1);
    EXPECT_FALSE(HasUnsavedChanges(state));
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "表.txt - Tabulo");
}

// A file named on the command line that is not there yet: the sheet is
// named after it and 上書き保存 creates it.
TEST(SaveDocumentFile, CreatesTheNewFileTheCommandLineNamed)
{
    ProgramState state = smallSheet();
    // Naming a file that does not exist yet sets the caption and LastFileName and counts as saved;
    // the first edit adds the asterisk to the caption.
    NameNewFile(state, "/d/新しい.txt");
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "新しい.txt - Tabulo");
    EXPECT_EQ(state.file.LastFileName, U"新しい.txt");
    EXPECT_FALSE(HasUnsavedChanges(state));
    state.worksheet.setText(1, 1, U"表");
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "*新しい.txt - Tabulo");

    MemoryFileSystem files;
    ListedDirectories browser;
    FakeMessageBox messages;
    // No encoding was chosen, so the file is written in code page 932, with the same two-column
    // cells and CR LF line ends as the UTF-8 save.
    EXPECT_EQ(SaveDocumentFile(state, files, browser, messages), FileOutcome::Done);
    EXPECT_EQ(files.files["/d/新しい.txt"], "\x95\x5C    \r\n      \r\n      \r\n");  // code page 932
    EXPECT_FALSE(HasUnsavedChanges(state));
}

TEST(SaveDocumentFile, ASheetOfNoFileWritesNothing)
{
    ProgramState state = smallSheet();
    state.worksheet.setText(1, 1, U"表");
    MemoryFileSystem files;
    ListedDirectories browser;
    FakeMessageBox messages;
    // With no file name the save gives up without writing, and the edit stays unsaved.
    EXPECT_EQ(SaveDocumentFile(state, files, browser, messages), FileOutcome::GaveUp);
    EXPECT_TRUE(files.files.empty());
    EXPECT_TRUE(HasUnsavedChanges(state));
}

TEST(SaveDocumentFile, GivingUpInTheFileErrorBoxKeepsTheWorkUnsaved)
{
    ProgramState state = smallSheet();
    MarkDocumentSaved(state, U"a.txt", "/d");
    state.worksheet.setText(1, 1, U"表");
    MemoryFileSystem files;
    // The first open for replacing fails; answering Cancel in the single error box makes the save
    // give up.
    files.openForReplacingFailures = 1;
    ListedDirectories browser;
    FakeMessageBox messages;
    messages.answers = {Answer::Cancel};
    EXPECT_EQ(SaveDocumentFile(state, files, browser, messages), FileOutcome::GaveUp);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, msg::kFileError);
    EXPECT_TRUE(HasUnsavedChanges(state));
}

// onlyTheFile is the expected result of SheetHoldsOnlyLastImport. In file, \r ends a line, and the
// cases read two characters per cell, as "abcd\r" matches the cells ab and cd.
struct OpenedOverCase {
    const char* name;
    testing::Cells before;  // from (1, 1)
    CellRect selection;
    std::u32string file;
    bool onlyTheFile;
};

class OpenedOver : public ::testing::TestWithParam<OpenedOverCase> {};

TEST_P(OpenedOver, TheSheetHoldsOnlyTheFileWhenNothingOfItsOwnIsLeft)
{
    const OpenedOverCase& c = GetParam();
    ProgramState state = smallSheet();
    testing::PutCells(state, 1, 1, c.before);
    Select(state, c.selection);
    // The cases expect text left of the selection, or a row or cell the file's lines do not reach,
    // to keep the sheet from holding only the file.
    ImportText(state, c.file);
    EXPECT_EQ(SheetHoldsOnlyLastImport(state.worksheet, state.file), c.onlyTheFile);
}

// Each case is named "case" plus its index, since gtest test names allow only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Sheets, OpenedOver,
    ::testing::Values(
        OpenedOverCase{"an empty sheet", {}, {1, 1, 1, 1}, U"ab\rcd\r", true},
        OpenedOverCase{"an empty sheet, an empty file", {}, {1, 1, 1, 1}, U"", true},
        OpenedOverCase{"the same file again", {{U"ab", U"cd"}}, {1, 1, 1, 1}, U"abcd\r", true},
        OpenedOverCase{"a file covering every cell", {{U"x", U"y"}, {U"z"}}, {1, 1, 1, 1}, U"1234\r56\r", true},
        OpenedOverCase{"a cell beside a short line", {{U"x", U"y"}}, {1, 1, 1, 1}, U"12\r", false},
        OpenedOverCase{"a row the file does not reach", {{}, {}, {U"x"}}, {1, 1, 1, 1}, U"12\r34\r", false},
        OpenedOverCase{"a cell left of the selection", {{U"x"}}, {1, 1, 2, 2}, U"12\r", false},
        OpenedOverCase{"a row under an empty line", {{}, {U"x"}}, {1, 1, 1, 1}, U"12\r\r34\r", false},
        OpenedOverCase{"an empty file over text", {{U"x"}}, {1, 1, 1, 1}, U"", false}),
    [](const ::testing::TestParamInfo<OpenedOverCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace tabulo
