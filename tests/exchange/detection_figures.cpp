// How often opening a file takes its bytes for the wrong encoding, over
// bytes that are valid both as UTF-8 and as code page 932 (every other file
// decides itself). Prints one line per set of texts: the everyday texts and
// every prefix of them, every single character and every pair of common
// characters (kana, JIS level-1 kanji, box pieces, full-width forms), a
// large sample of triples, and half-width katakana in code page 932 alone
// and between the bars of a "+-" frame. Beside each figure, what ICU's
// charset detector would choose between the same two encodings.
//
//   tabulo_detection_figures [--no-icu] [--list]
//
// --list shows every everyday text (or beginning of one) that is misread.
#include <unicode/ucsdet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp932.h"
#include "base/utf8.h"
#include "everyday_texts.h"
#include "exchange/text_decoding.h"

namespace tabulo {
namespace {

bool g_icu = true;
bool g_list = false;

// ICU's pick between the two: its best-rated match that is one of them.
TextEncoding icuChoice(std::string_view bytes)
{
    static UCharsetDetector* detector = [] {
        UErrorCode status = U_ZERO_ERROR;
        return ucsdet_open(&status);
    }();
    UErrorCode status = U_ZERO_ERROR;
    ucsdet_setText(detector, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector, &count, &status);
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const char* name = ucsdet_getName(matches[i], &status);
        if (name != nullptr && std::strcmp(name, "UTF-8") == 0)
            return TextEncoding::Utf8;
        if (name != nullptr && std::strcmp(name, "Shift_JIS") == 0)
            return TextEncoding::Cp932;
    }
    return TextEncoding::Cp932;
}

// Bytes whose two readings differ and are both without a bad byte. ASCII
// alone reads the same either way.
bool validInBoth(std::string_view bytes)
{
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; });
    return !ascii && DecodeUtf8(bytes).badBytes.empty() && DecodeCp932(bytes).badBytes.empty();
}

// The text on one line of the listing, its line ends shown as \r and \n.
std::string oneLine(std::u32string_view text)
{
    std::string line;
    for (char32_t ch : text) {
        if (ch == U'\r')
            line += "\\r";
        else if (ch == U'\n')
            line += "\\n";
        else
            AppendUtf8(line, ch);
    }
    return line;
}

struct Tally {
    long both = 0;  // valid in both readings
    long misread = 0;
    long icuMisread = 0;
    long icuCounted = 0;
    bool listing = false;

    // `icuEvery`: ICU is slow, so large sets ask it about every n-th text.
    void count(std::string_view bytes, TextEncoding truth, int icuEvery = 1)
    {
        if (!validInBoth(bytes))
            return;
        ++both;
        if (DetectTextEncoding(bytes, true) != truth) {
            ++misread;
            if (g_list && listing)
                std::printf("  misread as %s: %s\n", truth == TextEncoding::Utf8 ? "code page 932" : "UTF-8",
                            oneLine(DecodeText(bytes, truth).text).c_str());
        }
        if (g_icu && both % icuEvery == 0) {
            ++icuCounted;
            if (icuChoice(bytes) != truth)
                ++icuMisread;
        }
    }

    void print(const char* name, long of) const
    {
        const auto percent = [](long part, long whole) {
            return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
        };
        std::printf("%-58s %9ld of %9ld valid in both (of %9ld): %6.2f %%", name, misread, both, of,
                    percent(misread, both));
        if (g_icu)
            std::printf("   ICU %6.2f %% of %ld", percent(icuMisread, icuCounted), icuCounted);
        std::printf("\n");
    }
};

std::string utf8(std::u32string_view text)
{
    return ToUtf8(text);
}

// The text as a Windows editor or Tabulo writes it: lines end in CR LF.
std::string cp932(std::u32string_view text)
{
    std::u32string crlf;
    for (char32_t ch : text) {
        if (ch == U'\n')
            crlf += U"\r\n";
        else
            crlf.push_back(ch);
    }
    return EncodeCp932(crlf).bytes;
}

bool cp932Holds(std::u32string_view text)
{
    return EncodeCp932(text).unencodable.empty();
}

void everydayTexts()
{
    const auto& texts = testing::EverydayTexts();
    for (const char* ending : {"", "\n"}) {
        Tally asUtf8{.listing = true};
        Tally asCp932{.listing = true};
        long cp932Texts = 0;
        for (const auto& t : texts) {
            const std::u32string text = t.text + std::u32string(ending, ending + std::strlen(ending));
            asUtf8.count(utf8(text), TextEncoding::Utf8);
            if (cp932Holds(text)) {
                ++cp932Texts;
                asCp932.count(cp932(text), TextEncoding::Cp932);
            }
        }
        const std::string tail = *ending ? ", with a line end" : "";
        asUtf8.print(("everyday texts in UTF-8" + tail).c_str(), static_cast<long>(texts.size()));
        asCp932.print(("everyday texts in code page 932" + tail).c_str(), cp932Texts);
    }

    Tally lookalikes{.listing = true};
    for (const auto& t : testing::HalfWidthLookalikes())
        lookalikes.count(utf8(t.text), TextEncoding::Utf8);
    lookalikes.print("UTF-8 texts that are half-width katakana pairs in cp932",
                     static_cast<long>(testing::HalfWidthLookalikes().size()));

    // Every beginning of every text, by its length in characters.
    const std::size_t buckets[] = {1, 2, 3, 4, 8, 1000000};
    for (std::size_t b = 0; b + 1 < std::size(buckets); ++b) {
        Tally asUtf8{.listing = true};
        Tally asCp932{.listing = true};
        long n = 0;
        for (const auto& t : texts) {
            for (std::size_t length = buckets[b]; length < buckets[b + 1] && length <= t.text.size(); ++length) {
                const std::u32string_view prefix = std::u32string_view(t.text).substr(0, length);
                ++n;
                asUtf8.count(utf8(prefix), TextEncoding::Utf8);
                if (cp932Holds(prefix))
                    asCp932.count(cp932(prefix), TextEncoding::Cp932);
            }
        }
        char name[80];
        std::snprintf(name, sizeof name, "beginnings of %zu to %zu characters in UTF-8", buckets[b],
                      buckets[b + 1] - 1);
        asUtf8.print(name, n);
        std::snprintf(name, sizeof name, "beginnings of %zu to %zu characters in code page 932", buckets[b],
                      buckets[b + 1] - 1);
        asCp932.print(name, n);
    }
}

