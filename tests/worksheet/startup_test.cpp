/*
 * Checks StartUp, which resets the program state to its start values and builds an 80 x 80
 * worksheet and buffers. It also enters the start directory given on the command line, reports a
 * failure through a message box and carries on. Fakes replace the directory and message box in
 * most tests; ProcessDirectory and a temporary byte-named directory exercise the real process
 * directory. ReadStartArgument splits an argument into a start directory, a file to open and a
 * flag for a file not yet there. SetUpWorksheet rebuilds sizes, labels and selection for whatever
 * size the grids have.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "support/header_labels.h"
#include "worksheet/messages.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo {
namespace {

using testing::ExpectHeaderLabels;
using testing::FakeDirectory;
using testing::FakeMessageBox;

TEST(StartUp, SetsEveryStartValue)
{
    ProgramState state;
    // Each field is first set away from its start value, so the checks below show that StartUp
    // reset it.
    state.drawing.DrawMode = DrawMode::SpecialFrame;
    state.drawing.LineKind = LineKind::Thick;
    state.drawing.MouseMode = false;
    state.drawing.VerticalWriting = true;
    state.file.FileMode = FileMode::Open;
    FakeDirectory dir("/home/user");
    FakeMessageBox messages;
    // An empty argument keeps the fake's current directory and makes it the start directory.
    StartUp(state, "", dir, messages);

    EXPECT_EQ(state.drawing.DrawMode, DrawMode::Line);
    EXPECT_EQ(state.drawing.LineKind, LineKind::Thin);
    EXPECT_TRUE(state.drawing.MouseMode);
    EXPECT_FALSE(state.drawing.VerticalWriting);
    EXPECT_EQ(state.file.FileMode, FileMode::NothingPending);
    EXPECT_EQ(state.editing.commands, (EditCommandStates{false, false, true}));
    EXPECT_EQ(state.editing.editRecord, EditRecord{});
    EXPECT_EQ(state.editing.cutRange, (CellRect{0, 0, 0, 0}));
    EXPECT_EQ(state.RowCount(), 80);
    EXPECT_EQ(state.ColumnCount(), 80);
    for (const CellGrid* grid : {&state.worksheet.cells(), &state.editing.cutBuffer, &state.editing.undoBuffer}) {
        EXPECT_EQ(grid->rowCount(), 80);
        EXPECT_EQ(grid->columnCount(), 80);
    }
    EXPECT_FALSE(state.worksheet.gridLines());
    EXPECT_EQ(state.worksheet.columnWidth(0), 250);
    EXPECT_EQ(state.worksheet.columnWidth(79), 250);
    EXPECT_EQ(state.worksheet.rowHeight(79), 210);
    EXPECT_EQ(state.calc.CalcTotal, 0);
    EXPECT_TRUE(state.drawing.InputText.empty());
    EXPECT_EQ(state.drawing.SelectedPiece, -1);
    EXPECT_EQ(state.LastKeyCode, 0);
    EXPECT_EQ(state.file.StartDirectory, "/home/user");
    EXPECT_EQ(dir.current, "/home/user");
    EXPECT_TRUE(messages.shown.empty());
    // The first key typed opens the editor over the selected cell.
    EXPECT_EQ(state.worksheet.currentRow(), 1);
    EXPECT_EQ(state.worksheet.currentColumn(), 1);
    ExpectHeaderLabels(state.worksheet, 80, 80);
    EXPECT_EQ(state.worksheet.text(1, 1), U"");
}

TEST(StartUp, CommandLineDirectoryBecomesCurrentAndStartDirectory)
{
    ProgramState state;
    FakeDirectory dir("/home/user", {"/srv/work"});
    FakeMessageBox messages;
    StartUp(state, "/srv/work", dir, messages);
    EXPECT_EQ(dir.current, "/srv/work");
    EXPECT_EQ(state.file.StartDirectory, "/srv/work");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(StartUp, MissingDirectoryKeepsTheCurrentOneAndTellsTheUser)
{
    ProgramState state;
    FakeDirectory dir("/home/user");
    FakeMessageBox messages;
    // The fake cannot enter this path, so the current directory stays and becomes the start
    // directory, and exactly one Ok message is shown.
    StartUp(state, "/no/such/place", dir, messages);
    EXPECT_EQ(dir.current, "/home/user");
    EXPECT_EQ(state.file.StartDirectory, "/home/user");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, U"ｴﾗｰ");
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    // The program carries on: the worksheet is set up all the same.
    EXPECT_EQ(state.worksheet.text(0, 75), U"75");
}

TEST(StartUp, ProcessDirectoryEntersARealDirectoryAndRefusesAMissingOne)
{
    ProcessDirectory dir;
    const std::string before = dir.get();
    // A failed set returns false and leaves the current directory unchanged; setting it back to
    // the saved value must succeed.
    EXPECT_FALSE(dir.set(before + "/no-such-directory-here"));
    EXPECT_EQ(dir.get(), before);
    EXPECT_TRUE(dir.set(before));
}

// "図面" as Windows names it, in code page 932, in a fresh temporary
// directory; the process's current directory is put back at the end.
struct WindowsNamedDirectory {
    // Saved at construction so the destructor can put the process back wherever a test moved it.
    std::filesystem::path savedCurrent = std::filesystem::current_path();
    // mkdtemp replaces the trailing XXXXXX in this buffer in place, so parent ends up naming the
    // created directory.
    std::string parent = (std::filesystem::temp_directory_path() / "tabulo-start-XXXXXX").string();
    std::string path;

    WindowsNamedDirectory()
    {
        // path is filled only when both directories were made; an empty path tells the test to
        // stop.
        if (::mkdtemp(parent.data()) != nullptr && ::mkdir((parent + "/\x90\x7D\x96\xCA").c_str(), 0755) == 0)
            path = std::filesystem::canonical(parent + "/\x90\x7D\x96\xCA").string();
    }
    ~WindowsNamedDirectory()
    {
        // The current directory is restored before removing anything. rmdir removes only empty
        // directories, so the child goes before its parent, and any file inside must be deleted by
        // the test first.
        std::filesystem::current_path(savedCurrent);
        if (!path.empty())
            ::rmdir(path.c_str());
        ::rmdir(parent.c_str());
    }
};

TEST(StartUp, ADirectoryNamedInCodePage932IsAcceptedAsTheStartDirectory)
{
    WindowsNamedDirectory windows;
    ASSERT_FALSE(windows.path.empty());
    ProgramState state;
    ProcessDirectory directory;
    FakeMessageBox messages;
    // The real ProcessDirectory must enter the byte-named path and report it unchanged, with no
    // message shown.
    StartUp(state, windows.path, directory, messages);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(state.file.StartDirectory, windows.path);
    EXPECT_EQ(directory.get(), windows.path);
}

// The command line's path: a file is opened in its folder, anything else is
// the start directory as it always was.
TEST(StartUp, AFileOnTheCommandLineIsOpenedAndItsFolderIsTheStartDirectory)
{
    WindowsNamedDirectory windows;
    ASSERT_FALSE(windows.path.empty());
    const std::string file = windows.path + "/a b.txt";
    {
        // The temporary stream writes and closes the file at the end of this statement, before
        // ReadStartArgument looks for it.
        std::ofstream(file) << "x";
    }
    // Relative arguments are resolved against this directory.
    std::filesystem::current_path(windows.path);
    struct Case {
        std::string argument;
        StartTarget target;
    };
    // An existing directory, or an existing or creatable file, splits into folder and file. When
    // the folder itself is not a directory, the whole argument becomes the directory and no file
    // is given.
    const Case cases[] = {
        {"", {"", ""}},
        {windows.path, {windows.path, ""}},
        {file, {windows.path, file}},
        {"a b.txt", {windows.path, file}},  // relative to the current directory
        // Not there yet: a new sheet under its name, in its folder.
        {windows.path + "/missing.txt", {windows.path, windows.path + "/missing.txt", true}},
        {"new.txt", {windows.path, windows.path + "/new.txt", true}},
        // A folder that is not there is still a start directory that
        // cannot be entered.
        {windows.path + "/gone/missing.txt", {windows.path + "/gone/missing.txt", ""}},
        {windows.path + "/gone/", {windows.path + "/gone/", ""}},
        {file + "/x.txt", {file + "/x.txt", ""}},  // a file is no folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const StartTarget target = ReadStartArgument(c.argument);
        EXPECT_EQ(target.directory, c.target.directory);
        EXPECT_EQ(target.file, c.target.file);
        EXPECT_EQ(target.newFile, c.target.newFile);
    }
    // Removing the file lets the destructor delete the folders, which are now empty.
    std::filesystem::remove(file);
}

TEST(SetUpWorksheet, ElevenByElevenAfterShrinkingKeepsOldHeadersBetweenLabels)
{
    ProgramState state;
    FakeDirectory dir("/");
    FakeMessageBox messages;
    StartUp(state, "", dir, messages);
    state.worksheet.setText(0, 3, U"x");  // not a label position: kept as it is
    ResizeAllGrids(state, 11, 11);
    state.worksheet.setColumnWidth(4, 175);
    // SetUpWorksheet keeps the grids at 11 x 11, writes labels at 0, 5 and 10 while leaving (0, 3)
    // alone, resets column 4 to 250, and puts the current cell and single selection at (1, 1).
    SetUpWorksheet(state);
    EXPECT_EQ(state.worksheet.text(0, 0), U"0");
    EXPECT_EQ(state.worksheet.text(5, 0), U"5");
    EXPECT_EQ(state.worksheet.text(10, 0), U"10");
    EXPECT_EQ(state.worksheet.text(0, 10), U"10");
    EXPECT_EQ(state.worksheet.text(0, 3), U"x");
    EXPECT_EQ(state.worksheet.columnWidth(4), 250);
    EXPECT_EQ(state.editing.cutBuffer.rowCount(), 11);
    EXPECT_EQ(state.editing.undoBuffer.columnCount(), 11);
    EXPECT_EQ(state.worksheet.selection(), (CellRect{1, 1, 1, 1}));
    EXPECT_EQ(state.worksheet.currentRow(), 1);
    EXPECT_EQ(state.worksheet.currentColumn(), 1);
}

TEST(SetUpWorksheet, VisibleColumnsIsTheWholePartOfWidthOverColumnZero)
{
    struct Case {
        float width;
        int expected;
    };
    // Width over column 0's 250, whole part: 8499 / 250 = 33.996 gives 33, 8500 gives 34, and 249
    // gives 0.
    for (const Case& c : {Case{8415, 33}, Case{8499, 33}, Case{8500, 34}, Case{249, 0}, Case{0, 0}}) {
        ProgramState state;
        ResizeAllGrids(state, 80, 80);
        state.worksheet.setGeometry(0, 0, c.width, 4000);
        SetUpWorksheet(state);
        EXPECT_EQ(state.view.VisibleColumns, c.expected) << c.width;
    }
}

}  // namespace
}  // namespace tabulo
