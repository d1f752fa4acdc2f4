#include "drawing/joined_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "exchange/text_decoding.h"

namespace tabulo {
namespace {

// A box piece as its shape reads: the letters u, d, l, r for a thin arm up,
// down, left or right, the capitals for a thick one.
struct Shape {
    std::u32string text;
    const char* arms;
};

// The box pieces code page 932 has.
const Shape kBoxPieces[] = {
    {U"─", "lr"},   {U"│", "ud"},  {U"┌", "dr"},  {U"┐", "dl"},   {U"┘", "ul"},  {U"└", "ur"},   {U"├", "udr"},
    {U"┬", "dlr"},  {U"┤", "udl"}, {U"┴", "ulr"}, {U"┼", "udlr"}, {U"━", "LR"},  {U"┃", "UD"},   {U"┏", "DR"},
    {U"┓", "DL"},   {U"┛", "UL"},  {U"┗", "UR"},  {U"┣", "UDR"},  {U"┳", "DLR"}, {U"┫", "UDL"},  {U"┻", "ULR"},
    {U"╋", "UDLR"}, {U"┠", "UDr"}, {U"┯", "dLR"}, {U"┨", "UDl"},  {U"┷", "uLR"}, {U"┿", "udLR"}, {U"┝", "udR"},
    {U"┰", "Dlr"},  {U"┥", "udL"}, {U"┸", "Ulr"}, {U"╂", "UDlr"},
};

// The thin lines of frames (U+FF5C) and tables (U+FF0D and U+FF5C): lines
// to join with, though no union ever becomes one of them.
const Shape kThinLookAlikes[] = {{U"｜", "ud"}, {U"－", "lr"}};

// What the plus-minus kind draws: pieces, frame corners and edges.
const std::u32string kPlusMinusPieces[] = {U"--", U"+ ", U"+-", U"-+", U" +"};

// Texts that are none of these: a blank cell, a table's content cell,
// diagonals of both kinds, text, a double line code page 932 lacks, two
// pieces in one cell, and plus-minus shapes the program never draws.
const std::u32string kNotPieces[] = {U"", U"  ", U"／", U"＼", U"//", U"あ", U"ab", U"═", U"┼┼", U"++", U"- "};

using Arms = std::array<int, 4>;  // up, down, left, right: 0 none, 1 thin, 2 thick

Arms armsOf(const char* letters)
{
    Arms arms{};
    for (const char* p = letters; *p != '\0'; ++p) {
        const char* const at = std::strchr("udlr", std::tolower(static_cast<unsigned char>(*p)));
        arms[static_cast<std::size_t>(at - "udlr")] = std::isupper(static_cast<unsigned char>(*p)) ? 2 : 1;
    }
    return arms;
}

std::optional<Arms> boxArms(const std::u32string& text)
{
    for (const Shape& s : kBoxPieces) {
        if (s.text == text)
            return armsOf(s.arms);
    }
    for (const Shape& s : kThinLookAlikes) {
        if (s.text == text)
            return armsOf(s.arms);
    }
    return std::nullopt;
}

bool isPlusMinus(const std::u32string& text)
{
    return std::find(std::begin(kPlusMinusPieces), std::end(kPlusMinusPieces), text) != std::end(kPlusMinusPieces);
}

// Where code page 932 lacks the union: of the pieces with the union's arms
// and no others, those keeping the most of the drawn piece's arms at its
// weight; of these, the one keeping the most arms at a weight that the
// present or the drawn piece has there. Worked out as sets of candidates
// narrowed twice, so that a tie would show as more than one left.
std::vector<std::u32string> standIns(const Arms& p, const Arms& d, const Arms& both)
{
    std::vector<std::pair<std::u32string, Arms>> candidates;
    for (const Shape& s : kBoxPieces) {
        const Arms arms = armsOf(s.arms);
        bool sameArms = true;
        for (std::size_t i = 0; i < 4; ++i)
            sameArms = sameArms && ((arms[i] == 0) == (both[i] == 0));
        if (sameArms)
            candidates.emplace_back(s.text, arms);
    }
    const auto narrow = [&candidates](auto kept) {
        std::size_t most = 0;
        for (const auto& c : candidates)
            most = std::max(most, kept(c.second));
        std::erase_if(candidates, [&](const auto& c) { return kept(c.second) != most; });
    };
    narrow([&](const Arms& a) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < 4; ++i)
            n += d[i] != 0 && a[i] == d[i] ? 1 : 0;
        return n;
    });
    narrow([&](const Arms& a) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < 4; ++i)
            n += a[i] != 0 && (a[i] == d[i] || a[i] == p[i]) ? 1 : 0;
        return n;
    });
    std::vector<std::u32string> texts;
    texts.reserve(candidates.size());
    for (const auto& c : candidates)
        texts.push_back(c.first);
    return texts;
}

