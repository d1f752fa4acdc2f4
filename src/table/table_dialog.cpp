#include "table/table_dialog.h"

#include <charconv>
#include <cmath>

#include "base/read_number.h"
#include "table/build_table.h"
#include "worksheet/messages.h"
#include "worksheet/platform.h"
#include "worksheet/program_state.h"

namespace tabulo {

namespace {

// Int((count - 2 - n) / n): rounded towards minus infinity, shown whole with
// its sign. The double is printed as it is, never converted to an integer,
// so a field like 1E-300 cannot overflow anything.
std::optional<std::u32string> maximumText(std::u32string_view field, int count)
{
    const double n = ReadLeadingNumber(field);
    if (n == 0)
        return std::nullopt;
    const double largest = std::floor((count - 2 - n) / n) + 0.0;  // + 0.0 turns -0 into 0
    if (!std::isfinite(largest))
        return std::nullopt;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, largest, std::chars_format::fixed);
    if (result.ec != std::errc())
        return std::nullopt;
    return std::u32string(buffer, result.ptr);
}

// The first two checks as the dialog has always made them: the product must
// be non-zero and leave room below the header. NaN (infinity times zero)
// fails too.
bool productFits(double count, double size, int worksheetCount)
{
    const double product = count * size;
    return !std::isnan(product) && product != 0 && product < worksheetCount - 1;
}

// A table is only defined for positive whole counts; anything else that got
// past the products (negative pairs, fractions) is refused before a double
// is turned into an int.
std::optional<int> positiveWhole(double value, int limit)
{
    if (!(value >= 1 && value <= limit) || std::floor(value) != value)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::optional<std::u32string> TableMaximumHeight(std::u32string_view rowsField, const ProgramState& state)
{
    return maximumText(rowsField, state.RowCount());
}

std::optional<std::u32string> TableMaximumWidth(std::u32string_view columnsField, const ProgramState& state)
{
    return maximumText(columnsField, state.ColumnCount());
}

bool TableOk(ProgramState& state, const TableFields& fields, MessageBox& messages)
{
    const double r = ReadLeadingNumber(fields.rows);
    const double h = ReadLeadingNumber(fields.height);
    const double c = ReadLeadingNumber(fields.columns);
    const double w = ReadLeadingNumber(fields.width);

    bool built = false;
    if (productFits(r, h, state.RowCount()) && productFits(c, w, state.ColumnCount())) {
        const auto rows = positiveWhole(r, state.RowCount());
        const auto height = positiveWhole(h, state.RowCount());
        const auto columns = positiveWhole(c, state.ColumnCount());
        const auto width = positiveWhole(w, state.ColumnCount());
        // BuildTable refuses a table that does not fit before it writes.
        if (rows && height && columns && width)
            built = BuildTable(state, *rows, *height, *columns, *width);
    }
    if (!built)
        messages.show(msg::kSettingsWrong, msg::kTitleError, Buttons::Ok);
    return built;
}

}  // namespace tabulo