// Kana, JIS level-1 kanji, box pieces, and the full-width forms and symbols
// of code page 932's first rows.
std::vector<char32_t> commonCharacters()
{
    std::vector<char32_t> all;
    for (unsigned lead = 0x81; lead <= 0x98; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const unsigned code = lead << 8 | trail;
            const bool wanted = (code >= 0x8140 && code <= 0x81FC) || (code >= 0x824F && code <= 0x8396) ||
                                (code >= 0x849F && code <= 0x84BE) || (code >= 0x889F && code <= 0x9872);
            if (!wanted)
                continue;
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const Cp932Character c = DecodeCp932Character(std::string_view(bytes, 2), 0);
            if (c.length == 2 && Cp932Code(c.ch) == code)
                all.push_back(c.ch);
        }
    }
    return all;
}

void commonCharacterFigures()
{
    const std::vector<char32_t> common = commonCharacters();
    std::printf("(%zu common characters)\n", common.size());
    for (const char* ending : {"", "\n"}) {
        const std::u32string end(ending, ending + std::strlen(ending));
        const std::string tail = *ending ? ", with a line end" : "";
        Tally singles;
        Tally singlesCp932;
        for (char32_t a : common) {
            singles.count(utf8(std::u32string{a} + end), TextEncoding::Utf8);
            singlesCp932.count(cp932(std::u32string{a} + end), TextEncoding::Cp932);
        }
        singles.print(("single common characters in UTF-8" + tail).c_str(), static_cast<long>(common.size()));
        singlesCp932.print(("single common characters in code page 932" + tail).c_str(),
                           static_cast<long>(common.size()));

        Tally pairs;
        Tally pairsCp932;
        for (char32_t a : common) {
            for (char32_t b : common) {
                const std::u32string text = std::u32string{a, b} + end;
                pairs.count(utf8(text), TextEncoding::Utf8, 211);
                pairsCp932.count(cp932(text), TextEncoding::Cp932, 211);
            }
        }
        const long pairCount = static_cast<long>(common.size() * common.size());
        pairs.print(("pairs of common characters in UTF-8" + tail).c_str(), pairCount);
        pairsCp932.print(("pairs of common characters in code page 932" + tail).c_str(), pairCount);

        std::mt19937 random(20261215);
        std::uniform_int_distribution<std::size_t> pick(0, common.size() - 1);
        Tally triples;
        const long drawn = 2000000;
        for (long i = 0; i < drawn; ++i) {
            const std::u32string text =
                std::u32string{common[pick(random)], common[pick(random)], common[pick(random)]};
            triples.count(utf8(text + end), TextEncoding::Utf8, 97);
        }
        triples.print(("triples of common characters in UTF-8 (drawn)" + tail).c_str(), drawn);
    }
}

void halfWidthKanaFigures()
{
    std::vector<char32_t> kana;
    for (char32_t ch = U'｡'; ch <= U'ﾟ'; ++ch)
        kana.push_back(ch);
    Tally singles;
    Tally pairs;
    Tally triples;
    Tally framedPairs;
    Tally framedQuads;
    Tally spacedPairs;
    for (char32_t a : kana) {
        singles.count(cp932(std::u32string{a}), TextEncoding::Cp932);
        for (char32_t b : kana) {
            pairs.count(cp932(std::u32string{a, b}), TextEncoding::Cp932);
            framedPairs.count(cp932(U"+--+\n|" + std::u32string{a, b} + U"|\n+--+\n"), TextEncoding::Cp932);
            spacedPairs.count(cp932(U"ﾊｲ " + std::u32string{a, b} + U"\n"), TextEncoding::Cp932);
            for (char32_t c : kana) {
                triples.count(cp932(std::u32string{a, b, c}), TextEncoding::Cp932, 17);
                for (char32_t d : kana)
                    framedQuads.count(cp932(U"+----+\n|" + std::u32string{a, b, c, d} + U"|\n+----+\n"),
                                      TextEncoding::Cp932, 17);
            }
        }
    }
    const long n = static_cast<long>(kana.size());
    singles.print("half-width katakana in code page 932", n);
    pairs.print("half-width katakana pairs in code page 932", n * n);
    triples.print("half-width katakana triples in code page 932", n * n * n);
    spacedPairs.print("\"ﾊｲ \" and a half-width pair in code page 932", n * n);
    framedPairs.print("\"+-\" frame around a half-width pair in code page 932", n * n);
    framedQuads.print("\"+-\" frame around four half-width katakana, cp932", n * n * n * n);
}

}  // namespace
}  // namespace tabulo

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--no-icu") == 0)
            tabulo::g_icu = false;
        else if (std::strcmp(argv[i], "--list") == 0)
            tabulo::g_list = true;
    tabulo::everydayTexts();
    tabulo::commonCharacterFigures();
    tabulo::halfWidthKanaFigures();
    return 0;
}
