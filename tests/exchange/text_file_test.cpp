/*
 * Tests opening and saving text files end to end. ReadTextFile reads only as much of a file as can
 * land in the worksheet, decodes it by detection or by a chosen OpenEncoding, and lays its lines
 * over the sheet from the current cell, two half-width characters or one full-width one to a cell,
 * recording one overwrite edit, ending a pending open and taking over the file's encoding for
 * later saves. WriteTextFile writes the selection, or the whole sheet when one cell is selected,
 * as rows of padded cells ending in CR LF in the chosen SaveEncoding, through a new file that
 * replaces the old one only when complete. A failure shows an error box whose Ok retries the
 * failed step and whose Cancel gives up with the old state kept. Most tests run on
 * MemoryFileSystem with injected failures; some use LocalFileSystem in a temporary directory.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "base/cp932.h"
#include "base/utf8.h"
#include "editing/history.h"
#include "exchange/file_system.h"
#include "exchange/import_text.h"
#include "exchange/text_decoding.h"
#include "exchange/text_file.h"
#include "exchange_support.h"
#include "worksheet/messages.h"

#ifndef TABULO_EXCHANGE_TEST_DATA
#error "TABULO_EXCHANGE_TEST_DATA must name tests/exchange"
#endif

namespace tabulo {
namespace {

using testing::Cells;
using testing::CellsOf;
using testing::FakeMessageBox;
using testing::MemoryFileSystem;
using testing::NamesIn;
using testing::PutCells;
using testing::ReadBytes;
using testing::Select;
using testing::StartedState;
using testing::TempDir;
using testing::WriteBytes;

// The golden file sits in the test data directory the build names; saving kDrawing must give its
// bytes exactly.
const std::string kGoldenPath = std::string(TABULO_EXCHANGE_TEST_DATA) + "/golden_sjis.txt";

// The drawing behind golden_sjis.txt: frame edges in "｜" U+FF5C, a "－"
// U+FF0D, kanji, a half-width pair, lone half-width characters, an empty cell.
const Cells kDrawing = {
    {U"┌", U"─", U"─", U"┬", U"─", U"┐"},
    {U"\uFF5C", U"表", U"ab", U"\uFF5C", U"ｱ", U"\uFF5C"},
    {U"\uFF5C", U"\uFF0D", U"1", U"", U"\uFF5C", U"\uFF5C"},
    {U"└", U"─", U"─", U"┴", U"─", U"┘"},
};

// Every open or save failure shows this same box, with Ok to retry and Cancel to give up.
void expectFileErrorBox(const FakeMessageBox::Shown& shown)
{
    EXPECT_EQ(shown.text, msg::kFileError);
    EXPECT_EQ(shown.title, msg::kTitleError);
    EXPECT_EQ(shown.buttons, Buttons::OkCancel);
}

// Opens the bytes as the file /d/<name>, as choosing it in the chooser
// does, with the current cell at (row, column).
FileOutcome OpenFile(ProgramState& state, MessageBox& messages, const std::string& name, const std::string& bytes,
                     int row = 1, int column = 1, OpenEncoding encoding = OpenEncoding::Detect)
{
    // Select sets the current cell; each call gets a fresh in-memory file system, and the display
    // name widens each byte of name, which spells only ASCII names right.
    Select(state, {row, row, column, column});
    MemoryFileSystem files;
    files.files["/d/" + name] = bytes;
    return ReadTextFile(state, "/d/" + name, std::u32string(name.begin(), name.end()), files, messages, encoding);
}

// The text as Windows Notepad saves "Unicode": UTF-16 behind its byte-order
// mark.
std::string utf16(std::u32string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char32_t ch : text) {
        const std::vector<char32_t> units =
            ch < 0x10000 ? std::vector<char32_t>{ch}
                         : std::vector<char32_t>{0xD800 + ((ch - 0x10000) >> 10), 0xDC00 + ((ch - 0x10000) & 0x3FF)};
        for (char32_t u : units) {
            const char high = static_cast<char>(u >> 8);
            const char low = static_cast<char>(u & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
    }
    return bytes;
}

TEST(TextFile, SaveWritesTheGoldenShiftJisFileAndOpenReadsItBack)
{
    const std::string golden = ReadBytes(kGoldenPath);
    ASSERT_FALSE(golden.empty());
    // The two characters plain Shift-JIS tables cannot write, in
    // Microsoft's form: － as 81 7C, ｜ as 81 62.
    EXPECT_EQ(golden.substr(14, 2), "\x81\x62");
    EXPECT_EQ(golden.substr(30, 2), "\x81\x7C");

    TempDir dir;
    ProgramState state = StartedState();
    PutCells(state, 2, 3, kDrawing);
    // Select takes first row, last row, first column, last column: rows 2 to 5 and columns 3 to 8,
    // the 4 by 6 cells of kDrawing.
    Select(state, {2, 5, 3, 8});
    state.file.FileMode = FileMode::Save;
    LocalFileSystem files;
    FakeMessageBox messages;
    ASSERT_EQ(WriteTextFile(state.worksheet, state.file, dir.file("drawing.txt"), U"drawing.txt", files, messages),
              FileOutcome::Done);
    EXPECT_EQ(ReadBytes(dir.file("drawing.txt")), golden);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(state.file.LastFileName, U"drawing.txt");
    EXPECT_EQ(state.file.FileMode, FileMode::Save) << "a save leaves FileMode as it is";
    // Only the saved file may remain, so the file the save writes through must be gone.
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"drawing.txt"}) << "no temporary file left";

    ProgramState fresh = StartedState();
    // The current cell is (10, 20), and FileMode Open marks an open the user started, which the
    // read must end.
    Select(fresh, {10, 10, 20, 20});
    fresh.file.FileMode = FileMode::Open;
    ASSERT_EQ(ReadTextFile(fresh, kGoldenPath, U"golden_sjis.txt", files, messages), FileOutcome::Done);
    // Reading differs from kDrawing where the file held spaces: a cell is two columns wide, so the
    // lone ｱ comes back with the space that padded it, "1" as "1 " and the empty cell as two
    // spaces.
    const Cells expected = {
        {U"┌", U"─", U"─", U"┬", U"─", U"┐"},
        {U"\uFF5C", U"表", U"ab", U"\uFF5C", U"ｱ ", U"\uFF5C"},
        {U"\uFF5C", U"\uFF0D", U"1 ", U"  ", U"\uFF5C", U"\uFF5C"},
        {U"└", U"─", U"─", U"┴", U"─", U"┘"},
    };
    EXPECT_EQ(CellsOf(fresh, 10, 20, 4, 6), expected);
    // One overwrite edit covers the 4 rows and 6 columns from the current cell: rows 10 to 13,
    // columns 20 to 25.
    EXPECT_EQ(fresh.editing.editRecord, (EditRecord{EditKind::Overwrite, {10, 13, 20, 25}}));
    EXPECT_TRUE(fresh.editing.commands.undo);
    EXPECT_EQ(fresh.file.FileMode, FileMode::NothingPending);
    EXPECT_EQ(fresh.file.LastFileName, U"golden_sjis.txt");
    EXPECT_TRUE(messages.shown.empty());

    // What was read saves to the same bytes again.
    Select(fresh, {10, 13, 20, 25});
    // The padded cells save as the same bytes, so reading and writing undo each other.
    ASSERT_EQ(WriteTextFile(fresh.worksheet, fresh.file, dir.file("again.txt"), U"again.txt", files, messages),
              FileOutcome::Done);
    EXPECT_EQ(ReadBytes(dir.file("again.txt")), golden);
}

TEST(TextFile, SavingWithASingleCellSelectedWritesTheWholeSheet)
{
    // StartedState(12, 14) has rows 0 to 11 and columns 0 to 13; without the header row and column
    // that is 11 rows of 13 empty cells, each two spaces wide, so each line is 26 spaces and CR
    // LF.
    ProgramState state = StartedState(12, 14);
    Select(state, {4, 4, 4, 4});
    MemoryFileSystem files;
    FakeMessageBox messages;
    ASSERT_EQ(WriteTextFile(state.worksheet, state.file, "/d/all.txt", U"all.txt", files, messages), FileOutcome::Done);
    std::string expected;
    for (int r = 1; r < 12; ++r)
        expected += std::string(26, ' ') + "\r\n";
    EXPECT_EQ(files.files["/d/all.txt"], expected);
}

// CR LF, a lone CR and a lone LF each end exactly one line, and a missing last line end loses
// nothing.
TEST(TextFile, LineEndsOfAFile)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Every form gives rows "ab" / "cd" / (untouched) / "ef".
    const Case cases[] = {
        {"carriage return and line feed", "ab\r\ncd\r\n\r\nef\r\n"},
        {"lone carriage return", "ab\rcd\r\ref\r"},
        {"lone line feed", "ab\ncd\n\nef\n"},
        {"no line end at the end", "ab\r\ncd\r\n\r\nef"},
        {"an empty line as a lone line feed after CR LF", "ab\r\ncd\r\n\nef"},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        FakeMessageBox messages;
        ASSERT_EQ(OpenFile(state, messages, "f.txt", c.bytes, 3, 3), FileOutcome::Done) << c.name;
        // An empty line leaves its row as it was; the edit still covers rows 3 to 6, but only
        // column 3, as wide as the widest line.
        EXPECT_EQ(CellsOf(state, 3, 3, 5, 2), (Cells{{U"ab", U""}, {U"cd", U""}, {U"", U""}, {U"ef", U""}, {U"", U""}}))
            << c.name;
        EXPECT_EQ(state.editing.editRecord.rect, (CellRect{3, 6, 3, 3})) << c.name;
    }
}

// An empty file is still a finished open: no edit and no undo, yet FileMode returns to
// NothingPending and the name is kept.
TEST(TextFile, OpeningAnEmptyFileImportsNothingButEndsTheImport)
{
    ProgramState state = StartedState();
    state.file.FileMode = FileMode::Open;
    MemoryFileSystem files;
    files.files["/d/empty.txt"] = "";
    FakeMessageBox messages;
    ASSERT_EQ(ReadTextFile(state, "/d/empty.txt", U"empty.txt", files, messages), FileOutcome::Done);
    EXPECT_EQ(state.editing.editRecord, EditRecord{});
    EXPECT_FALSE(state.editing.commands.undo);
    EXPECT_EQ(state.file.FileMode, FileMode::NothingPending);
    EXPECT_EQ(state.file.LastFileName, U"empty.txt");
}

TEST(TextFile, UnicodeFilesAreReadAsUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        Cells cells;
    };
    const Case cases[] = {
        {"without a byte-order mark",
         "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\nab\xE8\xA1\xA8\n",
         {{U"┌", U"─", U"┐"}, {U"ab", U"表", U""}}},
        {"with a byte-order mark", "\xEF\xBB\xBF\xE2\x94\x8C\xE2\x94\x80\r\n", {{U"┌", U"─", U""}, {U"", U"", U""}}},
        // "├─┤" in UTF-8 happens to be valid code page 932 (as three kanji
        // and a half-width katakana); it is still read as the lines it is.
        {"valid in both encodings", "\xE2\x94\x9C\xE2\x94\x80\xE2\x94\xA4\r\n", {{U"├", U"─", U"┤"}, {U"", U"", U""}}},
        {"characters code page 932 lacks",
         "\xF0\x9F\x98\x80"
         "\xC3\xA9"
         "a\n",
         {{U"😀", U"éa", U""}, {U"", U"", U""}}},
        {"plain code page 932 stays code page 932", "\x95\x5C\xB1\xB2\r\n", {{U"表", U"ｱｲ", U""}, {U"", U"", U""}}},
    };
    // Two rows of three cells from (1, 1) are compared; 😀 takes a whole cell, while é and a share
    // one as two half-width characters.
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        FakeMessageBox messages;
        ASSERT_EQ(OpenFile(state, messages, "u.txt", c.bytes), FileOutcome::Done) << c.name;
        EXPECT_EQ(CellsOf(state, 1, 1, 2, 3), c.cells) << c.name;
        EXPECT_TRUE(messages.shown.empty()) << c.name;
    }
}

// The user says what a file is when the guess is wrong. "表ab" in code page
// 932 (four bytes, no line end) is no UTF-8, for 0x95 cannot begin a
// character, so 自動判別 reads code page 932; a chosen encoding reads the
// same bytes as it says, bad bytes and all, and the save takes over what the
// file was read as.
TEST(TextFile, AChosenEncodingReadsTheBytesAsItSays)
{
    const std::string cp932 =
        "\x95\x5C"
        "ab";
    const std::string unmarkedUtf16 = std::string("\x68\x88\x0D\x00\x0A\x00", 6);  // "表" as Windows writes it
    const std::string bigEndianUtf16 = std::string("\xFE\xFF\x88\x68\x00\x0D\x00\x0A", 8);  // "表", marked
    struct Case {
        const char* name;
        std::string bytes;
        OpenEncoding encoding;
        Cells cells;
        // The count of unread bytes decides whether a message box must show.
        std::size_t unreadable;
        SaveEncoding savedAs;
    };
    const Case cases[] = {
        {"自動判別", cp932, OpenEncoding::Detect, {{U"表", U"ab", U""}}, 0, SaveEncoding::Cp932},
        {"Shift_JIS", cp932, OpenEncoding::Cp932, {{U"表", U"ab", U""}}, 0, SaveEncoding::Cp932},
        // 0x95 is no UTF-8: one geta mark, then the backslash it leaves.
        {"UTF-8", cp932, OpenEncoding::Utf8, {{U"〓", U"\\a", U"b"}}, 1, SaveEncoding::Utf8},
        // Two units, U+5C95 and U+6261, each a kanji.
        {"UTF-16", cp932, OpenEncoding::Utf16, {{U"\u5C95", U"\u6261", U""}}, 0, SaveEncoding::Utf8Bom},
        {"UTF-16 without a mark is little-endian",
         unmarkedUtf16,
         OpenEncoding::Utf16,
         {{U"表", U"", U""}},
         0,
         SaveEncoding::Utf8Bom},
        {"UTF-16 follows its mark", bigEndianUtf16, OpenEncoding::Utf16, {{U"表", U"", U""}}, 0, SaveEncoding::Utf8Bom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState state = StartedState();
        // Starting from Utf8 shows that the code page 932 cases set the choice back, and the
        // UTF-16 cases end on Utf8Bom.
        state.file.SaveEncoding = SaveEncoding::Utf8;
        FakeMessageBox messages;
        ASSERT_EQ(OpenFile(state, messages, "f.txt", c.bytes, 1, 1, c.encoding), FileOutcome::Done);
        EXPECT_EQ(CellsOf(state, 1, 1, 1, 3), c.cells);
        // Row 2 stays empty in every case, so no reading makes a second line of these bytes.
        EXPECT_EQ(CellsOf(state, 2, 1, 1, 3), (Cells{{U"", U"", U""}})) << "one line only";
        EXPECT_EQ(state.file.SaveEncoding, c.savedAs);
        if (c.unreadable == 0) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            // The message gives the count of unread bytes, here the single 0x95.
            EXPECT_EQ(messages.shown[0].text,
                      U"文字として読めないﾊﾞｲﾄが1個ありました。\r読めない箇所は「〓」で表示しています。");
            EXPECT_EQ(messages.shown[0].title, msg::kTitleError);
        }
    }
}

TEST(TextFile, BytesThatAreNoTextShowAsGetaMarksAndTheUserIsTold)
{
    // 0xFF and 0x80 are no character in either encoding; 0x82 0x0A is a lead
    // byte with a line feed, NUL is no text either.
    const std::string bad(
        "ab\xFF"
        "c\x80\r\n\x82\nd\0e\r\n",
        14);
    ProgramState state = StartedState();
    FakeMessageBox messages;
    // The LF after 0x82 is not taken as its trail byte: the lead byte alone is bad, the line still
    // ends, and row 2 starts with its 〓; the NUL after d is the fourth.
    ASSERT_EQ(OpenFile(state, messages, "bad.txt", bad), FileOutcome::Done);
    EXPECT_EQ(CellsOf(state, 1, 1, 3, 4),
              (Cells{{U"ab", U"〓", U"c", U"〓"}, {U"〓", U"", U"", U""}, {U"d", U"〓", U"e", U""}}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              U"文字として読めないﾊﾞｲﾄが4個ありました。\r読めない箇所は「〓」で表示しています。");
    EXPECT_EQ(messages.shown[0].title, msg::kTitleError);
    // A read that goes on shows only Ok, not the OkCancel of a failure.
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
}

TEST(TextFile, BinaryFilesNeverPutNulOrLineEndsIntoCells)
{
    // Since 131 is odd, each run of 256 bytes with the same i / 256 holds every byte value, NUL,
    // CR and LF included.
    std::string binary;
    for (int i = 0; i < 40000; ++i)
        binary.push_back(static_cast<char>((i * 131 + i / 256) & 0xFF));
    ProgramState state = StartedState();
    FakeMessageBox messages;
    ASSERT_EQ(OpenFile(state, messages, "bin", binary), FileOutcome::Done);
    // However these bytes are decoded, line ends split rows and NUL becomes 〓, so no cell may hold
    // any of the three.
    for (const std::u32string& cell : state.worksheet.cells().cells())
        for (char32_t ch : cell)
            ASSERT_TRUE(ch != U'\0' && ch != U'\r' && ch != U'\n');
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, msg::kTitleError);
}

// Only the beginning that decides the encoding and can land in the
// worksheet is read: a 1 GB file costs as much as a 1 MB one.
TEST(TextFile, OpeningReadsOnlyWhatFitsIntoTheWorksheet)
{
    struct Case {
        const char* name;
        std::string pattern;
    };
    const Case cases[] = {
        {"short lines",
         "\x95\x5C\x81\x7C"
         "ab\r\n"},
        {"one endless line", "\xE2\x94\x80"},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        Select(state, {1, 1, 1, 1});
        MemoryFileSystem files;
        // The virtual file repeats the pattern up to 1 << 30 bytes without storing them.
        files.virtualFiles["/d/huge.txt"] = {c.pattern, std::size_t{1} << 30};
        FakeMessageBox messages;
        ASSERT_EQ(ReadTextFile(state, "/d/huge.txt", U"huge.txt", files, messages), FileOutcome::Done) << c.name;
        // At most one byte past what the worksheet can take, and one past the encoding window, may
        // be read.
        EXPECT_LE(files.bytesRead, FileBytesToRead(state.worksheet) + 1) << c.name;
        EXPECT_LE(files.bytesRead, kEncodingWindow + 1) << c.name;
        // Both cases reach row 79; the endless line has no line end, so it carries on from row to
        // row.
        EXPECT_EQ(state.editing.editRecord.rect.lastRow, 79) << c.name << ": the sheet is filled to its last row";
        EXPECT_TRUE(messages.shown.empty()) << c.name << ": the cut at the end is no bad byte";
    }
    ProgramState state = StartedState();
    Select(state, {1, 1, 1, 1});
    MemoryFileSystem files;
    files.virtualFiles["/d/huge.txt"] = {"\xE2\x94\x80", std::size_t{1} << 30};
    FakeMessageBox messages;
    ReadTextFile(state, "/d/huge.txt", U"huge.txt", files, messages);
    // The endless line reaches the bottom-right cell, (79, 79).
    EXPECT_EQ(state.worksheet.text(79, 79), U"─");
}

// The encoding is decided on the beginning of the file, never on the lines
// that happen to fit below the selected row.
TEST(TextFile, AFileReadsTheSameAtEveryRow)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::u32string> firstCells;
    };
    const Case cases[] = {
        // Alone, the first line would be UTF-8 ("ʲ ϲŽ 100"): it holds only
        // half-width katakana pairs.
        {"code page 932 with a half-width title",
         EncodeCp932(U"ﾊｲ ﾏｲﾅｽ 100\r\n┌──┐\r\n｜表示｜\r\n└──┘\r\n").bytes,
         {U"ﾊｲ", U" ﾏ", U"ｲﾅ", U"ｽ ", U"10", U"0"}},
        // Alone, the first line would be code page 932 ("25ﾂｰC").
        {"UTF-8 with a Latin-1 title", ToUtf8(U"25°C\n┌──┐\n│表示│\n└──┘\n"), {U"25", U"°", U"C", U"", U"", U""}},
    };
    for (const Case& c : cases) {
        // Row 1 and row 40 leave room for every line, row 79 for the first line only, which alone
        // would decide the other way.
        for (int row : {1, 40, 79}) {
            ProgramState state = StartedState();
            FakeMessageBox messages;
            ASSERT_EQ(OpenFile(state, messages, "f.txt", c.bytes, row, 1), FileOutcome::Done);
            EXPECT_EQ(CellsOf(state, row, 1, 1, 6), Cells{c.firstCells}) << c.name << " at row " << row;
            EXPECT_TRUE(messages.shown.empty()) << c.name << " at row " << row;
        }
    }
}

// A file whose first megabyte is ASCII: nothing there tells code page 932
// from UTF-8, and nothing beyond is read, however the rest would decide.
TEST(TextFile, AFileWhoseFirstMegabyteIsAsciiOpensAsItsBeginning)
{
    // The file starts with the code page 932 ﾊｲ line that alone could read as UTF-8, then ASCII to
    // just past kEncodingWindow, then UTF-8 lines that must never be read.
    std::string bytes = EncodeCp932(U"ﾊｲ\r\n").bytes;
    while (bytes.size() < kEncodingWindow + 100)
        bytes += "+----+----+ 0123456789 abcdefghijklmnopqrstuvwxyz\r\n";
    for (int i = 0; i < 1000; ++i)
        bytes += ToUtf8(U"┌──┐│表示│└──┘\r\n");  // UTF-8 beyond the first megabyte
    ProgramState state = StartedState();
    Select(state, {1, 1, 1, 1});
    MemoryFileSystem files;
    files.files["/d/big.txt"] = bytes;
    FakeMessageBox messages;
    ASSERT_EQ(ReadTextFile(state, "/d/big.txt", U"big.txt", files, messages), FileOutcome::Done);
    // The ASCII line splits into pairs of characters, one pair per cell.
    EXPECT_EQ(CellsOf(state, 1, 1, 3, 3), (Cells{{U"ﾊｲ", U"", U""}, {U"+-", U"--", U"-+"}, {U"+-", U"--", U"-+"}}));
    EXPECT_EQ(state.editing.editRecord.rect.lastRow, 79);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_LE(files.bytesRead, kEncodingWindow + 1);
}

// Windows Notepad's "Unicode": UTF-16 behind its byte-order mark.
TEST(TextFile, UnicodeFilesFromNotepadAreReadAsUtf16)
{
    // Each line ends in CR LF, and 😀 needs a surrogate pair in UTF-16; the file opens at (2, 2).
    const std::u32string text = U"┌─┬─┐\r\n│ｱ│表│😀\r\n└─┴─┘\r\n";
    const Cells cells = {
        {U"┌", U"─", U"┬", U"─", U"┐", U""},
        {U"│", U"ｱ", U"│", U"表", U"│", U"😀"},
        {U"└", U"─", U"┴", U"─", U"┘", U""},
    };
    for (bool bigEndian : {false, true}) {
        ProgramState state = StartedState();
        FakeMessageBox messages;
        ASSERT_EQ(OpenFile(state, messages, "notepad.txt", utf16(text, bigEndian), 2, 2), FileOutcome::Done);
        EXPECT_EQ(CellsOf(state, 2, 2, 3, 6), cells) << (bigEndian ? "big-endian" : "little-endian");
        EXPECT_TRUE(messages.shown.empty());
    }

    // A lone surrogate and an odd last byte are no text.
    const std::string broken = utf16(U"a", false) + std::string("\x00\xDC", 2) + utf16(U"b\r\n", false).substr(2) + "c";
    ProgramState state = StartedState();
    FakeMessageBox messages;
    ASSERT_EQ(OpenFile(state, messages, "broken.txt", broken), FileOutcome::Done);
    EXPECT_EQ(CellsOf(state, 1, 1, 2, 3), (Cells{{U"a", U"〓", U"b"}, {U"〓", U"", U""}}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              U"文字として読めないﾊﾞｲﾄが2個ありました。\r読めない箇所は「〓」で表示しています。");
}

TEST(TextFile, OpenRetriesTheFailedStepAndNeverReadsALineTwice)
{
    std::string content;
    for (int i = 1; i <= 30; ++i)
        content += "line" + std::to_string(i) + "\r\n";
    // The reference reads the same 30 lines without a failure; the failing open must match it cell
    // for cell.
    ProgramState reference = StartedState();
    {
        MemoryFileSystem files;
        files.files["/d/f.txt"] = content;
        FakeMessageBox messages;
        ReadTextFile(reference, "/d/f.txt", U"f.txt", files, messages);
    }

    ProgramState state = StartedState();
    MemoryFileSystem files;
    files.files["/d/f.txt"] = content;
    // The first open fails and a read fails at byte 100; each failure shows the error box, and
    // each Ok retries just that step.
    files.openForReadingFailures = 1;
    files.readFailsAt = 100;  // in the middle of line 13
    FakeMessageBox messages;
    messages.answers = {Answer::Ok, Answer::Ok};
    ASSERT_EQ(ReadTextFile(state, "/d/f.txt", U"f.txt", files, messages), FileOutcome::Done);
    ASSERT_EQ(messages.shown.size(), 2u);
    expectFileErrorBox(messages.shown[0]);
    expectFileErrorBox(messages.shown[1]);
    EXPECT_EQ(state.worksheet.cells(), reference.worksheet.cells());
    // With two half-width characters to a cell, "line30" starts "li" in column 1; an empty row 31
    // shows no line was read twice.
    EXPECT_EQ(state.worksheet.text(30, 1), U"li") << "line 30 in row 30";
    EXPECT_EQ(state.worksheet.text(31, 1), U"");
}

TEST(TextFile, CancelInTheErrorBoxGivesUpTheOpen)
{
    struct Case {
        const char* name;
        int openFailures;
        std::optional<std::size_t> readFailsAt;
    };
    // One case fails at opening the file, the other at a read at byte 5.
    const Case cases[] = {{"no such file", 1, std::nullopt}, {"a read fails", 0, 5}};
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        state.file.FileMode = FileMode::Open;
        MemoryFileSystem files;
        files.files["/d/f.txt"] = "abc\r\ndef\r\n";
        files.openForReadingFailures = c.openFailures;
        files.readFailsAt = c.readFailsAt;
        // Setting a choice first shows that a failed open leaves SaveEncoding as it was.
        state.file.SaveEncoding = SaveEncoding::Utf8;
        FakeMessageBox messages;
        messages.answers = {Answer::Cancel};
        const CellGrid before = state.worksheet.cells();
        EXPECT_EQ(ReadTextFile(state, "/d/f.txt", U"f.txt", files, messages), FileOutcome::GaveUp) << c.name;
        EXPECT_EQ(state.file.SaveEncoding, SaveEncoding::Utf8) << c.name << ": a file not read changes no choice";
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        expectFileErrorBox(messages.shown[0]);
        EXPECT_EQ(state.worksheet.cells(), before) << c.name;
        EXPECT_EQ(state.file.FileMode, FileMode::Open) << c.name;
        EXPECT_TRUE(state.file.LastFileName.empty()) << c.name;
    }
}

TEST(TextFile, SaveRetriesTheFailedStepAndNeverWritesARowTwice)
{
    struct Case {
        const char* name;
        int openFailures = 0;
        std::optional<std::size_t> writeStopsAt;
        int finishFailures = 0;
        int replaceFailures = 0;
    };
    // Each case breaks one step of a save: creating the new file, a write that stops at byte 30, a
    // write of no bytes, finishing the file, and replacing the old one.
    const Case cases[] = {
        {"cannot create", 1, {}, 0, 0},   {"short write in the middle of row 2", 0, 30, 0, 0},
        {"nothing written", 0, 0, 0, 0},  {"flushing fails", 0, {}, 1, 0},
        {"replacing fails", 0, {}, 0, 1},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        PutCells(state, 2, 3, kDrawing);
        Select(state, {2, 5, 3, 8});
        MemoryFileSystem files;
        files.files["/d/drawing.txt"] = "old";
        files.openForReplacingFailures = c.openFailures;
        files.writeStopsAt = c.writeStopsAt;
        files.finishFailures = c.finishFailures;
        files.replaceFailures = c.replaceFailures;
        FakeMessageBox messages;
        // One Ok retries the failed step once; the file must then be exactly the golden bytes,
        // with no row written twice or lost.
        messages.answers = {Answer::Ok};
        ASSERT_EQ(WriteTextFile(state.worksheet, state.file, "/d/drawing.txt", U"drawing.txt", files, messages),
                  FileOutcome::Done)
            << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        expectFileErrorBox(messages.shown[0]);
        EXPECT_EQ(files.files["/d/drawing.txt"], ReadBytes(kGoldenPath)) << c.name;
        EXPECT_EQ(state.file.LastFileName, U"drawing.txt") << c.name;
    }
}

TEST(TextFile, CancelledSaveLeavesTheOldFile)
{
    // 0 fails the creation, 1 stops writing at byte 20, 2 fails the replacement; Cancel after each
    // must leave "old" and no file name.
    for (int failures : {0, 1, 2}) {  // open, write or replace fails
        ProgramState state = StartedState();
        PutCells(state, 2, 3, kDrawing);
        Select(state, {2, 5, 3, 8});
        MemoryFileSystem files;
        files.files["/d/drawing.txt"] = "old";
        files.openForReplacingFailures = failures == 0 ? 1 : 0;
        if (failures == 1)
            files.writeStopsAt = 20;
        files.replaceFailures = failures == 2 ? 1 : 0;
        FakeMessageBox messages;
        messages.answers = {Answer::Cancel};
        EXPECT_EQ(WriteTextFile(state.worksheet, state.file, "/d/drawing.txt", U"drawing.txt", files, messages),
                  FileOutcome::GaveUp);
        EXPECT_EQ(files.files["/d/drawing.txt"], "old");
        EXPECT_TRUE(state.file.LastFileName.empty());
    }
}

// The real file layer under a file-size limit: the new content cannot be
// written whole, the user retries once and gives up, and the old file is
// exactly as it was, with no temporary file left beside it.
TEST(TextFile, SaveThatFailsMidwayOnDiskLeavesTheOldFileIntact)
{
    TempDir dir;
    const std::string path = dir.file("drawing.txt");
    const std::string old = "the old drawing\r\n";
    WriteBytes(path, old);

    ProgramState state = StartedState();
    // 79 by 79 cells of a full-width character make far more bytes than the 4096-byte limit set in
    // the child.
    for (int r = 1; r < 80; ++r)
        for (int c = 1; c < 80; ++c)
            state.worksheet.setText(r, c, U"罫");
    // The limit and the ignored signal are set in a child process so they never touch the test
    // process, and the child reports only through its exit status, which the parent checks.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // over the limit, write() then fails instead of killing
        // RLIMIT_FSIZE caps any file the child writes at 4096 bytes.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LocalFileSystem files;
        FakeMessageBox messages;
        // Ok retries the failed step, which fails again, and Cancel then gives up.
        messages.answers = {Answer::Ok, Answer::Cancel};
        const FileOutcome outcome = WriteTextFile(state.worksheet, state.file, path, U"drawing.txt", files, messages);
        const bool asExpected = outcome == FileOutcome::GaveUp && messages.shown.size() == 2 &&
                                messages.shown[1].text == msg::kFileError &&
                                messages.shown[1].buttons == Buttons::OkCancel;
        ::_exit(asExpected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save gave up after the retry box";
    // The old bytes and the lone file name show that the cut-off new file was removed.
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"drawing.txt"});
}

TEST(TextFile, SaveKeepsPermissionsAndReplacesTheFileALinkPointsTo)
{
    TempDir dir;
    const std::string target = dir.file("real.txt");
    WriteBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // link.txt is a relative symlink to real.txt in the same directory.
    std::filesystem::create_symlink("real.txt", dir.path() / "link.txt");

    ProgramState state = StartedState();
    PutCells(state, 2, 3, kDrawing);
    Select(state, {2, 5, 3, 8});
    LocalFileSystem files;
    FakeMessageBox messages;
    ASSERT_EQ(WriteTextFile(state.worksheet, state.file, dir.file("link.txt"), U"link.txt", files, messages),
              FileOutcome::Done);
    // The save replaces the file the link names, not the link, and keeps the target's 0640 mode.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.txt"));
    EXPECT_EQ(ReadBytes(target), ReadBytes(kGoldenPath));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(TextFile, SaveToAMissingDirectoryOrOverADirectoryShowsTheErrorBox)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "sub.txt");
    // A path through a missing directory and a path that is itself a directory must both fail, and
    // Cancel gives up.
    for (const std::string& path : {dir.file("missing/x.txt"), dir.file("sub.txt")}) {
        ProgramState state = StartedState();
        LocalFileSystem files;
        FakeMessageBox messages;
        messages.answers = {Answer::Cancel};
        EXPECT_EQ(WriteTextFile(state.worksheet, state.file, path, U"x.txt", files, messages), FileOutcome::GaveUp)
            << path;
        ASSERT_EQ(messages.shown.size(), 1u);
        expectFileErrorBox(messages.shown[0]);
    }
    // Neither try may leave a file beside the directory or inside it.
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"sub.txt"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "sub.txt"));
}

TEST(TextFile, CharactersCodePage932CannotHoldAreNamedBeforeSaving)
{
    // prepare builds the same state for both runs, since the first may change it.
    const auto prepare = [] {
        ProgramState state = StartedState();
        PutCells(state, 2, 3, {{U"┌", U"😀", U"é", U"〜"}});  // 〜 is written as ～, no question
        // Row 2, columns 3 to 6; the question names 😀 at row 2, column 4, the first cell code page
        // 932 cannot hold, and counts é as the one other.
        Select(state, {2, 2, 3, 6});
        return state;
    };
    const std::u32string question =
        U"2行4列目の「😀」(U+1F600)は\rShift-JISで保存できないため「？」を書き込みます。\r"
        U"ほかの1文字も半角なら「?」、全角なら「？」を書き込みます。\r保存しますか?";

    ProgramState state = prepare();
    MemoryFileSystem files;
    FakeMessageBox messages;
    messages.answers = {Answer::Cancel};
    EXPECT_EQ(WriteTextFile(state.worksheet, state.file, "/d/e.txt", U"e.txt", files, messages), FileOutcome::GaveUp);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, question);
    EXPECT_EQ(messages.shown[0].title, msg::kTitleWarning);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::OkCancel);
    // replacingOpened counts new files opened, so 0 shows Cancel came before any writing.
    EXPECT_EQ(files.replacingOpened, 0) << "Cancel writes nothing";
    EXPECT_TRUE(files.files.empty());
    EXPECT_TRUE(state.file.LastFileName.empty());

    state = prepare();
    // A fresh box clears the list shown in the first run.
    messages = FakeMessageBox{};
    messages.answers = {Answer::Ok};
    EXPECT_EQ(WriteTextFile(state.worksheet, state.file, "/d/e.txt", U"e.txt", files, messages), FileOutcome::Done);
    // ┌ is 84 A1, 😀 becomes the full-width ？ 81 48, é the half-width ? padded with a space to fill
    // its cell, and 〜 becomes ～ 81 60.
    EXPECT_EQ(files.files["/d/e.txt"],
              "\x84\xA1\x81\x48"
              "? \x81\x60\r\n");
}

// The question names the code point the cell holds, every digit of it,
// even of a value no cell should hold.
TEST(TextFile, TheQuestionNamesTheWholeCodePoint)
{
    const struct {
        char32_t character;
        std::u32string code;
    } cases[] = {
        {U'é', U"00E9"},
        {U'\u3094', U"3094"},
        {U'😀', U"1F600"},
        {U'\U0010FFFF', U"10FFFF"},
        {char32_t(0x110000), U"110000"},
        {char32_t(0xFFFFFFFF), U"FFFFFFFF"},
    };
    for (const auto& c : cases) {
        // The entry holds row, column, character and replacement; only the "(U+...)" part is
        // checked, in uppercase, with at least four digits as 00E9 shows and up to eight as
        // FFFFFFFF shows.
        const std::u32string question = UnencodableQuestion({{2, 4, c.character, U'？'}});
        EXPECT_NE(question.find(U"(U+" + c.code + U")"), std::u32string::npos) << ToUtf8(c.code);
    }
}

// Whatever the bytes or the clipboard hold, no cell gets a value that is no
// character: each becomes the stand-in for what cannot be read.
TEST(TextFile, NoValueBeyondUnicodeReachesACell)
{
    // Three ways into the sheet: a UTF-8 file, a UTF-16 file and the clipboard.
    const struct {
        const char* name;
        std::function<void(ProgramState&)> enter;
        Cells cells;
    } cases[] = {
        {"a UTF-8 file past U+10FFFF",
         [](ProgramState& state) {
             FakeMessageBox messages;
             // The four bytes past U+10FFFF are each bad, and each 〓 fills a cell, four in all.
             OpenFile(state, messages, "u.txt", "a\xF4\x90\x80\x80\n", 1, 1, OpenEncoding::Utf8);
         },
         {{U"a", U"〓", U"〓", U"〓", U"〓"}}},
        {"a UTF-16 file with a lone surrogate",
         [](ProgramState& state) {
             FakeMessageBox messages;
             // D800 followed by the LF unit is a lone high surrogate: one 〓, and the line ends
             // there.
             OpenFile(state, messages, "u.txt",
                      std::string("\xFF\xFE"
                                  "a\0\x00\xD8\n\0",
                                  8),
                      1, 1, OpenEncoding::Utf16);
         },
         {{U"a", U"〓", U"", U"", U""}}},
        {"the clipboard",
         [](ProgramState& state) {
             testing::FakeClipboard clipboard;
             // Two values past U+10FFFF and a lone surrogate each become one 〓.
             clipboard.content = U"a" + std::u32string{char32_t(0x110000), char32_t(0xFFFFFFFF), char32_t(0xD800)};
             FakeMessageBox messages;
             ImportFromClipboard(state, clipboard, messages);
         },
         {{U"a", U"〓", U"〓", U"〓", U""}}},
    };
    for (const auto& c : cases) {
        ProgramState state = StartedState();
        Select(state, {1, 1, 1, 1});
        c.enter(state);
        EXPECT_EQ(CellsOf(state, 1, 1, 1, 5), c.cells) << c.name;
        // The whole grid, not only row 1, must hold nothing above U+10FFFF and no surrogate.
        for (const std::u32string& cell : state.worksheet.cells().cells())
            for (const char32_t ch : cell)
                EXPECT_TRUE(ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF)) << c.name;
    }
}

// Each encoding writes the same rows, trailing blanks and CR LF included;
// only the characters' bytes differ. 〜 is U+301C as Linux input types it:
// code page 932 writes it as ～ (81 60), UTF-8 as the cell holds it.
TEST(TextFile, EachSaveEncodingWritesTheSameRowsInItsOwnBytes)
{
    struct Case {
        const char* name;
        SaveEncoding encoding;
        std::string bytes;
    };
    // Row 2 shows the padding: ～ fills a cell, ｱ is padded by one space and the empty cell by two,
    // three spaces in all.
    const Case cases[] = {
        {"Shift_JIS", SaveEncoding::Cp932,
         "\x84\xA1\x84\x9F\x84\xA2\r\n"
         "\x81\x60\xB1   \r\n"},
        {"UTF-8", SaveEncoding::Utf8,
         "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\r\n"
         "\xE3\x80\x9C\xEF\xBD\xB1   \r\n"},
        {"UTF-8 (BOM)", SaveEncoding::Utf8Bom,
         "\xEF\xBB\xBF"
         "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\r\n"
         "\xE3\x80\x9C\xEF\xBD\xB1   \r\n"},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        // Two rows of three cells go in at (3, 4), and exactly those are selected.
        PutCells(state, 3, 4, {{U"┌", U"─", U"┐"}, {U"〜", U"ｱ", U""}});
        Select(state, {3, 4, 4, 6});
        state.file.SaveEncoding = c.encoding;
        MemoryFileSystem files;
        FakeMessageBox messages;
        ASSERT_EQ(WriteTextFile(state.worksheet, state.file, "/d/s.txt", U"s.txt", files, messages), FileOutcome::Done)
            << c.name;
        EXPECT_EQ(files.files["/d/s.txt"], c.bytes) << c.name;
        EXPECT_TRUE(messages.shown.empty()) << c.name;
        EXPECT_EQ(state.file.SaveEncoding, c.encoding) << c.name << ": a save keeps the choice";
    }
}

// UTF-8 holds every character: nothing is asked and nothing replaced.
TEST(TextFile, OnlyShiftJisAsksAboutCharactersItCannotHold)
{
    struct Case {
        const char* name;
        SaveEncoding encoding;
        bool asked;
        std::string bytes;
    };
    // 😀 and 한 both become ？ in code page 932, and a is padded to "a ".
    const Case cases[] = {
        {"Shift_JIS", SaveEncoding::Cp932, true,
         "\x81\x48\x81\x48"
         "a \r\n"},
        {"UTF-8", SaveEncoding::Utf8, false,
         "\xF0\x9F\x98\x80\xED\x95\x9C"
         "a \r\n"},
        {"UTF-8 (BOM)", SaveEncoding::Utf8Bom, false,
         "\xEF\xBB\xBF\xF0\x9F\x98\x80\xED\x95\x9C"
         "a \r\n"},
    };
    for (const Case& c : cases) {
        ProgramState state = StartedState();
        PutCells(state, 2, 2, {{U"😀", U"한", U"a"}});
        Select(state, {2, 2, 2, 4});
        state.file.SaveEncoding = c.encoding;
        MemoryFileSystem files;
        FakeMessageBox messages;
        // The Ok answer is taken only by the code page 932 question.
        messages.answers = {Answer::Ok};
        ASSERT_EQ(WriteTextFile(state.worksheet, state.file, "/d/e.txt", U"e.txt", files, messages), FileOutcome::Done)
            << c.name;
        EXPECT_EQ(files.files["/d/e.txt"], c.bytes) << c.name;
        if (c.asked) {
            ASSERT_EQ(messages.shown.size(), 1u) << c.name;
            EXPECT_EQ(messages.shown[0].title, msg::kTitleWarning) << c.name;
        } else {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
        }
    }
}

// Opening takes the file's encoding over whatever was chosen before, so a
// file saved back comes out as it came in. UTF-16, read but never written,
// goes back as UTF-8 with its mark.
TEST(TextFile, AFileOpenedAndSavedAgainKeepsItsEncoding)
{
    const std::u32string text = U"┌─┐\r\n│表│\r\n└─┘\r\n";
    const std::string utf8 = ToUtf8(text);
    const std::string marked = std::string(kUtf8ByteOrderMark) + utf8;
    struct Case {
        const char* name;
        std::string opened;
        SaveEncoding readAs;
        std::string saved;
    };
    // UTF-16 files save as UTF-8 with a mark; every other file saves as the bytes it came in.
    const Case cases[] = {
        {"Shift_JIS", EncodeCp932(text).bytes, SaveEncoding::Cp932, EncodeCp932(text).bytes},
        {"UTF-8", utf8, SaveEncoding::Utf8, utf8},
        {"UTF-8 (BOM)", marked, SaveEncoding::Utf8Bom, marked},
        {"UTF-16", utf16(text, false), SaveEncoding::Utf8Bom, marked},
        {"UTF-16 big-endian", utf16(text, true), SaveEncoding::Utf8Bom, marked},
    };
    for (const Case& c : cases) {
        // Every earlier choice must be replaced by the file's own encoding.
        for (SaveEncoding before : {SaveEncoding::Cp932, SaveEncoding::Utf8, SaveEncoding::Utf8Bom}) {
            const std::string name = std::string(c.name) + " after " + std::to_string(static_cast<int>(before));
            ProgramState state = StartedState();
            state.file.SaveEncoding = before;
            FakeMessageBox messages;
            ASSERT_EQ(OpenFile(state, messages, "f.txt", c.opened, 2, 2), FileOutcome::Done) << name;
            EXPECT_EQ(state.file.SaveEncoding, c.readAs) << name;

            // The 3 by 3 cells just opened at (2, 2): rows 2 to 4, columns 2 to 4.
            Select(state, {2, 4, 2, 4});
            MemoryFileSystem files;
            ASSERT_EQ(WriteTextFile(state.worksheet, state.file, "/d/f.txt", U"f.txt", files, messages),
                      FileOutcome::Done)
                << name;
            EXPECT_EQ(files.files["/d/f.txt"], c.saved) << name;
            EXPECT_TRUE(messages.shown.empty()) << name;
        }
    }
}

// ASCII alone reads the same in every encoding: the choice stays, so a user
// who saves in UTF-8 keeps doing so after opening an ASCII file.
TEST(TextFile, AnAsciiFileLeavesTheChoiceAsItWas)
{
    // Each of the three earlier choices must survive an ASCII-only open.
    for (SaveEncoding before : {SaveEncoding::Cp932, SaveEncoding::Utf8, SaveEncoding::Utf8Bom}) {
        ProgramState state = StartedState();
        state.file.SaveEncoding = before;
        FakeMessageBox messages;
        ASSERT_EQ(OpenFile(state, messages, "a.txt", "+--+\r\n|ab|\r\n"), FileOutcome::Done);
        EXPECT_EQ(state.file.SaveEncoding, before);
    }
}

// Opening lays the file over the worksheet like an import, which the
// one-level undo takes back; deep undo takes it back as one step too, and
// the steps before it stay.
TEST(TextFile, WithDeepUndoOpeningIsOneStepAndTheStepsBeforeItStay)
{
    ProgramState state = testing::StartedState();
    // BeginOperation and EndOperation bracket each step the deep undo records.
    SetDeepUndo(state, true);
    FakeMessageBox messages;
    BeginOperation(state);
    state.worksheet.setText(5, 5, U"前");
    EndOperation(state);
    const CellGrid typed = state.worksheet.cells();

    BeginOperation(state);
    // 88 9F reads as 亜 as code page 932, so the open went through detection inside one bracketed
    // step.
    ASSERT_EQ(OpenFile(state, messages, "a.txt", "ab\r\n\x88\x9f\r\n"), FileOutcome::Done);
    EndOperation(state);
    ASSERT_EQ(state.worksheet.text(1, 1), U"ab");
    ASSERT_EQ(state.worksheet.text(2, 1), U"亜");
    const CellGrid opened = state.worksheet.cells();

    // The first undo removes the whole open at once, the second the typed cell; two redos bring
    // back the opened sheet.
    ASSERT_TRUE(UndoOperation(state));
    EXPECT_EQ(state.worksheet.cells(), typed);
    ASSERT_TRUE(UndoOperation(state));
    EXPECT_EQ(state.worksheet.text(5, 5), U"");
    ASSERT_TRUE(RedoOperation(state));
    ASSERT_TRUE(RedoOperation(state));
    EXPECT_EQ(state.worksheet.cells(), opened);
}

}  // namespace
}  // namespace tabulo
