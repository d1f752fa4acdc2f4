#pragma once

#include "worksheet/platform.h"

namespace tabulo {

// The system clipboard's plain text through Qt. On X11 the text put there
// stays on offer only while the program runs.
class QtClipboard final : public Clipboard {
public:
    std::u32string text() override;
    void setText(const std::u32string& text) override;
};

}  // namespace tabulo
