/*
 * Checks the recovery copy, a text form of the whole worksheet together with its size, file name
 * and directory. EncodeRecoveryCopy writes a copy, DecodeRecoveryCopy reads it back or refuses it
 * whole, and RestoreRecoveryCopy lays a decoded copy into a started program as unsaved work.
 * Copies are either built directly with copyOf or written by hand and closed with sealed. The
 * layout the tests rely on is four head lines, one "cell" line per non-empty cell in row and
 * column order, and a closing "end" line with the cell count and a hash of everything before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "editing/history.h"
#include "exchange/text_decoding.h"
#include "exchange/worksheet_text.h"
#include "session/recovery_copy.h"
#include "support/fakes.h"
#include "worksheet/document.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo {
namespace {

using testing::FakeDirectory;
using testing::FakeMessageBox;

// One cell to place. Row and column index the grid from 0, with the header row and column
// included.
struct Cell {
    int row, column;
    std::u32string text;
};

// Builds a copy with a grid of the given size plus the optional file name and directory, then sets
// each listed cell. Cells left out stay empty and produce no line in the encoded copy.
RecoveryCopy copyOf(int rows, int columns, const std::vector<Cell>& cells, std::u32string fileName = U"",
                    std::string directory = "")
{
    RecoveryCopy copy{CellGrid(rows, columns), std::move(fileName), std::move(directory)};
    for (const Cell& cell : cells)
        copy.cells.setText(cell.row, cell.column, cell.text);
    return copy;
}

// Every cell gets two characters, so every cell produces a line. For example, row 2, column 3
// holds U'ｱ' plus 5 followed by 'D'. The first character cycles through 40 code points and the
// second through 26 letters, so neighbouring cells differ.
RecoveryCopy everyCellFilled(int rows, int columns)
{
    RecoveryCopy copy{CellGrid(rows, columns), U"", ""};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            copy.cells.setText(r, c, std::u32string{char32_t(U'ｱ' + (r + c) % 40), char32_t(U'A' + c % 26)});
    return copy;
}

struct RoundTripCase {
    const char* name;
    RecoveryCopy copy;
    // PrintTo lets gtest name a failing parameter by its case name instead of dumping its bytes.
    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class RecoveryRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RecoveryRoundTrip, BringsBackEveryCellTheSizeAndTheFile)
{
    const RecoveryCopy& copy = GetParam().copy;
    const std::string bytes = EncodeRecoveryCopy(copy);
    const std::optional<RecoveryCopy> back = DecodeRecoveryCopy(bytes);
    // On failure the encoded bytes are printed, so the refused text can be read.
    ASSERT_TRUE(back.has_value()) << bytes;
    EXPECT_EQ(back->cells.rowCount(), copy.cells.rowCount());
    EXPECT_EQ(back->cells.columnCount(), copy.cells.columnCount());
    for (int r = 0; r < copy.cells.rowCount(); ++r)
        for (int c = 0; c < copy.cells.columnCount(); ++c)
            EXPECT_EQ(back->cells.text(r, c), copy.cells.text(r, c)) << r << "," << c;
    EXPECT_EQ(back->fileName, copy.fileName) << ToUtf8(back->fileName);
    EXPECT_EQ(back->directory, copy.directory);

    // One line per non-empty cell and five more: no line end of a cell
    // text reaches the file as one.
    const auto cells = std::count_if(copy.cells.cells().begin(), copy.cells.cells().end(),
                                     [](const std::u32string& text) { return !text.empty(); });
    // The five extra lines are the four head lines (format, size, name, directory) plus the
    // closing end line, as kHead and sealed lay them out.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), cells + 5) << bytes;
}

// The sizes run from 11 by 11 up to 80 by 80; the damaged cases below probe just outside these
// bounds with 10 rows and 81 columns. Names and directories hold backslashes, blanks, non-ASCII
// characters, raw bytes and a line feed, and every one of them must come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Copies, RecoveryRoundTrip,
    ::testing::Values(
        RoundTripCase{"empty worksheet, no file", copyOf(80, 80, {})},
        RoundTripCase{"drawing and text", copyOf(80, 80,
                                                 {{0, 0, U"0"},
                                                  {0, 75, U"75"},
                                                  {1, 1, U"┌"},
                                                  {1, 2, U"─"},
                                                  {1, 3, U"┐"},
                                                  {2, 1, U"ｱｲ"},
                                                  {2, 2, U"漢"},
                                                  {2, 3, U"ab"},
                                                  {79, 79, U"+-"}},
                                                 U"表.txt", "/home/user/罫線")},
        RoundTripCase{"characters code page 932 cannot hold",
                      copyOf(80, 80, {{1, 1, U"😀"}, {1, 2, U"é"}, {1, 3, U"〜"}, {1, 4, U"—"}, {1, 5, U"\uFEFF"}})},
        RoundTripCase{"what the escapes look like", copyOf(80, 80,
                                                           {{1, 1, U"\\"},
                                                            {1, 2, U"\\u{41}"},
                                                            {1, 3, U"\\\\n"},
                                                            {1, 4, U"}{"},
                                                            {1, 5, U"\\x{41}"},
                                                            {1, 6, U"cell 1 1 x"},
                                                            {1, 7, U"end 0 0"}})},
        RoundTripCase{"blanks kept", copyOf(80, 80, {{1, 1, U" "}, {1, 2, U"  "}, {1, 3, U" a "}, {1, 79, U"a "}})},
        RoundTripCase{"every cell of the smallest worksheet", everyCellFilled(11, 11)},
        RoundTripCase{"every cell of a wide worksheet", everyCellFilled(11, 80)},
        RoundTripCase{"every cell of the largest worksheet", everyCellFilled(80, 80)},
        RoundTripCase{"names of any kind", copyOf(80, 80, {{1, 1, U"a"}}, U"sub/ﾊｲ \\表 .txt",
                                                  std::string("/tmp/\x95\x5c\x8e\xa6 a\\b\n"))}));

// What no cell may hold still makes a copy and comes back as the stand-in
// an import shows, one for each character, the rest of the cell kept.
TEST(RecoveryCopy, CharactersNoCellMayHoldComeBackAsTheStandIn)
{
    struct Case {
        std::u32string written, restored;
    };
    // Each written text goes into one cell. What comes back holds one 〓 per refused character, so
    // "\r\n" gives two of them and only the escape character of "\x1b[2J" is replaced. The cases
    // cover tab, NUL, C0 and C1 controls, surrogates, U+FFFE, U+FFFF and values beyond U+10FFFF.
    const std::vector<Case> cases = {
        {U"\r", U"〓"},
        {U"\n", U"〓"},
        {U"a\r\nb", U"a〓〓b"},
        {U"\t", U"〓"},
        {std::u32string(1, U'\0'), U"〓"},
        {U"\x1b[2J", U"〓[2J"},
        {U"\x7f", U"〓"},
        {U"\x85", U"〓"},
        {U"\x9f", U"〓"},
        {std::u32string(1, char32_t(0xD800)), U"〓"},
        {std::u32string(1, char32_t(0xDFFF)), U"〓"},
        {U"\uFFFE", U"〓"},
        {U"\uFFFF", U"〓"},
        {std::u32string(1, char32_t(0x110000)), U"〓"},
        {std::u32string(1, char32_t(0xFFFFFFFF)), U"〓"},
        // Their neighbours are characters like any other.
        {U" ~\u00A0\uFFFD\U0010FFFF", U" ~\u00A0\uFFFD\U0010FFFF"},
    };
    // A 40 by 40 grid leaves room for the 16 cases along row 1, in columns 1 to 16.
    RecoveryCopy copy = copyOf(40, 40, {});
    for (std::size_t i = 0; i < cases.size(); ++i)
        copy.cells.setText(1, static_cast<int>(i) + 1, cases[i].written);
    const std::string bytes = EncodeRecoveryCopy(copy);
    // Every case text is non-empty, so the count is one cell line per case plus the five fixed
    // lines. A match shows that none of these characters broke a line.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), static_cast<std::ptrdiff_t>(cases.size()) + 5);
    const std::optional<RecoveryCopy> back = DecodeRecoveryCopy(bytes);
    ASSERT_TRUE(back.has_value()) << bytes;
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(ToUtf8(back->cells.text(1, static_cast<int>(i) + 1)), ToUtf8(cases[i].restored)) << "case " << i;
}

// FNV-1a over everything before the last line: how a copy seals itself. A
// damaged copy that is sealed anew must still be refused by its content.
std::string sealed(const std::string& body, std::size_t cells)
{
    // These are the 64-bit FNV-1a offset basis and prime. Each byte is XORed in and then the hash
    // is multiplied, wrapping modulo 2^64.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char b : body) {
        hash ^= b;
        hash *= 0x100000001b3u;
    }
    // The buffer holds sixteen hex digits plus the terminating NUL. %016llx zero-pads, so the seal
    // always has exactly 16 lowercase digits.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    // The count and the hash go on an end line after the body, so sealed(kHead, 0) gives kHead
    // followed by "end 0 ", 16 hex digits and a line feed. The count is whatever the caller
    // passes, which lets a case lie about it.
    return body + "end " + std::to_string(cells) + " " + hex + "\n";
}

// The four head lines in the order the decoder requires: format and version, row and column
// counts, file name, directory.
const std::string kHead = "Tabulo recovery 1\nsize 80 80\nname a.txt\ndirectory /tmp\n";

TEST(RecoveryCopy, ASealedCopyWrittenByHandIsRead)
{
    const std::optional<RecoveryCopy> copy =
        DecodeRecoveryCopy(sealed(kHead + "cell 1 1 \\u{d}ab\ncell 2 0 \\\\\n", 2));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->cells.text(1, 1), U"〓ab");
    EXPECT_EQ(copy->cells.text(2, 0), U"\\");
    EXPECT_EQ(copy->fileName, U"a.txt");
    EXPECT_EQ(copy->directory, "/tmp");
}

TEST(RecoveryCopy, ACopyCutShortAnywhereOrWithAnyByteChangedIsRefused)
{
    // The carriage return at (5, 5) makes the copy contain an escape, so damage that falls inside
    // an escape is tested as well.
    const std::string good =
        EncodeRecoveryCopy(copyOf(80, 80, {{1, 1, U"┌"}, {1, 2, U"ab"}, {5, 5, U"\r"}}, U"表.txt"));
    ASSERT_TRUE(DecodeRecoveryCopy(good).has_value());
    // Every prefix is refused, from empty up to one byte short. The missing byte in the longest
    // prefix is the final line feed, so even a dropped line end counts as damage.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(DecodeRecoveryCopy(good.substr(0, length)).has_value()) << "cut at " << length;
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string damaged = good;
        // Flipping bit 0x04 changes every byte to a different value, whether it sits in the body,
        // the count or the hash.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x04);
        EXPECT_FALSE(DecodeRecoveryCopy(damaged).has_value()) << "byte " << at << " changed";
    }
    // A line after the end line is refused even though the end line itself is intact.
    EXPECT_FALSE(DecodeRecoveryCopy(good + "cell 2 2 x\n").has_value()) << "a line after the end";
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedRecoveryCopy : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRecoveryCopy, IsRefusedWhole)
{
    EXPECT_FALSE(DecodeRecoveryCopy(GetParam().bytes).has_value());
}

// Each body here is sealed correctly, so it is refused for what it says. The faults covered are:
// another version, a missing or misordered head field, sizes outside 11 to 80, negative sizes or
// sizes too large for int, a cell count that does not match, and a cell off the grid, repeated,
// out of row-major order or empty. Text faults are invalid UTF-8, a raw tab and bad escapes. A raw
// directory byte is refused too, although the round trip keeps one, so the encoder must write such
// bytes escaped.
INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedRecoveryCopy,
    ::testing::Values(
        DamagedCase{"empty", ""}, DamagedCase{"a text file", "abc\r\n"},
        DamagedCase{"another format", sealed("Tabulo recovery 2\nsize 80 80\nname \ndirectory \n", 0)},
        DamagedCase{"no size", sealed("Tabulo recovery 1\nname \ndirectory \n", 0)},
        DamagedCase{"smaller than any worksheet", sealed("Tabulo recovery 1\nsize 10 80\nname \ndirectory \n", 0)},
        DamagedCase{"larger than any worksheet", sealed("Tabulo recovery 1\nsize 80 81\nname \ndirectory \n", 0)},
        DamagedCase{"a huge size", sealed("Tabulo recovery 1\nsize 99999999999 80\nname \ndirectory \n", 0)},
        DamagedCase{"a negative size", sealed("Tabulo recovery 1\nsize -80 80\nname \ndirectory \n", 0)},
        DamagedCase{"one count only", sealed("Tabulo recovery 1\nsize 80\nname \ndirectory \n", 0)},
        DamagedCase{"fields out of order", sealed("Tabulo recovery 1\nsize 80 80\ndirectory \nname \n", 0)},
        DamagedCase{"cells miscounted", sealed(kHead + "cell 1 1 a\n", 2)},
        DamagedCase{"row outside", sealed(kHead + "cell 80 1 a\n", 1)},
        DamagedCase{"column outside", sealed(kHead + "cell 1 80 a\n", 1)},
        DamagedCase{"a cell twice", sealed(kHead + "cell 1 1 a\ncell 1 1 b\n", 2)},
        DamagedCase{"cells out of order", sealed(kHead + "cell 2 1 a\ncell 1 1 b\n", 2)},
        DamagedCase{"an empty cell", sealed(kHead + "cell 1 1 \n", 1)},
        DamagedCase{"no text at all", sealed(kHead + "cell 1 1\n", 1)},
        DamagedCase{"an unknown line", sealed(kHead + "note 1 1 a\n", 1)},
        DamagedCase{"bytes that are no UTF-8", sealed(kHead + "cell 1 1 \xff\n", 1)},
        DamagedCase{"an overlong form", sealed(kHead + "cell 1 1 \xc0\x80\n", 1)},
        DamagedCase{"a surrogate written out", sealed(kHead + "cell 1 1 \xed\xa0\x80\n", 1)},
        DamagedCase{"a character cut off", sealed(kHead + "cell 1 1 \xe2\x94\n", 1)},
        DamagedCase{"a raw tab", sealed(kHead + "cell 1 1 \t\n", 1)},
        DamagedCase{"an unknown escape", sealed(kHead + "cell 1 1 \\n\n", 1)},
        DamagedCase{"an escape without digits", sealed(kHead + "cell 1 1 \\u{}\n", 1)},
        DamagedCase{"an escape too long", sealed(kHead + "cell 1 1 \\u{123456789}\n", 1)},
        DamagedCase{"an escape not closed", sealed(kHead + "cell 1 1 \\u{41\n", 1)},
        DamagedCase{"an escape that is no number", sealed(kHead + "cell 1 1 \\u{zz}\n", 1)},
        DamagedCase{"a lone backslash at the end", sealed(kHead + "cell 1 1 a\\\n", 1)},
        DamagedCase{"a directory byte too large",
                    sealed("Tabulo recovery 1\nsize 80 80\nname \ndirectory \\x{100}\n", 0)},
        DamagedCase{"a raw byte in the directory",
                    sealed("Tabulo recovery 1\nsize 80 80\nname \ndirectory /tmp/\x95\n", 0)},
        DamagedCase{"no line end at the end", sealed(kHead, 0).substr(0, sealed(kHead, 0).size() - 1)}));

// Builds one cell line in the encoder's layout: "cell", row, column and text separated by single
// blanks, ending in a line feed. The text goes in as given, so any escapes must already be written
// out.
std::string cellLine(int row, int column, const std::string& text)
{
    return "cell " + std::to_string(row) + " " + std::to_string(column) + " " + text + "\n";
}

// Copies sealed anew by someone else: what the program never writes is
// refused whole, like any damaged copy.
INSTANTIATE_TEST_SUITE_P(
    Forged, DamagedRecoveryCopy,
    ::testing::Values(
        DamagedCase{"a cell of a million characters", sealed(kHead + cellLine(1, 1, std::string(1000000, 'a')), 1)},
        DamagedCase{"a cell one character longer than any we write",
                    sealed(kHead + cellLine(1, 1, std::string(kLongestCellText + 1, 'a')), 1)},
        DamagedCase{"a cell of escapes too long", sealed(kHead + cellLine(1, 1,
                                                                          [] {
                                                                              std::string t;
                                                                              for (std::size_t i = 0;
                                                                                   i <= kLongestCellText; ++i)
                                                                                  t += "\\u{41}";
                                                                              return t;
                                                                          }()),
                                                         1)},
        DamagedCase{"a 100 by 100 sheet", sealed("Tabulo recovery 1\nsize 100 100\nname \ndirectory \n", 0)},
        DamagedCase{"a name of 100,000 characters",
                    sealed("Tabulo recovery 1\nsize 80 80\nname " + std::string(100000, 'n') + "\ndirectory \n", 0)},
        DamagedCase{
            "a name one byte longer than a path",
            sealed("Tabulo recovery 1\nsize 80 80\nname " + std::string(PATH_MAX + 1, 'n') + "\ndirectory \n", 0)},
        DamagedCase{
            "a directory one byte longer than a path",
            sealed("Tabulo recovery 1\nsize 80 80\nname \ndirectory " + std::string(PATH_MAX + 1, 'd') + "\n", 0)}));

TEST(RecoveryCopy, ACellAsLongAsTheLongestWeWriteIsRead)
{
    // Exactly kLongestCellText characters is accepted, so together with the case one character
    // longer this pins the limit as inclusive.
    const std::optional<RecoveryCopy> copy =
        DecodeRecoveryCopy(sealed(kHead + cellLine(1, 1, std::string(kLongestCellText, 'a')), 1));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->cells.text(1, 1).size(), kLongestCellText);
}

// A forged copy whose cells hold line ends restores into a worksheet whose
// text keeps one line per row, and a name that is no file name is dropped
// so that the first save asks for one.
TEST(RecoveryCopy, AForgedCopyRestoresWithoutLineEndsInCellsOrName)
{
    // The name holds an escaped line feed, so it is not a file name and is dropped. The cells hold
    // NUL, CR LF, ESC and a lone LF, all written as escapes.
    const std::string body = "Tabulo recovery 1\nsize 11 11\nname a\\u{a}b.txt\ndirectory /tmp\n" +
                             cellLine(1, 1, "\\u{0}") + cellLine(1, 2, "x\\u{d}\\u{a}y") + cellLine(2, 1, "\\u{1b}") +
                             cellLine(3, 3, "\\u{a}");
    const std::optional<RecoveryCopy> copy = DecodeRecoveryCopy(sealed(body, 4));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->fileName, U"");

    // The fake directory starts at "/" and knows "/" and "/tmp", so the copy's directory exists
    // when the copy is restored.
    FakeDirectory here("/", {"/", "/tmp"});
    FakeMessageBox messages;
    ProgramState state;
    StartUp(state, "", here, messages);
    RestoreRecoveryCopy(state, *copy, here);
    // Rows 1 to 10 of an 11-row sheet give ten rows, so exactly ten line feeds means no cell text
    // added one. A count of zero carriage returns means none survived either.
    const std::u32string text = WorksheetTextWithLineFeeds(state.worksheet, CellRect{1, 10, 1, 10});
    EXPECT_EQ(std::count(text.begin(), text.end(), U'\n'), 10) << ToUtf8(text);
    EXPECT_EQ(std::count(text.begin(), text.end(), U'\r'), 0) << ToUtf8(text);
    EXPECT_EQ(ToUtf8(state.worksheet.text(1, 2)), "x〓〓y");
    // The caption has no file name and carries the star that marks unsaved work.
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "*Tabulo");
}

TEST(RecoveryCopy, RestoringBringsBackTheSizeTheCellsAndTheFileAsUnsavedWork)
{
    FakeDirectory here("/home/user", {"/home/user", "/home/user/表"});
    FakeMessageBox messages;
    const RecoveryCopy copy = copyOf(40, 60, {{0, 0, U"0"}, {0, 3, U"x"}, {1, 1, U"┌"}, {1, 2, U"😀"}, {39, 59, U"ab"}},
                                     U"表.txt", "/home/user/表");

    ProgramState state;
    StartUp(state, "", here, messages);
    StartDocument(state);
    RestoreRecoveryCopy(state, copy, here);

    // Restoring after StartDocument replaces its sheet entirely. The size becomes 40 by 60, the
    // cut and undo buffers are resized to match, and column 59, the last one, gets the normal
    // width.
    EXPECT_EQ(state.worksheet.cells(), copy.cells);
    EXPECT_EQ(state.RowCount(), 40);
    EXPECT_EQ(state.ColumnCount(), 60);
    EXPECT_EQ(state.editing.cutBuffer.rowCount(), 40);
    EXPECT_EQ(state.editing.undoBuffer.columnCount(), 60);
    EXPECT_EQ(state.worksheet.columnWidth(59), Worksheet::kNormalColumnWidth);
    EXPECT_EQ(ToUtf8(state.file.LastFileName), "表.txt");
    EXPECT_EQ(here.current, "/home/user/表") << "the chooser opens where the file is";
    EXPECT_TRUE(HasUnsavedChanges(state));
    EXPECT_EQ(ToUtf8(WindowCaption(state)), "*表.txt - Tabulo");

    // Even a copy that holds the start's own cells counts as unsaved work.
    ProgramState same;
    // Here the copy's cells equal the started sheet's, so restoring marks the work unsaved without
    // comparing the cells against the start.
    StartUp(same, "", here, messages);
    StartDocument(same);
    RestoreRecoveryCopy(same, TakeRecoveryCopy(same.worksheet, same.file), here);
    EXPECT_TRUE(HasUnsavedChanges(same));
    EXPECT_EQ(ToUtf8(WindowCaption(same)), "*Tabulo");
}

TEST(RecoveryCopy, ACopyTakenFromTheProgramRestoresIntoAFreshOne)
{
    ProgramState state;
    FakeDirectory here("/");
    FakeMessageBox messages;
    StartUp(state, "", here, messages);
    StartDocument(state);
    state.worksheet.setText(3, 4, U"━");
    // Saving sets the file name, so the copy taken afterwards carries "a.txt" and the fresh
    // program gets it back.
    MarkDocumentSaved(state, U"a.txt", "/");
    const std::optional<RecoveryCopy> copy =
        DecodeRecoveryCopy(EncodeRecoveryCopy(TakeRecoveryCopy(state.worksheet, state.file)));
    ASSERT_TRUE(copy.has_value());

    ProgramState fresh;
    StartUp(fresh, "", here, messages);
    RestoreRecoveryCopy(fresh, *copy, here);
    EXPECT_EQ(fresh.worksheet.cells(), state.worksheet.cells());
    EXPECT_EQ(fresh.file.document.fileName, U"a.txt");
}

// Deep undo cannot go back past the work a crash left: before it lies a
// worksheet from another run.
TEST(RecoveryCopy, RestoredWorkIsWhereDeepUndoBegins)
{
    FakeDirectory here("/");
    FakeMessageBox messages;
    ProgramState state;
    StartUp(state, "", here, messages);
    // Deep undo is on and one operation has been recorded, so undo is possible before the restore.
    SetDeepUndo(state, true);
    BeginOperation(state);
    state.worksheet.setText(2, 2, U"前");
    EndOperation(state);
    ASSERT_TRUE(UndoEnabled(state));

    const RecoveryCopy copy = copyOf(30, 40, {{1, 1, U"┌"}, {29, 39, U"ab"}});
    // The restore is wrapped like an ordinary operation. Even so, afterwards undo is off,
    // UndoOperation returns false, and the restored cells stay in place.
    BeginOperation(state);
    RestoreRecoveryCopy(state, copy, here);
    EndOperation(state);

    EXPECT_FALSE(UndoEnabled(state));
    EXPECT_FALSE(UndoOperation(state));
    EXPECT_EQ(state.worksheet.cells(), copy.cells);
}

}  // namespace
}  // namespace tabulo
