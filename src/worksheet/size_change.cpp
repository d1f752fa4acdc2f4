#include "worksheet/size_change.h"

#include <cmath>

#include "base/read_number.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo {

namespace {

// Halves to the even neighbour, spelled out so that it does not depend on
// the floating-point rounding mode in force.
double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

}  // namespace

int WorksheetCountFromField(std::u32string_view field)
{
    const double value = ReadLeadingNumber(field);
    if (!std::isfinite(value))
        return value > 0 ? kLargestWorksheetCount : kSmallestWorksheetCount;
    // The clamps come before the conversion, so no double outside an int's
    // range is ever converted.
    const double rounded = roundHalfEven(value);
    if (rounded < kSmallestWorksheetCount)
        return kSmallestWorksheetCount;
    if (rounded > kLargestWorksheetCount)
        return kLargestWorksheetCount;
    return static_cast<int>(rounded);
}

void ChangeWorksheetSize(ProgramState& state, std::u32string_view rowsField, std::u32string_view columnsField)
{
    const int rows = WorksheetCountFromField(rowsField);
    const int columns = WorksheetCountFromField(columnsField);
    SetWorksheetSize(state, rows, columns);
}

}  // namespace tabulo
