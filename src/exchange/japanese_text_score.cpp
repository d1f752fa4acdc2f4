#include "exchange/japanese_text_score.h"

#include <string_view>

#include "base/characters.h"
#include "base/cp932.h"

namespace tabulo {

namespace {

constexpr int kPlausible = 2;
constexpr int kCommonKanji = 1;
constexpr int kImplausible = -2;

bool isAsciiAlphanumeric(char32_t ch)
{
    return (ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z');
}

bool isIdeograph(char32_t ch)
{
    return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0x20000 && ch <= 0x3FFFF);
}

bool isHalfWidthKana(char32_t ch)
{
    return ch >= U'ｦ' && ch <= U'ﾟ';
}

// Points per byte of a half-width katakana, which depends on the one before
// it: a voiced mark, a small kana or the long vowel mark stands only after
// the kana it can follow, the way words are written. Half-width katakana
// read from UTF-8 bytes (or the reverse) pair up at random and so break
// these rules often; a genuine half-width word rarely does.
int halfWidthKanaPoints(char32_t ch, char32_t previous)
{
    const auto after = [previous](std::u32string_view allowed) {
        return allowed.find(previous) != std::u32string_view::npos ? kPlausible : kImplausible;
    };
    if (ch < U'ｦ')
        return 0;  // ｡｢｣､･ fit anywhere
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
            return isHalfWidthKana(previous) ? kPlausible : kImplausible;
        case U'ﾝ':
            return isHalfWidthKana(previous) ? kPlausible : 0;
        default:
            return kPlausible;  // ｦ and ｱ to ﾜ
    }
}

// Points per byte of any other character that is not ASCII and not from
// the Latin-1 and Latin Extended-A blocks.
int points(char32_t ch)
{
    if (ch >= 0x2500 && ch <= 0x257F)
        return kPlausible;  // box drawing, also the pieces code page 932 lacks
    if (ch >= 0x3041 && ch <= 0x30FF)
        return kPlausible;  // hiragana and katakana
    if (ch < 0x0530)
        return kImplausible;  // C1 controls, IPA, modifier letters, combining marks, Greek, Cyrillic
    if (ch >= 0xE000 && ch <= 0xF8FF)
        return kImplausible;  // private use, and the user-defined rows of code page 932
    if (ch == kReplacementCharacter)
        return kImplausible;
    const unsigned code = Cp932Code(ch);
    if (isIdeograph(ch)) {
        // JIS level-1 kanji are the common ones; level 2, the IBM and NEC
        // extensions and kanji outside the code page are rare in text.
        return code >= 0x889F && code <= 0x9872 ? kCommonKanji : 0;
    }
    if (ch >= 0x10000)
        return 0;  // emoji and the like: only UTF-8 has them, and they say little
    // Full-width symbols, letters and digits, circled numbers, CJK
    // punctuation: what code page 932 holds in two bytes. Its full-width
    // Greek and Cyrillic were ruled out above.
    if (code > 0xFF)
        return kPlausible;
    return kImplausible;  // scripts and symbols far from Japanese text
}

}  // namespace

void JapaneseTextScore::settleLatin(bool nextIsAlphanumeric)
{
    if (m_latinBytes == 0)
        return;
    const bool inWord = m_latinAfterAlphanumeric || nextIsAlphanumeric;
    m_points += static_cast<std::int64_t>(m_latinBytes) * (inWord ? kPlausible : kImplausible);
    m_latinBytes = 0;
}

void JapaneseTextScore::add(char32_t ch, int bytes)
{
    settleLatin(isAsciiAlphanumeric(ch));
    if (ch < 0x80) {
        // nothing to weigh
    } else if (ch >= 0xA0 && ch <= 0x17F) {
        m_latinBytes = bytes;
        m_latinAfterAlphanumeric = isAsciiAlphanumeric(m_previous);
    } else if (ch >= U'｡' && ch <= U'ﾟ') {
        m_points += static_cast<std::int64_t>(bytes) * halfWidthKanaPoints(ch, m_previous);
    } else {
        m_points += static_cast<std::int64_t>(bytes) * points(ch);
    }
    m_previous = ch;
}

std::int64_t JapaneseTextScore::total()
{
    settleLatin(false);
    return m_points;
}

}  // namespace tabulo
