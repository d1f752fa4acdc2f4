#pragma once

namespace tabulo {

// U+FFFD: what a decoder puts where the bytes hold no character.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Shown in place of every byte of a file that is not text in the chosen
// encoding, and of NUL bytes, which no cell may hold: the geta mark, the
// usual stand-in for a character that could not be read, and full-width so
// it fills a cell.
inline constexpr char32_t kUnreadableSubstitute = U'〓';

// The digits 0 to 9 as typed on a half-width keyboard; full-width digits do
// not read as numbers.
constexpr bool IsAsciiDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

}  // namespace tabulo
