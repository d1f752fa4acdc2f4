// DecodeRecoveryCopy on any bytes. The input is a copy without its last
// line: the target seals it the way the program does, so the fuzzer spends
// its time past the checksum, where a forged copy would be. Whatever is
// read must be a worksheet the program could have made: a size it allows,
// no cell longer than the longest it writes, no character a cell may not
// hold, and a name it can offer again; and it must write and read back as
// itself.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/characters.h"
#include "base/utf8.h"
#include "session/recovery_copy.h"
#include "worksheet/size_change.h"

namespace {

using namespace tabulo;

[[noreturn]] void fail()
{
    __builtin_trap();
}

std::string sealed(std::string body)
{
    if (body.empty() || body.back() != '\n')
        body.push_back('\n');
    const auto lines = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char b : body) {
        hash ^= b;
        hash *= 0x100000001b3u;
    }
    static const char digits[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[static_cast<std::size_t>(i)] = digits[hash & 0xF];
    return body + "end " + std::to_string(lines >= 4 ? lines - 4 : 0) + " " + hex + "\n";
}

bool holdable(const std::u32string& text)
{
    return std::all_of(text.begin(), text.end(), IsCellCharacter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = sealed(std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<RecoveryCopy> copy = DecodeRecoveryCopy(bytes);
    if (!copy)
        return 0;

    const CellGrid& cells = copy->cells;
    for (const int count : {cells.rowCount(), cells.columnCount()})
        if (count < kSmallestWorksheetCount || count > kLargestWorksheetCount)
            fail();
    for (const std::u32string& text : cells.cells())
        if (text.size() > kLongestCellText || !holdable(text))
            fail();
    if (!holdable(copy->fileName) || ToUtf8(copy->fileName).size() > PATH_MAX || copy->directory.size() > PATH_MAX)
        fail();

    const std::optional<RecoveryCopy> again = DecodeRecoveryCopy(EncodeRecoveryCopy(*copy));
    if (!again || *again != *copy)
        fail();
    return 0;
}
