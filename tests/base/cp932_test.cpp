#include <gtest/gtest.h>

#include <string>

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
