#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabulo {

// Code page 932 (Microsoft's Shift-JIS): the measure of every cell and the
// encoding of every text file.

// Bytes the character takes in code page 932: 1 for a half-width character,
// 2 for a full-width one. A character the code page cannot encode still gets
// a width (2 for East Asian wide and full-width characters, else 1), so every
// rule that measures a cell can measure it.
int ByteWidth(char32_t ch);
int ByteWidth(std::u32string_view text);

// A character that takes one byte: two of them share a cell. ASCII is
// answered without the table, for importing a large text asks it of every
// character.
inline bool IsHalfWidth(char32_t ch)
{
    return ch < 0x80 || ByteWidth(ch) == 1;
}

// Linux input methods produce the JIS forms of a few characters that code
// page 932 writes in Microsoft's form (〜 for ～, − for －, …). Returns the
// form that code page 932 encodes, or the character itself.
char32_t Cp932Form(char32_t ch);

struct EncodeResult {
    std::string bytes;
    // Positions in the input of characters that could not be encoded; each
    // was written as '?'.
    std::vector<std::size_t> unencodable;
};
EncodeResult EncodeCp932(std::u32string_view text);
// Whether the character can be written in code page 932 (after Cp932Form).
bool IsCp932Encodable(char32_t ch);

struct DecodeResult {
    std::u32string text;
    // Byte offsets of sequences that are not code page 932; each became
    // U+FFFD in the text.
    std::vector<std::size_t> badBytes;
};
DecodeResult DecodeCp932(std::string_view bytes);

// One step of DecodeCp932: the character that starts at `at` and how many
// bytes it takes; U+FFFD and one byte where no character starts. Lets a
// reader walk a large file without building its text.
struct Cp932Character {
    char32_t ch = 0;
    std::size_t length = 1;
};
Cp932Character DecodeCp932Character(std::string_view bytes, std::size_t at);

// How many bytes DecodeCp932 would report, counting no further than
// `enough` (1 asks whether there are any). When `complete` is false the
// bytes are the beginning of a longer file, and a bad last byte is taken
// for half a character cut off there.
std::size_t CountCp932BadBytes(std::string_view bytes, bool complete,
                               std::size_t enough = static_cast<std::size_t>(-1));

// The character's code (after Cp932Form): the byte for a half-width
// character, lead byte * 256 + trail byte for a full-width one, 0 when code
// page 932 cannot hold it. Tells which part of the code page a character
// comes from, e.g. the first or second level of kanji.
unsigned Cp932Code(char32_t ch);

}  // namespace tabulo
