// Opening any bytes as a text file: the decoders and the import must never
// crash, never put NUL or a line end into a cell, and always end the import.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/characters.h"
#include "exchange/exchange_support.h"
#include "exchange/text_decoding.h"
#include "exchange/text_file.h"

namespace {

using namespace tabulo;

[[noreturn]] void fail()
{
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    for (bool complete : {true, false}) {
        const DecodedText decoded = DecodeTextFileBytes(bytes, complete);
        for (std::size_t at : decoded.unreadable)
            if (at >= decoded.text.size() || decoded.text[at] != kUnreadableSubstitute)
                fail();
        if (decoded.text.find(U'\0') != std::u32string::npos)
            fail();
        const FileText text = MakeFileText(decoded);
        if (text.text.find(U'\n') != std::u32string::npos)
            fail();
    }
    if (DecodeUtf8(bytes).badBytes.empty() && ToUtf8(FromUtf8(bytes)) != bytes)
        fail();
    for (bool bigEndian : {false, true}) {
        // Surrogates are joined or reported, never passed on.
        for (char32_t ch : DecodeUtf16(bytes, bigEndian).text)
            if ((ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF)
                fail();
    }

    // A small sheet keeps each run quick; the selection comes from the input.
    ProgramState state;
    SetWorksheetSize(state, 12, 14);
    const int r0 = 1 + (size > 0 ? data[0] % 11 : 0);
    const int c0 = 1 + (size > 1 ? data[1] % 13 : 0);
    state.worksheet.setSelection({r0, r0, c0, c0});
    state.file.FileMode = FileMode::Open;

    testing::MemoryFileSystem files;
    files.files["/f.txt"] = bytes;
    testing::FakeMessageBox messages;
    messages.answers = {Answer::Cancel};
    if (ReadTextFile(state, "/f.txt", U"f.txt", files, messages) != FileOutcome::Done)
        fail();
    if (state.file.FileMode != FileMode::NothingPending || state.file.LastFileName != U"f.txt")
        fail();
    if (files.bytesRead > FileBytesToRead(state.worksheet) + 1)
        fail();
    for (const std::u32string& cell : state.worksheet.cells().cells())
        if (cell.find_first_of(std::u32string_view(U"\0\r\n", 3)) != std::u32string::npos)
            fail();
    return 0;
}