// The rule worked out from the shapes: the union of the arms, the drawn
// weight where both have an arm, or its stand-in; in plus-minus a plus over
// a minus over a blank, column by column; the drawn text when a plus-minus
// union is nothing the set has, or when the drawn text already has every
// arm.
std::u32string expectedJoin(const std::u32string& present, const std::u32string& drawn)
{
    const std::optional<Arms> p = boxArms(present);
    const std::optional<Arms> d = boxArms(drawn);
    if (p && d) {
        Arms both = *d;
        for (std::size_t i = 0; i < both.size(); ++i)
            both[i] = both[i] != 0 ? both[i] : (*p)[i];
        if (both == *d)
            return drawn;
        for (const Shape& s : kBoxPieces) {
            if (armsOf(s.arms) == both)
                return s.text;
        }
        const std::vector<std::u32string> found = standIns(*p, *d, both);
        EXPECT_EQ(found.size(), 1u) << "stand-ins for '" << ToUtf8(drawn) << "' over '" << ToUtf8(present) << "'";
        return found.empty() ? drawn : found.front();
    }
    if (isPlusMinus(present) && isPlusMinus(drawn)) {
        const std::u32string rank = U" -+";
        std::u32string both = drawn;
        for (std::size_t i = 0; i < both.size(); ++i) {
            if (rank.find(present[i]) > rank.find(both[i]))
                both[i] = present[i];
        }
        return isPlusMinus(both) ? both : drawn;
    }
    return drawn;
}

TEST(JoinedPiece, EveryPairOfPiecesGetsTheUnionOfTheirArmsWhereCodePage932HasIt)
{
    std::vector<std::u32string> texts;
    for (const Shape& s : kBoxPieces)
        texts.push_back(s.text);
    for (const Shape& s : kThinLookAlikes)
        texts.push_back(s.text);
    texts.insert(texts.end(), std::begin(kPlusMinusPieces), std::end(kPlusMinusPieces));
    texts.insert(texts.end(), std::begin(kNotPieces), std::end(kNotPieces));

    for (const std::u32string& present : texts) {
        for (const std::u32string& drawn : texts) {
            EXPECT_EQ(ToUtf8(JoinedPiece(present, drawn)), ToUtf8(expectedJoin(present, drawn)))
                << "'" << ToUtf8(drawn) << "' drawn over '" << ToUtf8(present) << "'";
        }
    }
}

TEST(JoinedPiece, TheCrossingsUsersDrawMost)
{
    struct Case {
        std::u32string present;
        std::u32string drawn;
        std::u32string joined;
    };
    const Case cases[] = {
        // Crossings of one weight.
        {U"─", U"│", U"┼"},
        {U"│", U"─", U"┼"},
        {U"━", U"┃", U"╋"},
        {U"┬", U"┴", U"┼"},
        {U"┌", U"┐", U"┬"},
        // Thin across thick and thick across thin: the mixed pieces.
        {U"─", U"┃", U"╂"},
        {U"┃", U"─", U"╂"},
        {U"│", U"━", U"┿"},
        {U"┏", U"─", U"┰"},
        // Where both have an arm, the drawn weight wins.
        {U"╋", U"─", U"╂"},
        {U"┼", U"━", U"┿"},
        {U"━", U"─", U"─"},
        {U"─", U"━", U"━"},
        // Code page 932 has no ┡, ┲ or ┮: the nearest piece with every
        // arm, the drawn arms at their weight first.
        {U"┌", U"┗", U"┣"},
        {U"─", U"┏", U"┳"},
        {U"━", U"┌", U"┬"},
        {U"｜", U"┏", U"┣"},
        {U"┃", U"┌", U"├"},
        {U"┛", U"┌", U"┼"},
        // The lines of frames and tables.
        {U"｜", U"─", U"┼"},
        {U"│", U"－", U"┼"},
        {U"─", U"－", U"－"},
        {U"｜", U"│", U"│"},
        {U"┃", U"－", U"╂"},
        // Plus-minus: a minus and a vertical make a plus.
        {U"--", U"+ ", U"+-"},
        {U"+ ", U"--", U"+-"},
        {U" +", U"--", U"-+"},
        {U"+-", U"-+", U"-+"},
        // Anything else is written as it comes.
        {U"─", U"／", U"／"},
        {U"┼", U"", U""},
        {U"あ", U"│", U"│"},
        {U"--", U"│", U"│"},
        {U"─", U"+ ", U"+ "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUtf8(JoinedPiece(c.present, c.drawn)), ToUtf8(c.joined))
            << "'" << ToUtf8(c.drawn) << "' drawn over '" << ToUtf8(c.present) << "'";
    }
}

