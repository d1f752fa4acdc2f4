#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/cp932.h"

namespace tabulo {

// UTF-8 for file names, and for text files written by today's desktops.

// Strict UTF-8: overlong forms, surrogates and code points beyond U+10FFFF
// are bad. Each bad byte becomes one U+FFFD and is reported. When `complete`
// is false the bytes are the beginning of a longer file: a sequence cut off
// at the very end is left out instead of being reported.
DecodeResult DecodeUtf8(std::string_view bytes, bool complete = true);

// Lossy conversions for file and directory names (U+FFFD for what cannot be
// converted).
std::u32string FromUtf8(std::string_view bytes);
std::string ToUtf8(std::u32string_view text);
// Appends the UTF-8 bytes of one Unicode scalar value (no surrogate, at
// most U+10FFFF); the caller has ruled out every other value.
void AppendUtf8(std::string& out, char32_t ch);

// Length of the well-formed sequence that starts at `i`, 0 when the byte
// there starts none. `cutOff` is set when the bytes end inside a sequence
// that is well-formed so far.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i, bool& cutOff);
// The code point of the well-formed sequence of `length` bytes at `i`.
char32_t DecodeUtf8Sequence(std::string_view bytes, std::size_t i, std::size_t length);

}  // namespace tabulo
