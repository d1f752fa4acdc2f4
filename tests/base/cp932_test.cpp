#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp932.h"

namespace tabulo {
namespace {

TEST(ByteWidth, MeasuresCharactersInCodePage932)
{
    struct Case {
        char32_t ch;
        int width;
    };
    const Case cases[] = {
        {U'─', 2},
        {U'━', 2},
        {U'┏', 2},
        {U'\uFF0D', 2} /* － */,
        {U'\uFF5C', 2} /* ｜ */,
        {U'ア', 2},
        {U'漢', 2},
        {U'Ａ', 2},
        {U'　', 2},
        {U'a', 1},
        {U' ', 1},
        {U'+', 1},
        {U'ｱ', 1},
        {U'ﾞ', 1},
        {U'\u301C', 2} /* 〜 */,
        {U'\u2212', 2} /* − */,
        {U'\u2016', 2} /* ‖ */,
        {U'\u2014', 2} /* — */,
        {U'\u00A2', 2} /* ¢ */,
        {U'😀', 2},
        {U'¥', 1},
        {U'é', 1},
        {U'\uAC00', 2} /* Hangul: not in cp932, East Asian wide */,
        {U'\u0416', 2} /* Ж is in cp932 */,
        {U'§', 2} /* in cp932, though only ambiguous in East Asian width */,
        {U'\uE000', 2} /* the user-defined area is two bytes */,
        {U'\uE758', 1} /* past it: private use, ambiguous width */,
        {U'ｰ', 1},
        {U'ゔ', 2} /* not in cp932, East Asian wide */,
        {U'‾', 1} /* not in cp932, ambiguous width */,
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteWidth(c.ch), c.width) << std::hex << static_cast<unsigned>(c.ch);
    EXPECT_EQ(ByteWidth(U"┌─ab"), 6);
    EXPECT_EQ(ByteWidth(U""), 0);
}

TEST(Cp932, EncodesTableAndFrameCharactersAndTheJisForms)
{
    const EncodeResult r = EncodeCp932(U"－｜─ｱa〜−\r\n");
    EXPECT_TRUE(r.unencodable.empty());
    EXPECT_EQ(r.bytes, std::string("\x81\x7C\x81\x62\x84\x9F\xB1"
                                   "a\x81\x60\x81\x7C\r\n"));
}

TEST(Cp932, ReportsEveryCharacterItCannotEncode)
{
    const EncodeResult r = EncodeCp932(U"a😀b\uAC00");
    EXPECT_EQ(r.unencodable, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(r.bytes, "a?b?");
    EXPECT_FALSE(IsCp932Encodable(U'😀'));
    EXPECT_TRUE(IsCp932Encodable(U'\u301C'));
}

TEST(Cp932, DecodesAndReportsBadBytesWithoutLosingWhatFollows)
{
    const DecodeResult good = DecodeCp932("\x8A\xBF\x8E\x9A\xB1\x81\x7C\r\n");
    EXPECT_EQ(good.text, U"漢字ｱ－\r\n");
    EXPECT_TRUE(good.badBytes.empty());

    // A lead byte with an impossible trail, a lead byte at the very end, and
    // NUL: the trail is read again as a character of its own.
    const DecodeResult bad =
        DecodeCp932(std::string("a\x81\x0A"
                                "b\x00"
                                "c\x82",
                                7));
    EXPECT_EQ(bad.text, (std::u32string{U'a', U'\uFFFD', U'\n', U'b', U'\0', U'c', U'\uFFFD'}));
    EXPECT_EQ(bad.badBytes, (std::vector<std::size_t>{1, 6}));
}

// The bytes of a character code: one byte below 0x100, else lead and trail.
std::string bytesOf(unsigned code)
{
    if (code > 0xFF)
        return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return {static_cast<char>(code)};
}

TEST(Cp932, WritesAndReadsTheCodesOfEveryPartOfTheCodePage)
{
    struct Case {
        char32_t ch;
        unsigned code;  // 0: the code page has no code for it
    };
    const Case cases[] = {
        // ASCII, control codes included, as Windows keeps it
        {U'A', 0x41},
        {U'\x1A', 0x1A},
        {U'\x7F', 0x7F},
        {U'\\', 0x5C},
        {U'~', 0x7E},
        // half-width katakana, first and last
        {U'｡', 0xA1},
        {U'ﾟ', 0xDF},
        // JIS X 0208, from the first pair on, across the gap in the lead bytes
        {U'\u3000', 0x8140},
        {U'・', 0x8145},
        {U'÷', 0x8180},
        {U'あ', 0x82A0},
        {U'╂', 0x84BE},
        {U'滌', 0x9FFC},
        {U'漾', 0xE040},
        // NEC's special characters
        {U'①', 0x8740},
        {U'Ⅰ', 0x8754},
        {U'№', 0x8782},
        {U'㈱', 0x878A},
        // the IBM extensions, to the last character of the code page
        {U'ⅰ', 0xFA40},
        {U'￤', 0xFA55},
        {U'纊', 0xFA5C},
        {U'髙', 0xFBFC},
        {U'黑', 0xFC4B},
        // the user-defined area
        {U'\uE000', 0xF040},
        {U'\uE757', 0xF9FC},
        // none
        {U'¥', 0},
        {U'‾', 0},
        {U'\uE758', 0},
        {U'ゔ', 0},
        {U'\uAC00', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.ch));
        EXPECT_EQ(Cp932Code(c.ch), c.code);
        EXPECT_EQ(IsCp932Encodable(c.ch), c.code != 0);
        if (c.code == 0)
            continue;
        const std::string bytes = bytesOf(c.code);
        EXPECT_EQ(EncodeCp932(std::u32string(1, c.ch)).bytes, bytes);
        const Cp932Character read = DecodeCp932Character(bytes, 0);
        EXPECT_EQ(read.ch, c.ch);
        EXPECT_EQ(read.length, bytes.size());
    }
}

TEST(Cp932, JisFormsTakeTheCodesOfMicrosoftsForms)
{
    struct Case {
        char32_t jis;
        char32_t microsoft;
        unsigned code;
    };
    const Case cases[] = {
        {U'\u301C', U'\uFF5E', 0x8160} /* 〜 ～ */, {U'\u2016', U'\u2225', 0x8161} /* ‖ ∥ */,
        {U'\u2212', U'\uFF0D', 0x817C} /* − － */,  {U'\u00A2', U'\uFFE0', 0x8191} /* ¢ ￠ */,
        {U'\u00A3', U'\uFFE1', 0x8192} /* £ ￡ */,  {U'\u00AC', U'\uFFE2', 0x81CA} /* ¬ ￢ */,
        {U'\u2014', U'\u2015', 0x815C} /* — ― */,
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.jis));
        EXPECT_EQ(Cp932Form(c.jis), c.microsoft);
        EXPECT_EQ(Cp932Form(c.microsoft), c.microsoft);
        EXPECT_EQ(Cp932Code(c.jis), c.code);
        EXPECT_EQ(Cp932Code(c.microsoft), c.code);
        EXPECT_EQ(ByteWidth(c.jis), 2);
        EXPECT_EQ(DecodeCp932Character(bytesOf(c.code), 0).ch, c.microsoft);
    }
}

