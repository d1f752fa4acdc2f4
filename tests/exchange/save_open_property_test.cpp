// Properties of the file round trip over many random drawings: what Tabulo
// saves opens again cell for cell, in each of its save encodings, and
// box-drawing text that another editor saved as UTF-8 opens as that text.
// Each drawing comes from its own seed, printed when it fails;
// TABULO_PROPERTY_SEED and TABULO_PROPERTY_RUNS set the first seed and the
// number of sheets per encoding (a third as many texts) for a longer hunt
// by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp932.h"
#include "drawing/line_pieces.h"
#include "exchange/import_text.h"
#include "exchange/text_decoding.h"
#include "exchange/text_file.h"
#include "exchange/worksheet_text.h"
#include "exchange_support.h"

namespace tabulo {
namespace {

using testing::FakeMessageBox;
using testing::MemoryFileSystem;
using testing::Select;
using testing::StartedState;

// What test names and failures call each save encoding.
const char* nameOf(SaveEncoding encoding)
{
    switch (encoding) {
        case SaveEncoding::Cp932:
            return "ShiftJis";
        case SaveEncoding::Utf8:
            return "Utf8";
        case SaveEncoding::Utf8Bom:
            return "Utf8Bom";
    }
    return "another";
}

std::uint32_t settingOr(const char* name, std::uint32_t fallback)
{
    const char* value = std::getenv(name);
    return value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : fallback;
}

const std::uint32_t kFirstSeed = settingOr("TABULO_PROPERTY_SEED", 20250611);
const std::uint32_t kRuns = settingOr("TABULO_PROPERTY_RUNS", 3000);

// Code page 932 sorted into the kinds of characters drawings are made of.
struct Repertoire {
    std::vector<char32_t> ascii;
    std::vector<char32_t> halfWidthKana;
    std::vector<char32_t> kana;
    std::vector<char32_t> commonKanji;  // JIS level 1
    std::vector<char32_t> rareKanji;    // level 2 and the extensions
    std::vector<char32_t> boxPieces;
    std::vector<char32_t> otherFullWidth;  // symbols, full-width forms, Greek, user-defined, ...
};

const Repertoire& repertoire()
{
    static const Repertoire r = [] {
        Repertoire r;
        for (char32_t ch = U' '; ch < 0x7F; ++ch)
            r.ascii.push_back(ch);
        for (char32_t ch = U'｡'; ch <= U'ﾟ'; ++ch)
            r.halfWidthKana.push_back(ch);
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const Cp932Character c = DecodeCp932Character(std::string_view(bytes, 2), 0);
                const unsigned code = lead << 8 | trail;
                if (c.length != 2 || Cp932Code(c.ch) != code)
                    continue;  // no character, or a second code of one
                if (c.ch >= 0x3041 && c.ch <= 0x30FF)
                    r.kana.push_back(c.ch);
                else if (c.ch >= 0x2500 && c.ch <= 0x257F)
                    r.boxPieces.push_back(c.ch);
                else if (code >= 0x889F && code <= 0x9872)
                    r.commonKanji.push_back(c.ch);
                else if ((c.ch >= 0x4E00 && c.ch <= 0x9FFF) || (c.ch >= 0xF900 && c.ch <= 0xFAFF))
                    r.rareKanji.push_back(c.ch);
                else
                    r.otherFullWidth.push_back(c.ch);
            }
        }
        return r;
    }();
    return r;
}

class Random {
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_engine); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_engine); }
    template <typename T>
    const T& pick(const std::vector<T>& from)
    {
        return from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))];
    }
    // An index drawn by weight.
    int weighted(std::initializer_list<double> weights) { return std::discrete_distribution<int>(weights)(m_engine); }

private:
    std::mt19937 m_engine;
};

