#include "table/spreadsheet_number.h"

#include <cstddef>

namespace tabulo {

namespace {

bool isDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

bool isSign(char32_t ch)
{
    return ch == U'+' || ch == U'-';
}

// Half-width and full-width yen, and the backslash that code page 932
// shows as a yen.
bool isCurrency(char32_t ch)
{
    return ch == U'¥' || ch == U'￥' || ch == U'\\';
}

// Reads the text from the front; each step takes what it accepts.
class Reader {
public:
    explicit Reader(std::u32string_view text) : m_text(text) {}

    bool atEnd() const { return m_at == m_text.size(); }
    bool take(bool (*accepts)(char32_t))
    {
        if (atEnd() || !accepts(m_text[m_at]))
            return false;
        ++m_at;
        return true;
    }
    bool take(char32_t ch)
    {
        if (atEnd() || m_text[m_at] != ch)
            return false;
        ++m_at;
        return true;
    }
    std::size_t takeDigits()
    {
        const std::size_t from = m_at;
        while (take(isDigit)) {
        }
        return m_at - from;
    }
    char32_t at(std::size_t back) const { return m_text[m_at - back]; }

    // The digits before the point: one zero, or digits without a leading
    // zero, in groups of three after the first when separated.
    bool integerPart()
    {
        const std::size_t digits = takeDigits();
        if (digits == 0)
            return false;
        if (digits > 1 && at(digits) == U'0')
            return false;
        if (m_at < m_text.size() && m_text[m_at] == U',') {
            if (digits > 3 || at(digits) == U'0')
                return false;
            while (take(U',')) {
                if (takeDigits() != 3)
                    return false;
            }
        }
        return true;
    }

    // An amount: the integer part and a fraction, or a fraction alone, then
    // an exponent.
    bool amount()
    {
        const bool whole = !atEnd() && isDigit(m_text[m_at]);
        if (whole ? !integerPart() : atEnd() || m_text[m_at] != U'.')
            return false;
        if (take(U'.') && takeDigits() == 0)
            return false;
        if (take(U'E') || take(U'e')) {
            take(isSign);
            if (takeDigits() == 0)
                return false;
        }
        return true;
    }

private:
    std::u32string_view m_text;
    std::size_t m_at = 0;
};

std::u32string_view withoutBlanks(std::u32string_view text)
{
    const std::size_t first = text.find_first_not_of(U' ');
    if (first == std::u32string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(U' ') - first + 1);
}

}  // namespace

bool IsSpreadsheetNumber(std::u32string_view text)
{
    Reader reader(withoutBlanks(text));
    if (reader.take(U'(')) {
        reader.take(isCurrency);
        if (!reader.amount())
            return false;
        reader.take(U'%');
        return reader.take(U')') && reader.atEnd();
    }
    const bool signFirst = reader.take(isSign);
    if (reader.take(isCurrency) && !signFirst)
        reader.take(isSign);
    if (!reader.amount())
        return false;
    reader.take(U'%');
    return reader.atEnd();
}

}  // namespace tabulo