// Some characters have a second code, in NEC's rows or their copy of the IBM
// extensions: it reads as the character, which is written with its first.
TEST(Cp932, ReadsSecondCodesAndWritesTheFirst)
{
    struct Case {
        unsigned code;
        char32_t ch;
        unsigned written;
    };
    const Case cases[] = {
        {0x8790, U'≒', 0x81E0},  {0x879A, U'∵', 0x81E6},  {0xFA5B, U'∵', 0x81E6},  {0xFA4A, U'Ⅰ', 0x8754},
        {0xEEF9, U'￢', 0x81CA}, {0xFA54, U'￢', 0x81CA}, {0xED40, U'纊', 0xFA5C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        const Cp932Character read = DecodeCp932Character(bytesOf(c.code), 0);
        EXPECT_EQ(read.ch, c.ch);
        EXPECT_EQ(read.length, 2u);
        EXPECT_EQ(Cp932Code(c.ch), c.written);
    }
}

TEST(Cp932, ReadsBytesWithoutACharacterAsOneBadByte)
{
    // Unassigned rows and cells, trails just outside the trail bytes' range,
    // and single bytes that are no character.
    const unsigned codes[] = {0x8540, 0xEB40, 0x81AD, 0xFC4C, 0xFCFC, 0x813F, 0x817F, 0x81FD, 0x80, 0xA0, 0xFD, 0xFF};
    for (const unsigned code : codes) {
        SCOPED_TRACE(testing::Message() << std::hex << code);
        const Cp932Character read = DecodeCp932Character(bytesOf(code), 0);
        EXPECT_EQ(read.ch, U'\uFFFD');
        EXPECT_EQ(read.length, 1u);
    }
}

// The scan for bad bytes has tables of its own; it must find exactly what
// decoding finds, for every byte and every pair of bytes.
TEST(Cp932, CountsTheBadBytesDecodingFinds)
{
    for (unsigned first = 0; first < 256; ++first) {
        const std::string one = bytesOf(first);
        ASSERT_EQ(CountCp932BadBytes(one, true), DecodeCp932(one).badBytes.size()) << std::hex << first;
        for (unsigned second = 0; second < 256; ++second) {
            const std::string two = {static_cast<char>(first), static_cast<char>(second)};
            ASSERT_EQ(CountCp932BadBytes(two, true), DecodeCp932(two).badBytes.size())
                << std::hex << first << ' ' << second;
        }
    }
}

TEST(Cp932, EveryEncodableCharacterRoundTrips)
{
    std::u32string all;
    for (char32_t ch = 1; ch < 0x10000; ++ch)
        if (IsCp932Encodable(ch) && Cp932Form(ch) == ch)
            all.push_back(ch);
    ASSERT_GT(all.size(), 7000u);
    const EncodeResult encoded = EncodeCp932(all);
    ASSERT_TRUE(encoded.unencodable.empty());
    const DecodeResult decoded = DecodeCp932(encoded.bytes);
    EXPECT_TRUE(decoded.badBytes.empty());
    ASSERT_EQ(decoded.text.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(decoded.text[i], all[i]) << "U+" << std::hex << static_cast<unsigned>(all[i]);
}

}  // namespace
}  // namespace tabulo
