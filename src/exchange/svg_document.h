#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulo {

// A picture of cells as an SVG document: texts stay texts (selectable,
// searchable, in whatever Japanese monospaced face the viewer has) and
// lines are filled shapes, so that box-drawing pieces join exactly as the
// screen joins them whatever font the viewer picks. Coordinates are in
// pixels of the picture.
struct SvgPicture {
    struct Text {
        double x = 0;  // the cell's rectangle; the text is centred in it
        double y = 0;
        double width = 0;
        double height = 0;
        double fontSize = 0;
        std::u32string text;
    };
    struct Rect {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        std::uint32_t colour = 0;  // 0xRRGGBB
    };
    struct Line {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        double width = 0;
        std::uint32_t colour = 0;
    };

    double width = 0;
    double height = 0;
    bool whiteGround = true;  // else transparent
    std::uint32_t textColour = 0;
    std::vector<Rect> rects;
    std::vector<Line> lines;
    std::vector<Text> texts;
};

// The faces the texts ask for, first found first: the one the screen
// paints with, then the Japanese monospaced faces of common systems.
inline constexpr std::string_view kSvgFontFamilies =
    "IPAGothic, 'IPAゴシック', 'MS Gothic', 'ＭＳ ゴシック', 'Noto Sans Mono CJK JP', 'Osaka-Mono', monospace";

// The document in UTF-8, rectangles first, then lines, then texts.
std::string SvgDocument(const SvgPicture& picture);

// Text as it may stand in XML content and attribute values, in UTF-8;
// characters XML 1.0 forbids (most control characters, lone surrogates)
// become U+FFFD, so that no cell makes the document unreadable.
std::string XmlEscaped(std::u32string_view text);

}  // namespace tabulo
