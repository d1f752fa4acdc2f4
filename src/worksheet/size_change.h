#pragma once

#include <string_view>

namespace tabulo {

struct ProgramState;

inline constexpr int kSmallestWorksheetCount = 11;
inline constexpr int kLargestWorksheetCount = 80;

// A size field as the size dialog takes it: the number the text begins with
// (0 when none), the nearest whole number with halves going to the even
// neighbour, then held within 11 to 80. No text is refused.
int WorksheetCountFromField(std::u32string_view field);

// The size dialog's OK: resizes the worksheet and both buffers (cells inside
// both sizes keep their text, the rest is dropped or starts empty) and sets
// the sheet up for its new size (SetWorksheetSize). The zoom state, the edit
// record, the cut range and the edit commands stay as they are; nothing is
// recorded for the one-level undo (deep undo journals it like any change).
void ChangeWorksheetSize(ProgramState& state, std::u32string_view rowsField, std::u32string_view columnsField);

}  // namespace tabulo
