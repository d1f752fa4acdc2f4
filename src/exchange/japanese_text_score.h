#pragma once

#include <cstdint>

namespace tabulo {

// How much one reading of a file's bytes looks like the Japanese plain text
// this program exchanges. Bytes that are valid both as code page 932 and as
// UTF-8 are read both ways and the readings compared: the right one is made
// of box-drawing pieces, kana, common kanji and full-width forms, the wrong
// one of what the other encoding's byte patterns happen to mean (IPA
// letters, Greek, Cyrillic, stray Latin-1 symbols from half-width katakana
// read as UTF-8; rare kanji next to lone half-width katakana from UTF-8
// read as code page 932).
//
// The characters of a reading go in one after the other, each with the
// number of bytes it takes in the file, so that both readings of the same
// bytes weigh alike. Every byte of a plausible character counts 2 points,
// of a common kanji 1 (any two bytes in the kanji rows make some kanji, so
// a kanji is weaker evidence than a kana), of a neutral character 0 (rare
// kanji, half-width punctuation), of an implausible character -2. ASCII
// reads the same either way and counts nothing; it only gives context.
class JapaneseTextScore {
public:
    void add(char32_t ch, int bytes);
    // The points of everything added so far.
    std::int64_t total();

private:
    void settleLatin(bool nextIsAlphanumeric);

    std::int64_t m_points = 0;
    char32_t m_previous = U'\n';
    // A Latin-1 or Latin Extended-A character waits for its right neighbour:
    // it is plausible inside a word ("café", "25°C") and not on its own.
    int m_latinBytes = 0;
    bool m_latinAfterAlphanumeric = false;
};

}  // namespace tabulo
