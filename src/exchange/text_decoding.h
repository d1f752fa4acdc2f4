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
// there). Code page 932 is the format of our files and of Windows editors',
// UTF-8 that of Linux desktops':
// - a byte-order mark: EF BB BF is UTF-8, FF FE and FE FF are UTF-16 (what
//   Windows Notepad writes as "Unicode"); code page 932 never starts so;
// - bytes that are valid UTF-8 but not code page 932 are UTF-8;
// - bytes valid in both are read both ways, and the more plausible reading
//   (JapaneseTextScore) wins, UTF-8 on a tie (kUtf8Lead). Valid UTF-8 is
//   almost always UTF-8, while real code page 932 text is almost never
//   valid UTF-8: only half-width katakana in pairs such as "ﾊｲ" ("ʲ" in
//   UTF-8) are, and a "+-" table around them holds nothing that rules UTF-8
//   out. So a word in UTF-8 ("表", "Süd") opens as itself and so does a
//   half-width word in code page 932; a UTF-8 file whose only characters
//   beyond ASCII are bytes of such pairs (a lone "Ω" is "ﾎｩ", "½" is "ﾂｽ")
//   opens as the pairs;
// - bytes valid in neither are read in the encoding that finds fewer bad
//   bytes, code page 932 on a tie.
TextEncoding DetectTextEncoding(std::string_view bytes, bool complete);

// Points of plausibility (JapaneseTextScore) by which the UTF-8 reading of
// bytes valid in both encodings must beat the code page 932 reading: none,
// UTF-8 wins a tie. The score already makes either wrong reading lose (code
// page 932 read as UTF-8 gives IPA, Greek and stray Latin letters; UTF-8
// read as code page 932 gives one and a half characters for each real one,
// rare kanji with lone half-width katakana among them), and valid UTF-8 is
// what today's desktops write. A lead asked of UTF-8 made every short text
// open as mojibake: a name or a word has too few characters to earn it.
inline constexpr int kUtf8Lead = 0;

// Decodes in the given encoding, dropping a byte-order mark. Bad bytes and
// NUL (never part of a text; a cell must not hold it) become the visible
// substitute. `complete` as for DecodeUtf8.
DecodedText DecodeText(std::string_view bytes, TextEncoding encoding, bool complete = true);

// DetectTextEncoding, then DecodeText.
DecodedText DecodeTextFileBytes(std::string_view bytes, bool complete = true);

}  // namespace tabulo
