/*
 * Converts between UTF-8 bytes and char32_t text. DecodeUtf8 checks one sequence at a time with
 * Utf8SequenceLength and then builds its code point with DecodeUtf8Sequence. A byte that starts no
 * valid sequence becomes one U+FFFD, its offset goes into badBytes, and decoding resumes at the
 * next byte. ToUtf8 replaces surrogates and values beyond U+10FFFF before AppendUtf8 encodes them.
 */
#include "base/utf8.h"

#include "base/characters.h"

namespace tabulo {

namespace {

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i, bool& cutOff)
{
    cutOff = false;
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Only the second byte gets this narrowed range; later bytes just have to be continuation
    // bytes. E0 80 80 fails because 0x80 is below 0xA0.
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    // 0xC0, 0xC1 and 0xF5 and up reach the final branch and start no sequence.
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
        // cutOff is set only when the bytes run out. A wrong byte before the end returns 0 with
        // cutOff false, so "E2 82" at the very end is cut off, while "E2 41" is bad.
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

char32_t DecodeUtf8Sequence(std::string_view bytes, std::size_t i, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (length == 1)
        return lead;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
    char32_t ch = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
        ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    return ch;
}

DecodeResult DecodeUtf8(std::string_view bytes, bool complete)
{
    DecodeResult result;
    result.text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        bool cutOff = false;
        const std::size_t length = Utf8SequenceLength(bytes, i, cutOff);
        if (length == 0) {
            // The cut-off tail is left out of both text and badBytes.
            if (cutOff && !complete)
                break;
            result.badBytes.push_back(i);
            result.text.push_back(kReplacementCharacter);
            // Advancing by a single byte means a broken multi-byte sequence can give one U+FFFD
            // for each of its bytes.
            ++i;
            continue;
        }
        result.text.push_back(DecodeUtf8Sequence(bytes, i, length));
        i += length;
    }
    return result;
}

std::u32string FromUtf8(std::string_view bytes)
{
    return DecodeUtf8(bytes).text;
}

void AppendUtf8(std::string& out, char32_t ch)
{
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

std::string ToUtf8(std::u32string_view text)
{
    std::string out;
    // One byte per character is a lower bound on the size of the output.
    out.reserve(text.size());
    for (char32_t ch : text) {
        if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
            ch = kReplacementCharacter;
        AppendUtf8(out, ch);
    }
    return out;
}

}  // namespace tabulo
