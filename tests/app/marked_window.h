#pragma once

#include "support/marked_sheet.h"
#include "window_fixture.h"

namespace tabulo::testing {

// Shown, with a text of its own in every data cell, so a test sees where
// each went.
inline bool showMarked(WindowFixture& f)
{
    if (!f.showActive())
        return false;
    MarkEachCell(f.window.state().worksheet.cells());
    f.window.refresh();
    return true;
}

}  // namespace tabulo::testing
