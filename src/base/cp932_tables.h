#pragma once

// Code page 932's lookup tables. src/base/cp932_generator writes them at
// build time from ICU's "windows-31j" converter (cp932_tables.cmake), so the
// program finds them ready in its read-only data: the first import, save or
// width costs no more than any later one.

#include <array>
#include <cstdint>

namespace tabulo::cp932tables {

// Linux input methods produce the JIS forms of a few characters that code
// page 932 writes in Microsoft's form. The generator measures each character
// by the form it is written in, so it and Cp932Form share this list.
constexpr char32_t MicrosoftForm(char32_t ch)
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

inline constexpr std::uint32_t kBmpSize = 0x10000;
// The part of the byte pairs that holds characters: every lead byte lies in
// 0x81-0xFC and every trail byte of a character in 0x40-0xFC, so the pair
// table keeps only that rectangle.
inline constexpr unsigned kFirstLead = 0x81;
inline constexpr unsigned kLastLead = 0xFC;
inline constexpr unsigned kFirstTrail = 0x40;
inline constexpr unsigned kLastTrail = 0xFC;
inline constexpr std::uint32_t kPairColumns = kLastTrail - kFirstTrail + 1;
inline constexpr std::uint32_t kPairCount = (kLastLead - kFirstLead + 1) * kPairColumns;

// BMP code point -> its bytes (one byte: < 0x100; two: lead << 8 | trail),
// 0 where the code page has none. Only mappings that read back as the same
// character count.
extern const std::array<std::uint16_t, kBmpSize> encode;
// Single byte -> character; kReplacementCharacter for a lead byte or a byte
// without a character. ASCII reads as itself.
extern const std::array<char32_t, 256> single;
extern const std::array<bool, 256> isLead;
// (lead, trail) of the rectangle above -> character, 0 where none;
// index (lead - kFirstLead) * kPairColumns + trail - kFirstTrail.
extern const std::array<char16_t, kPairCount> pair;
// One bit per lead << 8 | trail, set where the pair is a character: a scan
// for bad bytes then stays in the first-level cache.
extern const std::array<std::uint64_t, kBmpSize / 64> isPair;
// One bit per BMP character, set where it takes two bytes: its code page 932
// form's width where it has one, else its East Asian width.
extern const std::array<std::uint64_t, kBmpSize / 64> isWide;

}  // namespace tabulo::cp932tables