// One cell of a drawing: one full-width character or one or two half-width
// ones, leaning towards half-width katakana and kanji.
std::u32string randomCell(Random& random)
{
    const Repertoire& r = repertoire();
    const auto halfWidth = [&] { return random.chance(0.6) ? random.pick(r.halfWidthKana) : random.pick(r.ascii); };
    switch (random.weighted({30, 15, 20, 8, 12, 10, 5})) {
        case 0:
            return random.chance(0.5) ? std::u32string{random.pick(r.halfWidthKana)}
                                      : std::u32string{random.pick(r.halfWidthKana), random.pick(r.halfWidthKana)};
        case 1:
            return {random.pick(r.boxPieces)};
        case 2:
            return {random.chance(0.75) ? random.pick(r.commonKanji) : random.pick(r.rareKanji)};
        case 3:
            return {random.pick(r.kana)};
        case 4:
            return random.chance(0.5) ? std::u32string{random.pick(r.ascii)}
                                      : std::u32string{random.pick(r.ascii), random.pick(r.ascii)};
        case 5:
            return random.chance(0.5) ? std::u32string{halfWidth()} : std::u32string{halfWidth(), halfWidth()};
        default:
            return {random.pick(r.otherFullWidth)};
    }
}

std::u32string randomHalfWidthCell(Random& random)
{
    const Repertoire& r = repertoire();
    const auto one = [&] { return random.chance(0.8) ? random.pick(r.halfWidthKana) : random.pick(r.ascii); };
    return random.chance(0.3) ? std::u32string{one()} : std::u32string{one(), one()};
}

// A random drawing in a random block of the sheet, small or large, sparse
// or dense, often a ruled table in thin, thick or plus-minus pieces around
// the text. The block is left selected, the whole sheet by a single cell.
void drawRandomSheet(Random& random, ProgramState& state)
{
    const int rows = state.worksheet.rowCount();
    const int columns = state.worksheet.columnCount();
    CellRect block;
    if (random.chance(0.01)) {
        block = {1, rows - 1, 1, columns - 1};
    } else {
        const int largest = random.chance(0.6) ? 6 : 20;
        block.firstRow = random.between(1, rows - 1);
        block.firstColumn = random.between(1, columns - 1);
        block.lastRow = std::min(rows - 1, block.firstRow + random.between(0, largest - 1));
        block.lastColumn = std::min(columns - 1, block.firstColumn + random.between(0, largest - 1));
    }
    const double density =
        std::vector<double>{0.02, 0.1, 0.3, 0.7, 1.0}[static_cast<std::size_t>(random.between(0, 4))];
    const bool ruled = random.chance(0.5);
    // A third of the sheets are half-width only, "+-" tables around
    // half-width katakana: the text most likely to be valid UTF-8 as well.
    const bool halfWidthOnly = random.chance(0.3);
    const LineKind lineKind =
        halfWidthOnly ? LineKind::PlusMinus : static_cast<LineKind>(random.between(0, kLineKindCount - 1));
    const int rowStep = random.between(2, 4);
    const int columnStep = random.between(2, 6);
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
            const bool onRow = (r - block.firstRow) % rowStep == 0;
            const bool onColumn = (c - block.firstColumn) % columnStep == 0;
            std::u32string text;
            if (ruled && (onRow || onColumn)) {
                const int piece = onRow && onColumn ? (r == block.firstRow ? 5 : 10) : (onRow ? 0 : 1);
                text = LinePieceText(piece, lineKind);
            } else if (random.chance(density)) {
                text = halfWidthOnly ? randomHalfWidthCell(random) : randomCell(random);
            }
            state.worksheet.setText(r, c, std::move(text));
        }
    }
    if (block == CellRect{1, rows - 1, 1, columns - 1}) {
        const int r = random.between(1, rows - 1);
        const int c = random.between(1, columns - 1);
        Select(state, {r, r, c, c});
    } else {
        Select(state, block);
    }
}

// What a saved cell opens as: the text the save wrote for it, as the import
// lays it out again ("" as two blanks, a lone half-width character with
// the blank after it).
std::u32string openedForm(const std::u32string& cell)
{
    std::u32string piece;
    AppendCellPiece(piece, cell);
    return piece;
}

std::string describeBlock(const CellGrid& cells, const CellRect& block)
{
    std::ostringstream out;
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        out << "\n  |";
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            out << ToUtf8(cells.text(r, c)) << "|";
    }
    return out.str();
}

