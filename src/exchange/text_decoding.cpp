#include "exchange/text_decoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "base/characters.h"
#include "exchange/japanese_text_score.h"

namespace tabulo {

namespace {

// Bad characters and NUL (never part of a text file; a cell must not hold
// it) become the visible substitute.
DecodedText finish(DecodeResult decoded, TextEncoding encoding)
{
    DecodedText out;
    out.encoding = encoding;
    out.text = std::move(decoded.text);
    for (std::size_t i = 0; i < out.text.size(); ++i) {
        if (out.text[i] == kReplacementCharacter || out.text[i] == U'\0') {
            out.text[i] = kUnreadableSubstitute;
            out.unreadable.push_back(i);
        }
    }
    return out;
}

DecodeResult decodeCp932Prefix(std::string_view bytes, bool complete)
{
    DecodeResult decoded = DecodeCp932(bytes);
    // A lead byte as the last byte of a cut-off beginning is half a
    // character whose other half was not read.
    if (!complete && !decoded.badBytes.empty() && decoded.badBytes.back() + 1 == bytes.size()) {
        decoded.badBytes.pop_back();
        decoded.text.pop_back();
    }
    return decoded;
}

}  // namespace

DecodeResult DecodeUtf16(std::string_view bytes, bool bigEndian, bool complete)
{
    const auto unit = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    DecodeResult result;
    result.text.reserve(bytes.size() / 2 + 1);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t ch = unit(i);
        if (ch >= 0xD800 && ch <= 0xDBFF) {
            if (i + 3 < bytes.size()) {
                const char32_t low = unit(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    result.text.push_back(0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00));
                    i += 2;
                    continue;
                }
            } else if (!complete) {
                return result;  // the other half lies beyond what was read
            }
        }
        if (ch >= 0xD800 && ch <= 0xDFFF) {
            result.badBytes.push_back(i);
            result.text.push_back(kReplacementCharacter);
            continue;
        }
        result.text.push_back(ch);
    }
    if (i < bytes.size() && complete) {
        result.badBytes.push_back(i);
        result.text.push_back(kReplacementCharacter);
    }
    return result;
}

namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

bool startsWith(std::string_view bytes, std::string_view mark)
{
    return bytes.substr(0, mark.size()) == mark;
}

// Whether the bytes end inside a mark, so that what they are is not known.
bool isCutMark(std::string_view bytes, bool complete)
{
    if (complete || bytes.empty())
        return false;
    const std::array<std::string_view, 3> marks{kUtf8ByteOrderMark, kUtf16LittleEndianMark, kUtf16BigEndianMark};
    return std::ranges::any_of(
        marks, [bytes](std::string_view mark) { return bytes.size() < mark.size() && mark.starts_with(bytes); });
}

// Position of the first byte from `i` on that is not ASCII. Eight bytes at
// a time: a file's first megabyte is looked at on every opening.
std::size_t skipAscii(std::string_view bytes, std::size_t i)
{
    for (std::uint64_t eight = 0; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&eight, bytes.data() + i, 8);
        if (eight & 0x8080808080808080u)
            break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

// The bad bytes DecodeUtf8 would report, counting no further than `enough`.
std::size_t countUtf8BadBytes(std::string_view bytes, bool complete, std::size_t enough)
{
    std::size_t bad = 0;
    for (std::size_t i = skipAscii(bytes, 0); i < bytes.size() && bad < enough; i = skipAscii(bytes, i)) {
        bool cutOff = false;
        const std::size_t length = Utf8SequenceLength(bytes, i, cutOff);
        if (length == 0) {
            if (cutOff && !complete)
                break;
            ++bad;
            ++i;
            continue;
        }
        i += length;
    }
    return bad;
}

std::int64_t utf8Points(std::string_view bytes)
{
    JapaneseTextScore score(JapaneseTextScore::Reading::Utf8);
    for (std::size_t i = 0; i < bytes.size();) {
        bool cutOff = false;
        const std::size_t length = Utf8SequenceLength(bytes, i, cutOff);
        if (length == 0)
            break;  // only a cut-off end is left
        score.add(DecodeUtf8Sequence(bytes, i, length));
        i += length;
    }
    return score.total();
}

std::int64_t cp932Points(std::string_view bytes)
{
    JapaneseTextScore score(JapaneseTextScore::Reading::Cp932);
    for (std::size_t i = 0; i < bytes.size();) {
        const Cp932Character c = DecodeCp932Character(bytes, i);
        if (c.ch == kReplacementCharacter)
            break;  // only a cut-off end is left
        score.add(c.ch);
        i += c.length;
    }
    return score.total();
}

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes, bool complete)
{
    if (startsWith(bytes, kUtf8ByteOrderMark))
        return TextEncoding::Utf8;
    if (startsWith(bytes, kUtf16LittleEndianMark))
        return TextEncoding::Utf16LittleEndian;
    if (startsWith(bytes, kUtf16BigEndianMark))
        return TextEncoding::Utf16BigEndian;
    if (isCutMark(bytes, complete))
        return TextEncoding::Cp932;  // too little to tell; DecodeText finds nothing in it
    if (bytes.size() > kEncodingWindow) {
        bytes = bytes.substr(0, kEncodingWindow);
        complete = false;
    }
    if (skipAscii(bytes, 0) == bytes.size())
        return TextEncoding::Cp932;  // ASCII reads the same either way

    // Each reading is checked only as far as the decision needs: most files
    // break the rules of one encoding within their first lines.
    if (countUtf8BadBytes(bytes, complete, 1) == 0) {
        if (CountCp932BadBytes(bytes, complete, 1) > 0)
            return TextEncoding::Utf8;
        return utf8Points(bytes) - cp932Points(bytes) >= kUtf8Lead ? TextEncoding::Utf8 : TextEncoding::Cp932;
    }
    const std::size_t cp932Bad = CountCp932BadBytes(bytes, complete);
    if (cp932Bad == 0)
        return TextEncoding::Cp932;
    // Valid in neither: the one with fewer bad bytes, code page 932 on a tie.
    return countUtf8BadBytes(bytes, complete, cp932Bad) < cp932Bad ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

DecodedText DecodeText(std::string_view bytes, TextEncoding encoding, bool complete)
{
    if (isCutMark(bytes, complete))
        return {{}, encoding, {}};  // nothing but the beginning of a mark
    switch (encoding) {
        case TextEncoding::Utf8: {
            const bool marked = startsWith(bytes, kUtf8ByteOrderMark);
            if (marked)
                bytes.remove_prefix(kUtf8ByteOrderMark.size());
            DecodedText out = finish(DecodeUtf8(bytes, complete), encoding);
            out.byteOrderMark = marked;
            return out;
        }
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian: {
            const bool bigEndian = encoding == TextEncoding::Utf16BigEndian;
            const bool marked = startsWith(bytes, bigEndian ? kUtf16BigEndianMark : kUtf16LittleEndianMark);
            if (marked)
                bytes.remove_prefix(2);
            DecodedText out = finish(DecodeUtf16(bytes, bigEndian, complete), encoding);
            out.byteOrderMark = marked;
            return out;
        }
        case TextEncoding::Cp932:
            break;
    }
    return finish(decodeCp932Prefix(bytes, complete), TextEncoding::Cp932);
}

DecodedText DecodeTextFileBytes(std::string_view bytes, bool complete)
{
    return DecodeText(bytes, DetectTextEncoding(bytes, complete), complete);
}

}  // namespace tabulo
