#include "exchange/narrow_tables.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "base/cp932.h"

namespace tabulo {

namespace {

// The box-drawing pieces a cell holds alone: those of code page 932. The
// others (double and rounded lines) are half-width here and line up as they
// are.
bool isWidePiece(char32_t ch)
{
    return ch >= U'\u2500' && ch <= U'\u257F' && !IsHalfWidth(ch);
}

// Columns a character takes where pieces are one column wide: everything
// else as wide as here, as terminals draw East Asian characters.
int narrowWidth(char32_t ch)
{
    return isWidePiece(ch) ? 1 : ByteWidth(ch);
}

// Cells a stretch of a line fills when it is laid in between two
// full-width characters: a half-width character shares its cell with the
// next one when that is half-width too.
int cellsOf(std::u32string_view text)
{
    int cells = 0;
    for (std::size_t k = 0; k < text.size();) {
        ++cells;
        if (IsHalfWidth(text[k++]) && k < text.size() && IsHalfWidth(text[k]))
            ++k;
    }
    return cells;
}

struct Line {
    std::u32string_view text;  // trailing blanks left out
    std::size_t indent = 0;    // leading blanks
    int width = 0;             // in narrow columns
    bool rule = false;         // pieces and blanks only
    std::vector<int> columns;  // each character's first narrow column
    // The character at a narrow column, if one starts there.
    std::optional<std::size_t> at(int column) const
    {
        const auto it = std::lower_bound(columns.begin(), columns.end(), column);
        if (it == columns.end() || *it != column)
            return std::nullopt;
        return static_cast<std::size_t>(it - columns.begin());
    }
};

// A line that may belong to a table: blanks, then a piece first and a piece
// last.
std::optional<Line> tableLine(std::u32string_view text)
{
    while (!text.empty() && text.back() == U' ')
        text.remove_suffix(1);
    Line line;
    line.text = text;
    while (line.indent < text.size() && text[line.indent] == U' ')
        ++line.indent;
    if (line.indent == text.size() || !isWidePiece(text[line.indent]) || !isWidePiece(text.back()))
        return std::nullopt;
    line.rule = true;
    for (const char32_t ch : text) {
        line.columns.push_back(line.width);
        line.width += narrowWidth(ch);
        line.rule = line.rule && (ch == U' ' || isWidePiece(ch));
    }
    return line;
}

// Whether the lines line up in cells as they are: the same number of cells
// each.
bool alignedInCells(const std::vector<Line>& lines)
{
    const int cells = cellsOf(lines.front().text);
    return std::all_of(lines.begin(), lines.end(), [&](const Line& line) { return cellsOf(line.text) == cells; });
}

// A stretch of a rule line between two vertical rules: one piece over its
// whole length, or blanks.
bool plainRule(std::u32string_view stretch)
{
    return std::all_of(stretch.begin(), stretch.end(), [&](char32_t ch) { return ch == stretch.front(); });
}

// A stretch between two vertical rules, filled to `cells` cells: a rule
// with its own piece, a text with blanks on the side away from which it
// stands.
std::u32string filled(std::u32string_view stretch, int cells)
{
    if (!stretch.empty() && isWidePiece(stretch.front()))
        return std::u32string(static_cast<std::size_t>(cells), stretch.front());
    const auto leading = static_cast<std::size_t>(
        std::find_if(stretch.begin(), stretch.end(), [](char32_t ch) { return ch != U' '; }) - stretch.begin());
    const auto trailing = static_cast<std::size_t>(
        std::find_if(stretch.rbegin(), stretch.rend(), [](char32_t ch) { return ch != U' '; }) - stretch.rbegin());
    const bool toTheRight = leading > trailing;
    // Half-width characters pair from the start of each run of them, so a
    // blank added to a run of even length opens a cell and one added to a
    // run of odd length fills the half its last cell left empty.
    const auto halfWidth = [](char32_t ch) { return IsHalfWidth(ch); };
    auto run = static_cast<std::size_t>(
        toTheRight ? std::find_if_not(stretch.begin(), stretch.end(), halfWidth) - stretch.begin()
                   : std::find_if_not(stretch.rbegin(), stretch.rend(), halfWidth) - stretch.rbegin());
    std::size_t blanks = 0;
    for (int have = cellsOf(stretch); have < cells; ++run, ++blanks)
        if (run % 2 == 0)
            ++have;
    std::u32string text(stretch);
    text.insert(toTheRight ? std::size_t{0} : text.size(), blanks, U' ');
    return text;
}

// The block laid out again, or none when it is no table of narrow pieces.
std::optional<std::u32string> laidOut(const std::vector<Line>& lines)
{
    if (lines.size() < 3 || alignedInCells(lines))
        return std::nullopt;
    const Line& first = lines.front();
    for (const Line& line : lines)
        if (line.width != first.width || line.indent != first.indent)
            return std::nullopt;
    // The vertical rules are the pieces of the lines with text; each must
    // stand in every line.
    std::vector<int> rules;
    for (const Line& line : lines)
        if (!line.rule)
            for (std::size_t i = 0; i < line.text.size(); ++i)
                if (isWidePiece(line.text[i]))
                    rules.push_back(line.columns[i]);
    std::sort(rules.begin(), rules.end());
    rules.erase(std::unique(rules.begin(), rules.end()), rules.end());
    if (rules.size() < 2)
        return std::nullopt;
    std::vector<std::vector<std::size_t>> ruleAt;  // per line, the character at each rule
    for (const Line& line : lines) {
        std::vector<std::size_t>& at = ruleAt.emplace_back();
        for (const int column : rules) {
            const std::optional<std::size_t> i = line.at(column);
            if (!i || !isWidePiece(line.text[*i]))
                return std::nullopt;
            at.push_back(*i);
        }
    }
    const auto stretch = [&](std::size_t line, std::size_t k) {
        const std::size_t from = ruleAt[line][k] + 1;
        return lines[line].text.substr(from, ruleAt[line][k + 1] - from);
    };
    // A rule line with a junction where the texts have no vertical rule (a
    // cell that spans columns) cannot be laid out column by column, and
    // such a table is left as it is.
    std::vector<int> widths(rules.size() - 1, 1);
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t k = 0; k + 1 < rules.size(); ++k) {
            if (!lines[l].rule)
                widths[k] = std::max(widths[k], cellsOf(stretch(l, k)));
            else if (!plainRule(stretch(l, k)))
                return std::nullopt;
        }
    std::u32string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        out.append(lines[l].text.substr(0, lines[l].indent));
        for (std::size_t k = 0; k < rules.size(); ++k) {
            out.push_back(lines[l].text[ruleAt[l][k]]);
            if (k + 1 < rules.size())
                out.append(filled(stretch(l, k), widths[k]));
        }
        out.push_back(U'\r');
    }
    return out;
}

}  // namespace

std::u32string LayOutNarrowTables(std::u32string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::vector<Line> block;
    std::size_t blockStart = 0;
    const auto endBlock = [&](std::size_t end) {
        if (block.empty())
            return;
        const std::optional<std::u32string> table = laidOut(block);
        out.append(table ? std::u32string_view(*table) : text.substr(blockStart, end - blockStart));
        block.clear();
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(U'\r', start);
        end = end == std::u32string_view::npos ? text.size() : end + 1;
        const std::u32string_view line = text.substr(start, end - start);
        std::optional<Line> candidate = tableLine(line.back() == U'\r' ? line.substr(0, line.size() - 1) : line);
        if (candidate) {
            if (block.empty())
                blockStart = start;
            block.push_back(std::move(*candidate));
        } else {
            endBlock(start);
            out.append(line);
        }
        start = end;
    }
    endBlock(text.size());
    return out;
}

}  // namespace tabulo
