#include "exchange/file_name.h"

#include <algorithm>
#include <map>

#include "base/cp932.h"
#include "base/utf8.h"

namespace tabulo {

namespace {

using Decoder = DecodeResult (*)(std::string_view);

// The longest character of either encoding, in bytes.
constexpr std::size_t kLongestCharacter = 4;

DecodeResult decodeUtf8(std::string_view bytes)
{
    return DecodeUtf8(bytes);
}

bool isControl(char32_t ch)
{
    return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0);
}

bool isPlainAscii(unsigned char b)
{
    return b >= 0x20 && b < 0x7F && b != '\\';
}

void appendEscape(std::u32string& text, unsigned char b)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    text += U"\\x";
    text.push_back(static_cast<char32_t>(kHex[b >> 4]));
    text.push_back(static_cast<char32_t>(kHex[b & 0xF]));
}

bool readsWhole(const DecodeResult& decoded)
{
    return decoded.badBytes.empty() && std::none_of(decoded.text.begin(), decoded.text.end(), isControl);
}

struct Reading {
    std::u32string text;
    std::size_t unread = 0;
};

// One character at a time, so that every byte the decoder cannot read, and
// every control character, is known by the bytes it came from. Only names
// that do not decode whole come here.
Reading readEscaping(std::string_view bytes, Decoder decode)
{
    Reading reading;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t length = 0;
        char32_t ch = 0;
        for (std::size_t k = 1; k <= kLongestCharacter && i + k <= bytes.size(); ++k) {
            const DecodeResult one = decode(bytes.substr(i, k));
            if (one.badBytes.empty() && one.text.size() == 1) {
                length = k;
                ch = one.text.front();
                break;
            }
        }
        if (length == 0) {
            appendEscape(reading.text, static_cast<unsigned char>(bytes[i]));
            ++reading.unread;
            ++i;
            continue;
        }
        if (isControl(ch)) {
            for (std::size_t k = 0; k < length; ++k)
                appendEscape(reading.text, static_cast<unsigned char>(bytes[i + k]));
        } else {
            reading.text.push_back(ch);
        }
        i += length;
    }
    return reading;
}

bool showsItsOwnUtf8(const ListedName& name)
{
    return ToUtf8(name.shown) == name.bytes;
}

}  // namespace

std::u32string ShownFileName(std::string_view bytes)
{
    // Most names decode whole at once; only the others are read character
    // by character.
    if (DecodeResult whole = DecodeUtf8(bytes); readsWhole(whole))
        return std::move(whole.text);
    Reading utf8 = readEscaping(bytes, decodeUtf8);
    if (utf8.unread == 0)
        return std::move(utf8.text);
    if (DecodeResult whole = DecodeCp932(bytes); readsWhole(whole))
        return std::move(whole.text);
    Reading cp932 = readEscaping(bytes, DecodeCp932);
    return cp932.unread < utf8.unread ? std::move(cp932.text) : std::move(utf8.text);
}

std::u32string EscapedFileName(std::string_view bytes)
{
    std::u32string text;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (isPlainAscii(b))
            text.push_back(b);
        else
            appendEscape(text, b);
    }
    return text;
}

std::vector<ListedName> ListNames(const std::vector<std::string>& names)
{
    std::vector<ListedName> listed;
    listed.reserve(names.size());
    for (const std::string& name : names)
        listed.push_back({name, ShownFileName(name)});

    // Every round escapes at least one name of each group that looks alike,
    // and escaped names never look alike, so the rounds come to an end.
    std::vector<bool> escaped(listed.size(), false);
    const auto escape = [&](std::size_t i) {
        listed[i].shown = EscapedFileName(listed[i].bytes);
        escaped[i] = true;
    };
    for (bool changed = true; changed;) {
        changed = false;
        std::map<std::u32string, std::vector<std::size_t>> alike;
        for (std::size_t i = 0; i < listed.size(); ++i)
            alike[listed[i].shown].push_back(i);
        for (const auto& [shown, group] : alike) {
            if (group.size() < 2)
                continue;
            // A name that is what it shows keeps that while another can
            // give way.
            bool gaveWay = false;
            for (const std::size_t i : group)
                if (!escaped[i] && !showsItsOwnUtf8(listed[i])) {
                    escape(i);
                    gaveWay = true;
                }
            if (!gaveWay)
                for (const std::size_t i : group)
                    if (!escaped[i]) {
                        escape(i);
                        gaveWay = true;
                    }
            changed = changed || gaveWay;
        }
    }
    return listed;
}

const ListedName* FindShownName(const std::vector<ListedName>& names, std::u32string_view shown)
{
    const auto found =
        std::find_if(names.begin(), names.end(), [shown](const ListedName& name) { return name.shown == shown; });
    return found == names.end() ? nullptr : &*found;
}

}  // namespace tabulo
