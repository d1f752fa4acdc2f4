// The golden cases: each folder under drawing/ and import/ is one case,
// written as a user would draw it, so that a case is read, and a failure
// shown, as the drawing it is. README.md in this folder says how to write one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "drawing/confirm.h"
#include "drawing/keypad_drawing.h"
#include "exchange/file_system.h"
#include "exchange/text_file.h"
#include "support/drawn_sheet.h"
#include "support/fakes.h"
#include "support/started_state.h"
#include "worksheet/program_state.h"

namespace tabulo {
namespace {

namespace fs = std::filesystem;
using testing::FakeMessageBox;
using testing::StartedState;

// Root of the case folders, supplied at build time through TABULO_GOLDEN_DATA; drawing/ and
// import/ are looked up under it.
const fs::path kData = TABULO_GOLDEN_DATA;

// Binary mode keeps every byte, so line ends and UTF-8 reach the parsers exactly as written. A
// file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// std::getline splits on line feeds only. A final line feed adds no empty line, and a carriage
// return, if present, stays on its line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> expectedPicture(const fs::path& folder)
{
    return testing::TrimmedRows(linesOf(readFile(folder / "expected.txt")));
}

// Only folders count as cases, and plain files beside them are ignored. The folders are sorted
// because directory order is unspecified, which keeps the run order, and so the order of failures,
// the same on every machine.
std::vector<fs::path> casesIn(const char* kind)
{
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(kData / kind))
        if (entry.is_directory())
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// An unknown name throws, which fails the case instead of letting it draw silently with the wrong
// kind. "thin" is the only name that reaches the last return.
LineKind lineKindNamed(const std::string& name)
{
    if (name == "thick")
        return LineKind::Thick;
    if (name == "plus-minus")
        return LineKind::PlusMinus;
    if (name != "thin")
        throw std::invalid_argument("unknown line kind " + name);
    return LineKind::Thin;
}

DrawMode drawModeNamed(const std::string& name)
{
    if (name == "frame")
        return DrawMode::Frame;
    if (name == "special-frame")
        return DrawMode::SpecialFrame;
    if (name != "line")
        throw std::invalid_argument("unknown mode " + name);
    return DrawMode::Line;
}

// One step of keys.txt. Blank lines and lines from "#" are left out.
void runStep(ProgramState& state, const std::string& line)
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word.empty() || word[0] == '#')
        return;
    if (word == "at") {
        int row = 0;
        int column = 0;
        in >> row >> column;
        state.worksheet.setSelection({row, row, column, column});
        state.worksheet.setCurrent(row, column);
    } else if (word == "select") {
        CellRect rect{};
        in >> rect.firstRow >> rect.firstColumn >> rect.lastRow >> rect.lastColumn;
        state.worksheet.setSelection(rect);
        state.worksheet.setCurrent(rect.firstRow, rect.firstColumn);
    } else if (word == "kind") {
        in >> word;
        state.drawing.LineKind = lineKindNamed(word);
    } else if (word == "mode") {
        in >> word;
        state.drawing.DrawMode = drawModeNamed(word);
    } else if (word == "text") {
        std::string rest;
        std::getline(in >> std::ws, rest);
        state.drawing.InputText = FromUtf8(rest);
    } else if (word == "join") {
        in >> word;
        state.Options.joinLines = word == "on";
    } else if (word == "confirm") {
        Confirm(state);
    } else if (word == "alt" || word == "ctrl-alt") {
        // Each digit of the word is one key press. With kKeypad0 at 96, "alt 26" sends key code 98
        // and then 102, each with shift state 4 (6 for ctrl-alt), and draws after every press.
        constexpr int kKeypad0 = 96;
        const int modifiers = word == "alt" ? 4 : 6;
        std::string digits;
        in >> digits;
        for (const char digit : digits) {
            state.LastKeyCode = static_cast<std::int16_t>(kKeypad0 + (digit - '0'));
            state.LastShift = static_cast<std::int16_t>(modifiers);
            DrawByKeyboard(state);
        }
    } else {
        // Throwing on an unknown word makes a typo in keys.txt fail the case rather than silently
        // skip a step.
        throw std::invalid_argument("unknown step: " + line);
    }
}

// The sheet of before.txt, laid in from cell (1, 1) as an import lays it.
ProgramState sheetOf(const fs::path& folder)
{
    const fs::path before = folder / "before.txt";
    // A case without before.txt starts from an empty started sheet.
    return fs::exists(before) ? testing::DrawnSheet(FromUtf8(readFile(before))) : StartedState();
}

TEST(Golden, DrawingCases)
{
    const std::vector<fs::path> folders = casesIn("drawing");
    // This guards against a wrong data path, which would otherwise pass with no cases run.
    // SCOPED_TRACE puts the case folder's name on every failure.
    ASSERT_FALSE(folders.empty());
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.filename().string());
        ProgramState state = sheetOf(folder);
        for (const std::string& line : linesOf(readFile(folder / "keys.txt")))
            runStep(state, line);
        EXPECT_EQ(testing::TrimmedPicture(state.worksheet), expectedPicture(folder));
    }
}

// The file to open is the case's one file besides expected.txt.
TEST(Golden, ImportCases)
{
    const std::vector<fs::path> folders = casesIn("import");
    ASSERT_FALSE(folders.empty());
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.filename().string());
        fs::path input;
        // If the folder holds more than one file besides expected.txt, the one the directory
        // listing gives last is opened.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != "expected.txt")
                input = entry.path();
        ASSERT_FALSE(input.empty());
        ProgramState state = StartedState();
        // Every import case starts from the same single-cell selection at (1, 1), so the expected
        // pictures share one origin.
        state.worksheet.setSelection({1, 1, 1, 1});
        LocalFileSystem files;
        FakeMessageBox messages;
        ASSERT_EQ(ReadTextFile(state, input.string(), FromUtf8(input.filename().string()), files, messages),
                  FileOutcome::Done);
        EXPECT_EQ(testing::TrimmedPicture(state.worksheet), expectedPicture(folder));
    }
}

}  // namespace
}  // namespace tabulo
