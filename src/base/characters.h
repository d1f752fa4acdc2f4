#pragma once

namespace tabulo {

// U+FFFD: what a decoder puts where the bytes hold no character.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Shown in place of every byte of a file that is not text in the chosen
// encoding, and of NUL bytes, which no cell may hold: the geta mark, the
// usual stand-in for a character that could not be read, and full-width so
// it fills a cell.
inline constexpr char32_t kUnreadableSubstitute = U'〓';

// What an import shows as kUnreadableSubstitute and counts as unreadable:
// NUL, and values that are no character in any encoding (surrogates, and
// anything beyond U+10FFFF).
constexpr bool IsUnreadableCharacter(char32_t ch)
{
    return ch == U'\0' || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF;
}

// What no cell may hold: control characters (C0, DEL and C1, line ends
// among them, which would change the line structure of a saved file),
// surrogates, the two noncharacters U+FFFE and U+FFFF that read as a
// byte-order mark turned round, and values beyond Unicode.
constexpr bool IsCellCharacter(char32_t ch)
{
    return ch >= 0x20 && !(ch >= 0x7F && ch <= 0x9F) && !(ch >= 0xD800 && ch <= 0xDFFF) && ch != 0xFFFE &&
           ch != 0xFFFF && ch <= 0x10FFFF;
}

// The digits 0 to 9 as typed on a half-width keyboard; full-width digits do
// not read as numbers.
constexpr bool IsAsciiDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

}  // namespace tabulo
