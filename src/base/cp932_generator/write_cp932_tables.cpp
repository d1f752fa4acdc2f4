// Writes code page 932's lookup tables (base/cp932_tables.h) as a C++ source
// file, asking ICU's "windows-31j" converter once at build time what the
// program would otherwise work out on every start:
//
//   write_cp932_tables OUTPUT.cpp

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/characters.h"
#include "base/cp932_tables.h"

namespace tabulo::cp932tables {
namespace {

struct Tables {
    std::vector<std::uint16_t> encode = std::vector<std::uint16_t>(kBmpSize, 0);
    std::array<char32_t, 256> single{};
    std::array<bool, 256> isLead{};
    // Every lead << 8 | trail, 0 where the pair is no character.
    std::vector<char32_t> pair = std::vector<char32_t>(kBmpSize, 0);
    std::vector<bool> isWide = std::vector<bool>(kBmpSize, false);
};

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Both directions from the converter with fallbacks off, so only exact
// mappings count. False when ICU has no such converter.
bool readConverter(Tables& tables)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status) || !converter)
        return false;
    UConverter* cnv = converter.get();
    ucnv_setFallback(cnv, false);
    ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return false;

    for (std::uint32_t cp = 0; cp < kBmpSize; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        const auto in = static_cast<UChar>(cp);
        std::array<char, 8> out{};
        status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(cnv);
        const int32_t n = ucnv_fromUChars(cnv, out.data(), out.size(), &in, 1, &status);
        if (U_FAILURE(status))
            continue;
        const auto first = static_cast<unsigned char>(out[0]);
        const auto second = static_cast<unsigned char>(out[1]);
        if (n == 1)
            tables.encode[cp] = first;
        else if (n == 2)
            tables.encode[cp] = static_cast<std::uint16_t>((first << 8) | second);
    }

    auto decode = [&](const char* bytes, int length) -> char32_t {
        std::array<UChar, 4> out{};
        UErrorCode st = U_ZERO_ERROR;
        ucnv_resetToUnicode(cnv);
        const int32_t n = ucnv_toUChars(cnv, out.data(), out.size(), bytes, length, &st);
        if (U_FAILURE(st) || n != 1 || out[0] == kReplacementCharacter)
            return 0;
        return out[0];
    };
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<char>(b);
        tables.isLead[b] = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        const char32_t ch = tables.isLead[b] ? 0 : decode(&byte, 1);
        tables.single[b] = ch ? ch : kReplacementCharacter;
    }
    // ICU's table swaps a few control codes the IBM way; Windows keeps every
    // ASCII code as it is, and so do the files our users exchange.
    for (unsigned b = 0; b < 0x80; ++b) {
        tables.single[b] = static_cast<char32_t>(b);
        tables.encode[b] = static_cast<std::uint16_t>(b);
    }
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
        if (!tables.isLead[lead])
            continue;
        for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            const std::array<char, 2> bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            tables.pair[(lead << 8) | trail] = decode(bytes.data(), 2);
        }
    }
    // Only what reads back as the same character counts as encodable; ICU
    // carries a few one-way mappings of private-use characters.
    for (std::uint32_t cp = 0x80; cp < kBmpSize; ++cp) {
        const std::uint16_t code = tables.encode[cp];
        if (code == 0)
            continue;
        const char32_t back = code > 0xFF ? tables.pair[code] : tables.single[code];
        if (back != cp)
            tables.encode[cp] = 0;
    }
    return true;
}

// Two bytes for what the code page writes in two, else the East Asian width.
void measure(Tables& tables)
{
    for (std::uint32_t cp = 0; cp < kBmpSize; ++cp) {
        const std::uint16_t code = tables.encode[MicrosoftForm(cp)];
        if (code != 0 || cp == 0) {
            tables.isWide[cp] = code > 0xFF;
        } else {
            const int eaw = u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_EAST_ASIAN_WIDTH);
            tables.isWide[cp] = eaw == U_EA_WIDE || eaw == U_EA_FULLWIDTH;
        }
    }
}

// One array definition, sixteen numbers a line, 0 written short: most of
// the encoding table is zeros.
template <typename Values>
void writeArray(std::ostream& out, const char* type, const char* name, const Values& values)
{
    out << "const std::array<" << type << ", " << values.size() << "> " << name << " = {{\n";
    std::size_t i = 0;
    for (const auto value : values) {
        std::array<char, 32> text{};
        if constexpr (std::is_same_v<std::remove_cv_t<decltype(value)>, bool>) {
            std::snprintf(text.data(), text.size(), "%s", value ? "true" : "false");
        } else {
            const auto number = static_cast<unsigned long long>(value);
            std::snprintf(text.data(), text.size(), number == 0 ? "0" : "0x%llx", number);
        }
        out << text.data() << (++i % 16 == 0 || i == values.size() ? ",\n" : ", ");
    }
    out << "}};\n\n";
}

std::vector<std::uint64_t> bitsOf(const std::vector<bool>& flags)
{
    std::vector<std::uint64_t> bits((flags.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i])
            bits[i / 64] |= std::uint64_t{1} << (i % 64);
    return bits;
}

bool write(const Tables& tables, const std::string& path)
{
    std::vector<char16_t> pair;
    pair.reserve(kPairCount);
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead)
        for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail)
            pair.push_back(static_cast<char16_t>(tables.pair[(lead << 8) | trail]));
    std::vector<bool> isPair(kBmpSize, false);
    for (std::uint32_t code = 0; code < kBmpSize; ++code)
        isPair[code] = tables.pair[code] != 0;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "// Written by write_cp932_tables from ICU's \"windows-31j\" converter at\n"
           "// build time. Do not edit: the build writes it again.\n\n"
           "#include \"base/cp932_tables.h\"\n\n"
           "namespace tabulo::cp932tables {\n\n";
    writeArray(out, "std::uint16_t", "encode", tables.encode);
    writeArray(out, "char32_t", "single", tables.single);
    writeArray(out, "bool", "isLead", tables.isLead);
    writeArray(out, "char16_t", "pair", pair);
    writeArray(out, "std::uint64_t", "isPair", bitsOf(isPair));
    writeArray(out, "std::uint64_t", "isWide", bitsOf(tables.isWide));
    out << "}  // namespace tabulo::cp932tables\n";
    out.close();
    return static_cast<bool>(out);
}

}  // namespace
}  // namespace tabulo::cp932tables

int main(int argc, char** argv)
{
    using namespace tabulo::cp932tables;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    Tables tables;
    // A program without the code page could neither measure cells nor read
    // files as it should: no tables, no build.
    if (!readConverter(tables)) {
        std::fprintf(stderr, "%s: ICU has no \"windows-31j\" converter\n", argv[0]);
        return 1;
    }
    measure(tables);
    if (!write(tables, argv[1])) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
