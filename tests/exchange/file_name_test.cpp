#include <gtest/gtest.h>

#include "exchange/file_name.h"
#include "exchange/text_decoding.h"

namespace tabulo {
namespace {

// "表示.txt" as Windows writes it: code page 932, whose second byte of 表 is
// the backslash.
const std::string kCp932Name = "\x95\x5C\x8E\xA6.txt";
const std::string kUtf8Name = "\xE8\xA1\xA8\xE7\xA4\xBA.txt";

TEST(FileName, ShownDecodedOrWithVisibleEscapes)
{
    struct Case {
        std::string bytes;
        std::u32string shown;
    };
    const Case cases[] = {
        {"a.txt", U"a.txt"},
        {kUtf8Name, U"表示.txt"},
        {kCp932Name, U"表示.txt"},
        {"\xB1\xB2\xB3", U"ｱｲｳ"},                        // half-width katakana: not UTF-8, so code page 932
        {"a\\b.txt", U"a\\b.txt"},                       // a backslash is a letter of a Linux name
        {"\xFF\xFE.txt", U"\\xFF\\xFE.txt"},             // neither encoding
        {"\xE8\xA1\xA8\xFF.txt", U"表\\xFF.txt"},        // UTF-8 but one byte
        {"\x95\x5C\x8E\xA6\xFF.txt", U"表示\\xFF.txt"},  // code page 932 but one byte
        {"\x95.txt", U"\\x95.txt"},                      // a lead byte without its second byte
        {"new\nline", U"new\\x0Aline"},                  // a control character stays visible
        {"\xEF\xBF\xBD", U"\uFFFD"},                     // U+FFFD itself is a character like any other
        {"", U""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownFileName(c.bytes), c.shown) << ToUtf8(c.shown);
}

TEST(FileName, EscapedFormTellsNamesApart)
{
    EXPECT_EQ(EscapedFileName(kCp932Name), U"\\x95\\x5C\\x8E\\xA6.txt");
    EXPECT_EQ(EscapedFileName("a\\x5C"), U"a\\x5Cx5C");
    EXPECT_NE(EscapedFileName("\\"), EscapedFileName("\\x5C"));
}

TEST(FileName, NamesThatWouldLookAlikeAreShownApart)
{
    const std::vector<ListedName> listed = ListNames({"a.txt", kCp932Name, kUtf8Name});
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0], (ListedName{"a.txt", U"a.txt"}));
    EXPECT_EQ(listed[1], (ListedName{kCp932Name, U"\\x95\\x5C\\x8E\\xA6.txt"}));
    EXPECT_EQ(listed[2], (ListedName{kUtf8Name, U"表示.txt"}));

    // Each shown name leads back to its own bytes.
    for (const ListedName& name : listed) {
        const ListedName* found = FindShownName(listed, name.shown);
        ASSERT_NE(found, nullptr) << ToUtf8(name.shown);
        EXPECT_EQ(found->bytes, name.bytes) << ToUtf8(name.shown);
    }
    EXPECT_EQ(FindShownName(listed, U"b.txt"), nullptr);
    EXPECT_EQ(FindShownName(listed, U"A.TXT"), nullptr) << "a shown name is matched exactly";

    // Alone, the code page 932 name shows as itself.
    const std::vector<ListedName> alone = ListNames({kCp932Name});
    EXPECT_EQ(alone.front().shown, U"表示.txt");
    ASSERT_NE(FindShownName(alone, U"表示.txt"), nullptr);
    EXPECT_EQ(FindShownName(alone, U"表示.txt")->bytes, kCp932Name);
}

TEST(FileName, NamesThatStillLookAlikeAreAllEscaped)
{
    // A name of a byte that is no text beside one that spells out its escape.
    const std::vector<ListedName> listed = ListNames({"\xFF", "\\xFF", "b.txt"});
    EXPECT_EQ(listed[0].shown, U"\\xFF");
    EXPECT_EQ(listed[1].shown, U"\\x5CxFF");
    EXPECT_EQ(listed[2].shown, U"b.txt");
    for (const ListedName& name : listed)
        EXPECT_EQ(FindShownName(listed, name.shown)->bytes, name.bytes) << ToUtf8(name.shown);
}

}  // namespace
}  // namespace tabulo