// Empties the rectangle again, so that one sheet serves every run.
void clear(ProgramState& state, const CellRect& rect)
{
    for (int r = rect.firstRow; r <= rect.lastRow; ++r)
        for (int c = rect.firstColumn; c <= rect.lastColumn; ++c)
            state.worksheet.setText(r, c, U"");
}

class SaveThenOpenIn : public ::testing::TestWithParam<SaveEncoding> {};

TEST_P(SaveThenOpenIn, EverySavedSheetOpensToTheSameCells)
{
    const SaveEncoding encoding = GetParam();
    ProgramState drawn = StartedState();
    ProgramState opened = StartedState();
    drawn.file.SaveEncoding = encoding;
    std::uint32_t failed = 0;
    std::ostringstream first;
    for (std::uint32_t run = 0; run < kRuns; ++run) {
        const std::uint32_t seed = kFirstSeed + run;
        Random random(seed);
        drawRandomSheet(random, drawn);
        const CellRect block = ExportBlock(drawn.worksheet);

        MemoryFileSystem files;
        FakeMessageBox messages;
        ASSERT_EQ(WriteTextFile(drawn.worksheet, drawn.file, "/d/sheet.txt", U"sheet.txt", files, messages),
                  FileOutcome::Done)
            << "seed " << seed;
        ASSERT_TRUE(messages.shown.empty()) << "seed " << seed << ": every character is code page 932";

        // A file of ASCII alone leaves the choice as it was; every other
        // file is saved back the way it came.
        const SaveEncoding before = encoding == SaveEncoding::Cp932 ? SaveEncoding::Utf8 : SaveEncoding::Cp932;
        const std::string& bytes = files.files["/d/sheet.txt"];
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; });
        opened.file.SaveEncoding = before;
        Select(opened, {block.firstRow, block.firstRow, block.firstColumn, block.firstColumn});
        ASSERT_EQ(ReadTextFile(opened, "/d/sheet.txt", U"sheet.txt", files, messages), FileOutcome::Done)
            << "seed " << seed;

        // Every line of the file fills the block's width, so the import
        // writes exactly the block and nothing beside it.
        bool same = opened.editing.editRecord.rect == block && messages.shown.empty() &&
                    opened.file.SaveEncoding == (ascii ? before : encoding);
        for (int r = block.firstRow; r <= block.lastRow && same; ++r)
            for (int c = block.firstColumn; c <= block.lastColumn && same; ++c)
                same = opened.worksheet.text(r, c) == openedForm(drawn.worksheet.text(r, c));
        if (!same && failed++ == 0) {
            first << "seed " << seed << ": saved" << describeBlock(drawn.worksheet.cells(), block) << "\nopened as"
                  << describeBlock(opened.worksheet.cells(), block) << "\nto be saved back in "
                  << nameOf(opened.file.SaveEncoding);
        }
        clear(drawn, block);
        clear(opened, block);
        if (!(opened.editing.editRecord.rect == block))
            clear(opened, opened.editing.editRecord.rect);  // what a misreading wrote beside the block
    }
    // All the sheets that open otherwise are counted, so that a change of
    // the rule shows how far off it is; the first one is shown.
    EXPECT_EQ(failed, 0u) << "sheets of " << kRuns << " that opened otherwise; the first, " << first.str();
}

INSTANTIATE_TEST_SUITE_P(EverySaveEncoding, SaveThenOpenIn,
                         ::testing::Values(SaveEncoding::Cp932, SaveEncoding::Utf8, SaveEncoding::Utf8Bom),
                         [](const ::testing::TestParamInfo<SaveEncoding>& info) { return nameOf(info.param); });

