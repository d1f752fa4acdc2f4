/*
 * Tests the file chooser: first its pure helpers (name patterns, turning the directory and name
 * box into a path, directory chains and labels, captions), then the On… handlers driven as a user
 * would against a real temporary directory. The fixtures share one ProgramState, a FileChooser, a
 * LocalFileBrowser, a FakeDirectory standing for the process's current directory, and a
 * FakeMessageBox whose queued answers decide every dialog. Each test opens the chooser with
 * OnFileMenu, edits it through the name, file, encoding, directory or drive handlers, and ends
 * with OnChooserOk or OnChooserCancel. Some tests pass a MemoryFileSystem to inject failures, or a
 * custom FileBrowser that mimics a drive without a disk. Names in code page 932, or valid in
 * neither encoding, check that a listed file keeps its own bytes however its name is shown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>

#include "base/utf8.h"
#include "exchange/file_chooser.h"
#include "exchange/file_system.h"
#include "exchange/text_decoding.h"
#include "exchange_support.h"
#include "worksheet/document.h"
#include "worksheet/messages.h"

namespace tabulo {
namespace {

using testing::FakeDirectory;
using testing::FakeMessageBox;
using testing::MemoryFileSystem;
using testing::NamesIn;
using testing::ReadBytes;
using testing::Select;
using testing::StartedState;
using testing::TempDir;
using testing::WriteBytes;

// Names as Windows writes them, in code page 932: "表示.txt" (the second
// byte of 表 is the backslash) and "図面".
const std::string kCp932File = "\x95\x5C\x8E\xA6.txt";
// Used where a directory name that is not UTF-8 must still be shown, listed and entered.
const std::string kCp932Directory = "\x90\x7D\x96\xCA";

TEST(FileChooser, PatternsWithStarAndQuestionMark)
{
    struct Case {
        std::u32string name, pattern;
        bool matches;
    };
    // The rows show that matching ignores case (README.TXT), must cover the whole name (a.txt.bak
    // fails), takes "?" as exactly one code point (図 counts once), and that an empty pattern
    // matches nothing. The long "*a*a*a*b" rows need backtracking over several stars.
    const Case cases[] = {
        {U"a.txt", U"*.txt", true},
        {U"README.TXT", U"*.txt", true},
        {U"a.txt.bak", U"*.txt", false},
        {U"a.csv", U"*.txt", false},
        {U".txt", U"*.txt", true},
        {U"図面.txt", U"*.txt", true},
        {U"図面.txt", U"図?.txt", true},
        {U"図面.txt", U"?.txt", false},
        {U"a.txt", U"a.txt", true},
        {U"b.txt", U"a.txt", false},
        {U"abc", U"a*c", true},
        {U"ac", U"a*c", true},
        {U"abcbd", U"a*b?", true},
        {U"abcbde", U"a*b?", false},
        {U"x", U"*", true},
        {U"", U"*", true},
        {U"", U"?", false},
        {U"aaaaaaaaab", U"*a*a*a*b", true},
        {U"aaaaaaaaaa", U"*a*a*a*b", false},
        {U"a.txt", U"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << ToUtf8(c.name) << " ~ " << ToUtf8(c.pattern);
}

TEST(FileChooser, PathsFromDirectoryAndName)
{
    struct Case {
        std::string directory;
        std::u32string name;
        std::optional<std::string> path;
    };
    // The directory holds the code page 932 "表示.txt" and a UTF-8 "図面.txt".
    const std::vector<ListedName> listed = ListNames({kCp932File, "\xE5\x9B\xB3\xE9\x9D\xA2.txt", "a.txt"});
    // Expected results: patterns and an empty name give no path; a name with separators is joined
    // as a path; "~" is replaced by the home given as the fourth argument only when it stands
    // alone or is followed by "/".
    const Case cases[] = {
        {"/home/user", U"a.txt", "/home/user/a.txt"},
        {"/home/user", U"表示.txt", "/home/user/" + kCp932File},  // a listed name: its own bytes
        {"/home/user", U"図面.txt", "/home/user/\xE5\x9B\xB3\xE9\x9D\xA2.txt"},
        {"/home/user", U"新規.txt", "/home/user/\xE6\x96\xB0\xE8\xA6\x8F.txt"},  // a new name: UTF-8
        {"/", U"a.txt", "/a.txt"},                                               // no doubled separator at the root
        {"/home/user/", U"a.txt", "/home/user/a.txt"},
        {"/home/user", U"*.txt", std::nullopt},
        {"/home/user", U"a?.txt", std::nullopt},
        {"/home/user", U"", std::nullopt},
        // Paths typed whole, and directories: OK enters those.
        {"/home/user", U"..", "/home/user/.."},
        {"/home/user", U"sub/a.txt", "/home/user/sub/a.txt"},
        {"/home/user", U"/srv/図面.txt", "/srv/\xE5\x9B\xB3\xE9\x9D\xA2.txt"},
        {"/home/user", U"/", "/"},
        {"/srv", U"~/a.txt", "/home/me/a.txt"},
        {"/srv", U"~/", "/home/me"},
        {"/srv", U"~", "/home/me"},
        {"/srv", U"~a.txt", "/srv/~a.txt"},  // a name that begins with a tilde
        {"/home/user", U"/srv/*.txt", std::nullopt},
        {"/home/user", U"~/*.c?v", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildChosenPath(c.directory, c.name, listed, "/home/me"), c.path)
            << c.directory << " + " << ToUtf8(c.name);
    // Where the home is not known, "~" is a name like any other.
    EXPECT_EQ(BuildChosenPath("/srv", U"~/a.txt", listed, ""), "/srv/~/a.txt");

    // The expected results follow lexical normalisation: trailing separators and "." drop out, and
    // ".." removes the component before it but stops at the root.
    const std::pair<std::string, std::string> directories[] = {
        {"/home/user/..", "/home"},
        {"/home/user/sub/", "/home/user/sub"},
        {"/home/./user", "/home/user"},
        {"/..", "/"},
        {"/", "/"},
        {"/home/link/../x", "/home/x"},
    };
    for (const auto& [typed, shown] : directories)
        EXPECT_EQ(ShownDirectoryPath(typed), shown) << typed;
    // Beside a UTF-8 "表示.txt" the code page 932 one is chosen by its escapes.
    const std::vector<ListedName> alike = ListNames({kCp932File, "\xE8\xA1\xA8\xE7\xA4\xBA.txt"});
    // The name typed plainly picks the UTF-8 entry, so the other one can be reached only through
    // its escaped form on the next line.
    EXPECT_EQ(BuildChosenPath("/d", U"表示.txt", alike), "/d/\xE8\xA1\xA8\xE7\xA4\xBA.txt");
    EXPECT_EQ(BuildChosenPath("/d", U"\\x95\\x5C\\x8E\\xA6.txt", alike), "/d/" + kCp932File);

    // Every ancestor from the root down, ending with the directory itself; the fixture tests check
    // directoryChain.back() against the shown directory.
    EXPECT_EQ(DirectoryChain("/home/user"), (std::vector<std::string>{"/", "/home", "/home/user"}));
    EXPECT_EQ(DirectoryChain("/"), (std::vector<std::string>{"/"}));
    // Here every path has the single drive "/".
    EXPECT_EQ(DriveOf("/home/user"), "/");
    EXPECT_EQ(DirectoryLabel("/home/user"), U"user");
    EXPECT_EQ(DirectoryLabel("/home/" + kCp932Directory), U"図面");
    EXPECT_EQ(DirectoryLabel("/"), U"/");
}

TEST(FileChooser, CaptionNamesWhatOkWillDo)
{
    // The caption depends only on the pending mode.
    EXPECT_EQ(FileChooserCaption(FileMode::Open), U"ﾌｧｲﾙを開く");
    EXPECT_EQ(FileChooserCaption(FileMode::Save), U"ﾌｧｲﾙに保存");
    EXPECT_EQ(FileChooserCaption(FileMode::NothingPending), U"ﾌｧｲﾙの選択");
}

// The program just started, a closed chooser, and a temporary directory as
// the current one, which each test fills before it opens the chooser.
class ChooserInADirectory : public ::testing::Test {
protected:
    std::string path() const { return m_dir.path().string(); }
    // Calling this while the chooser is already open switches its mode rather than opening it
    // afresh.
    void open(FileMode mode) { OnFileMenu(m_state.file, m_chooser, mode, m_browser, m_current); }
    // Uses the real file system; tests that inject failures call OnChooserOk directly with a
    // MemoryFileSystem.
    ChooserOkOutcome ok() { return OnChooserOk(m_state, m_chooser, m_files, m_browser, m_current, m_messages); }
    void enter(const std::string& directory)
    {
        OnChooserDirectoryChanged(m_chooser, directory, m_browser, m_current, m_messages);
    }

    // Declared first because members are built in declaration order and m_current's initialiser
    // calls path().
    TempDir m_dir;
    ProgramState m_state = StartedState();
    FileChooser m_chooser;
    LocalFileBrowser m_browser;
    // Starts out as the temporary directory; directory handlers set it and the tests read it back.
    FakeDirectory m_current{path()};
    LocalFileSystem m_files;
    FakeMessageBox m_messages;
};

// A directory with text files, other files, a hidden file and a
// subdirectory.
class ChooserInAFolder : public ChooserInADirectory {
protected:
    // a.txt holds the same two bytes that kCp932File begins with; the open test expects them to
    // read as a single character.
    ChooserInAFolder()
    {
        WriteBytes(m_dir.path() / "b.txt", "b\r\n");
        WriteBytes(m_dir.path() / "a.txt", "\x95\x5C\r\n");
        WriteBytes(m_dir.path() / "NOTES.TXT", "");
        WriteBytes(m_dir.path() / "c.csv", "");
        WriteBytes(m_dir.path() / ".hidden.txt", "");
        std::filesystem::create_directory(m_dir.path() / "sub");
        std::filesystem::create_directory(m_dir.path() / ".cache");
    }
};

TEST_F(ChooserInAFolder, FirstOpeningShowsTextFilesOfTheCurrentDirectory)
{
    open(FileMode::Open);

    EXPECT_TRUE(m_chooser.isOpen);
    EXPECT_EQ(m_state.file.FileMode, FileMode::Open);
    EXPECT_EQ(FileChooserCaption(m_state.file.FileMode), U"ﾌｧｲﾙを開く");
    EXPECT_EQ(m_chooser.nameBox, U"*.txt");
    // The expected list leaves out the hidden file, puts NOTES.TXT first by byte order, and drops
    // c.csv under the default "*.txt"; subdirectories leave out ".cache" too.
    EXPECT_EQ(m_chooser.files, (std::vector<std::u32string>{U"NOTES.TXT", U"a.txt", U"b.txt"}));
    EXPECT_EQ(m_chooser.subdirectories, (std::vector<ListedName>{{"sub", U"sub"}}));
    EXPECT_EQ(m_chooser.directory, path());
    EXPECT_EQ(m_chooser.directoryChain.back(), path());
    EXPECT_EQ(m_chooser.drives, std::vector<std::string>{"/"});
    EXPECT_EQ(m_chooser.drive, "/");

    // Each change of the name box refilters the list at once: "?.txt" keeps only one-letter names,
    // and ".*" shows the hidden file alone.
    OnChooserNameChanged(m_chooser, U"?.txt");
    EXPECT_EQ(m_chooser.files, (std::vector<std::u32string>{U"a.txt", U"b.txt"}));
    OnChooserNameChanged(m_chooser, U".*");
    EXPECT_EQ(m_chooser.files, std::vector<std::u32string>{U".hidden.txt"});
}

TEST_F(ChooserInAFolder, ClickingAFileFillsTheNameBoxAndOkOpensIt)
{
    open(FileMode::Open);

    // The clicked name fills the box, where it then filters as a pattern matching only itself.
    OnChooserFileClicked(m_chooser, U"a.txt");
    EXPECT_EQ(m_chooser.nameBox, U"a.txt");
    EXPECT_EQ(m_chooser.files, std::vector<std::u32string>{U"a.txt"});

    ok();
    EXPECT_FALSE(m_chooser.isOpen);
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_EQ(m_state.worksheet.text(1, 1), U"表");
    // After an open the pending mode returns to NothingPending, while the name read is kept for
    // the next opening.
    EXPECT_EQ(m_state.file.FileMode, FileMode::NothingPending);
    EXPECT_EQ(m_state.file.LastFileName, U"a.txt");
}

TEST_F(ChooserInAFolder, AfterASaveTheNameBoxOffersTheName)
{
    m_state.worksheet.setText(1, 1, U"┌");

    open(FileMode::Save);
    EXPECT_EQ(FileChooserCaption(m_state.file.FileMode), U"ﾌｧｲﾙに保存");
    OnChooserNameChanged(m_chooser, U"drawing.txt");
    ok();
    ASSERT_FALSE(m_chooser.isOpen);
    // Compares only the start of the new file.
    EXPECT_EQ(ReadBytes(m_dir.path() / "drawing.txt").substr(0, 4), "\x84\xA1  ");
    // Unlike an open, a save leaves the mode at Save.
    EXPECT_EQ(m_state.file.FileMode, FileMode::Save);

    open(FileMode::Open);
    // Reopening offers the last name used, which filters the list down to that one file.
    EXPECT_EQ(m_chooser.nameBox, U"drawing.txt");
    EXPECT_EQ(m_chooser.files, std::vector<std::u32string>{U"drawing.txt"});
    OnChooserNameChanged(m_chooser, U"*.txt");
    // Three text files from the fixture plus the one just saved.
    EXPECT_EQ(m_chooser.files.size(), 4u);
}

class ChooserInAFolderFor : public ChooserInAFolder, public ::testing::WithParamInterface<FileMode> {};

TEST_P(ChooserInAFolderFor, OkWithAPatternInTheNameBoxShowsTheErrorBoxAndCancelKeepsTheChooser)
{
    const FileMode mode = GetParam();
    open(mode);
    // Empty, so nothing can be read or saved; combined with the "*.txt" still in the name box, OK
    // can only fail.
    MemoryFileSystem files;
    // Answers are used one per box: Ok makes OnChooserOk try again and show the box a second time,
    // and Cancel stops it with the chooser still open.
    m_messages.answers = {Answer::Ok, Answer::Cancel};
    OnChooserOk(m_state, m_chooser, files, m_browser, m_current, m_messages);
    ASSERT_EQ(m_messages.shown.size(), 2u) << "OK tries again, Cancel gives up";
    EXPECT_EQ(m_messages.shown[0].text, msg::kFileError);
    EXPECT_EQ(m_messages.shown[0].title, msg::kTitleError);
    EXPECT_EQ(m_messages.shown[0].buttons, Buttons::OkCancel);
    EXPECT_TRUE(m_chooser.isOpen);
    EXPECT_EQ(m_state.file.FileMode, mode);
    // Nothing was written on either attempt.
    EXPECT_TRUE(files.files.empty());

    // Another name, and OK works. (The worksheet belongs to a.txt, so a save
    // replaces it without a question.)
    files.files[path() + "/a.txt"] = "x\r\n";
    MarkDocumentSaved(m_state, U"a.txt", path());
    OnChooserFileClicked(m_chooser, U"a.txt");
    // Cleared so the check below sees only boxes from this second OK.
    m_messages.shown.clear();
    OnChooserOk(m_state, m_chooser, files, m_browser, m_current, m_messages);
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_FALSE(m_chooser.isOpen);
}

INSTANTIATE_TEST_SUITE_P(OpenAndSave, ChooserInAFolderFor, ::testing::Values(FileMode::Open, FileMode::Save));

TEST_F(ChooserInAFolder, ChoosingTheOtherCommandWhileOpenSwitchesTheCaptionOnly)
{
    open(FileMode::Open);
    // Typed while in open mode, checked after the switch to save.
    OnChooserNameChanged(m_chooser, U"new.txt");

    open(FileMode::Save);
    EXPECT_TRUE(m_chooser.isOpen);
    EXPECT_EQ(FileChooserCaption(m_state.file.FileMode), U"ﾌｧｲﾙに保存");
    EXPECT_EQ(m_chooser.nameBox, U"new.txt") << "the open chooser keeps what the user typed";

    // The mode is now Save, so OK writes the typed name.
    ok();
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "new.txt")) << "OK saves, as the caption says";
}

// The encoding box shows the state's choice whenever the chooser opens or
// comes into save mode; the user's pick counts from OK on, and opening a
// file makes its encoding the choice.
TEST_F(ChooserInAFolder, TheEncodingBoxShowsTheChoiceAndOkSavesWithThePick)
{
    // One character in the first cell, with a selection over two cells; the bytes expected below
    // come from both.
    m_state.worksheet.setText(1, 1, U"〜");
    Select(m_state, {1, 1, 1, 2});
    // The state's choice, which the save box shows on opening.
    m_state.file.SaveEncoding = SaveEncoding::Utf8Bom;

    open(FileMode::Save);
    EXPECT_EQ(m_chooser.saveEncoding, SaveEncoding::Utf8Bom);
    OnChooserEncodingChanged(m_chooser, SaveEncoding::Utf8);
    // Cancel throws away the chooser's pick.
    OnChooserCancel(m_chooser);
    EXPECT_EQ(m_state.file.SaveEncoding, SaveEncoding::Utf8Bom) << "Cancel keeps the choice";

    open(FileMode::Save);
    EXPECT_EQ(m_chooser.saveEncoding, SaveEncoding::Utf8Bom);
    OnChooserEncodingChanged(m_chooser, SaveEncoding::Cp932);
    // Repeating the same command while open keeps the pick; going through the other mode reloads
    // it from the state.
    open(FileMode::Save);
    EXPECT_EQ(m_chooser.saveEncoding, SaveEncoding::Cp932) << "the same command again keeps the pick";
    open(FileMode::Open);
    open(FileMode::Save);
    EXPECT_EQ(m_chooser.saveEncoding, SaveEncoding::Utf8Bom) << "back in save mode: the state's choice";

    OnChooserEncodingChanged(m_chooser, SaveEncoding::Utf8);
    OnChooserNameChanged(m_chooser, U"u.txt");
    // On a successful OK the pick becomes the state's choice.
    ok();
    ASSERT_FALSE(m_chooser.isOpen);
    EXPECT_EQ(ReadBytes(m_dir.path() / "u.txt"), "\xE3\x80\x9C  \r\n");
    // The state now remembers the pick for later saves.
    EXPECT_EQ(m_state.file.SaveEncoding, SaveEncoding::Utf8);

    // a.txt is code page 932.
    open(FileMode::Open);
    // Opened with the open box still at its default, so the file's encoding is detected and then
    // becomes the save choice.
    OnChooserFileClicked(m_chooser, U"a.txt");
    ok();
    ASSERT_FALSE(m_chooser.isOpen);
    EXPECT_EQ(m_state.file.SaveEncoding, SaveEncoding::Cp932);
    open(FileMode::Save);
    EXPECT_EQ(m_chooser.saveEncoding, SaveEncoding::Cp932);
}

// A save given up in the error box changes nothing, the remembered
// encoding included; the chooser keeps the pick for the next OK.
TEST_F(ChooserInAFolder, ASaveGivenUpKeepsTheRememberedEncoding)
{
    m_state.worksheet.setText(1, 1, U"表");
    m_state.file.SaveEncoding = SaveEncoding::Cp932;
    open(FileMode::Save);
    OnChooserEncodingChanged(m_chooser, SaveEncoding::Utf8);
    OnChooserNameChanged(m_chooser, U"b.txt");
    MemoryFileSystem files;
    // The first OK fails at opening the file for replacing; the second finds no failure left.
    files.openForReplacingFailures = 1;
    // One answer only: Cancel after the single error box, leaving the chooser open.
    m_messages.answers = {Answer::Cancel};
    OnChooserOk(m_state, m_chooser, files, m_browser, m_current, m_messages);
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0].text, msg::kFileError);
    EXPECT_TRUE(m_chooser.isOpen);
    EXPECT_EQ(m_state.file.SaveEncoding, SaveEncoding::Cp932);
    EXPECT_EQ(m_chooser.saveEncoding, SaveEncoding::Utf8);

    // No answers are queued and none are needed, since this save succeeds.
    OnChooserOk(m_state, m_chooser, files, m_browser, m_current, m_messages);
    EXPECT_FALSE(m_chooser.isOpen);
    // Read from the in-memory map, which holds the content only after replace(); it is written
    // with the chooser's pick, not the remembered Cp932.
    EXPECT_EQ(files.files[path() + "/b.txt"].substr(0, 3), "\xE8\xA1\xA8");
    EXPECT_EQ(m_state.file.SaveEncoding, SaveEncoding::Utf8);
}

// The open mode's box starts at 自動判別; a choice counts from OK on, reads
// the file as it says and is kept for the next opening, apart from the
// save's choice, which follows what the file was read as.
TEST_F(ChooserInAFolder, TheOpenEncodingBoxReadsWithItsChoiceAndKeepsIt)
{
    // Set so that switching to save mode can show a value different from the open mode's.
    m_state.file.SaveEncoding = SaveEncoding::Utf8Bom;
    open(FileMode::Open);
    EXPECT_EQ(m_chooser.openEncoding, OpenEncoding::Detect);
    OnChooserEncodingChanged(m_chooser, OpenEncoding::Utf16);
    OnChooserCancel(m_chooser);
    EXPECT_EQ(m_state.file.OpenEncoding, OpenEncoding::Detect) << "Cancel keeps the choice";

    open(FileMode::Open);
    EXPECT_EQ(m_chooser.openEncoding, OpenEncoding::Detect);
    OnChooserEncodingChanged(m_chooser, OpenEncoding::Utf8);
    // Each mode's box is loaded from its own field of the state when the mode is entered.
    open(FileMode::Save);
    EXPECT_EQ(m_chooser.saveEncoding, SaveEncoding::Utf8Bom) << "each mode has its own choice";
    open(FileMode::Open);
    EXPECT_EQ(m_chooser.openEncoding, OpenEncoding::Detect) << "back in open mode: the state's choice";

    // a.txt holds "表" in code page 932, whose 0x95 is no UTF-8.
    OnChooserEncodingChanged(m_chooser, OpenEncoding::Utf8);
    OnChooserFileClicked(m_chooser, U"a.txt");
    ok();
    ASSERT_FALSE(m_chooser.isOpen);
    EXPECT_EQ(m_state.worksheet.text(1, 1), U"〓");
    EXPECT_EQ(m_state.worksheet.text(1, 2), U"\\");
    ASSERT_EQ(m_messages.shown.size(), 1u);
    // The message reports how many bytes could not be read, here one.
    EXPECT_EQ(m_messages.shown[0].text,
              U"文字として読めないﾊﾞｲﾄが1個ありました。\r読めない箇所は「〓」で表示しています。");
    // Both choices change on OK: the open box's and, from what the file was read as, the save
    // choice.
    EXPECT_EQ(m_state.file.OpenEncoding, OpenEncoding::Utf8);
    EXPECT_EQ(m_state.file.SaveEncoding, SaveEncoding::Utf8) << "what the file was read as";

    // The name box still offers a.txt from the last open, so OK reads it again without a click.
    open(FileMode::Open);
    EXPECT_EQ(m_chooser.openEncoding, OpenEncoding::Utf8);
    OnChooserEncodingChanged(m_chooser, OpenEncoding::Detect);
    ok();
    ASSERT_FALSE(m_chooser.isOpen);
    EXPECT_EQ(m_state.worksheet.text(1, 1), U"表") << "自動判別 as ever";
    EXPECT_EQ(m_state.file.OpenEncoding, OpenEncoding::Detect);
    // Detection finds code page 932, and the save choice follows it.
    EXPECT_EQ(m_state.file.SaveEncoding, SaveEncoding::Cp932);
}

TEST_F(ChooserInAFolder, CancelClosesWithoutTouchingAnything)
{
    // Preset so the test can show that Cancel leaves it as it was.
    m_state.file.LastFileName = U"old.txt";
    open(FileMode::Open);
    OnChooserFileClicked(m_chooser, U"a.txt");
    const CellGrid before = m_state.worksheet.cells();
    OnChooserCancel(m_chooser);
    EXPECT_FALSE(m_chooser.isOpen);
    EXPECT_EQ(m_state.worksheet.cells(), before);
    // Cancel closes without resetting the pending mode.
    EXPECT_EQ(m_state.file.FileMode, FileMode::Open);
    EXPECT_EQ(m_state.file.LastFileName, U"old.txt");
}

TEST_F(ChooserInAFolder, OpeningADirectoryListsItAndMakesItCurrent)
{
    WriteBytes(m_dir.path() / "sub" / "inner.txt", "");
    const std::string sub = path() + "/sub";
    // FakeDirectory allows only the listed directories to become current.
    m_current.existing = {sub};
    open(FileMode::Open);

    enter(sub);
    EXPECT_EQ(m_chooser.directory, sub);
    EXPECT_EQ(m_chooser.files, std::vector<std::u32string>{U"inner.txt"});
    EXPECT_EQ(m_current.current, sub);
    EXPECT_TRUE(m_messages.shown.empty());

    // A directory removed meanwhile: the retry box, and Cancel leaves the
    // lists where they were.
    m_messages.answers = {Answer::Cancel};
    enter(path() + "/gone");
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0].text, U"ﾃﾞｨｽｸの準備ができてますか?");
    EXPECT_EQ(m_messages.shown[0].title, U"ｴﾗｰ");
    EXPECT_EQ(m_messages.shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(m_chooser.directory, sub);
    EXPECT_EQ(m_current.current, sub);
}

// HOME for the length of a test: "~" in the name box leads there.
class ScopedHome {
public:
    // The earlier value is saved so the destructor can put back exactly what was there, or
    // nothing.
    explicit ScopedHome(const std::filesystem::path& home)
    {
        if (const char* before = std::getenv("HOME"))
            m_before = before;
        ::setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome()
    {
        if (m_before)
            ::setenv("HOME", m_before->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    std::optional<std::string> m_before;
};

// Turns a UTF-8 path into the text a user would type into the name box.
std::u32string typed(const std::string& path)
{
    return DecodeUtf8(path).text;
}

// A path typed whole into the name box, absolute, from the home directory
// or down from the directory shown, is the file OK opens or saves; the
// lists stay where they were.
TEST_F(ChooserInAFolder, ATypedPathOpensOrSavesThatFile)
{
    // Separate temporary directories, so absolute and "~" paths lead outside the directory shown.
    const TempDir other;
    const TempDir home;
    WriteBytes(other.path() / "x.txt", "xy\r\n");
    WriteBytes(home.path() / "h.txt", "hi\r\n");
    WriteBytes(m_dir.path() / "sub" / "inner.txt", "in\r\n");
    // For this test "~" in the cases leads to the `home` directory.
    const ScopedHome scopedHome(home.path());
    struct Case {
        FileMode mode;
        std::u32string typed;
        std::filesystem::path file;
        std::u32string firstCell;  // the file's, once read
    };
    const Case cases[] = {
        {FileMode::Open, typed(other.file("x.txt")), other.path() / "x.txt", U"xy"},
        {FileMode::Open, U"~/h.txt", home.path() / "h.txt", U"hi"},
        {FileMode::Open, U"sub/inner.txt", m_dir.path() / "sub" / "inner.txt", U"in"},
        {FileMode::Save, typed(other.file("新規.txt")), other.path() / "新規.txt", U""},
        {FileMode::Save, U"~/saved.txt", home.path() / "saved.txt", U""},
        {FileMode::Save, U"sub/saved.txt", m_dir.path() / "sub" / "saved.txt", U""},
    };
    // State and message box are reset for each case; the chooser is not, but each successful OK
    // closes it, so the next open() starts afresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.typed));
        m_state = StartedState();
        // Two cells selected, so each save is expected to write "abcd\r\n".
        m_state.worksheet.setText(1, 1, U"ab");
        m_state.worksheet.setText(1, 2, U"cd");
        Select(m_state, {1, 1, 1, 2});
        m_messages = FakeMessageBox{};
        open(c.mode);
        OnChooserNameChanged(m_chooser, c.typed);
        EXPECT_EQ(ok(), ChooserOkOutcome::Closed);
        EXPECT_FALSE(m_chooser.isOpen);
        EXPECT_TRUE(m_messages.shown.empty());
        if (c.mode == FileMode::Open)
            EXPECT_EQ(m_state.worksheet.text(1, 1), c.firstCell);
        else
            EXPECT_EQ(ReadBytes(c.file), "abcd\r\n");
        // The name kept is the text as typed, not the resolved path.
        EXPECT_EQ(m_state.file.LastFileName, c.typed) << "offered again next time";
        // A typed path reaches the file without entering its directory.
        EXPECT_EQ(m_chooser.directory, path());
        EXPECT_EQ(m_current.current, path());
    }
}

// A directory typed into the name box, absolute, from the home directory or
// from the directory shown, is entered by OK as Dir1 enters one, in either
// mode: it is listed and becomes current, and the name box offers the
// pattern again. Nothing is read or written.
TEST_F(ChooserInAFolder, ATypedDirectoryIsEnteredWithOk)
{
    const TempDir home;
    std::filesystem::create_directory(home.path() / "docs");
    WriteBytes(home.path() / "docs" / "d.txt", "");
    WriteBytes(home.path() / "h.txt", "");
    WriteBytes(m_dir.path() / "sub" / "inner.txt", "");
    const ScopedHome scopedHome(home.path());
    const std::string docs = home.file("docs");
    struct Case {
        FileMode mode;
        std::u32string typed;
        std::string shown;
        std::vector<std::u32string> files;
    };
    const Case cases[] = {
        {FileMode::Open, U"sub", path() + "/sub", {U"inner.txt"}},
        {FileMode::Save, U"sub/", path() + "/sub", {U"inner.txt"}},
        {FileMode::Open, U"sub/..", path(), {U"NOTES.TXT", U"a.txt", U"b.txt"}},
        {FileMode::Open, typed(docs), docs, {U"d.txt"}},
        {FileMode::Save, typed(docs + "/"), docs, {U"d.txt"}},
        {FileMode::Open, U"~/docs", docs, {U"d.txt"}},
        {FileMode::Save, U"~", home.path().string(), {U"h.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.typed));
        m_state = StartedState();
        m_messages = FakeMessageBox{};
        // Each entered directory becomes current, so it is reset; only the expected target is
        // allowed, so entering any other directory would fail.
        m_current.current = path();
        m_current.existing = {c.shown};
        // Taken so the test can show that nothing was read into or written to the directory shown.
        const std::vector<std::string> before = NamesIn(m_dir.path());
        open(c.mode);
        OnChooserNameChanged(m_chooser, c.typed);
        // Entering a directory is reported as its own outcome, and the chooser stays open.
        EXPECT_EQ(ok(), ChooserOkOutcome::DirectoryShown);
        EXPECT_TRUE(m_chooser.isOpen);
        EXPECT_TRUE(m_messages.shown.empty());
        EXPECT_EQ(m_chooser.directory, c.shown);
        EXPECT_EQ(m_chooser.directoryChain.back(), c.shown);
        EXPECT_EQ(m_current.current, c.shown) << "it became the current directory";
        EXPECT_EQ(m_chooser.nameBox, U"*.txt");
        EXPECT_EQ(m_chooser.files, c.files);
        EXPECT_EQ(m_state.file.FileMode, c.mode);
        EXPECT_EQ(m_state.file.LastFileName, U"");
        EXPECT_EQ(NamesIn(m_dir.path()), before);
        // Closed so the next case's open() is a fresh opening, with the name box back at "*.txt".
        OnChooserCancel(m_chooser);
    }
}

// A pattern still only filters: OK finds no file in it, and the lists stay.
TEST_F(ChooserInAFolder, ATypedPatternOnlyFilters)
{
    open(FileMode::Open);
    // Filters the list to the CSV file; OK still finds nothing to open in a pattern.
    OnChooserNameChanged(m_chooser, U"*.c?v");
    EXPECT_EQ(m_chooser.files, std::vector<std::u32string>{U"c.csv"});
    m_messages.answers = {Answer::Cancel};
    // With Cancel in the error box the chooser stays open, and the name box and list are kept.
    EXPECT_EQ(ok(), ChooserOkOutcome::StaysOpen);
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0].text, msg::kFileError);
    EXPECT_TRUE(m_chooser.isOpen);
    EXPECT_EQ(m_chooser.directory, path());
    EXPECT_EQ(m_chooser.nameBox, U"*.c?v");
    EXPECT_EQ(m_chooser.files, std::vector<std::u32string>{U"c.csv"});
    EXPECT_EQ(m_state.worksheet.text(1, 1), U"");
}

// A save onto an existing file other than the one the worksheet belongs to
// (the caption's) asks first; いいえ keeps that file's bytes and the name
// to be edited, はい replaces it. The caption's own file, however it is
// reached, and a new file ask nothing.
TEST_F(ChooserInAFolder, SavingOverAnotherFileAsksFirst)
{
    // Restored before every case, so each case starts from the same two files.
    const std::string a = "\x95\x5C\r\n";
    const std::string b = "b\r\n";
    WriteBytes(m_dir.path() / "sub" / "a.txt", "sub\r\n");
    // A relative link beside a.txt; the last check shows that no save ever replaced the link with
    // a regular file.
    std::filesystem::create_symlink("a.txt", m_dir.path() / "link.txt");
    // A directory that does not exist, so that case can match its caption only through the
    // absolute path.
    const std::string elsewhere = "/nowhere";
    struct Case {
        const char* name;
        std::u32string caption;  // the worksheet's file, empty for none yet
        std::string captionDirectory;
        std::u32string typed;
        std::deque<Answer> answers;
        bool asks;
        std::u32string shownName;  // in the question
        std::string target;        // the file the save writes
        bool replaced;
    };
    // A question comes whenever the target exists and is not the worksheet's own file. The
    // comparison resolves "./", "..", links and absolute paths; a worksheet with no file yet
    // counts as a different file.
    const Case cases[] = {
        {"another file, いいえ", U"a.txt", path(), U"b.txt", {Answer::No}, true, U"b.txt", "b.txt", false},
        {"another file, はい", U"a.txt", path(), U"b.txt", {Answer::Yes}, true, U"b.txt", "b.txt", true},
        {"another file by a path", U"a.txt", path(), U"sub/../b.txt", {Answer::No}, true, U"b.txt", "b.txt", false},
        {"another file by its absolute path",
         U"a.txt",
         path(),
         typed(m_dir.file("b.txt")),
         {Answer::No},
         true,
         U"b.txt",
         "b.txt",
         false},
        {"no file yet", U"", path(), U"b.txt", {Answer::No}, true, U"b.txt", "b.txt", false},
        {"the same name in another directory",
         U"a.txt",
         path() + "/sub",
         U"a.txt",
         {Answer::No},
         true,
         U"a.txt",
         "a.txt",
         false},
        {"the caption's file", U"a.txt", path(), U"a.txt", {}, false, U"", "a.txt", true},
        {"the caption's file as ./a.txt", U"a.txt", path(), U"./a.txt", {}, false, U"", "a.txt", true},
        {"the caption's file through a link", U"a.txt", path(), U"link.txt", {}, false, U"", "a.txt", true},
        {"the caption's file by its absolute path",
         U"a.txt",
         path(),
         typed(m_dir.file("a.txt")),
         {},
         false,
         U"",
         "a.txt",
         true},
        {"a caption named by its absolute path",
         typed(m_dir.file("a.txt")),
         elsewhere,
         U"a.txt",
         {},
         false,
         U"",
         "a.txt",
         true},
        {"a new file", U"a.txt", path(), U"new.txt", {}, false, U"", "new.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(m_dir.path() / "a.txt", a);
        WriteBytes(m_dir.path() / "b.txt", b);
        std::filesystem::remove(m_dir.path() / "new.txt");
        // The bytes the target should still hold when it is not replaced; new.txt has none because
        // it was removed.
        const std::string before = c.target == "a.txt" ? a : c.target == "b.txt" ? b : "";
        m_state = StartedState();
        m_state.worksheet.setText(1, 1, U"ab");
        m_state.worksheet.setText(1, 2, U"cd");
        Select(m_state, {1, 1, 1, 2});
        if (!c.caption.empty())
            MarkDocumentSaved(m_state, c.caption, c.captionDirectory);
        m_messages = FakeMessageBox{};
        m_messages.answers = c.answers;

        open(FileMode::Save);
        OnChooserNameChanged(m_chooser, c.typed);
        const ChooserOkOutcome outcome = ok();

        if (c.asks) {
            ASSERT_EQ(m_messages.shown.size(), 1u);
            // The question names the file by its last component, even when a longer path was
            // typed.
            EXPECT_EQ(m_messages.shown[0].text, c.shownName + U" は既にあります。\r上書きしますか?");
            EXPECT_EQ(m_messages.shown[0].title, U"確認");
            EXPECT_EQ(m_messages.shown[0].buttons, Buttons::YesNo);
        } else {
            EXPECT_TRUE(m_messages.shown.empty());
        }
        EXPECT_EQ(ReadBytes(m_dir.path() / c.target), c.replaced ? "abcd\r\n" : before);
        if (c.replaced) {
            EXPECT_EQ(outcome, ChooserOkOutcome::Closed);
            EXPECT_FALSE(m_chooser.isOpen);
            EXPECT_EQ(m_state.file.LastFileName, c.typed);
        } else {
            // After いいえ the typed text stays in the box for editing, and no name is remembered.
            EXPECT_EQ(outcome, ChooserOkOutcome::NameToEdit);
            EXPECT_TRUE(m_chooser.isOpen);
            EXPECT_EQ(m_chooser.nameBox, c.typed);
            EXPECT_EQ(m_state.file.LastFileName, U"");
            // Closed so the next case opens the chooser afresh.
            OnChooserCancel(m_chooser);
        }
        EXPECT_TRUE(std::filesystem::is_symlink(m_dir.path() / "link.txt"));
    }
}

// Windows saved "表示.txt" (in code page 932, "┌─" in it) beside a.txt.
class ChooserInAWindowsFolder : public ChooserInADirectory {
protected:
    ChooserInAWindowsFolder()
    {
        // The file whose name is not UTF-8 holds two characters on one line.
        WriteBytes(m_dir.path() / kCp932File, "\x84\xA1\x84\x9F\r\n");
        WriteBytes(m_dir.path() / "a.txt", "a\r\n");
    }
};

TEST_F(ChooserInAWindowsFolder, ACodePage932FileNameIsListedOpenedAndSavedOver)
{
    open(FileMode::Open);
    // Names are listed by their shown text.
    EXPECT_EQ(m_chooser.files, (std::vector<std::u32string>{U"a.txt", U"表示.txt"}));
    OnChooserFileClicked(m_chooser, U"表示.txt");
    ok();
    EXPECT_TRUE(m_messages.shown.empty());
    ASSERT_FALSE(m_chooser.isOpen);
    EXPECT_EQ(m_state.worksheet.text(1, 1), U"┌");
    EXPECT_EQ(m_state.worksheet.text(1, 2), U"─");
    EXPECT_EQ(m_state.file.LastFileName, U"表示.txt");
    MarkDocumentSaved(m_state, m_state.file.LastFileName, m_chooser.directory);  // as the main window does

    // Saved again under the name it is offered by: the same file gets the
    // new content, and no file is added, nor is the user asked about
    // replacing it.
    const std::vector<std::string> before = NamesIn(m_dir.path());
    m_state.worksheet.setText(1, 1, U"表");
    Select(m_state, {1, 1, 1, 1});
    open(FileMode::Save);
    // The box offers the shown text, so OK has to map it back to the listed bytes instead of
    // writing a new UTF-8 name.
    EXPECT_EQ(m_chooser.nameBox, U"表示.txt");
    EXPECT_EQ(m_chooser.files, std::vector<std::u32string>{U"表示.txt"});
    ok();
    EXPECT_TRUE(m_messages.shown.empty());
    ASSERT_FALSE(m_chooser.isOpen);
    EXPECT_EQ(NamesIn(m_dir.path()), before);
    // Only the start is compared: the new first cell, then the second cell as it was.
    EXPECT_EQ(ReadBytes(m_dir.path() / kCp932File).substr(0, 6), "\x95\x5C\x84\x9F  ");

    // And the offered name still opens that file.
    m_state.worksheet.setText(1, 1, U"");
    open(FileMode::Open);
    // OK with the offered name alone, without a click.
    ok();
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_EQ(m_state.worksheet.text(1, 1), U"表");
}

TEST_F(ChooserInAWindowsFolder, ADirectoryWithACodePage932NameCanBeEntered)
{
    std::filesystem::create_directory(m_dir.path() / kCp932Directory);
    WriteBytes(m_dir.path() / kCp932Directory / kCp932File, "");
    // The directory the chooser should end up in, built from the raw bytes.
    const std::string entered = JoinPath(path(), kCp932Directory);
    m_current.existing = {entered};
    open(FileMode::Open);
    ASSERT_EQ(m_chooser.subdirectories, (std::vector<ListedName>{{kCp932Directory, U"図面"}}));

    // Entered through the subdirectory's raw bytes, not its label.
    enter(JoinPath(m_chooser.directory, m_chooser.subdirectories[0].bytes));
    EXPECT_TRUE(m_messages.shown.empty()) << "no drive box";
    EXPECT_EQ(m_chooser.directory, entered);
    EXPECT_EQ(m_current.current, entered);
    EXPECT_EQ(DirectoryLabel(m_chooser.directoryChain.back()), U"図面");
    EXPECT_EQ(m_chooser.files, std::vector<std::u32string>{U"表示.txt"});
}

TEST_F(ChooserInADirectory, NamesInNeitherEncodingShowEscapesAndStillOpen)
{
    // The first name is valid in neither encoding; the second starts with valid UTF-8 and ends
    // with a stray byte.
    WriteBytes(m_dir.path() / "\xFF\xFE.txt", "ab\r\n");
    WriteBytes(m_dir.path() / "\xE8\xA1\xA8\xFF.txt", "cd\r\n");
    open(FileMode::Open);
    // Unreadable bytes are shown as "\xNN" escapes. The order follows the raw bytes, 0xE8 before
    // 0xFF, not the shown text, where the backslash would sort first.
    EXPECT_EQ(m_chooser.files, (std::vector<std::u32string>{U"表\\xFF.txt", U"\\xFF\\xFE.txt"}));

    // Clicking the escaped text opens the file under its raw name.
    OnChooserFileClicked(m_chooser, U"\\xFF\\xFE.txt");
    ok();
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_FALSE(m_chooser.isOpen);
    EXPECT_EQ(m_state.worksheet.text(1, 1), U"ab");
}

// A machine with a second drive whose disk is missing until the user has
// put it in.
class TwoDrives : public FileBrowser {
public:
    // Set by InsertDiskOnOk when a box is answered with Ok.
    bool diskIn = false;
    int listings = 0;
    std::vector<std::string> drives() override { return {"/", "D:"}; }
    std::optional<DirectoryEntries> list(const std::string& directory) override
    {
        ++listings;
        // D: gives no listing until the disk is in.
        if (directory == "D:")
            return diskIn ? std::optional<DirectoryEntries>(DirectoryEntries{{"maps"}, {"plan.txt", "x.bin"}})
                          : std::nullopt;
        return DirectoryEntries{{"home"}, {"root.txt"}};
    }
};

// Puts the disk in when the box is answered with OK.
class InsertDiskOnOk : public FakeMessageBox {
public:
    explicit InsertDiskOnOk(TwoDrives& drives) : m_drives(drives) {}
    Answer show(std::u32string_view text, std::u32string_view title, Buttons buttons) override
    {
        // FakeMessageBox records the box and supplies the answer; the disk goes in afterwards, so
        // the retry that follows an Ok can list D:.
        const Answer answer = FakeMessageBox::show(text, title, buttons);
        if (answer == Answer::Ok)
            m_drives.diskIn = true;
        return answer;
    }

private:
    TwoDrives& m_drives;
};

TEST(FileChooser, ADriveWithoutADiskAsksUntilTheDiskIsIn)
{
    TwoDrives browser;
    ProgramState state = StartedState();
    FileChooser chooser;
    // Both drives may become current.
    FakeDirectory current("/", {"/", "D:"});
    OnFileMenu(state.file, chooser, FileMode::Open, browser, current);
    ASSERT_EQ(chooser.files, std::vector<std::u32string>{U"root.txt"});

    InsertDiskOnOk messages(browser);
    messages.answers = {Answer::Cancel};
    // With Cancel the drive list shows D:, while the directory, the listing and the current
    // directory stay at "/".
    OnChooserDriveChanged(chooser, "D:", browser, current, messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, msg::kDiskNotReady);
    EXPECT_EQ(messages.shown[0].title, msg::kTitleError);
    EXPECT_EQ(chooser.drive, "D:") << "the drive list keeps the chosen drive";
    EXPECT_EQ(chooser.directory, "/");
    EXPECT_EQ(chooser.files, std::vector<std::u32string>{U"root.txt"});
    EXPECT_EQ(current.current, "/");

    messages.shown.clear();
    messages.answers = {Answer::Ok};
    OnChooserDriveChanged(chooser, "D:", browser, current, messages);
    // A single box: the disk goes in on the Ok, so the retry succeeds.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(chooser.directory, "D:");
    EXPECT_EQ(chooser.subdirectories, (std::vector<ListedName>{{"maps", U"maps"}}));
    EXPECT_EQ(chooser.files, std::vector<std::u32string>{U"plan.txt"});
    EXPECT_EQ(current.current, "D:") << "the chosen drive became current";
}

}  // namespace
}  // namespace tabulo
