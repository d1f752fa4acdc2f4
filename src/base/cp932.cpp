/*
 * Encodes, decodes and measures code page 932 text from the generated cp932tables. Encoding maps
 * each character through Cp932Form into the encode table. Decoding walks the bytes with
 * DecodeCp932Character, looking lead bytes up in the pair rectangle and other bytes in the single
 * table. Widths come from the isWide bitset inside the BMP and from ICU's East Asian width beyond
 * it. CountCp932BadBytes applies the same bad-byte rule as decoding, using the isPair bitset,
 * without building any text.
 */
#include "base/cp932.h"

#include <unicode/uchar.h>

#include <array>
#include <cstdint>

#include "base/characters.h"
#include "base/cp932_tables.h"

namespace tabulo {

namespace {

namespace tables = cp932tables;

bool hasBit(const std::array<std::uint64_t, tables::kBmpSize / 64>& bits, std::uint32_t index)
{
    // Example: index 130 reads word 2, bit 2.
    return ((bits[index / 64] >> (index % 64)) & 1) != 0;
}

// The character of a lead byte and the byte after it, 0 where they make none.
char32_t pairCharacter(unsigned lead, unsigned trail)
{
    // Only lead bytes reach this function. A trail byte outside the stored rectangle is no
    // character.
    if (trail < tables::kFirstTrail || trail > tables::kLastTrail)
        return 0;
    // Example: lead 0x82 with trail 0x40 gives row 1, column 0, which is index 189, since a row
    // holds 189 trail bytes.
    return tables::pair[((lead - tables::kFirstLead) * tables::kPairColumns) + (trail - tables::kFirstTrail)];
}

}  // namespace

char32_t Cp932Form(char32_t ch)
{
    return tables::MicrosoftForm(ch);
}

int ByteWidth(char32_t ch)
{
    if (ch < tables::kBmpSize)
        return hasBit(tables::isWide, ch) ? 2 : 1;
    // Beyond the BMP the tables have no entry, so ICU's East Asian width decides.
    const int eaw = u_getIntPropertyValue(static_cast<UChar32>(ch), UCHAR_EAST_ASIAN_WIDTH);
    return (eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH) ? 2 : 1;
}

int ByteWidth(std::u32string_view text)
{
    int total = 0;
    for (char32_t ch : text)
        total += ByteWidth(ch);
    return total;
}

bool IsCp932Encodable(char32_t ch)
{
    // NUL has no table entry but is still written as byte 0.
    if (ch == 0)
        return true;
    const char32_t form = Cp932Form(ch);
    return form < tables::kBmpSize && tables::encode[form] != 0;
}

EncodeResult EncodeCp932(std::u32string_view text)
{
    EncodeResult result;
    // Two bytes per character is the most any character takes.
    result.bytes.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t form = Cp932Form(text[i]);
        const std::uint16_t code = form < tables::kBmpSize ? tables::encode[form] : 0;
        if (form == 0) {
            result.bytes.push_back('\0');
        } else if (code == 0) {
            // Records the character's index in the input, not its byte offset in the output.
            result.unencodable.push_back(i);
            result.bytes.push_back('?');
        } else if (code > 0xFF) {
            // The lead byte is written first.
            result.bytes.push_back(static_cast<char>(code >> 8));
            result.bytes.push_back(static_cast<char>(code & 0xFF));
        } else {
            result.bytes.push_back(static_cast<char>(code));
        }
    }
    return result;
}

Cp932Character DecodeCp932Character(std::string_view bytes, std::size_t at)
{
    // at must be less than bytes.size().
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (tables::isLead[b]) {
        if (at + 1 < bytes.size()) {
            const char32_t ch = pairCharacter(b, static_cast<unsigned char>(bytes[at + 1]));
            if (ch != 0)
                return {ch, 2};
        }
        // A lead byte with no valid pair after it consumes only itself, so the next byte is tried
        // afresh as the start of a character.
        return {kReplacementCharacter, 1};
    }
    return {tables::single[b], 1};
}

std::size_t CountCp932BadBytes(std::string_view bytes, bool complete, std::size_t enough)
{
    const std::size_t n = bytes.size();
    std::size_t bad = 0;
    for (std::size_t i = 0; i < n && bad < enough; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (tables::isLead[b]) {
            if (i + 1 < n) {
                // isPair is indexed by the whole lead<<8|trail code, not by the rectangle index
                // used for pair.
                const unsigned code = (b << 8) | static_cast<unsigned char>(bytes[i + 1]);
                if (hasBit(tables::isPair, code)) {
                    ++i;
                    continue;
                }
            }
        } else if (tables::single[b] != kReplacementCharacter) {
            continue;
        }
        // When complete is false, a bad final byte may be half a character cut off by the end of
        // the slice, so it is not counted. Example: bytes ending in a lone 0x82 count 0 for it.
        if (complete || i + 1 < n)
            ++bad;
    }
    return bad;
}

unsigned Cp932Code(char32_t ch)
{
    const char32_t form = Cp932Form(ch);
    return form < tables::kBmpSize ? tables::encode[form] : 0;
}

DecodeResult DecodeCp932(std::string_view bytes)
{
    DecodeResult result;
    result.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Cp932Character c = DecodeCp932Character(bytes, i);
        if (c.ch == kReplacementCharacter)
            result.badBytes.push_back(i);
        // U+FFFD is kept in the text, and its byte offset is also recorded in badBytes.
        result.text.push_back(c.ch);
        i += c.length;
    }
    return result;
}

}  // namespace tabulo
