#include "drawing/joined_pieces.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace tabulo {

namespace {

enum class Weight : unsigned char { None, Thin, Thick };

// Up, down, left, right.
using Arms = std::array<Weight, 4>;

struct BoxPiece {
    char32_t character;
    Arms arms;
};

// Reads the arms up, down, left and right as digits, 0 none, 1 thin, 2
// thick. The table below is read while compiling, where a bad entry stops
// the build.
constexpr BoxPiece piece(char32_t character, std::string_view arms)
{
    if (arms.size() != 4)
        throw std::invalid_argument("a box piece has four arms");
    BoxPiece result{character, {}};
    for (std::size_t i = 0; i < arms.size(); ++i) {
        if (arms[i] < '0' || arms[i] > '2')
            throw std::invalid_argument("an arm is 0, 1 or 2");
        result.arms[i] = static_cast<Weight>(arms[i] - '0');
    }
    return result;
}

// Every box-drawing character code page 932 can write. A union that is not
// here (a thin and thick mix such as ┡) cannot be saved as it stands, so
// the piece of this table nearest to it stands in (standInFor).
constexpr std::array<BoxPiece, 32> kBoxPieces{{
    piece(U'─', "0011"), piece(U'│', "1100"), piece(U'┌', "0101"), piece(U'┐', "0110"), piece(U'┘', "1010"),
    piece(U'└', "1001"), piece(U'├', "1101"), piece(U'┬', "0111"), piece(U'┤', "1110"), piece(U'┴', "1011"),
    piece(U'┼', "1111"), piece(U'━', "0022"), piece(U'┃', "2200"), piece(U'┏', "0202"), piece(U'┓', "0220"),
    piece(U'┛', "2020"), piece(U'┗', "2002"), piece(U'┣', "2202"), piece(U'┳', "0222"), piece(U'┫', "2220"),
    piece(U'┻', "2022"), piece(U'╋', "2222"), piece(U'┠', "2201"), piece(U'┯', "0122"), piece(U'┨', "2210"),
    piece(U'┷', "1022"), piece(U'┿', "1122"), piece(U'┝', "1102"), piece(U'┰', "0211"), piece(U'┥', "1120"),
    piece(U'┸', "2011"), piece(U'╂', "2211"),
}};

// The thin lines of frames and tables: full-width forms, not box-drawing
// characters, but lines all the same to whoever draws across them.
constexpr std::array<BoxPiece, 2> kThinLookAlikes{{
    piece(U'｜', "1100"),
    piece(U'－', "0011"),
}};

template <std::size_t N>
const BoxPiece* findCharacter(const std::array<BoxPiece, N>& pieces, char32_t character)
{
    const auto it =
        std::find_if(pieces.begin(), pieces.end(), [&](const BoxPiece& p) { return p.character == character; });
    return it == pieces.end() ? nullptr : &*it;
}

// The box pieces by code point, from U+2500: following lines across a
// whole sheet asks for every cell, most of which hold no piece at all.
constexpr char32_t kFirstBoxCharacter = U'\u2500';
constexpr std::size_t kBoxCharacterRange = 0x4C;
constexpr std::array<const BoxPiece*, kBoxCharacterRange> kBoxByCharacter = [] {
    std::array<const BoxPiece*, kBoxCharacterRange> byCharacter{};
    for (const BoxPiece& p : kBoxPieces)
        byCharacter[static_cast<std::size_t>(p.character - kFirstBoxCharacter)] = &p;
    return byCharacter;
}();

std::optional<Arms> boxArms(std::u32string_view text)
{
    if (text.size() != 1)
        return std::nullopt;
    const char32_t c = text[0];
    const BoxPiece* found = c >= kFirstBoxCharacter && c < kFirstBoxCharacter + kBoxCharacterRange
                                ? kBoxByCharacter[static_cast<std::size_t>(c - kFirstBoxCharacter)]
                                : findCharacter(kThinLookAlikes, c);
    return found == nullptr ? std::nullopt : std::optional<Arms>(found->arms);
}

// How well a piece stands in for a union code page 932 lacks. It must have
// every arm of the union and no other, so no line is cut and none grows a
// stub. Then what the user just drew counts first: the arms of the drawn
// piece at its weight, so a thick corner drawn on a thin line stays a thick
// corner; then every arm at a weight one of the two pieces has there.
// Scored that way, no two pieces ever tie.
int standInScore(const Arms& candidate, const Arms& present, const Arms& drawn, const Arms& both)
{
    int drawnKept = 0;
    int eitherKept = 0;
    for (std::size_t i = 0; i < both.size(); ++i) {
        if ((candidate[i] == Weight::None) != (both[i] == Weight::None))
            return -1;
        if (drawn[i] != Weight::None && candidate[i] == drawn[i])
            ++drawnKept;
        if (candidate[i] != Weight::None && (candidate[i] == drawn[i] || candidate[i] == present[i]))
            ++eitherKept;
    }
    return drawnKept * 8 + eitherKept;
}

char32_t standInFor(const Arms& present, const Arms& drawn, const Arms& both)
{
    // Every union has at least two arms, and code page 932 has the thin
    // piece of every such shape, so some piece always qualifies.
    const auto* const best =
        std::max_element(kBoxPieces.begin(), kBoxPieces.end(), [&](const BoxPiece& a, const BoxPiece& b) {
            return standInScore(a.arms, present, drawn, both) < standInScore(b.arms, present, drawn, both);
        });
    return best->character;
}

// `drawn` may be only some arms of a piece (a stroke's end); `drawnText` is
// what stands for them when they are all the cell gets.
std::u32string joinBoxes(const Arms& present, std::u32string_view presentText, const Arms& drawn,
                         std::u32string_view drawnText)
{
    Arms both = drawn;
    for (std::size_t i = 0; i < both.size(); ++i) {
        if (both[i] == Weight::None)
            both[i] = present[i];
    }
    // Nothing to add: the drawn text stands, look-alike or not.
    if (both == drawn)
        return std::u32string(drawnText);
    // A stroke's end that brings nothing new leaves the cell as it was.
    if (both == present)
        return std::u32string(presentText);
    const auto* const it =
        std::find_if(kBoxPieces.begin(), kBoxPieces.end(), [&](const BoxPiece& p) { return p.arms == both; });
    return std::u32string(1, it == kBoxPieces.end() ? standInFor(present, drawn, both) : it->character);
}

// The plus-minus pieces the program draws: lines, corners and junctions, a
// frame's left and right edges.
constexpr std::array<std::u32string_view, 5> kPlusMinusPieces{U"--", U"+ ", U"+-", U"-+", U" +"};

bool isPlusMinusPiece(std::u32string_view text)
{
    return std::find(kPlusMinusPieces.begin(), kPlusMinusPieces.end(), text) != kPlusMinusPieces.end();
}

// In one half-width column: a blank holds nothing, a minus a line passing
// through, a plus a junction that also lets a line pass.
int strength(char32_t c)
{
    return c == U'+' ? 2 : c == U'-' ? 1 : 0;
}

std::u32string joinPlusMinus(std::u32string_view present, std::u32string_view drawn)
{
    std::u32string both(drawn);
    for (std::size_t i = 0; i < both.size(); ++i) {
        if (strength(present[i]) > strength(both[i]))
            both[i] = present[i];
    }
    return isPlusMinusPiece(both) ? both : std::u32string(drawn);
}

}  // namespace

