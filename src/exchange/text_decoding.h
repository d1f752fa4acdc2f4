#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp932.h"
#include "base/utf8.h"

namespace tabulo {

// Strict UTF-16 in the given byte order: an unpaired surrogate and an odd
// last byte are bad, each one U+FFFD reported at its byte offset. When
// `complete` is false a unit or a surrogate pair cut off at the very end is
// left out instead.
DecodeResult DecodeUtf16(std::string_view bytes, bool bigEndian, bool complete = true);

enum class TextEncoding { Cp932, Utf8, Utf16LittleEndian, Utf16BigEndian };

// What UTF-8 files from Windows begin with, and UTF-8 (BOM) saves write.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// How far into a file the encoding is looked for: enough text to outweigh
// any chance agreement of the two byte patterns, and a bounded cost for a
// file of any size.
inline constexpr std::size_t kEncodingWindow = std::size_t{1} << 20;

// What a text file's bytes say, decided from the bytes alone.
struct DecodedText {
    std::u32string text;
    TextEncoding encoding = TextEncoding::Cp932;
    // Positions in `text` of characters that stand for bytes that could not
    // be read (each shown as kUnreadableSubstitute).
    std::vector<std::size_t> unreadable;
    // Whether the bytes began with the encoding's byte-order mark (which is
    // not part of `text`).
    bool byteOrderMark = false;
};

// The encoding of a file, decided once from its first kEncodingWindow bytes
// (all of `bytes` when shorter; `complete` tells whether the file ends
// there). Code page 932 is the format of our files; the others are read
// when the bytes leave no doubt:
// - a byte-order mark: EF BB BF is UTF-8, FF FE and FE FF are UTF-16 (what
//   Windows Notepad writes as "Unicode"); code page 932 never starts so;
// - bytes that are valid UTF-8 but not code page 932 are UTF-8;
// - bytes valid in both are read both ways, and UTF-8 is taken only when its
//   reading is clearly the more plausible Japanese text (see
//   JapaneseTextScore; kUtf8Lead says how clearly). Half-width katakana
//   pairs such as "ﾊｲ" are valid UTF-8 ("ʲ"), and a "+-" table around them
//   holds nothing that rules UTF-8 out;
// - bytes valid in neither are read in the encoding that finds fewer bad
//   bytes, code page 932 on a tie.
TextEncoding DetectTextEncoding(std::string_view bytes, bool complete);

// Points of plausibility (JapaneseTextScore) by which the UTF-8 reading of
// bytes valid in both encodings must beat the code page 932 reading. One
// chance agreement of a rare kanji and a lone half-width katakana with a
// UTF-8 kana or box-drawing piece brings at most 8; real UTF-8 text beats
// its code page 932 reading by about 4 points a character.
inline constexpr int kUtf8Lead = 12;

// Decodes in the given encoding, dropping a byte-order mark. Bad bytes and
// NUL (never part of a text; a cell must not hold it) become the visible
// substitute. `complete` as for DecodeUtf8.
DecodedText DecodeText(std::string_view bytes, TextEncoding encoding, bool complete = true);

// DetectTextEncoding, then DecodeText.
DecodedText DecodeTextFileBytes(std::string_view bytes, bool complete = true);

}  // namespace tabulo
