#include "exchange/text_file.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "base/cp932.h"
#include "base/fill_in.h"
#include "base/utf8.h"
#include "exchange/file_name.h"
#include "exchange/file_system.h"
#include "exchange/import_text.h"
#include "exchange/narrow_tables.h"
#include "exchange/retry.h"
#include "exchange/worksheet_text.h"
#include "worksheet/document.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// The file error box around one step: OK runs the step again, Cancel gives
// up. False when the user gave up.
template <typename Step>
bool withRetry(MessageBox& messages, Step&& step)
{
    return RetryStep(messages, msg::kFileError, msg::kTitleError, std::forward<Step>(step));
}

std::u32string decimal(std::size_t n)
{
    std::u32string text;
    for (char ch : std::to_string(n))
        text.push_back(static_cast<char32_t>(ch));
    return text;
}

std::u32string hex(char32_t ch)
{
    static const char digits[] = "0123456789ABCDEF";
    // At least four digits, no leading zero beyond them: U+00E9, U+1F600,
    // and every digit of a value no cell should hold but one did.
    std::u32string text;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const unsigned digit = (ch >> shift) & 0xF;
        if (digit != 0 || !text.empty() || shift < 16)
            text.push_back(static_cast<char32_t>(digits[digit]));
    }
    return text;
}

char32_t substituteFor(char32_t ch)
{
    return ByteWidth(ch) == 2 ? U'？' : U'?';
}

// One row of the worksheet text in the file's encoding, without its line end.
void appendEncodedRow(std::string& bytes, std::u32string row, SaveEncoding encoding)
{
    if (encoding != SaveEncoding::Cp932) {
        // UTF-8 holds every character a cell can hold, as the cell holds it.
        bytes += ToUtf8(row);
        return;
    }
    for (char32_t& ch : row)
        if (!IsCp932Encodable(ch))
            ch = substituteFor(ch);
    bytes += EncodeCp932(row).bytes;
}

// Collects the beginning of a file: the bytes the encoding is decided on,
// and at least all bytes that can land in the worksheet. Whatever lies
// beyond is never read, so a huge file opens as fast as a small one.
class FileBeginning {
public:
    explicit FileBeginning(const Worksheet& worksheet)
        : m_limit(FileBytesToRead(worksheet)),
          // Untouched memory costs nothing: a small file fills only the
          // first pages of it.
          m_bytes(std::make_unique_for_overwrite<char[]>(m_limit + 1))
    {
    }

    bool done() const { return m_done; }
    // Whether the file ends within the bytes read.
    bool complete() const { return m_complete; }
    std::string_view bytes() const { return {m_bytes.get(), m_size}; }

    // Reads on from where the last read stopped, straight into place. False
    // when the read failed; the file is then where it was.
    bool readFrom(ReadableFile& file)
    {
        // One byte beyond the limit tells whether the file goes on.
        const std::ptrdiff_t got = file.read(m_bytes.get() + m_size, m_limit + 1 - m_size);
        if (got < 0)
            return false;
        m_size += static_cast<std::size_t>(got);
        if (got == 0)
            m_complete = m_done = true;
        if (m_size > m_limit) {
            m_size = m_limit;
            m_done = true;
        }
        return true;
    }

private:
    std::size_t m_limit;
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    bool m_done = false;
    bool m_complete = false;
};

}  // namespace

std::size_t FileBytesNeeded(const Worksheet& worksheet)
{
    const int r0 = std::max(1, worksheet.selection().firstRow);
    const int c0 = std::max(1, worksheet.selection().firstColumn);
    const auto rows = static_cast<std::size_t>(std::max(0, worksheet.rowCount() - r0));
    const auto columns = static_cast<std::size_t>(std::max(0, worksheet.columnCount() - c0));
    // Per row at most two characters a cell of at most four bytes each and a
    // line end of at most four bytes (UTF-16); then a byte-order mark and
    // room for the characters the import looks ahead at.
    return rows * (columns * 8 + 4) + 64;
}

std::size_t FileBytesToRead(const Worksheet& worksheet)
{
    return std::max(kEncodingWindow, FileBytesNeeded(worksheet));
}

FileText MakeFileText(const DecodedText& decoded)
{
    FileText out;
    const std::u32string& in = decoded.text;
    out.text.reserve(in.size() + 1);
    std::size_t next = 0;  // next unreadable position to carry over
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == U'\r' || in[i] == U'\n') {
            if (in[i] == U'\r' && i + 1 < in.size() && in[i + 1] == U'\n')
                ++i;
            out.text.push_back(U'\r');
            continue;
        }
        if (next < decoded.unreadable.size() && decoded.unreadable[next] == i) {
            out.unreadable.push_back(out.text.size());
            ++next;
        }
        out.text.push_back(in[i]);
    }
    if (!out.text.empty() && out.text.back() != U'\r')
        out.text.push_back(U'\r');
    return out;
}