// Box-drawing text as another editor keeps it in UTF-8: a ruled table in
// thin or thick lines (or both) with Japanese words, numbers and blanks in
// its cells, padded with blanks to the column widths.
std::u32string randomUtf8Drawing(Random& random)
{
    const Repertoire& r = repertoire();
    const bool thick = random.chance(0.4);
    const bool mixed = random.chance(0.2);
    const std::u32string pieces = thick ? U"┏┳┓┣╋┫┗┻┛━┃" : U"┌┬┐├┼┤└┴┘─│";
    const std::u32string inner = mixed ? (thick ? U"┠╂┨─│" : U"┝┿┥━│") : pieces.substr(3, 3) + pieces.substr(9, 2);
    const int rows = random.between(1, 6);
    const int columns = random.between(1, 5);
    std::vector<int> widths;  // in full-width characters
    widths.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        widths.push_back(random.between(1, 8));
    const auto rule = [&](char32_t left, char32_t middle, char32_t right, char32_t line) {
        std::u32string text(1, left);
        for (int c = 0; c < columns; ++c) {
            text.append(static_cast<std::size_t>(widths[static_cast<std::size_t>(c)]), line);
            text.push_back(c + 1 < columns ? middle : right);
        }
        return text;
    };
    const auto word = [&](int width) {
        // Half-width katakana only now and then: UTF-8 writes it in three
        // bytes that code page 932 never starts a character with.
        std::u32string text;
        int used = 0;
        const int length = random.between(0, width * 2);
        while (used < length) {
            const int kind = random.weighted({30, 30, 15, 15, 3});
            if (kind >= 3 || used + 2 > length) {
                text.push_back(kind == 4 ? random.pick(r.halfWidthKana)
                                         : static_cast<char32_t>(U'0' + random.between(0, 9)));
                used += 1;
            } else {
                text.push_back(kind == 0 ? random.pick(r.kana)
                                         : (kind == 1 ? random.pick(r.commonKanji) : random.pick(r.otherFullWidth)));
                used += 2;
            }
        }
        return text + std::u32string(static_cast<std::size_t>(width * 2 - used), U' ');
    };
    std::vector<std::u32string> lines;
    lines.push_back(rule(pieces[0], pieces[1], pieces[2], pieces[9]));
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            lines.push_back(rule(inner[0], inner[1], inner[2], inner[3]));
        std::u32string line(1, pieces[10]);
        for (int c = 0; c < columns; ++c) {
            line += word(widths[static_cast<std::size_t>(c)]);
            line.push_back(c + 1 < columns ? inner[4] : pieces[10]);
        }
        lines.push_back(line);
    }
    lines.push_back(rule(pieces[6], pieces[7], pieces[8], pieces[9]));
    if (random.chance(0.3))
        lines.insert(lines.begin(), random.chance(0.5) ? U"■ 集計表" : U"ｺｰﾄﾞ一覧（単位：円）");
    const std::u32string lineEnd = random.chance(0.5) ? U"\r\n" : U"\n";
    std::u32string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() || random.chance(0.7) ? lineEnd : U"");
    return text;
}

TEST(SaveThenOpen, BoxDrawingTextFromOtherEditorsOpensAsThatText)
{
    ProgramState expected = StartedState();
    ProgramState opened = StartedState();
    for (std::uint32_t run = 0; run < kRuns / 3; ++run) {
        const std::uint32_t seed = kFirstSeed + run;
        Random random(seed);
        const std::u32string text = randomUtf8Drawing(random);
        const bool mark = random.chance(0.3);

        Select(expected, {2, 2, 2, 2});
        ImportText(expected, text);
        const CellRect rect = expected.editing.editRecord.rect;

        MemoryFileSystem files;
        files.files["/d/other.txt"] = (mark ? "\xEF\xBB\xBF" : "") + ToUtf8(text);
        FakeMessageBox messages;
        Select(opened, {2, 2, 2, 2});
        ASSERT_EQ(ReadTextFile(opened, "/d/other.txt", U"other.txt", files, messages), FileOutcome::Done);

        bool same = opened.editing.editRecord.rect == rect && messages.shown.empty();
        for (int r = rect.firstRow; r <= rect.lastRow && same; ++r)
            for (int c = rect.firstColumn; c <= rect.lastColumn && same; ++c)
                same = opened.worksheet.text(r, c) == expected.worksheet.text(r, c);
        ASSERT_TRUE(same) << "seed " << seed << (mark ? ", with a byte-order mark" : "") << ":\n"
                          << ToUtf8(text) << "\nopened as" << describeBlock(opened.worksheet.cells(), rect);
        clear(expected, rect);
        clear(opened, opened.editing.editRecord.rect);
    }
}

}  // namespace
}  // namespace tabulo