ArmSet StraightLineArms(std::u32string_view text)
{
    if (text == U"--")
        return kArmLeft | kArmRight;
    if (text == U"+ ")
        return kArmUp | kArmDown;
    const std::optional<Arms> arms = boxArms(text);
    if (!arms)
        return 0;
    const auto [up, down, left, right] = *arms;
    if (up == Weight::None && down == Weight::None && left != Weight::None && right != Weight::None)
        return kArmLeft | kArmRight;
    if (left == Weight::None && right == Weight::None && up != Weight::None && down != Weight::None)
        return kArmUp | kArmDown;
    return 0;
}

std::optional<std::u32string> JoinedStrokePart(std::u32string_view present, std::u32string_view drawn, ArmSet arms)
{
    const std::optional<Arms> drawnArms = boxArms(drawn);
    if (drawnArms) {
        const std::optional<Arms> presentArms = boxArms(present);
        if (!presentArms)
            return std::nullopt;
        Arms part = *drawnArms;
        const ArmSet line = StraightLineArms(drawn);
        if (line != 0 && (arms & line) != line) {
            constexpr std::array<ArmSet, 4> kBits{kArmUp, kArmDown, kArmLeft, kArmRight};
            for (std::size_t i = 0; i < part.size(); ++i) {
                if ((arms & kBits[i]) == 0)
                    part[i] = Weight::None;
            }
        }
        return joinBoxes(*presentArms, present, part, drawn);
    }
    if (!isPlusMinusPiece(drawn))
        return std::nullopt;
    if (!isPlusMinusPiece(present))
        return std::nullopt;
    std::u32string part(drawn);
    if (StraightLineArms(drawn) == (kArmLeft | kArmRight)) {
        if ((arms & kArmLeft) == 0)
            part[0] = U' ';
        if ((arms & kArmRight) == 0)
            part[1] = U' ';
    }
    std::u32string both = joinPlusMinus(present, part);
    return isPlusMinusPiece(both) ? both : std::u32string(drawn);
}

std::u32string JoinedPiece(std::u32string_view present, std::u32string_view drawn)
{
    const std::optional<Arms> drawnArms = boxArms(drawn);
    if (drawnArms) {
        const std::optional<Arms> presentArms = boxArms(present);
        return presentArms ? joinBoxes(*presentArms, present, *drawnArms, drawn) : std::u32string(drawn);
    }
    if (isPlusMinusPiece(drawn) && isPlusMinusPiece(present))
        return joinPlusMinus(present, drawn);
    return std::u32string(drawn);
}

std::optional<PieceArms> ArmsOfPiece(std::u32string_view text)
{
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    if (const std::optional<Arms> arms = boxArms(text)) {
        const auto has = [&](std::size_t i) { return (*arms)[i] != Weight::None; };
        return PieceArms{has(0), has(1), has(2), has(3), PieceArms::Column::Whole};
    }
    if (!isPlusMinusPiece(text))
        return std::nullopt;
    PieceArms arms;
    arms.left = text[0] != U' ';
    arms.right = text[1] != U' ';
    if (text[0] == U'+' || text[1] == U'+') {
        arms.up = arms.down = true;
        arms.vertical = text[0] == U'+' ? PieceArms::Column::Left : PieceArms::Column::Right;
    }
    return arms;
}

}  // namespace tabulo
