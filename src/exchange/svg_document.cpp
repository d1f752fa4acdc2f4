/*
 * Writes an SvgPicture as one UTF-8 SVG string: the optional white ground, then a crispEdges group
 * of rectangles and line paths, then a text group whose font, colour and centring are set once for
 * every text. Later elements paint over earlier ones, so texts lie above lines and lines above
 * rectangles. Numbers go through appendNumber, colours through appendColour and all text through
 * XmlEscaped.
 */
#include "exchange/svg_document.h"

#include <array>
#include <charconv>
#include <cmath>

#include "base/utf8.h"

namespace tabulo {

namespace {

// Shortest form that reads back as the same number; whole pixels, the
// usual case, without a decimal point.
void appendNumber(std::string& out, double value)
{
    // NaN or infinity would make an attribute value that is not an SVG number, so it is written as
    // 0.
    if (!std::isfinite(value))
        value = 0;
    std::array<char, 32> buffer{};
    // to_chars with no format gives the shortest form that reads back exactly: 12.0 is written 12
    // and 0.1 as 0.1. The 32 characters hold any double in that form.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void appendColour(std::string& out, std::uint32_t colour)
{
    static constexpr std::string_view kDigits = "0123456789abcdef";
    out.push_back('#');
    // Writes six hex digits, bits 23 down to 0, so bits above those are ignored. For example,
    // 0x1A2B3C gives #1a2b3c.
    for (int shift = 20; shift >= 0; shift -= 4)
        out.push_back(kDigits[(colour >> static_cast<unsigned>(shift)) & 0xFU]);
}

// Name="value" with a leading blank.
void appendAttribute(std::string& out, std::string_view name, double value)
{
    out.push_back(' ');
    out.append(name);
    out.append("=\"");
    appendNumber(out, value);
    out.push_back('"');
}

bool allowedInXml(char32_t ch)
{
    // This is the XML 1.0 Char range: tab, line feed, carriage return and the spans listed, which
    // leave out surrogates, U+FFFE and U+FFFF.
    return ch == 0x9 || ch == 0xA || ch == 0xD || (ch >= 0x20 && ch <= 0xD7FF) || (ch >= 0xE000 && ch <= 0xFFFD) ||
           (ch >= 0x10000 && ch <= 0x10FFFF);
}

}  // namespace

std::string XmlEscaped(std::u32string_view text)
{
    std::string out;
    // Leaves room for three-byte UTF-8 characters such as kana and kanji without growing again.
    out.reserve(text.size() * 3);
    for (const char32_t ch : text) {
        // All five markup characters are escaped, so the result fits both element content and
        // attribute values in either quote.
        switch (ch) {
            case U'&':
                out.append("&amp;");
                break;
            case U'<':
                out.append("&lt;");
                break;
            case U'>':
                out.append("&gt;");
                break;
            case U'"':
                out.append("&quot;");
                break;
            case U'\'':
                out.append("&apos;");
                break;
            default:
                AppendUtf8(out, allowedInXml(ch) ? ch : U'\uFFFD');
        }
    }
    return out;
}

std::string SvgDocument(const SvgPicture& picture)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
    appendAttribute(out, "width", picture.width);
    appendAttribute(out, "height", picture.height);
    // A viewBox equal to the width and height makes one user unit one pixel.
    out.append(" viewBox=\"0 0 ");
    appendNumber(out, picture.width);
    out.push_back(' ');
    appendNumber(out, picture.height);
    out.append("\">\n");
    if (picture.whiteGround) {
        out.append("<rect x=\"0\" y=\"0\"");
        appendAttribute(out, "width", picture.width);
        appendAttribute(out, "height", picture.height);
        out.append(" fill=\"#ffffff\"/>\n");
    }
    // Lines and rectangles keep to whole pixels, as on screen.
    out.append("<g shape-rendering=\"crispEdges\">\n");
    for (const SvgPicture::Rect& r : picture.rects) {
        out.append("<rect");
        appendAttribute(out, "x", r.x);
        appendAttribute(out, "y", r.y);
        appendAttribute(out, "width", r.width);
        appendAttribute(out, "height", r.height);
        out.append(" fill=\"");
        appendColour(out, r.colour);
        out.append("\"/>\n");
    }
    for (const SvgPicture::Line& l : picture.lines) {
        out.append("<path d=\"M ");
        appendNumber(out, l.x1);
        out.push_back(' ');
        appendNumber(out, l.y1);
        out.append(" L ");
        appendNumber(out, l.x2);
        out.push_back(' ');
        appendNumber(out, l.y2);
        out.append("\" fill=\"none\" stroke=\"");
        appendColour(out, l.colour);
        out.push_back('"');
        appendAttribute(out, "stroke-width", l.width);
        out.append("/>\n");
    }
    out.append("</g>\n<g font-family=\"");
    // The single quotes in the family list become &apos; inside the double-quoted attribute.
    out.append(XmlEscaped(FromUtf8(kSvgFontFamilies)));
    out.append("\" fill=\"");
    appendColour(out, picture.textColour);
    // Blanks inside a cell's text hold its characters in place.
    out.append(
        "\" text-anchor=\"middle\" dominant-baseline=\"central\" xml:space=\"preserve\" "
        "style=\"white-space:pre\">\n");
    for (const SvgPicture::Text& t : picture.texts) {
        out.append("<text");
        // The text is placed at the cell's centre, and text-anchor middle with dominant-baseline
        // central centres it there. For example, a cell at x 10 with width 20 is anchored at 20.
        appendAttribute(out, "x", t.x + t.width / 2);
        appendAttribute(out, "y", t.y + t.height / 2);
        appendAttribute(out, "font-size", t.fontSize);
        out.push_back('>');
        out.append(XmlEscaped(t.text));
        out.append("</text>\n");
    }
    out.append("</g>\n</svg>\n");
    return out;
}

}  // namespace tabulo
