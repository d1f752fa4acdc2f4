#pragma once

namespace tabulo {

// U+FFFD: what a decoder puts where the bytes hold no character.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The digits 0 to 9 as typed on a half-width keyboard; full-width digits do
// not read as numbers.
constexpr bool IsAsciiDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

}  // namespace tabulo
