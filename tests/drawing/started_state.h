#pragma once

#include "support/fakes.h"
#include "worksheet/program_state.h"
#include "worksheet/startup.h"

namespace tabulo::testing {

// The program as it stands right after start-up: an 80 x 80 worksheet with
// its header labels, line mode, thin lines, MouseMode on.
inline ProgramState StartedState()
{
    ProgramState state;
    FakeDirectory directory("/");
    FakeMessageBox messages;
    StartUp(state, "", directory, messages);
    return state;
}

}  // namespace tabulo::testing
