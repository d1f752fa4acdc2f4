#pragma once

#include <string_view>

#include "worksheet/platform.h"

namespace tabulo {

// A step that may fail because of the world outside (a file, a disk): while
// it fails, the box asks, and OK runs the step again. False when the user
// gave up with Cancel.
template <typename Step>
bool RetryStep(MessageBox& messages, std::u32string_view text, std::u32string_view title, Step&& step)
{
    while (!step()) {
        if (messages.show(text, title, Buttons::OkCancel) == Answer::Cancel)
            return false;
    }
    return true;
}

}  // namespace tabulo