std::vector<UnencodableCharacter> FindUnencodable(const Worksheet& worksheet, const CellRect& block)
{
    std::vector<UnencodableCharacter> found;
    for (int r = block.firstRow; r <= block.lastRow; ++r)
        for (int c = block.firstColumn; c <= block.lastColumn; ++c)
            for (char32_t ch : worksheet.text(r, c))
                if (!IsCp932Encodable(ch))
                    found.push_back({r, c, ch, substituteFor(ch)});
    return found;
}

std::u32string UnencodableQuestion(const std::vector<UnencodableCharacter>& found)
{
    if (found.empty())
        return {};
    const UnencodableCharacter& first = found.front();
    std::u32string more;
    if (found.size() > 1)
        more = FillIn(msg::kUnencodableMore, {{U"count", decimal(found.size() - 1)}});
    return FillIn(msg::kUnencodableCharacter, {{U"row", decimal(static_cast<std::size_t>(first.row))},
                                               {U"column", decimal(static_cast<std::size_t>(first.column))},
                                               {U"char", std::u32string(1, first.character)},
                                               {U"code", hex(first.character)},
                                               {U"substitute", std::u32string(1, first.substitute)},
                                               {U"more", more}});
}

TextEncoding EncodingToRead(std::string_view bytes, bool complete, OpenEncoding choice)
{
    switch (choice) {
        case OpenEncoding::Detect:
            break;
        case OpenEncoding::Cp932:
            return TextEncoding::Cp932;
        case OpenEncoding::Utf8:
            return TextEncoding::Utf8;
        case OpenEncoding::Utf16:
            return bytes.starts_with("\xFE\xFF") ? TextEncoding::Utf16BigEndian : TextEncoding::Utf16LittleEndian;
    }
    return DetectTextEncoding(bytes, complete);
}

SaveEncoding SaveEncodingOf(const DecodedText& decoded, SaveEncoding current)
{
    switch (decoded.encoding) {
        case TextEncoding::Cp932:
            if (std::all_of(decoded.text.begin(), decoded.text.end(), [](char32_t ch) { return ch < 0x80; }))
                return current;
            break;
        case TextEncoding::Utf8:
            return decoded.byteOrderMark ? SaveEncoding::Utf8Bom : SaveEncoding::Utf8;
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian:
            // A marked Unicode file stays a marked Unicode file, and nothing
            // it held is lost.
            return SaveEncoding::Utf8Bom;
    }
    return SaveEncoding::Cp932;
}

std::string EncodeWorksheetFile(const Worksheet& worksheet, const CellRect& block, SaveEncoding encoding)
{
    std::string bytes;
    if (encoding == SaveEncoding::Utf8Bom)
        bytes = kUtf8ByteOrderMark;
    if (block.isEmpty())
        return bytes;
    bytes.reserve(bytes.size() + static_cast<std::size_t>(block.lastRow - block.firstRow + 1) *
                                     (static_cast<std::size_t>(block.lastColumn - block.firstColumn + 1) * 2 + 2));
    for (int r = block.firstRow; r <= block.lastRow; ++r) {
        appendEncodedRow(bytes, BuildRowText(worksheet, block, r), encoding);
        bytes += "\r\n";
    }
    return bytes;
}

