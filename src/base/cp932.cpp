#include "base/cp932.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "base/characters.h"

namespace tabulo {

namespace {

// Both directions of the code page as flat tables, built once from ICU's
// "windows-31j" converter with fallbacks off, so only exact mappings count.
struct Cp932Tables {
    // Unicode BMP code point -> its bytes (1 byte: < 0x100, 2 bytes: lead << 8 | trail), 0 = none.
    std::vector<std::uint16_t> encode = std::vector<std::uint16_t>(0x10000, 0);
    // Single bytes -> character, kReplacementCharacter when the byte is a lead byte or unmapped.
    std::array<char32_t, 256> single{};
    std::array<bool, 256> isLead{};
    // (lead, trail) -> character, 0 when unmapped.
    std::vector<char32_t> pair = std::vector<char32_t>(0x10000, 0);
    // The same as one bit a pair: a scan for bad bytes then stays in the
    // first-level cache.
    std::array<std::uint64_t, 0x10000 / 64> isPair{};
    // Widths of all BMP characters.
    std::vector<std::uint8_t> width = std::vector<std::uint8_t>(0x10000, 1);
};

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

std::unique_ptr<Cp932Tables> buildTables()
{
    auto tables = std::make_unique<Cp932Tables>();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status) || !converter)
        return tables;  // every character then measures by its East Asian width
    UConverter* cnv = converter.get();
    ucnv_setFallback(cnv, false);
    ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);

    for (std::uint32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        const UChar in = static_cast<UChar>(cp);
        char out[8];
        status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(cnv);
        const int32_t n = ucnv_fromUChars(cnv, out, sizeof out, &in, 1, &status);
        if (U_FAILURE(status))
            continue;
        if (n == 1)
            tables->encode[cp] = static_cast<unsigned char>(out[0]);
        else if (n == 2)
            tables->encode[cp] = static_cast<std::uint16_t>((static_cast<unsigned char>(out[0]) << 8) |
                                                            static_cast<unsigned char>(out[1]));
    }

    auto decode = [&](const char* bytes, int length) -> char32_t {
        UChar out[4];
        UErrorCode st = U_ZERO_ERROR;
        ucnv_resetToUnicode(cnv);
        const int32_t n = ucnv_toUChars(cnv, out, 4, bytes, length, &st);
        if (U_FAILURE(st) || n != 1 || out[0] == kReplacementCharacter)
            return 0;
        return out[0];
    };
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        tables->isLead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        const char32_t ch = tables->isLead[b] ? 0 : decode(&byte, 1);
        tables->single[b] = ch ? ch : kReplacementCharacter;
    }
    // ICU's table swaps a few control codes the IBM way; Windows keeps every
    // ASCII code as it is, and so do the files our users exchange.
    for (int b = 0; b < 0x80; ++b) {
        tables->single[b] = static_cast<char32_t>(b);
        tables->encode[b] = static_cast<std::uint16_t>(b);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!tables->isLead[lead])
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            tables->pair[(lead << 8) | trail] = decode(bytes, 2);
        }
    }
    for (std::uint32_t code = 0; code < 0x10000; ++code)
        if (tables->pair[code] != 0)
            tables->isPair[code / 64] |= std::uint64_t{1} << (code % 64);
    // Only what reads back as the same character counts as encodable; ICU
    // carries a few one-way mappings of private-use characters.
    for (std::uint32_t cp = 0x80; cp < 0x10000; ++cp) {
        const std::uint16_t code = tables->encode[cp];
        if (code == 0)
            continue;
        const char32_t back = code > 0xFF ? tables->pair[code] : tables->single[code];
        if (back != cp)
            tables->encode[cp] = 0;
    }

    return tables;
}

const Cp932Tables& tables()
{
    static const std::unique_ptr<Cp932Tables> instance = [] {
        auto t = buildTables();
        for (std::uint32_t cp = 0; cp < 0x10000; ++cp) {
            const std::uint16_t code = t->encode[Cp932Form(static_cast<char32_t>(cp))];
            if (code != 0 || cp == 0)
                t->width[cp] = code > 0xFF ? 2 : 1;
            else {
                const int eaw = u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_EAST_ASIAN_WIDTH);
                t->width[cp] = (eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH) ? 2 : 1;
            }
        }
        return t;
    }();
    return *instance;
}

}  // namespace

char32_t Cp932Form(char32_t ch)
{
    switch (ch) {
        case U'\u301C':
            return U'\uFF5E';  // 〜 -> ～
        case U'\u2016':
            return U'\u2225';  // ‖ -> ∥
        case U'\u2212':
            return U'\uFF0D';  // − -> －
        case U'\u00A2':
            return U'\uFFE0';  // ¢ -> ￠
        case U'\u00A3':
            return U'\uFFE1';  // £ -> ￡
        case U'\u00AC':
            return U'\uFFE2';  // ¬ -> ￢
        case U'\u2014':
            return U'\u2015';  // — -> ―
        default:
            return ch;
    }
}

int ByteWidth(char32_t ch)
{
    if (ch < 0x10000)
        return tables().width[ch];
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
    if (ch == 0)
        return true;
    const char32_t form = Cp932Form(ch);
    return form < 0x10000 && tables().encode[form] != 0;
}

EncodeResult EncodeCp932(std::u32string_view text)
{
    const Cp932Tables& t = tables();
    EncodeResult result;
    result.bytes.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t form = Cp932Form(text[i]);
        const std::uint16_t code = form < 0x10000 ? t.encode[form] : 0;
        if (form == 0) {
            result.bytes.push_back('\0');
        } else if (code == 0) {
            result.unencodable.push_back(i);
            result.bytes.push_back('?');
        } else if (code > 0xFF) {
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
    const Cp932Tables& t = tables();
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (t.isLead[b]) {
        if (at + 1 < bytes.size()) {
            const auto trail = static_cast<unsigned char>(bytes[at + 1]);
            const char32_t ch = t.pair[(b << 8) | trail];
            if (ch != 0)
                return {ch, 2};
        }
        return {kReplacementCharacter, 1};
    }
    return {t.single[b], 1};
}

std::size_t CountCp932BadBytes(std::string_view bytes, bool complete, std::size_t enough)
{
    const Cp932Tables& t = tables();
    const std::size_t n = bytes.size();
    std::size_t bad = 0;
    for (std::size_t i = 0; i < n && bad < enough; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (t.isLead[b]) {
            if (i + 1 < n) {
                const unsigned code = (b << 8) | static_cast<unsigned char>(bytes[i + 1]);
                if ((t.isPair[code / 64] >> (code % 64)) & 1) {
                    ++i;
                    continue;
                }
            }
        } else if (t.single[b] != kReplacementCharacter) {
            continue;
        }
        if (complete || i + 1 < n)
            ++bad;
    }
    return bad;
}

unsigned Cp932Code(char32_t ch)
{
    const char32_t form = Cp932Form(ch);
    return form < 0x10000 ? tables().encode[form] : 0;
}

DecodeResult DecodeCp932(std::string_view bytes)
{
    DecodeResult result;
    result.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Cp932Character c = DecodeCp932Character(bytes, i);
        if (c.ch == kReplacementCharacter)
            result.badBytes.push_back(i);
        result.text.push_back(c.ch);
        i += c.length;
    }
    return result;
}

}  // namespace tabulo
