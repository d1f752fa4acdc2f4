#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/cp932.h"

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

enum class TextEncoding { Cp932, Utf8 };

// What a text file's bytes say, decided from the bytes alone.
struct DecodedText {
    std::u32string text;
    TextEncoding encoding = TextEncoding::Cp932;
    // Positions in `text` of characters that stand for bytes that could not
    // be read (each shown as kUnreadableSubstitute).
    std::vector<std::size_t> unreadable;
};

// Shown in place of every byte of a file that is not text in the chosen
// encoding, and of NUL bytes: the geta mark, the usual stand-in for a
// character that could not be read, and full-width so it fills a cell.
inline constexpr char32_t kUnreadableSubstitute = U'〓';

// Decides between code page 932 and UTF-8 and decodes. A UTF-8 byte-order
// mark decides at once (and is dropped). Otherwise bytes that are valid
// UTF-8 and hold at least one multi-byte sequence are read as UTF-8: such
// bytes are almost never meant as code page 932 (its two-byte characters
// begin with bytes UTF-8 cannot start with), while UTF-8 text often happens
// to be valid code page 932 ("├─" is). All other valid code page 932 is read
// as code page 932. Bytes valid in neither are read in the encoding that
// finds fewer bad bytes, code page 932 on a tie. `complete` as for DecodeUtf8.
DecodedText DecodeTextFileBytes(std::string_view bytes, bool complete = true);

}  // namespace tabulo
