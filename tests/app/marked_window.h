#pragma once

#include "editing/editing_support.h"
#include "window_fixture.h"

namespace tabulo::testing {

// Shown, with a text of its own in every data cell, so a test sees where
// each went.
inline bool showMarked(WindowFixture& f)
{
    if (!f.showActive())
        return false;
    auto& sheet = f.window.state().worksheet;
    for (int r = 1; r < sheet.rowCount(); ++r)
        for (int c = 1; c < sheet.columnCount(); ++c)
            sheet.setText(r, c, editing_testing::Mark(r, c));
    f.window.refresh();
    return true;
}

}  // namespace tabulo::testing
