#pragma once

#include <string>

#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo::bench {

// A full 80 x 80 worksheet holding the kind of texts a ruled drawing has:
// box-drawing pieces, full-width text, pairs of half-width characters and
// empty cells, in a repeating pattern.
inline void FillTypical(ProgramState& state)
{
    static const std::u32string texts[] = {U"┌", U"─", U"┐", U"│", U"表", U"12", U"", U"ab", U"━", U""};
    SetWorksheetSize(state, 80, 80);
    for (int r = 1; r < 80; ++r)
        for (int c = 1; c < 80; ++c)
            state.worksheet.setText(r, c, texts[(r * 7 + c * 3) % 10]);
}

}  // namespace tabulo::bench
