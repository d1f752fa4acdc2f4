/*
 * Checks the SVG export layer: XmlEscaped turns a cell's UTF-32 text into UTF-8 that can stand in
 * XML text and attributes, and SvgDocument serialises an SvgPicture (its size and its lists of
 * rectangles, lines and texts) into one standalone document. The order tests pin the drawing order
 * the writer keeps: the white ground first, then rectangles, then lines as paths, then texts, then
 * the closing tags.
 */
#include <gtest/gtest.h>

#include "exchange/svg_document.h"

namespace tabulo {
namespace {

struct EscapeCase {
    std::u32string text;
    std::string escaped;
};

class XmlEscapedCases : public ::testing::TestWithParam<EscapeCase> {};

// The whole escaped string is compared, so an escape that adds or drops a single byte anywhere
// fails the case.
TEST_P(XmlEscapedCases, KeepsEveryCellReadable)
{
    EXPECT_EQ(XmlEscaped(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, XmlEscapedCases,
                         ::testing::Values(EscapeCase{U"見積書", "見積書"}, EscapeCase{U"A&B", "A&amp;B"},
                                           EscapeCase{U"<td>", "&lt;td&gt;"}, EscapeCase{U"\"'", "&quot;&apos;"},
                                           // Tabs stay; a control character XML forbids would end
                                           // the reading of the whole document.
                                           EscapeCase{U"a\tb\x01", "a\tb\xEF\xBF\xBD"},
                                           EscapeCase{U"\U0001F600", "\xF0\x9F\x98\x80"}));

TEST(SvgDocumentTest, WritesTheGroundShapesAndTextsInOrder)
{
    SvgPicture picture;
    picture.width = 34;
    picture.height = 15;
    // Rectangle fields run x, y, width, height, colour; a colour of 0x000000 must still come out
    // zero-padded as "#000000".
    picture.rects.push_back({16, 0, 2, 15, 0x000000});
    picture.rects.push_back({0, 14, 34, 1, 0xc0c0c0});
    // A line given as {0, 15, 17, 0, 2, colour} must become one path from (0, 15) to (17, 0) with
    // stroke width 2.
    picture.lines.push_back({0, 15, 17, 0, 2, 0x102030});
    // The text box starts at x 17 with width 17 and height 15, and the text is placed at its
    // centre: 17 + 17 / 2 = 25.5 and 0 + 15 / 2 = 7.5.
    picture.texts.push_back({17, 0, 17, 15, 13.5, U"R&D"});

    const std::string svg = SvgDocument(picture);

    // rfind from position 0 can only match at the start, so this asserts the document begins with
    // the XML declaration and the svg tag.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0U);
    EXPECT_NE(svg.find("width=\"34\" height=\"15\" viewBox=\"0 0 34 15\""), std::string::npos);
    const auto ground = svg.find("<rect x=\"0\" y=\"0\" width=\"34\" height=\"15\" fill=\"#ffffff\"/>");
    const auto piece = svg.find("<rect x=\"16\" y=\"0\" width=\"2\" height=\"15\" fill=\"#000000\"/>");
    const auto grid = svg.find("<rect x=\"0\" y=\"14\" width=\"34\" height=\"1\" fill=\"#c0c0c0\"/>");
    const auto diagonal = svg.find("<path d=\"M 0 15 L 17 0\" fill=\"none\" stroke=\"#102030\" stroke-width=\"2\"/>");
    const auto text = svg.find("<text x=\"25.5\" y=\"7.5\" font-size=\"13.5\">R&amp;D</text>");
    ASSERT_NE(ground, std::string::npos);
    ASSERT_NE(piece, std::string::npos);
    ASSERT_NE(grid, std::string::npos);
    ASSERT_NE(diagonal, std::string::npos);
    ASSERT_NE(text, std::string::npos);
    EXPECT_LT(ground, piece);
    EXPECT_LT(piece, diagonal);
    EXPECT_LT(diagonal, text);
    EXPECT_NE(svg.find("font-family=\"IPAGothic, &apos;IPAゴシック&apos;, &apos;MS Gothic&apos;"), std::string::npos);
    // Everything from the text to the end must match exactly, so the text is the last element and
    // is followed only by the closing group and svg tags.
    EXPECT_EQ(svg.substr(text), "<text x=\"25.5\" y=\"7.5\" font-size=\"13.5\">R&amp;D</text>\n</g>\n</svg>\n");
}

TEST(SvgDocumentTest, TransparentGroundHasNoBackgroundRectangle)
{
    SvgPicture picture;
    picture.width = 10;
    picture.height = 10;
    picture.whiteGround = false;
    // With no ground and no shapes, not even one rect element may appear.
    EXPECT_EQ(SvgDocument(picture).find("<rect"), std::string::npos);
}

}  // namespace
}  // namespace tabulo
