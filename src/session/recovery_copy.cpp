#include "session/recovery_copy.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>
#include <vector>

#include "base/characters.h"
#include "base/utf8.h"
#include "worksheet/document.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"
#include "worksheet/size_change.h"
#include "worksheet/startup.h"

namespace tabulo {

namespace {

constexpr std::string_view kFirstLine = "Tabulo recovery 1";

// FNV-1a: enough to notice a copy that was cut short or altered by
// accident. Anyone can seal a copy anew, so what it holds is checked as
// well: it is read like any other file from outside.
std::uint64_t checksum(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3u;
    }
    return hash;
}

void appendHex(std::string& out, std::uint64_t value, int minimumDigits)
{
    static const char digits[] = "0123456789abcdef";
    char buffer[16];
    int n = 0;
    do {
        buffer[n++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0 || n < minimumDigits);
    while (n > 0)
        out.push_back(buffer[--n]);
}

// A cell may hold any char32_t the program was handed, also one that is no
// Unicode character at all; those and everything that would break the line
// become "\u{hex}".
void appendText(std::string& out, std::u32string_view text)
{
    for (char32_t ch : text) {
        if (ch == U'\\') {
            out += "\\\\";
        } else if (ch < 0x20 || ch == 0x7F || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) {
            out += "\\u{";
            appendHex(out, ch, 1);
            out.push_back('}');
        } else {
            AppendUtf8(out, ch);
        }
    }
}

// Directory names are bytes, not necessarily UTF-8: everything but plain
// ASCII becomes "\x{hh}".
void appendBytes(std::string& out, std::string_view bytes)
{
    for (unsigned char b : bytes) {
        if (b == '\\') {
            out += "\\\\";
        } else if (b < 0x20 || b >= 0x7F) {
            out += "\\x{";
            appendHex(out, b, 2);
            out.push_back('}');
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
}

// Reads "\u{hex}" or "\x{hex}" after the backslash and the letter; `at` is
// on the opening brace and ends after the closing one.
std::optional<std::uint32_t> readEscapeValue(std::string_view line, std::size_t& at)
{
    if (at >= line.size() || line[at] != '{')
        return std::nullopt;
    const std::size_t close = line.find('}', at);
    if (close == std::string_view::npos || close == at + 1 || close - at - 1 > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(line.data() + at + 1, line.data() + close, value, 16);
    if (error != std::errc() || end != line.data() + close)
        return std::nullopt;
    at = close + 1;
    return value;
}

// A text of more than `longest` characters is refused as soon as it gets
// there, so a forged line of millions of characters costs no memory.
std::optional<std::u32string> readText(std::string_view line, std::size_t longest)
{
    std::u32string text;
    std::size_t at = 0;
    while (at < line.size()) {
        if (text.size() >= longest)
            return std::nullopt;
        const auto b = static_cast<unsigned char>(line[at]);
        if (b == '\\') {
            if (at + 1 < line.size() && line[at + 1] == '\\') {
                text.push_back(U'\\');
                at += 2;
                continue;
            }
            if (at + 1 >= line.size() || line[at + 1] != 'u')
                return std::nullopt;
            at += 2;
            const std::optional<std::uint32_t> value = readEscapeValue(line, at);
            if (!value)
                return std::nullopt;
            text.push_back(static_cast<char32_t>(*value));
            continue;
        }
        if (b < 0x20 || b == 0x7F)
            return std::nullopt;
        // Strict UTF-8 (no overlong forms, no surrogates, nothing past
        // U+10FFFF), and a character cut off by the line's end is as bad as
        // any other.
        bool cutOff = false;
        const std::size_t length = Utf8SequenceLength(line, at, cutOff);
        if (length == 0)
            return std::nullopt;
        text.push_back(DecodeUtf8Sequence(line, at, length));
        at += length;
    }
    return text;
}

std::optional<std::string> readBytes(std::string_view line)
{
    std::string bytes;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto b = static_cast<unsigned char>(line[at]);
        if (b == '\\') {
            if (at + 1 < line.size() && line[at + 1] == '\\') {
                bytes.push_back('\\');
                at += 2;
                continue;
            }
            if (at + 1 >= line.size() || line[at + 1] != 'x')
                return std::nullopt;
            at += 2;
            const std::optional<std::uint32_t> value = readEscapeValue(line, at);
            if (!value || *value > 0xFF)
                return std::nullopt;
            bytes.push_back(static_cast<char>(*value));
            continue;
        }
        if (b < 0x20 || b >= 0x7F)
            return std::nullopt;
        bytes.push_back(static_cast<char>(b));
        ++at;
    }
    return bytes;
}

// A whole number (decimal unless `base` says otherwise) and the blank after
// it, taken off the front.
std::optional<std::uint64_t> takeNumber(std::string_view& rest, int base = 10)
{
    const std::size_t blank = rest.find(' ');
    const std::string_view token = rest.substr(0, blank);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
    if (token.empty() || error != std::errc() || end != token.data() + token.size())
        return std::nullopt;
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return value;
}

// The line's content after "tag ", or nothing when the line is another one.
std::optional<std::string_view> field(std::string_view line, std::string_view tag)
{
    if (line.size() < tag.size() + 1 || line.substr(0, tag.size()) != tag || line[tag.size()] != ' ')
        return std::nullopt;
    return line.substr(tag.size() + 1);
}

}  // namespace

RecoveryCopy TakeRecoveryCopy(const Worksheet& worksheet, const FileState& file)
{
    return RecoveryCopy{worksheet.cells(), file.document.fileName, file.document.directory};
}

void RestoreRecoveryCopy(ProgramState& state, const RecoveryCopy& copy, CurrentDirectory& directory)
{
    const int rows = copy.cells.rowCount();
    const int columns = copy.cells.columnCount();
    SetWorksheetSize(state, rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            state.worksheet.setText(r, c, copy.cells.text(r, c));

    // The restored work is where this run's history begins.
    state.editing.history.clear();

    NameDocumentUnsaved(state.file, copy.fileName, copy.directory);
    state.file.LastFileName = copy.fileName;
    // The chooser opens in the current directory with LastFileName in its
    // name box, so a save goes back to the same file.
    if (!copy.directory.empty())
        directory.set(copy.directory);
}

std::string EncodeRecoveryCopy(const RecoveryCopy& copy)
{
    const CellGrid& cells = copy.cells;
    std::string out;
    out.reserve(static_cast<std::size_t>(cells.rowCount() * cells.columnCount()) * 4 + 128);
    out += kFirstLine;
    out += "\nsize ";
    out += std::to_string(cells.rowCount());
    out.push_back(' ');
    out += std::to_string(cells.columnCount());
    out += "\nname ";
    appendText(out, copy.fileName);
    out += "\ndirectory ";
    appendBytes(out, copy.directory);
    out.push_back('\n');
    std::size_t count = 0;
    for (int r = 0; r < cells.rowCount(); ++r)
        for (int c = 0; c < cells.columnCount(); ++c) {
            const std::u32string& text = cells.text(r, c);
            if (text.empty())
                continue;
            out += "cell ";
            out += std::to_string(r);
            out.push_back(' ');
            out += std::to_string(c);
            out.push_back(' ');
            appendText(out, text);
            out.push_back('\n');
            ++count;
        }
    const std::uint64_t sum = checksum(out);
    out += "end ";
    out += std::to_string(count);
    out.push_back(' ');
    appendHex(out, sum, 16);
    out.push_back('\n');
    return out;
}

std::optional<RecoveryCopy> DecodeRecoveryCopy(std::string_view bytes)
{
    // The last line sums everything before it, so it is checked first: a
    // copy cut short or altered anywhere goes no further.
    if (bytes.size() < 2 || bytes.back() != '\n')
        return std::nullopt;
    const std::size_t lastStart = bytes.rfind('\n', bytes.size() - 2);
    if (lastStart == std::string_view::npos)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, lastStart + 1);
    std::optional<std::string_view> end = field(bytes.substr(lastStart + 1, bytes.size() - lastStart - 2), "end");
    if (!end)
        return std::nullopt;
    const std::optional<std::uint64_t> count = takeNumber(*end);
    const std::optional<std::uint64_t> sum = takeNumber(*end, 16);
    if (!count || !sum || !end->empty() || *sum != checksum(body))
        return std::nullopt;

    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < body.size();) {
        const std::size_t lineEnd = body.find('\n', at);
        lines.push_back(body.substr(at, lineEnd - at));
        at = lineEnd + 1;
    }
    if (lines.size() < 4 || lines[0] != kFirstLine || lines.size() - 4 != *count)
        return std::nullopt;

    std::optional<std::string_view> size = field(lines[1], "size");
    if (!size)
        return std::nullopt;
    const std::optional<std::uint64_t> rows = takeNumber(*size);
    const std::optional<std::uint64_t> columns = takeNumber(*size);
    const auto fits = [](const std::optional<std::uint64_t>& n) {
        return n && *n >= static_cast<std::uint64_t>(kSmallestWorksheetCount) &&
               *n <= static_cast<std::uint64_t>(kLargestWorksheetCount);
    };
    if (!fits(rows) || !fits(columns) || !size->empty())
        return std::nullopt;

    RecoveryCopy copy;
    copy.cells = CellGrid(static_cast<int>(*rows), static_cast<int>(*columns));
    const std::optional<std::string_view> name = field(lines[2], "name");
    const std::optional<std::string_view> directory = field(lines[3], "directory");
    if (!name || !directory)
        return std::nullopt;
    // Neither the file nor its directory can be longer than a path the
    // system can open.
    std::optional<std::u32string> fileName = readText(*name, PATH_MAX);
    std::optional<std::string> directoryBytes = readBytes(*directory);
    if (!fileName || !directoryBytes || ToUtf8(*fileName).size() > PATH_MAX || directoryBytes->size() > PATH_MAX)
        return std::nullopt;
    // The name goes back into the chooser's one-line name box and the
    // window's caption; one with a line end or another control character
    // in it would save somewhere the user never chose. The work comes back
    // without a name, and the first save asks for one.
    if (std::all_of(fileName->begin(), fileName->end(), IsCellCharacter))
        copy.fileName = std::move(*fileName);
    copy.directory = std::move(*directoryBytes);

    // Cells come in row-major order, each once.
    std::uint64_t next = 0;
    for (std::size_t i = 4; i < lines.size(); ++i) {
        std::optional<std::string_view> rest = field(lines[i], "cell");
        if (!rest)
            return std::nullopt;
        const std::optional<std::uint64_t> row = takeNumber(*rest);
        const std::optional<std::uint64_t> column = takeNumber(*rest);
        if (!row || !column || *row >= *rows || *column >= *columns)
            return std::nullopt;
        const std::uint64_t at = *row * *columns + *column;
        if (at < next)
            return std::nullopt;
        next = at + 1;
        std::optional<std::u32string> text = readText(*rest, kLongestCellText);
        if (!text || text->empty())
            return std::nullopt;
        // A character no cell may hold is shown as the stand-in an import
        // shows, so the rest of the cell and the work around it survive.
        std::replace_if(
            text->begin(), text->end(), [](char32_t ch) { return !IsCellCharacter(ch); }, kUnreadableSubstitute);
        copy.cells.setText(static_cast<int>(*row), static_cast<int>(*column), std::move(*text));
    }
    return copy;
}

}  // namespace tabulo
