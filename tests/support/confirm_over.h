#pragma once

#include <string>

#include "drawing/confirm.h"
#include "drawing/drawing_choices.h"
#include "worksheet/program_state.h"
#include "worksheet/rect.h"

namespace tabulo::testing {

// Confirms over `rect` as the user does it: the mode and kind chosen, the
// input box filled, the cells selected, then 罫線確定.
inline void ConfirmOver(ProgramState& state, const CellRect& rect, DrawMode mode, LineKind kind,
                        const std::u32string& input)
{
    ChooseMode(state.drawing, IndexOf(mode));
    ChooseKind(state.drawing, IndexOf(kind));
    state.drawing.InputText = input;
    state.worksheet.setSelection(rect);
    Confirm(state);
}

}  // namespace tabulo::testing
