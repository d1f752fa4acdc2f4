#pragma once

#include <cstdint>

namespace tabulo {

// How much one reading of a file's bytes looks like the Japanese plain text
// this program exchanges. Bytes that are valid both as code page 932 and as
// UTF-8 are read both ways and the readings compared: the right one is made
// of box-drawing pieces, kana, common kanji and full-width forms, the wrong
// one of what the other encoding's byte patterns happen to mean (IPA
// letters, Greek, Cyrillic, stray Latin-1 letters from half-width katakana
// read as UTF-8; rare kanji each followed by a lone half-width katakana
// from UTF-8 read as code page 932).
//
// Every character costs points by how seldom it comes up in such text, the
// way the logarithm of its probability would: a kana or a box piece little,
// a common kanji more, a rare kanji more again (and as much a lone
// half-width katakana right after one), a character that text almost never
// holds (an IPA letter, an Arabic one) a lot. The reading that loses fewer
// points wins. Counting characters rather than bytes is what exposes a
// wrong reading of UTF-8: its three bytes for a kanji become one and a half
// characters of code page 932, each costing about as much as a whole real
// one. The other way round, half-width katakana pairs read as UTF-8 become
// half as many characters, so every character they can become costs more
// than two half-width katakana, except a Latin letter inside a word and a
// Latin-1 sign beside a number or Japanese text ("Süd", "25°C", "±5"):
// those a Linux editor's UTF-8 holds, and half-width katakana glued into
// such places are unlike real text.
class JapaneseTextScore {
public:
    // Which encoding the characters were read in: a lone half-width
    // katakana after a rare kanji says "UTF-8 read wrongly" only where a
    // byte of UTF-8 became that katakana.
    enum class Reading { Cp932, Utf8 };
    explicit JapaneseTextScore(Reading reading) : m_reading(reading) {}

    void add(char32_t ch);
    // The points of everything added so far: 0 or less, the closer to 0
    // the more plausible.
    std::int64_t total();

private:
    void settleSign(char32_t next);
    void settleWord();
    void settleRun();

    Reading m_reading;
    std::int64_t m_cost = 0;
    char32_t m_previous = U'\n';
    // A Latin-1 sign (° ± ½ …) waits for its right neighbour: it goes with
    // a number or a word beside it.
    char32_t m_sign = 0;
    bool m_signAfterContext = false;
    // The word of letters being read; its Latin-1 and Latin Extended-A
    // letters are weighed when it ends, by how much it looks like a word.
    int m_wordLetters = 0;
    int m_wordLatinLetters = 0;
    bool m_wordHasAscii = false;
    int m_wordUpperAfterFirst = 0;
    int m_wordLowerAfterFirst = 0;
    // A run of half-width katakana waits for its end too: a single one
    // after a rare kanji is the mark of UTF-8 read as code page 932.
    int m_runLength = 0;
    std::int64_t m_runCost = 0;
    bool m_runAfterRareKanji = false;
};

}  // namespace tabulo
