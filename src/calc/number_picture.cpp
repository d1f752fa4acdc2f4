#include "calc/number_picture.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tabulo {

namespace {

// The decimal digits of a finite, non-negative value, split at the point.
struct Decimal {
    std::string whole;     // no leading zeros; empty for 0
    std::string fraction;  // as many digits as it takes
};

// The rounding works on the shortest decimal that reads back as the same
// double, not on the double's exact binary expansion. A user who types
// 0.00000005 means a half, though the double just below it is stored; the
// shortest form gives the figure as typed and rounds it as the user expects.
Decimal decimalOf(double magnitude)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    const auto e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e && i < text.size(); ++i)
        if (text[i] != '.')
            digits.push_back(text[i]);
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);

    Decimal d;
    const auto count = static_cast<long>(digits.size());
    if (exponent >= 0) {
        const long wholeDigits = static_cast<long>(exponent) + 1;
        if (wholeDigits >= count) {
            d.whole = digits + std::string(static_cast<std::size_t>(wholeDigits - count), '0');
        } else {
            d.whole = digits.substr(0, static_cast<std::size_t>(wholeDigits));
            d.fraction = digits.substr(static_cast<std::size_t>(wholeDigits));
        }
    } else {
        d.fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return d;
}

// Rounds to `decimals` places, a half (or more) away from zero.
void roundTo(Decimal& d, std::size_t decimals)
{
    if (d.fraction.size() <= decimals)
        return;
    const bool up = d.fraction[decimals] >= '5';
    d.fraction.resize(decimals);
    if (!up)
        return;
    std::string all = d.whole + d.fraction;
    std::size_t i = all.size();
    while (i > 0 && all[i - 1] == '9')
        all[--i] = '0';
    if (i == 0)
        all.insert(all.begin(), '1');
    else
        ++all[i - 1];
    d.whole = all.substr(0, all.size() - decimals);
    d.fraction = all.substr(all.size() - decimals);
}

void tidy(Decimal& d)
{
    const auto lastDigit = d.fraction.find_last_not_of('0');
    d.fraction.resize(lastDigit == std::string::npos ? 0 : lastDigit + 1);
    const auto firstDigit = d.whole.find_first_not_of('0');
    d.whole.erase(0, firstDigit == std::string::npos ? d.whole.size() : firstDigit);
}

std::u32string grouped(const std::string& whole)
{
    std::u32string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(U',');
        out.push_back(static_cast<char32_t>(whole[i]));
    }
    return out;
}

}  // namespace

int DecimalsOf(NumberPicture picture)
{
    switch (picture) {
        case NumberPicture::Operator:
            return 7;
        case NumberPicture::RowSum:
            return 4;
        case NumberPicture::ColumnSum:
            return 6;
    }
    return 7;
}

std::u32string FormatNumber(double value, NumberPicture picture)
{
    if (std::isnan(value))
        return std::u32string(kNotANumberText);
    if (std::isinf(value))
        return std::u32string(value > 0 ? kInfinityText : kNegativeInfinityText);

    Decimal d = decimalOf(std::fabs(value));
    roundTo(d, static_cast<std::size_t>(DecimalsOf(picture)));
    tidy(d);

    std::u32string out;
    // A value that rounds to nothing shows as the lone point, without a sign.
    if (std::signbit(value) && !(d.whole.empty() && d.fraction.empty()))
        out.push_back(U'-');
    out += grouped(d.whole);
    out.push_back(U'.');
    for (char ch : d.fraction)
        out.push_back(static_cast<char32_t>(ch));
    return out;
}

std::u32string FigurePiece(const std::u32string& cell)
{
    if (!cell.empty() && cell[0] == U',')
        return cell.substr(1, 1);
    if (cell.size() >= 2 && cell[1] == U',')
        return cell.substr(0, 1);
    return cell;
}

}  // namespace tabulo
