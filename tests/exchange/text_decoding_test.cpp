#include <gtest/gtest.h>

#include "exchange/text_decoding.h"

namespace tabulo {
namespace {

TEST(Utf8, DecodesStrictlyAndReportsEveryBadByte)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool complete;
        std::u32string text;
        std::vector<std::size_t> bad;
    };
    const Case cases[] = {
        {"all lengths", "a\xC3\xA9\xE2\x94\x80\xF0\x9F\x98\x80", true, U"aé─😀", {}},
        {"overlong slash", "\xC0\xAF", true, U"\uFFFD\uFFFD", {0, 1}},
        {"overlong three bytes", "\xE0\x80\xAF", true, U"\uFFFD\uFFFD\uFFFD", {0, 1, 2}},
        {"surrogate", "\xED\xA0\x80", true, U"\uFFFD\uFFFD\uFFFD", {0, 1, 2}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", true, U"\uFFFD\uFFFD\uFFFD\uFFFD", {0, 1, 2, 3}},
        {"lone continuation",
         "a\x80"
         "b",
         true,
         U"a\uFFFDb",
         {1}},
        {"cut off at the end of a whole file", "a\xE2\x94", true, U"a\uFFFD\uFFFD", {1, 2}},
        {"cut off at the end of a beginning", "a\xE2\x94", false, U"a", {}},
        {"a bad byte is bad in a beginning too", "a\xE2\x41", false, U"a\uFFFDA", {1}},
    };
    for (const Case& c : cases) {
        const DecodeResult r = DecodeUtf8(c.bytes, c.complete);
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.badBytes, c.bad) << c.name;
    }
    EXPECT_EQ(ToUtf8(U"aé─😀"), "a\xC3\xA9\xE2\x94\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(FromUtf8(ToUtf8(U"ファイル.txt")), U"ファイル.txt");
}

TEST(TextFileBytes, DecideBetweenCodePage932AndUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool complete;
        TextEncoding encoding;
        std::u32string text;
        std::vector<std::size_t> unreadable;
    };
    const Case cases[] = {
        {"ascii", "ab\r\n", true, TextEncoding::Cp932, U"ab\r\n", {}},
        {"code page 932 frame", "\x84\xA1\x84\x9F\x81\x62", true, TextEncoding::Cp932, U"┌─\uFF5C", {}},
        {"half-width katakana", "\xB1\xB2\xB3", true, TextEncoding::Cp932, U"ｱｲｳ", {}},
        {"utf-8 with a mark",
         "\xEF\xBB\xBF"
         "ab",
         true,
         TextEncoding::Utf8,
         U"ab",
         {}},
        {"utf-8 frame", "\xE2\x94\x8C\xE2\x94\x80", true, TextEncoding::Utf8, U"┌─", {}},
        // These bytes are also valid code page 932 (three kanji and "､").
        {"utf-8 that is valid code page 932 too",
         "\xE2\x94\x9C\xE2\x94\x80\xE2\x94\xA4",
         true,
         TextEncoding::Utf8,
         U"├─┤",
         {}},
        {"utf-8 cut inside a character", "\xE2\x94\x8C\xE2\x94", false, TextEncoding::Utf8, U"┌", {}},
        {"code page 932 cut after a lead byte", "\x95\x5C\x95", false, TextEncoding::Cp932, U"表", {}},
        {"a mark cut off", "\xEF\xBB", false, TextEncoding::Cp932, U"", {}},
        {"utf-8 with one broken byte", "\xE3\x81\x82\xFF\xE3\x81\x84", true, TextEncoding::Utf8, U"あ〓い", {1}},
        {"code page 932 with a broken byte", "\x95\x5C\xFF\x95\x5C", true, TextEncoding::Cp932, U"表〓表", {1}},
        {"NUL is no text", std::string("a\0b", 3), true, TextEncoding::Cp932, U"a〓b", {1}},
    };
    for (const Case& c : cases) {
        const DecodedText d = DecodeTextFileBytes(c.bytes, c.complete);
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.unreadable, c.unreadable) << c.name;
    }
    EXPECT_TRUE(DecodeCp932("\xE2\x94\x9C\xE2\x94\x80\xE2\x94\xA4").badBytes.empty())
        << "the case above must stay valid code page 932 to mean anything";
}

}  // namespace
}  // namespace tabulo
