#include "exchange/japanese_text_score.h"

#include <unicode/uchar.h>

#include <string_view>

#include "base/characters.h"
#include "base/cp932.h"

namespace tabulo {

namespace {

// What one character costs. A reading of UTF-8 bytes as code page 932 has
// one and a half characters for every real one, and one of half-width
// katakana pairs as UTF-8 half as many: kForeign is more than two
// half-width katakana of which one is out of place, kImplausible more than
// two out of place, kWord less than two that fit.
constexpr int kAscii = 4;
constexpr int kKana = 6;    // kana, box pieces, half-width katakana where they fit
constexpr int kSymbol = 8;  // full-width forms and symbols, half-width punctuation
constexpr int kWord = 8;    // a Latin letter in a word, a Latin-1 sign beside a number
constexpr int kCommonKanji = 10;
constexpr int kRare = 14;     // rare kanji, emoji, user-defined characters, a half-width mark out of place
constexpr int kForeign = 22;  // Greek and Cyrillic of the code page, punctuation and signs it lacks
constexpr int kImplausible = 30;

bool isAsciiLetter(char32_t ch)
{
    return (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z');
}

bool isAsciiAlphanumeric(char32_t ch)
{
    return isAsciiLetter(ch) || (ch >= U'0' && ch <= U'9');
}

bool isIdeograph(char32_t ch)
{
    return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0x20000 && ch <= 0x323AF);
}

// JIS level-1 kanji are the common ones; level 2, the IBM and NEC
// extensions and kanji outside the code page are rare in text.
bool isCommonKanji(char32_t ch)
{
    const unsigned code = Cp932Code(ch);
    return code >= 0x889F && code <= 0x9872;
}

bool isRareKanji(char32_t ch)
{
    return isIdeograph(ch) && !isCommonKanji(ch);
}

bool isHalfWidthKatakana(char32_t ch)
{
    return ch >= U'｡' && ch <= U'ﾟ';
}

// Latin-1's and Latin Extended-A's letters.
bool isLatinLetter(char32_t ch)
{
    return ch >= 0xC0 && ch <= 0x17F && ch != U'×' && ch != U'÷';
}

// Latin-1's signs and numbers (° ± ² ½ × ÷ …).
bool isLatinSign(char32_t ch)
{
    return (ch >= 0xA0 && ch <= 0xBF) || ch == U'×' || ch == U'÷';
}

// The full-width characters of Japanese text, which a sign can stand
// beside (温度±5).
bool isFullWidthJapanese(char32_t ch)
{
    return ch >= 0x100 && (Cp932Code(ch) > 0xFF || isIdeograph(ch));
}

// The cost of a half-width katakana, which depends on the one before it: a
// voiced mark, a small kana or the long vowel mark stands only after the
// kana it can follow, the way words are written. Half-width katakana read
// from UTF-8 bytes (or the reverse) pair up at random and so break these
// rules often; a genuine half-width word rarely does.
int halfWidthKanaCost(char32_t ch, char32_t previous)
{
    const auto after = [previous](std::u32string_view allowed) {
        return allowed.find(previous) != std::u32string_view::npos ? kKana : kRare;
    };
    if (ch < U'ｦ')
        return kSymbol;  // ｡｢｣､･ fit anywhere
    switch (ch) {
        case U'ﾞ':
            return after(U"ｳｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ");
        case U'ﾟ':
            return after(U"ﾊﾋﾌﾍﾎ");
        case U'ｧ':
            return after(U"ﾌｳﾂﾞ");
        case U'ｨ':
            return after(U"ﾃﾌｳｽﾂｸﾞ");
        case U'ｩ':
            return after(U"ﾄｳﾌﾂｸﾞ");
        case U'ｪ':
            return after(U"ｼﾁﾌｳﾂｲｷﾆﾋﾐﾘﾞ");
        case U'ｫ':
            return after(U"ﾌｳﾂｸﾞ");
        case U'ｬ':
        case U'ｭ':
        case U'ｮ':
            return after(U"ｷｼﾁﾆﾋﾐﾘﾃﾌﾞﾟ");
        case U'ｯ':
        case U'ｰ':
            return isHalfWidthKatakana(previous) ? kKana : kRare;
        case U'ﾝ':
            return isHalfWidthKatakana(previous) ? kKana : kCommonKanji;
        default:
            return kKana;  // ｦ and ｱ to ﾜ
    }
}

// The cost of a character that is not ASCII, Latin-1, Latin Extended-A or
// half-width katakana.
int cost(char32_t ch)
{
    if (ch >= 0x2500 && ch <= 0x257F)
        return kKana;  // box drawing, also the pieces code page 932 lacks
    if (ch >= 0x3041 && ch <= 0x30FF)
        return kKana;  // hiragana and katakana
    if (isIdeograph(ch))
        return isCommonKanji(ch) ? kCommonKanji : kRare;
    const unsigned code = Cp932Code(ch);
    if (ch < 0x0530) {
        // C1 controls, IPA, modifier letters, combining marks, Greek,
        // Cyrillic: only the Greek and Cyrillic letters of the code page
        // (α, Ω, Д) come up in Japanese text.
        return code > 0xFF ? kForeign : kImplausible;
    }
    // Private use: the user-defined characters of code page 932, which the
    // code page's own files hold too.
    if (ch >= 0xE000 && ch <= 0xF8FF)
        return kRare;
    if (ch >= 0x1F000 && ch <= 0x1FAFF)
        return kRare;  // emoji
    if (ch == kReplacementCharacter || ch >= 0x10000)
        return kImplausible;
    // Full-width symbols, letters and digits, circled numbers, CJK
    // punctuation: what code page 932 holds in two bytes.
    if (code > 0xFF)
        return kSymbol;
    // Punctuation, arrows and signs the code page lacks (– € ™ ✓ ☕).
    if (ch >= 0x2000 && ch <= 0x2BFF)
        return kForeign;
    return kImplausible;  // scripts far from Japanese text
}

}  // namespace

void JapaneseTextScore::settleSign(char32_t next)
{
    if (m_sign == 0)
        return;
    // A sign goes with a number or a word (25°C, ±5, x²); those code page
    // 932 holds (° ± × ÷ § ¶ ´ ¨) with Japanese text too.
    const bool japanese = Cp932Code(m_sign) > 0xFF;
    const bool inContext = m_signAfterContext || isAsciiAlphanumeric(next) || (japanese && isFullWidthJapanese(next));
    m_cost += inContext ? kWord : kImplausible;
    m_sign = 0;
}

void JapaneseTextScore::settleWord()
{
    if (m_wordLatinLetters > 0) {
        // A word of at least three letters, some of them ASCII, written in
        // one case after its first letter ("Süd", "Ångström", "MÜLLER"). Half-
        // width katakana pairs read as UTF-8 give Latin letters glued to
        // whatever letters stand beside them ("øA", "Ĵd").
        const bool word =
            m_wordLetters >= 3 && m_wordHasAscii && (m_wordUpperAfterFirst == 0 || m_wordLowerAfterFirst == 0);
        m_cost += static_cast<std::int64_t>(m_wordLatinLetters) * (word ? kWord : kImplausible);
    }
    m_wordLetters = 0;
    m_wordLatinLetters = 0;
    m_wordHasAscii = false;
    m_wordUpperAfterFirst = 0;
    m_wordLowerAfterFirst = 0;
}

void JapaneseTextScore::settleRun()
{
    if (m_runLength == 0)
        return;
    m_cost += m_runLength == 1 && m_runAfterRareKanji ? kRare : m_runCost;
    m_runLength = 0;
    m_runCost = 0;
}

void JapaneseTextScore::add(char32_t ch)
{
    settleSign(ch);
    const bool asciiLetter = isAsciiLetter(ch);
    const bool latinLetter = isLatinLetter(ch);
    if (!asciiLetter && !latinLetter)
        settleWord();
    if (!isHalfWidthKatakana(ch))
        settleRun();

    if (asciiLetter || latinLetter) {
        if (m_wordLetters > 0) {
            const bool upper = asciiLetter ? ch <= U'Z' : u_isupper(static_cast<UChar32>(ch)) != 0;
            ++(upper ? m_wordUpperAfterFirst : m_wordLowerAfterFirst);
        }
        ++m_wordLetters;
        m_wordHasAscii = m_wordHasAscii || asciiLetter;
    }
    if (ch < 0x80) {
        m_cost += kAscii;
    } else if (latinLetter) {
        ++m_wordLatinLetters;
    } else if (isLatinSign(ch)) {
        m_sign = ch;
        m_signAfterContext =
            isAsciiAlphanumeric(m_previous) || (Cp932Code(ch) > 0xFF && isFullWidthJapanese(m_previous));
    } else if (isHalfWidthKatakana(ch)) {
        if (m_runLength == 0)
            m_runAfterRareKanji = m_reading == Reading::Cp932 && isRareKanji(m_previous);
        ++m_runLength;
        m_runCost += halfWidthKanaCost(ch, m_previous);
    } else {
        m_cost += cost(ch);
    }
    m_previous = ch;
}

std::int64_t JapaneseTextScore::total()
{
    settleSign(U'\n');
    settleWord();
    settleRun();
    return -m_cost;
}

}  // namespace tabulo