FileOutcome ReadTextFile(ProgramState& state, const std::string& path, std::u32string_view nameBoxText,
                         TextFileSystem& files, MessageBox& messages, OpenEncoding choice)
{
    std::unique_ptr<ReadableFile> file;  // FileNumber: open from here to the end of reading
    if (!withRetry(messages, [&] { return (file = files.openForReading(path)) != nullptr; }))
        return FileOutcome::GaveUp;

    FileBeginning beginning(state.worksheet);
    while (!beginning.done()) {
        if (!withRetry(messages, [&] { return beginning.readFrom(*file); })) {
            file.reset();
            return FileOutcome::GaveUp;
        }
    }
    file.reset();

    // The encoding is decided on the same bytes whatever the selection; only
    // the part that can land in the worksheet is decoded and imported.
    const std::string_view bytes = beginning.bytes();
    const TextEncoding encoding = EncodingToRead(bytes, beginning.complete(), choice);
    const std::size_t needed = FileBytesNeeded(state.worksheet);
    const DecodedText decoded =
        DecodeText(bytes.substr(0, needed), encoding, beginning.complete() && bytes.size() <= needed);
    FileText text = MakeFileText(decoded);
    // Unicode files come from editors that draw box pieces one column wide;
    // code page 932 ones from editors that draw them as we do. A file with
    // unreadable bytes keeps its lines, so that they can be counted.
    if (decoded.encoding != TextEncoding::Cp932 && text.unreadable.empty())
        text.text = LayOutNarrowTables(text.text);
    const std::size_t used = ImportText(state, text.text);
    state.file.FileMode = FileMode::NothingPending;
    state.file.LastFileName = std::u32string(nameBoxText);
    state.file.SaveEncoding = SaveEncodingOf(decoded, state.file.SaveEncoding);

    // Only what reached the worksheet counts: bytes beyond it were dropped
    // with the rest of the file.
    ReportUnreadable(messages, static_cast<std::size_t>(std::count_if(text.unreadable.begin(), text.unreadable.end(),
                                                                      [used](std::size_t at) { return at < used; })));
    return FileOutcome::Done;
}

FileOutcome WriteTextFile(Worksheet& worksheet, FileState& fileState, const std::string& path,
                          std::u32string_view nameBoxText, TextFileSystem& files, MessageBox& messages)
{
    Worksheet& ws = worksheet;
    const CellRect block = ExportBlock(ws);
    if (fileState.SaveEncoding == SaveEncoding::Cp932) {
        const std::vector<UnencodableCharacter> unencodable = FindUnencodable(ws, block);
        if (!unencodable.empty() &&
            messages.show(UnencodableQuestion(unencodable), msg::kTitleWarning, Buttons::OkCancel) == Answer::Cancel)
            return FileOutcome::GaveUp;
    }

    const std::string bytes = EncodeWorksheetFile(ws, block, fileState.SaveEncoding);
    std::unique_ptr<ReplacingFile> file;  // FileNumber
    std::size_t written = 0;
    bool agreedToRisk = false;
    enum class Step { Open, Write, Finish, Replace, Done } step = Step::Open;
    while (step != Step::Done) {
        bool ok = false;
        switch (step) {
            case Step::Open:
                file = files.openForReplacing(path);
                ok = file != nullptr;
                written = 0;
                if (ok && !file->undoable() && !std::exchange(agreedToRisk, true) &&
                    messages.show(FillIn(msg::kSaveCannotBeUndone, {{U"name", nameBoxText}}), msg::kTitleConfirm,
                                  Buttons::YesNo) != Answer::Yes)
                    return FileOutcome::GaveUp;
                if (ok)
                    step = Step::Write;
                break;
            case Step::Write:
                written += file->write(bytes.data() + written, bytes.size() - written);
                ok = written == bytes.size();
                if (ok)
                    step = Step::Finish;
                break;
            case Step::Finish:
                ok = file->finish();
                // A content that may not be on the disk whole cannot be finished
                // again: the retry writes it anew into a fresh file.
                step = ok ? Step::Replace : Step::Open;
                break;
            case Step::Replace:
                ok = file->replace();
                if (ok)
                    step = Step::Done;
                break;
            case Step::Done:
                break;
        }
        if (!ok && messages.show(msg::kFileError, msg::kTitleError, Buttons::OkCancel) == Answer::Cancel)
            return FileOutcome::GaveUp;  // `file` discards the new content; the old file stays
    }

    fileState.LastFileName = std::u32string(nameBoxText);
    if (!block.isEmpty())
        ws.setCurrent(block.lastRow, block.lastColumn);
    return FileOutcome::Done;
}

NamedFileOpening OpenNamedFile(ProgramState& state, const std::string& path, TextFileSystem& files,
                               CurrentDirectory& directory, MessageBox& messages)
{
    const std::filesystem::path file(path);
    NamedFileOpening opening;
    opening.folder = file.parent_path().string();
    if (opening.folder.empty() || !directory.set(opening.folder))
        opening.folder = directory.get();
    const tabulo::FileMode pending = state.file.FileMode;
    opening.outcome =
        ReadTextFile(state, path, ShownFileName(file.filename().string()), files, messages, OpenEncoding::Detect);
    state.file.FileMode = pending;
    return opening;
}

void NameNewFile(ProgramState& state, const std::string& path)
{
    const std::filesystem::path file(path);
    state.file.LastFileName = ShownFileName(file.filename().string());
    MarkDocumentSaved(state, state.file.LastFileName, file.parent_path().string());
}

}  // namespace tabulo
