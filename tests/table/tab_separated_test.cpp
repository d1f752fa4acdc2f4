/*
 * Checks ReadTabSeparated, which splits text into rows of fields the way a spreadsheet lays out a
 * tab-separated copy. The first test covers LF, CR LF and lone CR line ends, a missing final line
 * end, empty and ragged rows, and quoting. A quoted field may hold tabs, line ends and doubled
 * quotes, while a quote that opens no field, or is never closed, stays a plain character. The
 * second test checks the optional row limit.
 */
#include "table/tab_separated.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulo {
namespace {

TEST(ReadTabSeparated, RowsAndFieldsAsASpreadsheetCopiesThem)
{
    struct Case {
        const char* name;
        std::u32string text;
        TextRows rows;
    };
    // A final line end closes the last row without adding an empty one, but an empty line before
    // it is kept as a row of one empty field.
    const Case cases[] = {
        {"empty text", U"", {}},
        {"LF", U"a\tb\nc\td\n", {{U"a", U"b"}, {U"c", U"d"}}},
        {"CR LF", U"a\tb\r\nc\td\r\n", {{U"a", U"b"}, {U"c", U"d"}}},
        {"CR alone", U"a\rb\r", {{U"a"}, {U"b"}}},
        {"no line end after the last row", U"a\tb", {{U"a", U"b"}}},
        {"empty fields", U"a\t\tc\n\t\n", {{U"a", U"", U"c"}, {U"", U""}}},
        {"a tab at the end of a row", U"a\t\n", {{U"a", U""}}},
        {"an empty line between rows", U"a\n\nb\n", {{U"a"}, {U""}, {U"b"}}},
        {"an empty line before the last line end", U"a\r\n\r\n", {{U"a"}, {U""}}},
        {"only a line end", U"\n", {{U""}}},
        {"ragged rows", U"a\tb\tc\nd\n", {{U"a", U"b", U"c"}, {U"d"}}},
        {"quoted tab", U"\"x\ty\"\tz\n", {{U"x\ty", U"z"}}},
        {"quoted line ends", U"\"one\ntwo\r\nthree\"\tb\r\n", {{U"one\ntwo\r\nthree", U"b"}}},
        {"doubled quotes", U"\"say \"\"hi\"\"\"\t\"\"\n", {{U"say \"hi\"", U""}}},
        {"a quote inside a field", U"5\"\tc\"d\n", {{U"5\"", U"c\"d"}}},
        {"text after the closing quote", U"\"ab\"c\td\n", {{U"abc", U"d"}}},
        {"an unclosed quote is a character", U"\"open\tx\ny", {{U"\"open", U"x"}, {U"y"}}},
        {"Japanese", U"名前\t数量\r\nりんご\t１２\r\n", {{U"名前", U"数量"}, {U"りんご", U"１２"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadTabSeparated(c.text), c.rows) << c.name;
}

TEST(ReadTabSeparated, StopsAfterTheRowsAskedFor)
{
    const TextRows expected{{U"a", U"b"}, {U"c"}};
    // With a limit of 2 the third row is never read, and a last row with no line end still counts
    // as the second.
    EXPECT_EQ(ReadTabSeparated(U"a\tb\nc\nd\te\n", 2), expected);
    EXPECT_EQ(ReadTabSeparated(U"a\tb\nc", 2), expected);
    EXPECT_EQ(ReadTabSeparated(U"a\tb\nc\n", 0), TextRows{});
}

}  // namespace
}  // namespace tabulo
