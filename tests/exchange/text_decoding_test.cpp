/*
 * Tests the decoders that turn file bytes into text. DecodeUtf8 and DecodeUtf16 take bytes and a
 * flag saying whether they are a whole file or only its beginning; each returns the text, with
 * U+FFFD for every bad byte or unit, and the byte offsets of the bad ones, while a sequence cut
 * off at the end of a beginning is held back and not reported. DecodeTextFileBytes picks the
 * encoding from a byte-order mark or else between UTF-8 and code page 932, and reports the text,
 * the encoding, the positions of unreadable characters shown as 〓, and whether a mark was seen.
 * The round-trip tests encode realistic texts with the helpers here and demand they read back
 * exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "everyday_texts.h"
#include "exchange/text_decoding.h"

namespace tabulo {
namespace {

// Every invalid byte gets its own U+FFFD and offset, even inside an overlong form, a surrogate or
// a value past U+10FFFF, so "\xC0\xAF" gives two replacements at offsets 0 and 1 rather than one
// for the whole sequence.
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
    // With complete false the two cut bytes of "a\xE2\x94" vanish from both text and report, for
    // the next read may finish the character; with complete true they are bad at offsets 1 and 2.
    // In "a\xE2\x41" the 0x41 can never continue the lead byte, so only offset 1 is bad and the A
    // is read afresh.
    for (const Case& c : cases) {
        const DecodeResult r = DecodeUtf8(c.bytes, c.complete);
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.badBytes, c.bad) << c.name;
    }
    // ToUtf8 must write sequences of one to four bytes exactly as the first case reads them, and
    // FromUtf8 must undo it for a file name.
    EXPECT_EQ(ToUtf8(U"aé─😀"), "a\xC3\xA9\xE2\x94\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(FromUtf8(ToUtf8(U"ファイル.txt")), U"ファイル.txt");
}

// badBytes here are byte offsets of the first byte of each bad unit: in "a lone low surrogate" the
// unit at bytes 2 and 3 reports 2, though it is the second character.
TEST(Utf16, JoinsSurrogatePairsAndReportsWhatIsNoText)
{
    struct Case {
        const char* name;
        std::string bytes;  // little-endian
        bool complete;
        std::u32string text;
        std::vector<std::size_t> bad;
    };
    // A high surrogate followed by another high one is bad alone while the second still pairs with
    // the low unit after it; an odd last byte, or a pair missing its low half, is bad in a whole
    // file but held back in a beginning.
    const Case cases[] = {
        {"a pair", std::string("a\0\x3D\xD8\x00\xDE", 6), true, U"a😀", {}},
        {"a lone high surrogate",
         std::string("\x3D\xD8"
                     "a\0",
                     4),
         true,
         U"\uFFFDa",
         {0}},
        {"a lone low surrogate", std::string("a\0\x00\xDE", 4), true, U"a\uFFFD", {2}},
        {"two high surrogates", std::string("\x3D\xD8\x3D\xD8\x00\xDE", 6), true, U"\uFFFD😀", {0}},
        {"an odd last byte", std::string("a\0b", 3), true, U"a\uFFFD", {2}},
        {"an odd last byte of a beginning", std::string("a\0b", 3), false, U"a", {}},
        {"a pair cut off at the end of a whole file", std::string("a\0\x3D\xD8", 4), true, U"a\uFFFD", {2}},
        {"a pair cut off at the end of a beginning", std::string("a\0\x3D\xD8\x00", 5), false, U"a", {}},
    };
    for (const Case& c : cases) {
        const DecodeResult r = DecodeUtf16(c.bytes, false, c.complete);
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.badBytes, c.bad) << c.name;
    }
    // With the big-endian flag true the same pair is read from D8 3D DE 00, and the trailing 00 61
    // is an a.
    EXPECT_EQ(DecodeUtf16(std::string("\xD8\x3D\xDE\x00\x00"
                                      "a",
                                      6),
                          true)
                  .text,
              U"😀a");
}

// unreadable holds positions in the decoded text, not byte offsets: in "utf-8 with one broken
// byte" the 0xFF is byte 3 of the file but its 〓 is at index 1, and in "utf-16 NUL" the NUL after
// the two-byte mark reports 0.
TEST(TextFileBytes, DecideBetweenCodePage932AndUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool complete;
        TextEncoding encoding;
        std::u32string text;
        std::vector<std::size_t> unreadable;
        bool byteOrderMark = false;
    };
    // Bytes with nothing above 0x7F and no mark come out as code page 932; a mark cut off in a
    // beginning also gives code page 932 with empty text, since the bytes wait for more before
    // anything is decided.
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
         {},
         true},
        {"utf-8 frame", "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90", true, TextEncoding::Utf8, U"┌─┐", {}},
        // These bytes are also valid code page 932 (three kanji and "､").
        {"utf-8 that is valid code page 932 too",
         "\xE2\x94\x9C\xE2\x94\x80\xE2\x94\xA4",
         true,
         TextEncoding::Utf8,
         U"├─┤",
         {}},
        {"utf-8 cut inside a character",
         "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\xE2\x94",
         false,
         TextEncoding::Utf8,
         U"┌─┐",
         {}},
        {"code page 932 cut after a lead byte", "\x95\x5C\x95", false, TextEncoding::Cp932, U"表", {}},
        {"a mark cut off", "\xEF\xBB", false, TextEncoding::Cp932, U"", {}},
        {"utf-8 with one broken byte", "\xE3\x81\x82\xFF\xE3\x81\x84", true, TextEncoding::Utf8, U"あ〓い", {1}},
        {"code page 932 with a broken byte", "\x95\x5C\xFF\x95\x5C", true, TextEncoding::Cp932, U"表〓表", {1}},
        {"NUL is no text", std::string("a\0b", 3), true, TextEncoding::Cp932, U"a〓b", {1}},
        {"utf-16 little-endian",
         std::string("\xFF\xFE"
                     "a\0\x68\x88",
                     6),
         true,
         TextEncoding::Utf16LittleEndian,
         U"a表",
         {},
         true},
        {"utf-16 big-endian",
         std::string("\xFE\xFF\0a\x88\x68", 6),
         true,
         TextEncoding::Utf16BigEndian,
         U"a表",
         {},
         true},
        {"utf-16 NUL", std::string("\xFF\xFE\0\0", 4), true, TextEncoding::Utf16LittleEndian, U"〓", {0}, true},
        {"a mark cut off, utf-16", "\xFF", false, TextEncoding::Cp932, U"", {}},
    };
    // Each field is checked on its own so a failure names both the case and what differed.
    for (const Case& c : cases) {
        const DecodedText d = DecodeTextFileBytes(c.bytes, c.complete);
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.unreadable, c.unreadable) << c.name;
        EXPECT_EQ(d.byteOrderMark, c.byteOrderMark) << c.name;
    }
    // Keeps the premise of the "valid code page 932 too" case: if these bytes ever stopped
    // decoding cleanly as code page 932, that case would no longer test the choice.
    EXPECT_TRUE(DecodeCp932("\xE2\x94\x9C\xE2\x94\x80\xE2\x94\xA4").badBytes.empty())
        << "the case above must stay valid code page 932 to mean anything";
}

// Copies the text with every LF replaced by lineEnd, so with "\r\n" the text "a\nb\n" becomes
// "a\r\nb\r\n".
std::u32string withLineEnds(std::u32string_view text, std::u32string_view lineEnd)
{
    std::u32string out;
    for (char32_t ch : text) {
        if (ch == U'\n')
            out += lineEnd;
        else
            out.push_back(ch);
    }
    return out;
}

// Writes the mark for the chosen byte order, then each character as 16-bit units; above U+FFFF it
// splits into a pair, so U+1F600 gives 0xF600 after the subtraction, 0xD800 + 0x3D = 0xD83D and
// 0xDC00 + 0x200 = 0xDE00.
std::string utf16(std::u32string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const auto unit = [&](char32_t u) {
        // The casts keep the low eight bits of each half of the unit.
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    for (char32_t ch : text) {
        if (ch >= 0x10000) {
            unit(0xD800 + ((ch - 0x10000) >> 10));
            unit(0xDC00 + ((ch - 0x10000) & 0x3FF));
        } else {
            unit(ch);
        }
    }
    return bytes;
}

// A long drawing: a thin table of forty rows with half-width codes, kanji
// and kana names and right-aligned amounts.
std::u32string longTable()
{
    const std::u32string names[] = {U"東京都千代田区", U"りんご　", U"ﾐｶﾝ箱", U"北海道産ｼﾞｬｶﾞｲﾓ", U"会議室予約"};
    std::u32string text = U"┌────┬────────┬─────┐\n";
    for (int row = 0; row < 40; ++row) {
        // The code ends in the last digit of the row number, so row 23 ends in 3.
        std::u32string code = U"ｺｰﾄﾞ" + std::u32string(1, static_cast<char32_t>(U'0' + row % 10));
        std::u32string amount;
        // row * 1234 % 100000 stays below 100000, at most five digits, so 10 - amount.size() never
        // goes below zero; row 39 gives 48126, padded by five spaces.
        for (char ch : std::to_string(row * 1234 % 100000))
            amount.push_back(static_cast<char32_t>(ch));
        text += U"│";
        text += code;
        text += U"   │";
        // The five names repeat every five rows.
        text += names[row % 5];
        text += U"│";
        text.append(10 - amount.size(), U' ');
        text += amount;
        text += U"│\n";
    }
    return text + U"└────┴────────┴─────┘\n";
}

// Texts as people keep them, each stored as code page 932 (the way Tabulo
// and Windows editors write it, lines ending in CR LF) and as UTF-8 (the way
// Linux editors write it, with line feeds, and Windows ones, with CR LF):
// every one must read as what it is.
struct Sample {
    const char* name;
    std::u32string text;
};

const std::vector<Sample>& samples()
{
    // Built once on the first call as a static local and shared by every test that asks.
    static const std::vector<Sample> all = {
        {"half-width katakana and a number", U"ﾊｲ ﾏｲﾅｽ 100\n"},
        {"half-width katakana alone", U"ﾊｲ\n"},
        {"half-width words that pair up like UTF-8", U"ﾆｼ ﾐｶ ﾊｲ ﾏｲﾅｽ\n"},
        {"plus-minus frame around ﾊｲ", U"+--+\n|ﾊｲ|\n+--+\n"},
        {"plus-minus table of pairs", U"+--+--+\n|ﾊｲ|ﾏｲ|\n+--+--+\n"},
        {"plus-minus table of codes",
         U"+----+--------+\n|ｺｰﾄﾞ|ﾅﾏｴ    |\n+----+--------+\n|0001|ﾔﾏﾀﾞ ﾀﾛｳ|\n+----+--------+\n"},
        {"number columns", U"   1,234   5,678\n  12,345      90\n-1,000.5   +0.25\n"},
        {"short thin frame", U"┌─┐\n└─┘\n"},
        {"thin frame alone", U"┌─┐\n"},
        {"thin table with kanji, kana and numbers",
         U"┌──┬──┐\n│品名│数量│\n├──┼──┤\n│りんご│  12│\n│みかん│ 340│\n└──┴──┘\n"},
        {"thin frame around half-width katakana", U"┌──┐\n│ｱｲｳ │\n└──┘\n"},
        {"frame as the table builder writes it", U"┌－－┬－－┐\n｜ｺｰﾄﾞ｜金額｜\n└－－┴－－┘\n"},
        {"thick frame", U"┏━━┓\n┃合計┃\n┗━━┛\n"},
        {"thick top edge alone", U"┏━━┓\n"},
        {"thick line alone", U"━━━━━━\n"},
        {"thick corners alone", U"┏┓\n┗┛\n"},
        {"thick edge with joints", U"┣━━┫\n"},
        {"thick table", U"┏━━━┳━━━┓\n┃名前┃年齢┃\n┣━━━╋━━━┫\n┃田中┃ 30 ┃\n┗━━━┻━━━┛\n"},
        {"mixed thin and thick", U"┏━━┯━━┓\n┃ﾃﾞｰﾀ│値 ┃\n┠──┼──┨\n┃ab  │1.5 ┃\n┗━━┷━━┛\n"},
        {"prose with full-width forms", U"■ 会議のお知らせ\n日時：４月１日（月）１０：００～\n場所：第２会議室\n"},
        {"kana sentence", U"こんにちは、世界。\n"},
        {"long table", longTable()},
    };
    return all;
}

// Every sample is encoded in every form and must decode to itself with nothing unreadable; the
// detected encoding must match too, unless every byte is ASCII.
TEST(TextFileBytes, RealLookingTextsReadRightInEveryEncoding)
{
    struct Form {
        const char* name;
        TextEncoding encoding;
        std::string (*bytes)(std::u32string_view text);
    };
    // Captureless lambdas convert to the bytes function pointer; only the plain "UTF-8" form keeps
    // bare LF, all others are built with CR LF.
    const Form forms[] = {
        {"code page 932", TextEncoding::Cp932,
         [](std::u32string_view t) { return EncodeCp932(withLineEnds(t, U"\r\n")).bytes; }},
        {"UTF-8", TextEncoding::Utf8, [](std::u32string_view t) { return ToUtf8(t); }},
        {"UTF-8 with CR LF", TextEncoding::Utf8,
         [](std::u32string_view t) { return ToUtf8(withLineEnds(t, U"\r\n")); }},
        {"UTF-8 with a mark", TextEncoding::Utf8,
         [](std::u32string_view t) { return "\xEF\xBB\xBF" + ToUtf8(withLineEnds(t, U"\r\n")); }},
        {"UTF-16 little-endian", TextEncoding::Utf16LittleEndian,
         [](std::u32string_view t) { return utf16(withLineEnds(t, U"\r\n"), false); }},
        {"UTF-16 big-endian", TextEncoding::Utf16BigEndian,
         [](std::u32string_view t) { return utf16(withLineEnds(t, U"\r\n"), true); }},
    };
    for (const Form& form : forms) {
        for (const Sample& sample : samples()) {
            const std::string bytes = form.bytes(sample.text);
            const DecodedText d = DecodeTextFileBytes(bytes);
            // Only the UTF-8 form without any CR keeps the sample's LF; every other form carries
            // CR LF, which decoding passes through unchanged, so the expected text gets CR LF too.
            const std::u32string expected = form.encoding == TextEncoding::Utf8 && bytes.find('\r') == std::string::npos
                                                ? sample.text
                                                : withLineEnds(sample.text, U"\r\n");
            // The UTF-16 forms always begin with a mark byte above 0x7F, so the skip only ever
            // applies to unmarked code page 932 and UTF-8 bytes.
            const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; });
            if (!ascii) {  // ASCII reads the same in every encoding without a mark
                EXPECT_EQ(d.encoding, form.encoding) << sample.name << " in " << form.name;
            }
            EXPECT_TRUE(d.text == expected && d.unreadable.empty())
                << sample.name << " in " << form.name << " read as\n"
                << ToUtf8(d.text);
        }
    }
    // Keeps the premise of the first sample: its code page 932 bytes must stay valid UTF-8, or the
    // test no longer shows that detection can tell them apart.
    EXPECT_TRUE(DecodeUtf8(EncodeCp932(U"ﾊｲ ﾏｲﾅｽ 100").bytes).badBytes.empty())
        << "the first sample must stay valid UTF-8 in code page 932 to mean anything";
}

// A file of a character or a word from a Linux editor is UTF-8 even where
// its bytes happen to be code page 932 too: "表" is also "陦ｨ", "café" also
// "cafﾃｩ". Such a wrong reading is a rare kanji with a lone half-width
// katakana, or half-width katakana glued into a word, which text hardly
// ever holds.
TEST(TextFileBytes, ShortUtf8ThatIsCodePage932TooReadsAsUtf8)
{
    // Each loop value is a copy from the initializer list; the ASSERT stops the test if a word's
    // UTF-8 is no longer valid code page 932, since it would then prove nothing.
    for (const std::u32string text :
         {U"表\n", U"名前", U"田中", U"数学", U"東京都", U"┌─", U"┳━┳", U"ズ", U"+--+\n|遽|\n+--+\n", U"café au lait\n",
          U"25°C\n", U"Süd", U"naïve", U"Müller"}) {
        const std::string bytes = ToUtf8(text);
        ASSERT_TRUE(DecodeCp932(bytes).badBytes.empty())
            << ToUtf8(text) << " must stay valid code page 932 to mean anything";
        const DecodedText d = DecodeTextFileBytes(bytes);
        EXPECT_EQ(d.encoding, TextEncoding::Utf8) << ToUtf8(text);
        EXPECT_EQ(d.text, text) << ToUtf8(text) << " read as " << ToUtf8(d.text);
    }
}

// Names, places, dates, words, sentences, half-width katakana words, tables
// and frames, European words and emoji, each as a Linux editor writes it in
// UTF-8 (with or without a last line end, or with CR LF) and, where code
// page 932 holds it, as Tabulo and Windows editors write it there: every one
// opens as the text it is.
TEST(TextFileBytes, EverydayTextsReadAsWhatTheyAre)
{
    // Three files are built from each text: lines joined by LF with no last line end, LF
    // everywhere, and CR LF everywhere, so "a\nb" gives "a\nb", "a\nb\n" and "a\r\nb\r\n".
    for (const testing::EverydayText& t : testing::EverydayTexts()) {
        for (const std::u32string_view lineEnd : {U"", U"\n", U"\r\n"}) {
            const std::u32string text =
                withLineEnds(t.text, lineEnd.empty() ? U"\n" : lineEnd) + std::u32string(lineEnd);
            const DecodedText asUtf8 = DecodeTextFileBytes(ToUtf8(text));
            EXPECT_TRUE(asUtf8.text == text && asUtf8.unreadable.empty())
                << t.kind << " " << ToUtf8(text) << " in UTF-8 read as " << ToUtf8(asUtf8.text);

            // Texts that code page 932 cannot hold are checked only as UTF-8.
            const EncodeResult cp932 = EncodeCp932(text);
            if (!cp932.unencodable.empty())
                continue;
            const DecodedText asCp932 = DecodeTextFileBytes(cp932.bytes);
            // Reading code page 932 gives back each character in the form Cp932Form maps it to, so
            // the expected text is mapped the same way before comparing.
            std::u32string microsoftForms = text;
            for (char32_t& ch : microsoftForms)
                ch = Cp932Form(ch);
            EXPECT_TRUE(asCp932.text == microsoftForms && asCp932.unreadable.empty())
                << t.kind << " " << ToUtf8(text) << " in code page 932 read as " << ToUtf8(asCp932.text);
        }
    }
}

}  // namespace
}  // namespace tabulo
