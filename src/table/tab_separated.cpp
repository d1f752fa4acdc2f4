#include "table/tab_separated.h"

#include <optional>
#include <utility>

namespace tabulo {

namespace {

bool isLineEnd(char32_t ch)
{
    return ch == U'\r' || ch == U'\n';
}

struct QuotedField {
    std::u32string text;
    std::size_t end = 0;  // just past the closing quote
};

// The quoted field whose opening quote stands at `open`, or nothing when no
// quote closes it. Only one opening quote of a text can fail this way (every
// later field that starts with a quote begins a run of quotes that leaves
// one unpaired, which closes it), so the scans stay linear in the text.
std::optional<QuotedField> readQuoted(std::u32string_view text, std::size_t open)
{
    QuotedField field;
    for (std::size_t j = open + 1; j < text.size(); ++j) {
        if (text[j] != U'"') {
            field.text.push_back(text[j]);
        } else if (j + 1 < text.size() && text[j + 1] == U'"') {
            field.text.push_back(U'"');
            ++j;
        } else {
            field.end = j + 1;
            return field;
        }
    }
    return std::nullopt;
}

}  // namespace

void ForEachTabSeparatedRow(std::u32string_view text, const std::function<bool(std::vector<std::u32string>&&)>& take)
{
    std::vector<std::u32string> row;
    std::u32string field;
    bool atFieldStart = true;
    bool lineOpen = false;  // something of a row since the last line end
    std::size_t k = 0;
    bool more = true;
    while (k < text.size() && more) {
        const char32_t ch = text[k];
        if (atFieldStart && ch == U'"') {
            if (std::optional<QuotedField> quoted = readQuoted(text, k)) {
                field += quoted->text;
                k = quoted->end;
                atFieldStart = false;
                lineOpen = true;
                continue;
            }
        }
        atFieldStart = false;
        if (ch == U'\t') {
            row.push_back(std::move(field));
            field.clear();
            atFieldStart = true;
            lineOpen = true;
            ++k;
        } else if (isLineEnd(ch)) {
            row.push_back(std::move(field));
            field.clear();
            more = take(std::move(row));
            row.clear();
            atFieldStart = true;
            lineOpen = false;
            k += ch == U'\r' && k + 1 < text.size() && text[k + 1] == U'\n' ? 2 : 1;
        } else {
            field.push_back(ch);
            lineOpen = true;
            ++k;
        }
    }
    if (lineOpen && more) {
        row.push_back(std::move(field));
        take(std::move(row));
    }
}

TextRows ReadTabSeparated(std::u32string_view text, std::size_t maxRows)
{
    TextRows rows;
    if (maxRows == 0)
        return rows;
    ForEachTabSeparatedRow(text, [&](std::vector<std::u32string>&& row) {
        rows.push_back(std::move(row));
        return rows.size() < maxRows;
    });
    return rows;
}

}  // namespace tabulo
