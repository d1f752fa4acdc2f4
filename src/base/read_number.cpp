/*
 * Reads the number a text begins with, skipping blanks, tabs and line feeds wherever they stand by
 * way of Reader. An "&H" or "&O" prefix goes to readRadixInteger, which builds an integer in a
 * double. Any other text is gathered as plain ASCII (sign, digits, one point, an optional E or D
 * exponent) and handed to strtod.
 */
#include "base/read_number.h"

#include <cstdlib>
#include <string>

#include "base/characters.h"

namespace tabulo {

namespace {

bool isSkipped(char32_t ch)
{
    return ch == U' ' || ch == U'\t' || ch == U'\n';
}

// Walks the text and hands out its characters with the skipped ones left out.
class Reader {
public:
    // Skipping at construction lets the first peek see the first real character. At the end peek
    // gives U'\0', which no branch accepts, so every loop stops there.
    explicit Reader(std::u32string_view text) : m_text(text) { skip(); }
    bool atEnd() const { return m_pos >= m_text.size(); }
    char32_t peek() const { return atEnd() ? U'\0' : m_text[m_pos]; }
    void next()
    {
        ++m_pos;
        skip();
    }

private:
    void skip()
    {
        while (m_pos < m_text.size() && isSkipped(m_text[m_pos]))
            ++m_pos;
    }
    std::u32string_view m_text;
    std::size_t m_pos = 0;
};

int digitValue(char32_t ch, int radix)
{
    int value = -1;
    if (IsAsciiDigit(ch))
        value = static_cast<int>(ch - U'0');
    else if (ch >= U'A' && ch <= U'F')
        value = static_cast<int>(ch - U'A') + 10;
    else if (ch >= U'a' && ch <= U'f')
        value = static_cast<int>(ch - U'a') + 10;
    // A digit or letter beyond the radix ends the integer: '9' with radix 8 gives -1, and 'F' with
    // radix 16 gives 15.
    return value < radix ? value : -1;
}

double readRadixInteger(Reader& reader, int radix)
{
    double value = 0;
    // Each digit shifts the value by the radix, so "&H1F" gives 1*16+15 = 31; a prefix with no
    // digit after it gives 0.
    for (int d; (d = digitValue(reader.peek(), radix)) >= 0; reader.next())
        value = value * radix + d;
    return value;
}

}  // namespace

double ReadLeadingNumber(std::u32string_view text)
{
    Reader reader(text);
    if (reader.peek() == U'&') {
        reader.next();
        const char32_t prefix = reader.peek();
        if (prefix == U'H' || prefix == U'h') {
            reader.next();
            return readRadixInteger(reader, 16);
        }
        if (prefix == U'O' || prefix == U'o') {
            reader.next();
            return readRadixInteger(reader, 8);
        }
        // An "&" followed by anything but H or O, or by nothing, reads as 0.
        return 0;
    }

    // Gather the number in plain ASCII and let strtod do the arithmetic, so
    // rounding is correct and overflow becomes an infinity.
    std::string number;
    if (reader.peek() == U'+' || reader.peek() == U'-') {
        number.push_back(static_cast<char>(reader.peek()));
        reader.next();
    }
    bool anyDigit = false;
    bool point = false;
    for (;; reader.next()) {
        const char32_t ch = reader.peek();
        if (IsAsciiDigit(ch)) {
            number.push_back(static_cast<char>(ch));
            anyDigit = true;
        } else if (ch == U'.' && !point) {
            number.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    // A sign or point with no digit, such as "-.", gives 0 without looking for an exponent.
    if (!anyDigit)
        return 0;

    const char32_t e = reader.peek();
    // D is taken as an exponent mark just as E is, and both are written to strtod as 'e'.
    if (e == U'E' || e == U'e' || e == U'D' || e == U'd') {
        reader.next();
        std::string exponent = "e";
        if (reader.peek() == U'+' || reader.peek() == U'-') {
            exponent.push_back(static_cast<char>(reader.peek()));
            reader.next();
        }
        bool exponentDigit = false;
        std::string significant;
        for (; IsAsciiDigit(reader.peek()); reader.next()) {
            exponentDigit = true;
            // Leading zeros of the exponent are dropped before the cap is counted, so "1E0000005"
            // keeps just "5".
            if (significant.empty() && reader.peek() == U'0')
                continue;
            significant.push_back(static_cast<char>(reader.peek()));
        }
        // Any exponent of seven digits is far beyond a double either way;
        // capping it keeps the text short whatever the input holds.
        if (significant.size() > 6)
            significant = "999999";
        // A mark with no exponent digits, as in "2E+", adds nothing, and the text reads as 2.
        if (exponentDigit)
            number += exponent + (significant.empty() ? "0" : significant);
    }
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace tabulo
