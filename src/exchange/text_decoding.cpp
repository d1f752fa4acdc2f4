#include "exchange/text_decoding.h"

#include <algorithm>

namespace tabulo {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Length of the well-formed sequence that starts at `i`, 0 when the byte
// there starts none. `cutOff` is set when the bytes end inside a sequence
// that is well-formed so far.
std::size_t sequenceLength(std::string_view bytes, std::size_t i, bool& cutOff)
{
    cutOff = false;
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // overlong
        if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;  // overlong
        if (lead == 0xF4)
            high = 0x8F;  // beyond U+10FFFF
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= bytes.size()) {
            cutOff = true;
            return 0;
        }
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if (k == 1 ? (b < low || b > high) : !isContinuation(b))
            return 0;
    }
    return length;
}

char32_t decodeSequence(std::string_view bytes, std::size_t i, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (length == 1)
        return lead;
    char32_t ch = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
        ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    return ch;
}

bool hasMultiByteSequence(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
}

// Bad characters and NUL (never part of a text file; a cell must not hold
// it) become the visible substitute.
DecodedText finish(DecodeResult decoded, TextEncoding encoding)
{
    DecodedText out;
    out.encoding = encoding;
    out.text = std::move(decoded.text);
    for (std::size_t i = 0; i < out.text.size(); ++i) {
        if (out.text[i] == kReplacement || out.text[i] == U'\0') {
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

DecodeResult DecodeUtf8(std::string_view bytes, bool complete)
{
    DecodeResult result;
    result.text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        bool cutOff = false;
        const std::size_t length = sequenceLength(bytes, i, cutOff);
        if (length == 0) {
            if (cutOff && !complete)
                break;
            result.badBytes.push_back(i);
            result.text.push_back(kReplacement);
            ++i;
            continue;
        }
        result.text.push_back(decodeSequence(bytes, i, length));
        i += length;
    }
    return result;
}

std::u32string FromUtf8(std::string_view bytes)
{
    return DecodeUtf8(bytes).text;
}

std::string ToUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t ch : text) {
        if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
            ch = kReplacement;
        if (ch < 0x80) {
            out.push_back(static_cast<char>(ch));
        } else if (ch < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else if (ch < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
            out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
            out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return out;
}

DecodedText DecodeTextFileBytes(std::string_view bytes, bool complete)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.substr(0, kBom.size()) == kBom)
        return finish(DecodeUtf8(bytes.substr(kBom.size()), complete), TextEncoding::Utf8);
    if (!complete && kBom.substr(0, bytes.size()) == bytes)
        return {};  // nothing but the beginning of a mark

    DecodeResult utf8 = DecodeUtf8(bytes, complete);
    if (utf8.badBytes.empty() && hasMultiByteSequence(bytes))
        return finish(std::move(utf8), TextEncoding::Utf8);
    DecodeResult cp932 = decodeCp932Prefix(bytes, complete);
    if (cp932.badBytes.empty() || cp932.badBytes.size() <= utf8.badBytes.size())
        return finish(std::move(cp932), TextEncoding::Cp932);
    return finish(std::move(utf8), TextEncoding::Utf8);
}

}  // namespace tabulo