TEST(JoinedStrokePart, AStrokeAddsOnlyTheArmsItHasInTheCell)
{
    struct Case {
        std::u32string present;
        std::u32string drawn;
        ArmSet arms;
        std::optional<std::u32string> left;  // what the cell holds after
    };
    const Case cases[] = {
        // Starting or stopping on a line: a T, whatever look-alike it is.
        {U"｜", U"─", kArmRight, U"├"},
        {U"｜", U"─", kArmLeft, U"┤"},
        {U"－", U"│", kArmDown, U"┬"},
        {U"─", U"│", kArmUp, U"┴"},
        {U"┃", U"─", kArmRight, U"┠"},
        {U"─", U"┃", kArmDown, U"┰"},
        // Passing through: both arms, as JoinedPiece joins.
        {U"｜", U"─", kArmLeft | kArmRight, U"┼"},
        // Nothing new: the cell keeps its text, look-alike and all.
        {U"－", U"─", kArmRight, U"－"},
        {U"┌", U"─", kArmRight, U"┌"},
        // Where code page 932 lacks the union, the stand-in.
        {U"┗", U"─", kArmLeft, U"┸"},
        // A turn: a corner gains the arm onwards.
        {U"┐", U"─", kArmRight, U"┬"},
        // Plus-minus: the minus of the half the arm lies in.
        {U"+ ", U"--", kArmRight, U"+-"},
        {U"+ ", U"--", kArmLeft, U"+ "},
        {U" +", U"--", kArmLeft, U"-+"},
        {U" +", U"--", kArmRight, U" +"},
        {U"--", U"+ ", kArmDown, U"+-"},
        // Pieces that are no straight line are joined whole.
        {U"｜", U"┌", kArmRight, U"├"},
        // Nothing to join: no piece, or a piece of the other set.
        {U"", U"─", kArmRight, std::nullopt},
        {U"あ", U"│", kArmUp, std::nullopt},
        {U"+ ", U"─", kArmLeft, std::nullopt},
        {U"─", U"--", kArmLeft, std::nullopt},
        {U"─", U"／", kArmLeft, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::u32string> left = JoinedStrokePart(c.present, c.drawn, c.arms);
        EXPECT_EQ(left.has_value(), c.left.has_value())
            << "'" << ToUtf8(c.drawn) << "' arms " << c.arms << " over '" << ToUtf8(c.present) << "'";
        if (left && c.left) {
            EXPECT_EQ(ToUtf8(*left), ToUtf8(*c.left))
                << "'" << ToUtf8(c.drawn) << "' arms " << c.arms << " over '" << ToUtf8(c.present) << "'";
        }
    }
}

TEST(JoinedStrokePart, OnlyStraightLinesHaveTwoArmsToSplit)
{
    EXPECT_EQ(StraightLineArms(U"─"), kArmLeft | kArmRight);
    EXPECT_EQ(StraightLineArms(U"━"), kArmLeft | kArmRight);
    EXPECT_EQ(StraightLineArms(U"－"), kArmLeft | kArmRight);
    EXPECT_EQ(StraightLineArms(U"--"), kArmLeft | kArmRight);
    EXPECT_EQ(StraightLineArms(U"│"), kArmUp | kArmDown);
    EXPECT_EQ(StraightLineArms(U"┃"), kArmUp | kArmDown);
    EXPECT_EQ(StraightLineArms(U"｜"), kArmUp | kArmDown);
    EXPECT_EQ(StraightLineArms(U"+ "), kArmUp | kArmDown);
    for (const std::u32string text : {U"┼", U"├", U"┌", U"／", U"+-", U" +", U"", U"a"})
        EXPECT_EQ(StraightLineArms(text), 0u) << ToUtf8(text);
}

}  // namespace
}  // namespace tabulo
