#pragma once

#include <string>
#include <vector>

namespace tabulo::testing {

// Short and long texts of the kinds people keep in plain text files beside
// their drawings: names, places, dates, words and sentences in kana and
// kanji, half-width katakana words, tables and frames, European words, a
// few emoji. Lines end in a line feed; a file ends its last line or not.
// Both the detection test and the figures of how often a reading is
// mistaken go through this one list.
struct EverydayText {
    const char* kind;
    std::u32string text;
};
const std::vector<EverydayText>& EverydayTexts();

// UTF-8 texts whose bytes are also a few half-width katakana pairs in code
// page 932 (ü is ﾃｼ, ½ is ﾂｽ, Ω is ﾎｩ, ж is ﾐｶ): nothing in the bytes tells
// them from a half-width word, and opening gives such bytes to the
// half-width words. Measured, not required.
const std::vector<EverydayText>& HalfWidthLookalikes();

}  // namespace tabulo::testing
